#include "chat/transcript/talk_stored_pages.h"

#include "common/id_list.h"
#include "common/string_table.h"
#include "storage/db_emulator.h"

namespace {

// The fields of a stored line as a page holds them.
enum StoredField {
  kStoredChatId = 0,
  kStoredSenderId = 1,
  kStoredSenderName = 2,
  kStoredTimeKey = 4,
  kStoredText = 5,
  kStoredUnread = 7,
  kStoredDeleted = 9,
  kStoredRowid = 10,
};

CString StoredCell(const CStringTable& page, int row, int column) {
  return column < page.GetRowSize(row) ? page.GetCell(row, column) : CString();
}

}  // namespace

// The page at the offset; below a known oldest line (its key and row id) the store
// finds it by its index, however deep it lies.
bool ReadStoredPageBelow(const CString& roomId, bool conference, int offset, int count, const CString& key,
                         const CString& rowid, CStringTable* page) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (conference) return store.SelectConferenceContents(roomId, *page, offset, count, {}, {}, false);
  if (offset > 0 && !key.isEmpty()) return store.SelectChatContentsBefore(roomId, *page, key, rowid, count);
  return store.SelectChatContents(roomId, *page, offset, count, {}, {}, false, false);
}

void OldestStoredOf(const CStringTable& page, CString* key, CString* rowid) {
  const int last = page.GetSize() - 1;
  if (last < 0) return;
  *key = StoredCell(page, last, kStoredTimeKey);
  *rowid = StoredCell(page, last, kStoredRowid);
}

// A stored line as it goes to the top.
TalkLineArgs StoredLineOf(const CStringTable& page, int row) {
  TalkLineArgs args;
  args.position = 0;
  args.chatId = StoredCell(page, row, kStoredChatId);
  args.senderId = StoredCell(page, row, kStoredSenderId);
  args.senderName = StoredCell(page, row, kStoredSenderName);
  args.timeKey = StoredCell(page, row, kStoredTimeKey);
  args.text = StoredCell(page, row, kStoredText);
  args.unreadUsers = StoredCell(page, row, kStoredUnread);
  args.readCount = QString::number(CountBracketItems(args.unreadUsers));
  const CString deleted = StoredCell(page, row, kStoredDeleted);
  args.deleted = deleted.isEmpty() ? QStringLiteral("N") : deleted;
  return args;
}
