// The chat view's small requests of its frame and input panel: the member pop-up
// (remote control asked in a room of several members), the active state of the title
// bar, and the subject of a conference for the video command.
#include "chat/window/talk_view.h"

#include "chat/window/conference_info_view.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_window.h"
#include "chat/window/user_select_window.h"
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/id_list.h"
#include "storage/db_emulator.h"

// The members but the user, id by id with their names.
LRESULT CTalkView::OnShowMemberPopup(WPARAM, LPARAM) {
  if (panels_.popup.window == nullptr || panels_.popup.window->GetSafeHwnd() == 0) {
    DebugLog("chat view: room %s has no member pop-up; nothing shows\n", qPrintable(room_.id));
    return 0;
  }
  const CStringArray ids = room_.memberIds.split(QLatin1Char(','));
  const CStringArray names = room_.memberNames.split(QLatin1Char(','));
  CStringArray otherIds, otherNames;
  for (int i = 0; i < ids.size(); ++i) {
    if (ids[i].trimmed().isEmpty() || IsSameUserId(ids[i].trimmed())) continue;
    otherIds << ids[i].trimmed();
    otherNames << names.value(i).trimmed();
  }
  if (panels_.popup.takeMembers)
    panels_.popup.takeMembers(otherIds.join(QLatin1Char(',')), otherNames.join(QLatin1Char(',')));
  CWnd* frame = GetParent() != nullptr ? GetParent() : this;
  CRect around;
  frame->GetWindowRect(&around);
  panels_.popup.window->MoveWindow(around.left + (around.Width() - kTalkMemberPopupWidth) / 2,
                                  around.top + (around.Height() - kTalkMemberPopupHeight) / 2, kTalkMemberPopupWidth,
                                  kTalkMemberPopupHeight, TRUE);
  return 0;
}

LRESULT CTalkView::OnTitleActive(WPARAM wParam, LPARAM) {
  const auto* frame = dynamic_cast<const CTalkWindow*>(GetParent());
  const bool active = (frame != nullptr && frame->TitleFlag()) || wParam != 0;
  if (active == layout_.titleActive) return 0;
  layout_.titleActive = active;
  if (layout_.titleTextRect.IsRectEmpty()) Invalidate(FALSE);
  else InvalidateRect(&layout_.titleTextRect, FALSE);
  return 0;
}

// wParam a CString to fill: emptied, then the subject of the room's conference strip.
LRESULT CTalkView::GetConferenceInfo(WPARAM wParam, LPARAM) {
  auto* subject = reinterpret_cast<CString*>(wParam);
  if (subject == nullptr) return 0;
  subject->clear();
  if (const auto* strip = dynamic_cast<const CConferenceInfoView*>(GetDlgItem(ID_TALKVIEW_CONFERENCE_STRIP)))
    *subject = strip->GetSubject();
  return 0;
}
