/*
 * Draws a rounded box around a member list and shows a placeholder text while the list is empty.
 * Configure stores the settings that OnCreate hands to the list, so it has to run before the
 * window is created. Changes made through the box, drops included, end in UpdateListVisibility,
 * which shows or hides the list and repaints the box. The list's own menu changes the members
 * itself and then reports to the box's parent.
 */
#include "reservation/reserve_user_box.h"

#include "common/text_convert.h"
#include "common/user_folders.h"
#include "platform/drag_drop.h"
#include "platform/draw/region.h"
#include "platform/window/owned_post.h"
#include "ui/list/list_messages.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_menu.h"

namespace {

constexpr COLORREF kBoxEdge = RGB(221, 221, 221);
constexpr COLORREF kPlaceholderText = RGB(136, 136, 136);

CUFont* PlaceholderFont() {
  return GETSINGLE(CGdiMgr).GetFont(17, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral(u"나눔스퀘어_ac"));
}

}  // namespace

BEGIN_MESSAGE_MAP(CReserveUserBox, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_MESSAGE(UM_LIST_SELECT, &CReserveUserBox::OnRowSelected)
  ON_MESSAGE(WM_DROPFILES, &CReserveUserBox::OnDropFiles)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CReserveMemberList, CTalkUserList)
  ON_MESSAGE(UM_LIST_ROW_RCLICK, &CReserveMemberList::OnRuleMenu)
  ON_MESSAGE(UM_LIST_BELOW_RCLICK, &CReserveMemberList::OnRuleMenu)
END_MESSAGE_MAP()

LRESULT CReserveMemberList::OnRuleMenu(WPARAM, LPARAM point) {
  // The point comes packed as two 16-bit halves. The casts to short keep the sign, so 0xFFFF is
  // read as -1 and not as 65535.
  const CPoint at(static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)));
  const std::vector<CRect>& badges = BadgeRects();
  for (int i = 0; i < static_cast<int>(badges.size()) && i < GetRowCount(); ++i) {
    // A right click on the badge of an unselected row makes it the only selected row, so the
    // removal command acts on the row under the pointer. A click on a selected row leaves a
    // multiple selection as it is.
    if (!badges[static_cast<std::size_t>(i)].PtInRect(at) || IsRowSelected(i)) continue;
    ClearSelection();
    AddToSelection(i);
    SetAnchorRow(i);
    RequestRedraw(FALSE);
  }
  CMenu menu;
  menu.CreatePopupMenu();
  RClickSubMenus subMenus;
  RClickCommandData data;
  CString title;
  if (!BuildRClickMenu(&menu, &subMenus, &data, &title)) return 0;
  CPoint screen = at;
  GetScrollView()->ClientToScreen(&screen);
  RunRuleCommand(TrackSkinnedPopupMenu(&menu, this, screen.x, screen.y, -1, title, CString(), 15, 1));
  return 0;
}

// Does nothing for an id other than the two removal commands. The list is changed first and the
// form told afterwards, so the form finds the members already gone.
void CReserveMemberList::RunRuleCommand(UINT id) {
  if (id == kRemoveSelectedMembers) {
    CStringArray ids;
    // The ids are collected before the first removal, because row numbers need not fit the list
    // any more once a row has gone.
    for (int row : GetSelectedRows()) ids << GetItemText(row, kTalkUserColumnId);
    for (const CString& member : ids) RemoveMember(member);
    SendTwoUp(UM_MEMBERS_REMOVED, std::make_unique<CString>(ids.join(u',')), static_cast<LPARAM>(m_hWnd));
  } else if (id == kRemoveAllMembers) {
    ClearMembers();
    SendTwoUp(UM_MEMBERS_CLEARED, nullptr, 0);
  }
}

// Walks from the list to the box to the form. If either parent is missing, nothing is sent and the
// ids are freed on return.
void CReserveMemberList::SendTwoUp(UINT message, std::unique_ptr<CString> ids, LPARAM lParam) {
  CWnd* box = GetParent();
  CWnd* form = box != nullptr ? box->GetParent() : nullptr;
  if (form != nullptr) qv::SendOwned(form->GetSafeHwnd(), message, std::move(ids), lParam);
}

void ShapeToRoundedBoxInside(CWnd& child, int width, int height) {
  if (width <= 0 || height <= 0) return;
  CRgn inside;
  // The child lies one pixel inside the frame on each side, so the corner ellipse is two pixels
  // smaller: 15 becomes 13. An empty size returns earlier and leaves the former region in place.
  inside.CreateRoundRectRgn(0, 0, width, height, kReserveBoxCorner - 2, kReserveBoxCorner - 2);
  child.SetWindowRgn(&inside, TRUE);
}

