#include "common/contact_checks.h"

#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

int IsChineseWallCleared(const CString& userId, int kind) {
  if (ServerDatabaseStore().GetConfigValue("CHINESS_WALL") != QLatin1String("Y")) return 1;
  if (kind != kContactRemoteControl) return 1;
  return ServerDatabaseStore().GetUserRemoteControlAvailability(userId) == 0 ? 0 : 1;
}

bool IsUserRecordField23Zero(const CString&) { return false; }

int CheckMessengerTargetArrays(const CStringArray& ids, const CStringArray& names, CStringArray& outIds,
                               CStringArray& outNames, const CString& type) {
  outIds.clear();
  outNames.clear();
  const CString me = GetMyUserId();
  bool dropped = false;
  for (int at = 0; at < ids.size(); ++at) {
    if (IsSameUserId(ids[at], me)) continue;
    if (ServerDatabaseStore().IsBlockedUser(type, ids[at])) {
      dropped = true;
      continue;
    }
    outIds.push_back(ids[at]);
    outNames.push_back(at < names.size() ? names[at] : CString());
  }
  if (outIds.isEmpty()) {
    ShowAlertBox(type == QLatin1String("T") ? QStringLiteral(u"대화에 참여할 사용자가 없습니다.")
                                            : QStringLiteral(u"쪽지를 전송할 사용자가 없습니다."),
                 CMessengerMgr::GetInstance().GetMainWnd());
    return 0;
  }
  return dropped ? 1 : 0;
}

int CheckMessengerTargets(const CString& ids, const CString& names, CString& outIds, CString& outNames,
                          const CString& type) {
  CStringArray keptIds, keptNames;
  const int answer = CheckMessengerTargetArrays(ids.split(QLatin1Char(',')), names.split(QLatin1Char(',')), keptIds,
                                                keptNames, type);
  outIds = keptIds.join(QLatin1Char(','));
  outNames = keptNames.join(QLatin1Char(','));
  return answer;
}
