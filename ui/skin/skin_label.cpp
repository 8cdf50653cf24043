/*
 * Draws two kinds of static text. CUSkinLabel keeps its text, colours and font in members, paints
 * background and text into a memory DC and copies the result to the window in one step. One flag,
 * first read in the constructor, picks GDI or GDI+ for both measuring and drawing, so a fitted
 * width matches what is painted. Changes of text, weight or size go through FitToWidth, which may
 * swap the font; CreateLabel must have run before there is a font to draw with. CStaticTrans is
 * simpler: it paints straight to the window DC and fills a background only when a colour is set.
 */
#include "ui/skin/skin_label.h"

#include <cmath>

#include "common/ufont.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_edit_messages.h"
#include "ui/skin/skin_rules.h"

namespace {
constexpr UINT kWordEllipsis = 0x00040000;
}  // namespace

// ---- CUSkinLabel -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CUSkinLabel, CStatic)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(UM_PARENT_BACKGROUND, &CUSkinLabel::OnParentBackground)
END_MESSAGE_MAP()

CUSkinLabel::CUSkinLabel() : gdiText_(ReadDcDrawCaptionMode()) {}

// The window is created with an empty caption because the shown text lives in text_, so GetText,
// not GetWindowText, returns it. The font is set before Create so that messages arriving during
// creation already find it.
BOOL CUSkinLabel::CreateLabel(const RECT& rect, CWnd* parent, Gdiplus::ARGB backColour, Gdiplus::ARGB textColour,
                              int fontSize, int alignment, BOOL bold, const CString& face) {
  backColour_ = backColour;
  textColour_ = textColour;
  fontSize_ = fontSize;
  alignment_ = alignment;
  face_ = face;
  bold_ = bold;
  font_ = FontOfSize(fontSize);
  return Create(CString(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, rect, parent, 0);
}

void CUSkinLabel::SetText(const CString& text) {
  text_ = text;
  text_.replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"));
  text_.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
  FitToWidth();
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CUSkinLabel::SetTextColor(Gdiplus::ARGB colour) {
  textColour_ = colour;
  if (m_hWnd != 0) Invalidate(FALSE);
}

// Restarts from the full size, because the other weight has other widths, and lets FitToWidth step
// down again. FitToWidth sends no WM_SETFONT when the full size fits, so the message here is
// needed to tell the window and redraw it.
void CUSkinLabel::SetBold(BOOL bold) {
  bold_ = bold;
  font_ = FontOfSize(fontSize_);
  FitToWidth();
  if (m_hWnd != 0) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<CFont*>(font_)), TRUE);
}

// The font comes from the shared manager; the label keeps the pointer and does not delete it.
CUFont* CUSkinLabel::FontOfSize(int size) const {
  return CGdiMgr::GetInstance().GetFont(size, 0, 0, 0, bold_ ? FW_BOLD : FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32, face_);
}

// Before the window exists this only stores the limit. Zero or less stops the fitting and leaves
// the font as it is.
void CUSkinLabel::ShrinkToFit(int smallestSize) {
  smallestSize_ = smallestSize;
  FitToWidth();
}

void CUSkinLabel::OnSize(UINT type, int cx, int cy) {
  CStatic::OnSize(type, cx, cy);
  FitToWidth();
}

int CUSkinLabel::TextWidthIn(CUFont* font) {
  CClientDC dc(this);
  if (gdiText_ || font->GetGdiPlusFont() == nullptr) return font->GetTextExtent(&dc, text_).cx;
  Gdiplus::Graphics graphics(&dc);
  Gdiplus::RectF bounds;
  graphics.MeasureString(text_, -1, font->GetGdiPlusFont(), Gdiplus::PointF(0, 0), &bounds);
  // Rounded up so that a fraction counts as overflow: 80.2 becomes 81 and does not fit a width of
  // 80.
  return static_cast<int>(std::ceil(bounds.Width));
}

void CUSkinLabel::FitToWidth() {
  if (smallestSize_ <= 0 || m_hWnd == 0) return;
  CRect client;
  GetClientRect(&client);
  // Starting from the nominal size rather than the current one lets the text grow back when the
  // label widens. With size 14 and smallest 10 it tries 14, 13, 12 and so on; 10 is accepted
  // unmeasured, even if the text is still too wide.
  int size = fontSize_;
  CUFont* fitted = FontOfSize(size);
  while (size > smallestSize_ && !text_.isEmpty() && TextWidthIn(fitted) > client.Width()) fitted = FontOfSize(--size);
  if (fitted == font_) return;
  font_ = fitted;
  // The window's font is the one it draws with, for whoever asks it (WM_GETFONT).
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<CFont*>(font_)), FALSE);
}

LRESULT CUSkinLabel::OnParentBackground(WPARAM wParam, LPARAM) {
  if (background_.Capture(this, reinterpret_cast<CDC*>(wParam))) Invalidate(FALSE);
  return 0;
}

void CUSkinLabel::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC mem(&dc, &client);
  {
    CUFont* fitted = SelectFittingFont(font_, &mem, client, text_);
    const int textHeight = mem.GetTextExtent(text_).cy;
    // Lives in this inner block so that it is destroyed, with its drawing finished, before
    // CopyToTarget reads the memory DC.
    Gdiplus::Graphics graphics(&mem);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    PaintBackground(&mem, graphics, client);
    if (gdiText_) {
      // The fitted font stays in font_ after painting, so TextFont and later paints use it; null
      // keeps the previous one.
      if (fitted != nullptr) font_ = fitted;
      PaintGdiText(&mem, client, textHeight);
    } else {
      PaintGdiPlusText(graphics, client);
    }
  }
  mem.CopyToTarget();
}

