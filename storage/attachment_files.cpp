#include "storage/attachment_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/user_folders.h"

CString AttachmentPathOf(const CString& content) {
  static const QString kPrefix = QStringLiteral("ATTACH://");
  if (!content.startsWith(kPrefix)) return {};
  const CString rest = content.mid(kPrefix.size());
  const int slash = rest.indexOf(QLatin1Char('/'));
  if (slash < 0 || !rest.left(slash).contains(QLatin1Char(':'))) return {};
  return rest.mid(slash + 1);
}

bool IsInsideFolder(const CString& path, const CString& folder) {
  if (path.isEmpty() || folder.isEmpty() || !QDir::isAbsolutePath(path)) return false;
  const QString file = QFileInfo(path).canonicalFilePath();
  const QString base = QFileInfo(folder).canonicalFilePath();
  if (file.isEmpty() || base.isEmpty()) return false;
  return file.startsWith(base + QLatin1Char('/'));
}

void DeleteAttachmentCopies(const CStringTable& rows, int column) {
  const CString folder = GetTalkDownloadFolder();
  for (int r = 0; r < rows.GetSize(); ++r) {
    const CString path = AttachmentPathOf(rows.GetCell(r, column));
    if (IsInsideFolder(path, folder)) QFile::remove(QFileInfo(path).canonicalFilePath());
  }
}
