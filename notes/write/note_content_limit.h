#pragma once
// The longest note the server takes: its text with the object tokens, plus its rich
// text, against the user setting SEND_MESSAGE_LIMIT_CONTENT (30,000 when unset).
#include <QtGlobal>

#include "platform/win_types.h"

// The length a note of these texts counts as.
qsizetype NoteContentLength(const CString& tokens, const CString& rtf);
// Empty when a note of that length may go; else the refusal to show.
CString NoteContentLimitRefusal(qsizetype length);
