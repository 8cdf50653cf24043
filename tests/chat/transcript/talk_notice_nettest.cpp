// Against the development server: a line registered as the room's notice from the
// transcript's menu, its result reaching the room's window, and a participant's video
// request relayed to him.
#include <gtest/gtest.h>

#include <QMenu>

#include "chat/transcript/talk_fixture.h"
#include "chat/transcript/talk_joiner_list.h"
#include "common/open_window_list.h"
#include "common/server_addresses.h"
#include "common/settings_reader.h"
#include "common/window_factory.h"
#include "net/chat_store_services.h"
#include "net/connection_services.h"
#include "net/peer_messages.h"
#include "net/processor.h"
#include "net/session_window.h"
#include "net/ssl_socket.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "storage/org_records.h"
#include "chat/chat_sign_in.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"
#include "storage/chat_store_fixture.h"

namespace {

// Each test runs against its own development server, started on freshly written sample data, and
// checks the commands that server receives. SetUp only starts the server; a test calls SignIn
// itself before it drives the transcript or the participant list. The sign-in, the transcript's
// store and the socket are shared through the fixture, and TearDown closes the socket before it
// resets the processor.
class TalkNoticeNetTest : public talktest::TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    CProcessor::GetInstance().ResetToStart();
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {})) << server_.Error().toStdString();
  }
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    TalkViewTest::TearDown();
  }
  void SignIn() {
    // The sign-in brings the server's skin settings, and the generated skin lacks their images, so
    // the misses have to be announced first.
    ExpectSkinMisses();
    ASSERT_NO_FATAL_FAILURE(chattest::SignInKim(server_, folders_, store_, mainWindow_, loginView_, socket_));
  }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  CSessionWindow mainWindow_;
  CSessionWindow loginView_;
  CSSLSocket socket_;
};

TEST_F(TalkNoticeNetTest, ALineRegisteredAsTheNoticeIsAnsweredToTheRoomsWindow) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  qv::SiteValues().With([](SiteEditionValues& v) { v.transcriptMenus.noticeMenu = true; });
  // The frame is a local registered by its address, so it must be unregistered before the test's
  // scope ends.
  qvtest::TalkFrame frame(parent_.GetSafeHwnd(), room_, true);
  RegisterFrameWindow(&frame);
  TalkLineArgs line = Line("lee", "hello all", "202601011000000000");
  view_->InsertChatLine(kRecordKindChatLine, line);
  const int row = view_->FindLineRow(line.chatId);
  // These two cells give the line's horizontal extent: the click below, at x 50, falls between 10
  // and 300.
  view_->SetItemText(row, kTalkExtentLeft, "10");
  view_->SetItemText(row, kTalkExtentRight, "300");
  qv::SetPopupMenuHook([](QMenu* menu) { qv::FindMenuAction(menu, 1008)->trigger(); });
  // SendMessage returns only after the click is handled, so the hook can be cleared straight after
  // it.
  view_->SendMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), MAKELPARAM(50, 5));
  qv::SetPopupMenuHook(nullptr);
  // The notice id starts with the line's chat id and an underscore; what follows is left
  // unchecked.
  ASSERT_TRUE(server_.WaitForReceived("RoomNotiRegist\t{\"noticeId\":\"" + line.chatId.toStdString() + "_", 10000));
  // The result comes as a window message, so the wait has to pump messages.
  EXPECT_TRUE(listtest::PumpUntil([this] { return !parent_.Of(UM_ROOM_NOTICE_RESULT).empty(); }, 10000));
  UnregisterFrameWindow(&frame);
  // Each wParam carries a posted string that the receiver must take over, once; Forget then drops
  // the records that still hold the old pointers.
  for (const auto& sent : parent_.Of(UM_ROOM_NOTICE_RESULT)) qv::TakePosted<CString>(sent.wParam);
  parent_.Forget();
}

TEST_F(TalkNoticeNetTest, AVideoRequestIsRelayedToTheParticipant) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  User lee;
  lee.id = "lee";
  lee.status = "1";
  lee.info = "Lee#Manager";
  store_->Directory().PutUser(lee);
  CUTalkJoinerList joiners;
  ASSERT_TRUE(joiners.CreateList(CRect(0, 0, 200, 300), &parent_, 1002, 0xF9F9F9, "scrollbar_alpha_userlist.png",
                                 FALSE));
  joiners.OnInitialUpdate();
  joiners.RequestVideoChat("lee");
  // The relayed command names the participant asked, lee, before the signed-in user, kim.
  EXPECT_TRUE(server_.WaitForReceived("RELAY_COMMAND\tVIDEOCHAT_REQUEST\tlee\tkim\t", 10000));
  joiners.DestroyWindow();
  store_->Directory().Clear();
}

}  // namespace
