#pragma once
// The blocked-users window: the signed-in user's list of colleagues whose chats
// ("T") or notes ("M") are refused. The user searches the organisation through the
// server, ticks found users into the list, removes users from it and confirms; OK
// replaces the stored list of that type in one transaction (a failure keeps the old
// list, says so and leaves the window open) and closes. Nothing goes to the server
// and nothing else is told: the chat and note paths read the table when they need it.
// Generation 1 (604 x 500, no smaller than 400 x 300) searches by a chosen type with a
// button; generation 2 (400 x 508) searches the keyword by Enter and closes on Escape
// while Client.ini [CLIENT] USE_ESCAPE is "Y".
#include <memory>

#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CCheckedSearchList;
class CPickedUserStrip;
class CUFont;
struct User;

inline constexpr int kBlockUserFrameKind = 33;

class CBlockUserSettingView : public CUSkinView {
 public:
  enum Control : UINT {
    kClose = 1000,
    kOk = 1001,
    kCancel = 1002,
    kDeleteAll = 1003,
    kKeyword = 1004,
    kSearch = 1005,
    kSecondSearch = 1006,
    kResults = 1007,
    kBlocked = 1008,
    kDepartment = 1013,
    kSearchType = 1014,
  };
  static constexpr UINT_PTR kSearchTimer = 2223;
  static constexpr UINT kSearchTimeoutMs = 10000;

  explicit CBlockUserSettingView(int generation = 1);
  ~CBlockUserSettingView() override;

  // Keeps the type and creates the view over the whole frame.
  virtual BOOL CreateForType(CWnd* frame, const CString& type);

  const CString& Type() const { return type_; }
  int Generation() const { return generation_; }
  CUSkinEdit& KeywordEdit() { return keyword_; }
  CUSkinEdit& DepartmentEdit() { return department_; }
  CUSkinComboBox& SearchTypeBox() { return typeBox_; }
  CUSkinButton& SearchButton() { return search_; }
  CCheckedSearchList& Results() { return *results_; }
  CPickedUserStrip& Blocked() { return *blocked_; }
  const CString& SearchTypeValue() const { return searchTypeValue_; }
  bool Searching() const { return searching_; }

  void OnSearch();
  void OnDeleteAll();
  // Replaces the stored list; false (with the notice) when the store refused it.
  bool StoreList();

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  void DrawChrome(CDC* dc, Gdiplus::Graphics* graphics) override {
    if (generation_ == 2) DrawTitleBar(dc, graphics);
  }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  BOOL OnCommandMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnFoundUser(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchEnd(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchLimit(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchTypePicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditKey(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchIcon(WPARAM wParam, LPARAM lParam);
  LRESULT OnCheckChanged(WPARAM wParam, LPARAM lParam);
  LRESULT OnBlockedRemoved(WPARAM wParam, LPARAM lParam);
  LRESULT OnFreeBlock(WPARAM wParam, LPARAM lParam);
  LRESULT OnCurrentUser(WPARAM wParam, LPARAM lParam);

 private:
  bool Second() const { return generation_ == 2; }
  void PrepareTitle();
  void CreateButtons();
  void CreateSearchControls();
  void CreateLists();
  void FillSearchTypes();
  void LoadStoredList();
  void StartRequest(const CString& keyword);
  void FinishSearch(bool ended);
  void AddFoundUser(const User& user);
  void Layout(int cx, int cy);
  void Layout2(int cx, int cy);
  HWND NoticeOwner(bool overParent);

  int generation_;
  CString type_;
  CString searchTypeValue_ = "0";
  CStringArray typeNames_;
  CStringArray typeValues_;
  bool searching_ = false;
  CUSkinButton close_, ok_, cancel_, deleteAll_, search_, secondSearch_;
  CUSkinEdit keyword_, department_;
  CUSkinComboBox typeBox_;
  std::unique_ptr<CCheckedSearchList> results_;
  std::unique_ptr<CPickedUserStrip> blocked_;
  CUFont* titleFont_ = nullptr;
};

class CBlockUserSettingView2 : public CBlockUserSettingView {
 public:
  CBlockUserSettingView2() : CBlockUserSettingView(2) {}
};

// Both generations' frames: the factory constructs one and lets it open over its owner.
class CBlockUserSettingWindowInterface : public CUSkinFrameWnd {
 public:
  virtual BOOL OpenBlockUserSetting(CWnd* owner, const CString& type) = 0;
};

class CBlockUserSettingWindow : public CBlockUserSettingWindowInterface {
 public:
  explicit CBlockUserSettingWindow(int generation = 1);
  ~CBlockUserSettingWindow() override;

  BOOL OpenBlockUserSetting(CWnd* owner, const CString& type) override;
  CBlockUserSettingView& View() { return *view_; }
  CSize FrameSize() const;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int generation_;
  CString type_;
  std::unique_ptr<CBlockUserSettingView> view_;
};

class CBlockUserSettingWindow2 : public CBlockUserSettingWindow {
 public:
  CBlockUserSettingWindow2() : CBlockUserSettingWindow(2) {}
};

// The factory's creator of WindowKind::BlockedUsers; its args are (owner, type).
void InstallBlockUserWindowCreator();
