#include "chat/rooms/room_delete.h"

#include "common/alert_box.h"
#include "common/message_markup.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "net/processor.h"
#include "platform/window/wnd.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"

namespace {

CString Text(const char* key, const char16_t* fallback) {
  return CResourceMgr::GetInstance().GetString(QString::fromLatin1(key), QString::fromUtf16(fallback));
}

HWND HandleOf(CWnd* window) { return window != nullptr ? window->GetSafeHwnd() : 0; }

// The room-out record follows the close, unless the site keeps it for rooms the user
// has not left already.
bool SendsRoomOut(const CString& roomId) {
  CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  if (room == nullptr || !roomId.contains(QLatin1String("GROUP_"))) return false;
  if (ReadIniCached("TALK", "USE_ROOM_OUT", "Client.ini", "Y") != QLatin1String("N")) return true;
  return GetSiteCode() == QLatin1String("SITE04") || !room->IsDeleted();
}

}  // namespace

void DeleteRoomConfirm(const CString& roomIds, const CString& memberIds, const CString& memberNames, CWnd* parent,
                       CWnd* answerWindow) {
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT) & kNoRoomDeletePermission) != 0) {
    ShowAlertBox(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."), HandleOf(parent));
    return;
  }
  ShowConfirmBox(Text("ST_TALK_DELETE_MESSAGE", u"대화 내용이 모두 삭제됩니다.\n삭제하시겠습니까?"), HandleOf(parent),
                 {QStringLiteral("DELETEROOM"), roomIds, memberIds, memberNames}, HandleOf(answerWindow), CString(),
                 CString());
}

void DeleteRoom(const CStringArray& answer) {
  if (answer.size() < 4) return;
  const CStringArray rooms = answer[1].split(QLatin1Char('/'));
  const CStringArray ids = answer[2].split(QLatin1Char('/'));
  const CStringArray names = answer[3].split(QLatin1Char('/'));
  for (qsizetype i = 0; i < rooms.size(); ++i) {
    const CString& roomId = rooms[i];
    if (roomId.isEmpty()) continue;
    const CString date = MakeTimeKey(18);
    const CString key = GetMyUserId() + QLatin1Char('_') + date;
    const CString memberIds = ids.value(i);
    const CString memberNames = EscapeReservedChars(names.value(i), 15, false);
    if (!memberIds.isEmpty() && !memberNames.isEmpty()) {
      CProcessor::GetInstance().SendRoomClose(key, roomId, memberIds, memberNames, date);
      if (SendsRoomOut(roomId)) CProcessor::GetInstance().SendRoomOut(key, roomId, memberIds, memberNames, date);
    }
    CDBEmulator::GetInstance().DeleteChatRoom(roomId, false);
  }
}
