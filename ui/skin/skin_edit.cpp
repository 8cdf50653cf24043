#include "ui/skin/skin_edit.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <algorithm>

#include "common/site_values.h"
#include "common/ufont.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_edit_shared.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/skin_rules.h"

namespace {

constexpr BYTE kVeilAlpha = 100;

QColor QColorOfArgb(Gdiplus::ARGB argb) {
  return QColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

Gdiplus::StringAlignment AlignmentOf(int align) {
  if (align == 1) return Gdiplus::StringAlignmentCenter;
  if (align == 2) return Gdiplus::StringAlignmentFar;
  return Gdiplus::StringAlignmentNear;
}

}  // namespace

// The picture's rows span the box's height. Frame pictures are shared by boxes of
// several heights: taking only the top rows of a taller picture cut off its bottom
// edge, and a shorter one left the box's lower part without a frame.
void DrawMarginSlices(Gdiplus::Graphics& graphics, Gdiplus::Image* image, int leftCap, int rightCap,
                      const CRect& client) {
  if (image == nullptr || image->GetWidth() == 0) return;
  const int imageWidth = static_cast<int>(image->GetWidth());
  const int imageHeight = static_cast<int>(image->GetHeight());
  // Margins wider than the picture leave no middle; the caps share the picture.
  if (leftCap + rightCap > imageWidth) {
    leftCap = std::min(leftCap, imageWidth / 2);
    rightCap = std::min(rightCap, imageWidth - leftCap);
  }
  const int height = client.Height();
  const int middleSource = imageWidth - rightCap - leftCap;
  const int middleDest = client.Width() - leftCap - rightCap;
  graphics.DrawImage(image, Gdiplus::Rect(0, 0, leftCap, height), 0, 0, leftCap, imageHeight, Gdiplus::UnitPixel);
  if (middleSource > 0 && middleDest > 0) {
    graphics.DrawImage(image, Gdiplus::Rect(leftCap, 0, middleDest, height), leftCap, 0, middleSource, imageHeight,
                       Gdiplus::UnitPixel);
  }
  graphics.DrawImage(image, Gdiplus::Rect(client.Width() - rightCap, 0, rightCap, height), imageWidth - rightCap, 0,
                     rightCap, imageHeight, Gdiplus::UnitPixel);
}

// ---- inner edit ----

BEGIN_MESSAGE_MAP(CUChildEdit, CEdit)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_CHAR()
  ON_WM_KEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_CONTROL_REFLECT(EN_UPDATE, &CUChildEdit::OnUpdate)
  ON_CONTROL_REFLECT(EN_CHANGE, &CUChildEdit::OnChange)
END_MESSAGE_MAP()

CUChildEdit::CUChildEdit() = default;

BOOL CUChildEdit::PreCreateWindow(CREATESTRUCT& cs) {
  cs.lpszClass = kChildEditClass;
  return CEdit::PreCreateWindow(cs);
}

BOOL CUChildEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, Gdiplus::ARGB background,
                         Gdiplus::ARGB textColour, BOOL password, const CString& hint, Gdiplus::ARGB hintColour,
                         short horizontalAlign, short verticalAlign, Gdiplus::ARGB focusedBackground,
                         BOOL standardPaint) {
  m_background = background;
  m_textColour = textColour;
  m_password = password ? 1 : 0;
  m_hint = hint;
  m_hintColour = hintColour;
  m_horizontalAlign = horizontalAlign;
  m_verticalAlign = verticalAlign;
  m_focusedBackground = focusedBackground;
  m_standardPaint = standardPaint ? 1 : 0;
  const BOOL created = CEdit::Create(style, rect, parent, id);
  if (created) ApplyStandardColours();
  return created;
}

int CUChildEdit::OnCreate(LPCREATESTRUCT cs) {
  const int result = CEdit::OnCreate(cs);
  ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
  ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  return result;
}

