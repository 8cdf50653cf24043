// The web tab page against the development server's scripted pages: the Bearer block
// reaches the server as a header, the server's script requests call the page function
// with their TAB-separated arguments, the desk page loads once with the user's values,
// SetIdPw goes only to the desk page of a SITE22 installation, and the page's new
// windows open in the client's own pop-up or go to the desktop's browser.
#include <gtest/gtest.h>
#include <json/json.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>
#include <set>
#include <sstream>

#include "common/debug_log.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/local_database_startup.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/link_catcher.h"
#include "support/program_folders.h"
#include "ui/web/browser_popup.h"
#include "ui/web/popup_browser_window.h"
#include "ui/web/web_page_request.h"
#include "ui/web/web_tab_messages.h"
#include "ui/web/web_tab_view.h"

// Qt WebEngine's own Chromium code frees some objects with a size the sanitizer
// disagrees with, and its caches live until the process ends.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
// Each line of the returned text is one rule, matched against the frames of a leak's stack. A leak
// that passes through one of these libraries is left out of the report; leaks that touch none of
// them still fail the run.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

using qvtest::PumpUntil;

// A log that cannot be opened reads as empty text. The size is counted in characters of the
// decoded text, not in bytes, so a size taken earlier can be handed to mid() to get what was
// written since.
CString ReadDebugLogText() {
  QFile file(CurrentDebugLogPath());
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : CString();
}

// One line of the server's request log, cut down to what the tests compare. The target is the path
// with its query; authorization stays empty when the request had no such header.
struct Logged {
  std::string target;
  std::string authorization;
};

// The host of the tab page, keeping the completion notices of its hidden pages.
class CWebHost : public CWnd {
 public:
  // The address comes as a pointer to zero-terminated UTF-16 text. It is copied here, so the entry
  // stays valid after the message. The notice still goes on to the base class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_PAGE_COMPLETE) {
      completed.push_back(QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam)));
      pages.push_back(reinterpret_cast<CBrowserPopup*>(lParam));
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Both lists grow by one with each notice, so entries of the same index belong together. The
  // page pointers are kept for comparison and are not owned.
  std::vector<CString> completed;
  std::vector<CBrowserPopup*> pages;
};

