// Writes of tblMessage and the notices that follow them.
#include "storage/note_store.h"

#include "common/id_list.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "common/time_key.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/fixed_insert.h"
#include "storage/server_database_mirror.h"
#include "storage/note_change_record.h"
#include "storage/note_messages.h"
#include "storage/note_notice_batch.h"
#include "storage/note_store_common.h"
#include "storage/note_store_values.h"
#include "storage/note_targets.h"

namespace {

const CString kAllFolders = QStringLiteral("%ALLGROUP%");

struct ReceiverScan {
  CString names;
  bool selfAmong = false;
};

// sReceiverNames from "id\name/id\name"; the user is left out of sent notes.
ReceiverScan ScanReceivers(const CString& receivers, bool sent) {
  ReceiverScan scan;
  const CString own = OwnNoteId();
  QStringList names;
  for (const QString& piece : receivers.split(QLatin1Char('/'))) {
    const int slash = piece.indexOf(QLatin1Char('\\'));
    if (slash < 0) {
      names << piece;
      continue;
    }
    QString id = piece.left(slash);
    const int marker = id.indexOf(QLatin1String("@^^@"));
    if (marker >= 1) id = id.left(marker);
    if (sent && id == own) {
      scan.selfAmong = true;
      continue;
    }
    names << piece.mid(slash + 1);
  }
  scan.names = names.join(QLatin1Char(','));
  return scan;
}

// Every note the store keeps goes through this one insert; Build takes the values in this order.
const FixedInsert& NoteInsert() {
  static const FixedInsert insert(
      STORE_TABLE_MESSAGE,
      {"sMsgId", "sSenderId", "sSenderName", "sSenderPart", "sDate", "cIsSend", "sSubject", "sImage", "cRead",
       "sContent", "sAttach", "sReceivers", "sReceiverNames", "sReservedDate", "sAttachOriginal", "sOwnerId", "sGroup",
       "sBookMark", "sUrlInclude", "sReadComplete", "sHiddenReceivers"});
  return insert;
}

bool AddressesUser(const CString& receivers) {
  return receivers.contains(OwnNoteId() + QLatin1Char('\\')) || receivers.contains(GetMyUserId() + QLatin1Char('\\'));
}

// The note tab's handle travels as wParam to both lists.
void SendToNoteLists(const NoteChangeRecord& record, UINT_PTR listBits) {
  const NoteTargets targets = CurrentNoteTargets();
  record.SendTo(targets.noteTab, targets.noteTab, listBits);
  record.SendTo(targets.notesBox, targets.noteTab, listBits);
}

void PostListChanged(HWND hwnd, WPARAM list) { PostWithNoteId(hwnd, UM_NOTE_LIST_CHANGED, list, nullptr); }

// Inside a batch the mirror record waits for the commit; a change the server
// database does not take is not copied at all.
void DeferNoteNotices(NoteNoticeBatch& batch, DatabaseInterface& database, const BuiltStatement& built,
                      const CString& recordType, const CString& id, UINT_PTR listBits) {
  std::function<void()> mirror;
  if (IsMirrorFamilyOn(SDB_MESSAGE)) {
    DatabaseInterface* db = &database;
    mirror = [db, built, recordType, id] { MirrorNoteChange(*db, built, recordType, id); };
  }
  batch.Defer(std::move(mirror), listBits);
}

BoundCondition NoteKey(const CString& id) {
  BoundCondition where;
  where.And(QStringLiteral("sMsgId=?"), {id});
  const BoundCondition owner = StrictOwnerCondition();
  return where.And(owner.sql, owner.values);
}

int CountRows(DatabaseInterface& db, const CString& sql, const CStringArray& values) {
  CStringTable rows;
  if (!db.QueryBound(sql, values, rows) || rows.GetSize() != 1) return 0;
  return rows.GetCell(0, 0).toInt();
}

}  // namespace

CDBEmulator& CNoteStore::Store() { return static_cast<CDBEmulator&>(*this); }

