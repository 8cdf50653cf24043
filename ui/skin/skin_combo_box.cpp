#include "ui/skin/skin_combo_box.h"

#include <algorithm>

#include "common/display_text_replacements.h"
#include "platform/draw/dc.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/wnd.h"
#include "ui/skin/skin_menu.h"

namespace {
const CString kPickPrompt = QStringLiteral("사용자를 선택해주세요.");
}  // namespace

BEGIN_MESSAGE_MAP(CUSkinComboBox, CUSkinEdit)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_MESSAGE(UM_EDIT_DOWN_KEY, &CUSkinComboBox::OnEditDownKey)
  ON_MESSAGE(UM_EDIT_UP_KEY, &CUSkinComboBox::OnEditUpKey)
END_MESSAGE_MAP()

void CUSkinComboBox::CreateCombo(const CString& normalImage, const CString& focusedImage,
                                 const CString& disabledImage, COLORREF background, COLORREF textColour,
                                 int fontHeight, short horizontalAlign, const CString& hint, COLORREF hintColour,
                                 int backgroundAlpha, int verticalAlign, COLORREF focusedBackground) {
  CreateEdit(normalImage, focusedImage, disabledImage, background, textColour, fontHeight, horizontalAlign, FALSE,
             hint, hintColour, backgroundAlpha, verticalAlign, FALSE, focusedBackground, FALSE);
  SetRightMargin(kArrowZoneWidth);
}

void CUSkinComboBox::SetItems(const CStringArray& items) {
  m_items.clear();
  for (const CString& item : items) m_items.append(qv::ApplyDisplayTextReplacements(item));
}

int CUSkinComboBox::FindTextIndex() const {
  const CString text = GetText();
  return static_cast<int>(m_items.indexOf(text));
}

void CUSkinComboBox::SelectItem(int index) {
  if (index >= 0 && index < m_items.size()) CUSkinEdit::SetText(m_items[index]);
}

void CUSkinComboBox::SetEditable(BOOL editable) {
  CUSkinEdit::SetEditable(editable);
  m_comboEditable = editable ? 1 : 0;
}

BOOL CUSkinComboBox::SetDropOnClick(BOOL on) {
  m_dropOnClick = on ? 1 : 0;
  ApplyNotifyOnClick(on);
  return TRUE;
}

bool CUSkinComboBox::InArrowZone(CPoint point) const {
  CRect client;
  GetClientRect(&client);
  return point.x > client.Width() - GetRightMargin();
}

void CUSkinComboBox::UpdateArrowCursor(CPoint point) {
  if (InArrowZone(point)) SetCursor(LoadCursor(nullptr, IDC_ARROW));
}

void CUSkinComboBox::OnLButtonDown(UINT, CPoint point) {
  if (!m_dropOnClick) return;
  const bool arrow = InArrowZone(point);
  if (arrow) UpdateArrowCursor(point);
  Default();
  if (arrow) DropItems();
}

void CUSkinComboBox::OnMouseMove(UINT, CPoint point) {
  UpdateArrowCursor(point);
  Default();
}

void CUSkinComboBox::OnLButtonUp(UINT, CPoint point) {
  UpdateArrowCursor(point);
  Default();
}

void CUSkinComboBox::DropItems() {
  CMenu menu;
  menu.CreatePopupMenu();
  for (int i = 0; i < m_items.size(); ++i) menu.AppendMenu(MF_STRING, kFirstItemCommand + i, m_items[i]);
  if (m_items.isEmpty()) menu.AppendMenu(MF_STRING, kEmptyListCommand, QStringLiteral("   "));
  CRect area;
  GetWindowRect(&area);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, area.left, area.bottom, area.Width(), CString(), CString(),
                                            15, 1);
  if (chosen >= kFirstItemCommand)
    PostToParent(UM_COMBO_SELECTED, chosen - kFirstItemCommand, static_cast<LPARAM>(GetSafeHwnd()));
}

void CUSkinComboBox::StepTo(int index) {
  CUSkinEdit::SetText(m_items[index]);
  PostToParent(UM_COMBO_SELECTED, static_cast<WPARAM>(index), static_cast<LPARAM>(GetSafeHwnd()));
}

LRESULT CUSkinComboBox::OnEditDownKey(WPARAM, LPARAM) {
  const int next = FindTextIndex() + 1;  // a text of no item lies before the first
  if (next < m_items.size()) StepTo(next);
  return 0;
}

LRESULT CUSkinComboBox::OnEditUpKey(WPARAM, LPARAM) {
  if (m_items.isEmpty()) return 0;
  StepTo(std::max(FindTextIndex() - 1, 0));
  return 0;
}

void CUSkinComboBox::ShowUserPickMenu(const CStringArray& entries) {
  CRect client;
  GetClientRect(&client);
  int width = client.Width();
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CMenu menu;
  menu.CreatePopupMenu();
  for (int i = 0; i < entries.size(); ++i) {
    const int slash = entries[i].indexOf('/');
    const CString label = slash < 0 ? entries[i] : entries[i].mid(slash + 1);
    width = std::max(width, static_cast<int>(dc.GetTextExtent(label).cx));
    menu.AppendMenu(MF_STRING, kFirstItemCommand + i, label);
  }
  CRect area;
  GetWindowRect(&area);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, area.left, area.bottom, width, CString(), CString(), 15, 1);
  const int index = static_cast<int>(chosen) - static_cast<int>(kFirstItemCommand);
  if (chosen != 0 && index >= 0 && index < entries.size())
    PostTextToParent(UM_COMBO_PICKED, entries[index], static_cast<LPARAM>(GetSafeHwnd()));
  else
    PostTextToParent(UM_COMBO_PICK_NONE, kPickPrompt, 0);
}

void CUSkinComboBox::PostTextToParent(UINT message, const CString& text, LPARAM lParam) {
  if (CWnd* parent = GetParent()) qv::PostOwned(parent->GetSafeHwnd(), message, std::make_unique<CString>(text), lParam);
}

void CUSkinComboBox::PostToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CWnd* parent = GetParent()) parent->PostMessage(message, wParam, lParam);
}
