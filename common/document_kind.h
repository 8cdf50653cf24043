#pragma once
// The kind of an office document by its file name's extension, or a bare extension
// (case does not matter).
#include "platform/win_types.h"

enum DocumentKind : int {
  DOCUMENT_OTHER = 0,
  DOCUMENT_XLSX = 1,
  DOCUMENT_HWP = 2,
  DOCUMENT_DOCX = 4,
  DOCUMENT_PPTX = 5,
};

int GetDocumentKind(const CString& fileName);
