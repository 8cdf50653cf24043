// Deletes of notes and note folders (tblMessage, tblMessageBox) and of buddy-folder
// entries (tblMyFolder), with the notices the note lists get afterwards.
//
// The note-folder option and the note-box mask of the site edition decide how a
// note filed in folders goes: under mask bit 4 a note deleted from one folder of
// several only leaves that folder, and under bit 2 deleting a folder unfiles its
// notes. USE_MESSAGE_BOX keeps bookmarked notes.
//
// Every delete is mirrored once its local statement succeeded; in the typed-record
// mode each note it removes gets its own DEL_MESSAGE record, looked up before the
// delete (else the next sync would bring the rest back).
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/note_change_record.h"
#include "storage/note_folder_list.h"
#include "storage/note_messages.h"
#include "storage/note_store.h"
#include "storage/note_store_values.h"
#include "storage/note_targets.h"
#include "storage/server_database_mirror.h"
#include "storage/server_database_records.h"
#include "storage/store_statements.h"

namespace {

const CString kAllFolders = QStringLiteral("%ALLGROUP%");
constexpr int kNoteBoxUnfilesOnFolderDelete = 2;
constexpr int kNoteBoxFolderRules = 4;
// Ids bound per statement, well below SQLite's 999 variables with the owner ids.
constexpr qsizetype kIdsPerStatement = 500;

bool NoteFolderOption() { return qv::SiteValues().Get(&SiteEditionValues::noteFolderOption); }
bool NoteBoxMaskHas(int bit) { return (qv::SiteValues().Get(&SiteEditionValues::noteBoxMask) & bit) != 0; }
bool KeepsBookmarkedNotes() { return Switches().useMessageBox.load() != 0; }

bool IsStandardNoteBox(const CString& box) {
  static const char* const kStandard[] = {"ReceiveMessage", "SendMessage", "Message", "OldMessage",
                                          "SendOldMessage", "ReceiveOldMessage", "ProductInfo"};
  if (box.isEmpty()) return true;
  for (const char* name : kStandard)
    if (box == QLatin1String(name)) return true;
  return false;
}

BoundCondition OwnedAnd(const CString& clause, const CStringArray& values, const CString& prefix = CString()) {
  BoundCondition where;
  where.And(clause, values);
  const BoundCondition owner = StrictOwnerCondition(prefix);
  return where.And(owner.sql, owner.values);
}

CString Placeholders(qsizetype count) {
  QStringList marks;
  for (qsizetype i = 0; i < count; ++i) marks << QStringLiteral("?");
  return marks.join(QLatin1Char(','));
}

// The ids in pieces a statement can bind.
std::vector<CStringArray> IdChunks(const CStringArray& ids) {
  std::vector<CStringArray> chunks;
  for (qsizetype from = 0; from < ids.size(); from += kIdsPerStatement) chunks.push_back(ids.mid(from, kIdsPerStatement));
  return chunks;
}

// "'a','b'": the ids as the change record names them, quotes doubled.
CString QuotedIdList(const CStringArray& ids) {
  QStringList quoted;
  for (const CString& id : ids) quoted << QLatin1Char('\'') + EscapeSqlQuotes(id) + QLatin1Char('\'');
  return quoted.join(QLatin1Char(','));
}

// Runs a delete of notes and mirrors it after it succeeded.
bool RunNoteDelete(DatabaseInterface& db, const BoundCondition& where) {
  const BuiltStatement built = BuildStoreDelete(STORE_TABLE_MESSAGE, where);
  ChangeRecords records;
  if (IsMirrorFamilyOn(SDB_MESSAGE) && IsTypedRecordMode())
    records = CollectNoteDeleteRecordsFor(db, TypedRecordOwnerId(), where.sql, where.values);
  return ExecuteAndMirror(db, SDB_MESSAGE, {built.sql, built.values, built.request},
                          [&records] { SendChangeRecords(records); });
}

BoundCondition SingleNoteCondition(const CString& id) {
  return OwnedAnd(KeepsBookmarkedNotes() ? QStringLiteral("sBookMark!='Y' AND sMsgId=?") : QStringLiteral("sMsgId=?"),
                  {id});
}

// The ids among the given that are bookmarked notes of the user.
CStringArray BookmarkedAmong(DatabaseInterface& db, const CStringArray& ids) {
  CStringArray found;
  for (const CStringArray& chunk : IdChunks(ids)) {
    const BoundCondition where =
        OwnedAnd(QStringLiteral("sBookMark='Y' AND sMsgId IN (%1)").arg(Placeholders(chunk.size())), chunk);
    CStringTable rows;
    if (!db.QueryBound(QStringLiteral("SELECT sMsgId FROM tblMessage WHERE ") + where.sql, where.values, rows))
      continue;
    for (int r = 0; r < rows.GetSize(); ++r) found << rows.GetCell(r, 0);
  }
  return found;
}

CStringArray WithoutIds(const CStringArray& ids, const CStringArray& removed) {
  CStringArray kept;
  for (const CString& id : ids)
    if (!removed.contains(id)) kept << id;
  return kept;
}

// The notes (id, folder list) among the ids, bookmarked ones left out under
// USE_MESSAGE_BOX.
bool NotesWithFolders(DatabaseInterface& db, const CStringArray& ids, CStringTable& rows) {
  const CString match = ids.size() == 1 ? QStringLiteral("A.sMsgId=?")
                                        : QStringLiteral("A.sMsgId IN (%1)").arg(Placeholders(ids.size()));
  const BoundCondition where =
      OwnedAnd(KeepsBookmarkedNotes() ? match + QStringLiteral(" AND A.sBookMark='N'") : match, ids, "A.");
  return db.QueryBound(QStringLiteral("SELECT A.sMsgId, A.sGroup FROM tblMessage AS A LEFT OUTER JOIN tblMessageBox "
                                      "AS B ON A.sGroup=B.sGroupId WHERE ") + where.sql,
                       where.values, rows);
}

void PostListChanged(HWND hwnd) {
  if (!hwnd) return;
  PostWithNoteId(hwnd, UM_NOTE_LIST_CHANGED, NOTE_LIST_RECEIVED, nullptr);
  PostWithNoteId(hwnd, UM_NOTE_LIST_CHANGED, NOTE_LIST_SENT, nullptr);
}

void SendDeletedRecord(const NoteTargets& targets, const CString& firstText) {
  NoteChangeRecord record(NOTE_CHANGE_DELETED);
  record.Set(NCF_ID, firstText);
  record.SendTo(targets.noteTab, targets.noteTab, NOTE_LIST_BOTH);
  record.SendTo(targets.notesBox, targets.noteTab, NOTE_LIST_BOTH);
}

}  // namespace

