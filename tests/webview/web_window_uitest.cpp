// The client's web window against the development server: a page posted as a form
// reaches the server with its body and Content-Type, a page fetched plainly has no
// body, the window is placed as the browser opener asks, and the approval frame is
// made once and raised after.
#include "common/browser_open.h"
#include "common/session_state.h"
#include "net/web_test_fixture.h"
#include "webview/browser_frame.h"
#include "webview/web_window.h"

// Qt WebEngine's own Chromium code frees some objects with a size the sanitizer
// disagrees with; that is the library's business, not ours.
// Its caches live until the process ends, as do the font library's.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

using webtest::LoggedRequest;
using webtest::PumpUntil;

class WebWindowTest : public webtest::WebServerTest {
 protected:
  static void SetUpTestSuite() {
    // Tests run as root in a container: Chromium's sandbox cannot start there.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  }
  void TearDown() override {
    for (CWebWindow* window : CWebWindow::OpenWindows()) delete window;
  }

  // Loads through the window and waits for the page.
  static bool WaitLoaded(CWebWindow& window) {
    bool done = false;
    bool ok = false;
    QObject::connect(&window, &CWebWindow::PageLoaded, [&](bool loaded) {
      done = true;
      ok = loaded;
    });
    return PumpUntil([&] { return done; }, 60000) && ok;
  }
};

TEST_F(WebWindowTest, PostsTheBodyAsAFormAndGetsWithout) {
  StartServer();
  auto* window = new CWebWindow();
  WebWindowRequest request;
  request.address = Http() + "/pages/mail";
  request.post = true;
  request.postData = "to=lee%2Cpark&name=%EA%B9%80";
  request.placed = true;
  request.left = 10;
  request.top = 20;
  request.width = 640;
  request.height = 480;
  request.resizable = false;
  request.showBars = false;
  window->Open(request);
  ASSERT_TRUE(WaitLoaded(*window));
  const LoggedRequest posted = WaitForRequest(1);
  EXPECT_EQ(posted.method, "POST");
  EXPECT_EQ(posted.target, "/pages/mail");
  EXPECT_EQ(posted.body, QByteArray("to=lee%2Cpark&name=%EA%B9%80"));
  EXPECT_EQ(posted.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(window->geometry(), QRect(10, 20, 640, 480));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());  // not resizable
  EXPECT_FALSE(window->BarsShown());

  window->Navigate(Http() + "/pages/portal?id=kim", false, QByteArray());
  ASSERT_TRUE(WaitLoaded(*window));
  std::vector<LoggedRequest> requests;
  ASSERT_TRUE(PumpUntil([&] {
    requests = LoggedRequests();
    for (const LoggedRequest& r : requests) {
      if (r.target == "/pages/portal?id=kim") return true;
    }
    return false;
  }));
  for (const LoggedRequest& r : requests) {
    if (r.target != "/pages/portal?id=kim") continue;
    EXPECT_EQ(r.method, "GET");
    EXPECT_TRUE(r.body.isEmpty());
  }
}

TEST_F(WebWindowTest, TheBrowserOpenerPostsThroughTheInstalledWindow) {
  StartServer();
  folders_.Installed("Client.ini", "CLIENT", "USE_DEFAULT_BROWSER", "N");
  folders_.Installed("Client.ini", "CLIENT", "WEB_BLOWSER_NO_SIZE", "N");
  InstallWebWindowOpener();
  OpenUrlInBrowser(Http() + "/pages/sms?to=lee&text=hi", false, 400, 300, true, true, true);
  ASSERT_TRUE(PumpUntil([] { return !CWebWindow::OpenWindows().empty(); }));
  CWebWindow* window = CWebWindow::OpenWindows().front();
  ASSERT_TRUE(WaitLoaded(*window));
  const LoggedRequest posted = WaitForRequest(1);
  EXPECT_EQ(posted.method, "POST");
  EXPECT_EQ(posted.target, "/pages/sms");
  EXPECT_EQ(posted.body, QByteArray("to=lee&text=hi"));
  EXPECT_EQ(window->size(), QSize(400, 300));
  SetWebWindowOpener({});
}

TEST_F(WebWindowTest, ASecondApprovalPageRaisesTheOpenFrame) {
  SetMyUserId("kim");
  folders_.Installed("Client.ini", "CLIENT", "APPROVAL_HOST", "127.0.0.1");
  OpenApprovalPage();
  ASSERT_EQ(CBrowserFrame::OpenFrames().size(), 1u);
  CBrowserFrame* frame = CBrowserFrame::OpenFrames().front();
  EXPECT_EQ(frame->size(), QSize(1027, 577));
  EXPECT_TRUE(frame->isVisible());
  frame->showMinimized();
  OpenApprovalPage();
  ASSERT_EQ(CBrowserFrame::OpenFrames().size(), 1u);
  EXPECT_EQ(CBrowserFrame::OpenFrames().front(), frame);
  EXPECT_FALSE(frame->isMinimized());
  const QString requested = frame->RequestedAddress();
  EXPECT_TRUE(requested.startsWith("http://127.0.0.1:8080/confres/page2.jsp?userId=")) << requested.toStdString();
  EXPECT_FALSE(requested.contains("[ENCDATA]"));
  SetMyUserId("");
}

}  // namespace
