/*
 * Shows a cloud folder as a grid of tiles on top of a row-based list control and handles its
 * navigation, selection and messages. Navigation clears the rows, updates currentPath_ and passes
 * this window to a listing call; WindowProc receives rows as messages and adds them, folders in
 * front of files. A paint rebuilds tiles_ and nameTips_, and mouse handling looks up what is under
 * the pointer in these lists from the last paint. Selection, anchor and current item are row
 * indexes, which row insertion and removal shift. The parent learns of changes through a sent
 * owner list and a posted info text.
 */
#include "files/cloud/cloud_list.h"

#include <QFileSystemWatcher>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <algorithm>

#include "common/alert_box.h"
#include "common/file_types.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "files/cloud/cloud_tab_messages.h"
#include "net/cloud_commands.h"
#include "net/cloud_download.h"
#include "common/text_convert.h"
#include "org/tree_messages.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr Gdiplus::ARGB kSelectedBack = 0xFFFFEFA5;
constexpr Gdiplus::ARGB kHoverBack = 0xFFF2F2F2;
constexpr Gdiplus::ARGB kNameColour = 0xFF333333;
constexpr int kImageSize = 48;
constexpr int kNameTop = 64;
constexpr int kNameHeight = 31;
constexpr int kPressMargin = 20;
constexpr int kBandScrollStep = 20;
constexpr int kSwissPitch = 0x20;

const CString kFolder = QStringLiteral("FOLDER");
const CString kFile = QStringLiteral("FILE");
const CString kLinkPrefix = QStringLiteral(".link.");
const CString kDeptPrefix = QStringLiteral("DEPT_");

// Without a "/" lastIndexOf gives -1, so mid starts at 0 and the whole text comes back; "a/b.txt"
// gives "b.txt".
CString LastSegment(const CString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

// A path whose first "/" is at its start, or that holds none, is taken whole.
bool IsWholeName(const CString& path) { return path.indexOf(QLatin1Char('/')) <= 0; }

CString OwnBoxPrefix() { return QStringLiteral("USER_") + GetMyUserId(); }

bool IsAdmin() { return CDBEmulator::GetInstance().GetConfigValue("ISADMIN") == QLatin1String("Y"); }

// The caller owns the image. DrawRow leaves the icon out when the pointer is null.
std::unique_ptr<Gdiplus::Image> LoadSkinImage(const CUListCtrl& list, const char* name) {
  return std::unique_ptr<Gdiplus::Image>(Gdiplus::Image::FromFile(list.GetSkinFilePath(QString::fromLatin1(name))));
}

}  // namespace

CCloudList::CCloudList() = default;
CCloudList::~CCloudList() = default;

BOOL CCloudList::CreateList(const RECT& rect, CWnd* parent, UINT id) {
  return Create(QStringLiteral(u"파일 목록"), rect, parent, id, RGB(255, 255, 255),
                QStringLiteral("scrollbar_white.png"), TRUE, TRUE, TRUE, FALSE, 16);
}

void CCloudList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  SetRowSelectMode(TRUE);
  DragAcceptFiles(TRUE);
  EnableLinkDetection(FALSE);
  // The three images are held until WM_DESTROY resets them; tileFont_ comes from the font manager
  // and is not released there.
  departmentFolder_ = LoadSkinImage(*this, "cloud_icon_departmentFolder.ico");
  personalFolder_ = LoadSkinImage(*this, "cloud_icon_personalFolder.ico");
  sharedFolder_ = LoadSkinImage(*this, "cloud_icon_personalFolder_share.ico");
  tileFont_ = GETSINGLE(CGdiMgr).GetFont(15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, kSwissPitch, CString());
  EnableMouseMoveNotify(TRUE);
}

// ---- what the tab calls ----

void CCloudList::LoadCloudRoot(const CString& rootKey) {
  // rootKey_ is kept because ListCurrentFolder needs it again when the path is empty. Rows and
  // currentPath_ stay as they are here; ResetCloudList empties both.
  rootKey_ = rootKey;
  ClearCurrentItem();
  StartCloudRootList(rootKey_, GetSafeHwnd());
  NotifySelectionChanged();
}

void CCloudList::ResetCloudList() {
  ClearList();
  icons_.clear();
  currentPath_.clear();
  ClearCurrentItem();
}

void CCloudList::ClearList() {
  // shownNames_, folderRows_ and the index fields describe the rows, so they go with them: a name
  // left in shownNames_ would make the next listing skip that entry. folderNames_ stays, because
  // InfoText looks up the title of an entered folder there. Clearing the current item is left to
  // the callers.
  ClearAllItems(FALSE);
  shownNames_.clear();
  folderRows_ = 0;
  selection_.clear();
  anchor_ = -1;
  hovered_ = dropHover_ = -1;
  RequestRedraw(FALSE);
}

