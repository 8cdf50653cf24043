// The conditions of the right-click menu rules that read notes and conferences: the
// note of a row (its id in cell 10) as the local store keeps it.
#include "common/id_list.h"
#include "common/settings_reader.h"
#include "common/time_key.h"
#include "org/rclick_menu_rules.h"
#include "storage/db_emulator.h"

namespace {

// Columns of a stored note row (the store's note query).
constexpr int kNoteMovableColumn = 14;
// Columns index the stored note and cells index the selected list row. Both have a deleted mark,
// at 18 and 9, and the two must not be swapped.
constexpr int kNoteDeletedColumn = 18;
constexpr int kNoteReservedColumn = 19;
// The highest cell the note conditions read, which is why those using it ask for 11 cells.
constexpr int kNoteIdCell = 10;
constexpr int kNoteDeletedCell = 9;
// "%Y%m%d%H%M": reservation times and conference periods are minutes.
constexpr int kMinuteKeyLength = 12;

// The conditions built on this judge a multiple selection by its first row alone.
CString FirstRowNoteId(const RClickRows& rows) {
  return rows.empty() ? CString() : RClickCell(rows.front(), kNoteIdCell);
}

bool FirstRowMarkedDeleted(const RClickRows& rows) {
  return !rows.empty() && RClickCell(rows.front(), kNoteDeletedCell) == QLatin1String("Y");
}

// An empty id never reaches the store. It gives an empty table, just like a note the store does
// not hold.
CStringTable StoredNote(const CString& noteId) {
  CStringTable rows;
  if (!noteId.isEmpty()) CDBEmulator::GetInstance().GetMessage(noteId, rows);
  return rows;
}

// An empty result means either an empty column or no stored note, so a caller that needs the note
// to exist must test that separately.
CString StoredColumn(const CStringTable& note, int column) {
  return note.GetSize() > 0 ? note.GetCell(0, column) : CString();
}

// The store's receivers check: the note is kept and not marked deleted.
bool NoteHasReceivers(const CString& noteId) {
  const CStringTable note = StoredNote(noteId);
  // The size test is needed because a missing note yields an empty text, which also differs from
  // "Y".
  return note.GetSize() > 0 && StoredColumn(note, kNoteDeletedColumn) != QLatin1String("Y");
}

// The store's unread check: not marked deleted and no read record.
bool NoteIsUnread(const CString& noteId) {
  // Without this a note that is not stored would count as unread, since it has no readers either.
  if (!NoteHasReceivers(noteId)) return false;
  CStringTable readers;
  CDBEmulator::GetInstance().SelectMessageReaders(noteId, readers);
  return readers.GetSize() == 0;
}

bool DeleteSentNoteSwitch() {
  return ReadIniCached("MESSAGE", "USE_DELETE_SEND_MESSAGE", "Client.ini", "Y") == QLatin1String("Y");
}

// Time keys of the same length sort as text in time order, so a key ending in 1000 is later than
// one of the same day ending in 0930. An empty column is never later, and a reservation for the
// current minute no longer counts.
bool AnyRowReservedAfter(const CStringTable& note, const CString& now) {
  for (int i = 0; i < note.GetSize(); ++i)
    if (note.GetCell(i, kNoteReservedColumn) > now) return true;
  return false;
}

// One stored row with a value is enough. A note that is not stored has no rows and cannot be
// moved.
bool AnyRowMovable(const CStringTable& note) {
  for (int i = 0; i < note.GetSize(); ++i)
    if (!note.GetCell(i, kNoteMovableColumn).isEmpty()) return true;
  return false;
}

// A conference row whose period is malformed or running now blocks reserving.
bool BlocksReservation(const ULRow* row, const CString& now) {
  if (RClickCell(row, 6) != QLatin1String("N")) return false;
  const CStringArray period = RClickCell(row, 7).split(QLatin1Char('~'));
  // An empty period splits into one part and so blocks as well.
  if (period.size() != 2) return true;
  // Both ends are exclusive: for a period from 0900 to 1000, 0930 blocks, but 0900 and 1000 do
  // not. The text comparison needs both ends in the same minute format as now.
  return period[0] < now && now < period[1];
}

}  // namespace

void CRClickMenuRules::RegisterNoteConditions() {
  conditions_["IsPossibleDeleteAll"] = {4, [](const RClickRows& rows) {
                                          // Every row must qualify, and one that does not ends the
                                          // loop. With no rows the answer is true.
                                          for (const ULRow* r : rows) {
                                            if (RClickCell(r, 3) == QLatin1String("0")) return false;
                                            if (!IsSameUserId(RClickCell(r, 0))) return false;
                                          }
                                          return true;
                                        }};
  conditions_["NotIncludeDeleteMessage"] = {10, [](const RClickRows& rows) {
                                              for (const ULRow* r : rows)
                                                if (RClickCell(r, kNoteDeletedCell) == QLatin1String("Y")) return false;
                                              return true;
                                            }};
  conditions_["IsReserveConferencePossible"] = {8, [](const RClickRows& rows) {
                                                  // Taken once, so that all rows are judged against
                                                  // the same minute.
                                                  const CString now = MakeTimeKey(kMinuteKeyLength);
                                                  for (const ULRow* r : rows)
                                                    if (BlocksReservation(r, now)) return false;
                                                  return true;
                                                }};
  conditions_["IsUseDeleteSendMessage"] = {0, [](const RClickRows&) { return DeleteSentNoteSwitch(); }};
  conditions_["IsMessageCancel"] = {11, [](const RClickRows& rows) {
                                      // The switch is tested first, so the store is not queried
                                      // when it is off.
                                      return DeleteSentNoteSwitch() && NoteHasReceivers(FirstRowNoteId(rows));
                                    }};
  conditions_["IsMessageCancel_Except_for_ReservedMessage"] = {11, [](const RClickRows& rows) {
                                                                 const CString id = FirstRowNoteId(rows);
                                                                 // NoteHasReceivers must stay in this chain: a note
                                                                 // that is not stored has an empty reservation column
                                                                 // and would otherwise pass.
                                                                 return DeleteSentNoteSwitch() && NoteHasReceivers(id) &&
                                                                        StoredColumn(StoredNote(id), kNoteReservedColumn).isEmpty();
                                                               }};
  // Holds only while the reservation lies ahead. For a note reserved for 1000 it is true at 0930
  // and false from 1000 on, and the condition above stays false at both times because the column
  // is filled. The delete switch plays no part here.
  conditions_["IsReservedMessageCancel"] = {11, [](const RClickRows& rows) {
                                              return !FirstRowMarkedDeleted(rows) &&
                                                     AnyRowReservedAfter(StoredNote(FirstRowNoteId(rows)),
                                                                         MakeTimeKey(kMinuteKeyLength));
                                            }};
  conditions_["IsDeleteMessage"] = {11, [](const RClickRows& rows) {
                                      const CString id = FirstRowNoteId(rows);
                                      // The empty reservation column alone does not show that the
                                      // note exists; NoteIsUnread supplies that check.
                                      return StoredColumn(StoredNote(id), kNoteReservedColumn).isEmpty() && NoteIsUnread(id);
                                    }};
  conditions_["IsMoveMessage"] = {11, [](const RClickRows& rows) {
                                    return !FirstRowMarkedDeleted(rows) && AnyRowMovable(StoredNote(FirstRowNoteId(rows)));
                                  }};
}
