#pragma once
// The tab-page bases of the main view's pages that come in generations, and the
// operations of the users and chat pages that the main view calls when it brings a
// page to the front. The main view holds every page as a CNaviTab and reaches these
// only when the page implements them (a page not built yet is a blank stand-in that
// does not): it never names a generation. The lock page's base is CSubLockInterface
// (mainview/lock_view.h).
#include "ui/skin/navi_tab.h"

// The note page (both generations).
class CSubMessageInterface : public CNaviTabView {
 public:
  // Reloads the list being shown (received, sent or alarm) with its search.
  virtual void RefreshCurrentList() = 0;
  // Marks every list for reload and wakes the list loader.
  virtual void ReloadAllLists() = 0;
  // Empties the search input.
  virtual void ClearSearch(int flag) = 0;
  // (Re)loads the page's embedded web page with its authorisation header.
  virtual void NavigateWebPage() = 0;
};

// The "more" page and its pop-up menu form.
class CSubOtherInterface : public CNaviTabView {
 public:
  // Called at the end of the main view's post-login set-up.
  virtual void OnAfterLogin() = 0;
  virtual void NavigateWebPage() = 0;
};

// The conference page (all generations).
class CSubConferenceInterface : public CNaviTabView {
 public:
  // When the room list was loaded: the conference service is told the page leaves
  // (when connected), the list is emptied, its refresh timer stops and the list is
  // marked not loaded.
  virtual void ResetRoomList() = 0;
};

// The alarm page.
class CSubAlarmInterface : public CNaviTabView {
 public:
  virtual void RefreshCurrentList() = 0;
  virtual void ReloadAllLists() = 0;
  virtual void ClearSearch(int flag) = 0;
};

// The users page's sub-views.
inline constexpr int USERS_SUBVIEW_ORGANIZATION = 1;
inline constexpr int USERS_SUBVIEW_BUDDY = 2;
inline constexpr int USERS_SUBVIEW_SEARCH = 3;
inline constexpr int USERS_SUBVIEW_COMMON_GROUP = 4;
inline constexpr int USERS_SUBVIEW_AGENCY_GROUP = 5;

// What the main view asks of the users page when it comes to the front; the page
// implements it beside its tab-page base.
class CUsersPageOperations {
 public:
  virtual ~CUsersPageOperations() = default;
  // Switches to the sub-view; takeFocus tells whether it takes the keyboard focus.
  virtual void SwitchSubView(int subView, bool takeFocus) = 0;
  virtual void ClearSearchText() = 0;
  virtual void ClearSearchResult() = 0;
  // The search sub-view's preparation of the SITE11 edition.
  virtual void PrepareSearchSubView() = 0;
  virtual void ReloadWebBanner() = 0;
  // The selected rows of the first visible of the buddy tree, the organisation tree
  // and the search result list; none by default.
  virtual void CollectSelectedEntries(CStringArray& departmentIds, CStringArray& departmentNames, CStringArray& userIds,
                                      CStringArray& userNames) {
    (void)departmentIds, (void)departmentNames, (void)userIds, (void)userNames;
  }
};

// What the main view asks of the chat page when it comes to the front.
class CChatPageOperations {
 public:
  virtual ~CChatPageOperations() = default;
  virtual void ReloadWebBanner() = 0;
};
