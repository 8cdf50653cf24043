#include "storage/server_database_mirror.h"

#include "common/startup_switches.h"
#include "storage/database_interface.h"
#include "storage/server_database_sender.h"

namespace {
int MirrorSwitches() { return Switches().useServerDatabase.load(); }
}  // namespace

bool IsMirrorFamilyOn(int familyBit) { return (MirrorSwitches() & familyBit) != 0; }
bool IsTypedRecordMode() { return (MirrorSwitches() & SDB_TYPED_RECORD) != 0; }

void MirrorChange(int familyBit, const MirroredChange& change, const TypedRecordSender& typed,
                  TypedRecordRule rule) {
  const int switches = MirrorSwitches();
  if ((switches & familyBit) == 0) return;
  if (switches & SDB_JSON) {
    SendMirrorQuery(change.request);
    return;
  }
  if ((switches & SDB_TYPED_RECORD) && rule == TypedRecordRule::Send) {
    if (typed) typed();
    return;
  }
  if (change.values.isEmpty()) {
    SendMirrorStatement(change.statement);
  } else {
    SendMirrorUpdate(change.statement, change.values);
  }
}

bool ExecuteAndMirror(DatabaseInterface& db, int familyBit, const MirroredChange& change,
                      const TypedRecordSender& typed, TypedRecordRule rule) {
  const bool ran = change.values.isEmpty() ? db.ExecuteSql(change.statement) : db.Execute(change.statement, change.values);
  if (ran) MirrorChange(familyBit, change, typed, rule);
  return ran;
}
