// The cloud list's right-click menus, the move to the parent folder and the share
// settings' answer from the user picker.
#include <QStringList>
#include <functional>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "files/cloud/cloud_list.h"
#include "files/cloud/cloud_tab_messages.h"
#include "net/cloud_commands.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

namespace {

// The function-local static is built on first use, and the returned reference lets SetMenuChooser
// fill the same slot that ShowMenu reads. While it is empty, the skinned menu is shown.
std::function<UINT(const std::vector<UINT>&)>& MenuChooser() {
  static std::function<UINT(const std::vector<UINT>&)> chooser;
  return chooser;
}

// An id that would break the TAB-separated request line is left out.
bool IsCarriableId(const CString& id) {
  return !id.isEmpty() && !id.contains(QLatin1Char('\t')) && !id.contains(QLatin1Char('\r')) &&
         !id.contains(QLatin1Char('\n')) && !id.contains(QLatin1Char('|'));
}

}  // namespace

// ShowMenu takes its texts from here, so a new command needs an entry: an id without one adds
// nothing to the menu.
const std::vector<CCloudList::MenuCommand>& CCloudList::MenuCommandTable() {
  static const std::vector<MenuCommand> table = {
      {kEnterCommand, u"들어가기"},       {kUpCommand, u"상위로"},        {kUploadCommand, u"업로드"},
      {kDownloadCommand, u"다운로드"},    {kNewFolderCommand, u"새 폴더 생성"}, {kRenameCommand, u"이름 변경"},
      {kDeleteCommand, u"삭제"},          {kShareCommand, u"공유 설정"},  {kMoveUpCommand, u"상위 폴더로 이동"},
  };
  return table;
}

// An empty function brings the skinned menu back.
void CCloudList::SetMenuChooser(std::function<UINT(const std::vector<UINT>&)> chooser) {
  MenuChooser() = std::move(chooser);
}

// The selection's size decides the menu: with at most one row selected, the type and owner of the
// given row count; with more, the row is ignored and the whole selection is checked.
std::vector<UINT> CCloudList::TileMenuIds(int row) const {
  std::vector<UINT> ids;
  const CString type = GetItemText(row, kCloudCellType);
  const CString owner = GetItemText(row, kCloudCellOwner);
  if (selection_.size() <= 1) {
    if (type == QLatin1String("FILE")) {
      if (IsCloudActionAllowed(kCloudDownload, owner)) ids.push_back(kDownloadCommand);
      // This setting holds back renaming for files alone; folders are not asked about it.
      if (ReadSetting("CLOUD", "USE_FILE_RENAME", "Client.ini", "Y") == QLatin1String("Y") &&
          IsCloudActionAllowed(kCloudRename, owner))
        ids.push_back(kRenameCommand);
      if (IsCloudActionAllowed(kCloudDelete, owner)) ids.push_back(kDeleteCommand);
    } else if (type == QLatin1String("FOLDER")) {
      // A path holding ".link." is a folder another user shared. Rename and delete are left out
      // for it whatever IsCloudActionAllowed answers.
      const bool shared = GetItemText(row, kCloudCellPath).contains(QStringLiteral(".link."));
      ids.push_back(kEnterCommand);
      if (IsCloudActionAllowed(kCloudDownload, owner)) ids.push_back(kDownloadCommand);
      if (!shared && IsCloudActionAllowed(kCloudRename, owner)) ids.push_back(kRenameCommand);
      if (!shared && IsCloudActionAllowed(kCloudDelete, owner)) ids.push_back(kDeleteCommand);
      if (CDBEmulator::GetInstance().GetConfigValue("USE_CLOUD_SHARED") == QLatin1String("Y") &&
          IsCloudActionAllowed(kCloudShare, owner))
        ids.push_back(kShareCommand);
    } else {
      // A row of neither type gets no commands, not even the move to the parent, and
      // OnTileRightClick then opens no menu.
      return ids;
    }
  } else {
    // One refused item withdraws the command for the whole selection: with two files, one of them
    // not downloadable, download is missing. Folders never withdraw download here, though they do
    // count for delete.
    bool deleteAll = true;
    bool download = true;
    for (int selected : selection_) {
      if (selected < 0 || selected >= GetRowCount()) continue;
      const CString selectedOwner = GetItemText(selected, kCloudCellOwner);
      if (!IsCloudActionAllowed(kCloudDelete, selectedOwner)) deleteAll = false;
      if (GetItemText(selected, kCloudCellType) == QLatin1String("FILE") &&
          !IsCloudActionAllowed(kCloudDownload, selectedOwner))
        download = false;
    }
    if (deleteAll) ids.push_back(kDeleteCommand);
    if (download) ids.push_back(kDownloadCommand);
  }
  const CString ownBox = QStringLiteral("USER_") + GetMyUserId();
  // Moving up needs a folder below the user's own box: "USER_kim" has no slash and gets no entry,
  // while "USER_kim/docs" has one at index 8 and does.
  if (currentPath_.startsWith(ownBox) && currentPath_.indexOf(QLatin1Char('/'), 1) > 0) {
    ids.push_back(0);  // a separator
    ids.push_back(kMoveUpCommand);
  }
  return ids;
}

