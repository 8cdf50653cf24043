/*
 * Maps the extension from ClassifierExtension to a document kind; the literals are lower case, so
 * the comparison depends on that function returning lower case.
 */
#include "common/document_kind.h"

#include "common/file_types.h"

int GetDocumentKind(const CString& fileName) {
  const CString extension = ClassifierExtension(fileName);
  if (extension == QLatin1String("xlsx")) return DOCUMENT_XLSX;
  if (extension == QLatin1String("hwp")) return DOCUMENT_HWP;
  if (extension == QLatin1String("docx")) return DOCUMENT_DOCX;
  if (extension == QLatin1String("pptx")) return DOCUMENT_PPTX;
  return DOCUMENT_OTHER;
}
