#pragma once
// The change record of one note or alarm row, sent by WM_COPYDATA to the note tab,
// the alarm tab and the notes box. The data code of the WM_COPYDATA is the list bits
// of the lists concerned; the record holds a change kind and sixteen texts.
//
// The texts are pointers into the sender's memory and stay valid only while the
// send lasts: a receiver copies what it keeps before returning. The record never
// crosses a process.
#include <array>

#include "platform/win_types.h"
#include "platform/window/messages.h"

// Lists addressed by a change (the data code of WM_COPYDATA, and wParam of
// UM_NOTE_LIST_CHANGED).
enum NoteListBits : UINT_PTR {
  NOTE_LIST_ALARMS = 1,
  NOTE_LIST_RECEIVED = 4,
  NOTE_LIST_SENT = 8,
  NOTE_LIST_BOTH = 12,          // received and sent
  NOTE_LIST_ALL_NOTES = 14,     // 2, 4 and 8
};

// What changed in the row.
enum NoteChangeKind : int {
  NOTE_CHANGE_NEW = 2,
  NOTE_CHANGE_READ = 4,
  NOTE_CHANGE_BOOKMARK = 9,
  NOTE_CHANGE_FOLDER = 16,
  NOTE_CHANGE_CANCELLED = 32,
  NOTE_CHANGE_DELETED = 64,     // the first text names the note, or lists the notes as 'a','b'
  NOTE_CHANGE_LONG_TEXT = 129,  // a long text arrived; "-1" marks a text slot as unchanged
};

// The text slots, in record order.
enum NoteChangeField : int {
  NCF_ID = 0,
  NCF_SENDER_ID = 1,
  NCF_SENDER_NAME = 2,
  NCF_RECEIVERS = 3,
  NCF_BODY = 4,           // the plain body (the content before "{RTF}")
  NCF_ATTACHMENTS = 5,
  NCF_LINK = 6,
  NCF_BOOKMARK = 7,
  NCF_READ_CONFIRM = 8,
  NCF_FOLDER = 9,
  NCF_DATE = 10,
  NCF_READ = 11,
  NCF_DELETED = 12,
  NCF_IS_SEND = 13,
  NCF_KIND_MARKER = 14,
  NCF_RESERVED_DATE = 15,
  kNoteChangeFieldCount = 16,
};

// The record as it travels. Every pointer is a zero-terminated UTF-16 text, never null.
struct NOTE_CHANGE_RECORD {
  int nChange = 0;
  const char16_t* texts[kNoteChangeFieldCount] = {};
};

// The sender's side: owns the texts the record points into.
class NoteChangeRecord {
 public:
  explicit NoteChangeRecord(int change) : change_(change) {}

  NoteChangeRecord& Set(int field, const CString& text);
  CString Text(int field) const;
  int Change() const { return change_; }

  // Sends WM_COPYDATA to the target (nothing when it is 0 or not a window): wParam
  // the given handle, data code the list bits. Returns the receiver's result. From
  // another thread than the target's, a copy of the record is sent on the target's
  // thread in turn instead, and the result is 0.
  LRESULT SendTo(HWND target, HWND wParamHandle, UINT_PTR listBits) const;

 private:
  int change_;
  std::array<CString, kNoteChangeFieldCount> texts_;
};

// The receiver's side: copies the record of a WM_COPYDATA. False when the block is
// not a change record (wrong size or no data); the outputs are then untouched.
struct NoteChangeCopy {
  UINT_PTR listBits = 0;
  int change = 0;
  std::array<CString, kNoteChangeFieldCount> texts;
};
bool ReadNoteChangeRecord(const COPYDATASTRUCT* data, NoteChangeCopy& out);
