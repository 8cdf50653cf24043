#include "app/cloud_shortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/shortcut_target.h"

namespace {

bool StartsTheCloudForwarder(const CString& path) {
  CString target;
  CString arguments;
  if (!ResolveShortcutTarget(path, &target, &arguments)) return false;
  CString base = QFileInfo(target).fileName();
  if (base.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) base.chop(4);
  return base == QLatin1String("QuorvexCloud");
}

}  // namespace

bool DeleteCloudShortcut(const CString& folder, const CString& itemName) {
  if (!IsPlainFileName(itemName) || folder.isEmpty()) return false;
  const QDir dir(QDir::fromNativeSeparators(folder));
  for (const char* ending : {".desktop", ".lnk"}) {
    const QString path = dir.filePath(itemName + QLatin1String(ending));
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink()) continue;
    if (QFileInfo(info.absolutePath()).canonicalFilePath() != QFileInfo(dir.absolutePath()).canonicalFilePath()) continue;
    if (StartsTheCloudForwarder(path) && QFile::remove(path)) return true;
  }
  return false;
}
