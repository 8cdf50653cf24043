/*
 * Checks received names before they become local paths; the path check and the folder helper both
 * rest on the plain-name check.
 */
#include "common/attachment_names.h"

#include <QRegularExpression>

#include "common/user_folders.h"
#include "platform/path_util.h"

bool IsPlainAttachmentName(const CString& name) {
  if (!qv::IsPlainFileName(name) || name.contains(QLatin1Char(':'))) return false;
  for (const QChar c : name) {
    if (c.category() == QChar::Other_Control) return false;
  }
  return true;
}

bool IsSafeAttachmentPath(const CString& path) {
  static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
  const CStringArray parts = path.split(separators);
  // Whole components are compared, so "a/../b" is refused here while "a..b" is not; a trailing
  // separator leaves an empty last part.
  if (parts.contains(QStringLiteral(".."))) return false;
  return IsPlainAttachmentName(parts.last());
}

CString NoteDownloadFolder(const CString& noteId) {
  if (!IsPlainAttachmentName(noteId)) return CString();
  return GetMessageDownloadFolder() + QLatin1Char('/') + noteId;
}
