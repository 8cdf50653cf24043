#pragma once
// Two static texts. CUSkinLabel: one or more lines in a chosen font, colour and
// alignment over a solid colour, a vertical gradient or its parent's captured
// background, drawn flicker-free. CStaticTrans: a plain static whose background is
// transparent (or a colour its owner sets), passing double clicks to its parent.
#include "platform/draw/graphics.h"
#include "platform/window/static_ctrl.h"
#include "ui/skin/parent_background.h"

class CBrush;
class CUFont;

constexpr UINT UM_TRANS_DBLCLK = WM_USER + 5418;

class CUSkinLabel : public CStatic {
 public:
  CUSkinLabel();

  // Colours are ARGB; alignment 0 left, 2 right, anything else centred.
  virtual BOOL CreateLabel(const RECT& rect, CWnd* parent, Gdiplus::ARGB backColour, Gdiplus::ARGB textColour,
                           int fontSize, int alignment, BOOL bold, const CString& face);
  // "<BR>" and "<br>" become line breaks; other spellings stay as written.
  void SetText(const CString& text);
  CString GetText() const { return text_; }
  CUFont* TextFont() const { return font_; }
  void SetTextColor(Gdiplus::ARGB colour);
  void SetBold(BOOL bold);
  void SetGradient(BOOL on, COLORREF bottomColour) {
    gradient_ = on;
    gradientColour_ = bottomColour;
  }
  void SetGdiText(bool gdi) { gdiText_ = gdi; }
  // A one-line text that must show whole in a box narrower than it at the label's
  // size: the font steps down, to the smallest size at most, until the text fits the
  // label's width; again after every new text and size.
  void ShrinkToFit(int smallestSize);
  // The height the text takes wrapped at `width` in the label's font (the GDI+ text,
  // which wraps), so that a caller can give a long text the lines it needs.
  int WrappedTextHeight(int width) const;
  bool IsBackgroundCaptured() const { return background_.IsCaptured(); }

 protected:
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  LRESULT OnParentBackground(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void PaintBackground(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client);
  void PaintGdiText(CDC* dc, const CRect& client, int textHeight);
  void PaintGdiPlusText(Gdiplus::Graphics& graphics, const CRect& client);
  CUFont* FontOfSize(int size) const;
  // The text's width in the font, measured as the label draws it.
  int TextWidthIn(CUFont* font);
  void FitToWidth();

  CString text_;
  Gdiplus::ARGB backColour_ = 0xFF000000;
  Gdiplus::ARGB textColour_ = 0xFF000000;
  int fontSize_ = 0;
  BOOL bold_ = FALSE;
  int smallestSize_ = 0;  // 0: the font stays at its size
  CUFont* font_ = nullptr;
  int alignment_ = 0;
  CString face_;
  CParentBackground background_;
  bool gdiText_ = false;
  BOOL gradient_ = FALSE;
  COLORREF gradientColour_ = 0;
};

class CStaticTrans : public CStatic {
 public:
  void SetTextColour(COLORREF colour) {
    textColour_ = colour;
    if (m_hWnd != 0) Invalidate();
  }
  // CLR_INVALID (-1) is transparent.
  void SetBackColour(COLORREF colour);
  COLORREF BackColour() const { return backColour_; }

 protected:
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point) { CStatic::OnRButtonDown(flags, point); }
  bool PaintsItself() const override { return true; }
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF textColour_ = RGB(0, 0, 0);
  COLORREF backColour_ = static_cast<COLORREF>(-1);
  CBrush* brush_ = nullptr;
};
