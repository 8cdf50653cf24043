#include "common/document_kind.h"

int GetDocumentKind(const CString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) return DOCUMENT_OTHER;
  const CString extension = fileName.mid(dot + 1).toLower();
  if (extension == QLatin1String("xlsx")) return DOCUMENT_XLSX;
  if (extension == QLatin1String("hwp")) return DOCUMENT_HWP;
  if (extension == QLatin1String("docx")) return DOCUMENT_DOCX;
  if (extension == QLatin1String("pptx")) return DOCUMENT_PPTX;
  return DOCUMENT_OTHER;
}
