// The main view's tab pages: created from the main-function bits held at creation,
// rebuilt only by UM_REBUILD_TABS, the note page replaced by UM_RECREATE_NOTE_TAB.
#include <algorithm>
#include <map>

#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/window_handles.h"
#include "mainview/main_view.h"
#include "ui/skin/navi_tab.h"

namespace {

int Slot(TabPageKind kind) { return static_cast<int>(kind); }

// The pages the window factory makes in generations: the view makes each once.
bool IsFactoryPage(TabPageKind kind) {
  return kind == TabPageKind::Note || kind == TabPageKind::Alarm || kind == TabPageKind::Conference ||
         kind == TabPageKind::More;
}

constexpr int kUserPageBits = MAIN_FUNCTION_USER | MAIN_FUNCTION_ORGANIZATION | MAIN_FUNCTION_SEARCH |
                              MAIN_FUNCTION_COMMONGROUP | MAIN_FUNCTION_AGENCYGROUP;

}  // namespace

int CMainView::GetTabCommandId(const CString& key) {
  static const std::map<CString, int> ids = {
      {"TAB_CHAT", NAVI_CHAT},           {"TAB_USER", NAVI_USER},
      {"TAB_MESSAGE", NAVI_MESSAGE},     {"TAB_CLOUD", NAVI_CLOUD},
      {"TAB_MORE", NAVI_MORE},           {"TAB_GROUPWARE", NAVI_GROUPWARE},
      {"TAB_CONFERENCE", NAVI_CONFERENCE}, {"TAB_ORGANIZATION", NAVI_ORGANIZATION},
      {"TAB_SEARCH", NAVI_SEARCH},       {"TAB_TEAMTALK", NAVI_TEAMTALK},
      {"TAB_QUICK", NAVI_QUICK},         {"TAB_POPMENU", NAVI_POPMENU},
      {"TAB_DALVIN", NAVI_DALVIN},       {"TAB_COMMONGROUP", NAVI_COMMONGROUP},
      {"TAB_AGENCYGROUP", NAVI_AGENCYGROUP}, {"TAB_WEBVIEW", NAVI_WEBVIEW},
      {"TAB_VIDEO", NAVI_VIDEO},         {"TAB_ALARM", NAVI_ALARM}};
  const auto found = ids.find(key);
  return found == ids.end() ? NAVI_CHAT : found->second;
}

// Asking for a page builds the pages still waiting: a message routed to a page before
// its first showing reaches it, never a missing window.
CNaviTab* CMainView::PageOf(TabPageKind kind) const {
  const_cast<CMainView*>(this)->BuildWaitingTabPages();
  return ownedPages_[Slot(kind)].get();
}

const std::vector<CNaviTab*>& CMainView::TabPages() const {
  const_cast<CMainView*>(this)->BuildWaitingTabPages();
  return pages_;
}

CNaviTab* CMainView::EnsurePage(TabPageKind kind) {
  std::unique_ptr<CNaviTab>& page = ownedPages_[Slot(kind)];
  const bool hasWindow = page != nullptr && page->TabWindow() != 0;
  if (hasWindow || (page != nullptr && IsFactoryPage(kind))) return page.get();
  page.reset(GETSINGLE(CUWindowFactory).CreatePage(kind, this, this));
  return page.get();
}

void CMainView::AppendPage(TabPageKind kind) {
  const bool hadWindow = PageOf(kind) != nullptr && PageOf(kind)->TabWindow() != 0;
  CNaviTab* page = EnsurePage(kind);
  if (page == nullptr) return;
  if (kind == TabPageKind::Web && !hadWindow) PublishWebPage();
  if (std::find(pages_.begin(), pages_.end(), page) == pages_.end()) pages_.push_back(page);
}

// The scripts the server asks to run go to the web page, whichever kind was made.
void CMainView::PublishWebPage() {
  if (CNaviTab* web = PageOf(TabPageKind::Web)) SetGroupwareWebViewWindow(web->TabWindow());
}

// The pages are built together, in their tab order, at the sign-in or when the first
// one is asked for, whichever comes first: the login view neither waits for pages that
// stay hidden until then nor holds them (some 2 MB of windows and their pictures).
void CMainView::CreateTabPages() { tabPagesWaiting_ = true; }

