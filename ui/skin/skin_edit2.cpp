#include "ui/skin/skin_edit2.h"

#include "common/site_values.h"
#include "common/ufont.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_edit_shared.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/skin_rules.h"

namespace {

constexpr UINT kClearCommand = 1001;

int StripFrameWidth(const Gdiplus::Image* image) {
  return image != nullptr ? static_cast<int>(image->GetWidth()) / 4 : 0;
}

int LogFontHeight(const CFont* font) {
  if (font == nullptr) return 0;
  LOGFONT lf{};
  font->GetLogFont(&lf);
  return std::abs(lf.lfHeight);
}

}  // namespace

// ---- inner edit ----

BEGIN_MESSAGE_MAP(CUChildEdit2, CUChildEdit)
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
  ON_WM_KEYDOWN()
  ON_CONTROL_REFLECT(EN_CHANGE, &CUChildEdit2::OnChange)
END_MESSAGE_MAP()

BOOL CUChildEdit2::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, Gdiplus::ARGB background,
                          Gdiplus::ARGB textColour, BOOL password, short horizontalAlign, short verticalAlign,
                          Gdiplus::ARGB focusedBackground) {
  return CUChildEdit::Create(style, rect, parent, id, background, textColour, password, m_hint, m_hintColour,
                             horizontalAlign, verticalAlign, focusedBackground, FALSE);
}

void CUChildEdit2::OnPaint() {
  const CString text = GetWindowText();
  if (m_focused && !m_caretRefresh && !text.isEmpty()) {
    Default();
    return;
  }
  qv::PaintThroughMemDC(*this, [&](CDC& mem, const CRect& client) {
    {
      Gdiplus::Graphics graphics(&mem);
      PaintBackground(mem, graphics, client);
    }
    const bool showText = !text.isEmpty();
    CUFont* font = showText && m_typingFont != nullptr ? m_typingFont : m_font;
    const CString shown = showText ? (m_password ? CString(text.size(), qv::kEditMaskChar) : text) : m_hint;
    const Gdiplus::ARGB colour = showText ? m_textColour : (m_clickFlag ? m_hintColour : m_secondHintColour);
    if (font != nullptr && !shown.isEmpty()) {
      CFont* previous = mem.SelectObject(font);
      mem.SetBkMode(TRANSPARENT);
      mem.SetTextColor(qv::ColorRefOf(colour));
      CRect area(0, 0, client.Width(), client.Height());
      mem.DrawText(shown, &area, DT_NOPREFIX | qv::EditHorizontalDrawFlag(m_horizontalAlign));
      mem.SelectObject(previous);
    }
  });
  if (m_caretRefresh) {
    m_caretRefresh = 0;
    MoveCaretToEnd();
  }
}

void CUChildEdit2::MoveCaretToEnd() {
  const int length = GetWindowTextLength();
  SetSel(length, length);
}

void CUChildEdit2::OnSetFocus(CWnd* previous) {
  if (!m_clickFlag) return;
  CUChildEdit::OnSetFocus(previous);
}

void CUChildEdit2::OnKeyDown(UINT key, UINT, UINT) {
  Default();
  if (m_owner == nullptr) return;
  PostNavigationKey(key);  // other keys post nothing in this generation
}

void CUChildEdit2::OnChange() {
  const CString text = GetWindowText();
  const bool nowText = !text.isEmpty() && text != m_hint;
  LPARAM turned = 0;
  if (nowText && !m_hasText) {
    turned = 1;
    if (m_typingFont != nullptr) SetFont(m_typingFont, TRUE);
    m_hasText = 1;
  } else if (!nowText && m_hasText) {
    turned = 1;
    if (m_typingFont != nullptr) SetFont(m_font, TRUE);
    m_hasText = 0;
  }
  if (m_owner == nullptr) return;
  m_owner->PostMessage(UM_EDIT_CHANGED, FrameObject(), turned);
  if (CWnd* parent = FrameParent()) parent->PostMessage(UM_EDIT_CHANGED, FrameObject(), turned);
}

// ---- frame ----

