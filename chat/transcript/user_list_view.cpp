/*
 * Keeps a member list and an absence list as child windows under a painted header, and works out
 * how much room the panel needs. When the open state or the tab changes, UpdateLayout() recomputes
 * the panel's size from that state, and the owner is then told with UM_INPUT_RESIZE. The header
 * texts are built when counts change and only read while painting. Painting the tabbed header in
 * turn records the tab rectangles that PressAt() tests.
 */
#include "chat/transcript/user_list_view.h"

#include <algorithm>

#include "chat/window/talk_input_messages.h"
#include "common/broadcaster.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "platform/window/owned_post.h"
#include "ui/skin/gdi_mgr.h"
#include "platform/draw/image.h"

namespace {

constexpr int kHeaderReserve = 56;
constexpr int kGridReserve = 59;
constexpr COLORREF kCurrentTabColour = 0xF4B659;
constexpr COLORREF kOtherTabColour = 0xCCCCCC;
constexpr COLORREF kUnderlineColour = 0x59B6F4;
constexpr int kButtonSize = 20;

bool AbsenceTabEdition() { return qv::SiteValues().Get().memberLists.absenceTab; }

CString RowId(const CUListCtrl& list, int row) { return list.GetItemText(row, 0); }

bool ListHolds(const CUListCtrl& list, const CString& id) {
  for (int row = 0; row < list.GetRowCount(); ++row)
    if (RowId(list, row) == id) return true;
  return false;
}

}  // namespace

// With an owner height of 600 and 200 reserved, half is 200, so the rows decide the height until
// they need more than 144 pixels beside the header's 56. From there on the panel stays at 200.
int MemberPanelHeight(bool open, int tab, int ownerHeight, int reservedHeight, int badgeLines, int absenceRows) {
  if (!open) return 0;
  const int half = (ownerHeight - reservedHeight) / 2;
  if (tab == 2) return std::min(half, absenceRows * kAbsentRowHeight + kHeaderReserve);
  return std::min(half, badgeLines * kBadgeLineHeight + kHeaderReserve);
}

CString CutAtFirstHash(const CString& text) {
  const int mark = text.indexOf(QLatin1Char('#'));
  return mark > 0 ? text.left(mark) : text;
}

CString MemberHeaderText(int online, int count) {
  CString header = QString::fromUtf16(u"대화상대([ONLINE]/[COUNT])");
  header.replace(QLatin1String("[ONLINE]"), CString::number(online));
  header.replace(QLatin1String("[COUNT]"), CString::number(count));
  return header;
}

BEGIN_MESSAGE_MAP(CUserListView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_COMMAND(CUserListView::kCloseButtonId, &CUserListView::OnCloseButton)
  ON_COMMAND(CUserListView::kAddUsersButtonId, &CUserListView::OnAddUsersButton)
  ON_MESSAGE(UM_PRESENCE_CHANGED, &CUserListView::OnPresence)
  ON_MESSAGE(UM_MEMBER_PANEL_SHOW, &CUserListView::OnPanelShow)
  ON_MESSAGE(UM_MEMBER_PANEL_HIDE, &CUserListView::OnPanelHide)
END_MESSAGE_MAP()

CUserListView::CUserListView() = default;
CUserListView::~CUserListView() = default;

BOOL CUserListView::Create(CWnd* parent, CWnd* owner) {
  // Stored before the window is created, because a size message during creation can reach
  // UpdateLayout(), which measures the owner.
  owner_ = owner;
  return CreateView(CRect(), parent, 0xFFFFFF, 0, FALSE);
}

int CUserListView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  headerFont_ = GETSINGLE(CGdiMgr).GetFont(14, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, CString());
  members_.CreateList(CRect(), this, kMemberListId, kMemberPanelColour, "scrollbar_chat_userlist.png", TRUE);
  members_.OnInitialUpdate();
  auto make = [this](CUSkinButton& button, UINT id, const char* image) {
    // Without WS_VISIBLE the buttons start hidden, matching open_ being FALSE; OnPanelShow()
    // reveals the add-users and close buttons.
    button.Create(CString(), WS_CHILD, CRect(0, 0, 0, 0), this, id);
    button.SetSkin(GetSkinImagePath(image), kMemberPanelColour, kMemberPanelColour, 14, TRUE);
  };
  make(addUsersButton_, kAddUsersButtonId, "chat_btn_adduser.png");
  make(shareRoomButton_, kShareRoomButtonId, "chat_btn_share_room.png");
  make(closeButton_, kCloseButtonId, "chat_btn_userlist_close_arrow.png");
  shareRoomButton_.ShowWindow(SW_HIDE);
  absences_.CreateList(CRect(), this, kAbsenceListId, kMemberPanelColour, "scrollbar_chat_userlist.png", TRUE);
  absences_.OnInitialUpdate();
  // Hidden because tab_ starts at 1, the members.
  absences_.ShowWindow(SW_HIDE);
  separator_ = qv::ReadImageFile(GetSkinImagePath("chat_user_line.png"));
  // Runs after both lists exist, since the online number and the absence count are read from them.
  FillHeaders(0);
  return 0;
}

