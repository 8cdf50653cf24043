#pragma once
// What the row menus of the note tab and the notes box read of a stored note: the
// note itself, its receivers, its other party and the preview a recalled note keeps.
#include "common/string_table.h"
#include "platform/win_types.h"

// Columns of the store's note rows (SelectMessages).
enum StoredNoteColumn : int {
  kNoteId = 0,
  kNoteSenderId = 1,
  kNoteSenderName = 2,
  kNoteSenderPart = 3,
  kNoteDate = 4,
  kNoteIsSend = 5,
  kNoteSubject = 6,
  kNoteContent = 9,
  kNoteAttachments = 10,
  kNoteReceivers = 11,
  kNoteReceiverNames = 12,
  kNoteDeleted = 19,
  kNoteReservedDate = 20,
};

// The user's note of that id; false when it is not stored.
bool ReadStoredNote(const CString& id, CStringTable& rows);
// "id\name/id\name": the entries' ids and names, an entry without "\" after its
// first character skipped.
void SplitReceiverEntries(const CString& receivers, CStringArray& ids, CStringArray& names);
// The preview a recalled note keeps: its subject without size info, else the first
// hundred characters of its body before any "{RTF}".
CString RecallPreviewText(const CString& subject, const CString& content);
// The other party of a note: the one receiver of a sent note to a single user, else
// the sender; false for a sent note to a department or to several users.
bool NoteOtherParty(const CStringTable& note, CString& id, CString& name);
