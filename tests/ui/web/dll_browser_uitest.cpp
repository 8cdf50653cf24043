// The web tab page over the outside web-view library, with a stand-in library object:
// the first web view is sized at once and later ones are not, script requests reach
// the library split at TABs with their buffers freed whatever it answers, the relay
// goes to the parent, and the desk page goes into the tab's own web view, or on a
// SITE22 installation into a hidden page.
#include <gtest/gtest.h>

#include <QWidget>

#include "common/session_state.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/local_database_startup.h"
#include "support/event_pump.h"
#include "support/program_folders.h"
#include "ui/web/browser_popup.h"
#include "ui/web/dll_browser.h"
#include "ui/web/web_tab_messages.h"

extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

using qvtest::PumpFor;
using qvtest::PumpUntil;

class CFakeWebViewLibrary : public IWebViewLibrary {
 public:
  bool HasGetWebView() const override { return hasGetWebView; }
  HWND GetWebView(HWND parent, const char16_t* url, int flags) override {
    requested.push_back(QString::fromUtf16(url));
    EXPECT_EQ(flags, 0);
    if (answerNone) return 0;
    auto view = std::make_unique<CWnd>();
    view->CreateEx(0, QStringLiteral("QvFakeWebView"), CString(), WS_CHILD | WS_VISIBLE, CRect(5, 5, 10, 10),
                   CWnd::FromHandle(parent), 0);
    views.push_back(std::move(view));
    return views.back()->GetSafeHwnd();
  }
  bool HasExecJScript() const override { return hasExecJScript; }
  int ExecJScript(HWND webView, const char16_t* name, const CStringArray* arguments) override {
    calls.push_back({webView, QString::fromUtf16(name), *arguments});
    return 0;  // the library's call failed
  }

  struct Call {
    HWND view;
    CString name;
    CStringArray arguments;
  };
  bool hasGetWebView = true;
  bool hasExecJScript = true;
  bool answerNone = false;
  std::vector<CString> requested;
  std::vector<std::unique_ptr<CWnd>> views;
  std::vector<Call> calls;
};

class CCountingDllBrowser : public CUDllBrowser {
 public:
  BOOL PostTabMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SIZE) ++sizePosts;
    return CUDllBrowser::PostTabMessage(message, wParam, lParam);
  }
  int sizePosts = 0;
};

class CRelayParent : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_BROWSER_TAB_COUNT) counts.emplace_back(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<std::pair<WPARAM, LPARAM>> counts;
};

class DllBrowserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    folders_ = new qvtest::ProgramFolders();
    CString error;
    ASSERT_TRUE(OpenLocalDatabase(&error)) << error.toStdString();
  }
  static void TearDownTestSuite() { delete folders_; }
  void SetUp() override {
    SetMyUserId("kim");
    library_ = std::make_shared<CFakeWebViewLibrary>();
    SetWebViewLibrary(library_);
    folders_->Installed("Client.ini", "CLIENT", "SITE_TYPE", "");
    CDBEmulator::GetInstance().SetConfigValue("DeskURL", "");
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvDllHost"), QStringLiteral("host"), WS_POPUP,
                                 CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(page_.CreateTabPage(&parent_));
  }
  void TearDown() override {
    page_.DestroyWindow();
    library_->views.clear();
    parent_.DestroyWindow();
    SetWebViewLibrary(nullptr);
  }
  void PostScript(const CString& name, const CString& arguments) {
    ASSERT_TRUE(qv::PostOwned(page_.GetSafeHwnd(), UM_BROWSER_CALL_SCRIPT,
                              std::make_unique<PageScriptCall>(PageScriptCall{name, arguments})));
  }
  static CRect RectOf(HWND hwnd) {
    const QRect geometry = CWnd::FromHandle(hwnd)->GetWidget()->geometry();
    return CRect(geometry.left(), geometry.top(), geometry.left() + geometry.width(), geometry.top() + geometry.height());
  }

  static inline qvtest::ProgramFolders* folders_ = nullptr;
  std::shared_ptr<CFakeWebViewLibrary> library_;
  CRelayParent parent_;
  CCountingDllBrowser page_;
};

