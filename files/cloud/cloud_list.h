#pragma once
// CCloudList: the cloud box tab's file view. It shows one cloud folder as a grid of
// 90 x 100 tiles (folders first, then files); at the top level (empty current path)
// the boxes the server lists: the user's own ("USER_"), departments' ("DEPT_") and
// folders other users shared (".link."). It keeps the current path, the selection
// (click, Ctrl, Shift and a rubber band) and the current item, takes the listing and
// change results the cloud workers send (net/cloud_messages.h), says which cloud
// actions the state allows (also for the tab's toolbar), and tells the tab what its
// information area shows.
//
// Rows: FOLDER [type, display name, path as the server sent it, kind 1 own / 2
// department / 3 shared, attributes a, b, c, d]; FILE [type, name, full path, size,
// owner id, write-permission text]. Hit areas and name tooltips describe exactly the
// tiles of the last paint.
#include <QHash>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ui/list/list_ctrl.h"
#include "ui/skin/skin_tooltip.h"

namespace Gdiplus {
class Image;
}
class QFileSystemWatcher;
class CUFont;

enum CloudCell {
  kCloudCellType = 0,
  kCloudCellName = 1,
  kCloudCellPath = 2,
  kCloudCellKindOrSize = 3,
  kCloudCellOwner = 4,
  kCloudCellPermission = 5,
  kCloudCellUsed = 6,
  kCloudCellTotal = 7,
};

// The cloud actions the list and the tab's toolbar ask about.
enum CloudAction {
  kCloudGoUp = 1,
  kCloudUpload = 2,  // also whether dropped files are taken
  kCloudDownload = 3,
  kCloudNewFolder = 4,
  kCloudRename = 5,
  kCloudDelete = 6,
  kCloudShare = 7,
};

inline constexpr int kCloudTileWidth = 90;
inline constexpr int kCloudTileHeight = 100;

// The cloud commands' ids, one set for the list's menus and the tab's toolbar: the
// list sends these menu choices on to the tab as WM_COMMAND, and the tab's buttons
// carry the same ids.
struct CloudCommandIds {
  static constexpr UINT kUpCommand = 1001;
  static constexpr UINT kUploadCommand = 1002;
  static constexpr UINT kDownloadCommand = 1003;
  static constexpr UINT kNewFolderCommand = 1004;
  static constexpr UINT kRenameCommand = 1005;
  static constexpr UINT kDeleteCommand = 1006;
  static constexpr UINT kShareCommand = 1007;
};

class CCloudList : public CUListCtrl, public CloudCommandIds {
 public:
  // The menus' own command ids, beside the tab's (CloudCommandIds).
  static constexpr UINT kEnterCommand = 1000;
  static constexpr UINT kMoveUpCommand = 1010;
  struct MenuCommand {
    UINT id;
    const char16_t* text;
  };
  static const std::vector<MenuCommand>& MenuCommandTable();
  // Replaces the skinned menu: given the ids (0 a separator), returns the chosen one.
  static void SetMenuChooser(std::function<UINT(const std::vector<UINT>&)> chooser);

  struct TileArea {
    CRect rect;
    int row;
  };
  struct NameTip {
    CString text;
    CRect rect;
  };

  CCloudList();
  ~CCloudList() override;

  BOOL CreateList(const RECT& rect, CWnd* parent, UINT id);
  void OnInitialUpdate() override;

  // ---- what the tab calls ----
  void LoadCloudRoot(const CString& rootKey);
  // Logout: no rows, no path.
  void ResetCloudList();
  virtual void ClearList();
  virtual BOOL IsPressOnItem() const { return pressOnItem_; }
  bool IsCloudActionAllowed(int action, const CString& ownerId) const;
  // Appends the names of the selected rows (folders to folders, the rest to files);
  // returns the selection's size.
  int CollectSelectedNames(QStringList& files, QStringList& folders) const;
  void CollectSelectedItemKeys(CStringArray& keys) const;
  // Selects tile i as a click does (Shift: a range from the anchor; Ctrl: toggles).
  void SelectItemAt(int index);

