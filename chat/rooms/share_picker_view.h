#pragma once
// CSelectTalkUserView: the content of the share-target picker "공유대상 선택". The
// user picks one of his rooms (tab "대화") or people (tabs "내목록", "부서그룹",
// "조직도", "검색") and ends with a one-to-one chat, a group chat or sharing into the
// picked room; every handed-over item (chat ids of the source room, or local files)
// then goes out as one forward job. CSelectTalkUserView2 is the lighter second
// generation: four tabs, one search word, no checks before forwarding, a note button.
//
// The trees are copies of the users tab's trees, the organisation copy linked to
// the users tab's chart so that it follows changes; the tree ticks and the search
// results share one set of checked-user arrays, so a user ticked in one list is
// ticked in all. The search row, the lists and their reports are the user picker's too
// (CPickerViewBase, users/pickers/picker_view_base.h).
#include <memory>

#include "chat/rooms/selectable_room_list.h"
#include "users/pickers/picker_view_base.h"

class CUFont;

// To the picker from the main window's desktop hand-over: wParam 1, lParam the path,
// an owned CString.
constexpr UINT UM_ADD_SHARE_FILE = WM_USER + 912;

// The picker's tabs.
enum SharePickerTab : short { kTabRooms = 1, kTabBuddies = 2, kTabOrganization = 3, kTabSearch = 4, kTabAgency = 5 };

class CSelectTalkUserView : public CPickerViewBase {
 public:
  // Command ids.
  static constexpr UINT kClose = 1000, kOneToOne = 1001, kGroup = 1002, kCancel = 1003, kDeleteAll = 1004,
                        kSearchEdit = 1005, kSearch = 1006, kSecondSearch = 1007, kOk = 1010, kRoomCancel = 1011,
                        kNote = 1012, kPartInput = 1013, kSearchType = 1004;
  static constexpr UINT kResults = 1007, kPicked = 1008, kRooms = 1009, kBuddyTree = 1008, kOrgTree = 1009;

  CSelectTalkUserView();
  ~CSelectTalkUserView() override;

  virtual BOOL CreatePickerView(const RECT& rect, const CString& item, const CString& sourceKey, CWnd* parent,
                                CWnd* owner, COLORREF background, const CString& title, int mode);

  // ---- state, for the frame and tests ----
  short GetCurrentTab() const { return currentTab_; }
  const CStringArray& ShareItems() const { return shareItems_; }
  const CString& SourceKey() const { return sourceKey_; }
  const CString& SearchField() const { return searchTypeValue_; }
  BOOL HasAgencyTree() const { return agencyFlag_; }
  CStringArray SearchTypeLabels() const { return typeNames_; }
  CStringArray SearchTypeValues() const { return typeValues_; }
  CSelectableRoomList& RoomList();
  CUTreeCtrl& BuddyTree() {
    EnsureBuddyTree();
    return buddyTree_;
  }
  CUSkinButton& Button(UINT id);

  // ---- tabs ----
  // Shows the tab's controls, hides the others; refused tabs change nothing.
  virtual void SelectTab(short tab);
  // The tab the picker opens on.
  virtual short FirstTab() const;
  // The tabs of the band, left to right.
  virtual std::vector<short> BandTabs() const;
  // The tab under x in the band (client width), -1 on a border or outside.
  short TabAt(int x) const;
  CRect TabRect(int index) const;
  virtual int BandTop() const { return 35; }

  // ---- search, ends ----
  virtual void OnSearch();
  virtual void EndWithUsers(int oneToOne);
  virtual void EndWithRoom(const CString& roomId, bool fromDoubleClick);
  // The item pass: the jobs started and the items that are not supported.
  CStringArray PassItems(const std::function<void(const CString& item)>& start);

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  virtual LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnSearchUser(WPARAM, LPARAM);
  LRESULT OnSearchMaxCount(WPARAM, LPARAM);
  LRESULT OnRoomChosen(WPARAM, LPARAM);
  LRESULT OnAddShareFile(WPARAM, LPARAM);
  LRESULT OnAddToMyList(WPARAM, LPARAM);

  // ---- generation hooks ----
  virtual void CreateControls();
  // The search input and the department input, alike in both generations.
  void CreateSearchInputs(DWORD shown, const CRect& none, COLORREF back);
  void EnsurePartInput();
  void EnsureSecondSearch();
  // An end without a ticked room: a double click closes, OK tells the user. True
  // when the room was empty.
  bool EndedWithoutRoom(const CString& roomId, bool fromDoubleClick);
  virtual void CreateLists();
  // The room tab's list and buttons, made once when first needed.
  virtual void CreateRoomTab();
  void EnsureRoomTab();
  // The buddy tree's window, made when its tab first shows (or it is asked for); the
  // copy of the users tab's buddy list taken at opening then goes into it.
  virtual void CreateBuddyTree();
  void EnsureBuddyTree();
  virtual void LayoutControls(int W, int H);
  void FinishSearch(bool ended) override;
  virtual void AddSearchRow(const User& user);
  std::vector<CWnd*> AllControls();
  std::vector<CWnd*> TabControls(short tab);
  CUTreeCtrl* TabTree(short tab);
  // The tree's rows, built from its copies the first time its tab shows (null: none).
  void ShowTreeRows(CUTreeCtrl* tree);
  void StartSearchRequest(const CString& word);
  bool CheckEndUsers(const CStringArray& ids, int oneToOne);
  void FinishItemPass(const CStringArray& unsupported, UINT command);
  void PostCloseToFrame();
  HWND AlertParent(bool frame) const;

  CWnd* owner_ = nullptr;
  CWnd* frame_ = nullptr;
  CString title_;
  int mode_ = 0;
  CStringArray shareItems_;
  CString sourceKey_;
  short currentTab_ = 1;
  short pressedTab_ = -1;
  BOOL agencyFlag_ = FALSE;
  CUFont* titleFont_ = nullptr;

  CUSkinButton close_, oneToOne_, group_, cancel_, deleteAll_, ok_, roomCancel_, note_;
  COLORREF partInputBack_ = RGB(255, 255, 255);
  CSelectableRoomList rooms_;
  bool roomTabMade_ = false;
  bool buddyTreeMade_ = false;
  CUTreeCtrl::PartArray buddyParts_;
  CUTreeCtrl::UserArray buddyUsers_;
};

class CSelectTalkUserView2 : public CSelectTalkUserView {
 public:
  BOOL CreatePickerView(const RECT& rect, const CString& item, const CString& sourceKey, CWnd* parent, CWnd* owner,
                        COLORREF background, const CString& title, int mode) override;
  void SelectTab(short tab) override;
  short FirstTab() const override;
  std::vector<short> BandTabs() const override;
  int BandTop() const override { return 34; }
  void OnSearch() override;
  void EndWithUsers(int oneToOne) override;
  void EndWithRoom(const CString& roomId, bool fromDoubleClick) override;
  void EndWithNote();
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  void CreateControls() override;
  void CreateLists() override;
  void CreateRoomTab() override;
  void CreateBuddyTree() override;
  void LayoutControls(int W, int H) override;
  void FinishSearch(bool ended) override;
  void AddSearchRow(const User& user) override;
  LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam) override;
};
