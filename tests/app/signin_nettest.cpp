// Signing in through the main window against the development server: the table of
// sign-ins, the connection's loss and retries, the deliberate ends.
#include <QElapsedTimer>
#include <stdexcept>
#include <thread>

#include "app/signin_fixture.h"
#include "common/alert_box.h"
#include "app/connection_messages.h"
#include "common/error_report.h"
#include "common/main_window_messages.h"
#include "storage/db_emulator.h"
#include "platform/window/sleep_watch.h"
#include "support/loopback_listener.h"
#include "ui/skin/lock_window.h"

namespace {

using qvtest::PumpUntil;

class SignInNetTest : public qvtest::SignInFixture {};

TEST_F(SignInNetTest, TheRightPasswordShowsTheMainViewAtItsLastPlaceAndRemembersTheChoices) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  // Left, top, right and bottom: a window 360 wide and 500 high at (100, 50). OpenWindow creates
  // it at (400, 40), so finding it there shows that the stored place was applied.
  WriteConfigTable("LASTPOS", "100,50,460,550");
  WriteConfigTable("LOGIN_ID_LIST", "lee");
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(StatusBecomes(QStringLiteral(u"로그인 중입니다")));
  // The form stays locked while the sign-in runs; the refused cases further down check that it
  // opens again.
  EXPECT_FALSE(form_.enabled);
  ASSERT_TRUE(MainViewShown());
  CRect placed;
  window_->GetWindowRect(&placed);
  EXPECT_EQ(placed, CRect(100, 50, 460, 550));
  // The stored 360 by 500 lies above these minimums, so they do not alter the restored size.
  EXPECT_EQ(window_->MinTrackWidth(), 320);
  EXPECT_EQ(window_->MinTrackHeight(), 450);
  // The work after a login is waited for separately, since the main view can be visible before it
  // has run.
  EXPECT_TRUE(PumpUntil([this] { return window_->MainView().AfterLoginRuns() == 1; }, 5000));
  EXPECT_EQ(GetMyName(), QStringLiteral(u"김민수"));
  EXPECT_EQ(GetMyStatus(), 1);
  EXPECT_EQ(GetMyUserId(), "kim");
  // The new id is appended to the "lee" stored above, not put in its place.
  EXPECT_EQ(ReadConfigTable("LOGIN_ID_LIST"), "lee,kim");
  EXPECT_EQ(ReadConfigTable("SAVE_ID"), "Y");
  EXPECT_EQ(ReadConfigTable("LAST_LOGIN_ID"), "kim");
  EXPECT_EQ(ReadConfigTable("SAVE_PASSWORD"), "N");
  EXPECT_EQ(ReadConfigTable("LAST_LOGIN_PASSWORD"), "");
  EXPECT_EQ(ReadConfigTable("AUTO_LOGIN"), "N");
  // The server's log shows the password masked, and a line logged earlier still counts, so the
  // wait can be short.
  EXPECT_TRUE(server_.WaitForReceived("Login\tkim\t******", 1000));
}

// A site that syncs its channels asks for the notification list from the mark the
// store keeps.
TEST_F(SignInNetTest, TheNotificationListIsAskedForFromTheStoredMark) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  SignInSiteOptions options = GetSignInSiteOptions();
  options.channelSync = true;
  SetSignInSiteOptions(options);
  // The mark is stored per user, under the id followed by _NOTI_DATE.
  CDBEmulator::GetInstance().SetConfigValue("kim_NOTI_DATE", "202612190900000001");
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  ASSERT_TRUE(server_.WaitForReceived("GetNotiList\t", 5000));
  // Every request for the list must carry the mark, not just the first. The wait above guarantees
  // that the loop finds at least one such line. The leading tab in the comparison makes the mark
  // the whole last field.
  for (const std::string& line : server_.ReceivedLines()) {
    if (line.rfind("GetNotiList\t", 0) != 0) continue;
    EXPECT_TRUE(line.ends_with("\t202612190900000001")) << line;
  }
  // The options are global and the fixture does not reset them, so the defaults are put back here.
  SetSignInSiteOptions(SignInSiteOptions());
}

