#include "ui/skin/skin_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "common/debug_log.h"
#include "common/skin_lookup_batch.h"
#include "common/user_folders.h"
#include "platform/draw/image.h"
#include "ui/skin/skin_folder_watch.h"

namespace qv {
namespace {

struct MissLog {
  std::mutex lock;
  std::set<CString> logged;
  SkinMissObserver observer;
};

MissLog& Misses() {
  static MissLog log;
  return log;
}

void ReportMiss(const CString& path) {
  const CString name = QFileInfo(path).fileName();
  SkinMissObserver observer;
  {
    MissLog& log = Misses();
    std::lock_guard<std::mutex> hold(log.lock);
    if (!log.logged.insert(name).second) return;
    observer = log.observer;
  }
  qWarning("skin image missing: %s (%s)", qUtf8Printable(name), qUtf8Printable(path));
  DebugLog("skin image missing: %s (%s)\n", name, path);
  if (observer) observer(name, path);
}

// What tells one version of a skin file from another without reading it.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

std::optional<FileStamp> StampFrom(int result, const struct stat& st) {
  if (result != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

std::optional<FileStamp> StatOf(const CString& path) {
  struct stat st {};
  return StampFrom(::stat(QFile::encodeName(path).constData(), &st), st);
}

// Within a look-up batch (common/skin_lookup_batch.h) each file is looked at once,
// and the files under the program's Skins folder are looked at relative to that
// folder, opened once for the batch: the kernel then walks the folder's own path once
// instead of once per file. The folder is opened afresh for each batch (a replaced
// folder is the new one's); the last batch's handle stays until the thread's next one.
// What a batch found under the Skins folder is kept for the next batches while the
// folder's watch reports nothing and the folder is still the same one: a window that
// opens again then looks at none of its skin files.
class BatchedStamps {
 public:
  ~BatchedStamps() { CloseSkinsFolder(); }

  std::optional<FileStamp> StampOf(unsigned batch, const CString& path) {
    if (batch_ != batch) Restart(batch);
    const auto found = byPath_.find(path);
    if (found != byPath_.end()) return found->second.stamp;
    const bool watched = IsUnderSkinsFolder(path) && watch_.Watch(skinsPrefix_, path);
    const std::optional<FileStamp> stamp = LookAt(path);
    byPath_.emplace(path, Known{stamp, watched});
    return stamp;
  }

 private:
  struct Known {
    std::optional<FileStamp> stamp;
    bool watched = false;
  };
  struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FolderIdentity&) const = default;
  };

  void Restart(unsigned batch) {
    const CString prefix = GetProgramFolder() + QStringLiteral("Skins/");
    const std::optional<FolderIdentity> folder = IdentityOf(prefix);
    const bool keep = prefix == skinsPrefix_ && folder && folder == skinsIdentity_ && watch_.StillQuiet();
    if (keep) {
      std::erase_if(byPath_, [](const auto& entry) { return !entry.second.watched; });
    } else {
      byPath_.clear();
      watch_.Forget();
    }
    CloseSkinsFolder();
    skinsPrefix_ = prefix;
    skinsIdentity_ = folder;
    batch_ = batch;
  }

  static std::optional<FolderIdentity> IdentityOf(const CString& folder) {
    struct stat st {};
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    return FolderIdentity{st.st_dev, st.st_ino};
  }

  // A name that would read as absolute once the folder is cut off goes the long way.
  bool IsUnderSkinsFolder(const CString& path) const {
    return path.startsWith(skinsPrefix_) && path.size() > skinsPrefix_.size() && path.at(skinsPrefix_.size()) != '/';
  }

  std::optional<FileStamp> LookAt(const CString& path) {
    if (!IsUnderSkinsFolder(path)) return StatOf(path);
    if (!skinsFolderOpened_) {
      skinsFolderOpened_ = true;
      skinsFolder_ = ::open(QFile::encodeName(skinsPrefix_).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (skinsFolder_ < 0) return StatOf(path);
    struct stat st {};
    const QByteArray relative = QFile::encodeName(path.mid(skinsPrefix_.size()));
    return StampFrom(::fstatat(skinsFolder_, relative.constData(), &st, 0), st);
  }

  void CloseSkinsFolder() {
    if (skinsFolder_ >= 0) ::close(skinsFolder_);
    skinsFolder_ = -1;
    skinsFolderOpened_ = false;
  }

  unsigned batch_ = 0;
  CString skinsPrefix_;
  std::optional<FolderIdentity> skinsIdentity_;
  int skinsFolder_ = -1;
  bool skinsFolderOpened_ = false;
  SkinFolderWatch watch_;
  std::map<CString, Known> byPath_;
};

std::optional<FileStamp> StampOf(const CString& path) {
  const unsigned batch = CurrentSkinLookupBatch();
  if (batch == 0) return StatOf(path);
  thread_local BatchedStamps stamps;
  return stamps.StampOf(batch, path);
}

// A file changed in the last seconds may change again within the file system's
// timestamp granularity without its stamp showing it; only a settled file is kept.
bool IsSettled(const FileStamp& stamp) {
  constexpr time_t kSettledSeconds = 2;
  return std::max(stamp.modified.tv_sec, stamp.changed.tv_sec) + kSettledSeconds < ::time(nullptr);
}

// Many controls draw the same skin pictures (every navigation button its badges, every
// form field its frame): each file is decoded once and again only when it changes.
struct DecodedSkin {
  FileStamp stamp;
  std::unique_ptr<const Gdiplus::Image> image;
};

struct DecodedPixels {
  FileStamp stamp;
  QImage image;  // shared: every caller gets a shallow copy
};

struct DecodedSkins {
  std::mutex lock;
  std::map<CString, DecodedSkin> byPath;
  std::map<CString, DecodedPixels> pixelsByPath;
};

DecodedSkins& Decoded() {
  static auto* skins = new DecodedSkins();
  return *skins;
}

std::unique_ptr<Gdiplus::Image> DecodedCopy(const CString& path, const FileStamp& stamp) {
  DecodedSkins& skins = Decoded();
  std::lock_guard<std::mutex> hold(skins.lock);
  const auto found = skins.byPath.find(path);
  if (found == skins.byPath.end() || !(found->second.stamp == stamp)) return nullptr;
  return std::unique_ptr<Gdiplus::Image>(found->second.image->Clone());
}

void KeepDecoded(const CString& path, const FileStamp& stamp, const Gdiplus::Image& image) {
  DecodedSkins& skins = Decoded();
  std::lock_guard<std::mutex> hold(skins.lock);
  // The stamp taken before the read stands for what was read only while it is the file's still.
  const std::optional<FileStamp> now = StampOf(path);
  if (IsSettled(stamp) && now && *now == stamp) {
    skins.byPath[path] = DecodedSkin{stamp, std::unique_ptr<const Gdiplus::Image>(image.Clone())};
  } else {
    skins.byPath.erase(path);
  }
}

}  // namespace

std::unique_ptr<Gdiplus::Image> LoadSkinImageFile(const CString& path) {
  const std::optional<FileStamp> stamp = StampOf(path);
  if (stamp) {
    if (std::unique_ptr<Gdiplus::Image> copy = DecodedCopy(path, *stamp)) return copy;
  }
  auto image = std::make_unique<Gdiplus::Image>(path);
  if (image->GetWidth() == 0 || image->GetHeight() == 0) {
    ReportMiss(path);
  } else if (stamp) {
    KeepDecoded(path, *stamp, *image);
  }
  return image;
}

QImage LoadSkinPixels(const CString& path) {
  const std::optional<FileStamp> stamp = StampOf(path);
  if (!stamp) return QImage();
  DecodedSkins& skins = Decoded();
  {
    std::lock_guard<std::mutex> hold(skins.lock);
    const auto found = skins.pixelsByPath.find(path);
    if (found != skins.pixelsByPath.end() && found->second.stamp == *stamp) return found->second.image;
  }
  QImage image = ReadImageFile(path);
  std::lock_guard<std::mutex> hold(skins.lock);
  const std::optional<FileStamp> now = StampOf(path);
  if (!image.isNull() && IsSettled(*stamp) && now && *now == *stamp) {
    skins.pixelsByPath[path] = DecodedPixels{*stamp, image};
  } else {
    skins.pixelsByPath.erase(path);
  }
  return image;
}

std::unique_ptr<Gdiplus::Image> LoadSkinImage(const CString& name) { return LoadSkinImageFile(GetSkinImagePath(name)); }

bool SkinImageExists(const CString& name) { return QFileInfo(GetSkinImagePath(name)).isFile(); }

CString BaseSkinImagePath(const CString& name) {
  CString path = name;
  path.replace('\\', '/');
  return GetProgramFolder() + "Skins/" + path;
}

void SetSkinMissObserver(SkinMissObserver observer) {
  MissLog& log = Misses();
  std::lock_guard<std::mutex> hold(log.lock);
  log.observer = std::move(observer);
}

void ResetSkinMissLog() {
  MissLog& log = Misses();
  std::lock_guard<std::mutex> hold(log.lock);
  log.logged.clear();
}

}  // namespace qv
