#include "storage/alarm_store.h"

#include "common/session_state.h"
#include "common/time_key.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/like_pattern.h"
#include "storage/note_change_record.h"
#include "storage/note_messages.h"
#include "storage/note_store_common.h"
#include "storage/note_store_values.h"
#include "storage/note_targets.h"
#include "storage/table_definition.h"

namespace {

bool IsAlarmColumn(const CString& name) {
  for (const TABLE_COLUMN& column : GetTableDefinition(STORE_TABLE_ALARM).columns)
    if (column.name == name) return true;
  return false;
}

BoundCondition AlarmKey(const CString& id) {
  BoundCondition where;
  where.And("sMsgId=?", {id});
  const BoundCondition owner = StrictOwnerCondition();
  return where.And(owner.sql, owner.values);
}

// The alarm list and the open notes box, each with its own handle as wParam.
void SendToAlarmLists(const NoteChangeRecord& record) {
  const NoteTargets targets = CurrentNoteTargets();
  const HWND list = targets.AlarmTarget();
  record.SendTo(list, list, NOTE_LIST_ALARMS);
  record.SendTo(targets.notesBox, targets.notesBox, NOTE_LIST_ALARMS);
}

// Sender, title or body hold the word; the user's own display name also finds the
// alarms addressed to the user.
void AddAllFieldsSearch(BoundCondition& where, const CString& word) {
  CString clause = "(" + ContainsCondition("A.sSenderName") + " OR " + ContainsCondition("A.sMsgTitle") + " OR " +
                   ContainsCondition("A.sMsgContent");
  CStringArray values{ContainsPattern(word), ContainsPattern(word), ContainsPattern(word)};
  if (!word.isEmpty() && word == GetMyName()) {
    clause += " OR A.sReceiverId=?";
    values << GetMyUserId();
  }
  where.And(clause + ")", values);
}

CString AlarmOrder(const CString& sortKey, int ascending) {
  const CString dir = ascending != 0 ? " ASC" : " DESC";
  if (sortKey == QLatin1String("sDate"))
    return " ORDER BY A.sReceiveDate" + (GetMessageVersion() == 2 ? dir : CString(" DESC"));
  if (sortKey == QLatin1String("Name")) return " ORDER BY A.sSenderName" + dir;
  if (sortKey == QLatin1String("BookMark")) return " ORDER BY A.sBookMark" + dir + ", A.sReceiveDate DESC";
  if (sortKey == QLatin1String("UnRead")) return " ORDER BY A.cRead ASC, A.sReceiveDate DESC";
  return {};
}

}  // namespace

CDBEmulator& CAlarmStore::Store() { return static_cast<CDBEmulator&>(*this); }

bool CAlarmStore::InsertAlarm(const CString& id, const CString& receiverId, const CString& senderName,
                              const CString& receiveDate, const CString& title, const CString& content,
                              const CString& url, const CString& type, const CString& systemTitle) {
  if (GetAlarmListMode() == 1) return true;  // this site keeps no local alarm list
  if (!Store().Database().Execute(
          "INSERT INTO tblAlarm (sMsgId, sReceiverId, sSenderName, sReceiveDate, sMsgTitle, sMsgContent, sMsgUrl, "
          "cRead, sOwnerId, sType, sSystemTitle) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?)",
          {id, receiverId, senderName, receiveDate, title, content, url, GetOwnerId(), type, systemTitle}))
    return false;
  Store().QueueResetUnreadMessageCount();
  const NoteTargets targets = CurrentNoteTargets();
  const HWND list = targets.AlarmTarget();
  if (GetMessageVersion() == 2) {
    NoteChangeRecord record(NOTE_CHANGE_NEW);
    record.Set(NCF_ID, id).Set(NCF_SENDER_NAME, senderName).Set(NCF_RECEIVERS, receiverId);
    record.Set(NCF_BODY, title.isEmpty() ? PlainBody(content) : title).Set(NCF_LINK, YesNo(!url.isEmpty()));
    record.Set(NCF_BOOKMARK, "N").Set(NCF_READ_CONFIRM, "N").Set(NCF_DATE, receiveDate).Set(NCF_READ, "N");
    record.Set(NCF_DELETED, "N").Set(NCF_IS_SEND, "N");
    record.SendTo(list, list, NOTE_LIST_ALARMS);
    if (!IsReservedSyncActive()) record.SendTo(targets.notesBox, targets.noteTab, NOTE_LIST_ALARMS);
  } else if (!IsReservedSyncActive()) {
    PostWithNoteId(list, UM_NOTE_LIST_CHANGED, NOTE_LIST_ALARMS, &id);
    PostWithNoteId(targets.notesBox, UM_NOTE_LIST_CHANGED, NOTE_LIST_ALARMS, &id);
  }
  Store().StampNotiSyncMark();
  return true;
}

