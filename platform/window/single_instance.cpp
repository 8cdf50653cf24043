/*
 * Opens a per-name file, takes a non-blocking exclusive lock on it and keeps the descriptor open
 * until the destructor.
 */
#include "platform/window/single_instance.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/window/runtime_folder.h"

namespace qv {

SingleInstance::SingleInstance(const QString& name) {
  const QString path = RuntimePathFor(QStringLiteral("qv-lock-"), name);
  if (path.isEmpty()) return;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  // Set before the lock attempt: a refused lock leaves fd_ at -1, and both together make
  // AlreadyRunning true.
  checked_ = true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock; the file may stay
}

}  // namespace qv