BEGIN_MESSAGE_MAP(CUSkinEdit2, CEdit)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_DESTROY()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_KEYDOWN()
  ON_MESSAGE(UM_EDIT_FOCUS, &CUSkinEdit2::OnEditFocus)
  ON_MESSAGE(UM_EDIT_CHANGED, &CUSkinEdit2::OnEditChanged)
  ON_COMMAND(kClearCommand, &CUSkinEdit2::OnClearCommand)
END_MESSAGE_MAP()

CUSkinEdit2::CUSkinEdit2() = default;
CUSkinEdit2::~CUSkinEdit2() { DestroyWindow(); }

BOOL CUSkinEdit2::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(kSkinEditClass, QString(), style, rect, parent, id);
}

QWidget* CUSkinEdit2::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) {
  return CWnd::CreateWidget(parentWidget, cs);
}

void CUSkinEdit2::CreateInner(COLORREF background, COLORREF textColour, const CString& face, short horizontalAlign,
                              BOOL password, int backgroundAlpha, int verticalAlign, BOOL multiLine,
                              COLORREF focusedBackground, int weight) {
  ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  m_background = background;
  m_textColour = textColour;
  m_horizontalAlign = horizontalAlign;
  m_backgroundAlpha = backgroundAlpha;
  m_verticalAlign = verticalAlign;
  const DWORD style = qv::InnerEditStyle(multiLine != FALSE, GetStyle(), horizontalAlign, password != FALSE);
  m_edit.Create(style, CRect(0, 0, 0, 0), this, 0, qv::ArgbOf(static_cast<BYTE>(backgroundAlpha), background),
                qv::ArgbOf(255, textColour), password, horizontalAlign, static_cast<short>(verticalAlign),
                qv::ArgbOf(255, focusedBackground));
  m_edit.m_owner = this;
  m_edit.m_gdiText = 1;
  m_font = qv::EditFont(m_fontHeight, weight, face);
  m_edit.m_font = m_font;
  m_edit.SetFont(m_font, TRUE);
  m_leftMargin = 5;
  m_rightMargin = 5;
}

void CUSkinEdit2::CreateEdit(COLORREF background, COLORREF textColour, const CString& face, int fontHeight,
                             short horizontalAlign, BOOL password, int backgroundAlpha, int verticalAlign,
                             BOOL multiLine, COLORREF focusedBackground, BOOL bold) {
  m_fontHeight = fontHeight;
  CreateInner(background, textColour, face, horizontalAlign, password, backgroundAlpha, verticalAlign, multiLine,
              focusedBackground, bold ? FW_BOLD : FW_NORMAL);
  SetWindowText(CString());
  m_edit.SetWindowText(CString());
  m_labelFont = qv::EditFont(m_labelFontHeight, FW_NORMAL);
  m_counterFont = qv::EditFont(m_counterFontHeight, FW_NORMAL);
}

void CUSkinEdit2::CreateEditWithImages(const CString& normalImage, const CString& focusedImage,
                                       const CString& disabledImage, COLORREF background, COLORREF textColour,
                                       const CString& face, int fontHeight, short horizontalAlign, BOOL password,
                                       int backgroundAlpha, int verticalAlign, BOOL multiLine,
                                       COLORREF focusedBackground) {
  if (!normalImage.isEmpty()) m_normalImage = qv::LoadSkinImageFile(normalImage);
  if (!focusedImage.isEmpty()) m_focusedImage = qv::LoadSkinImageFile(focusedImage);
  if (!disabledImage.isEmpty()) m_disabledImage = qv::LoadSkinImageFile(disabledImage);
  m_fontHeight = fontHeight;
  CreateInner(background, textColour, face, horizontalAlign, password, backgroundAlpha, verticalAlign, multiLine,
              focusedBackground, FW_NORMAL);
  RelayOut();
  SetWindowText(CString());
  m_edit.SetWindowText(CString());
}

void CUSkinEdit2::SetDeleteButtonImage(const CString& path, int rightMargin) {
  if (path.isEmpty()) return;
  m_clearImage = qv::LoadSkinImageFile(path);
  m_clearMargin = rightMargin;
}

