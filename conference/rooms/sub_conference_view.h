#pragma once
// CSubConferenceView: the conference tab ("회의실") of the first generation. While it
// is shown it is entered in the server's conference service (CFRCMYINFO, CFRCCONNECT,
// CFRCNOOP every 25 seconds) and lists the open rooms; hidden, it leaves it. The
// "저장된 회의실" button lists the rooms of the local history ten at a time instead;
// "진행중인 회의실" goes back. It opens a room's chat window when the server opens the
// room for this user, and is the registered conference tab while it exists.
//
// The search (field selector, box and buttons) only empties the list, as this
// generation's search always did; it runs on the user-interface thread.
#include "conference/rooms/conference_list.h"
#include "conference/rooms/conference_tab_rooms.h"
#include "mainview/slogan_banner.h"
#include "mainview/tab_page_interfaces.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"

struct CONFERENCE_ROOM_PARAM;

class CSubConferenceView : public CSubConferenceInterface {
 public:
  static constexpr UINT kSearchBoxId = 1001;
  static constexpr UINT kSearchCommand = 1002;
  static constexpr UINT kSecondSearchCommand = 1003;
  static constexpr UINT kFieldSelectorId = 1004;
  static constexpr UINT kCreateCommand = 1005;
  static constexpr UINT kInProgressCommand = 1006;
  static constexpr UINT kStoredCommand = 1007;
  static constexpr UINT kListId = 1008;

  CSubConferenceView();
  ~CSubConferenceView() override;

  void StartConference();
  // The page's leave: CFRCDISCONNECT (when entered), the list emptied, the timer off.
  void ResetRoomList() override;
  bool IsConnected() const { return connected_; }
  bool ShowsStoredRooms() const { return storedMode_; }
  int SearchFieldKind() const { return searchFieldKind_; }
  CConferenceList& List() { return list_; }

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool CreateControls();
  void Layout(int cx, int cy);
  void OnShown(bool shown);
  bool OnCommand(UINT id);
  void AddServerRoom(const CONFERENCE_ROOM_PARAM& room);
  void OpenRoom(const CONFERENCE_ROOM_PARAM& room);
  void ShowStoredRooms();
  void ShowRoomsInProgress();
  void LoadStoredPage();
  void Search();
  void OpenCreateWindow();
  void OnPageReset();
  void ShowModeButtons(bool inProgress);

  CConferenceList list_;
  CUSkinComboBox fieldSelector_;
  CUSearchTextInput searchBox_;
  CUSkinButton searchButton_;
  CUSkinButton secondSearchButton_;
  CUSkinButton createButton_;
  CUSkinButton inProgressButton_;
  CUSkinButton storedButton_;
  CSloganBanner banner_{SLOGAN_TAB_CONFERENCE};
  bool connected_ = false;
  bool listing_ = false;  // entered, its listing not yet ended
  bool storedMode_ = false;
  int loadedCount_ = 0;
  bool endReached_ = false;
  int searchFieldKind_ = 0;
};

// The conference page of the configured generation (2 and 3 the later ones, else
// the first), created hidden under parent.
CNaviTabView* CreateConferencePage(CWnd* parent);