// Once the main window keeps the sign-in time (timer 2003), the server-database request
// stops that timer, as it stops the watchdog: the sync may take longer than the
// sign-in's time, and its completion arms the time again.
TEST_F(SignInNetTest, TheServerDatabaseRequestStopsTheMainWindowsSignInTimer) {
  // No server is started: the test looks only at timers and posted messages.
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  CProcessor& processor = CProcessor::GetInstance();
  // Delivers what has been posted without running the timers, so the sign-in timer cannot go off
  // in the middle of the checks.
  const auto deliverPosted = [] { QCoreApplication::sendPostedEvents(); };
  processor.RearmSignInWatchdog();
  deliverPosted();
  EXPECT_FALSE(processor.IsSignInWatchdogArmed());  // the window's timer, not the thread
  // KillTimer succeeds only for a timer that exists, so it is the probe here. It also removes the
  // timer, which is why the next step arms it again.
  EXPECT_TRUE(window_->KillTimer(TIMER_SIGNIN_TIMEOUT));

  processor.RearmSignInWatchdog();
  // Nothing is delivered between the two calls. Whatever the rearm has posted may still be waiting
  // when the request is made, and the timer must be gone afterwards all the same.
  processor.RequestServerDatabase();
  deliverPosted();
  EXPECT_FALSE(window_->KillTimer(TIMER_SIGNIN_TIMEOUT));
  EXPECT_FALSE(processor.IsSignInWatchdogArmed());
}

TEST_F(SignInNetTest, RefusedSignInsShowWhyEnableTheFormAndDropTheConnection) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  // All cases run in one window, one after another. lee fails twice, well short of the fifth wrong
  // password, at which the server locks an account and answers with another text.
  const struct {
    const char* name;
    const char* id;
    const char* password;
    bool launchPair;  // the sign-in came with a complete launch pair
    const char16_t* status;
  } cases[] = {
      {"unknown id", "nobody", "x", false, u"존재하지 않는 아이디 입니다"},
      {"wrong password", "lee", "wrong", false, u"비밀번호가 올바르지 않습니다"},
      {"wrong password of a launch pair", "lee", "wrong", true, u"비밀번호가 올바르지 않습니다"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both values are set, as a launch with a complete pair would leave them. The refusal must
    // empty the launch id, or a password that was just refused could be tried again; in the other
    // cases it is empty from the start.
    if (c.launchPair) {
      LaunchValues launch;
      launch.launchLoginId = c.id;
      launch.launchLoginKey = c.password;
      qv::SetLaunchValues(launch);
    }
    SignInBy(c.id, c.password);
    ASSERT_TRUE(StatusBecomes(QString::fromUtf16(c.status)));
    EXPECT_TRUE(form_.enabled);
    EXPECT_FALSE(window_->LoginView().IsSignInBusy());
    EXPECT_TRUE(qv::GetLaunchValues().launchLoginId.isEmpty());
    // Also the starting point of the next case, which must open a connection of its own.
    EXPECT_TRUE(Disconnected());
    EXPECT_FALSE(window_->MainView().IsWindowVisible());
  }
}

TEST_F(SignInNetTest, TheFifthWrongPasswordShowsTheServersLockText) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  // SignInBy blanks the status each time, so every round waits for its own answer and four
  // refusals are really counted before the fifth.
  for (int attempt = 1; attempt <= 4; ++attempt) {
    SignInBy("kim", "wrong");
    ASSERT_TRUE(StatusBecomes(QStringLiteral(u"비밀번호가 올바르지 않습니다"))) << attempt;
  }
  SignInBy("kim", "wrong");
  ASSERT_TRUE(StatusBecomes(QStringLiteral(u"비밀번호를 5회 잘못 입력하여 계정이 잠겼습니다. 관리자에게 문의하세요.")));
  EXPECT_TRUE(form_.enabled);
}