void CUserListView::OnDestroy() {
  separator_ = QImage();
  CUSkinView::OnDestroy();
}

void CUserListView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  // Reuses the reserved height the owner gave last; a size message carries only the view's own
  // size.
  UpdateLayout(reservedHeight_);
  closeButton_.MoveWindow(cx - 27, cy - 21, kButtonSize, kButtonSize);
  addUsersButton_.MoveWindow(cx - 31, 6, kButtonSize, kButtonSize);
  if (open_) PlaceCurrentList(35);
}

// Moves both lists, not just the visible one, so that a tab change only has to show one and hide
// the other. The top comes from the caller, while width and height come from the last
// UpdateLayout().
void CUserListView::PlaceCurrentList(int top) {
  // A panel lower than its header leaves the list no height instead of a negative one: 40 - 56
  // becomes 0, while 200 - 56 leaves 144.
  const int height = std::max(0, panelHeight_ - kHeaderReserve);
  members_.MoveWindow(-1, top, panelWidth_, height);
  if (absences_.GetSafeHwnd() != 0) absences_.MoveWindow(-1, top, panelWidth_, height);
}

// ---- counts and layout ------------------------------------------------------------------------

void CUserListView::FillHeaders(int count) {
  // The total is whatever the caller passes, but the online number is counted from the list
  // itself.
  memberHeader_ = MemberHeaderText(members_.CountOnlineMembers(), count);
  absenceHeader_ = QString::fromUtf16(u"부재메시지 [COUNT]");
  absenceHeader_.replace(QLatin1String("[COUNT]"), CString::number(absences_.GetRowCount()));
}

void CUserListView::SetHeaderCounts(int count) {
  FillHeaders(count);
  Invalidate();
}

void CUserListView::UpdateMemberCount() {
  // An absence tab that has lost its last row cannot stay current, as DrawTabbedHeader() draws no
  // tab for an empty list. The panel falls back to the members, and tab_ changes first because the
  // height computed next depends on it.
  if (tab_ == 2 && absences_.GetRowCount() == 0) {
    tab_ = 1;
    UpdateLayout(reservedHeight_);
    TellOwnerToRelayout();
    absences_.ShowWindow(SW_HIDE);
    // A closed panel keeps its list hidden; OnPanelShow() shows it later.
    if (open_) members_.ShowWindow(SW_SHOW);
  }
  FillHeaders(members_.GetRowCount());
  Invalidate();
}

// Computes and stores the panel's size but moves no window. Without an owner window the rectangle
// stays empty and the width becomes 0.
void CUserListView::UpdateLayout(int reservedHeight) {
  reservedHeight_ = reservedHeight;
  CRect owner;
  if (owner_ != nullptr && owner_->GetSafeHwnd() != 0) owner_->GetClientRect(&owner);
  panelWidth_ = owner.Width();
  int lines = 0;
  // The badge grid is worked out only when its line count matters: MemberPanelHeight() ignores the
  // count for a closed panel and for the absence tab.
  if (open_ && tab_ == 1) lines = members_.ComputeBadgeGrid(panelWidth_).lines;
  panelHeight_ = MemberPanelHeight(open_ != FALSE, tab_, owner.Height(), reservedHeight, lines,
                                   absences_.GetRowCount());
}