  const CString& CurrentPath() const { return currentPath_; }
  const CString& SelectedName() const { return selectedName_; }
  const CString& SelectedType() const { return selectedType_; }
  const CString& SelectedOwner() const { return selectedOwner_; }
  int CurrentItem() const { return currentItem_; }
  const std::vector<int>& Selection() const { return selection_; }
  const std::vector<TileArea>& TileAreas() const { return tiles_; }
  const std::vector<NameTip>& NameTips() const { return nameTips_; }
  int HoveredTile() const { return hovered_; }
  // The tile of the last paint under the point, or -1.
  int TileAtPoint(CPoint point) const;
  // The grid's tile under the point (whether painted or not), or -1.
  int GridTileAt(int x, int y) const;
  int ColumnCount() const;
  // The icon a file name is drawn with (cached until the next navigation).
  const QImage& FileIcon(const CString& name);
  bool IsIconCached(const CString& name) const { return icons_.contains(name); }
  // Dropped local paths (from the list and the tab): uploads, or a cloud shortcut's
  // items moved into the highlighted folder tile.
  void OnFilesDropped(const CStringArray& paths);
  void OnDropFiles(CStringArray* paths) override {
    if (paths != nullptr) OnFilesDropped(*paths);
  }
  // The watch for landed shortcuts while the tab is shown (cloud_list_watch.cpp).
  static QStringList UserFolders();
  void WatchShell(const QStringList& folders = UserFolders());
  void UnwatchShell();
  // The shortcut a drag from the press point carries ("" when nothing may be dragged).
  CString MakeDragShortcut(CPoint press);
  // The drag-over answer: 3 (move) over a folder tile, which is highlighted, else 1.
  LRESULT OnDragOver(CPoint point);
  int DropHoverRow() const { return dropHover_; }
  // Hides the tooltip of a long tile name (the tab hides it when it is shown or hidden).
  void HideNameTip();
  // The information text of row i (or of the folder when i names no row).
  CString InfoText(int row) const;
  // The menu ids (0 a separator) of a right click on row's tile, and on empty space.
  std::vector<UINT> TileMenuIds(int row) const;
  std::vector<UINT> EmptySpaceMenuIds() const;

  // ---- the framework's hooks ----
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  void BeginRedraw() override;
  int redraw() override;
  int GetRowHeight(CDC*, int row) override;
  BOOL HitTestButton(int, int) override { return FALSE; }
  BOOL WantsButtonDown() override { return TRUE; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // rows
  void AddFolderRow(const CString& path, const CString& text);
  void AddFileRow(const CStringArray& values);
  void OnItemDeleted(const CString& path);
  void OnItemRenamed(const CString& oldPath, const CString& newPath);
  // Removes the row and keeps the selection and the current item on their tiles.
  void RemoveTileRow(int row);
  static CString ShownKey(const CString& name, const CString& type);
  bool IsShown(const CString& name, const CString& type) const;
  // navigation
  void EnterFolder(const CString& folder, bool absolute);
  void GoUp();
  void Refresh();
  void ListCurrentFolder();
  void ClearForNavigation();
  void NotifySelectionChanged();
  // selection
  void OnLeftDown(CPoint point);
  void OnBandMove(CPoint point);
  void OnLeftUp(CPoint point);
  void ApplyBand();
  void ClearCurrentItem();
  void SetSelectedFromRow(int row);
  bool IsSelected(int row) const;
  bool LeftCtrlDown() const;
  // the tab
  void PostInfoText(int row);
  void OnHover(CPoint point);
  void OnDoubleClick(CPoint point);
  void OnRenameChecked(const CString& answer);
  // menus (cloud_list_menus.cpp)
  UINT ShowMenu(const std::vector<UINT>& ids);
  void OnTileRightClick(CPoint point);
  void OnEmptySpaceRightClick();
  void RunMenuCommand(UINT id);
  void MoveSelectionToParent();
  void OnLinkInfo(const CString& ids, const CString& names);
  void OnUsersPicked(const CString& ids);
  void OnDragStart(CPoint press);
  void OnWatchedFolderChanged(const QString& folder);
  // drops (cloud_list_drops.cpp)
  bool MoveShortcutItems(const CString& path);
  CString FolderInfo(const CString& path, const CString& title, const CString& fallbackDepartment,
                     const CString& used, const CString& total) const;
  void DrawBand(Gdiplus::Graphics* graphics);

  CString rootKey_;
  QHash<CString, CString> folderNames_;
  // The shown rows by type and name (ShownKey), and how many are folders (they come
  // first): a folder of thousands of files is listed without a scan per row.
  QSet<CString> shownNames_;
  int folderRows_ = 0;
  std::vector<int> selection_;
  int anchor_ = -1;
  bool bandActive_ = false;
  CPoint bandStart_;
  CPoint bandPoint_;
  CPoint lastPress_;  // where the last left press fell (a double click's place)
  CUToolTip tooltip_;
  std::vector<NameTip> nameTips_;
  bool pressOnItem_ = false;
  int dropHover_ = -1;
  int hovered_ = -1;
  int currentItem_ = -1;
  CString currentPath_;
  CString selectedName_;
  CString selectedType_;
  CString selectedOwner_;
  std::vector<TileArea> tiles_;
  QHash<CString, QImage> icons_;
  std::unique_ptr<Gdiplus::Image> personalFolder_;
  std::unique_ptr<Gdiplus::Image> departmentFolder_;
  std::unique_ptr<Gdiplus::Image> sharedFolder_;
  CUFont* tileFont_ = nullptr;
  std::unique_ptr<QFileSystemWatcher> watcher_;
  QSet<QString> seenShortcuts_;
};
