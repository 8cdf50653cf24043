// What the main window runs once a user is signed in, against the development server:
// the automatic update check asks the server for its update list, the minute's
// reserved-note check follows the server clock, and the tray menu signs out and back
// in. An update check never outlives the window it reports to, nor leaves anything
// reading its list once stopped.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTcpServer>
#include <QTcpSocket>

#include "app/main_window_services.h"
#include "app/signin_fixture.h"
#include "app/update_check.h"
#include "common/main_window_messages.h"
#include "common/presence_menu.h"
#include "common/server_addresses.h"
#include "common/time_key.h"
#include "platform/window/window_api.h"
#include "platform/menu.h"
#include "support/endless_head_peer.h"
#include "support/message_counter.h"
#include "support/process_figures.h"

namespace {

using qvtest::PumpUntil;

class AfterLoginServicesNetTest : public qvtest::SignInFixture {
 protected:
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    SetReservedNoteCheck(nullptr);
    SetServerClockOffset(0.0);
    SignInFixture::TearDown();
  }
  void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
  }
  // The program folder's launcher names the list at `address`; the installed files
  // are as new as the list, so the automatic check finds nothing to offer.
  void InstallUpdateFiles(const QString& address) {
    WriteFile(folders_->ProgramDir() + "Launcher.xml",
              QStringLiteral("<launcher>\n  <item name=\"url\" value=\"%1\"/>\n</launcher>\n").arg(address).toUtf8());
    WriteFile(folders_->ProgramDir() + "FileVersionInfo.txt", "bin\\quorvex\t7.0.2\r\n");
  }
  QByteArray HttpLog() const {
    QFile file(Data() + "/http.log");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // Opens the tray's presence menu as its right button does and picks the command;
  // false when the menu does not offer it.
  bool ChooseFromTrayMenu(UINT command) {
    bool found = false;
    qv::SetPopupMenuHook([command, &found](QMenu* menu) {
      for (QAction* action : menu->actions()) {
        if (action->data().toUInt() != command || !action->isEnabled()) continue;
        found = true;
        action->trigger();
        return;
      }
      menu->close();
    });
    window_->SendMessage(UM_TRAY_NOTIFY, 0, WM_RBUTTONUP);
    qv::SetPopupMenuHook(nullptr);
    return found;
  }
};

TEST_F(AfterLoginServicesNetTest, TheSignInAsksTheServerForTheUpdateListAndTheMinuteCheckFollowsTheServerClock) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  const int http = server_.ServicePort("http");
  ASSERT_GT(http, 0);
  ASSERT_NO_FATAL_FAILURE(WriteFile(Data() + "/files/update.txt", "download:bin/quorvex\tbin\t7.0.2\n"));
  ASSERT_NO_FATAL_FAILURE(InstallUpdateFiles(QString("http://%1:%2/files/update.txt").arg(server_.Host()).arg(http)));
  int checks = 0;
  SetReservedNoteCheck([&checks] { ++checks; });
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  EXPECT_TRUE(PumpUntil([this] { return HttpLog().contains("/files/update.txt"); }, 10000)) << HttpLog().toStdString();

  // The reserved notes are looked for at second 1 of the server's minute: the clock
  // is set two seconds before it (a tick may skip the second now and then; another
  // minute is then tried).
  for (int round = 0; round < 4 && checks == 0; ++round) {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    SetServerClockOffset(static_cast<double>(59 - now % 60));
    PumpUntil([&checks] { return checks > 0; }, 4000);
  }
  EXPECT_GE(checks, 1);

  // Back at the login view the minute's check stops with the session.
  window_->SendMessage(WM_COMMAND, ID_MENU_LOGOUT, 0);
  ASSERT_TRUE(PumpUntil([this] { return window_->LoginView().IsWindowVisible(); }, 10000));
  const int before = checks;
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  SetServerClockOffset(static_cast<double>(59 - now % 60));
  PumpUntil([] { return false; }, 3500);
  EXPECT_EQ(checks, before);
}

TEST_F(AfterLoginServicesNetTest, TheTrayMenuSignsOutAndBackIn) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());

  ASSERT_TRUE(ChooseFromTrayMenu(ID_TRAY_LOGOUT));
  ASSERT_TRUE(PumpUntil([this] { return window_->LoginView().IsWindowVisible() && !IsMainViewShownFlag(); }, 10000));
  ASSERT_TRUE(Disconnected());

  // The logout asks for the second factor again, and while it is due the menu has no
  // sign-in item; once it is not, the item presses the login view's button.
  ASSERT_TRUE(IsSecondFactorRequired());
  EXPECT_FALSE(ChooseFromTrayMenu(ID_TRAY_LOGIN));
  SetSecondFactorRequired(false);
  ASSERT_TRUE(ChooseFromTrayMenu(ID_TRAY_LOGIN));
  ASSERT_TRUE(MainViewShown());
  EXPECT_EQ(GetMyUserId(), "kim");
}