bool CAlarmStore::UpdateAlarmColumn(const CString& id, const CString& column, const CString& value) {
  if (!IsAlarmColumn(column)) return false;  // a column name cannot be bound
  Store().StampNotiSyncMark();
  BoundCondition where = AlarmKey(id);
  CStringArray values{value};
  values.append(where.values);
  return Store().Database().Execute("UPDATE tblAlarm SET " + column + "=? WHERE " + where.sql, values);
}

int CAlarmStore::SetAlarmRead(const CString& id, bool read) {
  const CString flag = YesNo(read);
  if (!UpdateAlarmColumn(id, "cRead", flag)) return 0;
  Store().QueueResetUnreadMessageCount();
  if (GetMessageVersion() == 2) {
    NoteChangeRecord record(NOTE_CHANGE_READ);
    record.Set(NCF_ID, id).Set(NCF_READ, flag);
    SendToAlarmLists(record);
  } else {
    const NoteTargets targets = CurrentNoteTargets();
    PostWithNoteId(targets.AlarmTarget(), UM_NOTE_ROW_CHANGED, read ? 1 : 0, &id);
    PostWithNoteId(targets.notesBox, UM_NOTE_ROW_CHANGED, read ? 1 : 0, &id);
  }
  Store().StampNotiSyncMark();
  return 1;
}

bool CAlarmStore::MarkAllAlarmsReadInTable() {
  Store().StampNotiSyncMark();
  const BoundCondition owner = StrictOwnerCondition();
  return Store().Database().Execute("UPDATE tblAlarm SET cRead='Y' WHERE " + owner.sql, owner.values);
}

int CAlarmStore::SetAlarmsRead() {
  if (!MarkAllAlarmsReadInTable()) return 0;
  Store().QueueResetUnreadMessageCount();
  if (GetMessageVersion() == 2) {
    NoteChangeRecord record(NOTE_CHANGE_READ);
    record.Set(NCF_ID, "").Set(NCF_READ, "Y");
    SendToAlarmLists(record);
  } else {
    const CString none;
    PostWithNoteId(CurrentNoteTargets().AlarmTarget(), UM_NOTE_ROW_CHANGED, 1, &none);
  }
  return 1;
}

bool CAlarmStore::SetAlarmBookmark(const CString& id, bool bookmark) {
  const BoundCondition where = AlarmKey(id);
  CStringArray values{YesNo(bookmark)};
  values.append(where.values);
  if (!Store().Database().Execute("UPDATE tblAlarm SET sBookMark=? WHERE " + where.sql, values)) return false;
  NoteChangeRecord record(NOTE_CHANGE_BOOKMARK);
  record.Set(NCF_ID, id).Set(NCF_BOOKMARK, YesNo(bookmark));
  SendToAlarmLists(record);
  Store().StampNotiSyncMark();
  return true;
}

bool CAlarmStore::SetAlarmGroup(const CString& id, const CString& folderId) {
  const BoundCondition where = AlarmKey(id);
  CStringArray values{folderId};
  values.append(where.values);
  if (!Store().Database().Execute("UPDATE tblAlarm SET sGroup=? WHERE " + where.sql, values)) return false;
  NoteChangeRecord record(NOTE_CHANGE_FOLDER);
  record.Set(NCF_ID, id).Set(NCF_FOLDER, folderId);
  SendToAlarmLists(record);
  Store().StampNotiSyncMark();
  return true;
}

