#include "ui/skin/skin_image.h"

#include <QFileInfo>
#include <mutex>
#include <set>

#include "common/debug_log.h"
#include "common/user_folders.h"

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

}  // namespace

std::unique_ptr<Gdiplus::Image> LoadSkinImageFile(const CString& path) {
  auto image = std::make_unique<Gdiplus::Image>(path);
  if (image->GetWidth() == 0 || image->GetHeight() == 0) ReportMiss(path);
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
