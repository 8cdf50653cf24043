// Page selection: a navigation id shows one page and prepares it; the pages that are
// not built yet are blank stand-ins that ignore what is posted to them.
#include "common/messenger_mgr.h"
#include "common/site_profile_values.h"
#include "common/users_page_messages.h"
#include "mainview/main_view.h"
#include "ui/skin/navi_tab.h"

namespace {

// The note list the note and alarm pages show when selected.
int DefaultNoteList() {
  const int list = qv::SiteProfile().Get(&SiteProfileValues::firstNoteFolder);
  return list < 1 ? 4 : list;
}

struct SelectStep {
  int id;
  TabPageKind page;
  bool lockCheck;
  bool chatLeave;
  bool storesId;
  bool noteList;  // post the default note list to the page
  UINT usersSubView = 0;    // the users page's sub-view to switch to, or 0
  bool clearUsersSelection = false;
};

// The ids that show a page; the others (1015, 1020, 1026 and unknown ones) are
// handled apart or do nothing.
const SelectStep kSteps[] = {
    {NAVI_CHAT, TabPageKind::Chat, true, false, true, false},
    {NAVI_USER, TabPageKind::Users, true, true, true, false, kUsersSubViewBuddyList, true},
    {NAVI_MESSAGE, TabPageKind::Note, true, true, true, true},
    {NAVI_CLOUD, TabPageKind::Cloud, true, true, true, false},
    {NAVI_MORE, TabPageKind::More, true, true, true, false},
    {NAVI_CONFERENCE, TabPageKind::Conference, true, true, true, false},
    {NAVI_ORGANIZATION, TabPageKind::Users, true, true, true, false, kUsersSubViewOrganization, true},
    {NAVI_SEARCH, TabPageKind::Users, true, true, true, false, kUsersSubViewSearch, false},
    {NAVI_TEAMTALK, TabPageKind::TeamTalk, true, true, true, false},
    {NAVI_POPMENU, TabPageKind::More, true, true, true, false},
    {NAVI_DALVIN, TabPageKind::Custom, false, false, false, false},
    // Organisation data never shows over the lock page.
    {NAVI_COMMONGROUP, TabPageKind::Users, true, true, true, false, kUsersSubViewCommonGroup, false},
    {NAVI_AGENCYGROUP, TabPageKind::Users, true, true, true, false, kUsersSubViewAgencyGroup, false},
    {NAVI_VIDEO, TabPageKind::Video, true, true, true, false},
    {NAVI_ALARM, TabPageKind::Alarm, true, true, true, true},
};

// The users page switches to the step's sub-view; lParam 1 leaves the keyboard focus
// where it is.
void SwitchUsersSubView(CNaviTab* users, const SelectStep& step, LPARAM lParam) {
  if (users == nullptr || users->TabWindow() == 0) return;
  const LPARAM takeFocus = lParam == 1 ? 0 : 1;
  users->SendTabMessage(UM_USERS_SHOW_SUB_VIEW, step.usersSubView, takeFocus);
  if (step.clearUsersSelection) users->SendTabMessage(UM_USERS_CLEAR_SELECTION, 1, 0);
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
  SetLockMode(true);
  return true;
}

void CMainView::PostToPage(TabPageKind kind, UINT message, WPARAM wParam, LPARAM lParam) {
  CNaviTab* page = PageOf(kind);
  if (page == nullptr || page->TabWindow() == 0) return;
  ::PostMessage(page->TabWindow(), message, wParam, lParam);
}

void CMainView::OnSelectTab(int id, LPARAM lParam) {
  const SelectStep* step = nullptr;
  for (const SelectStep& candidate : kSteps) {
    if (candidate.id == id) step = &candidate;
  }
  if (step == nullptr) return;
  if (step->storesId) currentNavigationId_ = id;
  if (step->lockCheck && ShowsLockPageInstead()) {
    if (navigationBar_ != 0 && id != NAVI_POPMENU) ::PostMessage(navigationBar_, UM_TAB_HIGHLIGHT, id, 0);
    return;
  }
  CNaviTab* const before = currentPage_;
  HideAllPages();
  ShowPage(step->page);
  // The common and agency groups show inside the users page without making it current.
  if (id == NAVI_COMMONGROUP || id == NAVI_AGENCYGROUP) currentPage_ = before;
  if (step->chatLeave) PostToPage(TabPageKind::Chat, UM_TAB_CHAT_LEFT, 0, 0);
  if (step->noteList) PostToPage(step->page, UM_TAB_SHOW_NOTE_LIST, 0, DefaultNoteList());
  if (step->usersSubView != 0) SwitchUsersSubView(PageOf(TabPageKind::Users), *step, lParam);
  if (navigationBar_ != 0 && id != NAVI_POPMENU) ::PostMessage(navigationBar_, UM_TAB_HIGHLIGHT, id, 0);
}
