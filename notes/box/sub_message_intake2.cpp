// The second-generation note tab's intake of changes reported while it is open:
// queued list and read-state changes that the worker applies, the store's change
// records (applied at once on the window thread) and the row-change messages.
//
// Change records are taken only from this process: the tab never listens for copy
// data of other processes, whose record pointers would name that process's memory.
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/open_window_list.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "notes/box/note_change_fields.h"
#include "notes/box/sub_message_view2.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/note_change_record.h"

namespace {

// Goes into the queue with each change as its deleter, so an entry is freed whether it was applied
// or dropped when the queues are cleared.
void FreeChange(UPDATE_MESSAGELIST2_PARAM* change) { delete change; }

}  // namespace

// ---- queued changes (window thread appends, the worker applies) ----

void CSubMessageView2::QueueChange(Slot slot, std::int16_t kind, int param, const CString& text) {
  NoteList& entry = *lists_[slot];
  {
    // The lock covers just the append. The wake-up comes after it, so the worker finds the change
    // in the queue and the lock free.
    std::lock_guard<std::mutex> hold(entry.queueLock);
    entry.queue.emplace_back(new UPDATE_MESSAGELIST2_PARAM{kind, param, text}, &FreeChange);
  }
  Wake();
}

LRESULT CSubMessageView2::OnNoteListChanged(WPARAM wParam, LPARAM lParam) {
  // Taken before wParam is checked, so the posted text is freed even when the kind is unknown and
  // the message is dropped.
  const CString text = qv::TakePostedValue<CString>(lParam);
  Slot slot;
  if (wParam == 4) slot = kReceived;
  else if (wParam == 8) slot = kSent;
  else if (wParam == 1) slot = kNotify;  // queued even without the list: never served then
  else return 0;
  QueueChange(slot, 1, static_cast<int>(wParam), text);
  return 0;
}

// Queues the new read state for the first list that holds the row, in the order received, sent,
// notify, and stops there. An id found in no list is dropped, because there is no row to change.
LRESULT CSubMessageView2::OnNoteRowChanged(WPARAM wParam, LPARAM lParam) {
  const CString id = qv::TakePostedValue<CString>(lParam);
  for (const Slot slot : {kReceived, kSent, kNotify}) {
    if (!ListUsed(slot) || id.isEmpty() || !lists_[slot]->list.FindRowByKey(id, nullptr)) continue;
    QueueChange(slot, 2, static_cast<int>(wParam), id);
    return 0;
  }
  return 0;
}

// Worker thread: the oldest change of the list.
void CSubMessageView2::ApplyQueuedChange(Slot slot, const UPDATE_MESSAGELIST2_PARAM& change) {
  NoteList& entry = *lists_[slot];
  const CString& text = change.text;
  if (change.kind == 2) {
    // The row is looked up again here, since it may have moved or gone between the queueing on the
    // window thread and this step on the worker.
    int row = -1;
    if (entry.list.FindRowByKey(text, &row))
      entry.list.SetItemText(row, kMsg2ColRead, change.param != 0 ? QStringLiteral("Y") : QStringLiteral("N"));
    entry.list.RequestRedraw(FALSE);
    return;
  }
  if (change.kind != 1) return;
  // With the switch on, the text decides. More than 8 characters, or "%ALL%", which is too short
  // for that test, inserts a row; a short number such as "12" does nothing. "0", other short text
  // and an empty text fall through to the full reload, as does everything when the switch is off.
  if (qv::SiteProfile().Get(&SiteProfileValues::noteTabNoteListSwitch) != 0 && !text.isEmpty()) {
    if (text.size() > 8 || text == QLatin1String("%ALL%")) {
      entry.list.InsertNoteRow(text);
      return;
    }
    bool number = false;
    const long long value = text.toLongLong(&number);
    if (number && value != 0) return;
  }
  // Both are cleared before LoadList, so the reload does not go on from the rows counted earlier.
  entry.loaded = 0;
  entry.complete = 0;
  LoadList(slot, true);
}

// ---- change records (window thread, at once) ----

