#pragma once
// CUNavigationButton: one tab button of the navigation bar. It draws an icon, its
// caption and an unread badge over either the bar's solid colour or a slice of the
// main view's background image, and keeps the pointer state it was painted in.
// The images belong to the button; the fonts to the font cache.
#include <memory>

#include "platform/draw/graphics.h"
#include "platform/window/button.h"

class CUFont;
struct drawStyleMainView;

// Where the parts of a counter badge go inside a button of the given width.
struct NaviBadgeLayout {
  CString text;     // empty: no badge
  CRect leftCap;    // three-slice form only
  CRect middle;     // three-slice form only
  CRect rightCap;   // three-slice form only
  CRect image;      // two-image form only
  CRect textRect;
};

class CUNavigationButton : public CButton {
 public:
  enum PointerState { kNormal = 0, kPressed = 1, kHover = 2 };

  CUNavigationButton(const CString& caption, int commandId, bool sharedBackground);
  ~CUNavigationButton() override;

  BOOL CreateButton(CWnd* bar);
  void ApplyStyle(const drawStyleMainView& style);
  void SetBadgeImages(const CString& below10, const CString& from10, int xOffset, int yOffset, bool rightAligned);
  void SetBadgeSlices(const CString& left, const CString& middle, const CString& right, int xOffset, int yOffset,
                      bool rightAligned);
  void SetImages(const CString& normal, const CString& hover, const CString& pushed, const CString& selected,
                 COLORREF backColour, bool handCursor);
  // The mark image shown while the count is 0; an empty path drops it.
  void SetMarkImage(const CString& path);
  bool HasMarkImage() const { return mark_ != nullptr; }
  void SetSharedImage(Gdiplus::Image* image) { sharedImage_ = image; }
  void SetSourcePoint(CPoint point) { source_ = point; }
  CPoint SourcePoint() const { return source_; }

  const CString& GetCaption() const { return caption_; }
  int GetCommandId() const { return commandId_; }
  int GetCount() const { return count_; }
  void SetCount(int count);
  bool IsSelected() const { return selected_; }
  void SetSelected(bool selected);
  PointerState State() const { return state_; }

  // The badge of the current count; pure, so tests can read it without painting.
  NaviBadgeLayout BadgeLayout(int buttonWidth) const;
  static CString BadgeText(int count);
  static int MiddleSliceWidth(int count);
  // The whole face in the given size (the paint handler draws through it).
  void PaintFace(CDC* dc, Gdiplus::Graphics& graphics, int width, int height);

 protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void PaintBackground(CDC* dc, Gdiplus::Graphics& graphics, int width, int height);
  Gdiplus::Image* IconForState() const;
  int PaintIcon(Gdiplus::Graphics& graphics, int width, int height);
  void PaintCaption(CDC* dc, Gdiplus::Graphics& graphics, int width, int top);
  void PaintBadge(CDC* dc, Gdiplus::Graphics& graphics, int width);
  void PaintMark(Gdiplus::Graphics& graphics, int width);
  COLORREF CaptionColour() const;
  void ShowHandCursor() const;
  void ChangeState(PointerState state);

  CString caption_;
  int commandId_ = 0;
  bool sharedBackground_ = false;
  bool selected_ = false;
  PointerState state_ = kNormal;
  int count_ = 0;
  std::unique_ptr<Gdiplus::Image> normal_, hover_, pushed_, selectedImage_;
  std::unique_ptr<Gdiplus::Image> badgeSmall_, badgeLarge_;
  std::unique_ptr<Gdiplus::Image> capLeft_, capMiddle_, capRight_;
  bool slices_ = false;
  int badgeX_ = 7;
  int badgeY_ = 0;
  bool badgeRight_ = true;
  std::unique_ptr<Gdiplus::Image> mark_;
  Gdiplus::Image* sharedImage_ = nullptr;
  CPoint source_;
  COLORREF backColour_ = RGB(255, 255, 255);
  bool handCursor_ = true;
  bool tracking_ = false;
  CUFont* captionFont_ = nullptr;
  CUFont* badgeFont_ = nullptr;
  COLORREF normalColour_ = RGB(58, 118, 179);
  COLORREF hoverColour_ = RGB(0, 72, 122);
  COLORREF selectedColour_ = RGB(255, 255, 255);
  COLORREF badgeTextColour_ = RGB(255, 255, 255);
  int captionHeight_ = 16;
  int gap_ = 3;
};
