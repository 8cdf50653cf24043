#pragma once
// The co-editing service's address of a document: the template's "<USER_ID>" and
// "<FILEID>" filled in. A file id comes from received lines and notes, so it is taken
// only as a plain id and percent-encoded: any other text could change the address.
#include "platform/win_types.h"

// Letters, digits, "-", "_" and "." only, and not empty.
bool IsPlainDocumentId(const CString& id);
// Empty when the template is empty or the id is not plain.
CString CoEditRequestAddress(const CString& urlTemplate, const CString& userId, const CString& fileId);