// The gradient wins over a captured parent background, which wins over the solid colour.
void CUSkinLabel::PaintBackground(CDC* dc, Gdiplus::Graphics& graphics, const CRect& client) {
  if (gradient_) {
    CRect area = client;
    // GDI+ text labels stretch the gradient over the whole parent so that neighbouring
    // labels continue one another.
    if (!gdiText_ && GetParent() != nullptr) GetParent()->GetClientRect(&area);
    // The top colour is ARGB but the bottom one a COLORREF, whose red and blue are in the opposite
    // order, so each needs its own conversion.
    Gdiplus::Color top(backColour_);
    Gdiplus::Color bottom;
    bottom.SetFromCOLORREF(gradientColour_);
    Gdiplus::LinearGradientBrush brush(Gdiplus::Rect(area.left, area.top, area.Width(), area.Height()), top, bottom,
                                       Gdiplus::LinearGradientModeVertical);
    graphics.FillRectangle(&brush, client.left, client.top, client.Width(), client.Height());
    return;
  }
  if (background_.IsCaptured()) {
    background_.PaintInto(dc);
    return;
  }
  Gdiplus::SolidBrush brush{Gdiplus::Color(backColour_)};
  graphics.FillRectangle(&brush, client.left, client.top, client.Width(), client.Height());
}

void CUSkinLabel::PaintGdiText(CDC* dc, const CRect& client, int textHeight) {
  dc->SetBkMode(TRANSPARENT);
  CFont* old = dc->SelectObject(static_cast<CFont*>(font_));
  const UINT align = alignment_ == 0 ? DT_LEFT : alignment_ == 2 ? DT_RIGHT : DT_CENTER;
  // Centres the text vertically, rounding up: a height of 30 and text of 17 give (30 - 17 + 1) >>
  // 1 = 7. Text taller than the label gets a negative offset and starts above its top.
  CRect r(client.left, client.top + ((client.Height() - textHeight + 1) >> 1), client.right, client.bottom);
  dc->SetTextColor(qv::ColorRefOf(textColour_));
  dc->DrawText(text_, &r, align | DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | kWordEllipsis);
  dc->SelectObject(old);
}

void CUSkinLabel::PaintGdiPlusText(Gdiplus::Graphics& graphics, const CRect& client) {
  // Without a GDI+ font only the background shows.
  if (font_ == nullptr || font_->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(alignment_ == 0   ? Gdiplus::StringAlignmentNear
                      : alignment_ == 2 ? Gdiplus::StringAlignmentFar
                                        : Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush brush{Gdiplus::Color(textColour_)};
  const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(client.left), static_cast<Gdiplus::REAL>(client.top),
                              static_cast<Gdiplus::REAL>(client.Width()), static_cast<Gdiplus::REAL>(client.Height()));
  graphics.DrawString(text_, -1, font_->GetGdiPlusFont(), layout, &format, &brush);
}

// Measures on a one-pixel scratch bitmap, so no window is needed. The layout height of 0 leaves
// the height unbounded while the width forces wrapping. A missing font or a width of zero or less
// gives 0.
int CUSkinLabel::WrappedTextHeight(int width) const {
  if (font_ == nullptr || font_->GetGdiPlusFont() == nullptr || width <= 0) return 0;
  Gdiplus::Bitmap scratch(1, 1);
  Gdiplus::Graphics graphics(&scratch);
  Gdiplus::RectF bounds;
  graphics.MeasureString(text_, -1, font_->GetGdiPlusFont(), Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(width), 0),
                         nullptr, &bounds);
  return static_cast<int>(std::ceil(bounds.Height));
}

// ---- CStaticTrans ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CStaticTrans, CStatic)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void CStaticTrans::SetBackColour(COLORREF colour) {
  backColour_ = colour;
  // A null brush is what OnPaint takes as transparent.
  brush_ = colour == static_cast<COLORREF>(-1) ? nullptr : CGdiMgr::GetInstance().GetBrush(1, colour);
  if (m_hWnd != 0) Invalidate();
}

// What the reflected colour message gives a static: no background at all when
// transparent, so the parent shows through, else the owner's colour behind the text.
void CStaticTrans::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (brush_ != nullptr) {
    dc.FillRect(&client, brush_);
    dc.SetBkColor(backColour_);
  }
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(textColour_);
  if (CFont* font = GetFont()) dc.SelectObject(font);
  const DWORD style = GetStyle();
  const UINT align = (style & SS_CENTER) != 0 ? DT_CENTER : (style & SS_RIGHT) != 0 ? DT_RIGHT : DT_LEFT;
  // DT_NOPREFIX keeps an ampersand as written, so "R&D" is not drawn with an underlined D.
  dc.DrawText(GetWindowText(), &client, align | DT_NOPREFIX | DT_WORDBREAK);
}

void CStaticTrans::OnLButtonDblClk(UINT flags, CPoint point) {
  // The parent handles this before the base class sees the click. Both parameters are 0, so the
  // message does not say which label was clicked.
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_TRANS_DBLCLK, 0, 0);
  CStatic::OnLButtonDblClk(flags, point);
}
