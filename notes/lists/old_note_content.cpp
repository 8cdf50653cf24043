/*
 * Turns one old note's text into its stored form: RTF is parsed only to get its plain text, simple
 * text is written as RTF directly, and what is left goes through the reused Qt document.
 */
#include "notes/lists/old_note_content.h"

#include <QTextDocument>

#include "platform/rich/rtf_content.h"
#include "platform/rich/rtf_document.h"
#include "platform/text_codec.h"

namespace {

const CString kRtfMarker = QStringLiteral("{RTF}");

// The document keeps paragraphs, not the archive's line ends.
CString DocumentLines(const CString& text) {
  CString lines = text;
  // The pairs go first: "a\r\nb\rc" becomes "a\nb\nc", while the other order would make two line
  // feeds of each pair.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(u'\r', u'\n');
  return lines;
}

CString WindowsLines(CString text) {
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

}  // namespace

OldNoteContentConverter::OldNoteContentConverter() : document_(std::make_unique<QTextDocument>()) {}

OldNoteContentConverter::~OldNoteContentConverter() = default;

CString OldNoteContentConverter::StoredContent(const CString& text) {
  if (text.contains(QLatin1String("{\\rtf1"))) {
    qv::RtfContent content;
    QString error;
    // A failed parse falls through, and the text is then stored like a plain one, its RTF codes
    // included.
    if (qv::ParseRtf(qv::ToAnsi(text), &content, &error)) return WindowsLines(content.PlainText()) + kRtfMarker + text;
  }
  const CString lines = DocumentLines(text);
  // A plain note is written straight from its text, as its document would write it.
  if (const std::optional<QByteArray> plain = qv::WritePlainTextRtf(lines)) return text + kRtfMarker + qv::FromAnsi(*plain);
  document_->setPlainText(lines);
  const CString rtf = qv::FromAnsi(qv::WriteRtf(*document_));
  document_->clear();
  return text + kRtfMarker + rtf;
}