// The server, the folders and the database are made once for the suite, while each test gets a new
// host and tab. The request log is shared too, so tests tell their own requests by seen_ and by a
// query of their own.
class WebTabViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Tests run as root in a container: Chromium's sandbox cannot start there.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt WebEngine reads this variable when it starts, so it has to be set before the first page
    // is made.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    folders_ = new qvtest::ProgramFolders();
    Switches().networkLog.store(1);
    // Without this secret WebPageBearerHeaderBlock gives an empty block, and the tests that send
    // or search for the block would have nothing to work with.
    folders_->Installed("Client.ini", "SETTING", "WEB_PAGE_SECRET", "bkosmx&$13?");
    CString error;
    ASSERT_TRUE(OpenLocalDatabase(&error)) << error.toStdString();
    server_ = new qvtest::DevServerProcess();
    dataDir_ = folders_->Path("data");
    // The sample data is written before the start because the server is started on this directory.
    qvtest::DevServerProcess::WriteSampleData(dataDir_);
    ASSERT_TRUE(server_->Start(dataDir_)) << server_->Error().toStdString();
    httpPort_ = server_->ServicePort("http");
    httpsPort_ = server_->ServicePort("https");
    ASSERT_GT(httpPort_, 0);
    ASSERT_GT(httpsPort_, 0);
    // The authority of the client's own connections, before the web layer loads.
    folders_->Installed("Client.ini", "SETTING", "CA_FILE", server_->CaFile());
  }
  // The server goes before the folders because its data directory lies inside them. If the set-up
  // stopped early the pointers are still null, and deleting null does nothing.
  static void TearDownTestSuite() {
    delete server_;
    delete folders_;
  }
  // Settings written by one test outlive it, so the values that tests change are emptied here
  // before the windows are made.
  void SetUp() override {
    // The desk address is filled from these two values. The blank in the password makes its
    // encoding visible, as it arrives as "pass+1234".
    SetMyUserId("kim@corp.example");
    SetLoginPassword("pass 1234");
    folders_->Installed("Client.ini", "CLIENT", "SITE_TYPE", "");
    for (const char* key : {"DeskURL", "CreateNewBrowser", "BROWSERSIZE"}) CDBEmulator::GetInstance().SetConfigValue(key, "");
    ASSERT_TRUE(host_.CreateEx(0, QStringLiteral("QvWebHost"), QStringLiteral("host"), WS_POPUP, CRect(0, 0, 640, 480),
                               nullptr, 0));
    host_.ShowWindow(SW_SHOW);
    ASSERT_TRUE(browser_.CreateTabPage(&host_, 1017));
    browser_.MoveTab(CRect(0, 0, 640, 480), TRUE);
    browser_.ShowTab(SW_SHOW);
    // Taken last, so that NewRequests leaves out everything logged before the test body starts.
    seen_ = Requests().size();
  }
  // The tab goes before the host that is its parent. Pop-ups a test left open are closed as well,
  // since the tests read OpenWindows() as a list of their own windows and one expects it to be
  // empty.
  void TearDown() override {
    browser_.DestroyWindow();
    host_.DestroyWindow();
    for (CIExplorePopupWindow* window : CIExplorePopupWindow::OpenWindows()) window->DestroyWindow();
  }

  static QString Http() { return "http://127.0.0.1:" + QString::number(httpPort_); }
  static QString Https() { return "https://127.0.0.1:" + QString::number(httpsPort_); }

  // Reads the whole log anew on each call. Each line is a JSON object whose headers are pairs of
  // name and value. A missing file gives an empty list.
  static std::vector<Logged> Requests() {
    std::vector<Logged> requests;
    QFile file(QDir(dataDir_).filePath("http.log"));
    if (!file.open(QIODevice::ReadOnly)) return requests;
    for (const QByteArray& line : file.readAll().split('\n')) {
      Json::Value entry;
      std::istringstream in(line.toStdString());
      // The empty piece after the last line break is passed over, and so is a line caught half
      // written, which does not parse yet. The next reading gets it whole.
      if (line.isEmpty() || !Json::parseFromStream(Json::CharReaderBuilder(), in, &entry, nullptr)) continue;
      Logged logged{entry["target"].asString(), {}};
      for (const Json::Value& pair : entry["headers"]) {
        // HTTP header names have no fixed letter case, so the comparison ignores it.
        if (QString::fromStdString(pair[0].asString()).compare("Authorization", Qt::CaseInsensitive) == 0)
          logged.authorization = pair[1].asString();
      }
      requests.push_back(logged);
    }
    return requests;
  }
  // The targets logged since the test began that start with prefix.
  std::vector<Logged> NewRequests(const std::string& prefix) const {
    std::vector<Logged> found;
    const std::vector<Logged> all = Requests();
    // Starting at an index taken earlier relies on the log only growing during the run.
    for (std::size_t i = seen_; i < all.size(); ++i) {
      // With a start position of 0, rfind can match nowhere but at the beginning, which makes this
      // a test for the prefix.
      if (all[i].target.rfind(prefix, 0) == 0) found.push_back(all[i]);
    }
    return found;
  }
  // Events are pumped while waiting, because the view works on this thread. The wait ends at count
  // or more, so a test that needs an exact number pumps a little longer and counts again.
  bool WaitForRequests(const std::string& prefix, std::size_t count) const {
    return PumpUntil([&] { return NewRequests(prefix).size() >= count; }, 60000);
  }
  // Returns false at once if the tab refuses the address, and otherwise when the time runs out.
  // The address must be written just as the page reports it, since the two are compared for
  // equality.
  bool LoadInTab(const QString& url, const CString& headers) {
    const std::size_t before = browser_.WebPage() == nullptr ? 0 : 1;
    (void)before;
    bool loaded = false;
    if (!browser_.PostNavigate(url, headers)) return false;
    // The page's own loads are heard through the bridge holding the page.
    return PumpUntil([&] {
      // A document alone is not enough when a test loads two pages in turn: the bridge may still
      // hold the first one, so the address is compared too.
      loaded = browser_.Bridge().HasDocument() && browser_.WebPage()->PageAddress() == url;
      return loaded;
    }, 60000);
  }
  // The request is moved into the posted message, so this side keeps nothing of it. No result
  // comes back; tests see the effect in the server's log. A failed ASSERT here leaves this helper
  // only, not the test that called it.
  void PostScript(const CString& name, const CString& arguments) {
    ASSERT_TRUE(qv::PostOwned(browser_.GetSafeHwnd(), UM_BROWSER_CALL_SCRIPT,
                              std::make_unique<PageScriptCall>(PageScriptCall{name, arguments})));
  }

  // Static because SetUpTestSuite fills them before any fixture object exists.
  static inline qvtest::ProgramFolders* folders_ = nullptr;
  static inline qvtest::DevServerProcess* server_ = nullptr;
  static inline QString dataDir_;
  static inline int httpPort_ = 0;
  static inline int httpsPort_ = 0;
  // Declared before the tab, so it is destroyed after it.
  CWebHost host_;
  CUBrowser browser_;
  // Number of log entries that were there before the test, used as the first index by NewRequests.
  std::size_t seen_ = 0;
};

