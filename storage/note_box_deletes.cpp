// Deletes of alarms, of whole boxes of notes and of block-list entries, and the read
// the old-note import starts from. Note deletes are mirrored to the server database
// once they ran; alarm and block-list deletes stay local. After a delete of notes or
// alarms the store queues the unread recount, tells the note views and stamps the
// sync marks.
#include "common/id_list.h"
#include "common/site_values.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/delete_switches.h"
#include "storage/like_pattern.h"
#include "storage/note_folder_list.h"
#include "storage/note_messages.h"
#include "storage/note_store_values.h"
#include "storage/note_targets.h"
#include "storage/owner_condition.h"
#include "storage/server_database_records.h"
#include "storage/statement_builders.h"
#include "storage/store_deletes.h"
#include "storage/store_server_notices.h"
#include "storage/store_statements.h"
#include "storage/text_deletes.h"

namespace {

constexpr UINT_PTR kListAlarms = 1;
constexpr UINT_PTR kListReceived = 4;
constexpr UINT_PTR kListSent = 8;

CString SenderList() { return BuildSqlOrList(OwnerConditionIds(), CString(), QStringLiteral("sSenderId")); }

// Notes whose scheduled sending is due by the cut-off key (or that have none).
CString ReservedDue(const CString& cutOffKey) {
  return " ( sReservedDate is null or sReservedDate = '' or sReservedDate = 'null' or sReservedDate = 'NULL' or "
         "sReservedDate < " + Quoted(cutOffKey) + " )";
}

CString DatedUpTo(const CString& date) {
  return " ( sDate is null or sDate = '' or sDate = 'null' or sDate = 'NULL' or sDate <= " + Quoted(date) + " )";
}

// Received notes: under the second generation any note the user did not send; else a
// note from someone else or one the user is among the receivers of ("id\name").
CString ReceivedCondition() {
  if (GetMessageVersion() == 2) return QStringLiteral(" ( cIsSend <> 'Y' ) AND");
  const CString me = EscapeSqlQuotes(GetMyUserId());
  return " ( sSenderId <> '" + me + "' OR " + ContainsConditionText("sReceivers", GetMyUserId() + "\\" + GetMyName()) +
         " ) AND";
}

CString KeepBookmarked() { return Switches().useMessageBox ? QStringLiteral("sBookMark!='Y' AND ") : CString(); }

// The folder id's whole item in a "," list column: folder 3 is not folder 13.
CString FolderItemText(const CString& column, const CString& folderId) {
  return "instr(',' || " + column + " || ',', ',' || " + Quoted(folderId) + " || ',')>0";
}

// A note delete: the typed records name the notes, so they are read before the rows go.
bool RunNoteDelete(DatabaseInterface& db, const CString& condition) {
  ChangeRecords records;
  if (IsTypedRecordModeFor(SDB_MESSAGE)) records = CollectNoteDeleteRecordsFor(db, TypedRecordOwnerId(), condition);
  return RunTextDelete(db, SDB_MESSAGE, MakeTextDelete(STORE_TABLE_MESSAGE, condition),
                       [&records] { SendChangeRecords(records); });
}

CString FourColumnSearch(const CString& search) {
  return "(" + ContainsConditionText("sContent", search) + " OR " + ContainsConditionText("sAttach", search) + " OR " +
         ContainsConditionText("sSenderName", search) + " OR " + ContainsConditionText("sReceiverNames", search) + ")";
}

// The search over the fields the bits name; empty when no bit is set.
CString FieldSearch(const CString& search, int bits) {
  static const std::pair<int, const char*> kFields[] = {
      {1, "sContent"}, {2, "sAttach"}, {4, "sSenderName"}, {8, "sReceiverNames"}, {16, "sSenderPart"}};
  QStringList parts;
  for (const auto& [bit, column] : kFields) {
    if (bits & bit) parts << ContainsConditionText(QString::fromLatin1(column), search);
  }
  return parts.isEmpty() ? CString() : " (" + parts.join(QLatin1String(" OR ")) + ")";
}

bool IsBoxName(const CString& box) {
  static const QStringList kNames = {"ReceiveMessage", "SendMessage",       "Message",     "OldMessage",
                                     "SendOldMessage", "ReceiveOldMessage", "ProductInfo", "Notify"};
  return kNames.contains(box);
}

bool IsDateArgument(const CString& date) { return date.isEmpty() || IsDigitsOnly(date); }

}  // namespace

bool CStoreDeletes::ListNotesWithOriginalNames(CStringTable& rows) {
  if (!HasOwnIds()) return false;
  return Store().Database().Query(
      "SELECT sMsgId, sContent, sAttach, sReceivers, sReceiverNames, sAttachOriginal FROM tblMessage WHERE "
      "sAttachOriginal != '' AND " + OwnerConditionText(),
      rows);
}