void CUserListView::TellOwnerToRelayout() {
  // Sent rather than posted, so the owner handles it before this returns. UpdateLayout() must
  // therefore have run already, or the owner would find the old height.
  if (owner_ != nullptr && owner_->GetSafeHwnd() != 0) owner_->SendMessage(UM_INPUT_RESIZE, 0, 0);
}

void CUserListView::SelectTab(int tab) {
  // Choosing the current tab again costs no layout and no repaint.
  if (tab == tab_) return;
  tab_ = tab;
  UpdateLayout(reservedHeight_);
  TellOwnerToRelayout();
  members_.ShowWindow(tab == 1 ? SW_SHOW : SW_HIDE);
  absences_.ShowWindow(tab == 2 ? SW_SHOW : SW_HIDE);
  Invalidate();
}

// ---- the lists' operations ------------------------------------------------------------------------

void CUserListView::AddMember(const CString& id, const CString& name) {
  CString shown = name;
  // The badge keeps what follows the "#", unlike the absence list, which cuts it off: "ann#sales"
  // becomes "ann sales" here and "ann" there.
  shown.replace(QLatin1Char('#'), QLatin1Char(' '));
  members_.AddMember(id, shown, shown);
}

void CUserListView::RemoveMember(const CString& id) { members_.RemoveMember(id); }
void CUserListView::ClearMembers() { members_.ClearMembers(); }

void CUserListView::AddAbsentUser(const CString& id, const CString& name, const CString& text) {
  absences_.AddAbsentUser(id, CutAtFirstHash(name), text);
}

void CUserListView::ClearAbsences() { absences_.ClearAllItems(TRUE); }

// ---- messages ----------------------------------------------------------------------------------------

void CUserListView::OnCloseButton() {
  // Posted, so the button finishes handling its click before the owner acts on the command.
  if (owner_ != nullptr) owner_->PostMessage(WM_COMMAND, ID_MEMBER_PANEL_HIDE, 0);
}

void CUserListView::OnAddUsersButton() {
  if (owner_ != nullptr) owner_->PostMessage(WM_COMMAND, ID_MEMBER_PANEL_INVITE, 0);
}

// The lists only repaint; the texts are freed here, whoever holds the id.
LRESULT CUserListView::OnPresence(WPARAM change, LPARAM) {
  const CString user = qv::TakePostedValue<UserChange>(change).id;
  // The lists get 0 instead of the change, because the posted value was already taken above and
  // must not be taken twice.
  if (ListHolds(absences_, user)) absences_.PostMessage(UM_PRESENCE_CHANGED, 0, 0);
  if (ListHolds(members_, user)) members_.PostMessage(UM_PRESENCE_CHANGED, 0, 0);
  return 0;
}

LRESULT CUserListView::OnPanelShow(WPARAM, LPARAM) {
  if (tab_ != 1 && tab_ != 2) return 0;
  open_ = !open_;
  closeButton_.ShowWindow(SW_SHOW);
  addUsersButton_.ShowWindow(SW_SHOW);
  // Has to stand between the change of open_ and the placing of the lists: the height is 0 for a
  // closed panel, and PlaceCurrentList() derives the lists' height from it.
  UpdateLayout(reservedHeight_);
  PlaceCurrentList(36);
  (tab_ == 1 ? static_cast<CWnd&>(members_) : static_cast<CWnd&>(absences_)).ShowWindow(SW_SHOW);
  TellOwnerToRelayout();
  return 0;
}

LRESULT CUserListView::OnPanelHide(WPARAM, LPARAM) {
  open_ = !open_;
  closeButton_.ShowWindow(SW_HIDE);
  addUsersButton_.ShowWindow(SW_HIDE);
  members_.ShowWindow(SW_HIDE);
  // Gives a height of 0 now that the panel is closed, which the owner can read when it is told to
  // lay out again.
  UpdateLayout(reservedHeight_);
  TellOwnerToRelayout();
  return 0;
}

