#include "platform/whole_file_write.h"

#include <QFile>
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

}  // namespace qv