BOOL CSubMessageView2::OnCopyData(CWnd*, COPYDATASTRUCT* data) {
  NoteChangeCopy record;
  // FALSE tells the sender that the data was not a change record; a record that was read gets TRUE
  // even if no list used it.
  if (!ReadNoteChangeRecord(data, record)) return FALSE;
  std::array<CString, 16> fields;
  for (size_t i = 0; i < fields.size(); ++i) fields[i] = record.texts[i];
  // The list bits can be combined: 5 is 4 and 1, so that record goes to the received list and the
  // notify list. Lists not in use are passed over.
  const std::pair<UINT_PTR, Slot> targets[] = {{4, kReceived}, {8, kSent}, {1, kNotify}};
  for (const auto& [bit, slot] : targets)
    if ((record.listBits & bit) != 0 && ListUsed(slot)) ApplyRecordToList(slot, record.change, fields);
  return TRUE;
}

void CSubMessageView2::AddRowFromRecord(Slot slot, const std::array<CString, 16>& fields) {
  // The field numbers count from 1 and the array from 0.
  auto field = [&fields](int number) { return fields[static_cast<size_t>(number - 1)]; };
  NoteList& entry = *lists_[slot];
  CUMessageList2& list = entry.list;
  const bool keepWhole = (qv::SiteProfile().Get(&SiteProfileValues::noteNameOptions) & 1) == 0;
  // Sent rows show the receivers, shortened, because their sender is the user; the other lists
  // show the sender's name.
  const CString shown = slot == kSent ? ShortenNameList(field(kFieldReceivers), QLatin1Char('/'), QLatin1Char('\\'),
                                                        keepWhole)
                                      : field(kFieldSenderName);
  const CString attachments = field(kFieldAttachments);
  const bool attached = slot != kNotify && (!attachments.isEmpty() ||
                                            attachments.contains(QLatin1String("%5BKESTRALFILE%5D")));
  QStringList folders =
      CDBEmulator::GetInstance().FolderIdsToNames(field(kFieldFolders)).split(QLatin1Char(','), Qt::SkipEmptyParts);
  // A limit of 0 or less means no limit. With a limit of 3, a note in five folders shows the first
  // three names.
  const int limit = list.GetFolderNameLimit();
  if (limit > 0 && folders.size() > limit) folders = folders.mid(0, limit);
  list.AddMessageRow(shown, ExtractCoEditFileLinks(field(kFieldBody)), attached ? "Y" : "N", field(kFieldLink),
                     field(kFieldBookmark), field(kFieldReadComplete), folders.join(QLatin1Char(',')),
                     field(kFieldDate), field(kFieldRead), field(kFieldDeleted), field(kFieldId),
                     field(kFieldSenderId), field(kFieldSenderName), field(kFieldReceivers), field(kFieldSent),
                     field(kFieldImage), field(kFieldReserved), kInsertSorted);
  // The new row joins the count of loaded rows, which ApplyQueuedChange sets back to 0 before a
  // full reload.
  ++entry.loaded;
  list.RequestRedraw(FALSE);
}

// Per list, the record's flag bits in their fixed order.
void CSubMessageView2::ApplyRecordToList(Slot slot, int flags, const std::array<CString, 16>& fields) {
  auto field = [&fields](int number) { return fields[static_cast<size_t>(number - 1)]; };
  CUMessageList2& list = lists_[slot]->list;
  const CString id = field(kFieldId);
  // 0x100 adds the row only if its id is not in the list yet, while 0x2 adds it without looking.
  // Both stand ahead of the updates, so a record with 0x6 adds the row and then sets its read
  // state.
  if ((flags & 0x100) != 0 && slot != kSent && !list.FindRowByKey(id, nullptr)) AddRowFromRecord(slot, fields);
  if ((flags & 0x2) != 0) AddRowFromRecord(slot, fields);
  if ((flags & 0x4) != 0 && slot != kSent)
    list.SetColumnForRows(id.isEmpty() ? CStringArray() : CStringArray{id}, field(kFieldRead));
  if ((flags & 0x8) != 0) list.UpdateRowByKey(id, field(kFieldBookmark));
  if ((flags & 0x10) != 0) list.RefreshRows(id, field(kFieldFolders), false);
  if ((flags & 0x20) != 0 && slot != kNotify)
    list.UpdateRowTexts(id, field(kFieldBody), field(kFieldAttachments), field(kFieldDeleted), field(kFieldRead));
  // Here the id field may name several notes, so it is split into keys first.
  if ((flags & 0x40) != 0) list.RemoveRows(KeysOfChangeList(id));
  if ((flags & 0x80) != 0)
    list.UpdateRowFields(id, field(kFieldBody), field(kFieldAttachments), field(kFieldReceivers));
  // The redraw comes last so that it shows the changes made by the other bits of the same record.
  if ((flags & 0x1) != 0) list.RequestRedraw(FALSE);
}

