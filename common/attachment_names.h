#pragma once
// Names of attachments come from received note data, and so do the note and chat ids
// that folders and files are named after: before one becomes part of a local path it
// must be one plain entry of one folder, and the path it is joined into must not climb
// out of its folder.
#include "platform/win_types.h"

// Not empty, not "." or "..", and no "/", "\", ":" (a drive) or control character.
// The one check for a received name or id.
bool IsPlainAttachmentName(const CString& name);
// The note's own download folder (the note download folder + "/" + id), or "" when the
// id is not a plain name: nothing is then made, read or fetched under it.
CString NoteDownloadFolder(const CString& noteId);
// A download target: no ".." component and a last component that is a plain name
// (either separator counts).
bool IsSafeAttachmentPath(const CString& path);