void CUSkinEdit2::SetViewButtonImage(const CString& path, int rightMargin) {
  if (path.isEmpty()) return;
  m_viewImage = qv::LoadSkinImageFile(path);
  m_viewMargin = rightMargin;
}

void CUSkinEdit2::SetCounterStyle(int fontHeight, int gap, COLORREF lengthColour, COLORREF limitColour) {
  if (fontHeight != m_counterFontHeight || m_counterFont == nullptr) {
    m_counterFontHeight = fontHeight;
    m_counterFont = qv::EditFont(fontHeight, FW_NORMAL);
  }
  m_counterGap = gap;
  m_lengthColour = lengthColour;
  m_limitColour = limitColour;
  m_counterOn = 1;
}

void CUSkinEdit2::SetHint(const CString& hint, COLORREF colour, COLORREF secondColour) {
  m_edit.m_hint = hint;
  m_edit.m_hintColour = qv::ArgbOf(255, colour);
  m_edit.m_secondHintColour = qv::ArgbOf(255, secondColour);
  if (m_edit.GetSafeHwnd() != 0) m_edit.Invalidate(TRUE);
}

void CUSkinEdit2::SetTypingFont(CUFont* font) { m_edit.m_typingFont = font; }

void CUSkinEdit2::LayOut(int cx, int cy) {
  if (m_edit.GetSafeHwnd() == 0) return;
  // The same room the paint gives the buttons (each its frame plus 10), so the
  // inner edit never covers the counter drawn left of them.
  int reserve = 0;
  if (m_viewImage && m_viewImage->GetWidth() > 0) reserve += StripFrameWidth(m_viewImage.get()) + 10;
  if (m_clearImage && m_clearImage->GetWidth() > 0) reserve += StripFrameWidth(m_clearImage.get()) + 10;
  if (!m_label.isEmpty()) reserve += m_labelWidth + 10;
  if (m_counterOn) reserve += m_counterWidth + m_counterGap;
  PlaceInnerEdit(cx, cy, reserve);
}

void CUSkinEdit2::PlaceInnerEdit(int cx, int cy, int reserve) {
  const int x = m_extraLeftIndent + m_leftMargin;
  int y = 4;
  int height = cy - 8;
  if (m_verticalAlign == 1) {
    const int h = std::max(LogFontHeight(m_secondFont), LogFontHeight(m_font));
    y = (cy - h) >> 1;
    height = ((cy + h) >> 1) - y;
  }
  qv::HoldDrawnLine(cy, m_font, m_verticalAlign == 1 ? qv::EditBand::kCentred : qv::EditBand::kFromTop, &y, &height);
  m_edit.MoveWindow(x, y, cx - m_rightMargin - reserve - x, height, TRUE);
  SetWindowText(CString());
}

void CUSkinEdit2::RelayOut() {
  CRect window;
  GetWindowRect(&window);
  LayOut(window.Width(), window.Height());
}

void CUSkinEdit2::OnSize(UINT type, int cx, int cy) {
  CEdit::OnSize(type, cx, cy);
  LayOut(cx, cy);
}

void CUSkinEdit2::SetLeftMargin(int pixels) {
  m_leftMargin = pixels;
  RelayOut();
}

void CUSkinEdit2::SetRightMargin(int pixels) {
  m_rightMargin = pixels;
  RelayOut();
}

void CUSkinEdit2::SetTextScrollEnd(const CString& text) {
  m_edit.SetWindowText(text);
  m_edit.SetSel(text.size(), text.size());
  m_edit.Invalidate(TRUE);
}

void CUSkinEdit2::SetText(const CString& text) { m_edit.SetWindowText(text); }
CString CUSkinEdit2::GetText() const { return m_edit.GetWindowText(); }
int CUSkinEdit2::GetTextLength() const { return m_edit.GetWindowTextLength(); }
UINT CUSkinEdit2::GetLimitText() const { return m_edit.GetSafeHwnd() != 0 ? m_edit.GetLimitText() : 0; }

