/*
 * Implements two generations of search field on top of the skinned edits. Both send their messages
 * through PreTranslateSearchMessage first and post requests to the parent window. Painting records
 * where the icon and the delete button ended up, and the mouse handlers test the pointer against
 * those rectangles, so a part that was not drawn cannot be hit. In the first generation Setup
 * loads the images and fixes the base right margin, and SetCounter widens that margin, so Setup
 * has to run first. The second generation reserves its space in LayOut instead.
 */
#include "ui/skin/search_box.h"

#include <algorithm>

#include "common/site_code.h"
#include "common/site_values.h"
#include "common/text_helpers.h"
#include "common/ufont.h"
#include "common/user_folders.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/virtual_keys.h"
#include "ui/skin/skin_edit_shared.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr COLORREF kSearchHintColour = RGB(153, 153, 153);
constexpr COLORREF kCounterValueColour = RGB(0, 120, 200);
// Shared by SetCounter, which reserves the room, and PaintCounter, which uses it; the two must
// agree or the inner edit covers the digits.
constexpr int kCounterGapToDelete = 27;

// Width of one frame in a strip of four: 64 pixels give 16. A missing image gives 0, which callers
// take as nothing to draw or reserve.
int QuarterWidth(const Gdiplus::Image* image) {
  return image != nullptr ? static_cast<int>(image->GetWidth()) / 4 : 0;
}

bool Loaded(const std::unique_ptr<Gdiplus::Image>& image) { return image && image->GetWidth() > 0; }

// One setting decides both the icon's side and which cleared message goes out.
bool SiteIconRight() { return qv::SiteValues().Get(&SiteEditionValues::searchIconRightAndDeleteNotice); }

// Frame of the four-frame strips by the box's look: 0 normal, 2 focused, 3 disabled.
int LookFrame(bool enabled, int focusLook) {
  // Disabled is tested first, so a disabled box that still has the focus look shows frame 3.
  if (!enabled) return 3;
  return focusLook == 1 ? 2 : 0;
}

// The target rectangle also gives the source size, so it must be exactly one frame large and
// nothing is scaled. Frame 2 of a strip with 16 pixel frames is read from x 32.
void DrawStripFrame(Gdiplus::Graphics& graphics, Gdiplus::Image* image, int frame, const CRect& at) {
  graphics.DrawImage(image, Gdiplus::Rect(at.left, at.top, at.Width(), at.Height()), frame * at.Width(), 0,
                     at.Width(), at.Height(), Gdiplus::UnitPixel);
}

// Posting instead of sending lets the box finish its own handling before the parent reacts.
// Without a parent the message is dropped.
void PostToParentOf(CWnd& box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = box.GetParent()) parent->PostMessage(message, wParam, lParam);
}

void PostCleared(CWnd& box, int commandId) {
  if (SiteIconRight())
    PostToParentOf(box, UM_SEARCH_CLEARED_SITE, 0, 0);
  else
    PostToParentOf(box, UM_SEARCH_CLEARED, static_cast<WPARAM>(commandId), static_cast<LPARAM>(box.GetSafeHwnd()));
}

}  // namespace

namespace qv {

bool PreTranslateSearchMessage(CWnd& box, HWND innerEdit, WPARAM requestObject, MSG* msg) {
  // Keys typed into the field are addressed to the inner edit's window, not to the box, so both
  // handles count as ours.
  const bool ours = msg->hwnd == box.GetSafeHwnd() || msg->hwnd == innerEdit;
  if (!ours) return false;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    PostToParentOf(box, UM_SEARCH_REQUEST, requestObject, 0);
    return true;
  }
  // The delete button and the magnifier depend on whether there is text, so a key has to bring a
  // repaint. The key itself still goes on to the edit.
  if (msg->message == WM_KEYDOWN) box.Invalidate(TRUE);
  if (msg->message == WM_LBUTTONDOWN) SetImeNativeMode(box.GetParent());
  return false;
}

}  // namespace qv