// Deletes each of the notes, or takes the folder out of its list when it is filed in
// others too. False at the first delete that fails.
bool CNoteStore::DeleteOrUnfileNotes(const CStringArray& ids, const CString& folderId) {
  DatabaseInterface& db = Store().Database();
  for (const CStringArray& chunk : IdChunks(ids)) {
    CStringTable rows;
    if (!NotesWithFolders(db, chunk, rows)) return false;
    for (int r = 0; r < rows.GetSize(); ++r) {
      const CString noteId = rows.GetCell(r, 0);
      const CString folders = rows.GetCell(r, 1);
      if (HoldsSeveralFolders(folders)) {
        SetMessageGroup(noteId, RemoveFolderFromList(folders, folderId));
      } else if (!RunNoteDelete(db, SingleNoteCondition(noteId))) {
        return false;
      }
    }
  }
  return true;
}

bool CNoteStore::DeleteMessage(const CString& id, const CString& box, bool notifyNotesBox) {
  DatabaseInterface& db = Store().Database();
  const bool folderOption = NoteFolderOption();
  const bool folderRules = folderOption && NoteBoxMaskHas(kNoteBoxFolderRules);
  if (folderRules && !IsStandardNoteBox(box)) {
    if (!DeleteOrUnfileNotes({id}, box)) return false;
  } else if (folderRules) {
    // A note of a standard box goes as a list delete takes it; announcing a delete
    // that never happened would leave the note in the file for the next load.
    if (KeepsBookmarkedNotes() && BookmarkedAmong(db, {id}).contains(id)) return false;
    if (!RunNoteDelete(db, SingleNoteCondition(id))) return false;
  } else {
    // A bookmarked note stays when bookmarks are kept, and nobody is told.
    if (!folderOption && KeepsBookmarkedNotes() && BookmarkedAmong(db, {id}).contains(id)) return true;
    if (!RunNoteDelete(db, SingleNoteCondition(id))) return false;
  }
  Store().QueueResetUnreadMessageCount();
  const NoteTargets targets = CurrentNoteTargets();
  if (GetMessageVersion() == 2) {
    SendDeletedRecord(targets, id);
  } else {
    PostListChanged(targets.noteTab);
    if (notifyNotesBox) PostListChanged(targets.notesBox);
  }
  Store().StampNoteSyncMark();
  return true;
}