bool CCloudList::IsCloudActionAllowed(int action, const CString& ownerId) const {
  // A Shift range or a finished band clears the current item, so the actions that need hasItem are
  // refused then, even though selection_ holds rows.
  const bool hasItem = currentItem_ >= 0 && currentItem_ < GetRowCount();
  const bool ownBox = currentPath_.startsWith(QStringLiteral("USER_"));
  // An owner passes anywhere, an administrator once inside a folder. In a DEPT_ folder, another
  // user's file can thus be deleted by an administrator but not by an ordinary user.
  const bool ownerRule = ownerId == GetMyUserId() || (IsAdmin() && !currentPath_.isEmpty());
  const bool named = !selectedName_.isEmpty();
  switch (action) {
    case kCloudGoUp:
      return !currentPath_.isEmpty();
    case kCloudUpload:
    case kCloudNewFolder:
      // Neither the root, whose path is empty, nor a path that begins with the link prefix takes
      // new content.
      return !currentPath_.isEmpty() && !currentPath_.startsWith(kLinkPrefix);
    case kCloudDownload:
      return hasItem && !currentPath_.isEmpty() && (selectedType_ == kFile || selectedType_ == kFolder);
    case kCloudRename: {
      if (!hasItem) return false;
      if (ownBox && named) {
        // The setting matters just for a named item under a USER_ path: with N a file is refused
        // while a folder still passes. Elsewhere the owner rule decides alone.
        const bool foldersOnly =
            ReadSetting("CLOUD", "USE_FILE_RENAME", "Client.ini", "Y") == QLatin1String("N");
        return !foldersOnly || selectedType_ != kFile;
      }
      return ownerRule;
    }
    case kCloudDelete:
      return hasItem && ((ownBox && named) || ownerRule);
    case kCloudShare:
      return hasItem && ownBox && named && selectedType_ == kFolder;
    default:
      return false;
  }
}

// Splits the selected names by their type cell, in selection order. The return value counts the
// entries of selection_, not the names added.
int CCloudList::CollectSelectedNames(QStringList& files, QStringList& folders) const {
  for (int row : selection_) {
    if (row < 0 || row >= GetRowCount()) continue;
    (GetItemText(row, kCloudCellType) == kFolder ? folders : files) << GetItemText(row, kCloudCellName);
  }
  return static_cast<int>(selection_.size());
}

// Adds one owner per selected row, so an owner of three selected tiles appears three times.
void CCloudList::CollectSelectedItemKeys(CStringArray& keys) const {
  for (int row : selection_) {
    if (row < 0 || row >= GetRowCount()) continue;
    const ULRow* cells = GetRow(row);
    if (cells != nullptr && cells->size() >= 5) keys << GetItemText(row, kCloudCellOwner);
  }
}

// ---- rows ----

void CCloudList::AddFolderRow(const CString& path, const CString& text) {
  CStringArray pieces = text.split(QLatin1Char('\t'));
  // Fewer than three fields means that the whole text is the name, tabs included. The padding to
  // five lets the cells below read pieces[1] to pieces[4] without a check.
  if (pieces.size() < 3) pieces = CStringArray{text};
  while (pieces.size() < 5) pieces << CString();
  CString name = pieces[0];
  // The kind picks the icon in DrawRow: 1 personal, 2 department, 3 shared. A link's name is what
  // follows its last "^", so "7^Docs" shows as "Docs".
  int kind = 1;
  if (path.startsWith(kDeptPrefix)) {
    kind = 2;
  } else if (path.startsWith(kLinkPrefix)) {
    kind = 3;
    name = name.mid(name.lastIndexOf(QLatin1Char('^')) + 1);
  }
  // A folder already shown is not added twice. A file of the same name has a different key and
  // does not block it.
  if (IsShown(name, kFolder)) return;
  // The key is the full path that EnterFolder builds for this folder, so InfoText finds the title
  // once the folder is open.
  folderNames_.insert(currentPath_.isEmpty() ? path : currentPath_ + "/" + path, name);
  const CStringArray cells{kFolder, name, path, QString::number(kind), pieces[1], pieces[2], pieces[3], pieces[4]};
  // folderRows_ is both the number of folders and the place behind the last one. With two folders
  // and file row 4 selected, the new folder becomes row 2 and the selection moves to 5.
  const int position = folderRows_;
  AddRowCells(position, cells);
  shownNames_.insert(ShownKey(name, kFolder));
  ++folderRows_;
  // A row in front of selected tiles moves them one place on.
  for (int& row : selection_)
    if (row >= position) ++row;
  if (currentItem_ >= position) ++currentItem_;
  if (anchor_ >= position) ++anchor_;
  RequestRedraw(FALSE);
}

void CCloudList::AddFileRow(const CStringArray& values) {
  // The list must hold exactly the name, the size and two further cells; one of another length is
  // dropped.
  if (values.size() != 4) return;
  const CString& name = values[0];
  // Fills the icon cache as the row arrives, so that DrawRow finds the icon ready.
  FileIcon(name);
  if (IsShown(name, kFile)) return;
  // Text that is not a number becomes 0.
  const CString size = QString::number(values[1].toULongLong());
  // A file's path cell holds the full path, while a folder's holds the path below currentPath_,
  // which is what EnterFolder appends.
  AddRowCells(-1, CStringArray{kFile, name, currentPath_ + "/" + name, size, values[2], values[3]});
  shownNames_.insert(ShownKey(name, kFile));
  RequestRedraw(FALSE);
}