void CUSkinEdit2::SetLimitText(UINT count) {
  CEdit::SetLimitText(count);
  if (m_edit.GetSafeHwnd() != 0) m_edit.SetLimitText(count);
}

void CUSkinEdit2::SetSel(int start, int end) {
  if (m_edit.GetSafeHwnd() != 0) m_edit.SetSel(start, end);
}

BOOL CUSkinEdit2::SetNotifyOnClick(BOOL on) {
  if (m_edit.GetSafeHwnd() != 0) m_edit.m_clickFlag = on ? 1 : 0;
  return TRUE;
}

bool CUSkinEdit2::IsActiveLook() const { return m_state == 2 || (m_keepActiveWithText && HasText()); }

// ---- painting ----

void CUSkinEdit2::DrawBorder(CDC& dc, const CRect& client, COLORREF colour) {
  if (m_borderSides == 0) return;
  CRect left = client;
  if ((m_borderSides & 4) != 0) {
    dc.FillSolidRect(left.left, left.top, left.Width(), 1, colour);
    ++left.top;
  }
  if ((m_borderSides & 8) != 0) {
    dc.FillSolidRect(left.left, left.bottom - 1, left.Width(), 1, colour);
    --left.bottom;
  }
  if ((m_borderSides & 1) != 0) {
    dc.FillSolidRect(left.left, left.top, 1, left.Height(), colour);
    ++left.left;
  }
  if ((m_borderSides & 2) != 0) dc.FillSolidRect(left.right - 1, left.top, 1, left.Height(), colour);
}

void CUSkinEdit2::DrawStateFrame(CDC& dc, Gdiplus::Graphics& graphics, int type, const CRect& client) {
  if (type == 4) {
    if ((m_state & 4) == 0) return;
    const int saved = m_borderSides;
    m_borderSides = 15;
    DrawBorder(dc, client, m_borderColours[3]);
    m_borderSides = saved;
    return;
  }
  Gdiplus::Image* image = type == 1 ? m_normalImage.get() : type == 2 ? m_focusedImage.get() : m_disabledImage.get();
  DrawStateImage(graphics, image, client);
  DrawBorder(dc, client, m_borderColours[type - 1]);
}

// The picture as one frame of the skin's three-slice rule: a picture as wide as the
// box is drawn whole, any other is stretched between its caps, so that one picture
// frames boxes of every size.
void CUSkinEdit2::DrawStateImage(Gdiplus::Graphics& graphics, Gdiplus::Image* image, const CRect& client) {
  if (image == nullptr) return;
  DrawThreeSliceFrame(graphics, image, 0, static_cast<int>(image->GetWidth()), client.Width(), client.Height());
}

int CUSkinEdit2::DrawLabel(CDC& dc, const CRect& client) {
  if (m_label.isEmpty() || m_labelFont == nullptr) return 0;
  CFont* previous = dc.SelectObject(m_labelFont);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_labelColour);
  const CSize extent = dc.GetTextExtent(m_label);
  if (extent.cx != m_labelWidth) {
    m_labelWidth = extent.cx;
    RelayOut();
  }
  const int right = client.right - 15;
  const int top = (client.Height() - extent.cy) >> 1;
  CRect area(right - m_labelWidth, top, right, top + extent.cy);
  dc.DrawText(m_label, &area, 0);
  dc.SelectObject(previous);
  return m_labelWidth + 10;
}

int CUSkinEdit2::DrawInsideButton(Gdiplus::Graphics& graphics, Gdiplus::Image* image, int index, int margin,
                                  int reserve, const CRect& client, CRect* hit) {
  const int frame = StripFrameWidth(image);
  if (frame == 0) return 0;
  const int height = static_cast<int>(image->GetHeight());
  const int right = client.Width() - margin - reserve;
  const int top = (client.Height() - height) >> 1;
  *hit = CRect(right - frame, top, right, top + height);
  graphics.DrawImage(image, Gdiplus::Rect(hit->left, hit->top, frame, height), index * frame, 0, frame, height,
                     Gdiplus::UnitPixel);
  return frame + 10;
}