bool CAlarmStore::GetAlarm(const CString& id, CStringArray& out) {
  const BoundCondition where = AlarmKey(id);
  CStringTable rows;
  if (!Store().Database().QueryBound("SELECT sMsgId, sReceiverId, sSenderName, sReceiveDate, sMsgTitle, sMsgContent, "
                                     "sMsgUrl, cRead, sType, sSystemTitle FROM tblAlarm WHERE " + where.sql,
                                     where.values, rows) ||
      rows.GetSize() == 0)
    return false;
  rows.GetRow(0, out);
  return true;
}

bool CAlarmStore::GetAlarmWithGroup(const CString& id, CStringTable& table) {
  const BoundCondition where = AlarmKey(id);
  return Store().Database().QueryBound("SELECT sMsgId, sReceiverId, sSenderName, sReceiveDate, sMsgTitle, "
                                       "sMsgContent, sMsgUrl, cRead, sType, sSystemTitle, sBookMark, sGroup FROM "
                                       "tblAlarm WHERE " + where.sql,
                                       where.values, table);
}

bool CAlarmStore::SelectAlarms(CStringTable& table, int offset, int limit, const CString& searchField,
                               const CString& word, const CString& sortKey, int ascending, const CString& folderId,
                               int unreadOnly, int searchMask, const CString& dateFrom, const CString& dateTo) {
  table.Clear();
  BoundCondition where;
  if (unreadOnly != 0) where.And("A.cRead<>'Y'");
  if (!dateFrom.isEmpty()) where.And("A.sReceiveDate>=?", {PadTimeKey(dateFrom, 18, true)});
  if (!dateTo.isEmpty()) where.And("A.sReceiveDate<=?", {dateTo + "9999999999"});
  const BoundCondition owner = StrictOwnerCondition("A.");
  where.And(owner.sql, owner.values);
  if (searchField == QLatin1String("%ALLITEM%")) {
    AddAllFieldsSearch(where, word);
  } else if (word.isEmpty()) {
  } else if (!searchField.isEmpty()) {
    if (!IsAlarmColumn(searchField)) return false;  // a column name cannot be bound
    where.And(ContainsCondition("A." + searchField), {ContainsPattern(word)});
  } else if (searchMask == 7) {
    AddAllFieldsSearch(where, word);
  } else if ((searchMask & 4) != 0) {
    where.And(ContainsCondition("A.sSenderName"), {ContainsPattern(word)});
  } else if ((searchMask & 1) != 0) {
    where.And(ContainsCondition("A.sMsgTitle"), {ContainsPattern(word)});
  } else if ((searchMask & 2) != 0) {
    where.And(ContainsCondition("A.sMsgContent"), {ContainsPattern(word)});
  }
  if (!folderId.isEmpty()) where.And("B.sGroupId=?", {folderId});
  CString sql =
      "SELECT A.sMsgId, A.sReceiverId, A.sSenderName, A.sReceiveDate, A.sMsgTitle, A.sMsgContent, A.sMsgUrl, "
      "A.cRead, A.sSystemTitle, A.sBookMark, B.sGroupName, A.sGroup FROM tblAlarm AS A LEFT OUTER JOIN "
      "tblMessageBox AS B ON A.sGroup = B.sGroupId WHERE " + where.sql + AlarmOrder(sortKey, ascending);
  if (limit > 0) {
    sql += QStringLiteral(" LIMIT %1").arg(limit);
  } else if (offset > 0) {
    sql += " LIMIT -1";  // an offset needs a limit to be valid SQL
  }
  if (offset > 0) sql += QStringLiteral(" OFFSET %1").arg(offset);
  return Store().Database().QueryBound(sql, where.values, table);
}

void CAlarmStore::GetLatestAlarmDate(CString& out) {
  BoundCondition where = StrictOwnerCondition();
  if (KeepsBookmarkedAlarms()) where.And("(sBookMark IS NULL OR sBookMark<>'Y')");
  CStringTable rows;
  out.clear();
  if (Store().Database().QueryBound("SELECT sReceiveDate FROM tblAlarm WHERE " + where.sql +
                                        " ORDER BY sReceiveDate DESC LIMIT 1",
                                    where.values, rows) &&
      rows.GetSize() > 0)
    out = rows.GetCell(0, 0);
}