// The type comes first and contains no tab, so a file and a folder of one name get different keys.
CString CCloudList::ShownKey(const CString& name, const CString& type) { return type + QLatin1Char('\t') + name; }

bool CCloudList::IsShown(const CString& name, const CString& type) const {
  return shownNames_.contains(ShownKey(name, type));
}

void CCloudList::OnItemDeleted(const CString& path) {
  const CString name = IsWholeName(path) ? path : LastSegment(path);
  for (int row = 0; row < GetRowCount(); ++row) {
    if (GetItemText(row, kCloudCellName) != name) continue;
    icons_.remove(name);
    // Removal moves the later rows down by one, so the loop has to end after it.
    RemoveTileRow(row);
    break;
  }
  RequestRedraw(FALSE);
}

void CCloudList::OnItemRenamed(const CString& oldPath, const CString& newPath) {
  const CString oldName = IsWholeName(oldPath) ? oldPath : LastSegment(oldPath);
  CString newParent;
  CString newName = newPath;
  if (!IsWholeName(newPath)) {
    newParent = newPath.left(newPath.lastIndexOf(QLatin1Char('/')));
    newName = LastSegment(newPath);
  }
  for (int row = 0; row < GetRowCount(); ++row) {
    if (GetItemText(row, kCloudCellName) != oldName) continue;
    // An unchanged name under another parent means the item has left this folder. While "USER_7"
    // is shown, a change from "USER_7/a.txt" to "USER_7/sub/a.txt" removes the tile; a change to
    // "USER_7/b.txt" relabels it.
    if (oldName != newName || newParent == currentPath_) {
      const bool folder = GetItemText(row, kCloudCellType) == kFolder;
      // The set must follow the visible names: with the old key left in, a new item of the old
      // name would be refused, and without the new key a repeated row would show twice.
      shownNames_.remove(ShownKey(oldName, GetItemText(row, kCloudCellType)));
      shownNames_.insert(ShownKey(newName, GetItemText(row, kCloudCellType)));
      SetItemText(row, kCloudCellName, newName);
      // Keeps the two forms of the path cell that AddFolderRow and AddFileRow set up.
      SetItemText(row, kCloudCellPath, folder ? newName : currentPath_ + "/" + newName);
      // The cached icon moves to the new name, because DrawRow looks it up by name.
      if (icons_.contains(oldName)) icons_.insert(newName, icons_.take(oldName));
      // selectedName_ is a copy of the cell and would otherwise keep the old name.
      if (currentItem_ == row) selectedName_ = newName;
    } else {
      icons_.remove(oldName);
      RemoveTileRow(row);
    }
    break;
  }
  RequestRedraw(FALSE);
}

// The selection and the current item name tiles by index: the removed tile leaves
// them and the later ones move down one, so the next action still hits the tile the
// user chose.
void CCloudList::RemoveTileRow(int row) {
  // Name and type are read before removeItem, since afterwards the same index means the next tile.
  const CString type = GetItemText(row, kCloudCellType);
  shownNames_.remove(ShownKey(GetItemText(row, kCloudCellName), type));
  if (type == kFolder) --folderRows_;
  removeItem(row);
  // Removing row 3 from a selection of 1, 3 and 5 leaves 1 and 4.
  std::vector<int> kept;
  for (int selected : selection_) {
    if (selected == row) continue;
    kept.push_back(selected > row ? selected - 1 : selected);
  }
  selection_ = std::move(kept);
  if (anchor_ == row) anchor_ = -1;
  else if (anchor_ > row) --anchor_;
  if (currentItem_ == row) {
    ClearCurrentItem();
  } else if (currentItem_ > row) {
    --currentItem_;
  }
  if (hovered_ == row) hovered_ = -1;
  else if (hovered_ > row) --hovered_;
  if (dropHover_ == row) dropHover_ = -1;
  else if (dropHover_ > row) --dropHover_;
}

// One look-up per name until the next navigation: the icon theme's icon of the
// name's type (by name only), else the skin's icon of its category.
const QImage& CCloudList::FileIcon(const CString& name) {
  // The returned reference leads into icons_, so it has to be used before the cache changes.
  auto found = icons_.find(name);
  if (found != icons_.end()) return *found;
  QImage image;
  // MatchExtension goes by the name without opening a file, which suits an item that exists only
  // in the cloud.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
  QIcon icon = QIcon::fromTheme(type.iconName());
  if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
  if (!icon.isNull()) image = icon.pixmap(kImageSize, kImageSize).toImage();
  if (image.isNull()) image = GetFileTypeIcon(name);
  // Even a null image is stored, so a failed look-up is not repeated at each paint; DrawRow tests
  // for it.
  return *icons_.insert(name, image);
}

