#pragma once
// CSubUserView: the users page. Under the search row (users/tab/search_row; in the first
// generation on a 43-pixel grey band) it holds the organisation chart ("part" tree,
// 1000) and the own buddy list ("group" tree, 1005), each split into a group tree, a
// bar the user drags and a user list when the installed Client.ini says so, and the
// search result list of the site's layout (1007, CSearchResult or CSearchResult2);
// ShowPage shows the chart (page 1), the list (2) or the results (3), and trees and
// list end above the web banner (users/tab/tree_layout places them). Where the
// selected-user list is enabled, the users picked so far stand in a 130-pixel column
// at the left (CSelectedUserList, 1005) that the trees and lists make room for; the
// result page's caption counts the users found (users/tab/result_caption).
// It is the answer window of the trees' loads: after sign-in it asks for the path to
// the user's own department (Client.ini [CLIENT] OPEN_TREE "Y" where the site opens
// it) or straight for the buddy folders, then for the top of the chart; it builds the
// my-list tree's own groups (users/tab/own_buddy_groups), opens the path level by level
// as the chart arrives (users/tab/department_path) and runs the account checks once
// per login (users/tab/account_check). It turns the trees' load requests into the
// processor's requests and hands the records that come back to the trees. It is the
// main view's users tab, switched through CUsersPageOperations and started by the
// set-up's UM_TAB_USERS_AFTER_LOGIN. User-interface thread only.
#include "common/users_page_messages.h"
#include "mainview/main_view.h"
#include "mainview/tab_page_interfaces.h"
#include <memory>

#include "org/picker_tree.h"
#include "org/tree_view.h"
#include "ui/skin/navi_tab.h"
#include "ui/skin/splitter_bar.h"
#include "users/user_list_view.h"
#include "users/pickers/department_picker.h"
#include "users/pickers/position_picker.h"
#include "users/pickers/search_result.h"
#include "users/search/user_search_opener.h"
#include "users/pickers/search_result2.h"
#include "users/pickers/selected_user_list.h"
#include "users/tab/department_path.h"
#include "users/tab/group_actions.h"
#include "users/tab/result_caption.h"
#include "users/tab/search_pane.h"
#include "users/tab/search_row.h"
#include "users/tab/sort_menu.h"
#include "users/tab/users_banner.h"

class CSubUserView : public CNaviTabView, public CUsersPageOperations {
 public:
  static constexpr UINT kOrganizationSubView = USERS_SUBVIEW_ORGANIZATION;
  static constexpr UINT kBuddySubView = USERS_SUBVIEW_BUDDY;

  CSubUserView();
  ~CSubUserView() override;

  // The pages the tab switches between; the tab starts on the my list.
  static constexpr int kChartPage = 1;
  static constexpr int kMyListPage = 2;
  static constexpr int kResultsPage = 3;
  static constexpr int kCommonGroupsPage = 4;
  static constexpr int kAgencyGroupsPage = 5;
  // The search's time-out, started with the request, killed by its end.
  static constexpr UINT_PTR kSearchTimeoutTimer = 2223;
  // The detailed search pane's poll: it hides while a result list has the focus.
  static constexpr UINT_PTR kSearchPanePollTimer = 2225;

  // Makes the page and its two trees (hidden until a page is shown) and registers the
  // trees' handles for the main window and the pickers. Client.ini [TREE]
  // SPLIT_ORG_USER_LIST_VIEW / SPLIT_BUDDY_USER_LIST_VIEW exactly "Y" makes that tree a
  // group-only tree with its user list under a bar the user drags.
  BOOL CreatePage(CWnd* parent, const RECT& rect, UINT id);
  // Shows the page's tree (pages 1 and 2) and hides the others, lays the page out
  // and repaints; with takeFocus the shown tree gets the keyboard focus. Any value is
  // recorded as the current page, also one outside 1 to 5.
  void ShowPage(int page, bool takeFocus);
  int GetPage() const { return page_; }
  // The tree (or result list) of a page kind takes the keyboard focus.
  void FocusTree(int kind);
  // Places the banner and the trees (split trees with their bars and lists).
  void LayoutTrees();
  // The first request after sign-in: the own department's path, or the buddy folders.
  void RequestInitialTree();
  // OPEN_TREE "Y" in the first generation without the own-department request: the top
  // departments open as they come.
  bool OpensTopDepartments() const;
  // A new sign-in: the trees are emptied and loaded again for the signed-in user.
  void StartAfterLogin();

