#include "platform/whole_file_write.h"

#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <QSaveFile>

namespace qv {

bool WriteWholeFile(const QString& path, const QByteArray& bytes, WholeFileAccess access) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  // Set on the temporary file before any byte is in it, so that no other user ever
  // reads the content, even for a moment.
  if (access == WholeFileAccess::kOwnerOnly && !file.setPermissions(kOwnerOnly)) {
    file.cancelWriting();
    return false;
  }
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) return false;
  return access != WholeFileAccess::kOwnerOnly || QFile::setPermissions(path, kOwnerOnly);
}

bool WriteAllToDescriptor(int fd, const QByteArray& bytes) {
  qsizetype written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += n;
  }
  return true;
}

}  // namespace qv