// ---- navigation ----

void CCloudList::ClearForNavigation() {
  ClearList();
  icons_.clear();
  ClearCurrentItem();
}

void CCloudList::ListCurrentFolder() {
  // An empty path stands for the root, which has its own listing call and key.
  if (currentPath_.isEmpty()) {
    StartCloudRootList(rootKey_, GetSafeHwnd());
  } else {
    StartCloudSubList(currentPath_, GetSafeHwnd());
  }
}

void CCloudList::EnterFolder(const CString& folder, bool absolute) {
  ClearForNavigation();
  // At the root the folder's path is used as it is, since there is nothing to append it to:
  // "USER_7" is entered as such, and "docs" below it gives "USER_7/docs".
  if (absolute || currentPath_.isEmpty()) {
    currentPath_ = folder;
  } else {
    currentPath_ += "/" + folder;
  }
  // Told once the path changed: the toolbar follows the new place.
  NotifySelectionChanged();
  StartCloudSubList(currentPath_, GetSafeHwnd());
}

void CCloudList::GoUp() {
  ClearForNavigation();
  // "USER_7/docs" becomes "USER_7", and that becomes the empty path of the root. At the root the
  // path stays empty and the root is listed again.
  const qsizetype slash = currentPath_.lastIndexOf(QLatin1Char('/'));
  currentPath_ = slash < 0 ? CString() : currentPath_.left(slash);
  NotifySelectionChanged();
  ListCurrentFolder();
}

void CCloudList::Refresh() {
  ClearForNavigation();
  // The selection is already empty, so the parent receives an empty owner list before new rows
  // arrive.
  NotifySelectionChanged();
  ListCurrentFolder();
}

void CCloudList::NotifySelectionChanged() {
  // The parent gets a pointer to this local list, which is valid just during the send. It must
  // copy what it wants to keep, and the message cannot be posted in this form.
  CStringArray owners;
  CollectSelectedItemKeys(owners);
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_CLOUD_SELECTION_CHANGED, reinterpret_cast<WPARAM>(&owners), 0);
}

// ---- selection ----

bool CCloudList::LeftCtrlDown() const { return GetKeyState(VK_LCONTROL) < 0; }

bool CCloudList::IsSelected(int row) const {
  return std::find(selection_.begin(), selection_.end(), row) != selection_.end();
}

void CCloudList::ClearCurrentItem() {
  currentItem_ = -1;
  selectedName_.clear();
  selectedType_.clear();
  selectedOwner_.clear();
}

void CCloudList::SetSelectedFromRow(int row) {
  // The cells are copied, so a later change to the row, such as a rename, has to update the copies
  // too.
  currentItem_ = row;
  selectedName_ = GetItemText(row, kCloudCellName);
  selectedType_ = GetItemText(row, kCloudCellType);
  selectedOwner_ = GetItemText(row, kCloudCellOwner);
}

void CCloudList::SelectItemAt(int index) {
  // The index comes from the last paint, and rows may have gone since then.
  if (index < 0 || index >= GetRowCount()) return;
  if (GetKeyState(VK_SHIFT) < 0 && anchor_ >= 0 && anchor_ < GetRowCount()) {
    // The anchor stays put, so a further Shift click spans from the same tile: anchor 2 and a
    // click on 5 select 2 to 5, and a click on 0 then selects 0 to 2.
    selection_.clear();
    for (int row = std::min(anchor_, index); row <= std::max(anchor_, index); ++row) selection_.push_back(row);
    ClearCurrentItem();
    PostInfoText(-1);
  } else {
    // A plain click and a Ctrl click both set the start of the next Shift range.
    anchor_ = index;
    if (!LeftCtrlDown()) {
      SetSelectedFromRow(index);
      PostInfoText(index);
      selection_ = {index};
    } else if (!IsSelected(index)) {
      SetSelectedFromRow(index);
      PostInfoText(index);
      selection_.push_back(index);
    } else {
      // IsSelected was true on this path, so find cannot return end(), which erase would not
      // accept.
      selection_.erase(std::find(selection_.begin(), selection_.end(), index));
      PostInfoText(-1);
    }
  }
  RequestRedraw(FALSE);
  NotifySelectionChanged();
}

void CCloudList::OnLeftDown(CPoint point) {
  bandStart_ = bandPoint_ = point;
  const int tile = TileAtPoint(point);
  if (tile >= 0) {
    CRect inner = tiles_[static_cast<size_t>(tile)].rect;
    // Only a press at least 20 pixels inside the tile's border counts as a press on the item. One
    // nearer the edge starts a band, so a band can begin even where tiles leave no gap.
    inner.DeflateRect(kPressMargin, kPressMargin);
    pressOnItem_ = inner.PtInRect(point) != FALSE;
  } else {
    pressOnItem_ = false;
  }
  if (!pressOnItem_) {
    bandActive_ = true;
    RequestRedraw(FALSE);
  }
}

