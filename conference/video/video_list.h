#pragma once
// CVideoList: the video tab's room list, one 70-pixel row per room: the public rooms
// the video server announces on top (the last announced first), then the user's own
// stored rooms. A row shows the room's snapshot with its type icon, the live and open
// marks, the title and creation time, and the creator, the participants and either
// the recording's size or a lock mark.
//
// Entering a row starts the video program: a room without a recording ("-1") cannot
// be entered, a running protected room asks its code first, a finished room is
// replayed ("P"); the tab then reports "RoomJoin". Deleting asks first and removes
// the selected rooms from the local store. Selection (plain, Ctrl and Shift clicks)
// is the list framework's own.
//
// Cells of a row: 0 room code, 1 type code, 2 display name, 3 creator name, 4 joiner
// count, 5 create time (14 digits), 6 file size ("0" running, "-1" no recording, else
// bytes), 7 secret code, 8 record "Y"/"N", 9 public "Y"/"N".
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "conference/video/public_video_rooms.h"
#include "conference/rooms/room_list_base.h"
#include "conference/video/video_snapshot_loader.h"

inline constexpr int kVideoRowHeight = 70;

enum VideoCell {
  kVideoCellCode = 0,
  kVideoCellType = 1,
  kVideoCellName = 2,
  kVideoCellCreator = 3,
  kVideoCellJoiners = 4,
  kVideoCellCreateTime = 5,
  kVideoCellSize = 6,
  kVideoCellSecret = 7,
  kVideoCellRecord = 8,
  kVideoCellPublic = 9,
};

inline constexpr UINT kVideoCreateCommand = 1000;  // "회의실 개설"
inline constexpr UINT kVideoEnterCommand = 1001;   // "들어가기"
inline constexpr UINT kVideoDeleteCommand = 1002;  // "회의실 삭제"

class CVideoList : public CRoomListBase {
 public:
  struct MenuEntry {
    UINT id;
    const char16_t* text;
    int fewestSelected;  // shown when at least this many rows are selected
    int mostSelected;    // ... and at most this many (-1: no bound)
    void (CVideoList::*run)(int row);
  };
  static const std::vector<MenuEntry>& MenuTable();

  CVideoList();
  ~CVideoList() override;

  BOOL CreateList(const RECT& rect, CWnd* parent, UINT id);
  void OnInitialUpdate() override;
  // Where the snapshots come from; before the first draw.
  void SetSnapshotServer(const CString& host, int port);

  CPublicVideoRooms& PublicRooms() { return publicRooms_; }
  void AddRoomRow(const CStringArray& cells) { AddRowCells(-1, cells); }
  // One row per public room, each inserted at the top.
  void InsertPublicRows();

  // The menu's (id, text) items for the current selection.
  std::vector<std::pair<UINT, CString>> MenuItems() const;
  void RunMenuCommand(UINT id, int row);
  // The right-click: an empty selection first selects the row.
  void OnRowContextMenu(int row);

  void EnterRoom(int row);
  void AskCreateRoom(int row);
  void AskDeleteSelected(int row);
  void DeleteSelectedRooms();

  // The row's picture: the loaded snapshot, or the default picture while loading.
  Gdiplus::Image* GetSnapshot(const CString& roomCode);
  CString SnapshotFolder() const { return snapshotFolder_; }
  bool HasSnapshotLoader(const CString& roomCode) const;

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kVideoRowHeight; }
  BOOL OnListKeyDown(UINT key) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void EnterClickedRow(int row) override { EnterRoom(row); }
  void ShowRowMenu(int row) override { OnRowContextMenu(row); }

 private:
  struct Snapshot {
    std::unique_ptr<CVideoSnapshotLoader> loader;
    std::unique_ptr<Gdiplus::Image> picture;  // made from the loader's once it is done
  };
  void LoadImages();
  void OnSnapshotReady(bool gotPicture);
  void DrawSecondLine(CDC* dc, Gdiplus::Graphics* graphics, int row, int left, int right, int bottom);

  CPublicVideoRooms publicRooms_;
  CString snapshotFolder_;
  CString snapshotHost_;
  int snapshotPort_ = 0;
  mutable std::mutex snapshotLock_;
  std::map<CString, Snapshot> snapshots_;  // under snapshotLock_
  std::unique_ptr<Gdiplus::Image> multicastIcon_, unicastIcon_, talkingClubIcon_, lockIcon_, unlockIcon_, liveIcon_,
      openIcon_, defaultPicture_;
  CUFont* titleFont_ = nullptr;
  CUFont* lineFont_ = nullptr;
  CUFont* dateFont_ = nullptr;
};
