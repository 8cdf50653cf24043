#pragma once
// The stored form of an imported old note's text: its plain text, "{RTF}" and an RTF
// document, as every note of the store keeps it. One converter per thread: it holds
// the document it converts in, made on that thread.
#include <memory>

#include "platform/win_types.h"

class QTextDocument;

class OldNoteContentConverter {
 public:
  OldNoteContentConverter();
  ~OldNoteContentConverter();
  OldNoteContentConverter(const OldNoteContentConverter&) = delete;
  OldNoteContentConverter& operator=(const OldNoteContentConverter&) = delete;

  // An RTF text ("{\rtf1" anywhere): its plain text + "{RTF}" + the text as read.
  // Any other text (also RTF our reader refuses): the text + "{RTF}" + its RTF.
  CString StoredContent(const CString& text);

 private:
  std::unique_ptr<QTextDocument> document_;
};
