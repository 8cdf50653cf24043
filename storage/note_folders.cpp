// Note folders (tblMessageBox) with their list in memory, and the header and footer
// texts of new notes (tblMessageHeaderFooter).
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/note_store.h"
#include "storage/note_store_common.h"

namespace {

// As a key text, the word null would file notes that merely contain that word. Both spellings
// become empty instead, and MatchNoteFolders skips empty keys.
CString UnlessNull(const CString& text) {
  return text == QLatin1String("null") || text == QLatin1String("NULL") ? CString() : text;
}

BoundCondition OwnerAnd(const CString& clause, const CStringArray& values, const CString& prefix = CString()) {
  BoundCondition where;
  where.And(clause, values);
  const BoundCondition owner = StrictOwnerCondition(prefix);
  return where.And(owner.sql, owner.values);
}

// A note filed in several folders keeps them as a "," list: a folder matches a whole
// item, so folder 1 never takes the notes of folder 10.
CString FolderItemMatch(const CString& column) {
  // Both sides get a comma at each end: the list "10,3" becomes ",10,3,", which holds ",3," but
  // not ",1,". An empty id looks for ",," and so matches notes whose list is empty. The column
  // name becomes part of the text, while the id is bound.
  return QStringLiteral("instr(',' || %1 || ',', ',' || ? || ',')>0").arg(column);
}

}  // namespace

CString FolderMembershipCondition(const CString& column) { return FolderItemMatch(column); }

bool CNoteStore::LoadMessageBoxes() {
  // ClearMessageBoxCache takes folderLock_ itself, so it runs before this method takes the lock.
  // When the query then fails, the list is left empty instead of showing old folders.
  ClearMessageBoxCache();
  CStringTable rows;
  if (!SelectMessageBoxes(rows)) return false;
  std::lock_guard lock(folderLock_);
  for (int r = 0; r < rows.GetSize(); ++r) {
    // SelectMessageBoxes returns the name before the parent, while the item takes the parent
    // first, hence cells 0, 2, 1. Cell 3, the colour, is not kept in memory.
    folders_.push_back({rows.GetCell(r, 0), rows.GetCell(r, 2), rows.GetCell(r, 1), UnlessNull(rows.GetCell(r, 4)),
                        UnlessNull(rows.GetCell(r, 5)), UnlessNull(rows.GetCell(r, 6))});
  }
  return true;
}

bool CNoteStore::InsertMessageBox(const CString& id, const CString& name, const CString& parent, int colour) {
  // The colour is written as an unsigned decimal, so -1 is stored as 4294967295.
  const BuiltStatement built = BuildStoreInsert(
      STORE_TABLE_MESSAGE_BOX, {{"sGroupId", id},
                                {"sGroupName", name},
                                {"sGroupHigh", parent},
                                {"sColor", QString::number(static_cast<unsigned int>(colour))},
                                {"sOwnerId", GetOwnerId()}});
  // The order matters: a failed insert returns before the mirror and the list in memory hear of
  // the folder.
  if (!RunBuilt(Store().Database(), built)) return false;
  MirrorBuilt(SDB_MESSAGE, built);
  std::lock_guard lock(folderLock_);
  folders_.push_back({id, parent, name, {}, {}, {}});
  return true;
}

bool CNoteStore::UpdateMessageBox(const CString& id, const CString& name, int colour, const CString& keyReceiver,
                                  const CString& keySender, const CString& keyKeyword) {
  ColumnMap columns{{"sKeyReceiver", keyReceiver},
                    {"sKeySender", keySender},
                    {"sKeyKeyword", keyKeyword},
                    {"sColor", QString::number(static_cast<unsigned int>(colour))}};
  // An empty name keeps the stored one, here and in the list below. The three keys are written
  // even when empty, which clears them.
  if (!name.isEmpty()) columns["sGroupName"] = name;
  const BuiltStatement built =
      BuildStoreUpdate(STORE_TABLE_MESSAGE_BOX, OwnerAnd(QStringLiteral("sGroupId=?"), {id}), columns);
  if (!RunBuilt(Store().Database(), built)) return false;
  MirrorBuilt(SDB_MESSAGE, built);
  std::lock_guard lock(folderLock_);
  for (MSGBOXITEM& folder : folders_) {
    if (folder.id != id) continue;
    if (!name.isEmpty()) folder.name = name;
    folder.keyReceiver = keyReceiver;
    folder.keySender = keySender;
    folder.keyKeyword = keyKeyword;
    return true;
  }
  folders_.push_back({id, {}, name, keyReceiver, keySender, keyKeyword});
  return true;
}

