// Reads of tblMessage: the list query of the note tab and note windows, the paged
// query of the notes box, single notes, small checks and the sign-in summary.
#include "common/guarded_value.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/time_key.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/like_pattern.h"
#include "storage/note_store.h"
#include "storage/note_store_common.h"
#include "storage/note_store_values.h"
#include "storage/note_targets.h"
#include "storage/table_definition.h"

namespace {

// The order fixes the cell numbers of SelectMessages, where B is the folder table. In
// SelectBoxMessages the folder table is C and B is the page of ids, so the two column lists cannot
// be swapped.
const char* const kListColumns =
    "A.sMsgId, A.sSenderId, A.sSenderName, A.sSenderPart, A.sDate, A.cIsSend, A.sSubject, A.sImage, A.cRead, "
    "A.sContent, A.sAttach, A.sReceivers, A.sReceiverNames, A.sAttachOriginal, A.sGroup, A.sBookMark, "
    "A.sUrlInclude, A.sReadComplete, B.sGroupName, A.sDeleted, A.sReservedDate, A.sHiddenReceivers";
const char* const kBoxColumns =
    "A.sMsgId, A.sSenderId, A.sSenderName, A.sDate, A.cIsSend, A.cRead, A.sContent, A.sAttach, A.sReceivers, "
    "A.sReceiverNames, A.sGroup, C.sGroupName, A.sBookMark, A.sUrlInclude, A.sReadComplete, A.sDeleted, "
    "A.sSubject, A.sImage, A.sReservedDate";

qv::CGuardedValue<std::function<int()>>& UnreadChats() {
  static qv::CGuardedValue<std::function<int()>> source;
  return source;
}

bool IsMessageColumn(const CString& name) {
  for (const TABLE_COLUMN& column : GetTableDefinition(STORE_TABLE_MESSAGE).columns)
    if (column.name == name) return true;
  return false;
}

// Any of the columns holds the words as written ("%" and "_" are letters there too).
CString AnyColumnLike(const QStringList& columns, const CString& words, CStringArray& values) {
  // A search without columns matches nothing instead of leaving empty parentheses, which SQLite
  // rejects. Otherwise each column adds one condition and one value in step, so two columns bind
  // the same pattern twice.
  if (columns.isEmpty()) return QStringLiteral("(1=0)");
  QStringList parts;
  for (const QString& column : columns) {
    parts << ContainsCondition(column);
    values << ContainsPattern(words);
  }
  return QLatin1Char('(') + parts.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

CString Direction(int ascending) { return ascending != 0 ? QStringLiteral(" ASC") : QStringLiteral(" DESC"); }

// Due by the reserved-date rule: not reserved, or reserved strictly before now.
BoundCondition DueCondition(const CString& now) {
  // The word null sorts after digits, so the < test alone would keep hiding such notes, and
  // comparing a NULL is never true. Both are therefore listed as not reserved.
  BoundCondition due;
  due.And(QStringLiteral("(A.sReservedDate IS NULL OR A.sReservedDate IN ('', 'null', 'NULL') OR "
                         "A.sReservedDate < ?)"),
          {now});
  return due;
}

// Appends one value per own id, in the order of the marks. Without own ids the condition is false,
// so no note passes as the user's own.
CString OwnIdsCondition(const CString& column, CStringArray& values) {
  CStringArray ids;
  GetMyOwnerIds(ids);
  if (ids.isEmpty()) return QStringLiteral("(1=0)");
  QStringList parts;
  for (const CString& id : ids) {
    parts << column + QStringLiteral("=?");
    values << id;
  }
  return QLatin1Char('(') + parts.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

// A named sort column wins; sortKind counts only when the name is empty. The name is compared but
// not copied into the statement, and an unknown one falls back to the date. "Name" sorts box 1 by
// sender and other boxes by receivers.
CString ListOrder(short sortKind, const CString& sortColumn, int ascending, int box) {
  const CString dir = Direction(ascending);
  if (sortColumn.isEmpty()) {
    switch (sortKind) {
      case 2: return "CASE WHEN A.sAttach = '' THEN 1 ELSE 0 END, A.sDate DESC";
      case 3: return "A.sReceiverNames ASC";
      case 4: return "A.sReceiverNames DESC";
      case 5: return "A.sSenderName ASC";
      case 6: return "A.sSenderName DESC";
      case 7: return "A.cRead ASC, A.sDate DESC";
      case 8: return "A.sBookMark" + dir + ", A.sDate DESC";
      case 9: return "C.sDate" + dir + ", A.sDate DESC";
      default: return "A.sDate DESC";
    }
  }
  if (sortColumn == QLatin1String("sAttach")) return "A.sAttach" + dir + ", A.sDate DESC";
  if (sortColumn == QLatin1String("Name"))
    return (box == 1 ? "A.sSenderName" : "A.sReceiverNames") + dir + ", A.sDate DESC";
  if (sortColumn == QLatin1String("BookMark")) return "A.sBookMark" + dir + ", A.sDate DESC";
  if (sortColumn == QLatin1String("UnRead")) return "A.cRead" + dir + ", A.sDate DESC";
  if (sortColumn == QLatin1String("Important")) return "C.sDate" + dir + ", A.sDate DESC";
  return "A.sDate" + dir;
}

// SelectBoxMessages puts this order into both its inner and its outer query, so it may name only
// columns of A: the folder table is not joined inside. An unknown or empty sort column gives no
// order at all.
CString BoxOrder(const CString& sortColumn, int ascending, const CString& boxName) {
  const CString dir = Direction(ascending);
  if (sortColumn == QLatin1String("sDate")) return "A.sDate" + dir;
  if (sortColumn == QLatin1String("sAttach")) return "A.sAttach" + dir + ", A.sDate DESC";
  if (sortColumn == QLatin1String("Name"))
    return (boxName == QLatin1String("ReceiveMessage") ? "A.sSenderName" : "A.sReceiverNames") + dir +
           ", A.sDate DESC";
  if (sortColumn == QLatin1String("BookMark")) return "A.sBookMark" + dir + ", A.sDate DESC";
  if (sortColumn == QLatin1String("UnRead")) return "A.cRead" + dir + ", A.sDate DESC";
  return {};
}

// A cIsSend of M counts on both sides: ReceiveMessage takes N and M, while the last line takes
// whatever is not N. That last line also serves box names without a case of their own. An empty
// name sets no box limit.
CString BoxCondition(const CString& box, bool excludeProducts) {
  const CString noGoods = excludeProducts ? QStringLiteral(" AND A.sImage<>'GOODS'") : CString();
  if (box == QLatin1String("ReceiveMessage")) return "(A.cIsSend='N' OR A.cIsSend='M')" + noGoods;
  if (box == QLatin1String("ProductInfo")) return "A.sImage='GOODS'";
  if (box == QLatin1String("OldMsg")) return "A.sImage='OldMsg'";
  if (box == QLatin1String("ReceiveOldMessage")) return "A.sImage='OldMsg' AND A.cIsSend='N'";
  if (box == QLatin1String("SendOldMessage")) return "A.sImage='OldMsg' AND A.cIsSend='Y'";
  if (box.isEmpty()) return excludeProducts ? QStringLiteral("A.sImage<>'GOODS'") : CString();
  return "A.cIsSend<>'N'" + noGoods;
}

// LIMIT n, or LIMIT -1 when only an offset is given, so that the statement stays valid.
CString Paging(int limit, int offset) {
  // Limit 20 with offset 40 gives LIMIT 20 OFFSET 40. Limit 0 with offset 40 gives LIMIT -1 OFFSET
  // 40, as SQLite takes no OFFSET without a LIMIT and reads a negative one as unlimited.
  if (limit > 0) return QStringLiteral(" LIMIT %1").arg(limit) + (offset > 0 ? QStringLiteral(" OFFSET %1").arg(offset) : CString());
  return offset > 0 ? QStringLiteral(" LIMIT -1 OFFSET %1").arg(offset) : CString();
}

}  // namespace

void SetTotalUnreadChatsSource(std::function<int()> source) { UnreadChats().Set(std::move(source)); }

// False means either no such note or a failed query, and read then keeps its old value.
bool CNoteStore::FindStoredMessage(const CString& id, int& read) {
  // Every delivered note is looked up: the text, which only the number of own ids
  // changes, is made again only when that number changes.
  thread_local qsizetype textOwnerIds = -1;
  thread_local CString text;
  CStringArray values;
  GetMyOwnerIds(values);
  if (textOwnerIds != values.size()) {
    text = "SELECT A.cRead FROM tblMessage A WHERE " + StrictOwnerConditionText("A.", values.size()) +
           " AND A.sMsgId=? LIMIT 1";
    textOwnerIds = values.size();
  }
  // The id goes in only after the size was compared: the count must cover the own ids alone. Its
  // mark also comes after theirs in the text.
  values.append(id);
  CStringTable rows;
  if (!Store().Database().QueryBound(text, values, rows) || rows.GetSize() == 0) return false;
  read = rows.GetCell(0, 0) == QLatin1String("Y") ? 1 : 0;
  return true;
}

// Box 1 lists received notes, 0 those sent under the user's own ids, and another value sets no
// side. Each condition is added together with its values, which keeps them in the order of the
// marks.
bool CNoteStore::SelectMessages(CStringTable& table, int box, const CString& idFilter, int offset, int limit,
                                short sortKind, const CString& searchField, const CString& searchWords,
                                int ascending, const CString& sortColumn) {
  table.Clear();
  BoundCondition where = StrictOwnerCondition("A.");
  if (box == 1) {
    if (GetMessageVersion() == 2) {
      where.And("A.cIsSend<>'Y'");
    } else {
      // Outside version 2 the side is worked out from the ids. A note counts as received when its
      // sender is not the user id and does not start with this prefix, or when the receivers hold
      // the user's id\name. The second part keeps notes the user sent to himself.
      const CString ownPrefix = OwnNoteId() + QStringLiteral("@^^@");
      where.And("((A.sSenderId<>? AND substr(A.sSenderId, 1, length(?))<>?) OR instr(A.sReceivers, ?)>0)",
                {GetMyUserId(), ownPrefix, ownPrefix, GetMyUserId() + QLatin1Char('\\') + GetMyName()});
    }
    const BoundCondition due = DueCondition(MakeTimeKey(12));
    where.And(due.sql, due.values);
  } else if (box == 0) {
    CStringArray values;
    // This is a statement of its own because it fills values: C++ does not fix the order in which
    // the arguments of one call are evaluated.
    const CString own = OwnIdsCondition("A.sSenderId", values);
    where.And(own, values);
  }
  if (!idFilter.isEmpty()) where.And("A.sMsgId=?", {idFilter});
  if (!searchWords.isEmpty()) {
    QStringList columns;
    if (searchField == QLatin1String("%ALLITEM%")) {
      columns = {"A.sSenderName", "A.sReceiverNames", "A.sSubject", "A.sContent", "A.sAttach"};
    } else if (IsMessageColumn(searchField)) {
      columns = {"A." + searchField};
    } else {
      return false;  // a column name cannot be bound: only the table's own columns are taken
    }
    CStringArray values;
    const CString match = AnyColumnLike(columns, searchWords, values);
    where.And(match, values);
  }
  // Must be true in just the cases where ListOrder names C.sDate. Otherwise the order would refer
  // to a table that is not joined, and the query would fail.
  const bool important = sortColumn == QLatin1String("Important") || (sortColumn.isEmpty() && sortKind == 9);
  // A note filed in several folders, such as "3,7", equals no single folder id. The outer join
  // still keeps it, without a folder name.
  CString sql = QStringLiteral("SELECT %1 FROM tblMessage A LEFT OUTER JOIN tblMessageBox B ON A.sGroup = B.sGroupId")
                    .arg(kListColumns);
  // Notes without a row in tblMessageImportant stay in the list; their C.sDate is NULL, which
  // SQLite sorts last when descending.
  if (important)
    sql += " LEFT OUTER JOIN tblMessageImportant C ON A.sMsgId = C.sMsgId AND A.sOwnerId = C.sOwnerId";
  sql += " WHERE " + where.sql + " ORDER BY " + ListOrder(sortKind, sortColumn, ascending, box) + Paging(limit, offset);
  return Store().Database().QueryBound(sql, where.values, table);
}

// Collects one set of conditions, uses it in an inner query that picks the page of ids, and joins
// the full rows and folder names to that page. The conditions stand only in the inner query, so
// their values are bound once.
bool CNoteStore::SelectBoxMessages(CStringTable& table, int limit, const CString& boxName, const CString& folderId,
                                   const CString& searchWords, int searchBits, int offset,
                                   const CString& sortColumn, int ascending, int unreadOnly, int excludeProducts,
                                   const CString& dateFrom, const CString& dateTo) {
  table.Clear();
  BoundCondition where;
  const CString box = BoxCondition(boxName, excludeProducts != 0);
  if (!box.isEmpty()) where.And(box);
  // In the site 11 edition folder 3 also finds a note filed under "3,7"; elsewhere the whole text
  // must equal the id.
  if (!folderId.isEmpty()) {
    where.And(IsSite11Edition() ? FolderMembershipCondition("A.sGroup") : QStringLiteral("A.sGroup=?"), {folderId});
  }
  if (!searchWords.isEmpty()) {
    QStringList columns;
    // The position is the bit number: searchBits 5 (1 + 4) searches the body and the sender name.
    // With none of the five bits set, AnyColumnLike gives a false condition and no note is found.
    const char* const byBit[] = {"A.sContent", "A.sAttach", "A.sSenderName", "A.sReceiverNames", "A.sSenderPart"};
    for (int bit = 0; bit < 5; ++bit)
      if ((searchBits & (1 << bit)) != 0) columns << byBit[bit];
    CStringArray values;
    const CString match = AnyColumnLike(columns, searchWords, values);
    where.And(match, values);
  }
  if (unreadOnly != 0) where.And("A.cRead<>'Y'");
  if (!dateFrom.isEmpty()) where.And("A.sDate>=?", {PadTimeKey(dateFrom, 18, true)});
  // An 8-digit day followed by ten nines makes an 18-digit key that no time key of that day
  // exceeds, so the last day counts in full.
  if (!dateTo.isEmpty()) where.And("A.sDate<=?", {dateTo + QStringLiteral("9999999999")});
  const BoundCondition owner = StrictOwnerCondition("A.");
  where.And(owner.sql, owner.values);
  const CString order = BoxOrder(sortColumn, ascending, boxName);
  const CString orderClause = order.isEmpty() ? CString() : " ORDER BY " + order;
  // Both parts are written even when unused: limit 0 becomes -1, which means no limit, and a
  // negative offset becomes 0.
  const CString page = QStringLiteral(" LIMIT %1 OFFSET %2").arg(limit > 0 ? limit : -1).arg(offset > 0 ? offset : 0);
  // The page is cut from the ids alone; the outer query repeats the order, which a
  // join does not keep by itself.
  const CString sql = QStringLiteral("SELECT %1 FROM tblMessage AS A JOIN (SELECT sMsgId, sOwnerId FROM tblMessage "
                                     "AS A WHERE %2%3%4) B ON A.sMsgId = B.sMsgId AND A.sOwnerId = B.sOwnerId "
                                     "LEFT OUTER JOIN tblMessageBox AS C ON A.sGroup = C.sGroupId AND "
                                     "C.sOwnerId = A.sOwnerId%5")
                          .arg(kBoxColumns, where.sql, orderClause, page, orderClause);
  return Store().Database().QueryBound(sql, where.values, table);
}

// Cells 0 to 17 match those of SelectMessages. There is no folder name here, so sDeleted is cell
// 18 and sReservedDate cell 19, each one lower than there.
bool CNoteStore::GetMessage(const CString& id, CStringTable& table) {
  BoundCondition where = StrictOwnerCondition();
  where.And("sMsgId=?", {id});
  return Store().Database().QueryBound(
      "SELECT sMsgId, sSenderId, sSenderName, sSenderPart, sDate, cIsSend, sSubject, sImage, cRead, sContent, "
      "sAttach, sReceivers, sReceiverNames, sAttachOriginal, sGroup, sBookMark, sUrlInclude, sReadComplete, "
      "sDeleted, sReservedDate FROM tblMessage WHERE " + where.sql,
      where.values, table);
}

bool CNoteStore::SelectMessageBookmarks(CStringTable& table) {
  const BoundCondition owner = StrictOwnerCondition();
  return Store().Database().QueryBound("SELECT sMsgId, sBookMark FROM tblMessage WHERE " + owner.sql, owner.values,
                                       table);
}

bool CNoteStore::SelectDeletedMessageIds(CStringTable& table) {
  BoundCondition where = StrictOwnerCondition();
  where.And("sDeleted='Y'");
  return Store().Database().QueryBound("SELECT sMsgId FROM tblMessage WHERE " + where.sql, where.values, table);
}

namespace {

// The column becomes part of the statement text, so callers pass fixed names. A missing note, a
// failed query and an empty cell all give the same empty text.
CString FirstCell(DatabaseInterface& db, const CString& column, const CString& id) {
  BoundCondition where = StrictOwnerCondition();
  where.And("sMsgId=?", {id});
  CStringTable rows;
  if (!db.QueryBound("SELECT " + column + " FROM tblMessage WHERE " + where.sql, where.values, rows) ||
      rows.GetSize() == 0)
    return {};
  return rows.GetCell(0, 0);
}

}  // namespace

// A note that is not found also gives 1, since its empty text differs from OldMsg.
// IsNotSentMessage behaves the same way.
int CNoteStore::IsNotOldMessage(const CString& id) {
  return FirstCell(Store().Database(), "sImage", id) == QLatin1String("OldMsg") ? 0 : 1;
}

int CNoteStore::IsNotSentMessage(const CString& id) {
  return FirstCell(Store().Database(), "cIsSend", id) == QLatin1String("Y") ? 0 : 1;
}

// When no note matches or the query fails, out is left as it was, so the caller's starting value
// stands.
void CNoteStore::GetLatestMessageDate(CString& out, int received) {
  BoundCondition where = StrictOwnerCondition("A.");
  if (received != 0) {
    where.And("A.cIsSend<>'Y'");
    const BoundCondition due = DueCondition(MakeTimeKey(IsSite11Edition() ? 18 : 12));
    where.And(due.sql, due.values);
  } else {
    CStringArray values;
    const CString own = OwnIdsCondition("A.sSenderId", values);
    where.And(own, values);
  }
  CStringTable rows;
  if (Store().Database().QueryBound("SELECT A.sDate FROM tblMessage A WHERE " + where.sql +
                                        " ORDER BY A.sDate DESC LIMIT 1",
                                    where.values, rows) &&
      rows.GetSize() > 0)
    out = rows.GetCell(0, 0);
}

void CNoteStore::ShowLogoutSummary() {
  BoundCondition where = StrictOwnerCondition();
  where.And("cRead='N'");
  CStringTable rows;
  int notes = 0;
  if (Store().Database().QueryBound("SELECT COUNT(*) FROM tblMessage WHERE " + where.sql, where.values, rows) &&
      rows.GetSize() == 1)
    notes = rows.GetCell(0, 0).toInt();
  // The source is copied out before the call, so setting a new one meanwhile does not disturb it.
  // Without a source, chats count as 0.
  const std::function<int()> source = UnreadChats().Get();
  const int chats = source ? source() : 0;
  CString text;
  // With 3 notes and 2 chats the text names both; with one kind only, just that kind. With
  // neither, the method returns and no toast is raised.
  if (notes > 0 && chats < 1) {
    text = QStringLiteral("로그아웃 시 수신한 쪽지 [MCOUNT]건이 있습니다.");
  } else if (notes > 0) {
    text = QStringLiteral("로그아웃 시 수신한 대화 [TCOUNT]건, 쪽지 [MCOUNT]건이 있습니다.");
  } else if (chats > 0) {
    text = QStringLiteral("로그아웃 시 수신한 대화 [TCOUNT]건이 있습니다.");
  } else {
    return;
  }
  text.replace("[MCOUNT]", QString::number(notes));
  text.replace("[TCOUNT]", QString::number(chats));
  RaiseNoteToast({19, text, "UNREAD", GetMyUserId(), GetMyName()});
}