void CMainView::BuildWaitingTabPages() {
  // The pages come after the bars, as they always have.
  BuildWaitingBars();
  if (!tabPagesWaiting_) return;
  tabPagesWaiting_ = false;
  AppendCreationPages();
  if (videoPageWaiting_) AppendPage(TabPageKind::Video);
  videoPageWaiting_ = false;
  // A page built after the view was laid out takes the page area at once.
  if (GetSafeHwnd() != 0)
    for (CNaviTab* page : pages_) page->MoveTab(PageArea(), FALSE);
  // Posted: the pages may have been built for a caller in the middle of its own work.
  if (openingTabHeld_) {
    openingTabHeld_ = false;
    PostMessage(UM_SELECT_TAB, static_cast<WPARAM>(openingTab_), 0);
  }
}

void CMainView::AppendCreationPages() {
  const int bits = CMessengerMgr::GetInstance().GetMainFunctionBits();
  AppendPage(TabPageKind::Chat);
  AppendPage(TabPageKind::Users);
  AppendPage(TabPageKind::Note);
  if (bits & MAIN_FUNCTION_ALARM) AppendPage(TabPageKind::Alarm);
  if (bits & MAIN_FUNCTION_CLOUD) AppendPage(TabPageKind::Cloud);
  AppendPage(TabPageKind::Web);
  if (bits & MAIN_FUNCTION_TEAMTALK) AppendPage(TabPageKind::TeamTalk);
  AppendPage(TabPageKind::More);
  if (bits & MAIN_FUNCTION_CONFERENCE) AppendPage(TabPageKind::Conference);
  AppendPage(TabPageKind::Custom);
}

// The video page comes last, with the waiting pages.
void CMainView::CreateVideoPage() {
  if (!CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_VIDEO)) return;
  if (tabPagesWaiting_) videoPageWaiting_ = true;
  else AppendPage(TabPageKind::Video);
}

void CMainView::RebuildTabPages(int mask) {
  BuildWaitingTabPages();
  pages_.clear();
  if (mask & kUserPageBits) AppendPage(TabPageKind::Users);
  if (mask & MAIN_FUNCTION_CHAT) AppendPage(TabPageKind::Chat);
  if (mask & MAIN_FUNCTION_MESSAGE) AppendPage(TabPageKind::Note);
  if (mask & MAIN_FUNCTION_ALARM) AppendPage(TabPageKind::Alarm);
  if (mask & MAIN_FUNCTION_CONFERENCE) AppendPage(TabPageKind::Conference);
  if (mask & MAIN_FUNCTION_CLOUD) AppendPage(TabPageKind::Cloud);
  if (mask & MAIN_FUNCTION_GROUPWARE) AppendPage(TabPageKind::Web);
  AppendPage(TabPageKind::More);
  if (mask & MAIN_FUNCTION_TEAMTALK) AppendPage(TabPageKind::TeamTalk);
  if (mask & MAIN_FUNCTION_CUSTOM) AppendCustomPage();
  if (mask & MAIN_FUNCTION_VIDEO) AppendPage(TabPageKind::Video);
}

void CMainView::RecreateNotePage(int mask) {
  if ((mask & MAIN_FUNCTION_MESSAGE) == 0) return;
  BuildWaitingTabPages();
  std::unique_ptr<CNaviTab>& note = ownedPages_[Slot(TabPageKind::Note)];
  const auto at = std::find(pages_.begin(), pages_.end(), note.get());
  if (note == nullptr || at == pages_.end()) return;
  const bool wasCurrent = currentPage_ == note.get();
  pages_.erase(at);
  note->SendTabMessage(WM_CLOSE, 0, 0);
  note.reset(GETSINGLE(CUWindowFactory).CreatePage(TabPageKind::Note, this, this));
  if (wasCurrent) currentPage_ = nullptr;
  if (note == nullptr) return;
  pages_.push_back(note.get());
  note->MoveTab(PageArea(), TRUE);
  // A note page that was in front stays in front in its new generation.
  if (wasCurrent || CMessengerMgr::GetInstance().FirstTab() == QLatin1String("TAB_MESSAGE")) {
    note->ShowTab(SW_SHOW);
    currentPage_ = note.get();
  }
}

// The login module's page, made here only for a site that names a module; the
// entries are looked up with it.
void CMainView::AppendCustomPage() {
  CNaviTab* custom = PageOf(TabPageKind::Custom);
  if (custom == nullptr || custom->TabWindow() == 0) {
    if (ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", CString()).isEmpty()) return;
    LookUpLoginModuleEntries();
  }
  AppendPage(TabPageKind::Custom);
}

int CMainView::FindTabIndex(const CNaviTab* page) const {
  const_cast<CMainView*>(this)->BuildWaitingTabPages();
  const auto at = std::find(pages_.begin(), pages_.end(), page);
  return at == pages_.end() ? -1 : static_cast<int>(at - pages_.begin());
}