// ---- First generation ----

BEGIN_MESSAGE_MAP(CUSearchTextInput, CUSkinEdit)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CUSearchTextInput::CUSearchTextInput()
    : m_iconRight(SiteIconRight() ? 1 : 0), m_searchFont(qv::EditFont(16, FW_NORMAL)) {}

void CUSearchTextInput::Setup(const CString& normalImage, const CString& focusedImage, const CString& disabledImage,
                              COLORREF background, COLORREF textColour, int fontHeight, const CString& iconNormal,
                              const CString& iconFocused, const CString& iconDisabled, const CString& hint,
                              const CString& deleteImage, int commandId, const CString& stripIcon) {
  CreateEdit(normalImage, focusedImage, disabledImage, background, textColour, fontHeight, 0, FALSE, hint,
             kSearchHintColour, 100, 1, FALSE, RGB(255, 255, 255), FALSE);
  // A strip icon takes the place of the three separate images. With neither a strip nor a normal
  // icon the box has no icon, even if the other two paths are given.
  if (!stripIcon.isEmpty()) {
    m_stripIcon = qv::LoadSkinImageFile(stripIcon);
  } else if (!iconNormal.isEmpty()) {
    m_iconNormal = qv::LoadSkinImageFile(iconNormal);
    m_iconFocused = qv::LoadSkinImageFile(iconFocused);
    m_iconDisabled = qv::LoadSkinImageFile(iconDisabled);
  }
  // The margins are worked out from image widths, so the icons must be loaded by here. A 16 pixel
  // icon on the left puts the text at 26; an icon on the right leaves 10.
  const int w = IconWidth();
  SetLeftMargin(m_iconRight ? 10 : w + 10);
  m_commandId = commandId;
  if (!deleteImage.isEmpty()) m_deleteImage = qv::LoadSkinImageFile(deleteImage);
  m_defaultDeleteImage = qv::LoadSkinImageFile(GetSkinImagePath(QStringLiteral("btn_search_del.png")));
  const int d = QuarterWidth(DeleteImage());
  // Mirrors the places PaintDeleteButton and PaintIcon use. With the icon on the left, a 16 pixel
  // delete frame reserves 21, and a strip icon with 20 pixel frames adds 25, which makes 46.
  int right = m_iconRight ? d + w + 9 : d + 5;
  if (m_stripIcon) right += QuarterWidth(m_stripIcon.get()) + 5;
  // Kept without the counter's room, so each SetCounter starts from the same base and the margin
  // does not grow from call to call.
  m_baseRightMargin = right;
  SetRightMargin(right);
}

bool CUSearchTextInput::DrawsCounter() const {
  // The SITE11 chat search shows its position over the total the same way.
  const bool counting = qv::SiteValues().Get(&SiteEditionValues::searchBoxDrawsCount) || IsSite11Edition();
  return counting && m_counterMax > 0 && m_searchFont;
}

void CUSearchTextInput::SetCounter(int value, int maximum) {
  m_counterValue = value;
  m_counterMax = maximum;
  int room = 0;
  // A text 30 pixels wide takes 30 + 27 + 5 = 62 pixels beyond the base margin. When no counter is
  // drawn, for example with a maximum of 0, room stays 0 and the margin falls back to the base.
  if (DrawsCounter()) {
    CClientDC dc(this);
    const CString shown = QString::number(std::max(value, 0)) + QStringLiteral("/") + QString::number(maximum);
    room = m_searchFont->GetTextExtent(&dc, shown).cx + kCounterGapToDelete + 5;
  }
  SetRightMargin(m_baseRightMargin + room);
  Invalidate(TRUE);
}

int CUSearchTextInput::IconWidth() const {
  if (m_stripIcon) return QuarterWidth(m_stripIcon.get());
  // The normal icon's width stands for all three states, so the layout does not shift with focus.
  return m_iconNormal ? static_cast<int>(m_iconNormal->GetWidth()) : 0;
}

