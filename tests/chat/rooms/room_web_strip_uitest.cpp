// The chat page's web strip against the development server: the page comes up
// without the web layer, an empty announcement makes no browser, an announced address
// loads once with the Bearer header in a strip of the site's height at the bottom, and
// the same address again loads nothing.
#include <gtest/gtest.h>
#include <json/json.h>

#include <QDir>
#include <QFile>
#include <sstream>

#include "chat/rooms/sub_talk_view.h"
#include "common/settings_reader.h"
#include "common/broadcaster.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "common/web_layer.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"
#include "ui/web/web_tab_view.h"

// Starts a local development server and a chat page, feeds the page addresses through the
// broadcaster and watches when its web strip appears. The suite starts the server once and puts
// its certificate into the settings before a page is made, and SetUp then gives the test its own
// parent window and page. Loads are judged by the server's request log, not by the view's state,
// so a load counts once the request has arrived. The two sanitizer hooks set the options for the
// whole process.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
// The leak checker asks for this list and skips a leak whose stack matches one of the names, so
// what these libraries hold at exit does not fail the run.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

using qvtest::PumpFor;
using qvtest::PumpUntil;

class RoomWebStripTest : public qvtest::SkinStoreSuite {
 protected:
  // The environment is set first because the web engine reads it when it starts, and the ports and
  // the certificate path are asked for only once the server runs.
  static void SetUpTestSuite() {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    SkinStoreSuite::SetUpTestSuite();
    folders_->Installed("Client.ini", "SETTING", "WEB_PAGE_SECRET", "bkosmx&$13?");
    server_ = new qvtest::DevServerProcess();
    dataDir_ = folders_->Path("data");
    qvtest::DevServerProcess::WriteSampleData(dataDir_);
    // A failed start returns from here: the ports stay 0 and no certificate path is written.
    ASSERT_TRUE(server_->Start(dataDir_)) << server_->Error().toStdString();
    httpPort_ = server_->ServicePort("http");
    httpsPort_ = server_->ServicePort("https");
    // The organisation's pages go over https, whose certificate the client checks.
    folders_->Installed("Client.ini", "SETTING", "CA_FILE", server_->CaFile());
    ClearIniValueCache();
  }
  static void TearDownTestSuite() {
    delete server_;
    SkinStoreSuite::TearDownTestSuite();
  }
  void SetUp() override {
    SetMyUserId("kim");
    // Set before the page is made; the strip's rectangle in the test counts on the height of 85.
    qv::SiteProfile().With([](SiteProfileValues& v) {
      v.talkWebStrip = 1;
      v.talkWebStripHeight = 85;
    });
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvTalkStripParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 360, 600), nullptr, 0));
    parent_.ShowWindow(SW_SHOW);
    page_.reset(CreateChatPage(&parent_));
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 360, 600);
    page_->ShowWindow(SW_SHOW);
  }
  // The page goes before its parent window, and the profile and the user id are put back because
  // they outlive the test.
  void TearDown() override {
    page_->DestroyWindow();
    page_.reset();
    parent_.DestroyWindow();
    qv::SiteProfile().Set(SiteProfileValues{});
    SetMyUserId(CString());
  }
  static QString Http() { return "http://127.0.0.1:" + QString::number(httpPort_); }
  static QString Https() { return "https://127.0.0.1:" + QString::number(httpsPort_); }
  // The authorisation header of each logged request for the target, in order.
  static std::vector<std::string> Authorizations(const std::string& target) {
    std::vector<std::string> found;
    // The log is read afresh on each call, so the function can be polled; a log that does not
    // exist yet counts as no requests.
    QFile file(QDir(dataDir_).filePath("http.log"));
    if (!file.open(QIODevice::ReadOnly)) return found;
    for (const QByteArray& line : file.readAll().split('\n')) {
      Json::Value entry;
      std::istringstream in(line.toStdString());
      // The empty piece after the last newline and a line that does not parse are passed over; a
      // later poll reads the file again.
      if (line.isEmpty() || !Json::parseFromStream(Json::CharReaderBuilder(), in, &entry, nullptr)) continue;
      if (entry["target"].asString() != target) continue;
      std::string authorization;
      for (const Json::Value& pair : entry["headers"]) {
        if (QString::fromStdString(pair[0].asString()).compare("Authorization", Qt::CaseInsensitive) == 0)
          authorization = pair[1].asString();
      }
      // A request without the header still adds an empty string, so the size of the result is the
      // number of requests for the target.
      found.push_back(authorization);
    }
    return found;
  }

  static inline qvtest::DevServerProcess* server_ = nullptr;
  static inline QString dataDir_;
  static inline int httpPort_ = 0;
  static inline int httpsPort_ = 0;
  CWnd parent_;
  std::unique_ptr<CSubTalkView> page_;
};

TEST_F(RoomWebStripTest, TheStripIsMadeWithTheFirstAddressAndLoadsItOnce) {
  EXPECT_EQ(page_->WebStrip(), nullptr);
  EXPECT_FALSE(IsWebLayerLoaded()) << "the page itself loads no web layer";
  GETSINGLE(CBroadCaster).SetWebBannerUrl(CString());
  // Nothing can be waited for when nothing should happen, so a fixed time is pumped to let a
  // wrongly made strip appear.
  PumpFor(100);
  EXPECT_EQ(page_->WebStrip(), nullptr) << "an empty address makes no browser";
  EXPECT_FALSE(IsWebLayerLoaded());

  GETSINGLE(CBroadCaster).SetWebBannerUrl(Https() + "/pages/talk-strip");
  ASSERT_TRUE(PumpUntil([] { return !Authorizations("/pages/talk-strip").empty(); }, 60000));
  EXPECT_EQ(Authorizations("/pages/talk-strip").front(), "Bearer ******");
  ASSERT_NE(page_->WebStrip(), nullptr);
  ASSERT_TRUE(PumpUntil([this] { return page_->WebStrip()->IsWindowVisible() != FALSE; }, 5000));
  CRect strip;
  page_->WebStrip()->GetWindowRect(&strip);
  page_->ScreenToClient(&strip);
  // With the height of 85 and a margin of 5 the strip runs from 510 to 595, and from 5 to 355
  // across.
  EXPECT_EQ(strip, CRect(5, 600 - 85 - 5, 355, 600 - 5));
  CRect list;
  page_->RoomList().GetWindowRect(&list);
  EXPECT_EQ(list.Height(), 600 - 43 - 86);

  GETSINGLE(CBroadCaster).SetWebBannerUrl(Https() + "/pages/talk-strip");
  // Time for a second request to reach the log, if the repeated address caused one.
  PumpFor(500);
  EXPECT_EQ(Authorizations("/pages/talk-strip").size(), 1u);
}

}  // namespace
