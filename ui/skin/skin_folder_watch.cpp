#include "ui/skin/skin_folder_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

namespace qv {
namespace {

// Everything that can change what a stat of a file under the folder gives.
constexpr uint32_t kFolderEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                   IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
// A file's own watch sees writes through any of its names (a hard link elsewhere).
constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

}  // namespace

SkinFolderWatch::~SkinFolderWatch() { Forget(); }

void SkinFolderWatch::Forget() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  watched_.clear();
}

bool SkinFolderWatch::StillQuiet() {
  if (fd_ < 0 || watched_.empty()) {
    Forget();
    return false;
  }
  alignas(inotify_event) char buffer[4096];
  const ssize_t read = ::read(fd_, buffer, sizeof buffer);
  if (read < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
  Forget();
  return false;
}

bool SkinFolderWatch::Watch(const CString& folder, const CString& path) {
  if (!path.startsWith(folder)) return false;
  if (fd_ < 0) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return false;
  }
  qsizetype end = folder.size() - 1;  // the folder's own '/'
  while (end >= 0) {
    if (!WatchOne(path.left(end + 1), true)) return false;
    end = path.indexOf(QLatin1Char('/'), end + 1);
  }
  // A file that is not there has no watch of its own; its folder's sees it come.
  WatchOne(path, false);
  return true;
}

bool SkinFolderWatch::WatchOne(const CString& path, bool folder) {
  if (watched_.count(path) != 0) return true;
  const uint32_t mask = folder ? (kFolderEvents | IN_ONLYDIR) : kFileEvents;
  if (::inotify_add_watch(fd_, QFile::encodeName(path).constData(), mask) < 0) return false;
  watched_.insert(path);
  return true;
}

}  // namespace qv
