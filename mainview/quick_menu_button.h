#pragma once
// One button of the quick-menu bar: an icon strip of four frames (normal, hover, -,
// pressed) over a back colour, an optional caption under it, and the entry it was
// built from. A button keyed "EMPTY" is a placeholder: it takes no mouse at all.
#include <memory>

#include "platform/draw/graphics.h"
#include "platform/window/button.h"

class CUFont;

class CUQuickMenuButton : public CButton {
 public:
  CUQuickMenuButton();
  ~CUQuickMenuButton() override;
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Loads the icon and resizes the button to one frame at its current position.
  void SetStyle(const CString& iconPath, COLORREF backColour, const CString& fontFace, int fontSize,
                int captionHeight, const COLORREF captionColours[3], int captionGap);
  void SetBadgeCount(int count);
  int BadgeCount() const { return badgeCount_; }
  // The icon strip's size (0 x 0 without one).
  CSize IconStripSize() const;
  int MouseState() const { return mouseState_; }

  CString key;
  CString caption;
  CString action;
  bool isPost = false;
  bool isMenu = true;
  bool isResize = true;
  CString systemCode;
  bool shown = true;

 protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

 private:
  void SetMouseState(int state, int frameOffset);

  std::unique_ptr<Gdiplus::Image> icon_;
  COLORREF backColour_ = RGB(249, 249, 249);
  COLORREF captionColours_[3] = {0, 0, 0};
  int captionHeight_ = 0;
  int captionGap_ = 0;
  CUFont* font_ = nullptr;
  int mouseState_ = 0;   // 0 normal, 1 pressed, 2 hover
  int frameOffset_ = 0;  // minus the frame shown
  int badgeCount_ = 0;
};
