/*
 * Sends a queued change by at most one of three routes, testing the switch bits in a fixed order
 * with JSON first, so that an item is not mirrored twice.
 */
#include "storage/update_thread_mirror.h"

#include "common/json_helpers.h"
#include "common/startup_switches.h"
#include "storage/database_interface.h"
#include "storage/server_database_records.h"
#include "storage/server_database_sender.h"

void MirrorQueuedUpdate(DatabaseInterface& db, const DATABASE_UPDATE_ITEM& item) {
  // Read once, so a switch changed meanwhile cannot mix two modes within one item.
  const int switches = Switches().useServerDatabase.load();
  if (switches == 0) return;
  if (switches & SDB_JSON) {
    SendMirrorQuery(item.request);
    return;
  }
  if ((switches & SDB_TYPED_RECORD) == 0) {
    SendMirrorUpdate(item.statement, item.values);
    return;
  }
  if (item.typedRecord.isNull()) return;
  const CString text = WriteJsonCompact(item.typedRecord);
  SendChatModifyRecords(db, GetJsonString(text, "sChatId"), CString(), GetJsonString(text, "sOwnerId"));
}