Gdiplus::Image* CUSearchTextInput::DeleteImage() const {
  return m_deleteImage ? m_deleteImage.get() : m_defaultDeleteImage.get();
}

BOOL CUSearchTextInput::PreTranslateMessage(MSG* msg) {
  if (qv::PreTranslateSearchMessage(*this, m_edit.GetSafeHwnd(), reinterpret_cast<WPARAM>(this), msg)) return TRUE;
  return CUSkinEdit::PreTranslateMessage(msg);
}

void CUSearchTextInput::OnPaint() {
  qv::PaintThroughMemDC(*this, [this](CDC& mem, const CRect& client) {
    {
      Gdiplus::Graphics graphics(&mem);
      graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
      graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
      // The skin alone: no veil, and no fill where the state has no image.
      if (!IsWindowEnabled()) {
        if (m_disabledImage) DrawThreeSlice(graphics, m_disabledImage.get(), client);
      } else if (m_focusLook == 1) {
        if (m_focusedImage) DrawThreeSlice(graphics, m_focusedImage.get(), client);
      } else if (m_normalImage) {
        DrawThreeSlice(graphics, m_normalImage.get(), client);
      }
      PaintIcon(graphics, client);
      PaintDeleteButton(graphics, client);
    }
    // The counter uses plain DC text calls, so the block above ends the Graphics object first. It
    // also has to follow PaintDeleteButton, whose m_deleteRect it reads.
    mem.SyncPainter();
    PaintCounter(mem);
  });
}

void CUSearchTextInput::PaintIcon(Gdiplus::Graphics& graphics, const CRect& client) {
  // Emptied before the early returns, so a click cannot hit an icon that this paint left out.
  m_iconRect.SetRectEmpty();
  const int w = IconWidth();
  if (w == 0) return;
  const int x = m_iconRight ? client.Width() - w - 5 : 5;
  if (m_stripIcon) {
    const int height = static_cast<int>(m_stripIcon->GetHeight());
    // Centred vertically: an icon 16 high in a box of 30 runs from y 7 to 23.
    m_iconRect = CRect(x, (client.Height() - height) / 2, x + w, (client.Height() - height) / 2 + height);
    DrawStripFrame(graphics, m_stripIcon.get(), LookFrame(IsWindowEnabled() != FALSE, m_focusLook), m_iconRect);
    return;
  }
  Gdiplus::Image* icon = !IsWindowEnabled() ? m_iconDisabled.get()
                         : m_focusLook == 1  ? m_iconFocused.get()
                                             : m_iconNormal.get();
  if (icon == nullptr || icon->GetWidth() == 0) return;
  const int width = static_cast<int>(icon->GetWidth());
  const int height = static_cast<int>(icon->GetHeight());
  m_iconRect = CRect(x, (client.Height() - height) / 2, x + width, (client.Height() - height) / 2 + height);
  graphics.DrawImage(icon, m_iconRect.left, m_iconRect.top, width, height);
}

void CUSearchTextInput::PaintDeleteButton(Gdiplus::Graphics& graphics, const CRect& client) {
  m_deleteRect.SetRectEmpty();
  Gdiplus::Image* image = DeleteImage();
  const int d = QuarterWidth(image);
  // The default button appears only while there is something to delete.
  if (d == 0 || (!m_deleteImage && GetText().isEmpty())) return;
  const int height = static_cast<int>(image->GetHeight());
  // In a box 200 wide with a 16 pixel delete frame, x is 179 with the icon on the left. With a 20
  // pixel icon on the right it is 155, which leaves room for the icon.
  const int x = m_iconRight ? client.Width() - d - IconWidth() - 9 : client.Width() - d - 5;
  m_deleteRect = CRect(x, (client.Height() - height) / 2, x + d, (client.Height() - height) / 2 + height);
  DrawStripFrame(graphics, image, LookFrame(IsWindowEnabled() != FALSE, m_focusLook), m_deleteRect);
}

