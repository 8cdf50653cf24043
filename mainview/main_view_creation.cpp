// The main view's creation, step by step in the order the view needs: fonts and sizes,
// the quick-menu switch, the bars and buttons, the pages, the login module's entries,
// the counter and user-filter buttons, the video page. The bars and buttons come with
// their own files; until then their steps hold their place and do nothing.
//
// The view stays hidden behind the login view until sign-in, so its bars wait like
// its pages: they are built when the view's first posted message comes back, or as
// soon as anything asks for them, and the login view shows without them.
#include "common/main_window_sizes.h"
#include "common/messenger_mgr.h"
#include "common/startup_switches.h"
#include "common/settings_reader.h"
#include "login/login_module.h"
#include "mainview/main_view.h"
#include "mainview/main_view_top_bar.h"
#include "mainview/quick_menu_bar.h"

namespace {

constexpr char kLoginActionEntry[] = "LoginActionFnc";
constexpr char kSite69SignOnEntry[] = "GetSite69SSOLogin";
constexpr char kSite69SessionEntry[] = "GetSite69UnregUserSession";
constexpr char kSite69Prefix[] = "SITE69.";

}  // namespace

// The note and alarm lists wait for their first load while the server database holds
// the notes in its JSON form.
int CMainView::ListsLoadedAtStart() {
  constexpr int kWaitingKinds = SDB_MESSAGE | SDB_JSON;
  return (Switches().useServerDatabase.load() & kWaitingKinds) == kWaitingKinds ? 0 : 1;
}

void CMainView::RunCreationSteps(CWnd* mainWindow) {
  CreateFonts();
  LoadSizeSettings();
  ReadQuickMenuSwitch();
  WaitWithBars(mainWindow);
  CreateTabPages();
  LookUpLoginModuleEntries();
  CreateVideoPage();
  ConnectOwnBars();
}

// Made now, the navigation bar would post the opening tab's selection and the view
// its user-filter state, both as they stand now; the message posted in their place
// handles both at the same turn, however early or late the bars are built.
void CMainView::WaitWithBars(CWnd* mainWindow) {
  barsWaiting_ = true;
  barPostsHeld_ = true;
  barsOwner_ = mainWindow;
  openingTab_ = CUNavigationButtonBar::InitialTabCommandOfRecords(CMessengerMgr::GetInstance().FirstTab());
  heldUserFilterState_ = static_cast<WPARAM>(ReadConfigTable("groupONLINE_TOP").toInt());
  PostMessage(kBuildBarsMessage, 0, 0);
}

void CMainView::BuildWaitingBars() {
  if (!barsWaiting_) return;
  barsWaiting_ = false;
  CreateQuickMenuBar(barsOwner_);
  LoadBarImages();
  CreateCaptionButtons();
  CreateNavigationBar();
  CreateCounterButtons();
  CreateUserFilterButtons();
  ShareNavigationBackground();
}

LRESULT CMainView::OnBuildBars(WPARAM, LPARAM) {
  BuildWaitingBars();
  if (!barPostsHeld_) return 0;
  barPostsHeld_ = false;
  // The bar holds nothing when it refused the opening tab (an alert instead).
  const bool selects = navigationView_.m_hWnd != 0 && navigationView_.Bar().TakeHeldSelection() != 0;
  if (selects && openingTab_ != 0) SelectOpeningTabOncePagesExist();
  OnUserFilterState(heldUserFilterState_, 0);
  return 0;
}

// Selecting a tab shows its page, which would build every page at the login view.
void CMainView::SelectOpeningTabOncePagesExist() {
  if (tabPagesWaiting_) {
    openingTabHeld_ = true;
    return;
  }
  OnSelectTab(openingTab_, 0);
}

// The set-up and the lock mode reach the bars through the hooks; the view's own bars
// answer them unless a caller has set others.
void CMainView::ConnectOwnBars() {
  if (!bars_.showNavigationBar) {
    bars_.showNavigationBar = [this](bool show) {
      BuildWaitingBars();
      if (navigationView_.m_hWnd != 0) navigationView_.ShowWindow(show ? SW_SHOW : SW_HIDE);
    };
  }
  if (!bars_.dimWindowButtons) {
    bars_.dimWindowButtons = [this](bool dim) {
      BuildWaitingBars();
      if (topBar_ != nullptr) topBar_->DimWindowButtons(dim);
    };
  }
  if (!bars_.showLogoButton) {
    bars_.showLogoButton = [this](bool show) {
      BuildWaitingBars();
      if (topBar_ != nullptr) topBar_->ShowLogoButton(show);
    };
  }
  if (!bars_.quickMenuBarReady) {
    bars_.quickMenuBarReady = [this] {
      BuildWaitingBars();
      return quickMenuEnabled_ && quickMenuBar_ && quickMenuBar_->m_hWnd != 0;
    };
  }
  if (!bars_.showQuickMenuBar) {
    bars_.showQuickMenuBar = [this](bool show) {
      BuildWaitingBars();
      if (quickMenuBar_) quickMenuBar_->SetBarVisible(show);
    };
  }
  if (!bars_.collapseQuickMenuBar) {
    bars_.collapseQuickMenuBar = [this] {
      BuildWaitingBars();
      if (quickMenuBar_) quickMenuBar_->ShowCollapsed();
    };
  }
}

// The view's style and fonts come with the top bar that draws with them.
void CMainView::CreateFonts() {}

void CMainView::LoadSizeSettings() { qv::LoadMainWindowSizes(); }

void CMainView::ReadQuickMenuSwitch() {
  quickMenuEnabled_ = ReadSetting("CLIENT", "USE_QUICK_MENU", "Client.ini", "Y") == QLatin1String("Y");
}

// The style's top-bar and navigation-bar images.
void CMainView::LoadBarImages() {}

// A module name without a "." is one whose action after sign-in the view calls; a
// SITE69 module gives the single sign-on entries instead. An entry the module lacks
// stays null and its feature off.
void CMainView::LookUpLoginModuleEntries() {
  loginAction_ = nullptr;
  site69SignOn_ = nullptr;
  site69Session_ = nullptr;
  const CString name = ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", CString());
  if (name.isEmpty()) return;
  const LoginModule& module = LoginModule::Instance();
  if (!name.contains('.')) {
    loginAction_ = module.FindAs<qv::login_module::LoginActionFn>(kLoginActionEntry);
  } else if (name.contains(QLatin1String(kSite69Prefix))) {
    site69SignOn_ = module.FindAs<qv::login_module::LoginWithBuffersFn>(kSite69SignOnEntry);
    site69Session_ = module.FindAs<qv::login_module::Site69SessionFn>(kSite69SessionEntry);
  }
}

// With [CLIENT] USE_SET_COUNT "Y": the counter background and the three counter buttons.
void CMainView::CreateCounterButtons() {}

// Where the site shows them: the user-filter buttons, told the stored choice.
void CMainView::CreateUserFilterButtons() {}

// The navigation-bar image, handed to the navigation bar once both exist.
void CMainView::ShareNavigationBackground() {}

void CMainView::ToggleQuickMenuBar() {
  BuildWaitingBars();
  if (quickMenuBar_) quickMenuBar_->Toggle();
}

void CMainView::OnQuickMenuChanged() {
  ++quickMenuChanges_;
  BuildWaitingBars();
  if (quickMenuBar_) quickMenuBar_->Rebuild();
}