// The older sticky-note program starts with the file server, its port and the user,
// and two seconds later the main window takes the foreground back from its window.
TEST_F(AfterLoginServicesNetTest, TheOlderStickyNotesStartWithTheSessionAndGiveTheForegroundBack) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  Setting("Client.ini", "CLIENT", "USE_STICKVO", "Y");
  const QString program = folders_->ProgramDir() + "Stickvo";
  ASSERT_NO_FATAL_FAILURE(WriteFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n"));
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  CWnd notes;
  ASSERT_TRUE(notes.CreateEx(0, QStringLiteral("QvStickvo"), QStringLiteral("Quorvex Stickvo"), WS_POPUP,
                             CRect(0, 0, 200, 200), nullptr, 0));
  notes.ShowWindow(SW_SHOW);
  notes.SetForegroundWindow();
  // On a loaded machine the take-back can come before the notes window is in front;
  // either way the main window must end in front.
  PumpUntil([&notes] { return ::GetForegroundWindow() == notes.m_hWnd; }, 1000);

  EXPECT_TRUE(PumpUntil([this] { return ::GetForegroundWindow() == window_->m_hWnd; }, 5000));
  QFile args(program + ".args");
  ASSERT_TRUE(PumpUntil([&args] { return args.exists(); }, 5000));
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  const ServerAddresses addresses = qv::GetServerAddresses();
  // One argument each, an empty address included.
  EXPECT_EQ(QString::fromUtf8(args.readAll()),
            QString("%1\n%2\nkim\n").arg(addresses.proxyHost).arg(addresses.proxyPort));
  notes.DestroyWindow();
}

// A window that keeps the update checks' answers.
class CUpdateAnswers : public CWnd {
 public:
  CUpdateAnswers() { CreateEx(0, "QvUpdateAnswers", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CUpdateAnswers() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_UPDATE_RESULT) answers.push_back(static_cast<int>(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<int> answers;
};

// The client offers an update only for a list the start-up companion would apply: the
// server's signature checks with the configured key and every file has its digest.
TEST_F(AfterLoginServicesNetTest, TheCheckOffersOnlyAListSignedWithTheConfiguredKey) {
  const QByteArray url = "$HTTP/update/files/notes.txt";
  const QByteArray step = "download:" + url + "\t.\t1.0.0\n";
  ASSERT_NO_FATAL_FAILURE(WriteFile(Data() + "/update/list.txt",
                                    step + "#sha256:" + QByteArray(64, 'a') + "\t" + url + "\n"));
  ASSERT_NO_FATAL_FAILURE(StartServer());
  const int http = server_.ServicePort("http");
  ASSERT_GT(http, 0);
  ASSERT_NO_FATAL_FAILURE(InstallUpdateFiles(QString("http://%1:%2/update/list.txt").arg(server_.Host()).arg(http)));
  const QString key = folders_->Path("update_key.pem");
  folders_->Installed("Client.ini", "SETTING", "UPDATE_KEY_FILE", key);
  struct Case {
    const char* what;
    QString keyFile;
    QByteArray list;
    int offered;
  };
  const Case cases[] = {
      {"signed", Data() + "/update_key.pub.pem", QByteArray(), 1},
      {"another key", QString(QV_TEST_SOURCE_DIR) + "/data/update_other_key.pub.pem", QByteArray(), 0},
      {"a file without its digest", Data() + "/update_key.pub.pem", step, 0},
  };
  for (const Case& c : cases) {
    QFile::remove(key);
    ASSERT_TRUE(QFile::copy(c.keyFile, key)) << c.what;
    if (!c.list.isEmpty()) {
      ASSERT_NO_FATAL_FAILURE(WriteFile(Data() + "/update/list.txt", c.list));
    }
    CUpdateAnswers window;
    RunUpdateCheck(window.m_hWnd, true);
    ASSERT_TRUE(PumpUntil([&] { return !window.answers.empty(); }, 10000)) << c.what;
    EXPECT_EQ(window.answers[0], c.offered) << c.what;
  }
}

// A list server that takes the connection and never answers: the window's end stops
// the check at once, and the stopped check reports nothing.
TEST_F(AfterLoginServicesNetTest, AStoppedCheckEndsWithoutAResultWhileTheServerStaysSilent) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  std::vector<QTcpSocket*> held;
  QObject::connect(&silent, &QTcpServer::newConnection, [&] { held.push_back(silent.nextPendingConnection()); });
  ASSERT_NO_FATAL_FAILURE(InstallUpdateFiles(QString("http://127.0.0.1:%1/list.txt").arg(silent.serverPort())));
  qvtest::CMessageCounter window(UM_UPDATE_RESULT);
  CUpdateChecks checks;
  checks.StartAutomatic(window.m_hWnd);
  checks.StartManual(window.m_hWnd);
  ASSERT_TRUE(PumpUntil([&held] { return held.size() == 2; }, 10000));

  checks.StopAll();
  EXPECT_EQ(checks.Unjoined(), 0);
  EXPECT_FALSE(window.WaitForCount(1, 200));
}

// A list server whose head never ends keeps the toolkit's reader busy for as long as
// it sends: the window's end stops the check all the same, the connection is ended
// and nothing is left reading it.
TEST_F(AfterLoginServicesNetTest, AStoppedCheckLeavesNothingReadingAHeadThatNeverEnds) {
  qvtest::EndlessHeadPeer peer;
  ASSERT_NO_FATAL_FAILURE(InstallUpdateFiles(QString::fromStdString(peer.Url())));
  qvtest::CMessageCounter window(UM_UPDATE_RESULT);
  CUpdateChecks checks;
  checks.StartAutomatic(window.m_hWnd);
  peer.WaitUntilSent(4 * 1024 * 1024);  // well inside the head
  checks.StopAll();
  EXPECT_EQ(checks.Unjoined(), 0);
  EXPECT_TRUE(qvtest::NoHttpReaderThreadLeft());
  EXPECT_TRUE(peer.WaitForClientsEnd());
  EXPECT_FALSE(window.WaitForCount(1, 200));
}

}  // namespace