bool CNoteStore::InsertMessage(const CString& id, const CString& senderId, const CString& senderName,
                               const CString& senderPart, const CString& date, int sent, const CString& subject,
                               const CString& kindMarker, const CString& content, const CString& attachments,
                               const CString& receivers, const CString& reservedDate, const CString& folder,
                               int bookmark, int link, int readConfirm, int markRead, int hiddenReceivers) {
  const ReceiverScan scan = ScanReceivers(receivers, sent != 0);
  const CString isSend = sent == 0 ? QStringLiteral("N")
                                   : (GetMessageVersion() == 2 && scan.selfAmong ? QStringLiteral("M")
                                                                                 : QStringLiteral("Y"));
  const CString read = YesNo(markRead != 0 || IsSameUserId(senderId));
  const BuiltStatement built = NoteInsert().Build({id, senderId, senderName, senderPart, date, isSend, subject, kindMarker,
                                                   read, content, attachments, receivers, scan.names, reservedDate,
                                                   attachments, GetOwnerId(), folder, YesNo(bookmark != 0),
                                                   YesNo(link != 0), YesNo(readConfirm != 0),
                                                   YesNo(hiddenReceivers != 0)});
  // A note already stored fails on its key and must not reach the server again.
  if (!RunBuilt(Store().Database(), built)) return false;
  if (NoteNoticeBatch* batch = NoteNoticeBatch::Current()) {
    DeferNoteNotices(*batch, Store().Database(), built, QStringLiteral("REG_MESSAGE"), id,
                     sent == 0 ? NOTE_LIST_RECEIVED : NOTE_LIST_SENT);
    return true;
  }
  MirrorNoteChange(Store().Database(), built, QStringLiteral("REG_MESSAGE"), id);
  Store().QueueResetUnreadMessageCount();

  const NoteTargets targets = CurrentNoteTargets();
  if (!id.isEmpty() && id == GetReservedSyncMarker()) {
    // A batch of thousands of notes reloads the lists once, when it ends.
    if (IsReservedSyncActive()) {
      SetBatchRefreshDue();
    } else {
      PostMessage(targets.mainWindow, UM_REFRESH_ALL, 0, 0);
    }
  }
  if (IsReservedSyncActive()) return true;

  const bool received = sent == 0;
  const UINT_PTR bits = received ? NOTE_LIST_RECEIVED : (AddressesUser(receivers) ? NOTE_LIST_BOTH : NOTE_LIST_SENT);
  if (GetMessageVersion() == 2) {
    NoteChangeRecord record(NOTE_CHANGE_NEW);
    record.Set(NCF_ID, id).Set(NCF_SENDER_ID, senderId).Set(NCF_SENDER_NAME, senderName);
    record.Set(NCF_RECEIVERS, receivers).Set(NCF_BODY, PlainBody(content)).Set(NCF_ATTACHMENTS, attachments);
    record.Set(NCF_LINK, YesNo(link != 0)).Set(NCF_BOOKMARK, YesNo(bookmark != 0));
    record.Set(NCF_READ_CONFIRM, YesNo(readConfirm != 0)).Set(NCF_FOLDER, folder).Set(NCF_DATE, date);
    record.Set(NCF_READ, read).Set(NCF_DELETED, "").Set(NCF_IS_SEND, isSend);
    record.Set(NCF_KIND_MARKER, kindMarker).Set(NCF_RESERVED_DATE, reservedDate);
    SendToNoteLists(record, bits);
  } else {
    for (HWND list : {targets.noteTab, targets.notesBox}) {
      SendWithNoteId(list, UM_NOTE_LIST_CHANGED, received ? NOTE_LIST_RECEIVED : NOTE_LIST_SENT, &id);
      if (bits == NOTE_LIST_BOTH) SendWithNoteId(list, UM_NOTE_LIST_CHANGED, NOTE_LIST_RECEIVED, &id);
    }
  }
  if (received) SendFolderUnreadCount(targets.notesBox, kAllFolders, 0);
  Store().StampNoteSyncMark();
  return true;
}

bool CNoteStore::SetMessageRead(const CString& id, int read) {
  const CString flag = YesNo(read != 0);
  const BuiltStatement built = BuildStoreUpdate(STORE_TABLE_MESSAGE, NoteKey(id), {{"cRead", flag}});
  if (!RunBuilt(Store().Database(), built)) return false;
  MirrorNoteChange(Store().Database(), built, QStringLiteral("MOD_MESSAGE"), id);
  Store().QueueResetUnreadMessageCount();
  const NoteTargets targets = CurrentNoteTargets();
  if (GetMessageVersion() == 2) {
    NoteChangeRecord record(NOTE_CHANGE_READ);
    record.Set(NCF_ID, id).Set(NCF_READ, flag);
    SendToNoteLists(record, NOTE_LIST_RECEIVED);
  } else {
    PostWithNoteId(targets.noteTab, UM_NOTE_ROW_CHANGED, read != 0 ? 1 : 0, &id);
    PostWithNoteId(targets.notesBox, UM_NOTE_ROW_CHANGED, read != 0 ? 1 : 0, &id);
  }
  if (targets.notesBox != 0) RefreshFolderCounts(id);
  return true;
}