void CCloudList::OnBandMove(CPoint point) {
  if (!bandActive_) return;
  bandPoint_ = point;
  CRect client;
  GetScrollView()->GetClientRect(&client);
  // A pointer above or below the view scrolls by one step per move message. Upwards the offset
  // stops at 0: from 15 it goes to 0, not to -5.
  if (point.y < 0) {
    GetScrollView()->ScrollTo(0, std::max(GetScrollOffset() - kBandScrollStep, 0));
  } else if (point.y > client.bottom) {
    GetScrollView()->ScrollTo(0, GetScrollOffset() + kBandScrollStep);
  }
  RequestRedraw(FALSE);
}

void CCloudList::OnLeftUp(CPoint point) {
  if (bandActive_) {
    // Switched off before the redraw request, so the next pass neither applies nor draws the band.
    // The selection was already made by ApplyBand in earlier passes; what remains is to drop the
    // current item and tell the parent.
    bandActive_ = false;
    if (currentItem_ != -1) {
      ClearCurrentItem();
      PostInfoText(-1);
    }
    RequestRedraw(FALSE);
    NotifySelectionChanged();
    return;
  }
  const int tile = TileAtPoint(point);
  if (tile >= 0) {
    SelectItemAt(tiles_[static_cast<size_t>(tile)].row);
  } else if (currentItem_ != -1) {
    ClearCurrentItem();
    PostInfoText(-1);
    RequestRedraw(FALSE);
  }
}

// The band's tiles: without the left Ctrl key exactly those; with it added to what
// was selected, each once.
void CCloudList::ApplyBand() {
  // The corners may come in either order, and the intersection needs a normalized rectangle. A
  // press without movement gives an empty band that meets no tile, so without Ctrl it clears the
  // selection.
  CRect band(bandStart_, bandPoint_);
  band.NormalizeRect();
  if (!LeftCtrlDown()) selection_.clear();
  for (const TileArea& tile : tiles_) {
    CRect overlap;
    // The IsSelected test keeps a row from entering twice, as this runs again on every redraw
    // while the band is active.
    if (overlap.IntersectRect(&tile.rect, &band) && !IsSelected(tile.row)) selection_.push_back(tile.row);
  }
}

// ---- the tab ----

CString CCloudList::FolderInfo(const CString& path, const CString& title, const CString& fallbackDepartment,
                               const CString& used, const CString& total) const {
  CString kind;
  CString writer;
  // The user's own box is tested before the department prefix; a path with neither counts as
  // another user's shared folder.
  if (path.contains(OwnBoxPrefix())) {
    kind = QStringLiteral(u"[USERNAME]의 개인 폴더");
    kind.replace(QStringLiteral("[USERNAME]"), GetMyName());
    writer = GetMyName();
  } else if (path.contains(kDeptPrefix)) {
    kind = QStringLiteral(u"부서 공유 폴더");
    CString department;
    // The department is the first path segment, looked up by its full path: "DEPT_3/plans" asks
    // for "DEPT_3". InfoText passes "/DEPT_3" for a folder at the root, which starts with "/", so
    // the fallback name is used there.
    if (!path.startsWith(QLatin1Char('/'))) {
      const qsizetype slash = path.indexOf(QLatin1Char('/'), 1);
      department = folderNames_.value(slash < 0 ? path : path.left(slash));
    }
    if (department.isEmpty()) department = fallbackDepartment;
    writer = QStringLiteral(u"[FOLDERNAME] 부서원");
    writer.replace(QStringLiteral("[FOLDERNAME]"), department);
  } else {
    kind = QStringLiteral(u"다른 사용자 공유 폴더");
    writer = QStringLiteral(u"없음");
  }
  CStringArray fields{title, kind, writer};
  // Both sizes are added when either is present, so the text has three or five fields and their
  // positions stay fixed.
  if (!used.isEmpty() || !total.isEmpty()) fields << used << total;
  return fields.join(QLatin1Char('\t'));
}

CString CCloudList::InfoText(int row) const {
  // A row out of range, in practice -1, asks for the open folder itself. At the root no name is
  // recorded, so the default title is shown.
  if (row < 0 || row >= GetRowCount()) {
    const CString title = folderNames_.value(currentPath_, QStringLiteral(u"클라우드"));
    return FolderInfo(currentPath_, title, selectedName_, CString(), CString());
  }
  if (GetItemText(row, kCloudCellType) == kFolder) {
    const CString name = GetItemText(row, kCloudCellName);
    return FolderInfo(currentPath_ + "/" + GetItemText(row, kCloudCellPath), name, name,
                      GetItemText(row, kCloudCellUsed), GetItemText(row, kCloudCellTotal));
  }
  return CStringArray{GetItemText(row, kCloudCellName), QStringLiteral(u"파일"),
                      GetItemText(row, kCloudCellPermission)}
      .join(QLatin1Char('\t'));
}

