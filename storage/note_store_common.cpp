#include "storage/note_store_common.h"

#include "common/session_state.h"
#include "common/startup_switches.h"
#include "storage/server_database_mirror.h"
#include "storage/server_database_records.h"

CString OwnNoteId() {
  const CString id = GetMyUserId();
  const int marker = id.indexOf(QLatin1String("@^^@"));
  return marker >= 1 ? id.left(marker) : id;
}

CString PlainBody(const CString& content) {
  const int marker = content.indexOf(QLatin1String("{RTF}"));
  return marker >= 0 ? content.left(marker) : content;
}

CString YesNo(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

void MirrorNoteChange(DatabaseInterface& db, const BuiltStatement& built, const CString& recordType,
                      const CString& id) {
  const bool isNew = recordType == QLatin1String("REG_MESSAGE");
  MirrorChange(SDB_MESSAGE, {built.sql, built.values, built.request}, [&db, isNew, id] {
    if (isNew) {
      SendNoteRegisterRecord(db, id, GetOwnerId());
    } else {
      SendNoteModifyRecord(db, id, TypedRecordOwnerId());
    }
  });
}