void CStoreDeletes::FinishNoteDelete(UINT_PTR listKind) {
  Store().QueueResetUnreadMessageCount();
  const NoteTargets targets = CurrentNoteTargets();
  PostWithNoteId(listKind == kListAlarms ? targets.AlarmTarget() : targets.noteTab, UM_NOTE_LIST_CHANGED, listKind,
                 nullptr);
  PostWithNoteId(targets.notesBox, UM_NOTE_LIST_CHANGED, listKind, nullptr);
  if (listKind == kListAlarms) {
    Store().StampNotiSyncMark();
  } else {
    Store().StampNoteSyncMark();
  }
}

bool CStoreDeletes::DeleteAlarm(const CString& alarmId) {
  if (!HasOwnIds()) return false;
  const OwnerCondition owner = MakeOwnerCondition();
  CStringArray values{alarmId};
  values.append(owner.values);
  const CString keep = Switches().useMessageBox ? "(sBookMark!='Y' OR sBookMark is null) AND " : "";
  if (!Store().Database().Execute("DELETE FROM tblAlarm WHERE sMsgId=? AND " + keep + owner.sql, values))
    return false;
  FinishNoteDelete(kListAlarms);
  return true;
}

bool CStoreDeletes::DeleteAlarmsBefore(const CString& date) {
  if (!HasOwnIds()) return false;
  const OwnerCondition owner = MakeOwnerCondition();
  CStringArray values{date};
  values.append(owner.values);
  if (!Store().Database().Execute("DELETE FROM tblAlarm WHERE sReceiveDate<=? AND " + owner.sql, values))
    return false;
  FinishNoteDelete(kListAlarms);
  return true;
}

bool CStoreDeletes::DeleteAllMessages(bool received) {
  if (!HasOwnIds()) return false;
  const CString box = received ? ReceivedCondition() + ReservedDue(MakeTimeKey(GetReservedDateKeyLength()))
                               : " " + SenderList();
  if (!RunNoteDelete(Store().Database(), KeepBookmarked() + box + " AND " + OwnerConditionText())) return false;
  FinishNoteDelete(received ? kListReceived : kListSent);
  return true;
}

bool CStoreDeletes::DeleteFolderNotes(const CString& box, bool unreadOnly) {
  CDBEmulator& store = Store();
  DatabaseInterface& db = store.Database();
  CStringTable rows;
  const CString unread = unreadOnly ? "cRead<>'Y' AND " : "";
  const CString bookmark = Switches().useMessageBox ? "A.sBookMark = 'N' AND " : "";
  if (!db.Query("SELECT A.sMsgId, A.sGroup FROM tblMessage AS A WHERE " + FolderItemText("A.sGroup", box) +
                    " AND " + unread + bookmark + OwnerConditionText("A."),
                rows))
    return false;
  for (int r = 0; r < rows.GetSize(); ++r) {
    const CString id = rows.GetCell(r, 0);
    const CString folders = rows.GetCell(r, 1);
    if (folders.contains(QLatin1Char(','))) {
      store.SetMessageGroup(id, RemoveFolderFromList(folders, box));
      continue;
    }
    if (!RunNoteDelete(db, KeepBookmarked() + "sMsgId=" + Quoted(id) + " AND " + unread + OwnerConditionText()))
      return false;
  }
  return true;
}

