#pragma once
// A button that floats over a list or view as a small top-level layered pop-up: a
// four-state strip or a single image at an opacity, with a tooltip. With the colour
// key in use the key colour (white by default) is transparent both to the eye and
// to clicks: the window's mask is every pixel of the picture that is not the key.
// A click is a press and a release while the button is not back in its normal
// state; the owner gets WM_COMMAND with the command id.
#include <memory>

#include "platform/draw/graphics.h"
#include "platform/window/tool_tip.h"
#include "platform/window/wnd.h"

class CPopupButton : public CWnd {
 public:
  enum State { kNormal = 0, kPressed = 1, kHover = 3 };

  CPopupButton() = default;
  ~CPopupButton() override;

  // unused: a value kept in the signature for callers; the button ignores it.
  virtual BOOL Create(const CString& imageName, int unused, CWnd* owner, int commandId, BOOL fourState,
                      COLORREF colourKey = RGB(255, 255, 255), BOOL useColourKey = FALSE, float opacity = 1.0f);
  void SetTextAndToolTip(const CString& text);
  int GetImageWidth() const;
  int GetImageHeight() const;
  int GetState() const { return state_; }
  BYTE LayeredAlpha() const;
  CToolTipCtrl& ToolTip() { return tooltip_; }
  const CString& ImageName() const { return imageName_; }
  int CommandId() const { return commandId_; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseLeave();
  DECLARE_MESSAGE_MAP()

 private:
  void ChangeState(State state);
  void ApplyLayeredAttributes();
  void ApplyColourKeyMask();
  void ShowHandCursor() const;
  int FrameWidth() const;

  CToolTipCtrl tooltip_;
  std::unique_ptr<Gdiplus::Image> image_;
  CString imageName_;
  int commandId_ = 0;
  CWnd* owner_ = nullptr;
  State state_ = kNormal;
  COLORREF colourKey_ = RGB(255, 255, 255);
  BOOL useColourKey_ = FALSE;
  BOOL fourState_ = FALSE;
  float opacity_ = 1.0f;
  BOOL tracking_ = FALSE;
  DWORD layeredFlags_ = LWA_ALPHA;
};
