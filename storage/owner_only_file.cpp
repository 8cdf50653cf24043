#include "storage/owner_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

void NarrowIfPresent(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) {
    ::chmod(path.c_str(), st.st_mode & ~static_cast<mode_t>(077));
  }
}

}  // namespace

void PrepareOwnerOnlyDatabaseFile(const std::string& utf8Path) {
  if (utf8Path.empty() || utf8Path == ":memory:" || utf8Path.rfind("file:", 0) == 0) return;
  // A new file is created here with the narrow mode; an existing one keeps its bytes.
  const int fd = ::open(utf8Path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, kOwnerOnly);
  if (fd >= 0) ::close(fd);
  NarrowIfPresent(utf8Path);
  for (const char* companion : {"-wal", "-shm", "-journal"}) NarrowIfPresent(utf8Path + companion);
}
