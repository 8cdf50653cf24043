/*
 * Handles the file references of a note being written, in two forms. The editor's link strings
 * yield the local paths to attach, while the rich text has its placeholder tokens rewritten with
 * the real note id and bare file names. Both rely on the same placeholder and on the path being
 * encoded.
 */
#include "notes/write/note_attachments.h"

#include <QFileInfo>
#include <vector>

#include "common/message_markup.h"
#include "common/text_escapes.h"
#include "notes/box/note_markup.h"
#include "ui/list/rich_edit_ctrl.h"

namespace {

const QString& FilePrefix() {
  static const QString prefix = QStringLiteral("FILE:") + QLatin1String(kCurrentNoteIdPlaceholder) + QLatin1Char(':');
  return prefix;
}

CString LastComponent(const CString& path) {
  const qsizetype at = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  return at >= 0 ? path.mid(at + 1) : path;
}

}  // namespace

CStringArray LocalAttachments(const CURichEditCtrl& body) {
  std::vector<QImage> bitmaps;
  CStringArray links;
  body.GetObjectFiles(bitmaps, links);
  CStringArray paths;
  for (const CString& link : links) {
    if (!link.startsWith(FilePrefix())) continue;
    const CString path = UrlDecodeAnsiText(link.mid(FilePrefix().size()));
    // Decoding comes first because the disk knows only the plain path; isFile also drops folders
    // and files deleted since they were inserted.
    if (!path.isEmpty() && QFileInfo(path).isFile()) paths << path;
  }
  return paths;
}

CString NoteFileTokensWithNames(const CString& rtf, const CString& noteId) {
  const QString placeholder = QLatin1String(kCurrentNoteIdPlaceholder);
  CString text = rtf;
  qsizetype from = 0;
  for (qsizetype i = text.indexOf(placeholder, from); i >= 0; i = text.indexOf(placeholder, from)) {
    // Moving on by one here lets the skips below continue without finding the same placeholder
    // again.
    from = i + 1;
    if (i < 5) continue;
    const qsizetype payloadStart = i + placeholder.size() + 1;
    // The first "/" ends the token, so the encoded path must not hold a bare one.
    const qsizetype end = text.indexOf(QLatin1Char('/'), payloadStart);
    if (end < 0) continue;
    // Only the last part is kept, so "C:\docs\a.txt" goes out as "a.txt" without the writer's
    // folders.
    const CString name = LastComponent(UrlDecodeAnsiText(text.mid(payloadStart, end - payloadStart)));
    const qsizetype start = i - 6;
    const CString token = QStringLiteral("/FILE:") + noteId + QLatin1Char(':') + UrlEncodeAnsi(name) + QLatin1Char('/');
    text.replace(start, end + 1 - start, token);
    // The search resumes behind the new token, so a placeholder inside the id or name just
    // inserted is not rewritten.
    from = start + token.size();
  }
  return text;
}
