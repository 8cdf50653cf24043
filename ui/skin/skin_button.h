#pragma once
// The clickable skinned controls: the push button (a four-state strip or a single
// image, an optional icon, a caption and a colour bar) and the check box / radio
// button (an eight-frame strip and a caption). Both keep their look in one small
// state machine, CClickLook: the mouse state the input moves between, and the
// paint state derived from it, the enabled flag and the owner's selection.
#include <memory>

#include "common/ufont.h"
#include "platform/draw/graphics.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/button.h"
#include "ui/skin/parent_background.h"
#include "ui/skin/skin_rules.h"

// Posted to the parent when Tab is pressed on a skinned button (wParam: the button).
constexpr UINT UM_BUTTON_TAB = WM_USER + 529;

// The look of everything clickable. The mouse state is what the pointer, the keys
// and the focus did; the paint state is derived from it at every paint.
class CClickLook {
 public:
  enum MouseState { kNone = 0, kPressed = 1, kHover = 2 };

  MouseState Mouse() const { return mouse_; }
  // True when the state changed (the control repaints then).
  bool SetMouse(MouseState state) {
    if (mouse_ == state) return false;
    mouse_ = state;
    return true;
  }
  // Disabled wins; a selected button shows the pressed look.
  UINT PaintState(bool enabled, bool selected) const {
    if (!enabled) return PAINT_STATE_DISABLED;
    if (selected || mouse_ == kPressed) return PAINT_STATE_PRESSED;
    if (mouse_ == kHover) return PAINT_STATE_HOVER;
    return PAINT_STATE_NORMAL;
  }

 private:
  MouseState mouse_ = kNone;
};

class CUSkinButton : public CButton {
 public:
  CUSkinButton();
  ~CUSkinButton() override;

