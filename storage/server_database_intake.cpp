// The server database's rows into the local store: single rows ("SDBRESPONSE"), the
// batches the completion collected, and the long texts fetched afterwards.
#include <algorithm>
#include <atomic>

#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/window_handles.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/long_text_fetch.h"
#include "storage/note_change_record.h"
#include "storage/owner_condition.h"
#include "storage/server_database_messages.h"
#include "storage/server_database_mirror.h"
#include "storage/server_row_intake.h"
#include "storage/store_messages.h"

namespace {

// The room list is told a room arrived (1) or changed (3).
constexpr LPARAM kRoomNew = 1;
constexpr LPARAM kRoomChanged = 3;

// Run marks: a long text was queued in this run; its completion setting was reset.
std::atomic<bool> g_clobQueued{false};
std::atomic<bool> g_clobCompleteReset{false};

const CString& Field(const CStringArray& row, qsizetype index) { return row[index]; }

void QueueClob(bool firstQueue, const CString& table, const CString& rowKey, const CString& column,
               const CString& cell, const CString& context, const CString& orderKey) {
  if (!IsClobKey(cell)) return;
  const CLOB_REQUEST request{table, rowKey, column, cell, context, orderKey};
  if (firstQueue) {
    CSDBMgr::GetInstance().PushFirstQueue(request);
  } else {
    CSDBMgr::GetInstance().PushSecondQueue(request);
  }
  g_clobQueued = true;
}

void PostRoomListChanged(const CString& roomId, LPARAM kind) {
  const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
  if (main == 0) return;
  qv::PostOwned(main, UM_ROOM_LIST_CHANGED, std::make_unique<CString>(roomId), kind);
}

bool InsertRow(DatabaseInterface& db, const ServerRowLayout& layout, const CStringArray& row) {
  const CStringArray values = ServerRowValues(layout.columns, GetOwnerId(), row, 1);
  const bool stored = db.Execute(ServerRowInsertHead(layout.table, layout.columns) +
                                     ServerRowPlaceholders(values.size()),
                                 values);
  if (!stored) WriteDebugLog("server row not stored: " + layout.table + " " + row.value(1));
  return stored;
}

CString StoredLastTalkDate(DatabaseInterface& db, const CString& roomId, bool& exists) {
  const OwnerCondition owner = MakeOwnerCondition();
  CStringTable rows;
  exists = db.QueryBound("SELECT sLastTalkDate FROM tblChatRoomInfo WHERE sRoomId=? AND " + owner.sql,
                         CStringArray{roomId} + owner.values, rows) &&
           rows.GetSize() > 0;
  return exists ? rows.GetCell(0, 0) : CString();
}

// The note lists show the long text that arrived in place of its key.
void NotifyNoteTextArrived(const CString& noteId, const CString& column, const CString& text, const CString& isSend) {
  NoteChangeRecord record(NOTE_CHANGE_LONG_TEXT);
  record.Set(NCF_ID, noteId);
  record.Set(NCF_RECEIVERS, column == QLatin1String("sReceivers") ? text : QStringLiteral("-1"));
  record.Set(NCF_BODY, column == QLatin1String("sContent") ? text : QStringLiteral("-1"));
  record.Set(NCF_ATTACHMENTS, column == QLatin1String("sAttach") ? text : QStringLiteral("-1"));
  UINT_PTR lists = 0;
  if (isSend == QLatin1String("Y")) lists = NOTE_LIST_SENT;
  if (isSend == QLatin1String("N")) lists = NOTE_LIST_RECEIVED;
  if (isSend == QLatin1String("M")) lists = NOTE_LIST_BOTH;
  const HWND noteTab = GetNoteTabWindow();
  record.SendTo(noteTab, noteTab, lists);
  if (const HWND noteBox = GetNoteBoxWindow()) record.SendTo(noteBox, noteTab, lists);
}

void ResetClobCompleteOnce(CDBEmulator& store) {
  if (!g_clobQueued.load() || g_clobCompleteReset.exchange(true)) return;
  store.SetConfigValue(ClobCompleteSettingKey(), QStringLiteral("N"));
}

}  // namespace

void ForgetServerDatabaseRunMarks() {
  g_clobQueued = false;
  g_clobCompleteReset = false;
}

