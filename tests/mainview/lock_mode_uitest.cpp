// Lock mode of the main view: entered by the idle watch and by Alt+L, left only with
// the sign-in password (checked here, or by the server in the first generation).
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QDeadlineTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/digest.h"
#include "common/idle_detector.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "mainview/lock_view.h"
#include "mainview/main_view.h"
#include "net/net_messages.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/local_database_startup.h"
#include "platform/window/window_api.h"
#include "ui/skin/navi_tab.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skinned_test.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"

namespace {

// A blank page that takes the search the main view hands the note page (+549).
class SearchTakingPage : public CNaviTabView {
 public:
  // TakePosted claims the object that travels in wParam, and the result is dropped at once: the
  // page only has to receive the search. Other messages keep the base page's handling.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_NOTE_TAB_SEARCH_SENDER) {
      qv::TakePosted<UserIdsAndNames>(wParam);
      return 0;
    }
    return CNaviTabView::WindowProc(message, wParam, lParam);
  }
};

using qvtest::PumpFor;

CString WrongPasswordText() { return QStringLiteral(u"비밀번호가 올바르지 않습니다"); }

// Runs a real CMainView under a popup parent, with a clock the tests own: now_ and lastInput_ feed
// the idle detector, so minutes of idleness pass by assignment. The window factory, the database
// emulator, the site profile and the site edition are shared by the whole process, so TearDown
// puts them back. view_ is empty until a test calls MakeView or MakeViewWithPages.
class LockModeTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    SetMyUserId("kim");
    SetLoginPassword("pass1234");
    // Set before Initialize, so that the detector starts on the test's clock. The lambdas read
    // members of the fixture, which is why TearDown releases the detector before the fixture goes.
    qv::SetIdleSourceFactory([this] {
      return std::make_unique<qv::TickIdleSource>([this] { return now_; }, [this] { return lastInput_; });
    });
    ASSERT_TRUE(CIdleDetector::GetInstance().Initialize());
  }
  void TearDown() override {
    SetSite11Edition(false);
    // The view's window is a child of parent_, so the view goes first; destroying the parent first
    // would take the window from under a live view object.
    view_.reset();
    if (parent_.m_hWnd != 0) parent_.DestroyWindow();
    CIdleDetector::GetInstance().Release();
    qv::SetIdleSourceFactory(nullptr);
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::LockPage, 1);
    CDBEmulator::GetInstance().SetConfigValue("UNLOCK_AUTHENTICATION", "");
    // Wrong-password boxes may still be open here. They are asked to close and the queue is
    // pumped, so that they do not reach into the next test.
    for (IOpenFrame* box : OpenFrameWindows()) ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
    PumpFor(20);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    for (TabPageKind kind : {TabPageKind::Chat, TabPageKind::Note}) GETSINGLE(CUWindowFactory).SetPageCreator(kind, {});
    qv::SiteProfile().Set(SiteProfileValues());
  }
  // The chat and note pages as blank stand-ins, the bars as recorders.
  void MakeViewWithPages() {
    for (TabPageKind kind : {TabPageKind::Chat, TabPageKind::Note}) {
      // The page starts hidden, and release() hands it to the caller. If its window cannot be
      // made, the unique_ptr frees the page and the caller gets null.
      GETSINGLE(CUWindowFactory).SetPageCreator(kind, [](int, CWnd* parent, CWnd*) -> CNaviTabView* {
        auto page = std::make_unique<SearchTakingPage>();
        if (!page->CreateTabPage(parent)) return nullptr;
        page->ShowWindow(SW_HIDE);
        return page.release();
      });
    }
    // An ASSERT inside MakeView leaves only MakeView; this wrapper stops here as well, before
    // view_ is used below.
    ASSERT_NO_FATAL_FAILURE(MakeView(1));
    // Each recording hook appends its bar and direction to one shared list, so a test can compare
    // the order of the calls across bars and not just their number.
    MainViewBarHooks hooks;
    hooks.showNavigationBar = [this](bool show) { barCalls_.push_back(show ? "navigation shown" : "navigation hidden"); };
    hooks.dimWindowButtons = [this](bool dim) { barCalls_.push_back(dim ? "buttons dimmed" : "buttons lit"); };
    hooks.quickMenuBarReady = [] { return true; };
    hooks.showQuickMenuBar = [this](bool show) { barCalls_.push_back(show ? "quick shown" : "quick hidden"); };
    view_->SetBarHooks(hooks);
  }
  // A page that has not been made counts as not shown.
  bool Shows(TabPageKind kind) const {
    const CNaviTab* page = view_->PageOf(kind);
    return page != nullptr && ::IsWindowVisible(page->TabWindow());
  }
  // generation picks the lock page's variant: 2 gives the CSubLockView2 page, and TearDown returns
  // to 1. The parent window is made once and reused when a test builds several views in a row.
  void MakeView(int generation) {
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::LockPage, generation);
    if (parent_.m_hWnd == 0) {
      ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvLockParent"), QStringLiteral("parent"), WS_POPUP,
                                   CRect(0, 0, 350, 600), nullptr, 0));
      parent_.ShowWindow(SW_SHOW);
    }
    // On a repeated call the new view is constructed before the assignment destroys the old one,
    // so for a moment both exist.
    view_ = std::make_unique<CMainView>();
    ASSERT_TRUE(view_->CreateView(&parent_, CRect(0, 0, 350, 600), RGB(255, 255, 255)));
    view_->ShowWindow(SW_SHOW);
    // The navigation bar's start-tab selection is handled now, before the case's own.
    QCoreApplication::sendPostedEvents();
  }
  // Sends the timer message by hand, so the idle check runs at once on the clock values just set
  // instead of waiting for a real timer.
  void Tick() { view_->SendMessage(WM_TIMER, CMainView::kIdleTimerId, 0); }
  // Looks for a box belonging to the lock page's window, and is false while there is no lock page.
  bool WrongPasswordShown() const {
    return view_->LockPage() != nullptr && FindAlertBox(WrongPasswordText(), view_->LockPage()->m_hWnd) != nullptr;
  }
  // The view must have been locked before, since the lock page is used without a null check. The
  // pump gives posted work and the alert box time to run.
  void TypeAndConfirm(const CString& password) {
    view_->LockPage()->SetTypedPassword(password);
    view_->LockPage()->TryUnlock();
    PumpFor(30);
  }

  CWnd parent_;
  std::unique_ptr<CMainView> view_;
  std::vector<std::string> barCalls_;
  // Milliseconds. Both start equal, so the idle time is zero until a test moves one of them.
  std::uint32_t now_ = 1000;
  std::uint32_t lastInput_ = 1000;
};

