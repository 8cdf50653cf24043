// What lands on the cloud list: the drag-over answer (a folder tile takes a move and
// is highlighted) and the dropped paths: a cloud shortcut dropped on a highlighted
// folder moves its items into that folder; anything else is uploaded into the current
// folder.
#include <QFileInfo>

#include "files/cloud/cloud_list.h"
#include "net/cloud_commands.h"
#include "net/cloud_upload.h"
#include "platform/shortcut_target.h"

namespace {

constexpr LRESULT kDropNone = 1;
constexpr LRESULT kDropMove = 3;

bool IsShortcutName(const CString& name) {
  return name.endsWith(QStringLiteral(".desktop")) || (name.size() >= 5 && name.endsWith(QStringLiteral(".lnk")));
}

}  // namespace

LRESULT CCloudList::OnDragOver(CPoint point) {
  if (currentPath_.isEmpty()) return kDropNone;
  const int row = GridTileAt(point.x, point.y);
  if (row >= 0 && GetItemText(row, kCloudCellType) == QLatin1String("FOLDER")) {
    if (dropHover_ != row) {
      dropHover_ = row;
      RequestRedraw(FALSE);
    }
    return kDropMove;
  }
  if (dropHover_ != -1) {
    dropHover_ = -1;
    RequestRedraw(FALSE);
  }
  return kDropNone;
}

// The items a cloud shortcut names go into the highlighted folder; false when the path
// is no cloud shortcut.
bool CCloudList::MoveShortcutItems(const CString& path) {
  if (!IsShortcutName(QFileInfo(path).fileName())) return false;
  CString target;
  CString arguments;
  if (!ResolveShortcutTarget(path, &target, &arguments) || !target.contains(QStringLiteral("QuorvexCloud")))
    return false;
  CString itemPath;
  CString types;
  CString remoteFolder;
  bool several = false;
  for (const CString& piece : arguments.split(QLatin1Char('&'))) {
    const qsizetype equals = piece.indexOf(QLatin1Char('='));
    if (equals <= 0) continue;
    const CString key = piece.left(equals).trimmed();
    const CString value = piece.mid(equals + 1).trimmed();
    if (key == QLatin1String("path")) itemPath = value;
    else if (key == QLatin1String("fileType")) types = value;
    else if (key == QLatin1String("remotepath")) remoteFolder = value, several = true;
  }
  QStringList names;
  CString sourceFolder = remoteFolder;
  if (several) {
    names = itemPath.split(QLatin1Char('|'), Qt::SkipEmptyParts);
  } else {
    sourceFolder = itemPath.left(itemPath.lastIndexOf(QLatin1Char('/')));
    names << itemPath.mid(itemPath.lastIndexOf(QLatin1Char('/')) + 1);
  }
  const CString folder = currentPath_ + "/" + GetItemText(dropHover_, kCloudCellName);
  for (const CString& name : names) StartCloudRename(sourceFolder + "/" + name, folder + "/" + name, GetSafeHwnd());
  return true;
}

void CCloudList::OnFilesDropped(const CStringArray& paths) {
  if (currentPath_.isEmpty()) return;
  for (const CString& path : paths) {
    if (dropHover_ >= 0 && dropHover_ < GetRowCount() && MoveShortcutItems(path)) continue;
    if (QFileInfo(path).isDir()) {
      StartCloudFolderUpload(path, currentPath_, GetSafeHwnd());
    } else {
      StartCloudUpload(path, currentPath_, GetSafeHwnd());
    }
  }
  if (dropHover_ != -1) {
    dropHover_ = -1;
    RequestRedraw(FALSE);
  }
}
