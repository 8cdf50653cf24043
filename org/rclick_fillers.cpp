// The dynamic sub-menus of the right-click menu rules: the phone numbers of the
// row's user, the note folders a selected note may move to, the buddy groups.
#include <algorithm>

#include "org/rclick_menu_rules.h"
#include "storage/db_emulator.h"

namespace {

// Zero-based positions in the '#'-separated info field of the user record, in the order that gives
// the command ids 90000, 90001 and 90002.
constexpr int kPhonePieces[] = {22, 23, 24};
constexpr int kExtraPhoneTextPiece = 5;
constexpr int kShortNumberDigits = 7;
// Cells a note row of the note lists carries; 15 sent, 16 the old-note folder.
constexpr int kNoteRowCells = 17;

// The id is tied to the piece the number came from and travels with it when the entries are
// reordered.
struct PhoneEntry {
  int commandId;
  CString number;
  int digits;
};

// Separators are not counted, so "555-0100" has 7 digits.
int CountDigits(const CString& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; }));
}

// A record with fewer pieces gives an empty text. Only the upper bound is tested, so n must not be
// negative.
CString Piece(const CStringArray& pieces, int n) { return n < pieces.size() ? pieces[n] : CString(); }

std::vector<PhoneEntry> PhoneEntriesOf(const CStringArray& pieces) {
  const CString first = Piece(pieces, kPhonePieces[0]);
  const CString second = Piece(pieces, kPhonePieces[1]);
  const CString third = Piece(pieces, kPhonePieces[2]);
  // The first entry is added without a test, so the list is never empty.
  std::vector<PhoneEntry> entries{{RCLICK_PHONE_FIRST_ID, first, CountDigits(first)}};
  // Repeated numbers are dropped, but the ids do not close up: with A, A and B in the three
  // pieces, B still gets 90002. The comparison is on the text, so the same digits written with
  // other separators count as different.
  if (!second.isEmpty() && second != first) entries.push_back({RCLICK_PHONE_FIRST_ID + 1, second, CountDigits(second)});
  if (!third.isEmpty() && third != first && third != second)
    entries.push_back({RCLICK_PHONE_FIRST_ID + 2, third, CountDigits(third)});
  return entries;
}

// One pass from the first entry: a 7-digit number moves before a longer one.
void ShortNumbersFirst(std::vector<PhoneEntry>& entries) {
  // Writing i + 1 < size avoids the underflow of size() - 1 on an empty list. Digit counts 11, 7,
  // 7 become 7, 7, 11, while 11, 11, 7 become 11, 7, 11.
  for (size_t i = 0; i + 1 < entries.size(); ++i) {
    const PhoneEntry& later = entries[i + 1];
    if (later.digits == kShortNumberDigits && later.digits < entries[i].digits) std::swap(entries[i], entries[i + 1]);
  }
}

// One sent row or one old row decides for the whole selection; a sent row together with an old one
// gives "SendOldMessage".
CString FolderKindFor(const RClickRows& rows) {
  bool sent = false, old = false;
  for (const ULRow* row : rows) {
    sent = sent || RClickCell(row, 15) == QLatin1String("Y");
    old = old || RClickCell(row, 16).startsWith(QLatin1String("OldMsg"));
  }
  if (old) return sent ? QStringLiteral("SendOldMessage") : QStringLiteral("ReceiveOldMessage");
  return sent ? QStringLiteral("SendMessage") : QStringLiteral("ReceiveMessage");
}

}  // namespace

// The helpers append to the menu without testing it, so it must already exist. An unknown action
// adds nothing and returns 0.
int CRClickMenuRules::FillDynamicMenu(CMenu* menu, const CString& action, const RClickRows& rows,
                                      RClickCommandData* data) {
  if (action == QLatin1String("AddPhoneNumbers")) return AddPhoneNumberItems(menu, rows);
  if (action == QLatin1String("MoveMessage")) return AddMessageFolderItems(menu, rows, data);
  if (action == QLatin1String("AddUserToGroup")) return AddUserGroupItems(menu, data);
  return 0;
}

int CRClickMenuRules::AddPhoneNumberItems(CMenu* menu, const RClickRows& rows) {
  if (rows.empty()) return 0;
  // Only the first row's user is used, however many rows are selected.
  const User* user = CDBEmulator::GetInstance().FindUser(RClickCell(rows.front(), 0));
  if (user == nullptr) return 0;
  const CStringArray pieces = user->info.split(QLatin1Char('#'));
  std::vector<PhoneEntry> entries = PhoneEntriesOf(pieces);
  const CString extra = Piece(pieces, kExtraPhoneTextPiece);
  const int count = static_cast<int>(entries.size()) + (extra.isEmpty() ? 0 : 1);
  ShortNumbersFirst(entries);
  for (const PhoneEntry& entry : entries) menu->AppendMenu(MF_STRING, entry.commandId, entry.number);
  if (!extra.isEmpty()) menu->AppendMenu(MF_STRING, RCLICK_PHONE_EXTRA_ID, extra);
  return count;
}

int CRClickMenuRules::AddMessageFolderItems(CMenu* menu, const RClickRows& rows, RClickCommandData* data) {
  if (rows.empty() || data == nullptr) return 0;
  // All rows are checked before anything is appended, so a refusal leaves both the menu and data
  // untouched.
  for (const ULRow* row : rows)
    if (row == nullptr || static_cast<int>(row->size()) < kNoteRowCells) return 0;
  CStringTable folders;
  CDBEmulator::GetInstance().SelectMessageBoxes(folders);
  const CString kind = FolderKindFor(rows);
  // Advances only for folders that are added, in step with the ids appended to data. Command 90002
  // therefore stands for entry 2 of "MoveMessage", and an item added without its id would shift
  // all that follow.
  int next = RCLICK_FOLDER_FIRST_ID;
  for (int i = 0; i < folders.GetSize(); ++i) {
    if (folders.GetCell(i, 2) != kind) continue;
    menu->AppendMenu(MF_STRING, next++, folders.GetCell(i, 1));
    (*data)["MoveMessage"].append(folders.GetCell(i, 0));
  }
  return static_cast<int>(data->size());
}

int CRClickMenuRules::AddUserGroupItems(CMenu* menu, RClickCommandData* data) {
  if (data == nullptr) return 0;
  // Counts only the groups added, so command 80001 stands for entry 1 of "AddUserToGroup" even
  // when groups were skipped before it.
  int position = 0;
  for (const Part* group : CDBEmulator::GetInstance().Directory().Folders()) {
    // The user's own top-level groups; "1" is the group every buddy is in.
    if (group->parentId != QLatin1String("0") || group->id == QLatin1String("1")) continue;
    menu->AppendMenu(MF_STRING, RCLICK_GROUP_FIRST_ID + position++, group->name);
    (*data)["AddUserToGroup"].append(group->id);
  }
  return static_cast<int>(data->size());
}