// The two addresses differ in their query, so each request can be found by its own prefix.
TEST_F(WebTabViewTest, TheBearerBlockBecomesTheRequestsHeaderAndNoBlockSendsNone) {
  // The view sends the block it is given (the pages choose it by their address).
  ASSERT_TRUE(LoadInTab(Http() + "/web/desk?with=bearer", "Authorization: Bearer given\r\n\r\n"));
  ASSERT_TRUE(WaitForRequests("/web/desk?with=bearer", 1));
  // The server blanks the credential itself and keeps the scheme.
  EXPECT_EQ(NewRequests("/web/desk?with=bearer")[0].authorization, "Bearer ******");
  // The second navigation goes through the same view without a block, which shows that the header
  // of the first does not stay with the page.
  ASSERT_TRUE(qv::PostOwned(browser_.GetSafeHwnd(), UM_BROWSER_NAVIGATE,
                            std::make_unique<BrowserNavigation>(BrowserNavigation{Http() + "/web/desk?with=none", CString(), false})));
  ASSERT_TRUE(WaitForRequests("/web/desk?with=none", 1));
  EXPECT_EQ(NewRequests("/web/desk?with=none")[0].authorization, "");
  EXPECT_EQ(WebPageBearerHeaderBlock(Https()).right(4), "\r\n\r\n");
  // trimmed() takes off the closing line breaks, so the header is found wherever it stands in a
  // log line. An empty block would fail this check, as every text contains the empty one.
  EXPECT_FALSE(ReadDebugLogText().contains(WebPageBearerHeaderBlock(Https()).trimmed()));
}

// The development server's certificate is signed by the client's own authority only.
TEST_F(WebTabViewTest, PagesOfTheClientsOwnServersOverTlsAreTrustedByItsAuthority) {
  ASSERT_TRUE(LoadInTab(Https() + "/web/desk?over=tls", WebPageBearerHeaderBlock(Https() + "/web/desk?over=tls")));
  ASSERT_TRUE(WaitForRequests("/web/desk?over=tls", 1));
  EXPECT_EQ(NewRequests("/web/desk?over=tls")[0].authorization, "Bearer ******");
  QVariant title;
  // The answer has to come from the Echo function of the server's page, so a page that merely
  // reports a failed connection would not pass.
  EXPECT_TRUE(browser_.Bridge().CallScript("Echo", CStringArray{"tls"}, &title, FALSE));
  EXPECT_EQ(title.toString(), "tls");
}

