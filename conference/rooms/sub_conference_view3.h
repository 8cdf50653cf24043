#pragma once
// The conference tabs of the second and third generations. Both enter the server's
// conference service while shown (the second only on its "참여가능방" sub-tab), list
// the open rooms in the 55-pixel list of their generation and open a room's window
// when the server opens it; a floating "write" button over the tab opens the
// create-room dialog.
//
// CSubConferenceView2 has the sub-tabs "참여가능방" and "나온방" (the local history,
// ten rooms a page) and a menu of create, delete-all and the sort keys (recorded,
// never applied); its search only empties the list. CSubConferenceView3 searches on
// the server (CFRCSRCH, "%ALL%" for an empty box, the own id for "내가만든방") and
// answers its edit dialog's questions about a room's settings (2100, 2101).
//
// The service and its records are the shared CConferencePage
// (conference/rooms/conference_page.h), as in the first generation; CLaterConferenceView
// adds what the two later ones share: their list, search box and floating button.
#include <memory>

#include "conference/rooms/conference_list3.h"
#include "conference/rooms/conference_page.h"
#include "conference/rooms/conference_tab_rooms.h"
#include "ui/skin/popup_button.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/tab_strip.h"

// The second tab's menu commands.
inline constexpr UINT kConferenceMenuCreate = 1000;
inline constexpr UINT kConferenceMenuDeleteAll = 1001;
inline constexpr UINT kConferenceMenuHeading = 999;
inline constexpr UINT kConferenceMenuSortByDate = 1004;
inline constexpr UINT kConferenceMenuSortByName = 1005;

class CLaterConferenceView : public CConferencePage {
 public:
  static constexpr UINT kSearchBoxId = 1001;
  static constexpr UINT kCreateCommand = 1005;
  static constexpr UINT kSearchCommand = 1003;
  static constexpr UINT kListId = 1008;

  ~CLaterConferenceView() override;

  int Generation() const { return generation_; }
  CConferenceList3& List() { return *list_; }
  CUSearchTextInput2& SearchBox() { return searchBox_; }
  CPopupButton& CreateButton() { return createButton_; }

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  explicit CLaterConferenceView(int generation);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The generation's own controls, layout, commands and messages.
  virtual bool CreateOwnControls() = 0;
  virtual void LayoutOwn(int cx, int cy) = 0;
  virtual bool OnOwnCommand(UINT id) = 0;
  virtual bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  virtual int ListTop() const = 0;

  CConferenceList& RoomList() override { return *list_; }
  CWnd& SearchInput() override { return searchBox_; }
  void OnShown(bool shown) override;
  void OnMainShown(bool shown) override;
  void AddRoomRow(const CONFERENCE_ROOM_PARAM& room, const CString& secret, const CString& visited) override;
  void OnDestroying() override;

 private:
  bool CreateControls() override;
  void Layout(int cx, int cy) override;
  void PlaceCreateButton();

  int generation_;
  std::unique_ptr<CConferenceList3> list_;
  CUSearchTextInput2 searchBox_;
  CPopupButton createButton_;
};

class CSubConferenceView2 : public CLaterConferenceView {
 public:
  static constexpr UINT kMenuButton = 1002;
  static constexpr int kJoinable = 1;
  static constexpr int kLeft = 2;

  CSubConferenceView2();

  int SubTabState() const { return state_; }
  CUTab& SubTabs() { return subTabs_; }
  const CString& SortKey(int state) const { return state == kLeft ? leftSort_ : joinableSort_; }
  // The menu's (id, text, enabled) items for the selected sub-tab.
  std::vector<CConferenceList3::MenuItem> TabMenuItems() const;
  void RunTabMenuCommand(UINT id);
  void SelectSubTab(const CString& label);

 protected:
  bool CreateOwnControls() override;
  void LayoutOwn(int cx, int cy) override;
  bool OnOwnCommand(UINT id) override;
  bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  bool EntersWhenShown() const override { return state_ == kJoinable; }
  void Search() override;
  int ListTop() const override { return 98; }

 private:
  void ShowTabMenu();
  void DeleteAllStoredRooms();

  CUTab subTabs_;
  CUSkinButton menuButton_;
  int state_ = kJoinable;
  CString joinableSort_ = QStringLiteral("sDate");
  CString leftSort_ = QStringLiteral("sDate");
  CStoredRoomPages storedPages_;
};

class CSubConferenceView3 : public CLaterConferenceView {
 public:
  static constexpr UINT kMineCommand = 1004;

  CSubConferenceView3();

 protected:
  bool CreateOwnControls() override;
  void LayoutOwn(int cx, int cy) override;
  bool OnOwnCommand(UINT id) override;
  bool OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void Search() override;
  int ListTop() const override { return 51; }

 private:
  void SearchMine();
  CUSkinButton mineButton_;
};

// The tab's sub-tab labels.
CString JoinableConferenceLabel();
