#pragma once
// CRoomList: the owner-drawn list of chat rooms in the chat-room tab. One row per
// room (the eleven cells of room_row_texts.h); the tab's worker decides which rooms
// are shown and calls the row operations, which may run on any thread: they change
// rows only under the row lock (the global lock, then the list's measuring lock),
// which painting holds too, so a row, the picture map and the bells are never seen
// half-changed. The list keeps the rooms' rounded pictures, the SITE11 bells, opens
// a room on double click or Enter, answers the TALK_LIST hot keys, drags a room out
// as a desktop shortcut and takes files dropped on a room.
#include <QImage>
#include <QHash>
#include <QSet>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "chat/rooms/room_row_texts.h"
#include "common/broadcaster.h"
#include "ui/list/list_ctrl.h"

class QMimeData;

// To the list from the tab's worker: show (wParam 1) or hide (0) the loading animation.
constexpr UINT UM_ROOM_LIST_LOADING = WM_USER + 1201;
// To the list from a row operation of another thread: the anchor and the selection go.
constexpr UINT UM_ROOM_LIST_RESET_SELECTION = WM_USER + 1203;

class CRoomList : public CUListCtrl, public CHotKeyObserver {
  // The picture and the cells of a row, made before the row lock is taken.
  struct PreparedRow {
    CString roomId;
    bool hasPicturePath = false;
    QImage picture;
    int notify = 0;
    ULRow* cells = nullptr;
  };

 public:
  static constexpr UINT_PTR kPictureTimer = 2001;
  static constexpr UINT kPictureDelayMs = 1000;
  static constexpr int kRowHeight = 70;
  static constexpr int kSite11RowHeight = 62;

  // A SITE11 notification bell of a row.
  struct RoomAlarm {
    int row = 0;
    int notify = 0;
    CRect rect;
    int state = 0;  // 0 normal, 1 hover, 3 pressed
  };

  CRoomList();
  ~CRoomList() override;

  // The one room list of the main window (null while none is initialised).
  static CRoomList* Instance();

  void OnInitialUpdate() override;

  // ---- row operations (any thread) ----
  void AddRoomRow(int index, const RoomRowCells& row);
  // The rows after the last one, in their order, under one row lock.
  void AppendRoomRows(std::vector<RoomRowCells> rows);
  // The same made one row at a time, each as soon as its cells are known (a rebuild
  // does not hold every room's cells at once); the rows go in with AppendRoomRows.
  // A batch dropped unfinished frees its rows.
  class RowBatch {
   public:
    RowBatch() = default;
    RowBatch(RowBatch&&) noexcept = default;
    RowBatch& operator=(RowBatch&&) = delete;
    ~RowBatch();
    bool empty() const { return rows_.empty(); }

   private:
    friend class CRoomList;
    std::vector<PreparedRow> rows_;
    std::vector<ULRow*> storage_;  // cleared rows not yet written
  };
  RowBatch StartRoomRows(size_t expected);
  void AddToRoomRows(RowBatch& batch, RoomRowCells row) const;
  void AppendRoomRows(RowBatch batch);
  void MoveOrInsertRoomRow(const CString& roomId, int index);
  void RefreshRoomRow(const CString& roomId);
  void RemoveRoomRow(const CString& roomId);
  // Rewrites row k's cells but the room id (the in-place update of a rebuild).
  void UpdateRoomRowInPlace(int row, const RoomRowCells& cells);
  // Every row and bell gone. The rows' storage is kept for the rows a rebuild adds
  // next (their old texts go as the new ones are written); ReleaseSpareRows frees
  // what no row took.
  void ClearRoomRows();
  void ReleaseSpareRows();
  int GetFirstUnpinnedIndex();
  // The room id of every row, in row order.
  CStringArray RoomIdsInOrder() const;
  int FindRoomRow(const CString& roomId) const;

