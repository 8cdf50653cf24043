#include "net/messenger_targets.h"

#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

namespace {

void TellNobodyLeft(const CString& type) {
  const CString text = type == QLatin1String("T") ? QStringLiteral(u"대화에 참여할 사용자가 없습니다.")
                                                  : QStringLiteral(u"쪽지를 전송할 사용자가 없습니다.");
  ShowAlertBox(text, GETSINGLE(CMessengerMgr).GetMainWnd());
}

int FilterBlocked(const CStringArray& ids, const CStringArray& names, CStringArray& keptIds, CStringArray& keptNames,
                  const CString& type, bool skipOwn) {
  CDBEmulator& store = ServerDatabaseStore();
  const CString own = GetMyUserId();
  bool dropped = false;
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (skipOwn && ids[i] == own) continue;
    if (store.IsBlockedUser(type, ids[i])) {
      dropped = true;
      continue;
    }
    keptIds.push_back(ids[i]);
    keptNames.push_back(i < names.size() ? names[i] : CString());
  }
  if (keptIds.isEmpty()) {
    TellNobodyLeft(type);
    return 0;
  }
  return dropped ? 1 : 0;
}

}  // namespace

int CheckMessengerTargets(const CString& ids, const CString& names, CString& outIds, CString& outNames,
                          const CString& type) {
  CStringArray keptIds, keptNames;
  const int result = FilterBlocked(ids.split(QLatin1Char(','), Qt::SkipEmptyParts), names.split(QLatin1Char(',')),
                                   keptIds, keptNames, type, true);
  const auto append = [](CString& out, const CStringArray& items) {
    for (const CString& item : items) {
      if (!out.isEmpty()) out += QLatin1Char(',');
      out += item;
    }
  };
  append(outIds, keptIds);
  append(outNames, keptNames);
  return result;
}

int CheckMessengerTargetArrays(const CStringArray& ids, const CStringArray& names, CStringArray& outIds,
                               CStringArray& outNames, const CString& type) {
  CStringArray keptIds, keptNames;
  const int result = FilterBlocked(ids, names, keptIds, keptNames, type, false);
  outIds += keptIds;
  outNames += keptNames;
  return result;
}