// Empty arguments count: "a", TAB, TAB, "b" gives three and "a", TAB gives two, but an empty text
// gives none rather than one empty argument. The unknown function leaves no report and does not
// stop the calls after it.
TEST_F(WebTabViewTest, ScriptRequestsCallThePageFunctionWithTheirTabSeparatedArguments) {
  ASSERT_TRUE(LoadInTab(Http() + "/web/desk?for=scripts", CString()));
  PostScript("NoSuchFunction", "x");
  PostScript("Echo", "a\t\tb");
  PostScript("Echo", "a\t");
  PostScript("Echo", "");
  ASSERT_TRUE(WaitForRequests("/web/called", 3));
  // Leaves time for a surplus report to arrive, so that the comparison below would notice a fourth
  // call.
  qvtest::PumpFor(300);
  const std::vector<Logged> calls = NewRequests("/web/called");
  // The page's reports travel on connections of their own and may arrive in any order.
  std::multiset<std::string> targets;
  for (const Logged& call : calls) targets.insert(call.target);
  EXPECT_EQ(targets, (std::multiset<std::string>{"/web/called?name=Echo&count=3", "/web/called?name=Echo&count=2",
                                                 "/web/called?name=Echo&count=0"}));

  // A caller that wants the result waits for it; a missing function gives none.
  QVariant result;
  CStringArray arguments{"x", "", "y"};
  EXPECT_TRUE(browser_.Bridge().CallScript("Echo", arguments, &result, FALSE));
  EXPECT_EQ(result.toString(), "x||y");
  EXPECT_FALSE(browser_.Bridge().CallScript("NoSuchFunction", arguments, &result, FALSE));
}

TEST_F(WebTabViewTest, TheDeskPageLoadsOnceWithTheUsersValuesFilled) {
  CDBEmulator::GetInstance().SetConfigValue("DeskURL", Http() + "/web/desk?id=<USER_ID>&short=<USERID>&secret=<PASSWORD>");
  // The log is shared by the suite, so the warning is counted only from this point on.
  const qint64 logStart = ReadDebugLogText().size();
  browser_.SendMessage(UM_BROWSER_OPEN_DESK, 0, 0);
  // The repeated request must not load the page again: one logged request and one completion are
  // expected for both messages.
  browser_.SendMessage(UM_BROWSER_OPEN_DESK, 0, 0);
  ASSERT_NE(browser_.DeskPage(), nullptr);
  EXPECT_EQ(browser_.DeskPage()->GetParent(), &browser_);
  CRect rect;
  browser_.DeskPage()->GetClientRect(&rect);
  // The desk page is a child of the tab that takes up no room.
  EXPECT_TRUE(rect.IsRectEmpty());
  ASSERT_TRUE(PumpUntil([&] { return browser_.DeskPage()->Completions() == 1; }, 60000));
  qvtest::PumpFor(300);
  const std::vector<Logged> desk = NewRequests("/web/desk");
  ASSERT_EQ(desk.size(), 1u);
  EXPECT_EQ(desk[0].target, "/web/desk?id=kim@corp.example&short=kim&secret=pass+1234");
  EXPECT_EQ(browser_.DeskPage()->Completions(), 1);
  const CString log = ReadDebugLogText().mid(logStart);
  EXPECT_EQ(log.count("fills the sign-in password into an address that is not https"), 1) << log.toStdString();
  // The password is searched for both as typed and as encoded in the address.
  EXPECT_FALSE(log.contains("pass 1234") || log.contains("pass+1234"));
}

// DeskURL and the second address loaded are the same, which makes that page the desk page. The
// other page is loaded first, and the single call counted at the end leaves room for no second
// one.
TEST_F(WebTabViewTest, OnASite22InstallationSetIdPwReachesOnlyTheDeskPage) {
  folders_->Installed("Client.ini", "CLIENT", "SITE_TYPE", "SITE22");
  CDBEmulator::GetInstance().SetConfigValue("DeskURL", Http() + "/web/desk?site=22");
  ASSERT_TRUE(LoadInTab(Http() + "/web/popup?other=page", CString()));
  ASSERT_TRUE(LoadInTab(Http() + "/web/desk?site=22", CString()));
  ASSERT_TRUE(WaitForRequests("/web/called", 1));
  qvtest::PumpFor(300);
  const std::vector<Logged> calls = NewRequests("/web/called");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target, "/web/called?name=SetIdPw&count=2");
}