void CUSkinEdit2::DrawCounter(CDC& dc, const CRect& client, int reserve, int band) {
  const UINT limit = GetLimitText();
  if (!m_counterOn || limit == 0 || m_counterFont == nullptr) return;
  const CString length = QString::number(GetTextLength());
  const CString slashLimit = QStringLiteral("/") + QString::number(limit);
  CFont* previous = dc.SelectObject(m_counterFont);
  dc.SetBkMode(TRANSPARENT);
  const int lengthWidth = dc.GetTextExtent(length).cx + 5;
  const int limitWidth = dc.GetTextExtent(slashLimit).cx + 5;
  if (lengthWidth + limitWidth != m_counterWidth) {
    m_counterWidth = lengthWidth + limitWidth;
    RelayOut();
  }
  const int right = client.Width() - m_counterGap - m_viewMargin - reserve;
  const int top = (client.Height() - band) >> 1;
  CRect limitSlot(right - limitWidth, top, right, top + band);
  dc.SetTextColor(m_limitColour);
  dc.DrawText(slashLimit, &limitSlot, 0);
  CRect lengthSlot(limitSlot.left - lengthWidth, top, limitSlot.left, top + band);
  dc.SetTextColor(m_lengthColour);
  dc.DrawText(length, &lengthSlot, DT_RIGHT);
  dc.SelectObject(previous);
}

void CUSkinEdit2::DrawIcon(Gdiplus::Graphics& graphics, const CRect& client) {
  if (m_iconHidden) return;
  Gdiplus::Image* icon = IsActiveLook() && m_activeIcon ? m_activeIcon.get() : m_icon.get();
  if (icon == nullptr || icon->GetHeight() == 0) return;
  graphics.DrawImage(icon, m_iconX, (client.Height() - static_cast<int>(icon->GetHeight())) / 2);
}

void CUSkinEdit2::OnPaint() {
  qv::PaintThroughMemDC(*this, [&](CDC& mem, const CRect& client) {
    {
      Gdiplus::Graphics graphics(&mem);
      graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
      graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
      qv::FillEditBackground(graphics, client.Width(), client.Height(), m_gradient != 0, m_background, m_gradientEnd,
                             m_backgroundAlpha);
      if (!IsWindowEnabled()) {
        DrawStateImage(graphics, m_disabledImage.get(), client);
        DrawBorder(mem, client, m_borderColours[2]);
      } else {
        const bool focused = (m_state & 2) != 0;
        int type = 1;
        if ((m_state & 4) != 0) type = 4;
        else if (focused ? (m_focusedLook || HasText()) : (m_keepActiveWithText && HasText())) type = 2;
        DrawStateFrame(mem, graphics, type, client);
        if (focused) DrawIcon(graphics, client);
        int reserve = DrawLabel(mem, client);
        int band = client.Height();
        if (HasText() && m_viewImage) {
          const int added = DrawInsideButton(graphics, m_viewImage.get(), m_viewIndex, m_viewMargin, reserve, client,
                                             &m_viewRect);
          if (added > 0) band = static_cast<int>(m_viewImage->GetHeight());
          reserve += added;
        }
        if (focused && HasText() && m_clearImage) {
          reserve += DrawInsideButton(graphics, m_clearImage.get(), m_clearIndex, m_clearMargin, reserve, client,
                                      &m_clearRect);
        }
        DrawCounter(mem, client, reserve, band);
        if (!focused) DrawIcon(graphics, client);
      }
    }
  });
}

// ---- input ----

void CUSkinEdit2::OnSetFocus(CWnd*) {
  if (m_edit.GetSafeHwnd() != 0) m_edit.SetFocus();
}

void CUSkinEdit2::OnDestroy() {
  m_normalImage.reset();
  m_focusedImage.reset();
  m_disabledImage.reset();
  m_icon.reset();
  m_activeIcon.reset();
  m_clearImage.reset();
  m_viewImage.reset();
  CEdit::OnDestroy();
}

