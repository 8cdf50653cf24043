// The video command against the development server's video-meeting page: the panel
// keeps the page hidden from its creation, and OpenJoin's answer becomes a line or a
// notice.
#include "chat/window/talk_input_fixture.h"
#include "support/devserver_process.h"
#include "ui/web/browser_popup.h"

extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace inputtest {
namespace {

class VideoPageTest : public TalkInputTest {
 protected:
  static void SetUpTestSuite() {
    // Tests run as root in a container: Chromium's sandbox cannot start there.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  }
  void SetUp() override {
    TalkInputTest::SetUp();
    const QString data = folders_.Path("data");
    qvtest::DevServerProcess::WriteSampleData(data);
    ASSERT_TRUE(server_.Start(data)) << server_.Error().toStdString();
    httpPort_ = server_.ServicePort("http");
    ASSERT_GT(httpPort_, 0);
    Client("CLIENT", "USE_VIDEO", "Y");
  }
  // A panel whose hidden page has loaded the address.
  CBrowserPopup* PanelWithPage(const QString& query) {
    table_["VIDEO_CREATE_URL"] = QString("http://127.0.0.1:%1/pages/video_join%2").arg(httpPort_).arg(query);
    MakePanel();
    CBrowserPopup* page = panel_->VideoPage();
    EXPECT_NE(page, nullptr);
    if (page == nullptr) return nullptr;
    EXPECT_EQ(page->GetParent(), &view_);
    EXPECT_TRUE(qvtest::PumpUntil([&] { return page->Completions() >= 1; }, 60000));
    return page;
  }

  qvtest::DevServerProcess server_;
  int httpPort_ = 0;
};

TEST_F(VideoPageTest, ASuccessfulJoinSendsTheInvitationLine) {
  ASSERT_NE(PanelWithPage(""), nullptr);
  panel_->SendMessage(WM_COMMAND, ID_TALK_VIDEO, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !view_.Lines().isEmpty(); }, 30000));
  const CString line = view_.Lines().front();
  EXPECT_TRUE(line.startsWith(QStringLiteral(u"김민수님이 화상회의에 초대했습니다. http://127.0.0.1:"))) << line.toStdString();
  EXPECT_TRUE(line.endsWith("/pages/video_room?host=kim")) << line.toStdString();
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(VideoPageTest, AFailingPageShowsItsMessage) {
  ASSERT_NE(PanelWithPage("?fail=1"), nullptr);
  panel_->SendMessage(WM_COMMAND, ID_TALK_VIDEO, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !boxes_.empty(); }, 30000));
  EXPECT_EQ(AlertTexts(), CStringArray{QStringLiteral(u"준비중입니다.")});
  EXPECT_TRUE(view_.Lines().isEmpty());
}

}  // namespace
}  // namespace inputtest
