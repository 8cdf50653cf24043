// Page selection: a navigation id shows one page and prepares it. Every preparation
// reaches a page through its tab interface or by a posted message; a page not built
// yet is a blank stand-in that implements no interface and ignores (or frees) what is
// posted to it.
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/users_page_messages.h"
#include "common/window_factory.h"
#include "mainview/main_view.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "mainview/tab_page_interfaces.h"
#include "net/session_config_values.h"
#include "ui/skin/navi_tab.h"

namespace {

// To the users page: clear the selection of its trees (1, 0).

// The note list the note and alarm pages show when selected.
int DefaultNoteList() {
  const int list = qv::SiteProfile().Get(&SiteProfileValues::firstNoteFolder);
  return list < 1 ? 4 : list;
}

enum class ClearSearch { None, Users, UsersAndNote, UsersAndAlarm };

struct SelectStep {
  int id;
  TabPageKind page;
  bool storesId = true;
  bool lockCheck = true;
  bool bannerRefresh = false;
  bool chatLeave = true;
  bool noteSearchReset = true;
  int usersSubView = 0;
  bool clearsUserSelection = false;  // UM_USERS_CLEAR_SELECTION (1, 0) to the users page
  ClearSearch clearSearch = ClearSearch::None;
  bool postsNoteList = false;
  bool keepsCurrentPage = false;
  bool highlight = true;
};

// The ids that show a page. The groupware (1015) and web-view (1026) pages, the
// quick-menu toggle (1020) and unknown ids are handled apart or do nothing.
const SelectStep kSteps[] = {
    {.id = NAVI_CHAT, .page = TabPageKind::Chat, .bannerRefresh = true, .chatLeave = false,
     .clearSearch = ClearSearch::Users},
    {.id = NAVI_USER, .page = TabPageKind::Users, .bannerRefresh = true, .usersSubView = USERS_SUBVIEW_BUDDY,
     .clearsUserSelection = true, .clearSearch = ClearSearch::Users},
    {.id = NAVI_MESSAGE, .page = TabPageKind::Note, .bannerRefresh = true, .noteSearchReset = false,
     .clearSearch = ClearSearch::UsersAndNote, .postsNoteList = true},
    {.id = NAVI_CLOUD, .page = TabPageKind::Cloud},
    {.id = NAVI_MORE, .page = TabPageKind::More, .bannerRefresh = true},
    {.id = NAVI_CONFERENCE, .page = TabPageKind::Conference},
    {.id = NAVI_ORGANIZATION, .page = TabPageKind::Users, .bannerRefresh = true,
     .usersSubView = USERS_SUBVIEW_ORGANIZATION, .clearsUserSelection = true, .clearSearch = ClearSearch::Users},
    {.id = NAVI_SEARCH, .page = TabPageKind::Users, .usersSubView = USERS_SUBVIEW_SEARCH},
    {.id = NAVI_TEAMTALK, .page = TabPageKind::TeamTalk},
    {.id = NAVI_POPMENU, .page = TabPageKind::More, .highlight = false},
    // The login module's page shows even in lock mode.
    {.id = NAVI_DALVIN, .page = TabPageKind::Custom, .storesId = false, .lockCheck = false, .chatLeave = false,
     .noteSearchReset = false},
    // Organisation data never shows over the lock page.
    {.id = NAVI_COMMONGROUP, .page = TabPageKind::Users, .usersSubView = USERS_SUBVIEW_COMMON_GROUP,
     .keepsCurrentPage = true},
    {.id = NAVI_AGENCYGROUP, .page = TabPageKind::Users, .usersSubView = USERS_SUBVIEW_AGENCY_GROUP,
     .keepsCurrentPage = true},
    {.id = NAVI_VIDEO, .page = TabPageKind::Video, .noteSearchReset = false, .clearSearch = ClearSearch::UsersAndNote},
    {.id = NAVI_ALARM, .page = TabPageKind::Alarm, .noteSearchReset = false,
     .clearSearch = ClearSearch::UsersAndAlarm, .postsNoteList = true},
};

const SelectStep* StepOf(int id) {
  for (const SelectStep& step : kSteps) {
    if (step.id == id) return &step;
  }
  return nullptr;
}

template <typename Interface>
Interface* As(CNaviTab* page) {
  return page != nullptr && page->TabWindow() != 0 ? dynamic_cast<Interface*>(page) : nullptr;
}

}  // namespace

LRESULT CMainView::OnSelectTabMessage(WPARAM wParam, LPARAM lParam) {
  OnSelectTab(static_cast<int>(wParam), lParam);
  return 0;
}

void CMainView::HideAllPages() {
  for (CNaviTab* page : pages_) page->ShowTab(SW_HIDE);
}

void CMainView::ShowPage(TabPageKind kind) {
  CNaviTab* page = PageOf(kind);
  if (page == nullptr || page->TabWindow() == 0) return;
  if (kind == TabPageKind::Video && !CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_VIDEO)) return;
  page->MoveTab(PageArea(), TRUE);
  page->ShowTab(SW_SHOW);
  currentPage_ = page;
}

bool CMainView::ShowsLockPageInstead() {
  if (!lockMode_) return false;
  ShowLockPage();
  return true;
}