TEST_F(LockModeTest, TheIdleWatchTurnsAwayAndBackAndLocksPastTheLockThreshold) {
  MakeView(1);
  WriteSetting("BASE", "AWAY_MINUTE", "1");
  view_->StartIdleWatch();
  CIdleDetector::GetInstance().SetLockTimeout(120);  // as a lock-view site would give it
  EXPECT_EQ(GetMyStatus(), 1);
  // 61 seconds is past the one minute for away but short of the 120 seconds for the lock, so only
  // the status changes, from 1 to 2.
  now_ = lastInput_ + 61000;
  Tick();
  EXPECT_EQ(GetMyStatus(), 2);
  EXPECT_FALSE(view_->IsLockMode());
  // New input at the present moment brings the idle time back to zero, and the next tick turns the
  // status back to 1.
  lastInput_ = now_;
  Tick();
  EXPECT_EQ(GetMyStatus(), 1);
  // 121 seconds passes both thresholds at once, and a single tick is enough to lock.
  now_ = lastInput_ + 121000;
  Tick();
  EXPECT_TRUE(view_->IsLockMode());
  ASSERT_NE(view_->LockPage(), nullptr);
  EXPECT_TRUE(view_->LockPage()->IsWindowVisible());
  EXPECT_TRUE(CMessengerMgr::GetInstance().IsLockMode());
  view_->StopIdleWatch();
  WriteSetting("BASE", "AWAY_MINUTE", "");
}

TEST_F(LockModeTest, AltLLocksAndOnlyTheRightPasswordUnlocks) {
  MakeView(1);
  view_->SendMessage(WM_SYSKEYDOWN, 'L', 0);
  ASSERT_TRUE(view_->IsLockMode());
  // A failed try keeps the lock, shows the box and empties the field, so the next try does not
  // start with the old text.
  TypeAndConfirm("wrong");
  EXPECT_TRUE(view_->IsLockMode());
  EXPECT_TRUE(WrongPasswordShown());
  EXPECT_TRUE(view_->LockPage()->TypedPassword().isEmpty());
  TypeAndConfirm("pass1234");
  EXPECT_FALSE(view_->IsLockMode());
  // Unlocking hides the lock page but does not destroy it, so LockPage() can still be used here.
  EXPECT_FALSE(view_->LockPage()->IsWindowVisible());
  EXPECT_FALSE(CMessengerMgr::GetInstance().IsLockMode());
}

