// The web layer is loaded with the first web page and not before: a program that has
// opened none has no Qt WebEngine library mapped, and the first page it asks for
// loads the layer and shows the page from the development server.
#include <QFile>
#include <QWidget>

#include "common/web_layer.h"
#include "net/web_test_fixture.h"

// Qt WebEngine's own Chromium code frees some objects with a size the sanitizer
// disagrees with, and its caches live until the process ends.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

using webtest::PumpUntil;

bool EngineMapped() {
  QFile maps("/proc/self/maps");
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

class WebLayerTest : public webtest::WebServerTest {
 protected:
  static void SetUpTestSuite() {
    // Tests run as root in a container: Chromium's sandbox cannot start there.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  }
};

TEST_F(WebLayerTest, TheFirstWebPageLoadsTheEngineAndShowsThePage) {
  StartServer();
  ASSERT_FALSE(IsWebLayerLoaded());
  ASSERT_FALSE(EngineMapped());

  const WebLayerEntries* web = WebLayer();
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(IsWebLayerLoaded());
  EXPECT_TRUE(EngineMapped());
  EXPECT_EQ(WebLayer(), web);  // loaded once

  IWebPage* page = web->newPage();
  bool done = false;
  bool loaded = false;
  QVariant path;
  page->RunScriptWhenLoaded(QStringLiteral("document.location.pathname"), [&](bool ok, const QVariant& result) {
    done = true;
    loaded = ok;
    path = result;
  });
  page->Widget()->show();
  page->Navigate(Http() + "/pages/portal?id=kim", false, QByteArray());
  ASSERT_TRUE(PumpUntil([&] { return done; }, 60000));
  EXPECT_TRUE(loaded);
  EXPECT_EQ(path.toString(), "/pages/portal");
  delete page->Widget();
}

}  // namespace
