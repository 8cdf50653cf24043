// Read receipts (tblMessageRead, tblMessageReadNotify) and important notes
// (tblMessageImportant).
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/note_store.h"
#include "storage/note_store_common.h"
#include "storage/note_store_values.h"
#include "storage/note_targets.h"
#include "storage/server_database_records.h"

namespace {

BoundCondition OwnerAnd(const CString& clause, const CStringArray& values) {
  BoundCondition where;
  where.And(clause, values);
  const BoundCondition owner = StrictOwnerCondition();
  return where.And(owner.sql, owner.values);
}

struct ReceiverState {
  bool found = false;
  CString receivers;
  bool cancelled = false;
};

ReceiverState ReadReceivers(DatabaseInterface& db, const CString& id) {
  ReceiverState state;
  CStringTable rows;
  if (db.QueryBound("SELECT sReceivers, sDeleted FROM tblMessage WHERE sMsgId=?", {id}, rows) && rows.GetSize() > 0) {
    state.found = true;
    state.receivers = rows.GetCell(0, 0);
    state.cancelled = rows.GetCell(0, 1) == QLatin1String("Y");
  }
  return state;
}

CString ReceiverIdOf(const QString& piece) { return piece.left(piece.indexOf(QLatin1Char('\\'))); }

}  // namespace

void CNoteStore::InsertMessageReadNotify(const CString& id, const CStringArray& receiverIds) {
  DatabaseInterface& db = Store().Database();
  for (const CString& receiver : receiverIds) {
    db.Execute("INSERT INTO tblMessageReadNotify (sMsgId, sReceiverId, sOwnerId, sNotify) VALUES (?, ?, ?, ?)",
               {id, receiver, GetOwnerId(), "N"});
  }
}

void CNoteStore::SaveMessageRead(const CString& id, const CString& readerId, const CString& readerName,
                                 const CString& readDate) {
  DatabaseInterface& db = Store().Database();
  if (IsTypedRecordModeFor(SDB_MESSAGE)) {
    if (db.Execute("INSERT OR REPLACE INTO tblMessageRead (sMsgId, sUserId, sReadDate, sOwnerId, sUserName) "
                   "VALUES (?, ?, ?, ?, ?)",
                   {id, readerId, readDate, GetOwnerId(), readerName}))
      SendNoteReadRecord(db, id, readerId, GetOwnerId());
    return;
  }
  // The local delete binds its values; only the mirrored text carries them as literals.
  const BuiltStatement removal = BuildStoreDelete(
      STORE_TABLE_MESSAGE_READ, OwnerAnd(QStringLiteral("sMsgId=? AND sUserId=?"), {id, readerId}));
  MirrorStatementText(SDB_MESSAGE,
                      QStringLiteral("DELETE FROM tblMessageRead WHERE ") +
                          InlineBoundValues(OwnerAnd(QStringLiteral("sMsgId=? AND sUserId=?"), {id, readerId})),
                      removal.request);
  RunBuilt(db, removal);
  const BuiltStatement insert = BuildStoreInsert(STORE_TABLE_MESSAGE_READ, {{"sMsgId", id},
                                                                            {"sUserId", readerId},
                                                                            {"sUserName", readerName},
                                                                            {"sReadDate", readDate},
                                                                            {"sOwnerId", GetOwnerId()}});
  MirrorBuilt(SDB_MESSAGE, insert);
  RunBuilt(db, insert);
}

bool CNoteStore::UpdateReadNotify(const CString& id, const CString& readerId) {
  DatabaseInterface& db = Store().Database();
  CStringTable rows;
  db.QueryBound("SELECT sReadComplete FROM tblMessage WHERE sMsgId=?", {id}, rows);
  if (rows.GetSize() > 0 && rows.GetCell(0, 0) == QLatin1String("Y")) return true;
  const BoundCondition where = OwnerAnd(QStringLiteral("sMsgId=? AND sReceiverId=?"), {id, readerId});
  CStringTable count;
  if (!db.QueryBound(QStringLiteral("SELECT COUNT(*) FROM tblMessageReadNotify WHERE ") + where.sql, where.values,
                     count) ||
      count.GetSize() == 0)
    return false;
  const CString n = count.GetCell(0, 0);
  if (n.isEmpty() || n == QLatin1String("0")) return false;
  db.Execute(QStringLiteral("DELETE FROM tblMessageReadNotify WHERE ") + where.sql, where.values);
  return true;
}