// ---- row-change messages ----

LRESULT CSubMessageView2::OnSetNoteRowFlag(WPARAM wParam, LPARAM lParam) {
  // The message names no list, so the change goes to the one on show. The key is taken first and
  // is freed even if that list is not in use.
  const CString key = qv::TakePostedValue<CString>(wParam);
  const Slot slot = SlotOfKind(currentKind_);
  if (ListUsed(slot)) {
    lists_[slot]->list.SetRowFlag(key, lParam != 0);
    lists_[slot]->list.RequestRedraw(FALSE);
  }
  return 0;
}

LRESULT CSubMessageView2::OnRefreshNoteRows(WPARAM wParam, LPARAM) {
  const NoteRowsChange moved = qv::TakePostedValue<NoteRowsChange>(wParam);
  const CString& key = moved.keys;
  const CString& folders = moved.change;
  const Slot slot = SlotOfKind(currentKind_);
  if (ListUsed(slot)) lists_[slot]->list.RefreshRows(key, folders, false);
  return 0;
}

// The head reads "flags#kind". "5#4" means flags 1 and 4 for the received list: the rows get their
// flag, then they are removed and their windows closed.
LRESULT CSubMessageView2::OnNoteRowsChanged(WPARAM wParam, LPARAM) {
  const NoteRowsChange changed = qv::TakePostedValue<NoteRowsChange>(wParam);
  const CString& head = changed.change;
  const CString& idText = changed.keys;
  const qsizetype hash = head.indexOf(QLatin1Char('#'));
  // "#4" and "5#" are dropped here. A kind that is not a number turns into 0 and fails the test of
  // the kind below.
  if (hash <= 0 || hash + 1 >= head.size() || idText.isEmpty()) return 0;
  const int flags = head.left(hash).toInt();
  const int kind = head.mid(hash + 1).toInt();
  if (kind != 4 && kind != 8 && kind != 1) return 0;
  const Slot slot = SlotOfKind(kind);
  if (!ListUsed(slot)) return 0;
  CUMessageList2& list = lists_[slot]->list;
  const CStringArray ids = KeysOfChangeList(idText);
  if ((flags & 1) != 0) {
    list.SetRowsFlag(ids, true);
    list.RequestRedraw(FALSE);
  }
  if ((flags & 2) != 0)
    for (const CString& id : ids) list.RefreshRows(id, CString(), false);
  // Either bit removes the rows, and open windows of the same notes are closed with them.
  if ((flags & (4 | 8)) != 0) {
    list.RemoveRows(ids);
    CloseNoteWindowsOfIds(ids);
  }
  return 0;
}

// A window closes only when its key is one of the ids, never when the key is a part
// of another note's id.
void CSubMessageView2::CloseNoteWindowsOfIds(const CStringArray& ids) {
  for (IOpenFrame* frame : OpenFrameWindows()) {
    if (frame->GetWindowKind() != WINDOW_KIND_MESSAGE) continue;
    const CStringArray keys = frame->GetWindowKeys();
    const CString key = keys.isEmpty() ? CString() : keys.first();
    // The close is posted, not sent, so no window goes away while the loop is still walking
    // through the open frames.
    if (!key.isEmpty() && ids.contains(key)) ::PostMessage(frame->GetFrameHwnd(), WM_CLOSE, 0, 0);
  }
}