  // ---- pictures ----
  void ForgetRoomPictures(const CString& roomId);
  void ClearPictures();
  // The room's rounded picture, or a null picture.
  QImage FindItemByRoomId(const CString& roomId) const;
  // The picture map entry from a file (scaled, rounded), as an arriving picture is kept.
  void StoreRoomPicture(const CString& roomId, const CString& path, int size, int diameter, bool letterBox);
  // The fetches the last redraw queued: (key, room id) pairs.
  std::vector<std::pair<CString, CString>> PendingPictures() const;
  // Timer 2001's work: ask for every pending picture not in the map yet.
  void FetchPendingPictures();

  // The tab's member limit (MAX_USER_TALK): with the limit switch on, larger rooms are greyed.
  void SetMemberLimit(int limit) { memberLimit_ = limit; }

  // ---- search filter ----
  void SetFilterKeyword(const CString& keyword);
  CString GetFilterKeyword() const;
  bool IsRowVisible(int row) const;

  // ---- commands ----
  void OpenRoomAt(int row);
  void OpenFocusedRoom();
  void DeleteSelectedRooms();
  void LeaveSelectedRooms();
  void SendNoteToMembers();
  void SpeakRow(int row);
  int GetSelectionFlags();
  // The desktop shortcut of the row's room; "" when none was written.
  CString MakeRoomShortcut(int row);
  // The drag data of a shortcut: its file as text/uri-list and the "QuorvexLine" marker.
  static QMimeData* MakeRoomDragData(const CString& shortcutPath);
  // The row under a point of the list's view (scroll offset added); -1 below the rows.
  int DropTargetRow(int y);
  // Whether dropped files may go into rooms (USE_ADD_FILE).
  static bool AcceptsDroppedFiles();
  void DropFilesOnRow(int row, const CStringArray& files);

  // ---- bells (SITE11) ----
  std::vector<RoomAlarm> Bells() const;
  void BellHover(CPoint point);
  void BellPress(CPoint point);
  void BellRelease(CPoint point);

  // ---- the row texts the drawing uses ----
  // The picture to draw and the placeholder text on it; queues a fetch when needed.
  QImage GetRowPicture(int row, CString& placeholderText);
  CString GetRowContentText(int row) const;
  CString GetRowDateText(int row, const CString& labels = CString()) const;

