// The chat window against the development server: a conference window's keep-alive
// and its leave command (none when read-only or while the program exits), and the
// members the organisation cache lacks asked for once per opening and reconnection.
#include "chat/window/talk_window_fixture.h"

#include "common/app_exit_flag.h"
#include "net/chat_store_services.h"
#include "net/connection_services.h"
#include "net/processor.h"
#include "net/session_window.h"
#include "net/ssl_socket.h"
#include "chat/chat_sign_in.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"

namespace talkwindowtest {
namespace {

class TalkWindowNetTest : public TalkWindowTest {
 protected:
  void SetUp() override {
    TalkWindowTest::SetUp();
    CProcessor::GetInstance().ResetToStart();
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_)) << server_.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(SignIn());
  }
  void TearDown() override {
    for (CUSkinFrameWnd* frame : OpenFrameList()) frame->DestroyWindow();
    qv::SetAppExiting(false);
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    TalkWindowTest::TearDown();
  }
  // The sign-in takes the server's skin settings, whose images the generated skin
  // lacks; these tests look at commands.
  void SignIn() {
    ExpectSkinMisses();
    ASSERT_NO_FATAL_FAILURE(chattest::SignInKim(server_, folders_, store_, mainWindow_, loginView_, socket_));
  }
  size_t Received(const std::string& prefix) const { return server_.CountReceived(prefix); }
  // A command sent after everything before it: the server has read all of those.
  void Settle(const char* marker) {
    CProcessor::GetInstance().SendString(marker);
    ASSERT_TRUE(server_.WaitForReceived(marker, 10000));
  }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  CSessionWindow mainWindow_;
  CSessionWindow loginView_;
  CSSLSocket socket_;
};

TEST_F(TalkWindowNetTest, AConferenceKeepsAliveAndLeavesOnceOnDestroy) {
  CTalkWindow* frame = Open("conf_alive", "kim,lee", 1);
  ASSERT_NE(frame, nullptr);
  // The 25-second timer's ticks.
  frame->SendMessage(WM_TIMER, kTalkKeepAliveTimer, 0);
  frame->SendMessage(WM_TIMER, kTalkKeepAliveTimer, 0);
  ASSERT_TRUE(server_.WaitForReceivedCount("CFRCNOOP", 2, 10000));
  frame->DestroyWindow();
  ASSERT_TRUE(server_.WaitForReceived("CFRCOUT\tconf_alive", 10000));
  Settle("NOTIFYMARK1");
  EXPECT_EQ(Received("CFRCOUT\t"), 1u);

  // A plain room neither keeps alive nor leaves.
  CTalkWindow* plain = Open("room_plain", "kim,lee", 0);
  ASSERT_NE(plain, nullptr);
  plain->SendMessage(WM_TIMER, kTalkKeepAliveTimer, 0);
  plain->DestroyWindow();
  Settle("NOTIFYMARK2");
  EXPECT_EQ(Received("CFRCNOOP"), 2u);
  EXPECT_EQ(Received("CFRCOUT\t"), 1u);
}

TEST_F(TalkWindowNetTest, NoLeaveCommandWhenReadOnlyOrWhileTheProgramExits) {
  auto* readOnly = new CTalkWindow();
  readOnly->SetReadOnly();
  ASSERT_TRUE(readOnly->OpenRoom(CRect(100, 100, 500, 700), "conf_readonly", "kim,lee", "a,b", "c", 1, 1,
                                 FRAME_NORMAL, nullptr, 1, 0, 0, 0));
  readOnly->DestroyWindow();
  CTalkWindow* exiting = Open("conf_exiting", "kim,lee", 1);
  ASSERT_NE(exiting, nullptr);
  qv::SetAppExiting(true);
  exiting->DestroyWindow();
  Settle("NOTIFYMARK3");
  EXPECT_EQ(Received("CFRCOUT\t"), 0u);
}

TEST_F(TalkWindowNetTest, MembersTheCacheLacksAreAskedForOncePerOpeningAndReconnection) {
  User known;
  known.id = "known1";
  known.info = QStringLiteral(u"알려진#사원");
  store_->Directory().PutUser(known);
  CTalkWindow* frame = Open("room_ghosts", "ghost1,known1,ghost2,ghost1");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(server_.WaitForReceived("USERINFO\tghost1\tghost2", 10000));
  ASSERT_TRUE(server_.WaitForReceived("AddObserver\tghost1\tghost2", 10000));
  Settle("NOTIFYMARK4");
  EXPECT_EQ(Received("USERINFO\tghost1"), 1u);
  EXPECT_EQ(Received("USERINFO\tknown1"), 0u);

  frame->SendMessage(UM_SERVER_STATE, 1, 0);
  ASSERT_TRUE(server_.WaitForReceivedCount("USERINFO\tghost1\tghost2", 2, 10000));
  EXPECT_EQ(pane_->enabled, 1);

  CTalkWindow* allKnown = Open("room_known", "known1");
  ASSERT_NE(allKnown, nullptr);
  Settle("NOTIFYMARK5");
  EXPECT_EQ(Received("USERINFO\t"), 2u);
}

}  // namespace
}  // namespace talkwindowtest
