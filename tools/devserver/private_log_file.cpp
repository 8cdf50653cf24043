/*
 * Opens a log through a raw descriptor, so that its mode is settled before stdio can write to it.
 */
#include "tools/devserver/private_log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

namespace devserver {

FILE* OpenPrivateLogFile(const QString& path) {
  const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  // open() applies its mode only to a new file, hence fchmod.
  FILE* file = fchmod(fd, 0600) == 0 ? fdopen(fd, "ab") : nullptr;
  if (file == nullptr) close(fd);
  return file;
}

}  // namespace devserver