void CUSearchTextInput::PaintCounter(CDC& dc) {
  if (!DrawsCounter()) return;
  CRect client;
  GetClientRect(&client);
  // While the default button is hidden its place is computed by the same formula, so the counter
  // does not jump when text makes the button appear.
  const int deleteLeft = m_deleteRect.IsRectEmpty()
                             ? client.Width() - QuarterWidth(DeleteImage()) - (m_iconRight ? IconWidth() + 9 : 5)
                             : m_deleteRect.left;
  const CString limit = QStringLiteral("/") + QString::number(m_counterMax);
  const CString value = QString::number(std::max(m_counterValue, 0));
  CFont* previous = dc.SelectObject(m_searchFont);
  dc.SetBkMode(TRANSPARENT);
  const int limitWidth = dc.GetTextExtent(limit).cx;
  const int valueWidth = dc.GetTextExtent(value).cx;
  // Built from right to left: with deleteLeft 179 the limit ends at 152, and if it is 20 wide the
  // value ends at 132, directly before the slash.
  const int right = deleteLeft - kCounterGapToDelete;
  CRect limitRect(right - limitWidth, 0, right, client.Height());
  CRect valueRect(limitRect.left - valueWidth, 0, limitRect.left, client.Height());
  dc.SetTextColor(RGB(0, 0, 0));
  dc.DrawText(limit, &limitRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  dc.SetTextColor(kCounterValueColour);
  dc.DrawText(value, &valueRect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
  dc.SelectObject(previous);
}

void CUSearchTextInput::OnLButtonDown(UINT, CPoint point) {
  if (m_deleteRect.PtInRect(point)) {
    CUSkinEdit::SetText(CString());
    // With the default button outside the right-icon editions the field is cleared without a
    // cleared message from here.
    if (SiteIconRight() || m_deleteImage) PostCleared(*this, m_commandId);
  } else if (m_iconRect.PtInRect(point)) {
    PostToParentOf(*this, UM_SEARCH_REQUEST, reinterpret_cast<WPARAM>(this), 0);
  }
  // The press still reaches the default handling, whichever part was hit.
  Default();
}

void CUSearchTextInput::OnMouseMove(UINT, CPoint point) {
  // The text is checked again because m_deleteRect dates from the last paint.
  const bool deleteLive = m_deleteImage || !GetText().isEmpty();
  if ((deleteLive && m_deleteRect.PtInRect(point)) || m_iconRect.PtInRect(point))
    SetCursor(LoadCursor(nullptr, IDC_HAND));
  Default();
}

void CUSearchTextInput::OnDestroy() {
  // The images go with the window, so a window created again needs a new Setup.
  CUSkinEdit::OnDestroy();
  m_iconNormal.reset();
  m_iconFocused.reset();
  m_iconDisabled.reset();
  m_defaultDeleteImage.reset();
  m_deleteImage.reset();
  m_stripIcon.reset();
}

// ---- Second generation ----

BEGIN_MESSAGE_MAP(CUSearchTextInput2, CUSkinEdit2)
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CUSearchTextInput2::CUSearchTextInput2() : m_searchFont(qv::EditFont(16, FW_NORMAL)) {}

void CUSearchTextInput2::SetSearchIconImage(const CString& path, int margin) {
  // An empty path keeps the present magnifier and layout.
  if (path.isEmpty()) return;
  m_magnifier = qv::LoadSkinImageFile(path);
  m_magnifierMargin = margin;
  RelayOut();
}

BOOL CUSearchTextInput2::PreTranslateMessage(MSG* msg) {
  if (qv::PreTranslateSearchMessage(*this, m_edit.GetSafeHwnd(), reinterpret_cast<WPARAM>(this), msg)) return TRUE;
  return CUSkinEdit2::PreTranslateMessage(msg);
}

void CUSearchTextInput2::LayOut(int cx, int cy) {
  // Before the inner edit exists there is nothing to place.
  if (m_edit.GetSafeHwnd() == 0) return;
  int reserve = 0;
  if (Loaded(m_magnifier)) reserve += m_magnifierMargin + QuarterWidth(m_magnifier.get()) + 10;
  // Room for the clear button is kept even while it is hidden, so the text does not move when it
  // appears. A magnifier of 16 with margin 5 and a clear frame of 12 with margin 4 reserve 31 + 16
  // = 47.
  if (Loaded(m_clearImage)) reserve += QuarterWidth(m_clearImage.get()) + m_clearMargin;
  if (!m_label.isEmpty()) reserve += m_labelWidth + 10;
  PlaceInnerEdit(cx, cy, reserve);
}

void CUSearchTextInput2::OnPaint() {
  m_magnifierIndex = HasText() ? 1 : 0;
  qv::PaintThroughMemDC(*this, [this](CDC& mem, const CRect& client) {
    Gdiplus::Graphics graphics(&mem);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    qv::FillEditBackground(graphics, client.Width(), client.Height(), m_gradient != 0, m_background, m_gradientEnd,
                           m_backgroundAlpha);
    const bool enabled = IsWindowEnabled() != FALSE;
    const bool focused = (m_state & 2) != 0;
    // 3 is disabled, 4 is bit 4 of m_state, 2 is active and 1 is normal. Bit 4 outranks focus, so
    // an m_state of 6 gives 4. Without focus, text alone gives 2 only if m_keepActiveWithText is
    // set.
    int type = 3;
    if (enabled) {
      type = 1;
      if ((m_state & 4) != 0) type = 4;
      else if (focused ? (m_focusedLook || HasText()) : (m_keepActiveWithText && HasText())) type = 2;
    }
    DrawStateFrame(mem, graphics, type, client);
    if (enabled && focused) DrawIcon(graphics, client);
    // Each step passes on the width already used at the edge: first the label, then the magnifier,
    // then the clear button. Changing the order moves the parts.
    int reserve = DrawLabel(mem, client);
    m_magnifierRect.SetRectEmpty();
    if (Loaded(m_magnifier))
      reserve += DrawInsideButton(graphics, m_magnifier.get(), m_magnifierIndex, m_magnifierMargin, reserve, client,
                                  &m_magnifierRect);
    // Emptied on each paint, so the button takes no clicks while it is hidden.
    m_clearRect.SetRectEmpty();
    if (enabled && focused && HasText() && m_clearImage)
      DrawInsideButton(graphics, m_clearImage.get(), m_clearIndex, m_clearMargin, reserve, client, &m_clearRect);
    if (enabled && !focused) DrawIcon(graphics, client);
  });
}

void CUSearchTextInput2::OnLButtonDown(UINT, CPoint point) {
  m_mouseState = 2;
  if (m_magnifierRect.PtInRect(point)) PostToParentOf(*this, UM_SEARCH_REQUEST, reinterpret_cast<WPARAM>(this), 0);
  // The exact comparison needs the focus bit alone; with any other bit set the click leaves the
  // text as it is.
  if (m_state == 2 && m_clearRect.PtInRect(point)) {
    m_clearIndex = 3;
    ClearText();
    PostCleared(*this, m_commandId);
  }
  // Focus goes to the inner edit wherever the box was pressed, so typing can go on after a search
  // or a clear.
  m_edit.SetFocus();
}

void CUSearchTextInput2::OnMouseMove(UINT flags, CPoint point) {
  if (!m_magnifierInert && m_magnifierRect.PtInRect(point)) SetCursor(LoadCursor(nullptr, IDC_HAND));
  CUSkinEdit2::OnMouseMove(flags, point);
}

void CUSearchTextInput2::OnDestroy() {
  CUSkinEdit2::OnDestroy();
  m_magnifier.reset();
}