bool CNoteStore::SelectMessageBoxes(CStringTable& table) {
  const BoundCondition owner = StrictOwnerCondition();
  return Store().Database().QueryBound(
      QStringLiteral("SELECT sGroupId, sGroupName, sGroupHigh, sColor, sKeyReceiver, sKeySender, sKeyKeyword "
                     "FROM tblMessageBox WHERE ") + owner.sql,
      owner.values, table);
}

bool CNoteStore::SelectFolderMessages(CStringTable& table, const CString& folderId) {
  // Without this check an empty id would match the notes with an empty folder list, and
  // DeleteMessageFolder goes on to delete or refile the notes it gets from here.
  if (folderId.isEmpty()) return false;
  const BoundCondition where = OwnerAnd(FolderItemMatch("A.sGroup"), {folderId}, "A.");
  return Store().Database().QueryBound(
      QStringLiteral("SELECT A.sMsgId, A.sGroup FROM tblMessage A LEFT OUTER JOIN tblMessageBox B ON "
                     "A.sGroup = B.sGroupId WHERE ") + where.sql,
      where.values, table);
}

// Turns a quoted id list back into values that can be bound: 'a','b' gives a and b, and 'it''s'
// gives it's. Ids without quotes are accepted too.
bool CNoteStore::SelectMessageGroups(CStringTable& table, const CString& quotedIds) {
  CStringArray ids;
  for (QString id : quotedIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    id = id.trimmed();
    if (id.size() >= 2 && id.startsWith(QLatin1Char('\'')) && id.endsWith(QLatin1Char('\''))) id = id.mid(1, id.size() - 2);
    ids << id.replace(QLatin1String("''"), QLatin1String("'"));
  }
  if (ids.isEmpty()) return false;
  QStringList marks;
  for (int i = 0; i < ids.size(); ++i) marks << QStringLiteral("?");
  const CString match = ids.size() == 1 ? QStringLiteral("sMsgId=?") : QStringLiteral("sMsgId IN (%1)").arg(marks.join(','));
  const BoundCondition where = OwnerAnd(match, ids);
  return Store().Database().QueryBound(
      QStringLiteral("SELECT sMsgId, sGroup, sContent FROM tblMessage WHERE ") + where.sql, where.values, table);
}

// Tells an unknown folder (-1) from one without unread notes (0). A failed read of the folders
// also gives 0.
int CNoteStore::CountUnreadInFolder(const CString& folderId) {
  CStringTable folders;
  if (!SelectMessageBoxes(folders)) return 0;
  bool known = false;
  for (int r = 0; r < folders.GetSize() && !known; ++r) known = folders.GetCell(r, 0) == folderId;
  return known ? CountUnreadFiledIn(folderId) : -1;
}

// COUNT(*) yields one row even when no note matches, so a different number of rows is treated like
// a failed query and gives 0.
int CNoteStore::CountUnreadFiledIn(const CString& folderId) {
  const BoundCondition where = OwnerAnd(QStringLiteral("cRead='N' AND ") + FolderItemMatch("sGroup"), {folderId});
  CStringTable rows;
  if (!Store().Database().QueryBound(QStringLiteral("SELECT COUNT(*) FROM tblMessage WHERE ") + where.sql,
                                     where.values, rows) ||
      rows.GetSize() != 1)
    return 0;
  return rows.GetCell(0, 0).toInt();
}

void CNoteStore::ClearMessageBoxCache() {
  std::lock_guard lock(folderLock_);
  folders_.clear();
}