CString CUChildEdit::DisplayText() const {
  const CString text = GetWindowText();
  return m_password ? CString(text.size(), qv::kEditMaskChar) : text;
}

void CUChildEdit::ApplyStandardColours() {
  QWidget* widget = GetWidget();
  if (widget == nullptr) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, QColorOfArgb(m_focused ? m_focusedBackground : m_background));
  palette.setColor(QPalette::Text, QColorOfArgb(m_textColour | 0xFF000000u));
  // A multi-line edit draws its lines on an inner surface that covers what this edit
  // paints, so its own empty-field text carries the hint while the field is unfocused.
  auto* lines = qobject_cast<QPlainTextEdit*>(widget);
  if (lines != nullptr) palette.setColor(QPalette::PlaceholderText, QColorOfArgb(m_hintColour | 0xFF000000u));
  widget->setPalette(palette);
  if (lines != nullptr) lines->setPlaceholderText(m_focused || m_standardPaint ? QString() : m_hint);
}

void CUChildEdit::OnPaint() {
  if (m_focused || m_standardPaint) {
    Default();
    return;
  }
  qv::PaintThroughMemDC(*this, [&](CDC& mem, const CRect& client) {
    {
      Gdiplus::Graphics graphics(&mem);
      PaintBackground(mem, graphics, client);
      PaintText(mem, graphics, client);
    }
  });
}

void CUChildEdit::PaintBackground(CDC&, Gdiplus::Graphics& graphics, const CRect& client) {
  Gdiplus::SolidBrush fill{Gdiplus::Color(m_background)};
  graphics.FillRectangle(&fill, 0, 0, client.Width(), client.Height());
  if (!m_gradient || m_owner == nullptr) return;
  CRect frame;
  m_owner->GetClientRect(&frame);
  Gdiplus::LinearGradientBrush gradient(
      Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(frame.Width()), static_cast<Gdiplus::REAL>(frame.Height())),
      Gdiplus::Color(m_background),
      Gdiplus::Color(qv::ArgbOf(255, m_gradientEnd)), Gdiplus::LinearGradientModeVertical);
  graphics.FillRectangle(&gradient, 0, 0, client.Width(), client.Height());
}