TEST_F(SignInNetTest, WithTheServerDownTheSignInGivesUpAfterTwentySeconds) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  // Listening for a moment yields a port number that was free; once the socket is closed,
  // connections to it are refused.
  const qvtest::LoopbackListener closed = qvtest::ListenOnLoopback(1);  // a port nobody answers on
  const int deadPort = closed.port;
  close(closed.fd);
  // Takes the place of the address StartServer set. The running server stays up but is no longer
  // the one the client calls.
  PointClientAt("127.0.0.1", deadPort, false);
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  // Started just after the click, so it reads slightly less than the client's own twenty seconds.
  // The floor of 19000 ms allows for that, and the limit of 30000 ms leaves room for a slow
  // machine.
  QElapsedTimer elapsed;
  elapsed.start();
  ASSERT_TRUE(StatusBecomes(QStringLiteral(u"서버와의 연결에 실패하였습니다."), 30000));
  EXPECT_GE(elapsed.elapsed(), 19000);
  EXPECT_TRUE(form_.enabled);
  EXPECT_FALSE(window_->Socket().IsConnected());
}

TEST_F(SignInNetTest, AnotherSignInOfTheSameIdEndsThisOneWithTheNotice) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  ASSERT_TRUE(server_.Push("kim", "DUALCONNECTION\\t10.9.8.7"));
  ASSERT_TRUE(PumpUntil([this] { return window_->LoginView().IsWindowVisible() && !IsMainViewShownFlag(); }, 10000));
  EXPECT_NE(FindAlertBox(QStringLiteral(u"다른 PC에서 동일한 아이디로 로그인 하였습니다."), window_->m_hWnd), nullptr);
  EXPECT_TRUE(Disconnected());
  // A deliberate end: nothing tries to connect again.
  PumpUntil([] { return false; }, 1500);
  EXPECT_FALSE(window_->Socket().IsConnected());
  EXPECT_FALSE(window_->IsReconnectThreadRunning());
}

TEST_F(SignInNetTest, ALostConnectionIsRetriedBehindTheNoticeAndSignsInAgainUntyped) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  folders_->Installed("Client.ini", "CLIENT", "USE_RECONNECT_TYPE", "FIX");
  // One second between tries keeps the test short. The settings are written before the window
  // opens, and the cache is cleared so that they are read.
  folders_->Installed("Client.ini", "CLIENT", "RECONNECT_TIME", "1");
  ClearIniValueCache();
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  // Error reports go out only while the connection is there.
  EXPECT_EQ(GetServerConnectedFlag(), 1);
  // Kept before the stop, because the second server must listen where the client still looks.
  const int port = server_.Port();
  server_.Stop();
  ASSERT_TRUE(PumpUntil([this] { return window_->WaitOverlay() != nullptr; }, 10000));
  EXPECT_EQ(GetServerConnectedFlag(), 0);
  EXPECT_EQ(window_->WaitOverlay()->Text(), QStringLiteral(u"서버에 재접속 중입니다."));
  EXPECT_EQ(window_->WaitOverlay()->SubText(), QStringLiteral(u"잠시만 기다려 주세요."));
  EXPECT_FALSE(window_->IsOnline());
  form_.password.clear();  // nobody types: the kept password signs in again
  // Start is called directly rather than StartServer, which would write the client's addresses
  // anew; the client has to find the server by the settings it already has.
  ASSERT_TRUE(server_.Start(Data(), {"--port", QString::number(port)})) << server_.Error().toStdString();
  // One run belongs to the first sign-in and the second to the one after the reconnect, so a count
  // of 2 shows that the whole sign-in was repeated and not just the socket reopened.
  ASSERT_TRUE(PumpUntil([this] { return window_->MainView().AfterLoginRuns() == 2 && IsSignedInFlag(); }, 20000));
  EXPECT_TRUE(PumpUntil([this] { return window_->WaitOverlay() == nullptr && window_->IsOnline(); }, 5000));
  EXPECT_EQ(GetServerConnectedFlag(), 1);
  EXPECT_TRUE(window_->MainView().IsWindowVisible());
  EXPECT_GE(window_->MainView().TabRefreshes(), 1);
}

