#pragma once
// CConferenceList3 and CConferenceList2: the room lists of the second and third
// conference tabs, one 55-pixel row per room. They keep the first list's cells and
// row operations, and add a password cell (11; the second generation only while
// password rooms are on) and the third generation's keep period (12). Entering goes
// through EnterRooms for every row given, password rooms ask for their password, and
// the right-click menu offers up to eight entries by mode and by the room's creator.
// The second generation also lists the local history (local mode); the third only
// the server's rooms. User-interface thread.
#include <memory>
#include <vector>

#include "conference/rooms/conference_list.h"

inline constexpr int kLaterConferenceRowHeight = 55;
inline constexpr int kCellPassword = 11;
inline constexpr int kCellPeriod = 12;

// The later lists' menu commands.
inline constexpr UINT kConferenceOpenRoomCommand = 32822;     // "대화방 열기"
inline constexpr UINT kConferenceSettingsCommand = 32828;     // "대화방 설정"
inline constexpr UINT kConferenceCreateRoomCommand = 32930;   // "대화방 개설"
inline constexpr UINT kConferenceNoteAllCommand = 32827;      // "전체 쪽지쓰기"
inline constexpr UINT kConferenceNotifyCommand = 32931;       // "알림"
inline constexpr UINT kConferenceLeaveCommand = 32824;        // "대화방 나가기"
inline constexpr UINT kConferenceDeleteRoomCommand = 32919;   // "대화방 삭제"
inline constexpr UINT kConferenceAddToGroupCommand = 32929;   // "그룹에 추가"

// Sent to the tab when the menu's "대화방 개설" is chosen (no arguments).
inline constexpr UINT UM_CONFERENCE_CREATE_FROM_LIST = WM_USER + 646;

class CConferenceList3 : public CConferenceList {
 public:
  struct MenuItem {
    UINT id;
    CString text;
    bool enabled;
    bool operator==(const MenuItem&) const = default;
  };

  CConferenceList3();
  ~CConferenceList3() override;
  int Generation() const { return generation_; }

  void OnInitialUpdate() override;

  using CConferenceList::AddRoom;  // the eleven cells (the second generation without passwords)
  // A row of cells 0-12 (the third generation) or 0-11 (the second with password
  // rooms): cell 3 is the raw time key, made local here.
  void AddRoom(int index, const CString& subject, const CString& creatorName, const CString& memberNames,
               const CString& createTimeKey, const CString& secret, const CString& visited, const CString& roomId,
               const CString& memberIds, const CString& content, const CString& creatorId, int memberLimit,
               const CString& password, const CString& period = CString());
  void UpdateRoomSettings(const CString& roomId, const CString& title, int memberLimit, int periodDays);

  // Enters the rooms of the rows in order; the first refusal or raised window ends it.
  void EnterRooms(const std::vector<int>& rows);
  void EnterRow(int row) override;

  std::vector<MenuItem> MenuItemsFor(int row) const;
  void RunLaterMenuCommand(UINT id, int row);

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kLaterConferenceRowHeight; }

  // The end date drawn under the time: "~MM.dd" of the creation time plus the kept
  // days (empty: none); empty when the time key holds no date.
  static CString EndDateText(const CString& localTimeKey, const CString& periodDays);
  // The names drawn: each cut at its "#", the creator's entry removed, ", " between.
  static CString MemberNamesText(const CString& memberNames, const CString& creatorName);
  // A name cut before its "#" unless the "#" leads.
  static CString WithoutNameMark(const CString& name);

 protected:
  explicit CConferenceList3(int generation);
  void LoadHotKeys() override;
  void ShowContextMenu(int row) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void LoadLaterImages();
  void OpenSettings(int row);
  void WriteNoteToAll(int row);
  void LeaveSelectedRooms();
  void DeleteSelectedRooms();
  void AddToGroup(int row);
  int DrawTexts(CDC* dc, Gdiplus::Graphics* graphics, int row, int left, int top, int right);

  int generation_ = 3;
  std::unique_ptr<Gdiplus::Image> secretImage_;
  std::unique_ptr<Gdiplus::Image> separatorImage_;
  std::unique_ptr<Gdiplus::Image> badgeImage_;
  std::unique_ptr<Gdiplus::Image> badgeMiddleImage_;
};

class CConferenceList2 : public CConferenceList3 {
 public:
  CConferenceList2();
};