void CDBEmulator::InsertOrUpdateServerDatabase(const CStringArray& row) {
  if (row.isEmpty()) return;
  const ServerRowLayout* layout = FindServerRowLayout(row[0]);
  if (layout == nullptr || !IsMirrorFamilyOn(layout->familyBit)) return;
  if (row.size() < layout->minimumFields) {
    WriteDebugLog("short server row skipped: " + row.join(QLatin1Char('|')).left(200));
    return;
  }
  const CString& table = layout->table;
  const CString owner = GetOwnerId();
  if (table == QLatin1String("tblChatRoomInfo")) {
    bool existed = false;
    const CString storedDate = StoredLastTalkDate(db_, Field(row, 1), existed);
    if (existed && storedDate > Field(row, 5)) return;
    if (!InsertRow(db_, *layout, row)) return;
    for (int f = 2; f <= 4; ++f)
      QueueClob(true, table, Field(row, 1), layout->columns[f - 1], Field(row, f), CString(), kLastOrderKey);
    PostRoomListChanged(Field(row, 1), existed ? kRoomChanged : kRoomNew);
  } else if (table == QLatin1String("tblChatContent")) {
    if (Field(row, 7) == QLatin1String("[READ_COMPLETE]")) {
      SaveReadComplete(Field(row, 3), Field(row, 2), Field(row, 6), 0);
      return;
    }
    if (!InsertRow(db_, *layout, row)) return;
    for (int f : {7, 9, 10}) {
      // The room id travels with the request, so the room's open chat window reloads.
      if (f < row.size())
        QueueClob(false, table, Field(row, 1), layout->columns[f - 1], Field(row, f), Field(row, 2), Field(row, 6));
    }
    CSDBMgr::GetInstance().SetSyncRoom(Field(row, 2));
  } else if (table == QLatin1String("tblReadComplete")) {
    SaveReadComplete(Field(row, 2), Field(row, 1), Field(row, 4), 0);
    return;
  } else if (table == QLatin1String("tblMessage")) {
    if (!InsertRow(db_, *layout, row)) return;
    for (int f = 16; f <= 20 && f < row.size(); ++f)
      QueueClob(true, table, Field(row, 1), layout->columns[f - 1], Field(row, f), Field(row, 6), Field(row, 5));
    QueueResetUnreadMessageCount();
  } else if (table == QLatin1String("tblMessageHeaderFooter")) {
    if (!InsertRow(db_, *layout, row)) return;
    QueueClob(true, table, owner, QStringLiteral("sText"), Field(row, 2), Field(row, 1), kLastOrderKey);
  } else {
    InsertRow(db_, *layout, row);
  }
  ResetClobCompleteOnce(*this);
}

bool CDBEmulator::StoreServerRows(const ServerRowBatches& batches) {
  bool all = true;
  const CString owner = GetOwnerId();
  for (const auto& [tableName, rows] : batches) {
    const ServerRowLayout* layout = FindServerRowLayout(tableName);
    if (layout == nullptr || layout->table == QLatin1String("tblReadComplete") ||
        !IsMirrorFamilyOn(layout->familyBit))
      continue;
    // Batches keep the full column list but for the note's hidden-receivers flag.
    std::vector<CString> columns = layout->columns;
    if (layout->table == QLatin1String("tblMessage")) columns.pop_back();
    const qsizetype minimum = layout->minimumFields - 1;  // the rows carry no table name
    const qsizetype perRow = static_cast<qsizetype>(columns.size()) + 1;
    const qsizetype rowsPerStatement = std::max<qsizetype>(1, kMaxBoundVariables / perRow);
    const CString head = ServerRowInsertHead(layout->table, columns);
    const CString group = ServerRowPlaceholders(perRow);

    std::vector<CStringArray> usable;
    for (const CStringArray& row : rows) {
      if (row.size() < minimum) {
        WriteDebugLog("short server row skipped: " + layout->table + " " + row.value(0));
        all = false;
        continue;
      }
      usable.push_back(ServerRowValues(columns, owner, row, 0));
    }
    for (std::size_t start = 0; start < usable.size(); start += static_cast<std::size_t>(rowsPerStatement)) {
      const std::size_t end = std::min(usable.size(), start + static_cast<std::size_t>(rowsPerStatement));
      CStringArray values;
      CStringArray groups;
      for (std::size_t i = start; i < end; ++i) {
        values << usable[i];
        groups << group;
      }
      if (db_.Execute(head + groups.join(QLatin1Char(',')), values)) continue;
      // One bad row must not lose the batch: store the rows of this statement one by one.
      for (std::size_t i = start; i < end; ++i) {
        if (!db_.Execute(head + group, usable[i])) {
          WriteDebugLog("server row not stored: " + layout->table + " " + usable[i].value(1));
          all = false;
        }
      }
    }
  }
  return all;
}

void CDBEmulator::UpdateCLOB(const CString& table, const CString& rowKey, const CString& column, const CString& text,
                             const CString& secondKey) {
  const OwnerCondition owner = MakeOwnerCondition();
  const ServerRowLayout* layout = FindServerRowLayout(table);
  // The column comes from our own request, but it is placed in the statement: only a
  // column of the table's layout is written.
  if (layout == nullptr || std::find(layout->columns.begin(), layout->columns.end(), column) == layout->columns.end())
    return;
  if (table == QLatin1String("tblChatContent")) {
    if (db_.Execute("UPDATE tblChatContent SET " + column + "=? WHERE sChatId=? AND " + owner.sql,
                    CStringArray{text, rowKey} + owner.values)) {
      if (const HWND window = FindTalkWindowHandle(secondKey)) PostMessage(window, UM_RELOAD_TALK, 0, 0);
    }
  } else if (table == QLatin1String("tblChatRoomInfo")) {
    if (db_.Execute("UPDATE tblChatRoomInfo SET " + column + "=? WHERE sRoomId=? AND " + owner.sql,
                    CStringArray{text, rowKey} + owner.values))
      PostRoomListChanged(rowKey, kRoomChanged);
  } else if (table == QLatin1String("tblMessageHeaderFooter")) {
    db_.Execute("UPDATE tblMessageHeaderFooter SET sText=? WHERE sType=? AND " + owner.sql,
                CStringArray{text, secondKey} + owner.values);
  } else if (table == QLatin1String("tblMessage")) {
    if (!db_.Execute("UPDATE tblMessage SET " + column + "=? WHERE sMsgId=? AND " + owner.sql,
                     CStringArray{text, rowKey} + owner.values))
      return;
    if (column != QLatin1String("sContent") && column != QLatin1String("sAttach") &&
        column != QLatin1String("sReceivers"))
      return;
    NotifyNoteTextArrived(rowKey, column, text, secondKey);
  }
}