BOOL CMainView::PostToPage(TabPageKind kind, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostTabMessage(PageOf(kind), message, wParam, lParam);
}

HWND CMainView::PageWindow(TabPageKind kind) const {
  const CNaviTab* page = PageOf(kind);
  return page != nullptr ? page->TabWindow() : HWND(0);
}

// The page's web banner follows the address the server set, while one is set.
void CMainView::RefreshBanner(TabPageKind kind) {
  if (SessionConfig().banner.load() == 0) return;
  CNaviTab* page = PageOf(kind);
  switch (kind) {
    case TabPageKind::Chat:
      if (auto* chat = As<CChatPageOperations>(page)) chat->ReloadWebBanner();
      break;
    case TabPageKind::Users:
      if (auto* users = As<CUsersPageOperations>(page)) users->ReloadWebBanner();
      break;
    case TabPageKind::Note:
      if (auto* note = As<CSubMessageInterface>(page)) note->NavigateWebPage();
      break;
    case TabPageKind::More:
      if (auto* more = As<CSubOtherInterface>(page)) more->NavigateWebPage();
      break;
    default:
      break;
  }
}

// The users page's search text goes whenever the user leaves for another page, unless
// the user's settings keep it; the note or alarm page then empties its own as well.
void CMainView::ClearUserSearch(TabPageKind alsoClears) {
  if (ReadSetting("USER", "RESET_SEARCH_KEY_WHEN_TAB", "Setting.ini", "Y") != QLatin1String("Y")) return;
  if (auto* users = As<CUsersPageOperations>(PageOf(TabPageKind::Users))) users->ClearSearchText();
  if (alsoClears == TabPageKind::Note) {
    if (auto* note = As<CSubMessageInterface>(PageOf(TabPageKind::Note))) note->ClearSearch(1);
  } else if (alsoClears == TabPageKind::Alarm) {
    if (auto* alarm = As<CSubAlarmInterface>(PageOf(TabPageKind::Alarm))) alarm->ClearSearch(1);
  }
}

// The first-generation note page is told an empty search text.
void CMainView::ResetNoteSearch() {
  if (GETSINGLE(CUWindowFactory).GetNoteGeneration() != 1) return;
  qv::PostOwned(PageWindow(TabPageKind::Note), UM_NOTE_TAB_SEARCH_SENDER, std::make_unique<UserIdsAndNames>());
}

void CMainView::OnSelectTab(int id, LPARAM lParam) {
  const bool takeFocus = lParam != 1;
  if (id == NAVI_QUICK) {
    if (quickMenuEnabled_) ToggleQuickMenuBar();
    return;
  }
  if (id == NAVI_GROUPWARE) {
    ShowGroupwarePage();
    return;
  }
  if (id == NAVI_WEBVIEW) {
    ShowWebViewPage();
    return;
  }
  const SelectStep* step = StepOf(id);
  if (step == nullptr) return;
  BuildWaitingBars();
  // A tab chosen after the first turn comes after the opening tab's selection, which
  // it replaces when that was still held for the pages.
  openingTabHeld_ = false;
  if (step->storesId) currentNavigationId_ = id;
  if (step->lockCheck && ShowsLockPageInstead()) {
    if (navigationBar_ != 0 && step->highlight) ::PostMessage(navigationBar_, UM_TAB_HIGHLIGHT, id, 0);
    return;
  }
  CNaviTab* const before = currentPage_;
  HideAllPages();
  ShowPage(step->page);
  if (step->keepsCurrentPage) currentPage_ = before;
  if (step->bannerRefresh) RefreshBanner(step->page);
  if (step->chatLeave) PostToPage(TabPageKind::Chat, UM_TAB_CHAT_LEFT, 0, 0);
  if (step->noteSearchReset) ResetNoteSearch();
  auto* users = As<CUsersPageOperations>(PageOf(TabPageKind::Users));
  if (id == NAVI_SEARCH && users != nullptr) {
    if (ReadSetting("USER", "RESET_SEARCH_RESULT_WHEN_TAB", "Setting.ini", "N") == QLatin1String("Y"))
      users->ClearSearchResult();
    if (IsSite11Edition()) users->PrepareSearchSubView();
  }
  if (step->usersSubView != 0 && users != nullptr) users->SwitchSubView(step->usersSubView, takeFocus);
  if (step->clearsUserSelection) {
    if (CNaviTab* page = PageOf(TabPageKind::Users); page != nullptr && page->TabWindow() != 0)
      page->SendTabMessage(UM_USERS_CLEAR_SELECTION, 1, 0);
  }
  switch (step->clearSearch) {
    case ClearSearch::None: break;
    case ClearSearch::Users: ClearUserSearch(TabPageKind::Users); break;
    case ClearSearch::UsersAndNote: ClearUserSearch(TabPageKind::Note); break;
    case ClearSearch::UsersAndAlarm: ClearUserSearch(TabPageKind::Alarm); break;
  }
  if (step->postsNoteList) PostToPage(step->page, UM_NOTE_TAB_SELECT_LIST, 0, DefaultNoteList());
  if (navigationBar_ != 0 && step->highlight) ::PostMessage(navigationBar_, UM_TAB_HIGHLIGHT, id, 0);
}
