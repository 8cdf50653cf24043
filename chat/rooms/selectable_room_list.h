#pragma once
// CSelectableRoomList: the room list of the share pickers' "대화" tab. A snapshot of
// the user's rooms taken when the list is first set up, one 70-pixel row per room
// (rounded picture, title, last message), in which the user ticks one room as the
// share target; a double click shares into a room at once. Rooms the user has left
// (and, under the short-group switch, short group rooms) cannot be picked.
//
// Rows: cell 0 picture key, 1 title, 2 last message, 3 room id, 4 all member ids,
// 5 all member names, 6 picture path, 7 "Y" when the user has left the room.
#include <QImage>
#include <map>
#include <vector>

#include "ui/list/list_ctrl.h"

class CUFont;

// To the parent: a double click on an available room; wParam the room id, an owned
// CString.
constexpr UINT UM_SHARE_ROOM_CHOSEN = WM_USER + 391;
// To the list: every tick goes.
constexpr UINT UM_UNTICK_ALL_ROOMS = WM_USER + 68;

class CSelectableRoomList : public CUListCtrl {
 public:
  static constexpr int kCellPictureKey = 0;
  static constexpr int kCellTitle = 1;
  static constexpr int kCellContent = 2;
  static constexpr int kCellRoomId = 3;
  static constexpr int kCellMemberIds = 4;
  static constexpr int kCellMemberNames = 5;
  static constexpr int kCellPicturePath = 6;
  static constexpr int kCellDeleted = 7;
  static constexpr int kCellCount = 8;
  static constexpr int kRowHeight = 70;
  static constexpr UINT_PTR kPictureTimer = 2001;
  static constexpr UINT kPictureDelayMs = 1000;
  static constexpr int kPictureSize = 50;

  CSelectableRoomList();
  ~CSelectableRoomList() override;

  // The ticked room; empty when none is ticked or its row cannot be picked.
  CString GetSelectedRoomId() const;
  // The picture (when a path is given) is loaded now; index -1 appends.
  void AddRoomRow(int index, const CStringArray& cells);
  bool IsRowAvailable(int row) const;
  int FindRoomRow(const CString& roomId) const;
  CStringArray TickedRooms() const { return ticked_; }
  std::vector<CString> PendingPictureKeys() const { return pending_; }
  bool HasPicture(const CString& key) const { return pictures_.count(key) != 0; }
  // The second line of a row: attachments as "사진" or their file name.
  static CString ContentLineOf(const CString& content);
  // The rows of the room model as the list takes them (empty-dated rooms skipped
  // unless large group rooms).
  static std::vector<CStringArray> SnapshotRoomRows();

  void OnInitialUpdate() override;
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  void BeginRedraw() override { pending_.clear(); }
  void EndRedraw() override;
  int GetRowHeight(CDC*, int) override { return kRowHeight; }
  BOOL IsRowSelected(int row) const override;
  BOOL OnSelecting(int row, LPARAM second) override;

 protected:
  DECLARE_MESSAGE_MAP()
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  LRESULT OnDoubleClickRow(WPARAM row, LPARAM);
  LRESULT OnPictureReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnUntickAll(WPARAM, LPARAM);

 private:
  void StorePicture(const CString& key, const CString& path);
  void FetchPendingPictures();
  bool IsTicked(const CString& roomId) const;

  std::map<QString, QImage> pictures_;
  QImage defaultPicture_;
  std::vector<CString> pending_;
  // At most one room id.
  CStringArray ticked_;
  CUFont* titleFont_ = nullptr;
  CUFont* textFont_ = nullptr;
  bool filled_ = false;
};
