#pragma once
// Notes received (NOTIFY "[MESSAGE]" records and the note lists), recalled notes,
// video rooms and the six note-channel events.
#include "platform/win_types.h"

struct NoteRecord {
  CString key;          // field 0; empty for a list item
  CString senderField;  // lines: id, name, department
  CString date;
  CString subject;
  CString noteField;    // lines: note id, kind marker, attachments, receivers, body...
  bool fromList = false;
  bool alert = true;
};
void HandleNoteRecord(const NoteRecord& record);

// noteId of a recall; acknowledged with key unless fromList.
void HandleRecalledNote(const CString& key, const CString& noteId, bool fromList);

// "[MESSAGE_READ]" and the other note-channel events (field 5 the event word).
void HandleNoteChannelEvent(const CString& key, const CString& actorField, const CString& date,
                            const CString& itemField, const CString& eventWord, bool alert, bool fromList);
bool IsNoteChannelEvent(const CString& word);

void HandleVideoRoomRecord(const CStringArray& args);