void CUChildEdit::PaintText(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client) {
  const CString display = DisplayText();
  const bool showText = !display.isEmpty();
  const CString& text = showText ? display : m_hint;
  if (text.isEmpty() || m_font == nullptr) return;
  const Gdiplus::ARGB colour = showText ? m_textColour : m_hintColour;
  if (m_gdiText) {
    CFont* previous = dc.SelectObject(m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(qv::ColorRefOf(colour));
    CRect area(0, 0, client.Width(), client.Height());
    dc.DrawText(text, &area, DT_NOPREFIX | qv::EditHorizontalDrawFlag(m_horizontalAlign));
    dc.SelectObject(previous);
    return;
  }
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  Gdiplus::StringFormat format;
  format.SetAlignment(AlignmentOf(m_horizontalAlign));
  format.SetLineAlignment(AlignmentOf(m_verticalAlign));
  Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
  graphics.DrawString(text, -1, m_font->GetGdiPlusFont(),
                      Gdiplus::RectF(-1, 0, static_cast<Gdiplus::REAL>(client.Width()),
                                     static_cast<Gdiplus::REAL>(client.Height())),
                      &format, &brush);
}

void CUChildEdit::OnSetFocus(CWnd* previous) {
  Default();
  m_focused = 1;
  ApplyStandardColours();
  Invalidate(TRUE);
  if (m_owner != nullptr) m_owner->PostMessage(UM_EDIT_FOCUS, 1, reinterpret_cast<LPARAM>(previous));
  // The desktop's screen reader reads the focused field's accessible name.
  if (!m_spokenText.isEmpty() && GetWidget() != nullptr) GetWidget()->setAccessibleName(m_spokenText);
}

void CUChildEdit::OnKillFocus(CWnd* next) {
  Default();
  m_focused = 0;
  ApplyStandardColours();
  Invalidate(TRUE);
  if (m_owner != nullptr) m_owner->PostMessage(UM_EDIT_FOCUS, 0, reinterpret_cast<LPARAM>(next));
}

void CUChildEdit::OnChar(UINT ch, UINT, UINT) {
  // Enter submits; it never becomes part of the text, not even in a multi-line field.
  if (ch == VK_RETURN) return;
  Default();
}

bool CUChildEdit::PostNavigationKey(UINT key) {
  CWnd* parent = FrameParent();
  switch (key) {
    case VK_TAB:
      if (parent != nullptr) parent->PostMessage(UM_EDIT_KEY, FrameObject(), 0);
      return true;
    case VK_RETURN:
      if (parent != nullptr) parent->PostMessage(UM_EDIT_ENTER, FrameObject(), 0);
      return true;
    case VK_DOWN:
      m_owner->PostMessage(UM_EDIT_DOWN_KEY, 0, 0);
      return true;
    case VK_UP:
      m_owner->PostMessage(UM_EDIT_UP_KEY, 0, 0);
      return true;
    default:
      return false;
  }
}

void CUChildEdit::OnKeyDown(UINT key, UINT, UINT) {
  Default();
  if (m_owner == nullptr) return;
  if (!PostNavigationKey(key)) m_owner->PostMessage(UM_EDIT_KEY, FrameObject(), 0);
}

void CUChildEdit::OnLButtonDown(UINT, CPoint) {
  if (!m_clickFlag) return;
  if (CWnd* parent = FrameParent()) parent->PostMessage(UM_EDIT_CLICKED, FrameObject(), 0);
  Default();
}

void CUChildEdit::OnUpdate() {
  if (m_owner == nullptr) return;
  CRect area;
  GetWindowRect(&area);
  m_owner->ScreenToClient(&area);
  area.DeflateRect(2, 2);
  m_owner->InvalidateRect(&area, FALSE);
}

void CUChildEdit::OnChange() {
  if (CWnd* parent = FrameParent()) parent->PostMessage(UM_EDIT_CHANGED, FrameObject(), 0);
}

// ---- frame ----

BEGIN_MESSAGE_MAP(CUSkinEdit, CEdit)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
  ON_MESSAGE(UM_EDIT_FOCUS, &CUSkinEdit::OnEditFocus)
END_MESSAGE_MAP()

CUSkinEdit::CUSkinEdit() { m_edit.m_gdiText = ReadDcDrawCaptionMode() ? 1 : 0; }

CUSkinEdit::~CUSkinEdit() { DestroyWindow(); }

BOOL CUSkinEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(kSkinEditClass, QString(), style, rect, parent, id);
}

// The frame only draws; the typing happens in the inner edit.
QWidget* CUSkinEdit::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) {
  return CWnd::CreateWidget(parentWidget, cs);
}

CUFont* CUSkinEdit::MakeFont(int weight) const {
  return qv::EditFont(m_fontHeight, weight);
}