// Returns a copy made under the lock, so the caller can walk it while another thread changes the
// list.
std::vector<MSGBOXITEM> CNoteStore::MessageBoxList() const {
  std::lock_guard lock(folderLock_);
  return folders_;
}

// Picks folders for a note by their key texts. One hit among receivers, sender or plain body is
// enough, and the ids come back in list order, joined by commas as sGroup holds them. Keys match
// parts of a text, case included: "an" hits "Jan" but not "AN". Only folders whose parent equals
// boxName are tried.
CString CNoteStore::MatchNoteFolders(const CString& receivers, const CString& sender, const CString& body,
                                     const CString& boxName) const {
  const CString plain = PlainBody(body);
  QStringList matched;
  std::lock_guard lock(folderLock_);
  for (const MSGBOXITEM& folder : folders_) {
    if (folder.parent != boxName) continue;
    // Each key is tested for empty first because contains finds an empty text in any string, and a
    // folder without keys would then take every note of its box.
    if ((!folder.keyReceiver.isEmpty() && receivers.contains(folder.keyReceiver)) ||
        (!folder.keySender.isEmpty() && sender.contains(folder.keySender)) ||
        (!folder.keyKeyword.isEmpty() && plain.contains(folder.keyKeyword)))
      matched << folder.id;
  }
  return matched.join(QLatin1Char(','));
}

// Names follow the order of the ids. An id that is not in the list is left out, so there can be
// fewer names than ids.
CString CNoteStore::FolderIdsToNames(const CString& folderIds) const {
  QStringList names;
  std::lock_guard lock(folderLock_);
  for (const QString& id : folderIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    for (const MSGBOXITEM& folder : folders_) {
      if (folder.id == id) {
        names << folder.name;
        break;
      }
    }
  }
  return names.join(QLatin1Char(','));
}

bool CNoteStore::SelectHeaderFooters(CStringTable& table) {
  const BoundCondition owner = StrictOwnerCondition();
  return Store().Database().QueryBound(
      QStringLiteral("SELECT sType, sText, sUse FROM tblMessageHeaderFooter WHERE ") + owner.sql, owner.values, table);
}

void CNoteStore::SaveNoteHeader(const CString& text, int use) { SaveHeaderFooter("H", text, use); }
void CNoteStore::SaveNoteFooter(const CString& text, int use) { SaveHeaderFooter("F", text, use); }
void CNoteStore::UpdateNoteHeader(const CString& text, int use) { UpdateHeaderFooter("H", text, use); }
void CNoteStore::UpdateNoteFooter(const CString& text, int use) { UpdateHeaderFooter("F", text, use); }

// A stored row of the type that has a text is updated; when none is found, a new one is inserted
// for the user.
void CNoteStore::SaveHeaderFooter(const CString& type, const CString& text, int use) {
  CStringTable rows;
  SelectHeaderFooters(rows);
  for (int r = 0; r < rows.GetSize(); ++r) {
    if (rows.GetCell(r, 0) == type && !rows.GetCell(r, 1).isEmpty()) {
      UpdateHeaderFooter(type, text, use);
      return;
    }
  }
  const BuiltStatement built = BuildStoreInsert(
      STORE_TABLE_MESSAGE_HEADER_FOOTER,
      {{"sText", text}, {"sType", type}, {"sUse", YesNo(use != 0)}, {"sOwnerId", GetOwnerId()}});
  if (RunBuilt(Store().Database(), built)) MirrorBuilt(SDB_MESSAGE, built);
}

void CNoteStore::UpdateHeaderFooter(const CString& type, const CString& text, int use) {
  const BuiltStatement built = BuildStoreUpdate(STORE_TABLE_MESSAGE_HEADER_FOOTER,
                                                OwnerAnd(QStringLiteral("sType=?"), {type}),
                                                {{"sText", text}, {"sUse", YesNo(use != 0)}});
  if (RunBuilt(Store().Database(), built)) MirrorBuilt(SDB_MESSAGE, built);
}