TEST_F(WebTabViewTest, ANewWindowOpensTheClientsPopUpOfTheConfiguredSize) {
  CDBEmulator::GetInstance().SetConfigValue("CreateNewBrowser", "Y");
  CDBEmulator::GetInstance().SetConfigValue("BROWSERSIZE", "1024:768");
  ASSERT_TRUE(LoadInTab(Http() + "/web/popup?opens=window", CString()));
  browser_.Bridge().CallScript("openPopup", CStringArray(), nullptr, FALSE);
  ASSERT_TRUE(PumpUntil([] { return !CIExplorePopupWindow::OpenWindows().empty(); }, 60000));
  // The list is in order of opening: the first pop-up stands in front and the nested one is read
  // from the back.
  CIExplorePopupWindow* popup = CIExplorePopupWindow::OpenWindows().front();
  ASSERT_TRUE(PumpUntil([&] { return popup->GetWindowText() == "desk"; }, 60000));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QWidget* window = popup->GetWidget();
  // Centred on the whole screen with whole-number division. On a screen 1280 by 720 this gives x =
  // (1280 - 1024) / 2 = 128 and y = (720 - 768) / 2 = -24.
  EXPECT_EQ(window->pos(), QPoint((screen.width() - 1024) / 2, (screen.height() - 768) / 2));
  // After its load the window grows by a pixel and comes back.
  ASSERT_TRUE(PumpUntil([&] { return window->size() == QSize(1025, 769); }, 10000));
  // This wait means something only after the one for 1025 by 769, because the window may have had
  // the configured size before the load.
  ASSERT_TRUE(PumpUntil([&] { return window->size() == QSize(1024, 768); }, 10000));
  EXPECT_EQ(NewRequests("/web/desk?from=popup").size(), 1u);

  // A window the pop-up's page opens is a pop-up of its own, always 800 by 600.
  bool opened = false;
  popup->WebPage()->RunScript("window.open('/web/desk?nested=1', '_blank'); true",
                              [&](const QVariant&) { opened = true; });
  ASSERT_TRUE(PumpUntil([] { return CIExplorePopupWindow::OpenWindows().size() == 2; }, 60000));
  const QWidget* nested = CIExplorePopupWindow::OpenWindows().back()->GetWidget();
  // BROWSERSIZE still says 1024:768 here, so the size shows that a nested window does not read it.
  EXPECT_EQ(nested->size(), QSize(800, 600));
  EXPECT_EQ(nested->pos(), QPoint((screen.width() - 800) / 2, (screen.height() - 600) / 2));
  ASSERT_TRUE(WaitForRequests("/web/desk?nested=1", 1));
  // Closed first, so that the wait for an empty list below depends on the first pop-up alone.
  CIExplorePopupWindow::OpenWindows().back()->DestroyWindow();

  // Sent an address, the pop-up shows it for a while and closes itself.
  qv::PostOwned(popup->GetSafeHwnd(), UM_BROWSER_NAVIGATE,
                std::make_unique<BrowserNavigation>(BrowserNavigation{Http() + "/web/desk?shown=briefly", CString(), false}));
  ASSERT_TRUE(WaitForRequests("/web/desk?shown=briefly", 1));
  // The pop-up destroys itself during this wait, so neither popup nor window may be used
  // afterwards.
  ASSERT_TRUE(PumpUntil([] { return CIExplorePopupWindow::OpenWindows().empty(); }, 15000));
}

TEST_F(WebTabViewTest, WithoutAnExactYTheNewWindowsAddressGoesToTheDesktop) {
  // The setting is compared with its letter case: a small "y" counts as no.
  CDBEmulator::GetInstance().SetConfigValue("CreateNewBrowser", "y");
  // Has to be in place before the script runs, so that it receives the address meant for the
  // desktop's browser.
  CLinkCatcher catcher;
  ASSERT_TRUE(LoadInTab(Http() + "/web/popup?opens=desktop", CString()));
  browser_.Bridge().CallScript("openPopup", CStringArray(), nullptr, FALSE);
  ASSERT_TRUE(PumpUntil([&] { return !catcher.opened.isEmpty(); }, 60000));
  EXPECT_EQ(catcher.opened.front(), Http() + "/web/desk?from=popup");
  EXPECT_TRUE(CIExplorePopupWindow::OpenWindows().empty());
}

