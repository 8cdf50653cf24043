// The main menu's presence entries on a real connection to the development server:
// the chosen presence goes out every time, also when the entry carries the check.
#include <gtest/gtest.h>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "mainview/main_menu.h"
#include "mainview/main_view.h"
#include "net/connection_services.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/ssl_socket.h"
#include "platform/window/owned_post.h"
#include "storage/store_messages.h"
#include "tests/net/web_test_fixture.h"

namespace {

class CMainStandIn : public CWnd {
 public:
  CMainStandIn() { CreateEx(0, "QvMainMenuMain", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CMainStandIn() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Messages below WM_USER, such as those of window creation, go to the base class and are not
    // recorded.
    if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
    received.push_back(message);
    // The sign-in's room-list notice carries a room id the main window takes.
    if (message == UM_ROOM_LIST_CHANGED) qv::TakePosted<CString>(wParam);
    (void)lParam;
    return 0;
  }
  bool Received(UINT message) const { return std::count(received.begin(), received.end(), message) > 0; }
  std::vector<UINT> received;
};

class MainMenuServerTest : public webtest::WebServerTest {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    StartServer([](const QString&) {});
    ClearIniValueCache();
    InstallConnectionServices();
    CProcessor::GetInstance().SetMainWindow(main_.GetSafeHwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.GetSafeHwnd());
  }
  void TearDown() override {
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    SetMyUserId("");
    SetLoginPassword("");
    SetMyStatus(0);
    ClearIniValueCache();
  }
  CMainStandIn main_;
  CMainStandIn loginView_;
  // Declared after the windows, so it is destroyed before the ones it reports to.
  CSSLSocket socket_;
};

TEST_F(MainMenuServerTest, APresenceEntrySendsItsCodeEachTimeItIsChosen) {
  socket_.Connect(server_.Host(), server_.Port(), main_.GetSafeHwnd());
  ASSERT_TRUE(webtest::PumpUntil([&] { return main_.Received(UM_SOCKET_CONNECTED); }));
  SetMyUserId("kim");
  SetLoginPassword("pass1234");
  CProcessor::GetInstance().SendLogin(&socket_, loginView_.GetSafeHwnd(), 0);
  ASSERT_TRUE(webtest::PumpUntil([&] { return main_.Received(UM_LOGGED_IN); }));
  CMainView view;
  view.RunMainMenuCommand(ID_MAIN_MENU_MEETING);
  SetMyStatus(STATUS_MEETING);  // the entry now carries the check
  view.RunMainMenuCommand(ID_MAIN_MENU_MEETING);
  // The second choice is made when the status already is the chosen one. A menu that skipped an
  // unchanged presence would send one line, and the wait for two would run out.
  EXPECT_TRUE(server_.WaitForReceivedCount("ICN\tkim\t5", 2, 10000));
}

}  // namespace
