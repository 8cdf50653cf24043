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
//
// The service, its records and the stored pages are the shared CConferencePage
// (conference/rooms/conference_page.h) and CStoredRoomPages; this class is the look.
#include "conference/rooms/conference_list.h"
#include "conference/rooms/conference_page.h"
#include "conference/rooms/conference_tab_rooms.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"

class CSubConferenceView : public CConferencePage {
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

  bool ShowsStoredRooms() const { return storedMode_; }
  int SearchFieldKind() const { return searchFieldKind_; }
  CConferenceList& List() { return list_; }

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CConferenceList& RoomList() override { return list_; }
  bool CreateControls() override;
  void Layout(int cx, int cy) override;
  void Search() override;
  CWnd& SearchInput() override { return searchBox_; }

 private:
  bool OnCommand(UINT id);
  void ShowStoredRooms();
  void ShowRoomsInProgress();
  void ShowModeButtons(bool inProgress);

  CConferenceList list_;
  CUSkinComboBox fieldSelector_;
  CUSearchTextInput searchBox_;
  CUSkinButton searchButton_;
  CUSkinButton secondSearchButton_;
  CUSkinButton createButton_;
  CUSkinButton inProgressButton_;
  CUSkinButton storedButton_;
  CStoredRoomPages storedPages_;
  bool storedMode_ = false;
  int searchFieldKind_ = 0;
};

// The conference page of the configured generation (2 and 3 the later ones, else
// the first), created hidden under parent.
CNaviTabView* CreateConferencePage(CWnd* parent);