// Alt+L typed where a page's own control has the focus goes up to the view and
// locks the real window, unless locking is turned off.
TEST_F(LockModeTest, AltLTypedInAFocusedPageControlLocks) {
  ASSERT_NO_FATAL_FAILURE(MakeViewWithPages());
  view_->OnSelectTab(NAVI_CHAT, 0);
  ASSERT_TRUE(Shows(TabPageKind::Chat));
  // The control below becomes a child of the page's window and not of the view, so the key has to
  // climb through the page to reach the lock.
  CWnd* page = CWnd::FromHandle(view_->PageOf(TabPageKind::Chat)->TabWindow());
  ASSERT_NE(page, nullptr);
  CWnd control;
  ASSERT_TRUE(control.CreateEx(0, QStringLiteral("QvPageControl"), QString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20),
                               page, 1));
  control.SetFocus();
  // Sends Qt key events to the control's own widget, so the translation into a window message is
  // covered too; the other tests send WM_SYSKEYDOWN straight to the view.
  const auto typeAltL = [&control] {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent key(type, Qt::Key_L, Qt::AltModifier, QStringLiteral("l"));
      QApplication::sendEvent(control.GetWidget(), &key);
    }
  };

  folders_->Installed("Client.ini", "CLIENT", "NOT_USE_LOCK", "Y");
  typeAltL();
  EXPECT_FALSE(view_->IsLockMode());
  // The same view refused with "Y" and must lock after this change, so the setting has to be
  // looked up when the key arrives and not once when the view is made.
  folders_->Installed("Client.ini", "CLIENT", "NOT_USE_LOCK", "N");
  typeAltL();
  EXPECT_TRUE(view_->IsLockMode());
  ASSERT_NE(view_->LockPage(), nullptr);
  EXPECT_TRUE(view_->LockPage()->IsWindowVisible());
  EXPECT_FALSE(Shows(TabPageKind::Chat));
  control.DestroyWindow();
}

TEST_F(LockModeTest, NotUseLockKeepsAltLFromLocking) {
  MakeView(1);
  folders_->Installed("Client.ini", "CLIENT", "NOT_USE_LOCK", "Y");
  view_->SendMessage(WM_SYSKEYDOWN, 'L', 0);
  EXPECT_FALSE(view_->IsLockMode());
  folders_->Installed("Client.ini", "CLIENT", "NOT_USE_LOCK", "N");
}

TEST_F(LockModeTest, TheServerCheckUnlocksOnlyOnItsAnswer) {
  CDBEmulator::GetInstance().SetConfigValue("UNLOCK_AUTHENTICATION", "SERVER");
  MakeView(1);
  view_->SetLockMode(true);
  // The password is the right one, so the lock that stays on shows that the local comparison does
  // not decide in server mode.
  TypeAndConfirm("pass1234");
  EXPECT_TRUE(view_->IsLockMode());  // nothing until the answer arrives
  // The test plays the server's answer itself. A wParam of 0 refuses: the lock stays and the box
  // appears. The 1 sent further down unlocks without the password being typed again.
  view_->SendMessage(UM_UNLOCK_RESULT, 0, 0);
  PumpFor(20);
  EXPECT_TRUE(view_->IsLockMode());
  EXPECT_TRUE(WrongPasswordShown());
  view_->SendMessage(UM_UNLOCK_RESULT, 1, 0);
  PumpFor(30);
  EXPECT_FALSE(view_->IsLockMode());
}

TEST_F(LockModeTest, TheSecondGenerationTakesThePasswordOrItsDigestAndWantsAText) {
  MakeView(2);
  view_->SetLockMode(true);
  // The cast succeeds only if the factory built the second variant, and it gives access to the
  // button that the base page type is not used for here.
  auto* page = dynamic_cast<CSubLockView2*>(view_->LockPage());
  ASSERT_NE(page, nullptr);
  // The button follows the text: disabled when empty, enabled after one character, disabled again
  // when cleared.
  EXPECT_FALSE(page->DoneButton().IsWindowEnabled());
  page->SetTypedPassword("x");
  EXPECT_TRUE(page->DoneButton().IsWindowEnabled());
  page->SetTypedPassword("");
  EXPECT_FALSE(page->DoneButton().IsWindowEnabled());
  // The stored value is now the digest while the plain text is typed, so the page has to hash what
  // was typed to find a match. The digest of "other" typed afterwards matches neither way.
  SetLoginPassword(Sha256HexUpper("pass1234"));
  TypeAndConfirm("pass1234");
  EXPECT_FALSE(view_->IsLockMode());
  view_->SetLockMode(true);
  TypeAndConfirm(Sha256HexUpper("other"));
  EXPECT_TRUE(view_->IsLockMode());
  EXPECT_TRUE(WrongPasswordShown());
}