  BOOL Create(const CString& caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;

  void SetSkin(const CString& imagePath, COLORREF backColour, COLORREF textColour, int fontSize, BOOL fourState,
               const CString& iconPath = CString(), BOOL bold = FALSE, const CString& face = CString(),
               BOOL whiteCheck = FALSE);
  void SetText(const CString& caption);
  const CString& GetText() const { return caption_; }
  CUFont* CaptionFont() const { return font_; }
  void SetTextColor(COLORREF colour);
  void SetBackColor(COLORREF colour);
  void SetColorBar(int left, int top, int right, int bottom, COLORREF colour);
  void SetSelected(BOOL selected);
  BOOL IsSelected() const { return selected_; }
  // Forces a look: 1 or 8 clear the mouse state, 2 shows pressed, 4 hover.
  void SetDrawState(UINT state);
  // Turns the image upside down on every call (the argument only says why).
  void FlipImage(BOOL flipped);
  int GetImageWidth() const;
  int GetImageHeight() const;
  // Caption and image width; measured once and kept.
  int GetFitWidth();
  void SetTagText(const CString& tag) { tag_ = tag; }
  const CString& GetTagText() const { return tag_; }
  void SetWindowText(const CString& text) { CWnd::SetWindowText(text); }
  void SetHandCursor(BOOL hand) { handCursor_ = hand; }
  void SetHoverSuppressed(BOOL suppressed) { hoverSuppressed_ = suppressed; }
  // The dimmed look: the face drawn through a grey, half-transparent colour matrix
  // (a disabled single image gets it too; a four-state strip has its own frame).
  void SetDimmed(BOOL dimmed);
  BOOL IsDimmed() const { return dimmed_; }

  // What the last paint showed (for owners that mirror the look, and tests).
  UINT LastPaintState() const { return paintState_; }
  CClickLook::MouseState MouseState() const { return look_.Mouse(); }
  const CString& ImagePath() const { return imagePath_; }
  bool UsesGdiText() const { return gdiText_; }
  void SetGdiText(bool gdi) { gdiText_ = gdi; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnMove(int x, int y);
  void OnSetFocus(CWnd* previous);
  void OnKillFocus(CWnd* next);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseHover(UINT flags, CPoint point);
  void OnMouseLeave();
  LRESULT OnParentBackground(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ChangeMouse(CClickLook::MouseState state);
  void ShowHandCursor() const;
  void DropBackground();
  void TakeFreshSnapshot();
  void PaintBackground(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client);
  void PaintFace(Gdiplus::Graphics& graphics, const CRect& client);
  void PaintPlainFace(Gdiplus::Graphics& graphics, const CRect& client);
  void PaintCaption(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client);
  void PaintCaptionWithIcon(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client);
  void PaintCaptionAlone(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client);
  COLORREF CaptionGdiColour() const;
  Gdiplus::Color CaptionGdiPlusColour() const;
  int FrameWidth() const;

  std::unique_ptr<Gdiplus::Image> image_;
  CClickLook look_;
  COLORREF backColour_ = RGB(255, 255, 255);
  COLORREF textColour_ = RGB(0, 0, 0);
  int fontSize_ = 0;
  CUFont* font_ = nullptr;
  BOOL selected_ = FALSE;
  BOOL fourState_ = FALSE;
  CPoint downPoint_;
  CParentBackground background_;
  // After a setter the next paint takes the parent's current pixels instead.
  bool backgroundDropped_ = false;
  CImageDC snapshot_;
  bool snapshotTaken_ = false;
  UINT paintState_ = PAINT_STATE_NORMAL;
  BOOL tracking_ = FALSE;
  std::unique_ptr<Gdiplus::Image> icon_;
  CRect colourBar_;
  COLORREF colourBarColour_ = RGB(0, 0, 0);
  CBrush* colourBarBrush_ = nullptr;
  CString tag_;
  CString imagePath_;
  CWhiteVariantChooser white_;
  CString caption_;
  bool gdiText_ = false;
  BOOL handCursor_ = TRUE;
  BOOL hoverSuppressed_ = FALSE;
  BOOL dimmed_ = FALSE;
  COLORREF disabledTextColour_ = RGB(205, 205, 205);
  int fitWidth_ = 0;
};

// The check box and radio button of settings pages and dialogs (created with the
// plain BS_CHECKBOX style): it toggles its own mark on a press and release both
// inside it, or on Space, and the standard BN_CLICKED follows.
class CUSkinCheckBox : public CButton {
 public:
  CUSkinCheckBox();
  ~CUSkinCheckBox() override;

  void SetSkin(const CString& imagePath, const CString& caption, int ownerNumber, COLORREF backColour, int fontSize,
               COLORREF textColour, const CString& face = CString());
  // Caption, mark and gap; measured once and kept.
  int GetFitWidth();
  // What stands before the caption: the mark's frame and the gap after it.
  int MarkWidthWithGap() const;
  int OwnerNumber() const { return ownerNumber_; }
  const CString& Caption() const { return caption_; }
  CUFont* Font() const { return font_; }
  CClickLook::MouseState MouseState() const { return look_.Mouse(); }
  // The frame of the strip the last paint showed.
  int LastFrame() const { return lastFrame_; }
  bool UsesGdiText() const { return gdiText_; }
  void SetGdiText(bool gdi) { gdiText_ = gdi; }

  // Set directly by owners; they change the look in GDI text mode only.
  BOOL gradient = FALSE;
  COLORREF gradientColour = RGB(255, 255, 255);
  BOOL keepEnabledLook = FALSE;
  BOOL markOnRight = FALSE;
  int textGap = 5;

 protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnEnable(BOOL enable);
  void OnDestroy();
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  LRESULT OnParentBackground(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ChangeMouse(CClickLook::MouseState state);
  void ToggleCheck();
  void PaintBackground(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client);
  int PaintMark(Gdiplus::Graphics& graphics, const CRect& client);
  void PaintCaption(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client, int markWidth);
  bool ShowsDisabled() const;

  std::unique_ptr<Gdiplus::Image> image_;
  CString caption_;
  int ownerNumber_ = 0;
  COLORREF backColour_ = RGB(255, 255, 255);
  COLORREF textColour_ = RGB(0, 0, 0);
  int fontSize_ = 0;
  CUFont* font_ = nullptr;
  CClickLook look_;
  CParentBackground background_;
  BOOL pressedInside_ = FALSE;
  bool gdiText_ = false;
  int fitWidth_ = 0;
  int lastFrame_ = -1;
};
