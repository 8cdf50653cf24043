#include "ui/skin/skin_folder_watch.h"

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <optional>

namespace qv {
namespace {

// Everything that can change what a stat of a file under the folder gives.
constexpr uint32_t kFolderEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                   IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
// A file's own watch sees writes through any of its names (a hard link elsewhere).
constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;

// The kernel reports changes only for what is changed through it: on a network or
// user-space file system another machine's or process's changes go unreported, so
// there every batch looks at the files itself. Unset for a path that is not there.
std::optional<bool> ReportsEveryChange(const CString& path) {
  struct statfs fs {};
  if (::statfs(QFile::encodeName(path).constData(), &fs) != 0) return std::nullopt;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0x794C7630:  // overlayfs
    case 0xF2F52010:  // f2fs
    case 0x2FC12FC1:  // zfs
      return true;
    default:
      return false;
  }
}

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
  // A file that is not there has no watch of its own; its folder's sees it come. A
  // linked file may lie on another file system than its folder.
  if (watched_.count(path) != 0) return true;
  const std::optional<bool> reported = ReportsEveryChange(path);
  if (!reported) return true;
  if (!*reported) return false;
  WatchOne(path, false);
  return true;
}

bool SkinFolderWatch::WatchOne(const CString& path, bool folder) {
  if (watched_.count(path) != 0) return true;
  if (folder && ReportsEveryChange(path) != true) return false;
  const uint32_t mask = folder ? (kFolderEvents | IN_ONLYDIR) : kFileEvents;
  if (::inotify_add_watch(fd_, QFile::encodeName(path).constData(), mask) < 0) return false;
  watched_.insert(path);
  return true;
}

}  // namespace qv
