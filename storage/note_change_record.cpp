/*
 * Carries one change of a note row to a window as WM_COPYDATA and unpacks it on the receiving
 * side. The sender fills text slots with Set and calls SendTo, which sends at once on the target's
 * own thread and otherwise hands over a copy that calls SendTo again there. The receiver calls
 * ReadNoteChangeRecord while it handles the message, as the sent pointers are valid only then.
 */
#include "storage/note_change_record.h"

#include "platform/window/deliver_on_window_thread.h"
#include "platform/window/window_api.h"

NoteChangeRecord& NoteChangeRecord::Set(int field, const CString& text) {
  if (field >= 0 && field < kNoteChangeFieldCount) texts_[static_cast<size_t>(field)] = text;
  return *this;
}

CString NoteChangeRecord::Text(int field) const {
  if (field < 0 || field >= kNoteChangeFieldCount) return {};
  return texts_[static_cast<size_t>(field)];
}

LRESULT NoteChangeRecord::SendTo(HWND target, HWND wParamHandle, UINT_PTR listBits) const {
  if (target == 0 || !IsWindow(target)) return 0;
  if (!IsWindowOfThisThread(target)) {
    // From a worker (the intake of a received note) the list hears of it in turn
    // instead: the worker never waits on the list's thread.
    DeliverOnWindowThread(target, [copy = *this, target, wParamHandle, listBits] {
      copy.SendTo(target, wParamHandle, listBits);
    });
    return 0;
  }
  NOTE_CHANGE_RECORD record;
  record.nChange = change_;
  // The pointers lead into texts_ and hold because SendMessage returns only after the receiver is
  // done. A slot that was not set gives a pointer to an empty text, not null.
  for (size_t i = 0; i < texts_.size(); ++i) record.texts[i] = reinterpret_cast<const char16_t*>(texts_[i].utf16());
  COPYDATASTRUCT data;
  data.dwData = listBits;
  data.cbData = sizeof(record);
  data.lpData = &record;
  return SendMessage(target, WM_COPYDATA, static_cast<WPARAM>(wParamHandle), reinterpret_cast<LPARAM>(&data));
}

bool ReadNoteChangeRecord(const COPYDATASTRUCT* data, NoteChangeCopy& out) {
  if (data == nullptr || data->lpData == nullptr || data->cbData != sizeof(NOTE_CHANGE_RECORD)) return false;
  const auto* record = static_cast<const NOTE_CHANGE_RECORD*>(data->lpData);
  out.listBits = data->dwData;
  out.change = record->nChange;
  for (size_t i = 0; i < out.texts.size(); ++i) {
    const char16_t* text = record->texts[i];
    out.texts[i] = text != nullptr ? QString::fromUtf16(text) : QString();
  }
  return true;
}