void CCloudList::PostInfoText(int row) {
  // The text is built now, from the rows as they stand, and handed over with the post, so later
  // row changes do not alter it.
  if (CWnd* parent = GetParent())
    qv::PostOwned(parent->GetSafeHwnd(), UM_CLOUD_INFO_TEXT, std::make_unique<CString>(InfoText(row)));
}

void CCloudList::HideNameTip() {
  if (tooltip_.GetSafeHwnd() != 0) tooltip_.HideTip();
}

void CCloudList::OnHover(CPoint point) {
  // An ordinary hover ends the highlight left by a drag over the list.
  if (dropHover_ != -1) {
    dropHover_ = -1;
    RequestRedraw(FALSE);
  }
  const NameTip* tip = nullptr;
  for (const NameTip& field : nameTips_)
    if (field.rect.PtInRect(point)) {
      tip = &field;
      break;
    }
  if (tip != nullptr && tooltip_.GetSafeHwnd() != 0) {
    // Places the tip over the shortened name, one pixel left of and above the name box, which
    // starts at 64 in the tile.
    CPoint at(tip->rect.left - 1, tip->rect.top + 63);
    GetScrollView()->ClientToScreen(&at);
    tooltip_.ShowTip(tip->text, at.x, at.y, 78, 0, FALSE, 0, 0);
  } else if (tooltip_.GetSafeHwnd() != 0) {
    tooltip_.HideTip();
  }
  const int tile = TileAtPoint(point);
  const int row = tile >= 0 ? tiles_[static_cast<size_t>(tile)].row : -1;
  // Repaints only when the pointer reaches another tile, not on each move within one.
  if (row != hovered_) {
    hovered_ = row;
    RequestRedraw(FALSE);
  }
}

// A folder opens; any other tile is fetched into the chat's temporary folder and
// opened, when its name can be a local file name.
void CCloudList::OnDoubleClick(CPoint point) {
  const int tile = TileAtPoint(point);
  if (tile < 0) return;
  const int row = tiles_[static_cast<size_t>(tile)].row;
  // tiles_ still describes the last paint, so its row may no longer exist.
  if (row >= GetRowCount()) return;
  if (GetItemText(row, kCloudCellType) == kFolder) {
    // Posted rather than called, so the rows are cleared after this mouse message has been
    // handled. The 0 marks the path as relative to the open folder.
    qv::PostOwned(GetSafeHwnd(), UM_CLOUD_ENTER_FOLDER, std::make_unique<CString>(GetItemText(row, kCloudCellPath)), 0);
    return;
  }
  const CString name = GetItemText(row, kCloudCellName);
  const CString local = CloudLocalPath(GetTalkTempFolder(), name);
  // An empty local path or a "/" in the name ends the action before a download starts.
  if (local.isEmpty() || name.contains(QLatin1Char('/'))) return;
  StartCloudFileDownload(currentPath_ + "/" + name, local, 0, true);
}

void CCloudList::OnRenameChecked(const CString& answer) {
  // Just the exact answer "N" stops the rename; another text, an empty one included, passes the
  // step on to the parent.
  if (answer == QLatin1String("N")) {
    ShowAlertBox(QStringLiteral(u"공유 중인 폴더는 변경할 수 없습니다."), GetSafeHwnd());
    return;
  }
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_CLOUD_RENAME_CHECKED, 0, 0);
}

// ---- the grid ----

int CCloudList::ColumnCount() const {
  // Worked out from the present width on each call, so a resize regroups the tiles. The result is
  // used as a divisor elsewhere and must not be 0.
  CRect client;
  GetClientRect(&client);
  // A view narrower than one tile still has one column.
  return std::max(static_cast<int>(client.Width() / static_cast<double>(kCloudTileWidth)), 1);
}

// The first tile of a line carries the line's height and the others count 0, so the row heights
// add up to the grid's. Seven tiles in three columns give height to rows 0, 3 and 6, which is
// three lines.
int CCloudList::GetRowHeight(CDC*, int row) { return row % ColumnCount() == 0 ? kCloudTileHeight : 0; }

int CCloudList::GridTileAt(int x, int y) const {
  if (x < 0 || y < 0) return -1;
  const int columns = ColumnCount();
  const int column = x / kCloudTileWidth;
  if (column >= columns) return -1;
  const int index = column + columns * ((y + GetScrollOffset()) / kCloudTileHeight);
  return index < GetRowCount() ? index : -1;
}

int CCloudList::TileAtPoint(CPoint point) const {
  // The result is an index into tiles_, not a row; callers read the row from the entry.
  for (size_t i = 0; i < tiles_.size(); ++i)
    if (tiles_[i].rect.PtInRect(point)) return static_cast<int>(i);
  return -1;
}

void CCloudList::BeginRedraw() {
  // Has to happen before the first DrawRow of a pass, or old rectangles would still answer hit
  // tests.
  tiles_.clear();
  nameTips_.clear();
}

