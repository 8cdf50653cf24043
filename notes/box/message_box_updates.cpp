// CMessageBoxView: what the store's change messages do to the lists. Rows are
// patched in place on the user-interface thread, in hidden lists too, so a list
// shown later is current. Change records come only from this process.
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/open_window_list.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/window_kinds.h"
#include "notes/box/message_box_view.h"
#include "notes/box/note_change_fields.h"
#include "notes/box/note_markup.h"
#include "notes/box/sub_message_view2.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/note_change_record.h"

namespace {

// Note windows whose key is one of the keys; a key that is only part of another's
// does not count.
void CloseNoteWindowsOf(const CStringArray& keys) {
  // Only frames of the message kind count, and only the first of a window's keys is compared, as a
  // whole text. WM_CLOSE is posted, not sent, so no frame is closed by this call while the loop is
  // still walking the frames.
  for (IOpenFrame* frame : OpenFrameWindows()) {
    if (frame->GetWindowKind() != WINDOW_KIND_MESSAGE) continue;
    const CStringArray windowKeys = frame->GetWindowKeys();
    if (!windowKeys.isEmpty() && keys.contains(windowKeys.first()))
      ::PostMessage(frame->GetFrameHwnd(), WM_CLOSE, 0, 0);
  }
}

}  // namespace

// A short text names a list to reload ("%ALL%" too: it is no note key); a longer
// one is a note to insert or refresh.
LRESULT CMessageBoxView::OnNoteListChanged(WPARAM, LPARAM lParam) {
  const CString text = qv::TakePostedValue<CString>(lParam);
  // Length decides: a text of 8 characters or fewer, an empty one included, reloads the current
  // list, while 9 or more is taken as a note key. Only the list on show is touched.
  if (text.size() <= 8 || text == QLatin1String("%ALL%")) current_->Reload();
  else current_->InsertNoteRow(text);
  return 0;
}

// The key travels in lParam and the new state in wParam, where any non-zero value writes "Y". The
// search stops at the first row with that key; if none has it, nothing is changed or redrawn.
LRESULT CMessageBoxView::OnRowReadFlag(WPARAM wParam, LPARAM lParam) {
  const CString key = qv::TakePostedValue<CString>(lParam);
  CMessageBoxList& list = *current_;
  for (int row = 0; row < list.GetRowCount(); ++row) {
    if (list.GetItemText(row, kMsg2ColId) != key) continue;
    list.SetItemText(row, kMsg2ColRead, wParam != 0 ? QStringLiteral("Y") : QStringLiteral("N"));
    list.RequestRedraw(FALSE);
    break;
  }
  return 0;
}

// The parameters are the other way round from OnRowReadFlag: here wParam carries the key and
// lParam the flag.
LRESULT CMessageBoxView::OnRowFlag(WPARAM wParam, LPARAM lParam) {
  const CString key = qv::TakePostedValue<CString>(wParam);
  current_->SetRowFlag(key, lParam != 0);
  current_->RequestRedraw(FALSE);
  return 0;
}

// Asks the database on each call, comparing the folder's id with column 0 of the stored folders. A
// null folder and a failed query both give false, so the callers then treat the notes as not
// moved. The pointer must still be valid, as its id is read.
bool CMessageBoxView::FolderStillStored(const MSGBOXTREEITEM* folder) const {
  if (folder == nullptr) return false;
  CStringTable rows;
  if (!CDBEmulator::GetInstance().SelectMessageBoxes(rows)) return false;
  for (int r = 0; r < rows.GetSize(); ++r)
    if (rows.GetCell(r, 0) == folder->id) return true;
  return false;
}

LRESULT CMessageBoxView::OnNotesMoved(WPARAM wParam, LPARAM) {
  const NoteRowsChange change = qv::TakePostedValue<NoteRowsChange>(wParam);
  const CString& keys = change.keys;
  const CString& folders = change.change;
  // True only if the open folder is stored and its id differs from the whole folder text of the
  // change. With folder "3" open, a change to "5" is a move and a change to "3" is not.
  const bool moved = FolderStillStored(folder_) && folder_->id != folders;
  current_->SetFolderForRows(KeysOfChangeList(keys), folders, moved);
  tree_.RefreshUnreadCounts();
  return 0;
}

LRESULT CMessageBoxView::OnNotesChanged(WPARAM wParam, LPARAM) {
  const NoteRowsChange changed = qv::TakePostedValue<NoteRowsChange>(wParam);
  const CString& head = changed.change;
  CString list = changed.keys;
  list.remove(QLatin1Char('\''));
  const QStringList pieces = head.split(QLatin1Char('#'));
  // The head must hold a '#', with the flag number before it; without one the change is ignored. A
  // number that does not parse becomes 0 and also does nothing.
  if (pieces.size() < 2) return 0;
  const int flags = pieces.first().toInt();
  const CStringArray keys = KeysOfChangeList(list);
  // The bits combine. A head of "9#" means 1 + 8: the rows are flagged, then removed, and their
  // note windows are closed. A head of "4#" closes the windows and leaves the rows alone.
  if ((flags & 1) != 0) {
    current_->SetRowsFlag(keys, true);
    current_->RequestRedraw(FALSE);
  }
  if ((flags & 8) != 0) current_->RemoveRows(keys);
  if ((flags & (4 | 8)) != 0) CloseNoteWindowsOf(keys);
  return 0;
}

