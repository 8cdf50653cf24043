#pragma once
// A link's path names a file on the sender's machine. Of another user's line the
// transcript reads a path (a picture's size, a file to open) only when its real
// path, after ".." and symbolic links, lies in the chat download folder (its temp
// folder included), or is a target the user chose in a save dialog of this run;
// the user's own lines keep their paths.
#include "platform/path_util.h"
#include "platform/win_types.h"

bool IsTrustedAttachmentPath(const CString& path, const CString& senderId);
// A file the user chose to save a line's attachment as; trusted from now on.
void RememberSavedAttachmentTarget(const CString& path);
using qv::IsPlainFileName;
