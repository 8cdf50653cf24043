// The SITE11 chat view's member panel: its frame, filled with the room's members and
// opened with the room. The panel's commands and size requests come to the view. When a
// member comes or goes, that panel (or, in the other styles, the frame's docked member
// list) is filled again from the room's members, and the panel's absent list from the
// texts they left.
#include "chat/window/talk_member_list.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_window.h"
#include "chat/window/user_list_window.h"
#include "common/id_list.h"
#include "storage/db_emulator.h"
#include "storage/user_absence_text.h"

namespace {
constexpr UINT kUserListWindowId = 1027;
}  // namespace

void CTalkView::CreateUserListWindow() {
  auto frame = std::make_unique<CUserListWindow>();
  if (!frame->Create(this, kUserListWindowId)) return;
  CUserListView& view = frame->View();
  const CStringArray ids = room_.memberIds.split(QLatin1Char(','), Qt::SkipEmptyParts);
  const CStringArray names = room_.memberNames.split(QLatin1Char(','));
  for (int i = 0; i < ids.size(); ++i) view.AddMember(ids[i], names.value(i, ids[i]));
  panels_.userList = std::move(frame);
  RefillAbsentList();
  view.SetHeaderCounts(static_cast<int>(ids.size()));
  panels_.userList->SendMessage(UM_MEMBER_PANEL_SHOW, 0, 0);
}

void CTalkView::RefillShownMembers() {
  const CStringArray ids = room_.memberIds.split(QLatin1Char(','));
  const CStringArray names = room_.memberNames.split(QLatin1Char(','));
  if (panels_.userList) {
    CUserListView& view = panels_.userList->View();
    view.ClearMembers();
    for (int i = 0; i < ids.size(); ++i)
      if (!ids[i].isEmpty()) view.AddMember(ids[i], names.value(i, ids[i]));
    RefillAbsentList();
    CRect client;
    GetClientRect(&client);
    PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  }
  auto* frame = dynamic_cast<CTalkWindow*>(GetParent());
  CUTalkMemberList* panel = frame != nullptr ? frame->MemberPanel() : nullptr;
  if (panel == nullptr || panel->GetSafeHwnd() == 0) return;
  panel->ClearJoiners();
  for (int i = 0; i < ids.size(); ++i)
    if (!ids[i].isEmpty()) panel->AddJoiner(ids[i], names.value(i), names.value(i), FALSE);
  panel->SortJoiners();
}

void CTalkView::RefillAbsentList() {
  if (!panels_.userList) return;
  CUserListView& view = panels_.userList->View();
  view.ClearAbsences();
  const CStringArray ids = room_.memberIds.split(QLatin1Char(','));
  const CStringArray names = room_.memberNames.split(QLatin1Char(','));
  for (int i = 0; i < ids.size(); ++i) {
    if (ids[i].isEmpty() || IsSameUserId(ids[i])) continue;
    const CString text = CurrentAbsenceTextOf(CDBEmulator::GetInstance(), ids[i]);
    if (!text.isEmpty()) view.AddAbsentUser(ids[i], names.value(i, ids[i]), text);
  }
  view.UpdateMemberCount();
}
