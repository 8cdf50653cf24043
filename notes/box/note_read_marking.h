#pragma once
// Marking a received note read: the read report to its sender, the store's read
// flag, the badge count, the read-receipt note and the open window of the note.
#include "platform/win_types.h"

struct OutgoingNote;

// Where the reports go; the default is the server connection.
class INoteReadReports {
 public:
  virtual ~INoteReadReports() = default;
  virtual void SendMessageRead(const CString& receivers, const CString& noteId) = 0;
  virtual void RequestBadgeCount(const CString& count) = 0;
  virtual void SendNote(const OutgoingNote& note) = 0;
};
INoteReadReports& ServerNoteReadReports();

// An alarm is only marked; a note already read, or missing, sends nothing.
void MarkNoteRead(const CString& id, int isAlarm, INoteReadReports& reports = ServerNoteReadReports());
// The "SYSTEM_" receipt note to the sender, where the edition has it; no local copy.
void SendReadReceiptNote(const CString& id, const CString& senderId, const CString& senderName,
                         INoteReadReports& reports = ServerNoteReadReports());
