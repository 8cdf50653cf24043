#pragma once
// CSubUserView: the users page in its least form. It holds the organisation chart
// ("part" tree) and the own buddy list ("group" tree), shows the first for the
// organisation sub-view and the second for the buddy-list sub-view (any other
// sub-view shows neither), and is the answer window of their loads: after sign-in it
// asks for the buddy folders and, once they are in, for the top of the chart; it
// turns the trees' load requests into the processor's requests and hands the records
// that come back to the trees. It is the main view's users tab, switched by
// UM_USERS_SHOW_SUB_VIEW and started by UM_USERS_AFTER_LOGIN (common/users_page_messages.h).
// User-interface thread only.
#include "common/users_page_messages.h"
#include "org/tree_view.h"
#include "ui/skin/navi_tab.h"

class CSubUserView : public CNaviTabView {
 public:
  static constexpr UINT kOrganizationSubView = kUsersSubViewOrganization;
  static constexpr UINT kBuddySubView = kUsersSubViewBuddyList;

  CSubUserView();
  ~CSubUserView() override;

  // Makes the page and its two trees (hidden until a sub-view is shown) and registers
  // the trees' handles for the main window and the pickers.
  BOOL CreatePage(CWnd* parent, const RECT& rect, UINT id);
  // Shows the tree of the sub-view, or none; with takeFocus the shown tree gets the
  // keyboard focus.
  void ShowSubView(UINT subView, BOOL takeFocus = FALSE);
  UINT GetSubView() const { return subView_; }
  // The first request after sign-in: the buddy folders.
  void RequestInitialTree();
  // A new sign-in: the trees are emptied and loaded again for the signed-in user.
  void StartAfterLogin();

  CUTreeView& PartTree() { return partTree_; }
  CUTreeView& GroupTree() { return groupTree_; }

 protected:
  DECLARE_MESSAGE_MAP()
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  LRESULT OnShowSubViewMessage(WPARAM, LPARAM);
  LRESULT OnAfterLoginMessage(WPARAM, LPARAM);
  LRESULT OnLoadSubOrganization(WPARAM, LPARAM);
  LRESULT OnLoadCommonGroup(WPARAM, LPARAM);
  LRESULT OnLoadAgencyGroup(WPARAM, LPARAM);
  LRESULT OnOrganizationPart(WPARAM, LPARAM);
  LRESULT OnOrganizationUser(WPARAM, LPARAM);
  LRESULT OnFolder(WPARAM, LPARAM);
  LRESULT OnFolderUser(WPARAM, LPARAM);
  LRESULT OnFoldersEnd(WPARAM, LPARAM);
  LRESULT OnUserChanged(WPARAM, LPARAM);
  LRESULT OnClearSelection(WPARAM, LPARAM);
  LRESULT OnShowTypeChanged(WPARAM, LPARAM);
  // The ends of whole loads, which this page does not follow yet: their texts are freed.
  LRESULT OnLoadDone(WPARAM, LPARAM);

 private:
  void PlaceTrees();

  CUTreeView partTree_;
  CUTreeView groupTree_;
  UINT subView_ = 0;
};

// The users page's creator: a CSubUserView made as a hidden child of the parent.
CSubUserView* CreateUsersPage(CWnd* parent, const RECT& rect, UINT id);