  // ---- CUListCtrl slots ----
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC* dc, int row) override;
  void BeginRedraw() override;
  void EndRedraw() override;
  BOOL OnListKeyDown(UINT key) override;
  BOOL OnSelecting(int row, LPARAM second) override;
  void ReloadHotKeys() override { LoadHotKeys(); }
  int GetRClickMenuContext() override { return GetSelectionFlags(); }
  BOOL IsRClickMenuItemAllowed(const RClickMenu* rule, int context) override;

  // ---- the right-click menu (room_list_menu.cpp) ----
  // Menu 315 adjusted for the room (one row selected), or the delete entry alone for
  // several rows; the caller owns the menu.
  void BuildRoomMenu(CMenu* menu, const CString& roomId, const CString& deleted, bool severalRows);
  // Builds, shows and runs the menu of the row; returns 0.
  int ShowRoomMenu(int row, const CString& roomId, const CString& deleted, const CString& memberIds,
                   const CString& memberNames);
  void RunRoomCommand(UINT id, int row, const CString& roomId, const CString& memberIds, const CString& memberNames);
  // The row a command runs on, with its room and members.
  struct RoomCommandTarget {
    int row;
    CString roomId, memberIds, memberNames;
  };
  using RoomCommand = void (CRoomList::*)(const RoomCommandTarget&);
  struct RoomCommandEntry {
    UINT id;
    RoomCommand run;
  };
  static const std::vector<RoomCommandEntry>& RoomCommandTable();
  // Pins an unpinned room (within MAX_FIXED_ROOM, default 5) or unpins a pinned one.
  void TogglePin(const CString& roomId);
  // Asks where and writes the room's lines there.
  void ExportConversation(const CString& roomId);
  // The room's stored lines, oldest first, as text (UTF-8 with a byte-order mark, one
  // CR LF per line); false when the file cannot be written.
  static bool ExportRoomConversationTo(const CString& roomId, const CString& path);

 protected:
  DECLARE_MESSAGE_MAP()
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  LRESULT OnRowDblClick(WPARAM wParam, LPARAM);
  LRESULT OnDragOutRow(WPARAM wParam, LPARAM);
  LRESULT OnDragQuery(WPARAM, LPARAM);
  LRESULT OnDropFilesMessage(WPARAM, LPARAM lParam);
  LRESULT OnPhotoFileReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnUserPhotoChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnBellHoverMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnBellPressMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnBellReleaseMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnLoadingMessage(WPARAM wParam, LPARAM);
  LRESULT OnResetSelection(WPARAM, LPARAM);
  // The answers of the questions the list asked (heap CStringArray, freed here).
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowRightClick(WPARAM wParam, LPARAM lParam);
  // Starts the drag of the data (owned by the drag from here on); tests stand in.
  virtual void StartDrag(QMimeData* data);

 private:
  // The room menu's commands, one member each (room_list_menu.cpp).
  void RoomMenuOpen(const RoomCommandTarget& room);
  void RoomMenuPin(const RoomCommandTarget& room);
  void RoomMenuFavourite(const RoomCommandTarget& room);
  void RoomMenuExport(const RoomCommandTarget& room);
  void RoomMenuNote(const RoomCommandTarget& room);
  void RoomMenuSettings(const RoomCommandTarget& room);
  void RoomMenuNotifyOn(const RoomCommandTarget& room);
  void RoomMenuNotifyOff(const RoomCommandTarget& room);
  void RoomMenuNotifyToggle(const RoomCommandTarget& room);
  void SetRoomNotify(const CString& roomId, bool on);
  void RoomMenuLeave(const RoomCommandTarget& room);
  void RoomMenuDelete(const RoomCommandTarget& room);
  void RoomMenuDeleteAll(const RoomCommandTarget& room);
  void RoomMenuEditWithMembers(const RoomCommandTarget& room);
  void RoomMenuInvite(const RoomCommandTarget& room);
  // Takes the row's texts over, into the cells of `storage` (a spare row) or of a new row.
  PreparedRow PrepareRoomRow(RoomRowCells row, ULRow* storage) const;
  bool AdmitPreparedRowLocked(int index, PreparedRow& row);
  void TakeInPreparedRowLocked(int index, PreparedRow& row, bool site11);
  // Cleared rows to write new cells into, at most `wanted`; fresh rows when none are kept.
  std::vector<ULRow*> TakeSpareRows(size_t wanted);
  // A row back to the spares (a duplicate the batch did not take), or freed.
  void ReturnSpareRow(ULRow* row);
  void LoadHotKeys();
  void LoadImages();
  int FindRoomRowLocked(const CString& roomId) const;
  void WriteRowCells(int row, const RoomRowCells& cells, bool keepRoomId);
  RoomTitleRules TitleRules() const;
  bool IsGreyed(int row) const;
  bool IsPinned(const CString& roomId) const;
  bool HasPicture(const CString& roomId) const;
  void QueuePictureFetch(int row);
  void DrawStandardRow(CDC* dc, int row, const CRect& rect, bool greyed);
  void DrawSite11Row(CDC* dc, int row, const CRect& rect, bool greyed, COLORREF back);
  void DrawPicture(CDC* dc, int row, const CRect& box);
  COLORREF RowBackColour(bool greyed, bool selected, bool hover) const;

  std::map<CString, QImage> pictures_;  // under the row lock
  std::map<CString, QImage> images_;    // skin images by name
  CUFont* fonts_[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  std::vector<std::pair<CString, CString>> pending_;  // user-interface thread
  std::vector<RoomAlarm> bells_;                      // under the row lock
  // The rooms that have a row and their rows (a row keeps its storage while it moves),
  // under the row lock.
  QHash<QString, ULRow*> rowIds_;
  std::vector<ULRow*> spareRows_;                     // cleared rows awaiting reuse, under spareLock_
  std::mutex spareLock_;
  int pressedBell_ = -1;
  int hoveredBell_ = -1;
  int bellState_ = 1;
  CString filterKeyword_;
  mutable std::mutex filterLock_;
  int rowHeight_ = kRowHeight;
  std::atomic<int> memberLimit_{0};
  bool registered_ = false;
};