  // What the main view asks of the page.
  void SwitchSubView(int subView, bool takeFocus) override;
  // The keyword box of the layout takes the text (the second generation's with the
  // caret at its end).
  void SetSearchText(const CString& text);
  // The keyword box of the layout empties (else the third box).
  void ClearSearchText() override;
  // No users found any more: the count goes and the layout's result list empties
  // (the second generation's sort button hides with it).
  void ClearSearchResult() override;
  void PrepareSearchSubView() override {}
  // The banner loads its address if it has not yet (the main view, each time it shows
  // the tab while the server's banner switch is on).
  void ReloadWebBanner() override { banner_.Navigate(); }
  // The announced banner address, as the slogan observer hands it on.
  void SetBannerUrl(const CString& address) { banner_.SetUrl(address); }
  const CUsersBanner& Banner() const { return banner_; }
  void CollectSelectedEntries(CStringArray& departmentIds, CStringArray& departmentNames, CStringArray& userIds,
                              CStringArray& userNames) override;

  // The department path the last "PartListRequest" brought ("D000/D100/D110"), for the
  // chart to open along.
  const CString& PartListPath() const { return partListPath_; }

  CUsersSearchRow& SearchRow() { return searchRow_; }
  // The site's layout: the second generation's search box, result list and caption.
  bool IsSecondGeneration() const { return secondGeneration_; }
  // The first-generation result list (1007), shown on the search page.
  CSearchResult& GetSearchResult() { return results_; }
  // The second-generation result list (1007), shown there in that layout.
  CSearchResult2& GetSearchResult2() { return results2_; }
  // The result list of the site's layout.
  CCheckedSearchList& VisibleResultList();
  // Users found by the last search.
  int ResultCount() const { return resultCount_; }
  const UsersSortState& SortState() const { return sort_; }
  // The total search's detailed pane (a window only while open, users/tab/total_search).
  CTransparentSearchPane& SearchPane() { return pane_; }
  bool SearchPaneShown() const { return paneShown_; }

  // The picked users' column (1005, "선택된 사용자 목록"): shown, it takes the left 130
  // pixels below its count row and the trees and result lists move right of it.
  CSelectedUserList& GetSelectedUserList() { return selectedList_; }
  void ShowSelectedColumn(bool show);
  bool SelectedColumnShown() const { return columnShown_; }
  CUTreeView& GetOrgTree() { return *partTree_; }
  CUTreeView& GetBuddyTree() { return *groupTree_; }
  // The user list of a split tree, or null while that tree is not split.
  CUUserListView* GetOrgUserList() const { return orgSplit_.list.get(); }
  CUUserListView* GetBuddyUserList() const { return buddySplit_.list.get(); }
  // The group tree's height above the bar (negative until the first layout).
  int OrgSplitOffset() const { return orgSplit_.offset; }
  int BuddySplitOffset() const { return buddySplit_.offset; }
  // The bar of the split tree on show, in client coordinates (empty without one).
  CRect CurrentSplitBar() const;
  // The grey band over the trees with its line, and the split bar of the page on show.
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  const CDepartmentPath& DepartmentPath() const { return path_; }
  // The pickers the page keeps once it has opened them (null before).
  CSelectPositionWnd* PositionPicker() const { return positionPicker_.get(); }
  CPartListWindow* DepartmentPicker() const { return departmentPicker_.get(); }
  CString OwnDepartmentId() const { return ownDepartment_; }