TEST_F(WebTabViewTest, AHiddenPageTellsItsParentAndTakesCallsUnlessPassive) {
  // Both pages are locals and go at the end of the test body, before TearDown destroys the host
  // that is their parent.
  CBrowserPopup active;
  CBrowserPopup passive;
  ASSERT_TRUE(active.CreateHidden(&host_, Http() + "/web/desk?hidden=active", 0));
  ASSERT_TRUE(passive.CreateHidden(&host_, Http() + "/web/desk?hidden=passive", 1));
  for (CBrowserPopup* page : {&active, &passive}) {
    page->ShowWindow(SW_SHOW);
    page->OnInitialUpdate();
  }
  // Waiting for both pages makes the next check count: the passive page has completed too, yet the
  // host heard from the active one alone.
  ASSERT_TRUE(PumpUntil([&] { return active.Completions() == 1 && passive.Completions() == 1; }, 60000));
  ASSERT_EQ(host_.completed, std::vector<CString>{Http() + "/web/desk?hidden=active"});
  EXPECT_EQ(host_.pages, std::vector<CBrowserPopup*>{&active});
  QVariant result;
  EXPECT_TRUE(active.CallScript("Echo", CStringArray{"a", "b"}, &result, FALSE));
  EXPECT_EQ(result.toString(), "a|b");
  // The passive page refuses the call although its document is loaded.
  EXPECT_FALSE(passive.CallScript("Echo", CStringArray{"a"}, &result, FALSE));
}

// The outer window of the tab (the tab's parent's parent) sees keys typed in the page
// first; what it answers non-zero the page never gets.
class CKeyWatchingWindow : public CWnd {
 public:
  // Every key is recorded, but only F5 is answered with 1. Key messages do not go on to the base
  // class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN) {
      keys.push_back(static_cast<UINT>(wParam));
      return wParam == VK_F(5) ? 1 : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> keys;
};

TEST_F(WebTabViewTest, KeysTypedInThePageReachTheOuterWindowFirst) {
  CKeyWatchingWindow outer;
  ASSERT_TRUE(outer.CreateEx(0, QStringLiteral("QvKeyOuter"), QStringLiteral("outer"), WS_POPUP, CRect(0, 0, 640, 480),
                             nullptr, 0));
  // Needed only to put the outer window two levels above the tab, where the tab looks for it.
  CWnd middle;
  ASSERT_TRUE(middle.CreateEx(0, QStringLiteral("QvKeyMiddle"), CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 480),
                              &outer, 0));
  CUBrowser page;
  ASSERT_TRUE(page.CreateTabPage(&middle, 1017));
  page.MoveTab(CRect(0, 0, 640, 480), TRUE);
  page.ShowTab(SW_SHOW);
  outer.ShowWindow(SW_SHOW);
  ASSERT_TRUE(page.PostNavigate(Http() + "/web/desk?for=keys", CString()));
  ASSERT_TRUE(PumpUntil([&] { return page.Bridge().HasDocument(); }, 60000));
  QWidget* input = nullptr;
  for (QWidget* child : page.WebPage()->Widget()->findChildren<QWidget*>()) {
    // A web view takes its keys through its focus proxy, so the events have to be sent to that
    // inner widget rather than to the view.
    if (QString::fromLatin1(child->metaObject()->className()) == "QWebEngineView") input = child->focusProxy();
  }
  ASSERT_NE(input, nullptr);
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  // sendEvent delivers before it returns, so the recorded keys can be compared without pumping.
  QCoreApplication::sendEvent(input, &f5);
  QCoreApplication::sendEvent(input, &letter);
  EXPECT_EQ(outer.keys, (std::vector<UINT>{VK_F(5), UINT('A')}));
  page.DestroyWindow();
  outer.DestroyWindow();
}

TEST(WebTabViewSizes, BrowserSizeReadsWidthColonHeight) {
  EXPECT_EQ(CUBrowser::NewWindowSize("1024:768"), CSize(1024, 768));
  EXPECT_EQ(CUBrowser::NewWindowSize(" 640 : 480 "), CSize(640, 480));
  EXPECT_EQ(CUBrowser::NewWindowSize("1024"), CSize(800, 600));
  EXPECT_EQ(CUBrowser::NewWindowSize(""), CSize(800, 600));
  // A width that is not a number counts as 0; the 800 by 600 default is for texts without a colon.
  EXPECT_EQ(CUBrowser::NewWindowSize("wide:768"), CSize(0, 768));
}

}  // namespace