void CNoteStore::RefreshFolderCounts(const CString& id) {
  CStringTable rows;
  if (!SelectMessageGroups(rows, SqlStringLiteral(id)) || rows.GetSize() == 0) return;
  const HWND box = CurrentNoteTargets().notesBox;
  for (const QString& folder : rows.GetCell(0, 1).split(QLatin1Char(','))) {
    if (!folder.isEmpty()) PostFolderUnreadCount(box, folder, CountUnreadFiledIn(folder));
  }
}

void CNoteStore::SetReceivedMessagesRead(int kind) {
  DatabaseInterface& db = Store().Database();
  UINT_PTR bits = 0;
  bool ok = false;
  if (kind == 0 || kind == 1) {
    const BoundCondition owner = StrictOwnerCondition();
    ok = db.Execute(QStringLiteral("UPDATE tblAlarm SET cRead='Y' WHERE ") + owner.sql, owner.values);
    bits |= NOTE_LIST_ALARMS;
    if (kind == 0 && !ok) return;
  }
  BuiltStatement notes;
  const bool touchesNotes = kind == 0 || kind == 4 || kind == 8;
  if (touchesNotes) {
    BoundCondition where;
    where.And(QStringLiteral("cIsSend='N'"));
    const BoundCondition owner = StrictOwnerCondition();
    where.And(owner.sql, owner.values);
    notes = BuildStoreUpdate(STORE_TABLE_MESSAGE, where, {{"cRead", "Y"}});
    bits |= NOTE_LIST_RECEIVED;
    ok = RunBuilt(db, notes);
    // Only a change that was made locally may reach the other devices.
    if (ok && IsMirrorFamilyOn(SDB_MESSAGE)) MirrorBuilt(SDB_MESSAGE, notes);
  } else if (kind != 1) {
    return;
  }
  if (!ok) return;
  Store().QueueResetUnreadMessageCount();
  const NoteTargets targets = CurrentNoteTargets();
  if (GetMessageVersion() == 2) {
    NoteChangeRecord record(NOTE_CHANGE_READ);
    record.Set(NCF_READ, "Y");
    SendToNoteLists(record, bits);
    return;
  }
  PostListChanged(targets.noteTab, NOTE_LIST_RECEIVED);
  PostListChanged(targets.noteTab, NOTE_LIST_SENT);
  if (kind == 0) PostListChanged(targets.separateAlarmTab ? targets.alarmTab : targets.noteTab, NOTE_LIST_ALARMS);
  PostListChanged(targets.notesBox, NOTE_LIST_RECEIVED);
  PostListChanged(targets.notesBox, NOTE_LIST_SENT);
  if (kind == 0) PostListChanged(targets.separateAlarmTab ? targets.alarmTab : targets.notesBox, NOTE_LIST_ALARMS);
}

bool CNoteStore::UpdateMessage(const CString& id, const CString& text) {
  const BuiltStatement built = BuildStoreUpdate(
      STORE_TABLE_MESSAGE, NoteKey(id),
      {{"sSubject", text}, {"sAttach", ""}, {"sDeleted", "Y"}, {"cRead", "Y"}, {"sBookMark", "N"}});
  if (!RunBuilt(Store().Database(), built)) return false;
  MirrorNoteChange(Store().Database(), built, QStringLiteral("MOD_MESSAGE"), id);
  Store().QueueResetUnreadMessageCount();
  if (GetMessageVersion() == 2) {
    NoteChangeRecord record(NOTE_CHANGE_CANCELLED);
    record.Set(NCF_ID, id).Set(NCF_BODY, text).Set(NCF_ATTACHMENTS, "").Set(NCF_READ, "Y").Set(NCF_DELETED, "Y");
    SendToNoteLists(record, NOTE_LIST_BOTH);
  } else {
    const NoteTargets targets = CurrentNoteTargets();
    for (HWND list : {targets.noteTab, targets.notesBox}) {
      PostListChanged(list, NOTE_LIST_RECEIVED);
      PostListChanged(list, NOTE_LIST_SENT);
    }
  }
  Store().StampNoteSyncMark();
  return true;
}

