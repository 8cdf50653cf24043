#include "ui/skin/drop_down_list.h"

#include <algorithm>

#include "common/site_values.h"
#include "common/ufont.h"
#include "platform/draw/window_dc.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/skin_menu.h"
#include "ui/skin/skin_rules.h"

namespace {
constexpr UINT kFirstItemCommand = 1000;
constexpr int kDefaultLeftMargin = 10;
constexpr int kMenuNarrowing = 22;
}  // namespace

BEGIN_MESSAGE_MAP(CUDropDownList, CButton)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_MESSAGE(UM_DROPDOWN_NEXT, &CUDropDownList::OnNext)
  ON_MESSAGE(UM_DROPDOWN_PREVIOUS, &CUDropDownList::OnPrevious)
END_MESSAGE_MAP()

CUDropDownList::CUDropDownList() : m_gdiText(ReadDcDrawCaptionMode() ? TRUE : FALSE) {}

CUDropDownList::~CUDropDownList() { DestroyWindow(); }

void CUDropDownList::AddItem(const CString& key, const CString& text) {
  auto item = std::make_unique<DROPDOWNLIST_ITEM>();
  item->key = key;
  item->text = text;
  m_items.push_back(std::move(item));
}

void CUDropDownList::AddImageItem(const CString& picturePath, const CString& text) {
  auto item = std::make_unique<DROPDOWNLIST_ITEM>();
  item->picturePath = picturePath;
  item->text = text;
  if (!picturePath.isEmpty()) item->picture = qv::LoadSkinImageFile(picturePath);
  m_items.push_back(std::move(item));
}

void CUDropDownList::AddColourItem(const CString& key, COLORREF value, const CString& text) {
  AddItem(key, text);
  m_items.back()->value = value;
}

void CUDropDownList::SetItemImage(int index, const CString& picturePath, const CString& text) {
  if (index < 0 || index >= GetCount()) return;
  DROPDOWNLIST_ITEM& item = *m_items[static_cast<size_t>(index)];
  if (!picturePath.isEmpty()) item.picture = qv::LoadSkinImageFile(picturePath);
  item.picturePath = picturePath;
  item.text = text;
}

void CUDropDownList::ResetContent() {
  m_items.clear();
  m_curSel = -1;
}

CString CUDropDownList::GetItemKey(int index) const {
  return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)]->key : CString();
}

CString CUDropDownList::GetItemText(int index) const {
  return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)]->text : CString();
}

void CUDropDownList::SetCurSel(int index) {
  m_curSel = index;
  if (CWnd* parent = GetParent())
    parent->PostMessage(UM_DROPDOWN_SELECTED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(this));
  SetWindowText(GetItemText(index));
  Invalidate(FALSE);
}

void CUDropDownList::SetSkin(const CString& normalImage, const CString& hoverImage, const CString& disabledImage,
                             int fontSize, COLORREF textColour) {
  m_normalImage = qv::LoadSkinImageFile(normalImage);
  m_hoverImage = qv::LoadSkinImageFile(hoverImage);
  m_disabledImage = qv::LoadSkinImageFile(disabledImage);
  m_fontSize = fontSize;
  m_textColour = textColour;
  m_font = GETSINGLE(CGdiMgr).GetFont(fontSize, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS,
                                      qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  if (GetSafeHwnd() != 0) Invalidate(FALSE);
}

void CUDropDownList::SetMenuOptions(int iconOffset, int checkMargin) {
  m_menuIconOffset = iconOffset;
  m_menuCheckMargin = checkMargin;
}

// ---- Input ----

void CUDropDownList::OnLButtonDown(UINT, CPoint) {
  SetFocus();
  ShowItemsMenu();
}

void CUDropDownList::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void CUDropDownList::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  switch (key) {
    case VK_RETURN:
    case VK_SPACE:
      ShowItemsMenu();
      return;
    case VK_UP:
      OnPrevious(0, 0);
      return;
    case VK_DOWN:
      OnNext(0, 0);
      return;
    default:
      CButton::OnKeyDown(key, repeat, flags);
  }
}

LRESULT CUDropDownList::OnNext(WPARAM, LPARAM) {
  if (m_curSel + 1 < GetCount()) SetCurSel(m_curSel + 1);
  return 0;
}

LRESULT CUDropDownList::OnPrevious(WPARAM, LPARAM) {
  SetCurSel(std::max(m_curSel - 1, 0));
  return 0;
}