void CUSkinEdit::CreateEdit(const CString& normalImage, const CString& focusedImage, const CString& disabledImage,
                            COLORREF background, COLORREF textColour, int fontHeight, short horizontalAlign,
                            BOOL password, const CString& hint, COLORREF hintColour, int backgroundAlpha,
                            int verticalAlign, BOOL multiLine, COLORREF focusedBackground, BOOL standardPaint) {
  ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  if (!normalImage.isEmpty()) m_normalImage = qv::LoadSkinImageFile(normalImage);
  if (!focusedImage.isEmpty()) m_focusedImage = qv::LoadSkinImageFile(focusedImage);
  if (!disabledImage.isEmpty()) m_disabledImage = qv::LoadSkinImageFile(disabledImage);
  // A normal image that did not load reads 0 high; the frame keeps the height its
  // owner gave it rather than collapsing to nothing.
  if (m_normalImage && m_normalImage->GetHeight() > 0) {
    CRect place;
    GetWindowRect(&place);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&place);
    MoveWindow(place.left, place.top, place.Width(), static_cast<int>(m_normalImage->GetHeight()));
  }
  m_background = background;
  m_textColour = textColour;
  m_fontHeight = fontHeight;
  m_horizontalAlign = horizontalAlign;
  m_backgroundAlpha = backgroundAlpha;
  m_verticalAlign = verticalAlign;
  m_standardPaint = standardPaint ? 1 : 0;

  const DWORD style = qv::InnerEditStyle(multiLine != FALSE, GetStyle(), horizontalAlign, password != FALSE);
  m_edit.Create(style, CRect(0, 0, 0, 0), this, 0, qv::ArgbOf(static_cast<BYTE>(backgroundAlpha), background),
                qv::ArgbOf(255, textColour), password, hint, qv::ArgbOf(255, hintColour), horizontalAlign,
                static_cast<short>(verticalAlign), qv::ArgbOf(255, focusedBackground), standardPaint);
  m_edit.m_owner = this;
  m_font = MakeFont(FW_NORMAL);
  m_edit.m_font = m_font;
  m_edit.SetFont(m_font, TRUE);
  m_leftMargin = 5;
  m_rightMargin = 5;
  CRect client;
  GetClientRect(&client);
  LayOut(client.Width(), client.Height());
  SetWindowText(CString());
  m_edit.SetWindowText(CString());
}

void CUSkinEdit::LayOut(int cx, int cy) {
  if (m_edit.GetSafeHwnd() == 0) return;
  int y = 4;
  int height = cy - 8;
  if (m_verticalAlign == 1) {
    LOGFONT lf{};
    if (CFont* font = m_edit.GetFont()) font->GetLogFont(&lf);
    const int h = std::abs(lf.lfHeight);
    y = (cy - h) >> 1;
    height = ((cy + h) >> 1) - y - 1;
  }
  qv::HoldDrawnLine(cy, m_font, m_verticalAlign == 1 ? qv::EditBand::kCentred : qv::EditBand::kFromTop, &y, &height);
  m_edit.MoveWindow(m_leftMargin, y, cx - m_rightMargin - m_leftMargin, height, TRUE);
  SetWindowText(CString());
}

void CUSkinEdit::OnSize(UINT type, int cx, int cy) {
  CEdit::OnSize(type, cx, cy);
  LayOut(cx, cy);
}

void CUSkinEdit::DrawThreeSlice(Gdiplus::Graphics& graphics, Gdiplus::Image* image, const CRect& client) {
  DrawMarginSlices(graphics, image, m_leftMargin, m_rightMargin, client);
}

void CUSkinEdit::OnPaint() {
  qv::PaintThroughMemDC(*this, [&](CDC& mem, const CRect& client) {
    PaintFrame(mem, client);
  });
}

void CUSkinEdit::PaintFrame(CDC& mem, const CRect& client) {
  Gdiplus::Graphics graphics(&mem);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
  if (!IsWindowEnabled() && m_disabledImage) {
    DrawThreeSlice(graphics, m_disabledImage.get(), client);
  } else if (m_focusLook == 0 && m_normalImage) {
    DrawThreeSlice(graphics, m_normalImage.get(), client);
    Gdiplus::SolidBrush veil{Gdiplus::Color(qv::ArgbOf(kVeilAlpha, m_background))};
    graphics.FillRectangle(&veil, 0, 0, client.Width(), client.Height());
  } else if (m_focusLook == 1 && m_focusedImage) {
    DrawThreeSlice(graphics, m_focusedImage.get(), client);
  } else {
    qv::FillEditBackground(graphics, client.Width(), client.Height(), m_gradient != 0, m_background, m_gradientEnd,
                           m_backgroundAlpha);
  }
}

void CUSkinEdit::OnSetFocus(CWnd*) {
  if (m_editable && m_edit.GetSafeHwnd() != 0) m_edit.SetFocus();
}