LRESULT CUSkinEdit2::OnEditFocus(WPARAM wParam, LPARAM) {
  if (wParam != 0 && wParam != 1) return 0;
  if (wParam == 1 && (m_state & 1) != 0) {
    m_state = (m_state & 4) | 2;
    Invalidate(TRUE);
  } else if (wParam == 0 && (m_state & 2) != 0) {
    m_state = (m_state & 4) | 1;
    Invalidate(TRUE);
  }
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_EDIT_FOCUS, wParam, static_cast<LPARAM>(m_hWnd));
  return 0;
}

LRESULT CUSkinEdit2::OnEditChanged(WPARAM, LPARAM lParam) {
  if (lParam != 0) {
    Invalidate(TRUE);
    m_edit.Invalidate(TRUE);
  } else if (m_counterOn) {
    Invalidate(TRUE);
  }
  return 0;
}

void CUSkinEdit2::OnLButtonDown(UINT, CPoint point) {
  m_mouseState = 2;
  if (m_state == 2 && m_clearRect.PtInRect(point)) {
    m_clearIndex = 3;
    ClearText();
  }
  if (HasText() && m_viewRect.PtInRect(point)) TogglePasswordView();
  m_edit.SetFocus();
}

void CUSkinEdit2::OnLButtonUp(UINT, CPoint) { m_mouseState = 1; }

void CUSkinEdit2::OnLButtonDblClk(UINT, CPoint) {
  if (!HasText()) return;
  m_edit.SetSel(0, -1);
}

void CUSkinEdit2::OnRButtonDown(UINT, CPoint) { m_edit.SetFocus(); }

void CUSkinEdit2::OnMouseMove(UINT, CPoint point) {
  const bool down = m_mouseState == 2;
  if (m_clearRect.PtInRect(point)) {
    if (m_state == 2 && HasText()) SetCursor(LoadCursor(nullptr, IDC_HAND));
    if (!down) m_clearIndex = 1;
  } else {
    m_clearIndex = 0;
  }
  if (m_revealed) {
    m_viewIndex = 3;
    if (m_viewRect.PtInRect(point) && HasText()) SetCursor(LoadCursor(nullptr, IDC_HAND));
  } else if (m_viewRect.PtInRect(point)) {
    if (HasText()) SetCursor(LoadCursor(nullptr, IDC_HAND));
    if (!down) m_viewIndex = 1;
  } else {
    m_viewIndex = 0;
  }
}

void CUSkinEdit2::OnKeyDown(UINT key, UINT, UINT) {
  Default();
  if (key != VK_TAB) return;
  CWnd* parent = GetParent();
  CWnd* grandParent = parent != nullptr ? parent->GetParent() : nullptr;
  if (grandParent != nullptr) grandParent->PostMessage(UM_EDIT_KEY, reinterpret_cast<WPARAM>(parent), 0);
}

BOOL CUSkinEdit2::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB) {
    CWnd* poster = msg->hwnd == m_hWnd ? static_cast<CWnd*>(this)
                   : msg->hwnd == m_edit.GetSafeHwnd() ? static_cast<CWnd*>(&m_edit)
                                                       : nullptr;
    if (poster != nullptr) {
      if (CWnd* parent = poster->GetParent()) parent->PostMessage(UM_EDIT_KEY, reinterpret_cast<WPARAM>(poster), 0);
    }
  }
  return CEdit::PreTranslateMessage(msg);
}

void CUSkinEdit2::ClearText() {
  m_edit.SetWindowText(CString());
  m_edit.Invalidate(TRUE);
  m_edit.SetSel(-1, -1);
}

void CUSkinEdit2::TogglePasswordView() {
  m_edit.m_caretRefresh = 1;
  m_edit.m_password = m_revealed;
  m_edit.SetPasswordChar(m_revealed ? qv::kEditMaskChar.unicode() : 0);
  m_revealed = m_revealed ? 0 : 1;
  m_viewIndex = m_revealed ? 3 : 1;
  m_edit.SetSel(-1, -1);
  Invalidate(TRUE);
  m_edit.Invalidate(TRUE);
}