 protected:
  DECLARE_MESSAGE_MAP()
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  // UM_SWITCH_USERS_VIEW: (1, 1) the my list, (0, 1) the chart, any other pair toggles.
  LRESULT OnShowTreePage(WPARAM, LPARAM);
  // UM_SPLITTER_MOVED: the bar of the page on show moved by wParam pixels.
  LRESULT OnSplitterMoved(WPARAM, LPARAM);
  // UM_TOGGLE_USER_SIDE_PANEL (the selected-column button, the result lists): the
  // column shows or hides.
  LRESULT OnToggleSelectedColumn(WPARAM, LPARAM);
  // The delete-all button: the column empties at once, the trees and lists after.
  void OnDeleteAllPicked();
  void OnSelectedColumnButton();
  void OnChartButton();
  void OnMyListButton();
  // ---- searching (users/tab/users_search.cpp) ----
  void OnTimer(UINT_PTR id);
  // The search buttons: the keyword of the layout's box is searched.
  void OnSearchButton();
  // The refine button: the rows found keep those holding the text.
  void OnRefine();
  // UM_SEARCH_TEXT: the posted text is searched as if typed.
  LRESULT OnSearchText(WPARAM, LPARAM);
  // The sort button: the layout's sort menu at the pointer; a choice sorts the list.
  void OnSortButton();
  // UM_SEARCH_REQUEST: Enter in a search box.
  LRESULT OnSearchInputEnter(WPARAM, LPARAM);
  // UM_COMBO_SELECTED: a search type chosen.
  LRESULT OnSearchTypeChosen(WPARAM, LPARAM);
  // ---- the total search (users/tab/total_search.cpp) ----
  // The AND button opens the detailed pane, the OR button adds a keyword box.
  void OnAndButton();
  void OnOrButton();
  // UM_SEARCH_CLEARED: an extra box's delete button (command id, its window), or the
  // pane's last row gone (0, 0).
  LRESULT OnSearchInputDelete(WPARAM, LPARAM);
  // UM_LIST_FOCUS: a result list gaining the focus keeps the pane out of its way.
  LRESULT OnListFocus(WPARAM, LPARAM);
  // UM_EDIT_FOCUS: a box gaining the focus lets the pane show again.
  LRESULT OnEditFocus(WPARAM, LPARAM);
  void OnShowWindow(BOOL show, UINT status);
  void PollSearchPane();
  void PlaceSearchPane(int width);
  void SendTotalSearch(const CString& keyword);
  // UM_SEARCH_MAX_COUNT: 0, heap maximum count.
  LRESULT OnSearchMaxCount(WPARAM, LPARAM);
  // UM_TREE_ROW_OPEN: heap row id and heap row text of a double-clicked row.
  LRESULT OnRowOpen(WPARAM, LPARAM);
  // UM_SEARCH_END: the server sent the last row (or the department search ended).
  LRESULT OnSearchEnd(WPARAM, LPARAM);
  LRESULT OnAfterLoginMessage(WPARAM, LPARAM);
  LRESULT OnTreeAddUsers(WPARAM, LPARAM);
  LRESULT OnLoadSubOrganization(WPARAM, LPARAM);
  LRESULT OnLoadCommonGroup(WPARAM, LPARAM);
  LRESULT OnLoadAgencyGroup(WPARAM, LPARAM);
  LRESULT OnAgencyGroup(WPARAM, LPARAM);
  LRESULT OnAgencyMember(WPARAM, LPARAM);
  LRESULT OnOrganizationPart(WPARAM, LPARAM);
  LRESULT OnOrganizationUser(WPARAM, LPARAM);
  LRESULT OnFolder(WPARAM, LPARAM);
  LRESULT OnFolderUser(WPARAM, LPARAM);
  LRESULT OnFoldersEnd(WPARAM, LPARAM);
  LRESULT OnOrganizationEnd(WPARAM, LPARAM);
  // UM_PART_NAME: owned path text, 0 for the own department's, 1 for a department's
  // path (a result row's department link among them).
  LRESULT OnDepartmentPath(WPARAM, LPARAM);
  LRESULT OnBuildSpecialGroups(WPARAM, LPARAM);
  LRESULT OnPageReset(WPARAM, LPARAM);
  LRESULT OnFoldersReset(WPARAM, LPARAM);
  LRESULT OnUserFilterState(WPARAM, LPARAM);
  LRESULT OnSelectionAction(WPARAM, LPARAM);
  LRESULT OnBannerUrl(WPARAM, LPARAM);
  LRESULT OnUserChanged(WPARAM, LPARAM);
  // ---- picks (users/tab/users_picks.cpp) ----
  LRESULT OnClearSelection(WPARAM, LPARAM);
  LRESULT OnPickUser(WPARAM, LPARAM);
  LRESULT OnUnpickUser(WPARAM, LPARAM);
  LRESULT OnSelectSingleUser(WPARAM, LPARAM);
  LRESULT OnShowTypeChanged(WPARAM, LPARAM);
  LRESULT OnGetCheckedItems(WPARAM, LPARAM);
  // The trees' group actions (users/tab/group_actions): heap ids or "KIND||ids", flags.
  LRESULT OnGroupAction(WPARAM, LPARAM);
  LRESULT OnGroupTextAction(WPARAM, LPARAM);
  LRESULT OnInviteShortcutMembers(WPARAM, LPARAM);
  LRESULT OnConfirmAnswer(WPARAM, LPARAM);
  UsersGroupTrees GroupTrees() const;
  // The page's notices stand over its parent.
  HWND NoticeOwner() const;
  LRESULT OnRoomListChanged(WPARAM, LPARAM);
  // UM_PART_POSITIONS: an owned PartPositionsReady ("group" the kind of a buddy group): the
  // position picker for them at the pointer (users/tab/page_pickers).
  LRESULT OnPartPositions(WPARAM, LPARAM);
  // UM_FORWARD_USERS_1650: the position picker went out of sight.
  LRESULT OnPositionPickerHidden(WPARAM, LPARAM);
  // UM_PART_SEARCH_RESULT: heap id and heap "name/parent" of a found department.
  LRESULT OnPartSearchResult(WPARAM, LPARAM);
  // UM_PART_SEARCH_MANY: the departments found are offered in the department picker.
  LRESULT OnPartSearchMany(WPARAM, LPARAM);
  // What the split panes' user lists and the result list tell the page
  // (users/tab/page_list_answers): a plain selection. Their user to open, picks and
  // unpicks share the trees' numbers and are taken with those.
  LRESULT OnListRowSelected(WPARAM, LPARAM);
  // With the separate-search-window switch a search hands the search box's text to
  // the user search dialog (users_page_search).
  void SearchInDialog();
  // UM_USER_SEARCH_CLOSED from the main window: the dialog goes once its window has.
  LRESULT OnUserSearchClosed(WPARAM, LPARAM);