int CCloudList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int, int, BOOL, BOOL,
                        BOOL) {
  const int columns = ColumnCount();
  const int column = row % columns;
  const int x = left + column * kCloudTileWidth;
  // The first tile's return value has already moved top down by one line, so the other tiles of
  // that line step back up. With three columns, row 0 at top 0 returns the tile height, and rows 1
  // and 2 are still drawn at 0.
  const int y = column == 0 ? top : top - kCloudTileHeight;
  if (graphics != nullptr) {
    graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    Gdiplus::ARGB back = 0;
    // Selection takes precedence over hover; 0 stands for no background.
    if (IsSelected(row)) back = kSelectedBack;
    else if (row == hovered_ || row == dropHover_) back = kHoverBack;
    if (back != 0) {
      Gdiplus::SolidBrush brush{Gdiplus::Color(back)};
      graphics->FillRectangle(&brush, x, y, kCloudTileWidth, kCloudTileHeight);
    }
    const CString type = GetItemText(row, kCloudCellType);
    const CString name = GetItemText(row, kCloudCellName);
    if (type == kFolder) {
      const int kind = GetItemText(row, kCloudCellKindOrSize).toInt();
      Gdiplus::Image* image = kind == 2 ? departmentFolder_.get() : kind == 3 ? sharedFolder_.get() : personalFolder_.get();
      if (image != nullptr) graphics->DrawImage(image, x + 21, y + 11, kImageSize, kImageSize);
    } else if (type == kFile) {
      const QImage& icon = FileIcon(name);
      if (!icon.isNull()) {
        Gdiplus::Bitmap bitmap(icon);
        graphics->DrawImage(&bitmap, x + 21, y + 11, kImageSize, kImageSize);
      }
    }
    if (tileFont_ != nullptr) {
      const Gdiplus::Font font(dc, tileFont_);
      Gdiplus::StringFormat format;
      format.SetAlignment(Gdiplus::StringAlignmentCenter);
      format.SetLineAlignment(Gdiplus::StringAlignmentNear);
      format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
      const Gdiplus::SolidBrush ink{Gdiplus::Color(kNameColour)};
      const Gdiplus::RectF box(static_cast<Gdiplus::REAL>(x), static_cast<Gdiplus::REAL>(y + kNameTop),
                               kCloudTileWidth, kNameHeight);
      graphics->DrawString(name, -1, &font, box, &format, &ink);
      Gdiplus::RectF measured;
      // Measures the name again in a box 100 pixels taller to learn the height it would need
      // uncut.
      const Gdiplus::RectF tall(box.X, box.Y, box.Width, box.Height + 100);
      graphics->MeasureString(name, -1, &font, tall, &format, &measured);
      // Five pixels of the measured height are disregarded: 36 gives 31, which still fits, while
      // 37 records a tip. The tip's area is the whole tile.
      if (measured.Height - 5 > kNameHeight)
        nameTips_.push_back({name, CRect(x, y, x + kCloudTileWidth, y + kCloudTileHeight)});
    }
  }
  // Recorded even without a graphics object, since clicks, hover and the band depend on this list.
  tiles_.push_back({CRect(x, y, x + kCloudTileWidth, y + kCloudTileHeight), row});
  return column == 0 ? kCloudTileHeight : 0;
}

// A band in progress selects the tiles of the last paint it covers, then the pass
// paints them and the band is drawn over them.
int CCloudList::redraw() {
  // Must come before the base pass, which empties tiles_ for the new paint and draws the
  // backgrounds from the selection made here.
  if (bandActive_) ApplyBand();
  const int total = CUListCtrl::redraw();
  if (!bandActive_) return total;
  CUListScrollViewItem* view = GetScrollView();
  // QImage shares its data until written to, so drawing changes this copy alone and SetBackBuffer
  // has to put it back.
  QImage picture = view->BackBuffer();
  if (picture.isNull()) return total;
  CRect client;
  view->GetClientRect(&client);
  client.right -= GetScrollBarWidth();
  // During a band the pointer can lie outside the view, so the drawn corners are limited to it,
  // without the scroll bar. The inner max keeps the upper bound from falling below the lower one
  // in an empty view, as std::clamp requires.
  auto clamp = [&client](CPoint p) {
    return CPoint(std::clamp<int>(p.x, client.left, std::max(client.left, client.right - 1)),
                  std::clamp<int>(p.y, client.top, std::max(client.top, client.bottom - 1)));
  };
  CRect band(clamp(bandStart_), clamp(bandPoint_));
  band.NormalizeRect();
  {
    // The inner block ends the painter before the picture is handed to the view.
    Gdiplus::Pen pen(Gdiplus::Color(255, 255, 0, 0), 2);
    pen.SetDashStyle(Gdiplus::DashStyleDot);
    QPainter painter(&picture);
    painter.setPen(pen.ToQPen());
    painter.drawRect(band.left, band.top, band.Width(), band.Height());
  }
  view->SetBackBuffer(picture);
  return total;
}

