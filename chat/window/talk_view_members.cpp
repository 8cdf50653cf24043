// The SITE11 chat view's member panel: its frame, filled with the room's members and
// opened with the room. The panel's commands and size requests come to the view.
#include "chat/window/talk_view.h"
#include "chat/window/user_list_window.h"

namespace {
constexpr UINT kUserListWindowId = 1027;
}  // namespace

void CTalkView::CreateUserListWindow() {
  auto frame = std::make_unique<CUserListWindow>();
  if (!frame->Create(this, kUserListWindowId)) return;
  CUserListView& view = frame->View();
  const CStringArray ids = memberIds_.split(QLatin1Char(','), Qt::SkipEmptyParts);
  const CStringArray names = memberNames_.split(QLatin1Char(','));
  for (int i = 0; i < ids.size(); ++i) view.AddMember(ids[i], names.value(i, ids[i]));
  view.SetHeaderCounts(static_cast<int>(ids.size()));
  userListWindow_ = std::move(frame);
  userListWindow_->SendMessage(UM_MEMBER_PANEL_SHOW, 0, 0);
}
