#include "net/contact_checks.h"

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