// ---- painting and the tabs -----------------------------------------------------------------------

void CUserListView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  if (closeButton_.GetSafeHwnd() != 0) dc->FillSolidRect(&client, kMemberPanelColour);
  // A closed panel gets its background at most, and the tab rectangles keep their last values.
  if (!open_) return;
  if (AbsenceTabEdition())
    DrawTabbedHeader(dc);
  else
    DrawPlainHeader(dc);
}

void CUserListView::DrawPlainHeader(CDC* dc) {
  CFont* previous = dc->SelectObject(headerFont_);
  dc->SetTextColor(kOtherTabColour);
  dc->SetBkMode(TRANSPARENT);
  const SIZE extent = dc->GetTextExtent(memberHeader_);
  CRect box(20, 7, 20 + extent.cx + 5, 7 + std::max<int>(14, extent.cy));
  dc->DrawText(memberHeader_, &box, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc->SelectObject(previous);
}

void CUserListView::DrawTabbedHeader(CDC* dc) {
  CFont* previous = dc->SelectObject(headerFont_);
  dc->SetBkMode(TRANSPARENT);
  // Draws one tab and returns its box together with the bare text width, which lacks the box's 5
  // extra pixels. For a text 14 pixels high the box runs from 12 to 26 and the underline of the
  // current tab from 28 to 30.
  auto drawTab = [&](const CString& text, int left, bool current) {
    const SIZE extent = dc->GetTextExtent(text);
    const int top = (extent.cy + 1) / 2 + 5;
    const int bottom = (extent.cy + 1) / 2 + 19;
    CRect box(left, top, left + extent.cx + 5, bottom);
    dc->SetTextColor(current ? kCurrentTabColour : kOtherTabColour);
    dc->DrawText(text, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (current) {
      dc->FillSolidRect(CRect(left, bottom + 2, box.right, bottom + 4), kUnderlineColour);
    }
    return std::pair<CRect, int>(box, static_cast<int>(extent.cx));
  };
  const auto [memberBox, memberWidth] = drawTab(memberHeader_, 20, tab_ == 1);
  // The area to press is as wide as the text but covers the header from 0 to 36, so a press just
  // above or below the letters counts too. It is renewed at each paint because the width changes
  // with the counts.
  memberTab_ = CRect(20, 0, 20 + memberWidth, 36);
  if (absences_.GetRowCount() > 0) {
    const int separatorX = memberBox.right + 4;
    if (!separator_.isNull())
      dc->DrawQImage(CRect(separatorX, memberBox.top - 1, separatorX + separator_.width(),
                           memberBox.top - 1 + separator_.height()),
                     separator_, separator_.rect());
    // Measured from the separator's place, not its width, so the tab stands at the same spot when
    // the image could not be loaded.
    const int absenceLeft = separatorX + 9;
    const auto [absenceBox, absenceWidth] = drawTab(absenceHeader_, absenceLeft, tab_ == 2);
    (void)absenceBox;
    absenceTab_ = CRect(absenceLeft, 0, absenceLeft + absenceWidth, 36);
  } else {
    // Zero width marks the tab as absent; PressAt() checks the width before it tests the point.
    absenceTab_ = CRect(0, 0, 0, 36);
  }
  dc->SelectObject(previous);
}

void CUserListView::PressAt(CPoint point) {
  if (!AbsenceTabEdition()) return;
  if (memberTab_.PtInRect(point)) {
    SelectTab(1);
  } else if (absenceTab_.Width() > 0 && absenceTab_.PtInRect(point) && tab_ != 2) {
    SelectTab(2);
  }
}

BOOL CUserListView::PreTranslateMessage(MSG* msg) {
  // A press on a child window also passes through here, with coordinates relative to that child,
  // so only messages for the view's own window are tested. The message goes on to the base class
  // either way.
  if (msg->message == WM_LBUTTONDOWN && msg->hwnd == m_hWnd)
    PressAt(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)));
  return CUSkinView::PreTranslateMessage(msg);
}
