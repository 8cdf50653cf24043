/*
 * Replaces a cloud shortcut found in a local folder with a download of what it points to. The
 * shortcut's argument string is parsed into a small record, and the presence of the remotepath key
 * decides between the single-item and the several-item route. Both routes consult the register of
 * drag-out downloads first and add an item to it before its download is started.
 */
#include "files/cloud/cloud_shortcut_landing.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "net/cloud_download.h"
#include "net/cloud_drag_downloads.h"
#include "net/file_server_download.h"
#include "platform/shortcut_target.h"

namespace {

struct LandedItems {
  CString type;
  CString path;
  CString fileType;
  CString remotePath;
  bool several = false;
};

// Splits "type=cloud&path=a.txt" at each '&', then at the first '=' past the piece's first
// character, so "path=a=b" gives the value "a=b". Pieces without such a '=' are skipped, unknown
// keys are ignored and a repeated key keeps its last value.
LandedItems ReadArguments(const CString& arguments) {
  LandedItems items;
  for (const CString& piece : arguments.split(QLatin1Char('&'))) {
    const qsizetype equals = piece.indexOf(QLatin1Char('='), 1);
    if (equals <= 0) continue;
    const CString key = piece.left(equals).trimmed();
    const CString value = piece.mid(equals + 1).trimmed();
    if (key == QLatin1String("type")) items.type = value;
    else if (key == QLatin1String("path")) items.path = value;
    else if (key == QLatin1String("fileType")) items.fileType = value;
    else if (key == QLatin1String("remotepath")) items.remotePath = value, items.several = true;
  }
  return items;
}

// Takes off one extension, matched with its case: "report.txt.lnk" becomes "report.txt", the name
// the file is then saved under.
CString WithoutShortcutExtension(const CString& name) {
  for (const char* extension : {".desktop", ".lnk"})
    if (name.endsWith(QLatin1String(extension))) return name.left(name.size() - qsizetype(strlen(extension)));
  return name;
}

bool IsPlainName(const CString& folder, const CString& name) { return !CloudLocalPath(folder, name).isEmpty(); }

void DownloadOne(const LandedItems& items, const CString& folder, const CString& shortcut) {
  if (RemoveCloudDragDownload(items.path)) return;  // under way already: only the shortcut goes
  const bool isFolder = items.fileType == QLatin1String("FOLDER");
  if (isFolder) {
    AddCloudDragDownload(items.path);
    StartCloudFolderDownload(items.path, folder);
    return;
  }
  const CString name = WithoutShortcutExtension(QFileInfo(shortcut).fileName());
  if (!IsPlainName(folder, name)) return;
  const CString target = ChooseDownloadTarget(folder, name);
  if (target.isEmpty()) return;
  AddCloudDragDownload(items.path);
  StartCloudFileDownload(items.path, target, 0, false);
}

// The two '|' lists run in parallel: "a.txt|docs" with "FILE|FOLDER" puts a.txt among the files
// and docs among the folders. A name whose type is absent or anything but FILE counts as a folder.
void DownloadSeveral(const LandedItems& items, const CString& folder) {
  const QStringList names = items.path.split(QLatin1Char('|'));
  const QStringList types = items.fileType.split(QLatin1Char('|'));
  QStringList files;
  QStringList folders;
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (RemoveCloudDragDownload(names[i])) return;
    if (!IsPlainName(folder, names[i])) continue;
    AddCloudDragDownload(names[i]);
    (i < types.size() && types[i] == QLatin1String("FILE") ? files : folders) << names[i];
  }
  StartCloudMultiDownload(items.remotePath, files, folders, folder, CloudExistingFiles::kKeep);
}

}  // namespace

void DownloadLandedCloudShortcut(const CString& shortcutPath) {
  CString target;
  CString arguments;
  if (!ResolveShortcutTarget(shortcutPath, &target, &arguments)) return;
  const LandedItems items = ReadArguments(arguments);
  // Shortcuts of another type stay on disk, because this test comes before the removal.
  if (items.type != QLatin1String("cloud")) return;
  const CString folder = QFileInfo(shortcutPath).absolutePath();
  // The shortcut goes first: the item takes its place (or the free name beside it).
  QFile::remove(shortcutPath);
  if (items.several) {
    DownloadSeveral(items, folder);
  } else {
    DownloadOne(items, folder, shortcutPath);
  }
}
