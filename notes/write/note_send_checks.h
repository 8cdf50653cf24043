#pragma once
// The checks a written note passes before it goes, in their fixed order: a
// recipient, a body, a reserved time not already past, the user's send permission,
// the departments within the edition's level, and the length the server takes
// (outside SITE11). Both the note window and the notes box's reading pane run them.
#include "notes/lists/recipients_box.h"
#include "platform/win_types.h"

class CURichEditCtrl;

struct NoteSendRefusal {
  CString text;
  // 0: the text goes in an alert over the frame; else a system message box with this icon.
  UINT systemIcon = 0;
  bool Refused() const { return !text.isEmpty(); }
};

// An empty refusal when the note may go.
NoteSendRefusal CheckNoteBeforeSend(const RecipientEntries& recipients, CURichEditCtrl& body, bool reserved,
                                    const CString& reservedTime);
