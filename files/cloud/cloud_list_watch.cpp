// Where a dragged-out cloud shortcut lands. No change notice here covers the whole
// desktop namespace, so while the tab is shown the list watches (not recursively) the
// user's desktop, home, documents, download and pictures folders; a new or renamed
// ".desktop" or ".lnk" there that starts QuorvexCloud is posted to the tab. One that
// cannot be read yet (still being written) is read again when it or its folder changes.
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStandardPaths>

#include "common/user_folders.h"
#include "files/cloud/cloud_list.h"
#include "files/cloud/cloud_tab_messages.h"
#include "platform/shortcut_target.h"
#include "platform/window/owned_post.h"

namespace {

bool IsShortcutFile(const QString& name) { return name.endsWith(".desktop") || name.endsWith(".lnk"); }

}  // namespace

QStringList CCloudList::UserFolders() {
  QStringList folders;
  for (QStandardPaths::StandardLocation location :
       {QStandardPaths::DesktopLocation, QStandardPaths::HomeLocation, QStandardPaths::DocumentsLocation,
        QStandardPaths::DownloadLocation, QStandardPaths::PicturesLocation}) {
    const QString folder = QStandardPaths::writableLocation(location);
    if (!folder.isEmpty() && !folders.contains(folder)) folders << folder;
  }
  return folders;
}

void CCloudList::WatchShell(const QStringList& folders) {
  if (watcher_) return;
  watcher_ = std::make_unique<QFileSystemWatcher>();
  for (const QString& folder : folders) {
    if (!QDir(folder).exists()) continue;
    watcher_->addPath(folder);
    for (const QString& name : QDir(folder).entryList(QDir::Files)) seenShortcuts_.insert(folder + "/" + name);
  }
  QObject::connect(watcher_.get(), &QFileSystemWatcher::directoryChanged, watcher_.get(),
                   [this](const QString& folder) { OnWatchedFolderChanged(folder); });
  // A shortcut still being written is watched itself until it can be read.
  QObject::connect(watcher_.get(), &QFileSystemWatcher::fileChanged, watcher_.get(),
                   [this](const QString& file) { OnWatchedFolderChanged(QFileInfo(file).absolutePath()); });
}

void CCloudList::UnwatchShell() {
  watcher_.reset();
  seenShortcuts_.clear();
}

void CCloudList::OnWatchedFolderChanged(const QString& folder) {
  const QString own = QDir(GetShortcutFolder()).absolutePath();
  if (QDir(folder).absolutePath().startsWith(own)) return;  // the list's own shortcuts
  const QStringList names = QDir(folder).entryList(QDir::Files);
  // A shortcut that went and comes again is new.
  for (auto it = seenShortcuts_.begin(); it != seenShortcuts_.end();) {
    if (it->startsWith(folder + "/") && !names.contains(it->mid(folder.size() + 1))) it = seenShortcuts_.erase(it);
    else ++it;
  }
  for (const QString& name : names) {
    const QString path = folder + "/" + name;
    if (seenShortcuts_.contains(path) || !IsShortcutFile(name)) continue;
    CString target;
    CString arguments;
    if (!ResolveShortcutTarget(path, &target, &arguments)) {
      if (!watcher_->files().contains(path)) watcher_->addPath(path);  // read again when written
      continue;
    }
    if (watcher_->files().contains(path)) watcher_->removePath(path);
    if (!target.contains(QStringLiteral("QuorvexCloud"))) {
      seenShortcuts_.insert(path);
      continue;
    }
    // Not marked: the tab deletes a cloud shortcut as it takes it, so one still here is
    // new, even at the path of one taken before; a second notice of the same one finds
    // it gone.
    if (CWnd* parent = GetParent())
      qv::PostOwned(parent->GetSafeHwnd(), UM_CLOUD_SHORTCUT_LANDED, std::make_unique<CString>(path));
  }
}