void CUSkinEdit::OnDestroy() {
  CEdit::OnDestroy();
  m_normalImage.reset();
  m_focusedImage.reset();
  m_disabledImage.reset();
}

LRESULT CUSkinEdit::OnEditFocus(WPARAM wParam, LPARAM) {
  if (wParam != 0 && wParam != 1) return 0;
  const int look = static_cast<int>(wParam);
  if (look != m_focusLook) {
    m_focusLook = look;
    Invalidate(TRUE);
  }
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_EDIT_FOCUS, wParam, static_cast<LPARAM>(m_hWnd));
  return 0;
}

BOOL CUSkinEdit::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB &&
      (msg->hwnd == m_hWnd || msg->hwnd == m_edit.GetSafeHwnd())) {
    if (CWnd* parent = GetParent()) parent->PostMessage(UM_EDIT_KEY, reinterpret_cast<WPARAM>(this), 0);
  }
  return CEdit::PreTranslateMessage(msg);
}

void CUSkinEdit::InvalidateUnderEdit() {
  if (m_edit.GetSafeHwnd() == 0) return;
  CRect area;
  m_edit.GetWindowRect(&area);
  ScreenToClient(&area);
  area.DeflateRect(2, 2);
  InvalidateRect(&area, FALSE);
}

void CUSkinEdit::SetText(const CString& text) { m_edit.SetWindowText(text); }
CString CUSkinEdit::GetText() const { return m_edit.GetWindowText(); }

void CUSkinEdit::SetTextColors(COLORREF background, COLORREF textColour) {
  m_background = background;
  m_textColour = textColour;
  m_edit.m_background = qv::ArgbOf(255, background);
  m_edit.m_focusedBackground = qv::ArgbOf(255, background);
  m_edit.m_textColour = qv::ArgbOf(255, textColour);
  m_edit.ApplyStandardColours();
  if (m_edit.GetSafeHwnd() != 0) m_edit.Invalidate(TRUE);
}

void CUSkinEdit::SetEditable(BOOL editable) {
  m_editable = editable ? 1 : 0;
  if (m_edit.GetSafeHwnd() != 0) m_edit.SetReadOnly(!editable);
}

void CUSkinEdit::SetBold(BOOL bold) {
  m_bold = bold ? 1 : 0;
  m_font = MakeFont(bold ? FW_BOLD : FW_NORMAL);
  m_edit.m_font = m_font;
  if (m_edit.GetSafeHwnd() == 0) return;
  m_edit.SetFont(m_font, TRUE);
  InvalidateUnderEdit();
}

void CUSkinEdit::SetLeftMargin(int pixels) {
  m_leftMargin = pixels;
  RelayOut();
}

void CUSkinEdit::SetRightMargin(int pixels) {
  m_rightMargin = pixels;
  RelayOut();
}

void CUSkinEdit::RelayOut() {
  CRect window;
  GetWindowRect(&window);
  LayOut(window.Width(), window.Height());
}

void CUSkinEdit::SetLimitText(UINT count) {
  CEdit::SetLimitText(count);
  if (m_edit.GetSafeHwnd() != 0) m_edit.SetLimitText(count);
}

void CUSkinEdit::SetSel(int start, int end) {
  if (m_edit.GetSafeHwnd() != 0) m_edit.SetSel(start, end);
}

BOOL CUSkinEdit::SetNotifyOnClick(BOOL on) {
  ApplyNotifyOnClick(on);
  return TRUE;
}

void CUSkinEdit::ApplyNotifyOnClick(BOOL on) {
  if (m_edit.GetSafeHwnd() != 0) m_edit.m_clickFlag = on ? 1 : 0;
}

void CUSkinEdit::AddStyle(DWORD bits) {
  ModifyStyle(0, bits);
  if (m_edit.GetSafeHwnd() != 0) m_edit.ModifyStyle(0, bits);
}

void CUSkinEdit::SetSpokenText(const CString& text) { m_edit.m_spokenText = text; }
