#pragma once
// CSelectUserView: the content of the user picker, the one window in which every
// feature lets the user choose people. The source tabs (my list, an optional agency
// tab, the chart, a search) sit on the left, the strip of users picked so far on the
// right; a check in any list adds the user to the strip and an uncheck or a chip's
// remove button takes the user out again, and every list shows the same checks (the
// trees share the result list's checked-user arrays). OK checks the picks against
// the request's rules and answers the opener (user_picker_answer.cpp); the search is
// in user_picker_search.cpp. The search row, the lists and their reports are the
// share-target picker's too (CPickerViewBase, picker_view_base.h).
#include <memory>
#include <vector>

#include "common/window_openers.h"
#include "users/pickers/picker_view_base.h"

class CUFont;
struct User;

// The picker's tabs, as the band numbers them.
enum UserPickerTab : short { kPickBuddies = 1, kPickOrganization = 2, kPickSearch = 3, kPickAgency = 5 };

class CSelectUserView : public CPickerViewBase {
 public:
  static constexpr UINT kClose = 1000, kOk = 1001, kCancel = 1002, kDeleteAll = 1003, kSearchEdit = 1004,
                        kSearchType = 1004, kSearch = 1005, kSecondSearch = 1006, kResults = 1007,
                        kBuddyTree = 1008, kOrgTree = 1009, kPicked = 1010, kPartInput = 1013;
  static constexpr UINT_PTR kHintTimer = 1000;
  static constexpr UINT kHintDelayMs = 1000;
  // The data code of the record answer.
  static constexpr UINT_PTR kRecordAnswerCode = 1743;

  CSelectUserView();
  ~CSelectUserView() override;

  virtual BOOL SetRequest(const RECT& rect, CWnd* frame, const SELECT_USER_REQUEST& request);
  // The second generation: no agency tab, count, combo or permission check.
  virtual bool IsSecondGeneration() const { return false; }

  // ---- state, for the frame and tests ----
  const SELECT_USER_REQUEST& Request() const { return request_; }
  short GetCurrentTab() const { return currentTab_; }
  const CString& SearchTypeValue() const { return searchTypeValue_; }
  const CStringArray& SearchTypeNames() const { return typeNames_; }
  const CString& CountText() const { return countText_; }
  bool HasAgencyTab() const { return agencyTabOn_; }
  CUTreeCtrl& BuddyTree() { return buddyTree_; }
  CUSkinEdit& PartInput() { return partInput_; }
  CUSkinButton& Button(UINT id);
  void SetGroupRoomRule(int rule) { request_.groupRoomRule = rule; }

  // ---- tabs ----
  // Shows the tab's controls and hides the others; a refused tab changes nothing.
  void SelectTab(short tab);
  // The tabs of the band, left to right.
  std::vector<short> BandTabs() const;
  // The band's slot whose interior holds x (0-based), -1 on a boundary or outside.
  int SlotAt(int x) const;
  virtual int BandRight() const;

  // ---- search, confirmation ----
  void OnSearch();
  void Confirm();
  // The record text of the address-book answer for the ids, in their order.
  static CString RecordAnswerText(const CStringArray& ids);

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  BOOL OnViewKeyDown(UINT key) override;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam);
  LRESULT OnSearchUser(WPARAM, LPARAM);
  LRESULT OnSearchMaxCount(WPARAM, LPARAM);
  LRESULT OnEditEnter(WPARAM, LPARAM);

 protected:
  virtual void CreateControls();
  void FillSearchTypes();
  virtual void CreateLists();
  virtual void LayoutControls(int cx, int cy);
  virtual void AddSearchRow(const User& user);
  virtual void DeleteAll();
  void FinishSearch(bool ended) override;
  void MakeTree(CUTreeCtrl& tree, UINT id, const CString& kind, BOOL groupTick, const CString& scrollBar);
  void EnterPresets();
  short FirstTab() const;
  std::vector<CWnd*> AllControls();
  std::vector<CWnd*> TabControls(short tab);
  CUTreeCtrl* TabTree(short tab);
 protected:
  void RepaintListsAfterDelete();
  HWND AlertOwner() const;
 private:
  // A proxy receiver replaces the earlier pick.
  void TickUser(const CString& id, const CString& name, bool checked, bool redraw) override;
  void AfterTicks() override { UpdateCount(); }
  // Under the group-room rule the own entry stays checked.
  BOOL KeepsOwnEntryOnRemoval() const override { return request_.groupRoomRule != 0 ? TRUE : FALSE; }
  void UpdateCount();
  bool CountShown() const;
  void AnswerOwner(const CStringArray& ids, const CStringArray& names);
  bool RefusedByBarrierOrBlock(const CStringArray& ids);
  void PostCloseToFrame();

 protected:
  SELECT_USER_REQUEST request_ = SELECT_USER_REQUEST::Plain(CString(), 0, 0);
  CWnd* frame_ = nullptr;
  short currentTab_ = kPickBuddies;
  int pressedSlot_ = -1;
  bool agencyTabOn_ = false;
  CString lastProxyPick_;
  CString countText_;
  CUFont* titleFont_ = nullptr;
  CUFont* tabFont_ = nullptr;
  CUFont* countFont_ = nullptr;
  QImage countLeft_, countMiddle_, countRight_;

  CUSkinButton close_, ok_, cancel_, deleteAll_;
};

// The second generation: three tabs, its own title bar, no proxy receiver, strip
// options, combo, search buttons or count; its own look and delete-all rules.
class CSelectUserView2 : public CSelectUserView {
 public:
  BOOL SetRequest(const RECT& rect, CWnd* frame, const SELECT_USER_REQUEST& request) override;
  bool IsSecondGeneration() const override { return true; }
  int BandRight() const override;
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  void CreateLists() override;
  void LayoutControls(int cx, int cy) override;
  void AddSearchRow(const User& user) override;
  void DeleteAll() override;
  void FinishSearch(bool ended) override;
};