LRESULT CMessageBoxView::OnTreeRefresh(WPARAM wParam, LPARAM lParam) {
  const CString id = qv::TakePostedValue<CString>(wParam);
  // The special id recounts the whole tree; for any other id, lParam already holds the count to
  // show for that one folder.
  if (id == QLatin1String("%ALLGROUP%")) tree_.RefreshUnreadCounts();
  else tree_.SetFolderUnreadCount(id, static_cast<int>(lParam));
  return 0;
}

// ---- change records ----

BOOL CMessageBoxView::OnCopyData(CWnd*, COPYDATASTRUCT* data) {
  NoteChangeCopy record;
  // A record that cannot be read is answered with FALSE before any list is touched.
  if (!ReadNoteChangeRecord(data, record)) return FALSE;
  std::array<CString, 16> fields;
  for (size_t i = 0; i < fields.size(); ++i) fields[i] = record.texts[i];
  bool moved = false;
  // FolderStillStored queries the database, so it runs only for records with the folder bit. The
  // kField numbers start at 1 and the array at 0, hence the - 1.
  if ((record.change & 0x10) != 0 && FolderStillStored(folder_)) moved = folder_->id != fields[kFieldFolders - 1];
  // These kinds reload the current list instead of patching rows, whatever the record says.
  if (kind_ == 2 || kind_ == 6 || kind_ == 10) {
    current_->Reload();
    return TRUE;
  }
  if (kind_ == 0) {
    ApplyRecord(*lists_[kAllNotes], kAllNotes, record.change, fields, moved);
    return TRUE;
  }
  // One record can reach several lists, shown or hidden: listBits of 12 is 4 + 8 and patches both
  // the received and the sent list.
  const std::pair<UINT_PTR, ListSlot> targets[] = {{4, kReceived}, {8, kSent}, {1, kAlarms}};
  for (const auto& [bit, slot] : targets)
    if ((record.listBits & bit) != 0) ApplyRecord(*lists_[slot], slot, record.change, fields, moved);
  return TRUE;
}

void CMessageBoxView::AddRecordRow(CMessageBoxList& list, ListSlot slot, const std::array<CString, 16>& fields) {
  auto field = [&fields](int number) { return fields[static_cast<size_t>(number - 1)]; };
  const int nameMode = qv::SiteProfile().Get(&SiteProfileValues::noteBoxReceiverNameMode) != 0 ? 0 : 1;
  // The sent list shows the shortened receiver names, the other lists the sender. A non-zero
  // profile setting gives nameMode 0, which passes true as the last argument.
  const CString shown = slot == kSent ? ShortenNameList(field(kFieldReceivers), QLatin1Char('/'), QLatin1Char('\\'),
                                                        nameMode == 0)
                                      : field(kFieldSenderName);
  // Alarm rows show "N" even if the record has attachments.
  const bool attached = slot != kAlarms && !field(kFieldAttachments).isEmpty();
  list.AddMessageRow(shown, ExtractCoEditFileLinks(field(kFieldBody)), attached ? "Y" : "N", field(kFieldLink),
                     field(kFieldBookmark), field(kFieldReadComplete),
                     FolderIdsToNames(field(kFieldFolders), list.GetFolderNameLimit()), field(kFieldDate),
                     field(kFieldRead), field(kFieldDeleted), field(kFieldId), field(kFieldSenderId),
                     field(kFieldSenderName), field(kFieldReceivers), field(kFieldSent), field(kFieldImage),
                     field(kFieldReserved), kInsertSorted);
  list.RememberSender(field(kFieldId), field(kFieldSenderName));
  list.RequestRedraw(FALSE);
}

// The record's flag bits, in this order.
void CMessageBoxView::ApplyRecord(CMessageBoxList& list, ListSlot slot, int flags,
                                  const std::array<CString, 16>& fields, bool moved) {
  auto field = [&fields](int number) { return fields[static_cast<size_t>(number - 1)]; };
  const CString key = field(kFieldId);
  // The bits are tested one by one, not as alternatives, so a record can add a row and then change
  // it: 0x22 inserts the row first and then sets its texts.
  if ((flags & 0x2) != 0) AddRecordRow(list, slot, fields);
  if ((flags & 0x4) != 0 && slot != kSent)
    list.SetColumnForRows(key.isEmpty() ? CStringArray() : CStringArray{key}, QStringLiteral("Y"));
  if ((flags & 0x8) != 0) list.UpdateRowByKey(key, field(kFieldBookmark));
  // A result of 0 from RefreshRows falls back to reloading the whole list.
  if ((flags & 0x10) != 0 && list.RefreshRows(key, field(kFieldFolders), moved) == 0) list.Reload();
  if ((flags & 0x20) != 0 && (slot == kReceived || slot == kSent))
    list.UpdateRowTexts(key, field(kFieldBody), field(kFieldAttachments), field(kFieldDeleted), field(kFieldRead));
  // The key field may hold a list of keys here, so it is split first, unlike in the steps above.
  if ((flags & 0x40) != 0) list.RemoveRows(KeysOfChangeList(key));
  if ((flags & 0x80) != 0) list.UpdateRowFields(key, field(kFieldBody), field(kFieldAttachments), field(kFieldReceivers));
  if ((flags & 0x1) != 0) list.RequestRedraw(FALSE);
}