bool CNoteStore::UpdateMessageBody(const CString& id, const CString& text) {
  const BuiltStatement built =
      BuildStoreUpdate(STORE_TABLE_MESSAGE, NoteKey(id), {{"sContent", text + "{RTF}"}, {"sAttach", ""}});
  if (!RunBuilt(Store().Database(), built)) return false;
  MirrorNoteChange(Store().Database(), built, QStringLiteral("MOD_MESSAGE"), id);
  Store().StampNoteSyncMark();
  return true;
}

bool CNoteStore::UpdateMessageContent(const CString& id, const CString& content) {
  const BuiltStatement built = BuildStoreUpdate(STORE_TABLE_MESSAGE, NoteKey(id), {{"sContent", content}});
  if (!RunBuilt(Store().Database(), built)) return false;
  MirrorNoteChange(Store().Database(), built, QStringLiteral("MOD_MESSAGE"), id);
  Store().StampNoteSyncMark();
  return true;
}

bool CNoteStore::SetMessageBookmark(const CString& id, int bookmark) {
  const CString flag = YesNo(bookmark != 0);
  const BuiltStatement built = BuildStoreUpdate(STORE_TABLE_MESSAGE, NoteKey(id), {{"sBookMark", flag}});
  if (!RunBuilt(Store().Database(), built)) return false;
  if (NoteNoticeBatch* batch = NoteNoticeBatch::Current()) {
    DeferNoteNotices(*batch, Store().Database(), built, QStringLiteral("MOD_MESSAGE"), id, NOTE_LIST_BOTH);
    return true;
  }
  MirrorNoteChange(Store().Database(), built, QStringLiteral("MOD_MESSAGE"), id);
  NoteChangeRecord record(NOTE_CHANGE_BOOKMARK);
  record.Set(NCF_ID, id).Set(NCF_BOOKMARK, flag);
  SendToNoteLists(record, NOTE_LIST_ALL_NOTES);
  Store().StampNoteSyncMark();
  return true;
}

bool CNoteStore::SetMessageGroup(const CString& id, const CString& folder) {
  const BuiltStatement built = BuildStoreUpdate(STORE_TABLE_MESSAGE, NoteKey(id), {{"sGroup", folder}});
  if (!RunBuilt(Store().Database(), built)) return false;
  NoteChangeRecord record(NOTE_CHANGE_FOLDER);
  record.Set(NCF_ID, id).Set(NCF_FOLDER, folder);
  SendToNoteLists(record, NOTE_LIST_ALL_NOTES);
  MirrorNoteChange(Store().Database(), built, QStringLiteral("MOD_MESSAGE"), id);
  Store().StampNoteSyncMark();
  return true;
}

namespace {

// The name an attachment entry is known by: before its last "\", after the last
// "{SLASH}", without the cloud markers, after the last "\".
CString EntryName(const CString& location) {
  CString name = location;
  const int slash = name.lastIndexOf(QLatin1String("{SLASH}"));
  if (slash >= 0) name = name.mid(slash + 7);
  name.remove(QLatin1String("[CLOUDFILE]"));
  name.remove(QLatin1String("[CLOUDFOLDER]"));
  return name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
}

CString RewriteAttachments(const CString& attachments, const CString& key, const CString& savedFolder) {
  QStringList entries = attachments.split(QLatin1Char('/'));
  for (QString& entry : entries) {
    if (UsesJoinedAttachmentEntries() && entry.contains(QLatin1String("||"))) {
      const QStringList parts = entry.split(QLatin1String("||"));
      if (parts.size() >= 2 && !parts[1].isEmpty() && parts[1] != QLatin1String("\\")) continue;
      entry = parts[0];
    }
    const int last = entry.lastIndexOf(QLatin1Char('\\'));
    const CString location = last >= 0 ? entry.left(last) : entry;
    const CString tail = last >= 0 ? entry.mid(last + 1) : CString();
    if (EntryName(location) == key) entry = savedFolder + QLatin1Char('\\') + tail;
  }
  return entries.join(QLatin1Char('/'));
}

}  // namespace