TEST_F(LockModeTest, TheWrongPasswordTextTakesLineBreaksFromTheSetting) {
  // Both spellings of the tag must turn into a carriage return and line feed.
  folders_->Installed("Client.ini", "LOGINVIEW", "NO_PASSWORD_MESSAGE", "first<BR>second<br>third");
  MakeView(1);
  view_->SetLockMode(true);
  TypeAndConfirm("wrong");
  EXPECT_NE(FindAlertBox("first\r\nsecond\r\nthird", view_->LockPage()->m_hWnd), nullptr);
  folders_->Installed("Client.ini", "LOGINVIEW", "NO_PASSWORD_MESSAGE", "");
}

// What was asked for while locked is what the unlock shows; every open frame hides
// with the lock and comes back with the unlock.
TEST_F(LockModeTest, UnlockingShowsThePageAskedForWhileLockedAndTheFramesAgain) {
  ASSERT_NO_FATAL_FAILURE(MakeViewWithPages());
  view_->OnSelectTab(NAVI_CHAT, 0);
  ASSERT_TRUE(Shows(TabPageKind::Chat));
  auto* frame = new CUSkinFrameWnd();  // deletes itself when destroyed
  const CRect place(0, 0, 200, 200);
  ASSERT_TRUE(frame->CreateFrame(&place, FALSE, FALSE, FRAME_NORMAL, nullptr));
  // The handle is kept apart because the frame object deletes itself with its window; the checks
  // below go by the handle.
  const HWND frameWindow = frame->m_hWnd;
  frame->ShowWindow(SW_SHOW);

  view_->SendMessage(WM_SYSKEYDOWN, 'L', 0);
  ASSERT_TRUE(view_->IsLockMode());
  EXPECT_FALSE(Shows(TabPageKind::Chat));
  EXPECT_FALSE(::IsWindowVisible(frameWindow));
  // Selecting a tab under the lock only records the wish: the note page stays hidden and the lock
  // page remains the current one.
  view_->OnSelectTab(NAVI_MESSAGE, 0);
  EXPECT_FALSE(Shows(TabPageKind::Note));
  EXPECT_TRUE(view_->LockPage()->IsWindowVisible());
  EXPECT_EQ(view_->CurrentPage(), view_->LockPage());

  TypeAndConfirm("pass1234");
  ASSERT_FALSE(view_->IsLockMode());
  // The page is waited for, up to two seconds, because it need not be up when the unlock returns.
  // The checks after it rely on the change being complete.
  ASSERT_TRUE(qvtest::PumpUntil([this] { return Shows(TabPageKind::Note); }, 2000));
  EXPECT_FALSE(Shows(TabPageKind::Chat));
  EXPECT_FALSE(view_->LockPage()->IsWindowVisible());
  EXPECT_TRUE(::IsWindowVisible(frameWindow));
  ::DestroyWindow(frameWindow);
}

TEST_F(LockModeTest, TheBarsFollowTheLockBySiteAndQuickMenuSetting) {
  const struct {
    const char* name;
    bool site11;
    const char* useLockView;
    std::vector<std::string> calls;  // lock, then unlock
  } cases[] = {
      {"plain", false, "N", {"quick hidden", "quick shown"}},
      {"quick bar kept", false, "Y", {}},
      {"SITE11", true, "N",
       {"navigation hidden", "quick hidden", "buttons dimmed", "navigation shown", "quick shown", "buttons lit"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetSite11Edition(c.site11);
    folders_->Installed("QuickMenu.ini", "MENU", "USE_LOCKVIEW", c.useLockView);
    // Ini values are cached; without this a row could still see the USE_LOCKVIEW of the row
    // before.
    ClearIniValueCache();
    ASSERT_NO_FATAL_FAILURE(MakeViewWithPages());
    // Emptied after the view is built, so the list holds only what this row's lock and unlock add.
    barCalls_.clear();
    view_->SetLockMode(true);
    view_->SetLockMode(false);
    // The order counts as well as the content. With "Y" the quick bar is left alone and the list
    // stays empty; for SITE11 both directions go navigation, quick bar, buttons.
    EXPECT_EQ(barCalls_, c.calls);
  }
  folders_->Installed("QuickMenu.ini", "MENU", "USE_LOCKVIEW", "N");
}

}  // namespace
