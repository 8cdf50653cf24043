// The web tab page: creating it loads no web engine; its first address loads the web
// layer and puts the web page inside it as a child over the whole client area, and the
// page follows the tab's moves. The page's script handle is taken back when it goes.
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QWidget>

#include "common/web_layer.h"
#include "common/window_handles.h"
#include "support/event_pump.h"
#include "ui/skin/navi_tab_html_view.h"

// Qt WebEngine's own Chromium code frees some objects with a size the sanitizer
// disagrees with, and its caches live until the process ends.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

bool EngineMapped() {
  QFile maps("/proc/self/maps");
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

class CRecordingHtmlPage : public CNaviTabHtmlView {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) received.push_back(message);
    return CNaviTabHtmlView::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> received;
};

class NaviTabHtmlViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Tests run as root in a container: Chromium's sandbox cannot start there.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  }
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvHtmlTabParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 400, 300), nullptr, 0));
    parent_.ShowWindow(SW_SHOW);
  }
  void TearDown() override { parent_.DestroyWindow(); }
  CWnd parent_;
};

TEST_F(NaviTabHtmlViewTest, TheFirstAddressLoadsTheWebLayerIntoThePage) {
  CRecordingHtmlPage page;
  ASSERT_TRUE(page.CreateTabPage(&parent_));
  EXPECT_FALSE(page.IsWindowVisible());
  page.MoveTab(CRect(0, 30, 400, 300), TRUE);
  page.ShowTab(SW_SHOW);
  EXPECT_TRUE(page.IsWindowVisible());
  EXPECT_EQ(page.WebPage(), nullptr);
  EXPECT_FALSE(IsWebLayerLoaded());
  EXPECT_FALSE(EngineMapped());

  ASSERT_TRUE(page.Navigate(QStringLiteral("data:text/html,<title>tab</title><p>page</p>")));
  IWebPage* web = page.WebPage();
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(IsWebLayerLoaded());
  QWidget* widget = web->Widget();
  EXPECT_EQ(widget->parentWidget(), page.GetWidget());
  EXPECT_FALSE(widget->isWindow());
  EXPECT_EQ(widget->geometry(), QRect(0, 0, 400, 270));
  bool done = false;
  QVariant title;
  web->RunScriptWhenLoaded(QStringLiteral("document.title"), [&](bool, const QVariant& result) {
    done = true;
    title = result;
  });
  ASSERT_TRUE(qvtest::PumpUntil([&] { return done; }, 60000));
  EXPECT_EQ(title.toString(), "tab");

  // The page follows the tab; a second address goes to the same page.
  page.MoveTab(CRect(0, 0, 200, 100), TRUE);
  EXPECT_EQ(widget->geometry(), QRect(0, 0, 200, 100));
  ASSERT_TRUE(page.Navigate(QStringLiteral("data:text/html,<title>two</title>")));
  EXPECT_EQ(page.WebPage(), web);

  // Messages reach the page window like those of any tab page.
  EXPECT_TRUE(PostTabMessage(&page, WM_USER + 625, 0, 0));
  EXPECT_EQ(page.SendTabMessage(WM_USER + 1, 0, 0), 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return page.received.size() == 2; }));

  // The script handle published for the page is taken back with it.
  QPointer<QWidget> watched(widget);
  SetGroupwareWebViewWindow(page.TabWindow());
  page.DestroyWindow();
  EXPECT_EQ(GetGroupwareWebViewWindow(), HWND(0));
  EXPECT_TRUE(watched.isNull());
  EXPECT_FALSE(PostTabMessage(&page, WM_USER + 625, 0, 0));
}

}  // namespace