void CNoteStore::SetAttachmentSavedPath(const CString& id, const CString& fileName, const CString& savedFolder,
                                        const CString& alternativeName) {
  DatabaseInterface& db = Store().Database();
  const BoundCondition key = NoteKey(id);
  CStringTable rows;
  CString attachments;
  if (db.QueryBound(QStringLiteral("SELECT sAttach FROM tblMessage WHERE ") + key.sql, key.values, rows) &&
      rows.GetSize() == 1)
    attachments = rows.GetCell(0, 0);
  CString name = alternativeName.isEmpty() ? fileName : alternativeName;
  name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
  const BuiltStatement built = BuildStoreUpdate(STORE_TABLE_MESSAGE, key,
                                                {{"sAttach", RewriteAttachments(attachments, name, savedFolder)}});
  if (!RunBuilt(db, built)) return;
  MirrorNoteChange(Store().Database(), built, QStringLiteral("MOD_MESSAGE"), id);
  Store().StampNoteSyncMark();
}

void CNoteStore::ReleaseDueReservedMessages() {
  DatabaseInterface& db = Store().Database();
  const CString now = MakeTimeKey(18);
  BoundCondition where = StrictOwnerCondition();
  if (GetMessageVersion() == 2) {
    where.And(QStringLiteral("cIsSend<>'Y'"));
  } else {
    where.And(QStringLiteral("(sSenderId<>? OR instr(sReceivers, ?)>0)"),
              {GetMyUserId(), GetMyUserId() + QLatin1Char('\\') + GetMyName()});
  }
  where.And(QStringLiteral("sReservedDate IS NOT NULL AND sReservedDate<>'' AND sReservedDate<=?"), {now});
  CStringTable rows;
  db.QueryBound(QStringLiteral("SELECT sMsgId, sSenderId, sSenderName, sSubject, sContent, sDeleted FROM "
                               "tblMessage WHERE ") + where.sql,
                where.values, rows);
  const NoteTargets targets = CurrentNoteTargets();
  for (int r = 0; r < rows.GetSize(); ++r) {
    const CString id = rows.GetCell(r, 0);
    const CString senderId = rows.GetCell(r, 1);
    const CString subject = PlainBody(rows.GetCell(r, 3));
    const CString content = PlainBody(rows.GetCell(r, 4));
    if (rows.GetCell(r, 5) != QLatin1String("Y")) {
      const NoteToast toast{1, subject.isEmpty() ? content : subject, id, senderId, rows.GetCell(r, 2)};
      if (!RefillOpenNotice(1, senderId, toast)) RaiseNoteToast(toast);
      PostMessage(targets.mainWindow, UM_FLASH_WINDOW, 0, 0);
    }
    const BuiltStatement built = BuildStoreUpdate(STORE_TABLE_MESSAGE, NoteKey(id), {{"sReservedDate", ""}});
    if (RunBuilt(db, built)) MirrorNoteChange(Store().Database(), built, QStringLiteral("MOD_MESSAGE"), id);
  }
  if (rows.GetSize() > 0) {
    PostListChanged(targets.noteTab, NOTE_LIST_RECEIVED);
    PostListChanged(targets.notesBox, NOTE_LIST_RECEIVED);
  }
  Store().StampNoteSyncMark();
}

void CNoteStore::ResetUnreadMessageCount() {
  CStringArray ids;
  GetMyOwnerIds(ids);
  if (ids.isEmpty()) return;
  DatabaseInterface& db = Store().Database();
  const BoundCondition owner = StrictOwnerCondition();
  const int notes =
      CountRows(db, QStringLiteral("SELECT COUNT(*) FROM tblMessage WHERE cRead='N' AND ") + owner.sql, owner.values);
  const int alarms =
      CountRows(db, QStringLiteral("SELECT COUNT(*) FROM tblAlarm WHERE cRead='N' AND ") + owner.sql, owner.values);
  const NoteTargets targets = CurrentNoteTargets();
  if (targets.separateAlarmTab && targets.alarmTab != 0) PostMessage(targets.alarmTab, UM_NOTE_UNREAD_COUNTS, 0, alarms);
  if (targets.noteTab != 0)
    PostMessage(targets.noteTab, UM_NOTE_UNREAD_COUNTS, notes, targets.separateAlarmTab ? 0 : alarms);
  if (targets.notesBox != 0) PostMessage(targets.notesBox, UM_NOTE_UNREAD_COUNTS, notes, alarms);
}
