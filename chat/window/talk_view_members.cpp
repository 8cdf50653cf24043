// The chat view's member panels: the SITE11 member panel's frame, filled with the room's
// members and opened with the room, and the SITE11 member pop-up. The panel's commands
// and size requests come to the view. When a
// member comes or goes, that panel (or, in the other styles, the frame's docked member
// list) is filled again from the room's members, and the panel's absent list from the
// texts they left.
#include "chat/window/talk_member_list.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_window.h"
#include "chat/window/user_list_window.h"
#include "chat/window/user_select_window.h"
#include "common/alert_box.h"
#include "common/id_list.h"
#include "storage/db_emulator.h"
#include "storage/user_absence_text.h"

namespace {
constexpr UINT kUserListWindowId = 1027;
}  // namespace

TalkMemberPanels::TalkMemberPanels(CTalkView& view, const TalkRoomIdentity& room) : view_(view), room_(room) {}

TalkMemberPanels::~TalkMemberPanels() = default;

// Builds and fills the frame in a local pointer and hands it to userList once the window exists.
// If Create fails, userList is left as it was, and the other methods test it for null before use.
void TalkMemberPanels::CreateUserListWindow() {
  auto frame = std::make_unique<CUserListWindow>();
  if (!frame->Create(&view_, kUserListWindowId)) return;
  // This reference stays good after the frame is moved into userList, because the move passes on
  // the pointer and not the object.
  CUserListView& view = frame->View();
  const CStringArray ids = room_.memberIds.split(QLatin1Char(','), Qt::SkipEmptyParts);
  const CStringArray names = room_.memberNames.split(QLatin1Char(','));
  for (int i = 0; i < ids.size(); ++i) view.AddMember(ids[i], names.value(i, ids[i]));
  // Has to come before RefillAbsentList, which returns at once while userList is null.
  userList = std::move(frame);
  RefillAbsentList();
  view.SetHeaderCounts(static_cast<int>(ids.size()));
  userList->SendMessage(UM_MEMBER_PANEL_SHOW, 0, 0);
}

void TalkMemberPanels::RefillShownMembers() {
  // Empty parts are kept here so that index i means the same member in both lists; the loops skip
  // the empty ids. A name list that is too short falls back to the id in the SITE11 panel and to
  // an empty name in the docked list.
  const CStringArray ids = room_.memberIds.split(QLatin1Char(','));
  const CStringArray names = room_.memberNames.split(QLatin1Char(','));
  if (userList) {
    CUserListView& view = userList->View();
    view.ClearMembers();
    for (int i = 0; i < ids.size(); ++i)
      if (!ids[i].isEmpty()) view.AddMember(ids[i], names.value(i, ids[i]));
    RefillAbsentList();
    CRect client;
    view_.GetClientRect(&client);
    // Posted, so the new layout runs after this method has returned. The size is unchanged, but
    // the panel's height may not be, and LayoutSite11 starts the transcript below the panel.
    view_.PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  }
  auto* frame = dynamic_cast<CTalkWindow*>(view_.GetParent());
  CUTalkMemberList* panel = frame != nullptr ? frame->MemberPanel() : nullptr;
  // Reached with a null panel when the view's parent is missing or is not a CTalkWindow.
  if (panel == nullptr || panel->GetSafeHwnd() == 0) return;
  panel->ClearJoiners();
  for (int i = 0; i < ids.size(); ++i)
    if (!ids[i].isEmpty()) panel->AddJoiner(ids[i], names.value(i), names.value(i), FALSE);
  panel->SortJoiners();
}

void TalkMemberPanels::RefillAbsentList() {
  if (!userList) return;
  CUserListView& view = userList->View();
  view.ClearAbsences();
  const CStringArray ids = room_.memberIds.split(QLatin1Char(','));
  const CStringArray names = room_.memberNames.split(QLatin1Char(','));
  for (int i = 0; i < ids.size(); ++i) {
    if (ids[i].isEmpty() || IsSameUserId(ids[i])) continue;
    // A member with no current absence text is left out, so the list is rebuilt from the stored
    // texts rather than edited as members come and go.
    const CString text = CurrentAbsenceTextOf(CDBEmulator::GetInstance(), ids[i]);
    if (!text.isEmpty()) view.AddAbsentUser(ids[i], names.value(i, ids[i]), text);
  }
  view.UpdateMemberCount();
}

void TalkMemberPanels::CreateMemberPopup() {
  auto made = std::make_unique<CUserSelectWindow>();
  if (!made->Create(&view_, CRect(0, 0, kTalkMemberPopupWidth, kTalkMemberPopupHeight))) return;
  CUserSelectWindow* window = made.get();
  popupWindow = std::move(made);
  // The callback holds a raw pointer to the window that popupWindow owns, so popup must not be
  // called once popupWindow is released or replaced.
  popup = {window, [window](const CString& ids, const CString& names) {
             window->ShowUsers(ids.split(QLatin1Char(','), Qt::SkipEmptyParts), names.split(QLatin1Char(',')));
           }};
}

void TalkMemberPanels::TakeChosenMember(const CString& peerId) {
  if (peerId.isEmpty()) return;
  const User* peer = CDBEmulator::GetInstance().FindUser(peerId);
  CWnd* owner = view_.GetParent() != nullptr ? view_.GetParent() : &view_;
  // A member the store does not know is treated like one with status "0": the user gets the
  // offline alert and no remote control is asked for.
  if (peer == nullptr || peer->status == QLatin1String("0")) {
    ShowAlertBox(QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다."), owner->GetSafeHwnd());
    return;
  }
  view_.ConfirmRemoteControl(owner, peerId, peer->info);
}