bool CNoteStore::GetReadNotifyReceivers(CStringTable& table, const CString& id) {
  return Store().Database().QueryBound("SELECT sReceiverId FROM tblMessageReadNotify WHERE sMsgId=?", {id}, table);
}

bool CNoteStore::SelectMessageReaders(const CString& id, CStringTable& table) {
  const BoundCondition where = OwnerAnd(QStringLiteral("sMsgId=?"), {id});
  return Store().Database().QueryBound(
      QStringLiteral("SELECT sUserId, sUserName, sReadDate FROM tblMessageRead WHERE ") + where.sql, where.values,
      table);
}

int CNoteStore::HasPendingReaders(const CString& id) {
  const ReceiverState state = ReadReceivers(Store().Database(), id);
  if (state.cancelled) return 0;
  CStringTable readers;
  SelectMessageReaders(id, readers);
  CStringArray readerIds;
  for (int r = 0; r < readers.GetSize(); ++r) readerIds << readers.GetCell(r, 0);
  for (const QString& piece : state.receivers.split(QLatin1Char('/'))) {
    if (!piece.contains(QLatin1Char('\\'))) continue;
    const CString receiver = ReceiverIdOf(piece);
    if (receiver == GetMyUserId()) continue;
    if (receiver.startsWith(QLatin1String("{GROUP}")) || !readerIds.contains(receiver)) return 1;
  }
  return 0;
}

int CNoteStore::IsMessageUnreadByAll(const CString& id) {
  const ReceiverState state = ReadReceivers(Store().Database(), id);
  if (state.cancelled) return 0;
  for (const QString& piece : state.receivers.split(QLatin1Char('/'))) {
    const CString receiver = ReceiverIdOf(piece);
    if (receiver != GetMyUserId() && receiver.startsWith(QLatin1String("{GROUP}"))) return 0;
  }
  CStringTable readers;
  SelectMessageReaders(id, readers);
  return readers.GetSize() > 0 ? 0 : 1;
}

bool CNoteStore::InsertImportantMessage(const CString& id, const CString& receivers, const CString& date, int sent) {
  bool selfAmong = false;
  for (const QString& piece : receivers.split(QLatin1Char('/'))) {
    if (!piece.contains(QLatin1Char('\\'))) continue;
    QString receiver = ReceiverIdOf(piece);
    const int marker = receiver.indexOf(QLatin1String("@^^@"));
    if (marker >= 1) receiver = receiver.left(marker);
    if (receiver == OwnNoteId()) selfAmong = true;
  }
  const CString isSend = sent == 0 ? "N" : (GetMessageVersion() == 2 && selfAmong ? "M" : "Y");
  const BuiltStatement built = BuildStoreInsert(
      STORE_TABLE_MESSAGE_IMPORTANT, {{"sMsgId", id}, {"sDate", date}, {"cIsSend", isSend}, {"sOwnerId", GetOwnerId()}});
  if (!RunBuilt(Store().Database(), built)) return false;
  MirrorNoteChange(Store().Database(), built, QStringLiteral("REG_MESSAGE"), id);
  const HWND tab = CurrentNoteTargets().noteTab;
  SendWithNoteId(tab, UM_NOTE_LIST_CHANGED, sent != 0 ? 8 : 4, &id);
  if (sent != 0 && (receivers.contains(OwnNoteId() + QLatin1Char('\\')) ||
                    receivers.contains(GetMyUserId() + QLatin1Char('\\'))))
    SendWithNoteId(tab, UM_NOTE_LIST_CHANGED, 4, &id);
  Store().StampNoteSyncMark();
  return true;
}

bool CNoteStore::GetImportantMessage(const CString& id, CStringTable& table) {
  const BoundCondition where = OwnerAnd(QStringLiteral("sMsgId=?"), {id});
  return Store().Database().QueryBound(
      QStringLiteral("SELECT sMsgId, sDate, sOwnerId FROM tblMessageImportant WHERE ") + where.sql, where.values,
      table);
}