// No tile is involved here, so the permission checks get an empty owner id.
std::vector<UINT> CCloudList::EmptySpaceMenuIds() const {
  std::vector<UINT> ids;
  if (IsCloudActionAllowed(kCloudGoUp, CString())) ids.push_back(kUpCommand);
  if (IsCloudActionAllowed(kCloudNewFolder, CString())) ids.push_back(kUploadCommand);
  if (IsCloudActionAllowed(kCloudNewFolder, CString())) ids.push_back(kNewFolderCommand);
  return ids;
}

UINT CCloudList::ShowMenu(const std::vector<UINT>& ids) {
  // A set chooser replaces the menu entirely; it sees the separators as 0, and its answer is
  // returned unchanged.
  if (MenuChooser()) return MenuChooser()(ids);
  CMenu menu;
  menu.CreatePopupMenu();
  for (UINT id : ids) {
    if (id == 0) {
      menu.AppendMenu(MF_SEPARATOR);
      continue;
    }
    for (const MenuCommand& command : MenuCommandTable())
      if (command.id == id) menu.AppendMenu(MF_STRING, id, QString::fromUtf16(command.text));
  }
  return TrackSkinnedPopupMenu(&menu, this, 0, 0, -1, CString(), CString(), 0, 0);
}

void CCloudList::OnTileRightClick(CPoint point) {
  const int tile = TileAtPoint(point);
  // A tile's index is its place in the last paint, not its row number, so the row is looked up.
  const int row = tile >= 0 ? tiles_[static_cast<size_t>(tile)].row : -1;
  PostInfoText(row);
  // A selection of two or more survives the right click, so that the menu can act on all of it; a
  // smaller one is replaced by the clicked row, or emptied when no tile was hit.
  if (selection_.size() <= 1) {
    selection_.clear();
    if (row >= 0) selection_.push_back(row);
    RequestRedraw(FALSE);
  }
  if (row < 0) {
    OnEmptySpaceRightClick();
    return;
  }
  SetSelectedFromRow(row);
  RequestRedraw(FALSE);
  const std::vector<UINT> ids = TileMenuIds(row);
  if (ids.empty()) return;
  RunMenuCommand(ShowMenu(ids));
}

void CCloudList::OnEmptySpaceRightClick() {
  // This comes before the menu, so that the tab finds no current item or name while it handles the
  // chosen command.
  currentItem_ = -1;
  selectedName_.clear();
  const UINT chosen = ShowMenu(EmptySpaceMenuIds());
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, chosen, 0);
}

void CCloudList::RunMenuCommand(UINT id) {
  if (id == 0) return;
  if (id == kEnterCommand) {
    // The path is posted, not entered directly, so navigation starts after this handler has
    // returned; the message owns the string.
    if (currentItem_ >= 0 && currentItem_ < GetRowCount())
      qv::PostOwned(GetSafeHwnd(), UM_CLOUD_ENTER_FOLDER,
                    std::make_unique<CString>(GetItemText(currentItem_, kCloudCellPath)), 0);
    return;
  }
  if (id == kMoveUpCommand) {
    MoveSelectionToParent();
    return;
  }
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, id, 0);
}

// Each selected item, in selection order, goes one folder up under its own name; its
// tile leaves when the rename result comes.
void CCloudList::MoveSelectionToParent() {
  // From "USER_kim/a/b" the target is "USER_kim/a". The menu offers this command only where the
  // path has a slash to cut at.
  const CString target = currentPath_.left(currentPath_.lastIndexOf(QLatin1Char('/')));
  // The loop runs over a copy, so later changes to the selection cannot disturb it. Without a
  // selection the current item is moved.
  std::vector<int> rows = selection_;
  if (rows.empty() && currentItem_ >= 0) rows.push_back(currentItem_);
  for (int row : rows) {
    if (row < 0 || row >= GetRowCount()) continue;
    const bool file = GetItemText(row, kCloudCellType) == QLatin1String("FILE");
    // A file row holds its full path, but a folder row's path is taken relative to the current
    // folder: "docs" in "USER_kim/a" goes from "USER_kim/a/docs" to "USER_kim/docs".
    const CString source =
        file ? GetItemText(row, kCloudCellPath) : currentPath_ + "/" + GetItemText(row, kCloudCellPath);
    StartCloudRename(source, target + "/" + GetItemText(row, kCloudCellName), GetSafeHwnd());
  }
}

// The folder's members so far are the picker's presets, which the user may remove;
// the picker sits over the tab and answers the list.
void CCloudList::OnLinkInfo(const CString& ids, const CString& names) {
  CWnd* parent = GetParent();
  SELECT_USER_REQUEST request = SELECT_USER_REQUEST::WithPresets(
      QStringLiteral(u"공유 설정"), ids, names, parent != nullptr ? parent->GetSafeHwnd() : 0, GetSafeHwnd());
  request.presetsRemovable = 1;
  OpenSelectUserWindow(request);
}

// The picker's answer is a comma-separated list. Empty pieces are skipped and an unusable id is
// dropped whole while the others stay; the request is started even when no member is left.
void CCloudList::OnUsersPicked(const CString& ids) {
  QStringList members;
  for (const CString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (IsCarriableId(id)) members << id;
  StartCloudCreateLink(currentPath_ + "/" + selectedName_, members, GetSafeHwnd());
}