bool CStoreDeletes::DeleteBoxMessages(int kind, const CString& search, const CString& box, bool unreadOnly,
                                      int fieldBits, const CString& fromDate, const CString& toDate) {
  if (!HasOwnIds() || !IsDateArgument(fromDate) || !IsDateArgument(toDate)) return false;
  DatabaseInterface& db = Store().Database();
  bool alarmsToo = false;
  const SiteEditionValues site = qv::SiteValues().Get();
  if (site.noteFolderOption && (site.noteBoxMask & 4) && !box.isEmpty() && !IsBoxName(box)) {
    if (!DeleteFolderNotes(box, unreadOnly)) return false;
  } else {
    const CString unread = unreadOnly ? "cRead<>'Y' AND " : "";
    const CString cutOff = MakeTimeKey(18);
    CString boxCondition;
    if (kind == 4 && box == QLatin1String("ReceiveMessage")) {
      boxCondition = " ( cIsSend <> 'Y' ) AND" + ReservedDue(cutOff);
    } else if (kind == 8 && box == QLatin1String("SendMessage")) {
      boxCondition = " " + SenderList();
    } else if (kind == 6 && box == QLatin1String("ReceiveOldMessage")) {
      boxCondition = " ( cIsSend <> 'Y' ) AND sImage='OldMsg' AND" + ReservedDue(cutOff);
    } else if (kind == 10 && box == QLatin1String("SendOldMessage")) {
      boxCondition = " " + SenderList() + " AND sImage='OldMsg'";
    } else if (search.isEmpty()) {
      if (box == QLatin1String("Message")) {
        boxCondition = "(sImage != 'OldMsg' AND sImage != 'GOODS')";
        alarmsToo = true;
      } else if (box == QLatin1String("ProductInfo")) {
        boxCondition = "(sImage = 'GOODS')";
      } else if (box == QLatin1String("OldMessage")) {
        boxCondition = "(sImage = 'OldMsg')";
      } else {
        boxCondition = "(" + FolderItemText("sGroup", box) + ")";
      }
    } else if (box == QLatin1String("ProductInfo")) {
      boxCondition = "(sImage = 'GOODS') AND " + FourColumnSearch(search);
    } else if (box == QLatin1String("OldMessage")) {
      boxCondition = "(sImage = 'OldMsg') AND " + FourColumnSearch(search);
    } else if (box == QLatin1String("Message")) {
      alarmsToo = true;
      if (IsNoteSearchFieldSwitch()) {
        const CString fields = FieldSearch(search, fieldBits);
        if (fields.isEmpty()) return false;
        boxCondition = "(sImage != 'OldMsg' AND sImage != 'GOODS') AND" + fields;
      } else {
        boxCondition = "(sImage != 'OldMsg' AND sImage != 'GOODS') AND " + FourColumnSearch(search);
      }
    } else {
      return false;
    }

    if (kind != 1) {
      CString condition = "sBookMark!='Y' AND " + unread + boxCondition + " AND " + OwnerConditionText();
      if (!fromDate.isEmpty()) condition += " AND sDate >= " + PadTimeKey(fromDate, 18, true);
      if (!toDate.isEmpty()) condition += " AND sDate <= " + toDate + "9999999999";
      if (!RunNoteDelete(db, condition)) return false;
    }
    if (kind == 1 || alarmsToo) {
      CString statement = "DELETE FROM tblAlarm WHERE (sBookMark!='Y' OR sBookMark is null) AND " + unread;
      if (!search.isEmpty()) {
        statement += "( " + ContainsConditionText("sSenderName", search) + " OR " +
                     ContainsConditionText("sMsgTitle", search) + " OR " + ContainsConditionText("sMsgContent", search);
        // Searching for one's own name also finds the alarms addressed to oneself.
        statement += search == GetMyName() ? " OR sReceiverId=" + Quoted(GetMyUserId()) + " ) AND " : ") AND ";
      }
      statement += OwnerConditionText();
      if (!fromDate.isEmpty()) statement += " AND sReceiveDate >= " + PadTimeKey(fromDate, 18, true);
      if (!toDate.isEmpty()) statement += " AND sReceiveDate <= " + toDate + "9999999999";
      if (!db.ExecuteSql(statement)) return false;
    }
  }
  Store().QueueResetUnreadMessageCount();
  const NoteTargets targets = CurrentNoteTargets();
  PostWithNoteId(targets.noteTab, UM_NOTE_LIST_CHANGED, kListReceived, nullptr);
  PostWithNoteId(targets.noteTab, UM_NOTE_LIST_CHANGED, kListSent, nullptr);
  if (kind == 1 || alarmsToo) PostWithNoteId(targets.AlarmTarget(), UM_NOTE_LIST_CHANGED, kListAlarms, nullptr);
  if (targets.notesBox != 0) {
    PostWithNoteId(targets.notesBox, UM_NOTE_LIST_CHANGED, kListReceived, nullptr);
    PostFolderUnreadCount(targets.notesBox, "%ALLGROUP%", 0);
  }
  Store().StampNotiSyncMark();
  Store().StampNoteSyncMark();
  return true;
}

bool CStoreDeletes::DeleteBoxMessagesBefore(bool received, const CString& date, bool badge) {
  if (!HasOwnIds()) return false;
  const CString box = received ? ReceivedCondition() + DatedUpTo(date) : " " + SenderList() + " AND" + DatedUpTo(date);
  const CString condition = KeepBookmarked() + box + " AND " + OwnerConditionText();
  // The count goes out before the delete, so it still holds the notes being deleted.
  if (received && badge && IsBadgeCountOn()) SendBadgeCount(IntToString(Store().GetUnreadCount("", true, false, false)));
  if (!RunNoteDelete(Store().Database(), condition)) return false;
  FinishNoteDelete(received ? kListReceived : kListSent);
  return true;
}

bool CStoreDeletes::DeleteBlockUsers(const CString& type, const CStringArray& userIds) {
  if (!HasOwnIds()) return false;
  const OwnerCondition owner = MakeOwnerCondition();
  const CString statement = "DELETE FROM tblBlockUser WHERE cType =? AND " + owner.sql + " AND sUserId = ? ; ";
  for (const CString& id : userIds) {
    CStringArray values{type};
    values.append(owner.values);
    values << id;
    if (!Store().Database().Execute(statement, values)) return false;
  }
  return true;
}
