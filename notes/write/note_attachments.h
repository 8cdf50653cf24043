#pragma once
// The attachments of a note being written, read from its body's file objects, and
// the file tokens of its rich text as the receivers get them.
#include "platform/win_types.h"

class CURichEditCtrl;

// The full paths of the body's attached files that exist on disk, in body order.
CStringArray LocalAttachments(const CURichEditCtrl& body);

// Every "/FILE:[CURRENT_MESSAGE_ID]:<encoded path>/" token (placeholder at index 5 or
// more, a closing "/" after it) becomes "/FILE:<noteId>:<encoded file name>/", the
// name being the path's last component after "\" or "/". Other text stays.
CString NoteFileTokensWithNames(const CString& rtf, const CString& noteId);