TEST_F(DllBrowserTest, OnlyTheFirstWebViewIsSizedAtOnce) {
  page_.MoveTab(CRect(0, 0, 300, 200), TRUE);
  page_.Navigate("");
  EXPECT_TRUE(library_->requested.empty());
  page_.Navigate("https://pages.example/one");
  page_.Navigate("https://pages.example/two");
  ASSERT_EQ(library_->requested, (std::vector<CString>{"https://pages.example/one", "https://pages.example/two"}));
  EXPECT_EQ(page_.sizePosts, 1);
  EXPECT_EQ(page_.WebViewWindow(), library_->views.back()->GetSafeHwnd());
  // The posted size reaches the first web view; a later resize moves it along.
  ASSERT_TRUE(PumpUntil([&] { return RectOf(page_.WebViewWindow()) == CRect(0, 0, 300, 200); }));
  page_.MoveTab(CRect(0, 0, 320, 240), TRUE);
  const CRect moved = RectOf(page_.WebViewWindow());
  EXPECT_EQ(moved, CRect(0, 0, 320, 240)) << moved.left << "," << moved.top << "," << moved.right << "," << moved.bottom;
}

TEST_F(DllBrowserTest, AViewlessAnswerLeavesTheNextAnswerToBeSized) {
  library_->answerNone = true;
  page_.Navigate("https://pages.example/one");
  EXPECT_EQ(page_.sizePosts, 0);
  library_->answerNone = false;
  page_.Navigate("https://pages.example/two");
  EXPECT_EQ(page_.sizePosts, 1);
  library_->hasGetWebView = false;
  page_.Navigate("https://pages.example/three");
  EXPECT_EQ(library_->requested.size(), 2u);
}

TEST_F(DllBrowserTest, ScriptRequestsReachTheLibrarySplitAtTabs) {
  PostScript("Echo", "a\t\tb");  // before any web view: handle 0
  ASSERT_TRUE(PumpUntil([&] { return library_->calls.size() == 1; }));
  page_.Navigate("https://pages.example/one");
  PostScript("Echo", "a\t");
  PostScript("Echo", "");
  ASSERT_TRUE(PumpUntil([&] { return library_->calls.size() == 3; }));
  EXPECT_EQ(library_->calls[0].view, HWND(0));
  EXPECT_EQ(library_->calls[0].arguments, (CStringArray{"a", "", "b"}));
  EXPECT_EQ(library_->calls[1].view, page_.WebViewWindow());
  EXPECT_EQ(library_->calls[1].arguments, (CStringArray{"a", ""}));
  EXPECT_TRUE(library_->calls[2].arguments.isEmpty());
  // Without the entry nothing is called, and the buffers are still freed.
  library_->hasExecJScript = false;
  PostScript("Echo", "x");
  PumpFor(50);
  EXPECT_EQ(library_->calls.size(), 3u);
}

TEST_F(DllBrowserTest, TheRelayGoesToTheParentAsCountKindSix) {
  ::PostMessage(page_.GetSafeHwnd(), UM_BROWSER_RELAY, 42, 9);
  ASSERT_TRUE(PumpUntil([&] { return !parent_.counts.empty(); }));
  EXPECT_EQ(parent_.counts.front(), (std::pair<WPARAM, LPARAM>(6, 42)));
}

TEST_F(DllBrowserTest, TheDeskPageGoesIntoTheTabsOwnWebViewOnlyWhenItHasNone) {
  page_.SendMessage(UM_BROWSER_OPEN_DESK, 0, 0);
  EXPECT_TRUE(library_->requested.empty());  // no DeskURL
  CDBEmulator::GetInstance().SetConfigValue("DeskURL", "https://desk.example/?id=<USER_ID>");
  page_.SendMessage(UM_BROWSER_OPEN_DESK, 0, 0);
  page_.SendMessage(UM_BROWSER_OPEN_DESK, 0, 0);
  EXPECT_EQ(library_->requested, (std::vector<CString>{"https://desk.example/?id=kim"}));
  EXPECT_EQ(page_.sizePosts, 1);
  EXPECT_EQ(page_.DeskPage(), nullptr);
}

TEST_F(DllBrowserTest, OnASite22InstallationTheDeskPageIsAHiddenPage) {
  folders_->Installed("Client.ini", "CLIENT", "SITE_TYPE", "SITE22");
  CDBEmulator::GetInstance().SetConfigValue("DeskURL", "data:text/html,<title>desk</title>");
  page_.SendMessage(UM_BROWSER_OPEN_DESK, 0, 0);
  page_.SendMessage(UM_BROWSER_OPEN_DESK, 0, 0);
  EXPECT_TRUE(library_->requested.empty());
  CBrowserPopup* desk = page_.DeskPage();
  ASSERT_NE(desk, nullptr);
  EXPECT_EQ(desk->GetParent(), &page_);
  EXPECT_EQ(desk->Url(), "data:text/html,<title>desk</title>");
  ASSERT_TRUE(PumpUntil([&] { return desk->Completions() == 1; }, 60000));
}

}  // namespace
