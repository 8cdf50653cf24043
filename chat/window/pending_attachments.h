#pragma once
// The process-wide list of local paths that one edition's multi-file sends queue
// before they hand over their last file (marked with a form feed); the chat view
// takes the queued paths from here and empties the list. Any thread.
#include "platform/win_types.h"

void AppendPendingAttachment(const CString& path);
// The queued paths, the list left empty.
CStringArray TakePendingAttachments();
CStringArray PendingAttachments();
