#pragma once
// CSubUserView: the users page. It holds the organisation chart ("part" tree) and the
// own buddy list ("group" tree), shows the first for the organisation sub-view and the
// second for the buddy-list sub-view (any other sub-view shows neither), and is the
// answer window of their loads: after sign-in it asks for the path to the user's own
// department (Client.ini [CLIENT] OPEN_TREE "Y" where the site opens it) or straight
// for the buddy folders, then for the top of the chart; it builds the my-list tree's
// own groups (users/tab/special_groups), opens the path level by level as the chart
// arrives (users/tab/department_path) and runs the account checks once per login
// (users/tab/account_check). It turns the trees' load requests into the processor's
// requests and hands the records that come back to the trees. It is the main view's
// users tab, switched through CUsersPageOperations and started by the set-up's
// UM_TAB_USERS_AFTER_LOGIN. User-interface thread only.
#include "common/users_page_messages.h"
#include "mainview/main_view.h"
#include "mainview/tab_page_interfaces.h"
#include "org/tree_view.h"
#include "ui/skin/navi_tab.h"
#include "users/tab/department_path.h"
#include "users/tab/users_banner.h"

class CSubUserView : public CNaviTabView, public CUsersPageOperations {
 public:
  static constexpr UINT kOrganizationSubView = USERS_SUBVIEW_ORGANIZATION;
  static constexpr UINT kBuddySubView = USERS_SUBVIEW_BUDDY;

  CSubUserView();
  ~CSubUserView() override;

  // Makes the page and its two trees (hidden until a sub-view is shown) and registers
  // the trees' handles for the main window and the pickers.
  BOOL CreatePage(CWnd* parent, const RECT& rect, UINT id);
  // Shows the tree of the sub-view, or none; with takeFocus the shown tree gets the
  // keyboard focus.
  void ShowSubView(UINT subView, BOOL takeFocus = FALSE);
  UINT GetSubView() const { return subView_; }
  // The first request after sign-in: the own department's path, or the buddy folders.
  void RequestInitialTree();
  // A new sign-in: the trees are emptied and loaded again for the signed-in user.
  void StartAfterLogin();

  // What the main view asks of the page; the search sub-view and the web banner are
  // not built yet, so those operations do nothing.
  void SwitchSubView(int subView, bool takeFocus) override;
  void ClearSearchText() override {}
  void ClearSearchResult() override {}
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

  CUTreeView& GetOrgTree() { return partTree_; }
  CUTreeView& GetBuddyTree() { return groupTree_; }
  const CDepartmentPath& DepartmentPath() const { return path_; }
  CString OwnDepartmentId() const { return ownDepartment_; }

 protected:
  DECLARE_MESSAGE_MAP()
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  LRESULT OnAfterLoginMessage(WPARAM, LPARAM);
  LRESULT OnTreeAddUsers(WPARAM, LPARAM);
  LRESULT OnLoadSubOrganization(WPARAM, LPARAM);
  LRESULT OnLoadCommonGroup(WPARAM, LPARAM);
  LRESULT OnLoadAgencyGroup(WPARAM, LPARAM);
  LRESULT OnOrganizationPart(WPARAM, LPARAM);
  LRESULT OnOrganizationUser(WPARAM, LPARAM);
  LRESULT OnFolder(WPARAM, LPARAM);
  LRESULT OnFolderUser(WPARAM, LPARAM);
  LRESULT OnFoldersEnd(WPARAM, LPARAM);
  LRESULT OnOrganizationEnd(WPARAM, LPARAM);
  // UM_PART_NAME: heap path text, 0 for the own department's, 1 for a department's
  // path (a result row's department link among them).
  LRESULT OnDepartmentPath(WPARAM, LPARAM);
  LRESULT OnBuildSpecialGroups(WPARAM, LPARAM);
  LRESULT OnPageReset(WPARAM, LPARAM);
  LRESULT OnFoldersReset(WPARAM, LPARAM);
  LRESULT OnUserFilterState(WPARAM, LPARAM);
  LRESULT OnSelectionAction(WPARAM, LPARAM);
  LRESULT OnBannerUrl(WPARAM, LPARAM);
  LRESULT OnUserChanged(WPARAM, LPARAM);
  LRESULT OnClearSelection(WPARAM, LPARAM);
  LRESULT OnShowTypeChanged(WPARAM, LPARAM);
  LRESULT OnGetCheckedItems(WPARAM, LPARAM);
  // The ends of whole loads, which this page does not follow yet: their texts are freed.
  LRESULT OnLoadDone(WPARAM, LPARAM);
  LRESULT OnRoomListChanged(WPARAM, LPARAM);

 private:
  void PlaceTrees();

  CUTreeView partTree_;
  CUTreeView groupTree_;
  UINT subView_ = 0;
  CString partListPath_;
  CDepartmentPath path_;
  CUsersBanner banner_;
  CString ownDepartment_ = QStringLiteral("0");
};

// The users page's creator: a CSubUserView made as a hidden child of the parent.
CSubUserView* CreateUsersPage(CWnd* parent, const RECT& rect, UINT id);