LRESULT CCloudList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT created = CUListCtrl::WindowProc(message, wParam, lParam);
      // -1 means that creation failed, and then there is no window for the tip to belong to.
      if (created != -1) tooltip_.Create(this);
      return created;
    }
    case WM_DESTROY: {
      const LRESULT result = CUListCtrl::WindowProc(message, wParam, lParam);
      UnwatchShell();
      tiles_.clear();
      nameTips_.clear();
      icons_.clear();
      personalFolder_.reset();
      departmentFolder_.reset();
      sharedFolder_.reset();
      if (tooltip_.GetSafeHwnd() != 0) tooltip_.DestroyWindow();
      return result;
    }
    case UM_CLOUD_QUOTA:
    case UM_CLOUD_DEPT_QUOTA:
      // Quota results reach this window but are passed to the parent unchanged, and its answer is
      // returned.
      if (CWnd* parent = GetParent()) return parent->SendMessage(message, wParam, lParam);
      return 0;
    case UM_CLOUD_FOLDER_ROW:
      // fromUtf16 copies the text, so the sender's buffers need to last just for the send.
      AddFolderRow(QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam)),
                   QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)));
      return 0;
    case UM_CLOUD_FILE_ROW:
      if (wParam != 0) AddFileRow(*reinterpret_cast<const CStringArray*>(wParam));
      return 0;
    case UM_CLOUD_ITEM_DELETED:
      if (wParam != 0) OnItemDeleted(QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam)));
      return 0;
    case UM_CLOUD_ITEM_RENAMED:
      if (wParam != 0 && lParam != 0)
        OnItemRenamed(QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam)),
                      QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)));
      return 0;
    case UM_CLOUD_RELOAD:
      // Repaints and reports the state again without fetching; UM_CLOUD_REFRESH is the one that
      // lists the folder anew.
      RequestRedraw(FALSE);
      PostInfoText(-1);
      NotifySelectionChanged();
      return 0;
    case UM_CLOUD_REFRESH:
      Refresh();
      return 0;
    case UM_CLOUD_ENTER_FOLDER:
      // TakePosted takes over the posted string, which is freed at the end of this statement. An
      // lParam of 1 marks a full path.
      if (const auto folder = qv::TakePosted<CString>(wParam)) EnterFolder(*folder, lParam == 1);
      return 0;
    case UM_CLOUD_GO_UP:
      GoUp();
      return 0;
    case UM_CLOUD_RENAME_CHECKED:
      OnRenameChecked(wParam != 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam)) : CString());
      return 0;
    case UM_LIST_SELECT:  // the framework's own row selection: this list keeps its own
      return 0;
    case UM_LIST_BUTTON_PRESS:
      // Kept because the double-click message is handled with the position of the last press.
      lastPress_ = CPoint(static_cast<int>(wParam), static_cast<int>(lParam));
      OnLeftDown(lastPress_);
      return 0;
    case UM_LIST_MOUSE_MOVE:
      OnBandMove(CPoint(static_cast<int>(wParam), static_cast<int>(lParam)));
      return 0;
    case UM_LIST_BUTTON_HOVER:
      // This message ends a press or a band; plain hovering arrives as UM_LIST_BUTTON_TEST.
      OnLeftUp(CPoint(static_cast<int>(wParam), static_cast<int>(lParam)));
      return 0;
    case UM_LIST_BUTTON_TEST:
      OnHover(CPoint(static_cast<int>(wParam), static_cast<int>(lParam)));
      return 0;
    case UM_LIST_MOUSE_LEFT: {
      hovered_ = -1;
      RequestRedraw(FALSE);
      CPoint cursor;
      GetCursorPos(&cursor);
      GetScrollView()->ScreenToClient(&cursor);
      CRect client;
      GetScrollView()->GetClientRect(&client);
      // The tip lies over the view, so it is hidden only when the cursor has really left the
      // view's area.
      if (!client.PtInRect(cursor) && tooltip_.GetSafeHwnd() != 0) tooltip_.HideTip();
      return 0;
    }
    case UM_LIST_DOUBLE_CLICK:
      OnDoubleClick(lastPress_);
      return 0;
    case UM_LIST_ROW_RCLICK:
      // Both coordinates are packed into lParam as 16-bit halves. The cast to short keeps the
      // sign, so 0xFFFB becomes -5 rather than 65531.
      OnTileRightClick(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
      return 0;
    case UM_LIST_BELOW_RCLICK:
      OnEmptySpaceRightClick();
      return 0;
    case UM_LIST_ROW_DRAG:
      OnDragStart(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
      return 0;
    case UM_DROP_OVER:
      return OnDragOver(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    case UM_CLOUD_LINK_INFO:
      // Both texts stay the worker's: lent for the send.
      OnLinkInfo(wParam != 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam)) : CString(),
                 lParam != 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)) : CString());
      return 0;
    case UM_PICKED_USERS: {
      // Takes over the posted record; just the ids are used from it.
      const CString ids = qv::TakePostedValue<UserIdsAndNames>(wParam).ids;
      OnUsersPicked(ids);
      return 0;
    }
    default:
      return CUListCtrl::WindowProc(message, wParam, lParam);
  }
}
