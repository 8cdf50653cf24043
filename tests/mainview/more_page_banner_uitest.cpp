// The more page's web banner against the development server: an announced https
// address loads once with the Bearer header (a plain http one without it), the same
// address again loads nothing, a new one loads; the banner strip takes the site's
// height below the list.
#include <gtest/gtest.h>
#include <json/json.h>

#include <QDir>
#include <QFile>
#include <sstream>

#include "common/settings_reader.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "mainview/more_page.h"
#include "storage/db_emulator.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"
#include "ui/web/web_tab_view.h"

// Runs the more page's real web view against a development server in its own process and judges it
// by what that server logs. The suite starts the server once and writes its secret and certificate
// file into the settings before any page exists; each test then gets a fresh parent window and
// page. Loads finish after the call that starts them, so a test sets an address, pumps events and
// polls the request log until the target turns up.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
// LeakSanitizer drops a leak whose stack passes through one of these libraries; the string holds
// one pattern per line.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

using qvtest::PumpFor;
using qvtest::PumpUntil;

struct Logged {
  std::string target;
  std::string authorization;
};

class MorePageBannerTest : public qvtest::SkinStoreSuite {
 protected:
  static void SetUpTestSuite() {
    // The web engine reads both variables when it starts, so they must be set before the first
    // view is created.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    SkinStoreSuite::SetUpTestSuite();
    folders_->Installed("Client.ini", "SETTING", "WEB_PAGE_SECRET", "bkosmx&$13?");
    server_ = new qvtest::DevServerProcess();
    dataDir_ = folders_->Path("data");
    qvtest::DevServerProcess::WriteSampleData(dataDir_);
    ASSERT_TRUE(server_->Start(dataDir_)) << server_->Error().toStdString();
    httpPort_ = server_->ServicePort("http");
    httpsPort_ = server_->ServicePort("https");
    // The organisation's pages go over https, whose certificate the client checks.
    folders_->Installed("Client.ini", "SETTING", "CA_FILE", server_->CaFile());
    // The settings above went straight to the file. Values read earlier must leave the cache, or
    // the pages would work with the old ones.
    ClearIniValueCache();
  }
  static void TearDownTestSuite() {
    delete server_;
    SkinStoreSuite::TearDownTestSuite();
  }
  void SetUp() override {
    SetMyUserId("kim");
    qv::SiteProfile().Set(&SiteProfileValues::moreWebBannerHeight, 85);
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvMoreBannerParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 360, 600), nullptr, 0));
    parent_.ShowWindow(SW_SHOW);
    page_.reset(CreateMorePage(&parent_));
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 360, 600);
    page_->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The page is a child of parent_, so it goes first, while its parent window still exists.
    page_.reset();
    parent_.DestroyWindow();
    qv::SiteProfile().Set(SiteProfileValues{});
    SetMyUserId(CString());
  }
  static QString Http() { return "http://127.0.0.1:" + QString::number(httpPort_); }
  static QString Https() { return "https://127.0.0.1:" + QString::number(httpsPort_); }
  // Reads the whole log again at each call and returns the requests whose target starts with the
  // prefix, oldest first. A log that can't be opened yet counts as no requests, so a poll simply
  // goes on.
  static std::vector<Logged> Requests(const std::string& prefix) {
    std::vector<Logged> requests;
    QFile file(QDir(dataDir_).filePath("http.log"));
    if (!file.open(QIODevice::ReadOnly)) return requests;
    for (const QByteArray& line : file.readAll().split('\n')) {
      Json::Value entry;
      std::istringstream in(line.toStdString());
      // The piece after the last newline is empty, and a line still being written does not parse.
      // Both are passed over; the next poll sees the finished line.
      if (line.isEmpty() || !Json::parseFromStream(Json::CharReaderBuilder(), in, &entry, nullptr)) continue;
      Logged logged{entry["target"].asString(), {}};
      if (logged.target.rfind(prefix, 0) != 0) continue;
      for (const Json::Value& pair : entry["headers"]) {
        // Header names are compared without regard to case, as HTTP defines them. A request
        // without the header keeps an empty string, which the plain http check relies on.
        if (QString::fromStdString(pair[0].asString()).compare("Authorization", Qt::CaseInsensitive) == 0)
          logged.authorization = pair[1].asString();
      }
      requests.push_back(logged);
    }
    return requests;
  }

  static inline qvtest::DevServerProcess* server_ = nullptr;
  static inline QString dataDir_;
  static inline int httpPort_ = 0;
  static inline int httpsPort_ = 0;
  CWnd parent_;
  std::unique_ptr<CSubOtherView> page_;
};

TEST_F(MorePageBannerTest, AnAddressLoadsOnceWithTheBearerHeaderOnlyOverHttpsAndANewOneLoadsAgain) {
  ASSERT_NE(page_->BannerBrowser(), nullptr);
  EXPECT_FALSE(page_->BannerBrowser()->IsWindowVisible());  // no banner announced yet
  // The secret is set, but a plain http page does not get it.
  page_->SetWebBannerUrl(Http() + "/pages/banner-plain");
  ASSERT_TRUE(PumpUntil([] { return !Requests("/pages/banner-plain").empty(); }, 60000));
  EXPECT_EQ(Requests("/pages/banner-plain").front().authorization, "");
  page_->SetWebBannerUrl(Https() + "/pages/banner-one");
  ASSERT_TRUE(PumpUntil([] { return !Requests("/pages/banner-one").empty(); }, 60000));
  EXPECT_EQ(Requests("/pages/banner-one").front().authorization, "Bearer ******");
  EXPECT_TRUE(page_->BannerBrowser()->IsWindowVisible());
  CRect banner;
  page_->BannerBrowser()->GetWindowRect(&banner);
  // The view is 6 pixels lower than the strip: 85 gives 79.
  EXPECT_EQ(banner.Height(), 85 - 6);
  CRect list;
  page_->List().GetWindowRect(&list);
  // The list keeps 428 of the page's 600 pixels.
  EXPECT_EQ(list.Height(), 600 - 86 - 86);

  page_->SetWebBannerUrl(Https() + "/pages/banner-one");
  // A missing request can't be waited for, so events run for a while to let an unwanted second
  // load reach the log.
  PumpFor(500);
  EXPECT_EQ(Requests("/pages/banner-one").size(), 1u);
  page_->SetWebBannerUrl(Https() + "/pages/banner-two");
  ASSERT_TRUE(PumpUntil([] { return !Requests("/pages/banner-two").empty(); }, 60000));
  // Still one: moving on to another address must not load the first one again.
  EXPECT_EQ(Requests("/pages/banner-one").size(), 1u);
}

}  // namespace
