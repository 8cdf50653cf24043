// The detail of a user the organisation cache does not hold is asked of the server:
// the opener posts the request to the main window, which sends one "USER_DETAIL" per
// call to the development server.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/main_window.h"
#include "chat/window/talk_openers.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "net/connection_services.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/session_window.h"
#include "net/ssl_socket.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "common/main_window_messages.h"
#include "common/open_window_list.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/directory_reply_state.h"
#include "platform/window/owned_post.h"
#include "users/detail/user_detail_window.h"

namespace {

class UserDetailRequestNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ResetSessionConfig();
    const QString dir = sandbox_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dir);
    ASSERT_TRUE(server_.Start(dir)) << server_.Error().toStdString();
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    InstallConfigTableAccess(*store_);
    InstallConnectionServices();
    window_ = std::make_unique<CMainWindow>();
    ASSERT_TRUE(window_->CreateMainFrame(CRect(100, 100, 450, 700)));
    CMessengerMgr::GetInstance().SetMainWnd(window_->m_hWnd);
    CProcessor::GetInstance().SetMainWindow(session_.GetSafeHwnd());
    socket_.Connect(server_.Host(), server_.Port(), session_.GetSafeHwnd());
    ASSERT_TRUE(session_.WaitFor(UM_SOCKET_CONNECTED));
    SetMyUserId("kim");
    SetLoginPassword("pass1234");
    CProcessor::GetInstance().SendLogin(&socket_, session_.GetSafeHwnd(), session_.GetSafeHwnd());
    ASSERT_TRUE(session_.WaitFor(UM_LOGGED_IN, 15000));
  }
  void TearDown() override {
    socket_.Shutdown();
    CMessengerMgr::GetInstance().SetMainWnd(0);
    window_.reset();
    CProcessor::GetInstance().ResetToStart();
    SetConfigTableAccess({});
    store_.reset();
  }

  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CSessionWindow session_;
  CSSLSocket socket_;
  std::unique_ptr<CMainWindow> window_;
};

TEST_F(UserDetailRequestNetTest, AnUnknownUsersDetailSendsOneRequestPerCall) {
  const size_t before = server_.CountReceived("USER_DETAIL");
  EXPECT_EQ(ShowUserDetailWindowChecked("stranger"), 0u) << "nothing opens before the answer";
  ASSERT_TRUE(server_.WaitForReceivedCount("USER_DETAIL\tstranger", 1, 10000));
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(server_.CountReceived("USER_DETAIL"), before + 1);
}

// The answer fills the store and opens the window, from the main window's thread, as
// the start-up's service asks.
TEST_F(UserDetailRequestNetTest, TheAnswerToUserDetailOpensTheWindow) {
  InstallUserDetailWindowCreator();
  WindowOpeners openers;
  openers.showUserDetail = &ShowUserDetailWindowChecked;
  InstallWindowOpeners(openers);
  DirectoryReplyServices services;
  services.showUserDetailWindow = [](const CString& id) {
    qv::PostOwned(CMessengerMgr::GetInstance().GetMainWnd(), UM_SHOW_USER_DETAIL, std::make_unique<CString>(id));
  };
  DirectoryReplyState::Instance().SetServices(services);
  CDBEmulator::GetInstance().Directory().Clear();
  EXPECT_EQ(ShowUserDetailWindowChecked("park"), 0u);
  ASSERT_TRUE(qvtest::PumpUntil([] { return FindUserDetailWindow("park") != nullptr; }, 10000));
  EXPECT_NE(CDBEmulator::GetInstance().FindUser("park"), nullptr);
  ::SendMessage(FindUserDetailWindow("park")->GetFrameHwnd(), WM_CLOSE, 0, 0);
  GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::UserDetails, {});
  InstallWindowOpeners(WindowOpeners());
}

}  // namespace
