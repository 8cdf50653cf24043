#pragma once
// CConferenceList: the first-generation conference tab's room list, one 70-pixel row
// per room. In server mode the rows are the server's open rooms and entering a room
// asks to join it; in local mode they are rooms of the local history and entering one
// opens its chat window read-only.
//
// Cells of a row: 0 title, 1 creator name, 2 member names, 3 creation time key (local),
// 4 secret "Y"/"N", 5 visited "Y"/"N", 6 room id, 7 member ids, 8 content, 9 creator
// id, 10 member limit ("0": none).
#include <memory>
#include <vector>

#include "common/hot_key_observer.h"
#include "conference/rooms/conference_entering.h"
#include "conference/rooms/room_list_base.h"

inline constexpr int kConferenceRowHeight = 70;

enum ConferenceCell {
  kCellTitle = 0,
  kCellCreatorName = 1,
  kCellMemberNames = 2,
  kCellCreateTime = 3,
  kCellSecret = 4,
  kCellVisited = 5,
  kCellRoomId = 6,
  kCellMemberIds = 7,
  kCellContent = 8,
  kCellCreatorId = 9,
  kCellLimit = 10,
};

// The text cut to the width as a row draws its title and member names: the text when
// it fits, else its longest beginning that does with "..." after it.
CString FitConferenceRowText(CDC* dc, const CString& text, int width);

// The list's context menu commands.
inline constexpr UINT kConferenceEnterCommand = 1000;   // "들어가기" / "회의 기록 열기"
inline constexpr UINT kConferenceRemoveCommand = 1001;  // "회의 기록 제거" (local mode)

class CConferenceList : public CRoomListBase, public CHotKeyObserver {
 public:
  struct MenuEntry {
    UINT id;
    const char16_t* serverText;  // null: not in server mode
    const char16_t* localText;   // null: not in local mode
    void (CConferenceList::*run)(int row);
  };
  static const std::vector<MenuEntry>& MenuTable();

  CConferenceList();
  ~CConferenceList() override;

  BOOL CreateList(const RECT& rect, CWnd* parent, UINT id);
  void OnInitialUpdate() override;

  // ---- what the tab calls ----
  void AddRoom(int index, const CString& subject, const CString& creatorName, const CString& memberNames,
               const CString& createTimeKey, const CString& secret, const CString& visited, const CString& roomId,
               const CString& memberIds, const CString& content, const CString& creatorId, int memberLimit);
  // The first row of the room; nothing when none.
  void RemoveRoom(const CString& roomId);
  // Creator cells only when both creator texts are given; the caller redraws.
  void UpdateRoomMembers(const CString& roomId, const CString& creatorId, const CString& creatorName,
                         const CString& memberIds, const CString& memberNames);
  // Deletes the room, its lines and files from the local store, then its row.
  void DeleteRoom(const CString& roomId);
  void SetServerMode(int mode) { serverMode_ = mode; }
  int GetServerMode() const { return serverMode_; }
  int FindRoomRow(const CString& roomId) const;
  // A cell the row may lack (the later generations' password and period): empty then.
  CString CellOrEmpty(int row, int column) const;
  // The cells entering reads, copied.
  ConferenceEntry EntryOf(int row) const;

  // The menu's (id, text) items in this mode.
  std::vector<std::pair<UINT, CString>> MenuItems() const;
  void RunMenuCommand(UINT id, int row);
  // Entering a row as double-click and the hot key do; the menu's own forms.
  virtual void EnterRow(int row);
  void EnterFromMenu(int row);
  void RemoveRecord(int row);

  // ---- drawing and input ----
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kConferenceRowHeight; }
  BOOL OnListKeyDown(UINT key) override;
  BOOL OnSelecting(int row, LPARAM second) override;
  // The current row goes with the rows.
  int ClearAllItems(BOOL redrawNow) override;
  void ReloadHotKeys() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The later generations load their own keys and menu.
  virtual void LoadHotKeys();
  virtual void ShowContextMenu(int row);
  void EnterClickedRow(int row) override { EnterRow(row); }
  void ShowRowMenu(int row) override { ShowContextMenu(row); }

  CUFont* titleFont_ = nullptr;
  CUFont* namesFont_ = nullptr;
  CUFont* countFont_ = nullptr;
  CUFont* smallFont_ = nullptr;

 private:
  void LoadImages();

  int serverMode_ = 1;
  std::unique_ptr<Gdiplus::Image> lockImage_;
  std::unique_ptr<Gdiplus::Image> unlockImage_;
  std::unique_ptr<Gdiplus::Image> visitedImage_;
  std::unique_ptr<Gdiplus::Image> notVisitedImage_;
  std::unique_ptr<Gdiplus::Image> countImage_;
  std::unique_ptr<Gdiplus::Image> lineImage_;
};