// Only stores the values. The list gets its settings once, in OnCreate, so a later call changes no
// more than the placeholder, which is read at each paint.
void CReserveUserBox::Configure(const CString& placeholder, const CString& menuName, int limit, int textInset) {
  placeholder_ = placeholder;
  menuName_ = menuName;
  limit_ = limit;
  textInset_ = textInset;
}

int CReserveUserBox::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  // The rectangle is provisional, as OnSize gives the list its real place. Returning -1 on failure
  // makes the window creation fail.
  if (!list_.CreateList(CRect(1, 1, 10, 10), this, kListId, RGB(255, 255, 255), QStringLiteral("scrollbar_white.png"),
                        FALSE))
    return -1;
  list_.SetPresenceBadges(FALSE);
  list_.SetRClickMenuName(menuName_);
  list_.SetDropKindMask(kMemberDropUser);
  list_.SetTextInset(textInset_);
  list_.SetTextColour(RGB(0, 0, 0));
  list_.SetLeftMargin(10);
  list_.SetScrollBarWidthSetting(14);
  if (limit_ > 0) list_.SetMemberLimit(limit_, kMemberLimitDropFirst);
  list_.OnInitialUpdate();
  list_.DragAcceptFiles(TRUE);
  ::DragAcceptFiles(this, TRUE);
  UpdateListVisibility();
  return 0;
}

void CReserveUserBox::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (list_.GetSafeHwnd() == 0) return;
  // A box of 200 x 40 gives a list of 198 x 38 at (1, 1), which leaves the frame uncovered. The
  // lower bound of 0 covers a box narrower than its two frame pixels.
  list_.MoveWindow(1, 1, std::max(cx - 2, 0), std::max(cy - 2, 0));
  ShapeToRoundedBoxInside(list_, cx - 2, cy - 2);
}

void CReserveUserBox::AddUser(const CString& id, const CString& name) {
  // A user already in the list is left alone, so a second call with another name does not rename
  // the row.
  if (list_.GetSafeHwnd() == 0 || list_.ContainsMember(id)) return;
  list_.AddMember(id, name);
  UpdateListVisibility();
}

void CReserveUserBox::RemoveUser(const CString& id) {
  if (list_.GetSafeHwnd() == 0) return;
  list_.RemoveMember(id);
  UpdateListVisibility();
}

void CReserveUserBox::RemoveAllUsers() {
  if (list_.GetSafeHwnd() == 0) return;
  list_.ClearMembers();
  UpdateListVisibility();
}

// The shown list takes drops itself; the empty box takes them while it is hidden.
void CReserveUserBox::UpdateListVisibility() {
  if (list_.GetSafeHwnd() == 0) return;
  list_.ShowWindow(list_.GetRowCount() > 0 ? SW_SHOW : SW_HIDE);
  Invalidate(FALSE);
}

LRESULT CReserveUserBox::OnDropFiles(WPARAM wParam, LPARAM) {
  auto drop = reinterpret_cast<HDROP>(wParam);
  CStringArray paths;
  // The index 0xFFFFFFFF asks for the number of files. The paths have to be read before
  // DragFinish, which releases the drop handle.
  const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr);
  for (UINT i = 0; i < count; ++i) paths.append(DragQueryFile(drop, i));
  DragFinish(drop);
  list_.OnDropFiles(&paths);
  UpdateListVisibility();
  return 0;
}

LRESULT CReserveUserBox::OnRowSelected(WPARAM wParam, LPARAM lParam) {
  // Posted, not sent, so the form handles the click after the list has finished with its own
  // message.
  if (CWnd* form = GetParent(); form != nullptr) form->PostMessage(UM_LIST_SELECT, wParam, lParam);
  return 0;
}

void CReserveUserBox::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, RGB(255, 255, 255));
  CPen* previousPen = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kBoxEdge));
  // The null brush lets RoundRect draw the outline without filling the inside.
  CGdiObject* previousBrush = dc->SelectStockObject(NULL_BRUSH);
  dc->RoundRect(client.left, client.top, client.right, client.bottom, kReserveBoxCorner, kReserveBoxCorner);
  dc->SelectObject(previousPen);
  if (previousBrush != nullptr) dc->SelectObject(previousBrush);
  // Count is also 0 before the list window exists, so the placeholder is drawn then too.
  if (Count() > 0) return;
  CFont* previousFont = dc->SelectObject(PlaceholderFont());
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(kPlaceholderText);
  CRect text(client.left + 10, client.top, client.right - 4, client.bottom);
  dc->DrawText(placeholder_, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  dc->SelectObject(previousFont);
}
