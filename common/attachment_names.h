#pragma once
// Names of attachments come from received note data: before one becomes a local file
// the name must be one plain entry of one folder, and the path it is joined into must
// not climb out of its folder.
#include "platform/win_types.h"

// Not empty, not "." or "..", and no "/", "\", ":" or control character.
bool IsPlainAttachmentName(const CString& name);
// A download target: no ".." component and a last component that is a plain name
// (either separator counts).
bool IsSafeAttachmentPath(const CString& path);
