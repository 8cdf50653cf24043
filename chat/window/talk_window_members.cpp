// The chat window's docked member panel: made with the frame outside the SITE11
// edition, filled with the room's members, shown and hidden with the input, and the
// reference the user detail window stands beside.
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_member_list.h"
#include "chat/window/talk_window.h"
#include "common/site_values.h"

void CTalkWindow::CreateMemberPanel() {
  auto panel = std::make_unique<CUTalkMemberList>();
  panel->SetRoom(isConference_, roomId_);
  panel->SetSortColumn(qv::SiteValues().Get().memberLists.participantSortColumn);
  if (!panel->CreateList(this)) return;
  AttachWindow(panel->GetSafeHwnd());
  const CStringArray ids = memberIds_.split(QLatin1Char(','));
  const CStringArray names = memberNames_.split(QLatin1Char(','));
  for (int i = 0; i < ids.size(); ++i) {
    if (ids[i].isEmpty()) continue;
    panel->AddJoiner(ids[i], names.value(i), names.value(i), FALSE);
  }
  panel->SortJoiners();
  memberPanel_ = std::move(panel);
}

void CTalkWindow::ShowMemberPanel(bool show) {
  if (memberPanel_ && memberPanel_->GetSafeHwnd() != 0) memberPanel_->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

CRect CTalkWindow::MemberDetailReference() const {
  CRect reference;
  if (memberPanel_ && memberPanel_->GetSafeHwnd() != 0 && !memberPanel_->IsClosed())
    memberPanel_->GetWindowRect(&reference);
  else
    GetWindowRect(&reference);
  return reference;
}

void CTalkWindow::DropFilesOnTranscript(CStringArray* paths) {
  if (CUTalkView* transcript = Transcript()) transcript->OnDropFiles(paths);
}