 public:
  CUserSearchOpener& UserSearch() { return userSearch_; }
  // The pickers' agency trees. The page keeps no agency groups of its own: the
  // server's agency answers it gets (to its loads and the pickers') go to them.
  void LinkAgencyTree(CUTreeCtrl* tree);
  void UnlinkAgencyTree(CUTreeCtrl* tree);

 private:
  // A tree split into its groups and a user list, with the bar between them.
  struct SplitPane {
    std::unique_ptr<CUUserListView> list;
    std::unique_ptr<CUSplitter> splitter;
    int offset = -1;
    CRect bar;
  };
  BOOL CreateTree(std::unique_ptr<CUTreeView>& tree, SplitPane& split, const char* splitKey, UINT id,
                  const CString& kind, const CString& listTitle, UINT listId);
  void PlaceTree(CUTreeView& tree, SplitPane& split, CRect area);
  void CreateSelectedColumn();
  void PlaceResultLists(int width, int height, int reserve);
  void PlaceSelectedList(int height);
  void ShowResultList(bool show);
  void StartSearch();
  void ShowSearchArea();
  void SendMultiSearch(const CString& keyword);
  void AddSearchRow(const User& user, const CString& keyword);
  LRESULT OnSearchTimeout();
  // A notice about the search; the count goes and the page repaints.
  void NoticeAndForgetResults(const CString& text, HWND owner);
  void FinishFirstGenerationSearch();
  // After a department search only the loading mark goes.
  void FinishSecondGenerationSearch(bool departmentSearch);
  void ShowTree(CUTreeView& tree, const SplitPane& split, bool show);
  // The split of the page on show, or null when it is not a split tree's page.
  SplitPane* CurrentSplit();
  const SplitPane* CurrentSplit() const;
  void RelayoutNow();

  std::unique_ptr<CUTreeView> partTree_;
  std::unique_ptr<CUTreeView> groupTree_;
  SplitPane orgSplit_;
  SplitPane buddySplit_;
  CUsersSearchRow searchRow_;
  CSearchResult results_;
  CSearchResult2 results2_;
  CSelectedUserList selectedList_;
  QImage userCountImage_;
  UsersTabFonts fonts_;
  bool secondGeneration_ = false;
  bool columnShown_ = false;
  int resultCount_ = 0;
  UsersSortState sort_;
  int page_ = kMyListPage;
  CString partListPath_;
  CDepartmentPath path_;
  CUsersBanner banner_;
  CString ownDepartment_ = QStringLiteral("0");
  std::unique_ptr<CSelectPositionWnd> positionPicker_;
  std::unique_ptr<CPartListWindow> departmentPicker_;
  CPartListWindow& DepartmentPickerMade();
  CUserSearchOpener userSearch_;
  CTransparentSearchPane pane_;
  bool paneShown_ = false;
  bool paneSuppressed_ = false;
  std::vector<CUTreeCtrl*> agencyTrees_;
};

// The users page's creator: a CSubUserView made as a hidden child of the parent.
CSubUserView* CreateUsersPage(CWnd* parent, const RECT& rect, UINT id);
