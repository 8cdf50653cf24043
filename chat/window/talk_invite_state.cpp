/*
 * Decides whether an invitation is refused, by the number of members or by the information
 * barrier, and tells the user why before returning true. Both checks read the local store and
 * change nothing in the room.
 */
#include "chat/window/talk_invite_state.h"

#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/invite_barrier_notice.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/text_resources.h"
#include "common/user_record_fields.h"
#include "platform/window/wnd.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"

bool TalkInviteState::LimitRefuses(const TalkRoomIdentity& room, int count, bool drag, CWnd* owner) const {
  if (IsSite("SITE13") && !room.conference) {
    const int limit = (room.kind & TALK_ROOM_KIND_LARGE_GROUP) != 0 ? 500 : 100;
    // With a limit of 100, a drop is refused at a count of 100, but the picker only at 101.
    if (drag ? count >= limit : count > limit) {
      ShowAlertBox(Text("ST_MAXIMUM_CHATROOM", u"대화방 제한 인원을 초과하였습니다."),
                   GETSINGLE(CMessengerMgr).GetMainWnd());
      return true;
    }
  }
  // These rooms and users skip only MAX_USER_TALK; the SITE13 limits above have already been
  // applied to them.
  if (IsLargeGroupRoomId(room.id) || IsUserRecordField12One(GetMyUserId())) return true;
  const CString maximum = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("MAX_USER_TALK"));
  if (!maximum.isEmpty() && count > maximum.toInt()) {
    CString text = Text("ST_MAXIMUM_CHATROOM", u"대화방 제한 인원을 초과하였습니다.");
    text.replace(QStringLiteral("<MAX_COUNT>"), maximum);
    ShowAlertBox(text, owner->GetSafeHwnd());
    return true;
  }
  return false;
}

bool TalkInviteState::LocalBarrierRefuses(const CStringArray& ids, CWnd* owner) const {
  if (!TalkInviteBarrierOn()) return false;
  for (const CString& id : ids) {
    const User* user = CDBEmulator::GetInstance().FindUser(StripIdSuffix(id));
    // A user the store does not know is let through; the first one marked 0 ends the search, so
    // one box is shown.
    if (user != nullptr && user->talkAvailability == 0) {
      ShowAlertBox(InviteBarrierNoticeText(), owner->GetSafeHwnd());
      return true;
    }
  }
  return false;
}

bool TalkInviteBarrierOn() {
  return CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("CHINESS_WALL")) == QLatin1String("Y");
}