void CUDropDownList::OnMouseMove(UINT flags, CPoint point) {
  if (!tracking_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    tracking_ = ::TrackMouseEvent(&track);
  }
  SetMouseState(2);
  CButton::OnMouseMove(flags, point);
}

void CUDropDownList::OnMouseLeave() {
  tracking_ = FALSE;
  SetMouseState(1);
}

void CUDropDownList::SetMouseState(int state) {
  if (m_mouseState == state) return;
  m_mouseState = state;
  Invalidate(FALSE);
}

void CUDropDownList::OnSetFocus(CWnd* previous) {
  CButton::OnSetFocus(previous);
  SetWindowText(GetItemText(m_curSel));
}

void CUDropDownList::OnSize(UINT type, int cx, int cy) {
  CButton::OnSize(type, cx, cy);
  Invalidate(FALSE);
}

// ---- Menu ----

CString CUDropDownList::MenuTextOf(const DROPDOWNLIST_ITEM& item) const {
  if (qv::NoMenuEffect()) return item.text;
  if (!item.picturePath.isEmpty()) return item.picturePath + '\t' + item.text;
  if (item.value != 0 && item.text.isEmpty())
    return QStringLiteral("COLOR:%1,%2,%3")
        .arg(GetRValue(item.value))
        .arg(GetGValue(item.value))
        .arg(GetBValue(item.value));
  return item.text;
}

void CUDropDownList::ShowItemsMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  for (int i = 0; i < GetCount(); ++i)
    menu.AppendMenu(MF_STRING, kFirstItemCommand + i, MenuTextOf(*m_items[static_cast<size_t>(i)]));
  CRect area;
  GetWindowRect(&area);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, area.left, area.bottom, area.Width() - kMenuNarrowing,
                                            CString(), CString(), m_menuIconOffset, m_menuCheckMargin);
  if (chosen > kFirstItemCommand - 1) SetCurSel(static_cast<int>(chosen - kFirstItemCommand));
}

// ---- Painting ----

Gdiplus::Image* CUDropDownList::SkinForState() const {
  if (!IsWindowEnabled()) return m_disabledImage.get();
  if (m_mouseState == 1 && m_normalImage && m_normalImage->GetWidth() > 0) return m_normalImage.get();
  return m_hoverImage.get();
}

void CUDropDownList::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CSMemDC mem(&dc, client, FALSE);
  Gdiplus::Graphics graphics(&mem);
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  if (Gdiplus::Image* skin = SkinForState(); skin && skin->GetWidth() > 0)
    DrawThreeSliceFrame(graphics, skin, 0, static_cast<int>(skin->GetWidth()), client.Width(), client.Height());
  mem.SyncPainter();
  if (m_curSel >= 0 && m_curSel < GetCount()) PaintSelection(mem, graphics, client);
}

void CUDropDownList::PaintSelection(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client) {
  const DROPDOWNLIST_ITEM& item = *m_items[static_cast<size_t>(m_curSel)];
  int x = m_leftMargin != 0 ? m_leftMargin : kDefaultLeftMargin;
  if (item.picture && item.picture->GetWidth() > 0) {
    const int height = static_cast<int>(item.picture->GetHeight());
    graphics.DrawImage(item.picture.get(), x, (client.Height() - height) / 2);
    x += static_cast<int>(item.picture->GetWidth()) + 5;
  } else if (item.value != 0) {
    Gdiplus::SolidBrush swatch(
        Gdiplus::Color(255, GetRValue(item.value), GetGValue(item.value), GetBValue(item.value)));
    graphics.FillRectangle(&swatch, 3, 3, client.Width() - 35, client.Height() - 6);
  }
  dc.SyncPainter();
  if (item.text.isEmpty() || m_font == nullptr) return;
  if (m_gdiText) {
    CFont* previous = dc.SelectObject(m_font);
    const CSize extent = dc.GetTextExtent(item.text);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(item.value);
    CRect text(x, (client.Height() - extent.cy) / 2, x + extent.cx, (client.Height() + extent.cy) / 2);
    dc.DrawText(item.text, &text, DT_CENTER);
    dc.SelectObject(previous);
    return;
  }
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  Gdiplus::SolidBrush brush(Gdiplus::Color(255, GetRValue(m_textColour), GetGValue(m_textColour),
                                           GetBValue(m_textColour)));
  graphics.DrawString(item.text, -1, m_font->GetGdiPlusFont(),
                      Gdiplus::PointF(static_cast<float>(x), static_cast<float>((client.Height() - m_fontSize) / 2 - 1)),
                      &format, &brush);
}