bool CNoteStore::DeleteMessages(const CStringArray& ids, const CString& box) {
  DatabaseInterface& db = Store().Database();
  CStringArray remaining = ids;
  if (NoteFolderOption() && NoteBoxMaskHas(kNoteBoxFolderRules) && !IsStandardNoteBox(box)) {
    remaining = WithoutIds(remaining, BookmarkedAmong(db, remaining));
    if (!DeleteOrUnfileNotes(remaining, box)) return false;
  } else {
    if (KeepsBookmarkedNotes()) {
      remaining = WithoutIds(remaining, BookmarkedAmong(db, remaining));
      if (remaining.isEmpty()) return false;
    }
    for (const CStringArray& chunk : IdChunks(remaining)) {
      const CString match = QStringLiteral("sMsgId IN (%1)").arg(Placeholders(chunk.size()));
      if (!RunNoteDelete(db, OwnedAnd(KeepsBookmarkedNotes() ? QStringLiteral("sBookMark!='Y' AND ") + match : match,
                                      chunk)))
        return false;
    }
  }
  Store().QueueResetUnreadMessageCount();
  const NoteTargets targets = CurrentNoteTargets();
  SendDeletedRecord(targets, QuotedIdList(remaining));
  if (targets.notesBox) PostFolderUnreadCount(targets.notesBox, kAllFolders, 0);
  Store().StampNoteSyncMark();
  return true;
}

bool CNoteStore::DeleteMessageFolder(const CString& folderId) {
  CStringTable notes;
  SelectFolderMessages(notes, folderId);
  if (NoteFolderOption()) {
    for (int r = 0; r < notes.GetSize(); ++r) {
      const CString noteId = notes.GetCell(r, 0);
      if (NoteBoxMaskHas(kNoteBoxUnfilesOnFolderDelete))
        SetMessageGroup(noteId, RemoveFolderFromList(notes.GetCell(r, 1), folderId));
      else
        DeleteMessage(noteId, CString(), true);
    }
  }
  const BuiltStatement built =
      BuildStoreDelete(STORE_TABLE_MESSAGE_BOX, OwnedAnd(QStringLiteral("sGroupId=?"), {folderId}));
  const bool deleted = ExecuteAndMirror(Store().Database(), SDB_MESSAGE, {built.sql, built.values, built.request},
                                        TypedRecordSender(), TypedRecordRule::Ignored);
  if (!deleted) return false;
  ForgetMessageBox(folderId);
  const NoteTargets targets = CurrentNoteTargets();
  PostListChanged(targets.noteTab);
  PostListChanged(targets.notesBox);
  return true;
}

bool CNoteStore::DeleteMessagesBeforeDate(const CString& date) {
  if (!IsDigitsOnly(date)) return false;
  const BuiltStatement built = BuildStoreDelete(STORE_TABLE_MESSAGE, OwnedAnd(QStringLiteral("sDate <= ?"), {date}));
  const CString owner = TypedRecordOwnerId();
  if (!ExecuteAndMirror(Store().Database(), SDB_MESSAGE, {built.sql, built.values, built.request},
                        [&] { SendNoteDeleteBeforeRecord(date, owner); }))
    return false;
  Store().QueueResetUnreadMessageCount();
  const NoteTargets targets = CurrentNoteTargets();
  PostListChanged(targets.noteTab);
  PostListChanged(targets.notesBox);
  Store().StampNoteSyncMark();
  return true;
}

bool CNoteStore::DeleteMyFolder(const CString& folderId) {
  const BoundCondition where = OwnedAnd(QStringLiteral("sFolderId=?"), {folderId});
  return Store().Database().Execute(QStringLiteral("DELETE FROM tblMyFolder WHERE ") + where.sql, where.values);
}

void CNoteStore::ForgetMessageBox(const CString& folderId) {
  std::lock_guard lock(folderLock_);
  for (auto it = folders_.begin(); it != folders_.end(); ++it) {
    if (it->id != folderId) continue;
    folders_.erase(it);
    return;
  }
}
