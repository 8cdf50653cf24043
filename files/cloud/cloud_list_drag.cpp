// Dragging tiles out of the cloud list: the items become a launcher shortcut (a
// ".desktop" file in the shortcut folder) that starts the program folder's
// QuorvexCloud forwarder with the items as its arguments, dragged as a file with the
// program's drag marker. Where it lands, the items are downloaded.
#include "common/debug_log.h"
#include "common/shell_shortcuts.h"
#include "common/user_folders.h"
#include "files/cloud/cloud_list.h"
#include "platform/clipboard.h"
#include "platform/drag_drop.h"

namespace {

// "&" and "|" separate the arguments and the items: a name holding one would ask the
// forwarder for another item.
bool BreaksArguments(const CString& text) { return text.contains(QLatin1Char('&')) || text.contains(QLatin1Char('|')); }

}  // namespace

CString CCloudList::MakeDragShortcut(CPoint press) {
  if (currentPath_.isEmpty() || BreaksArguments(currentPath_)) return CString();
  CString name;
  CString arguments;
  if (selection_.size() <= 1) {
    const int tile = TileAtPoint(press);
    if (tile < 0) return CString();
    const int row = tiles_[static_cast<size_t>(tile)].row;
    SetSelectedFromRow(row);
    RequestRedraw(FALSE);
    const CString type = GetItemText(row, kCloudCellType);
    if (type != QLatin1String("FILE") && type != QLatin1String("FOLDER")) return CString();
    name = GetItemText(row, kCloudCellName);
    if (BreaksArguments(name)) {
      DebugLog("cloud: no drag of a name holding & or |\n");
      return CString();
    }
    const CString size = type == QLatin1String("FILE") ? GetItemText(row, kCloudCellKindOrSize) : QStringLiteral("1024");
    arguments = "type=cloud&fileType=" + type + "&path=" + currentPath_ + "/" + name + "&size=" + size;
  } else {
    QStringList types;
    QStringList names;
    QStringList sizes;
    for (int row : selection_) {
      if (row < 0 || row >= GetRowCount()) continue;
      const bool folder = GetItemText(row, kCloudCellType) == QLatin1String("FOLDER");
      const CString itemName = GetItemText(row, kCloudCellName);
      if (BreaksArguments(itemName)) {
        DebugLog("cloud: no drag of a name holding & or |\n");
        return CString();
      }
      types << (folder ? QStringLiteral("FOLDER") : QStringLiteral("FILE"));
      names << itemName;
      sizes << (folder ? QStringLiteral("1024") : GetItemText(row, kCloudCellKindOrSize));
    }
    name = QStringLiteral("QuorvexCloud");
    arguments = "type=cloud&fileType=" + types.join('|') + "&path=" + names.join('|') + "&remotepath=" + currentPath_ +
                "&size=" + sizes.join('|');
  }
  return CreateShortcut(GetProgramFolder() + QStringLiteral("QuorvexCloud"), name, arguments,
                        QStringLiteral("QuorvexDesk shortcut"));
}

void CCloudList::OnDragStart(CPoint press) {
  const CString shortcut = MakeDragShortcut(press);
  if (shortcut.isEmpty()) return;
  COleDataSource data;
  data.CacheFiles({shortcut});
  data.CacheGlobalData(RegisterClipboardFormat(QStringLiteral("QuorvexLine")), QByteArray(1, '\0'));
  data.DoDragDrop(this, DROPEFFECT_COPY | DROPEFFECT_MOVE);
}
