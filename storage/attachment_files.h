#pragma once
// The downloaded copies of a room's attachments, deleted with the room. A line's
// content "ATTACH://<size>:<kind>/<path>" names the copy; only a copy inside the
// user's chat download folder is deleted, after ".." and links are resolved, so a
// line written by someone else can never remove a file elsewhere.
#include "common/string_table.h"
#include "platform/win_types.h"

// The local path an attachment line names, or an empty text.
CString AttachmentPathOf(const CString& content);
// True when the file exists and its canonical path lies inside the folder.
bool IsInsideFolder(const CString& path, const CString& folder);
// Deletes the copies named by the contents in column `column`; failures are ignored.
void DeleteAttachmentCopies(const CStringTable& rows, int column);