TEST_F(SignInNetTest, WhenEveryRetryFailsTheClientReturnsToTheLoginView) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  folders_->Installed("Client.ini", "CLIENT", "RECONNECT_TIME", "1");
  ClearIniValueCache();
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  server_.Stop();
  ASSERT_TRUE(PumpUntil([this] { return window_->WaitOverlay() != nullptr; }, 10000));
  // Seen while the server is down, this shows that the return to the login view follows real tries
  // and not the loss itself.
  EXPECT_TRUE(PumpUntil([this] { return window_->IsReconnectThreadRunning(); }, 5000));
  // Three tries of a second each, the probes failing: the give-up shows the login view.
  ASSERT_TRUE(PumpUntil([this] { return window_->LoginView().IsWindowVisible(); }, 20000));
  EXPECT_FALSE(IsMainViewShownFlag());
  EXPECT_EQ(window_->WaitOverlay(), nullptr);
  // The thread may end a little after the login view appears, so its end is waited for.
  EXPECT_TRUE(PumpUntil([this] { return !window_->IsReconnectThreadRunning(); }, 5000));
}

TEST_F(SignInNetTest, TheLogoutShowsTheLoginViewWithoutWaitingOrRetrying) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  // Sent as the menu sends it, so the command's own handler is tested.
  window_->SendMessage(WM_COMMAND, ID_MENU_LOGOUT, 0);
  // The command returns at once; the socket's end brings the login view.
  ASSERT_TRUE(PumpUntil([this] { return window_->LoginView().IsWindowVisible(); }, 10000));
  EXPECT_FALSE(IsMainViewShownFlag());
  // Needs no wait: it is the socket's end that brought the login view.
  EXPECT_FALSE(window_->Socket().IsConnected());
  EXPECT_EQ(GetServerConnectedFlag(), 0);
  EXPECT_FALSE(window_->IsReconnectThreadRunning());
  EXPECT_EQ(window_->MainView().AfterLoginRuns(), 0);
}

// A handler's error report, from another thread, reaches the server through the main
// window as one field with its line breaks.
TEST_F(SignInNetTest, AnErrorReportGoesToTheServerThroughTheMainWindow) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  // join blocks this thread and its event loop, so TraceMessage has to return without waiting for
  // the main window; the report goes out afterwards.
  std::thread([] {
    TraceMessage("CProcessor::ReceiveProcess", std::out_of_range("record line 4 of 2"), "%s", "User\tkim");
  }).join();
  // The place, the exception's text and the formatted message, joined by line breaks. Tabs
  // separate the fields of a line, so the one in "User\tkim" arrives as a space and the report
  // stays a single field.
  EXPECT_TRUE(server_.WaitForReceived(
      "ReportError\tPC\t위치 : CProcessor::ReceiveProcess\nrecord line 4 of 2\nUser kim", 10000));
}

TEST_F(SignInNetTest, SleepEndsTheSessionAndWakingSignsInAgainUntyped) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  qv::CSleepWatcher* watcher = qv::ActiveSleepWatcher();
  ASSERT_NE(watcher, nullptr);
  // The watcher must point at this test's window, or the calls below would reach nothing here.
  EXPECT_EQ(watcher->Target(), window_->m_hWnd);
  // logind's PrepareForSleep(true), then (false) after the wake-up.
  watcher->OnPrepareForSleep(true);
  ASSERT_TRUE(PumpUntil([this] { return window_->LoginView().IsWindowVisible() && !IsMainViewShownFlag(); }, 10000));
  EXPECT_TRUE(Disconnected());
  // The logout reset empties the unsaved password field: the wake-up signs in again
  // with the kept password, untyped.
  EXPECT_TRUE(window_->LoginView().GetPasswordText().isEmpty());
  watcher->OnPrepareForSleep(false);
  // Checked without running the event loop, so the text and the locked form must be set within the
  // call itself.
  EXPECT_EQ(window_->LoginView().GetLoginStatus(), QStringLiteral(u"재접속 중입니다."));
  EXPECT_FALSE(form_.enabled);
  // The form's password is empty by now, so only the kept one can complete this sign-in.
  ASSERT_TRUE(PumpUntil([this] { return window_->MainView().AfterLoginRuns() >= 1 && IsSignedInFlag(); }, 20000));
  EXPECT_TRUE(MainViewShown());
  EXPECT_EQ(GetMyUserId(), "kim");
}

}  // namespace
