// A restart as the user takes it, through the real start chain: signed in to the
// development server, the user answers the update question or the settings window's
// restart question; the client ends, Launcher has StartAgent bring the folder up to date
// and starts the client program again. After a password sign-in the new client signs
// the same user in by itself; after a passport sign-in it waits at the login view.
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/quorvexdesk_app.h"
#include "app/restart.h"
#include "app/signin_fixture.h"
#include "common/launch_values.h"
#include "common/messenger_mgr.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "login/login_view.h"
#include "platform/window/copy_data.h"
#include "platform/window/copy_data_codes.h"
#include "platform/window/window_api.h"
#include "settings/configuration_window.h"
#include "settings/menu_page.h"
#include "support/file_bytes.h"
#include "support/process_lookup.h"
#include "support/temp_dir.h"
#include "support/update_list_lines.h"

namespace {

using qvtest::PumpUntil;

// A guard for a sanitized start chain on a loaded machine, not an expected time.
constexpr int kChainMs = 90000;

enum class SignInKind { kPassword, kPassport };
enum class RestartKind { kUpdateQuestion, kSettingsWindow };

// Clicks "Yes" on the update question once it is up (a modal box of its own loop,
// which keeps every wait of the test waiting until it is answered).
void AnswerTheUpdateQuestionYes(QString* asked) {
  QTimer::singleShot(20, [asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || box->button(QMessageBox::Yes) == nullptr) {
      AnswerTheUpdateQuestionYes(asked);
      return;
    }
    *asked = box->text();
    box->button(QMessageBox::Yes)->click();
  });
}

class RestartChainNetTest : public qvtest::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    // The successor and the start chain meet this test's windows only.
    savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    QFile::setPermissions(runtime_.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.Path()));
    for (const char* program : {"Launcher", "StartAgent", "QuorvexDesk"}) {
      ASSERT_TRUE(QFile::link(QStringLiteral(QV_PROGRAM_BIN_DIR "/") + program, folders_->ProgramDir() + program));
    }
    QDir().mkpath(folders_->LocalDataDir() + "/Quorvex");
    // An empty data folder: the server seeds the demo organisation (kimms / demo1234).
    QDir().mkpath(Data());
    ASSERT_TRUE(server_.Start(Data())) << server_.Error().toStdString();
    QDir().mkpath(Data() + "/update/files");
    PointClientAt(server_.Host(), server_.Port(), true);
    const int http = server_.ServicePort("http");
    ASSERT_GT(http, 0);
    qvtest::WriteFileBytes(folders_->ProgramDir() + "Launcher.xml",
                           QStringLiteral("<launcher>\n  <item name=\"url\" value=\"http://127.0.0.1:%1/update/list.txt\"/>\n"
                                          "  <property name=\"execute_file\" value=\"QuorvexDesk\"/>\n</launcher>\n")
                               .arg(http)
                               .toUtf8());
    Setting("Client.ini", "SETTING", "UPDATE_KEY_FILE", Data() + "/update_key.pub.pem");
    Setting("Tab.ini", "TAB", "TAB_ORDER", "TAB_ORGANIZATION,TAB_USER,TAB_CHAT,TAB_MESSAGE,TAB_MORE");
    Setting("Tab.ini", "TAB", "TAB_FIRST", "TAB_ORGANIZATION");
    GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
  }
  void TearDown() override {
    if (const qint64 pid = Successor()) ::kill(static_cast<pid_t>(pid), SIGKILL);
    SignInFixture::TearDown();
    qputenv("XDG_RUNTIME_DIR", savedRuntime_);
  }

  // The server's list: one new file, or nothing new.
  void OfferAnUpdate(bool anything) {
    const QByteArray notes = "release notes\n";
    qvtest::WriteFileBytes(Data() + "/update/files/notes.txt", notes);
    qvtest::WriteFileBytes(Data() + "/update/list.txt",
                           anything ? "download:" + qvtest::UpdateFileUrl("notes.txt") + "\t.\t1.0.0\n" +
                                          qvtest::UpdateDigestLine("notes.txt", notes)
                                    : QByteArray("# nothing new\n"));
  }

  void SignIn(SignInKind kind, RestartKind restart) {
    asked_.clear();
    if (restart == RestartKind::kUpdateQuestion) AnswerTheUpdateQuestionYes(&asked_);
    window_ = std::make_unique<CMainWindow>();
    ASSERT_TRUE(window_->CreateMainFrame(CRect(400, 40, 750, 640)));
    window_->ShowWindow(SW_SHOW);
    CLoginView& view = window_->LoginView();
    if (kind == SignInKind::kPassword) {
      view.IdField().SetText("kimms");
      view.PasswordField().SetText("demo1234");
      view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGIN_BUTTON, BN_CLICKED), static_cast<LPARAM>(view.LoginButton().m_hWnd));
    } else {
      // The login module hands over a prepared sign-in command.
      ::PostMessage(view.m_hWnd, UM_PASSPORT_LOGIN, 0,
                    reinterpret_cast<LPARAM>(NewHeapStringCopy("Login\tkimms\tdemo1234\t[PC]\tPC\t0\t\t")));
    }
    ASSERT_TRUE(MainViewShown(30000)) << view.GetLoginStatus().toStdString();
    ASSERT_EQ(IsPassportSignInFlag(), kind == SignInKind::kPassport);
  }

  // The restart question answered as the user does; the main window closes.
  void AskForTheRestart(RestartKind kind) {
    const HWND main = window_->m_hWnd;
    if (kind == RestartKind::kUpdateQuestion) {
      // The check after the sign-in finds the new file and asks (the answer was
      // armed before the sign-in: the question may come while it is still awaited).
      ASSERT_TRUE(PumpUntil([&] { return !asked_.isEmpty(); }, 30000));
      EXPECT_TRUE(asked_.startsWith(QStringLiteral(u"새로운 업데이트 버전이 확인되었습니다."))) << asked_.toStdString();
      EXPECT_TRUE(asked_.endsWith(QStringLiteral(u"재실행 후 업데이트를 진행하시겠습니까?"))) << asked_.toStdString();
    } else {
      // 환경설정 › 메뉴/퀵메뉴: another first screen, 확인, then 확인 on the question.
      auto* frame = dynamic_cast<CConfigurationWindow*>(CWnd::FromHandle(ShowConfigurationWindow(4)));
      ASSERT_NE(frame, nullptr);
      auto* menu = dynamic_cast<CConfigurationMenu*>(frame->View().Page(4));
      ASSERT_NE(menu, nullptr);
      CUDropDownList& firstTab = menu->FirstTabList();
      ASSERT_GE(firstTab.GetCount(), 2);
      firstTab.SetCurSel(firstTab.GetCurSel() == 0 ? 1 : 0);
      frame->View().OnOK();
      const HWND question = frame->View().PromptWindow();
      ASSERT_TRUE(::IsWindow(question)) << "the restart is offered";
      ::SendMessage(question, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(main); }, 30000)) << "the client ends";
  }

  // What the exit does last: the restart it was asked for.
  static void RunTheExitsRestart() {
    CQuorvexDeskApp app;
    app.StartRequestedRestarts();
  }

  QString SuccessorPath() const { return QDir::cleanPath(folders_->ProgramDir() + "QuorvexDesk"); }
  qint64 Successor() const { return qvtest::FindProcessStartedFrom(SuccessorPath()); }

  // The signed-in flag of the successor's main window (its probe request), -1 without one.
  static LRESULT SuccessorSignedIn() {
    const HWND main = FindWindow("Quorvex7_MainWnd");
    if (main == 0) return -1;
    COPYDATASTRUCT data{qv::copydata::kProbe, 0, nullptr};
    LRESULT result = -1;
    if (qv::SendCopyData(main, 0, &data, &result) != qv::CopyDataStatus::kDelivered) return -1;
    return result;
  }

  qvtest::TempDir runtime_;
  QByteArray savedRuntime_;
  QString asked_;  // the update question, once it was answered
};

TEST_F(RestartChainNetTest, EachRestartAfterAPasswordSignInComesBackSignedInAsTheSameUser) {
  for (const RestartKind kind : {RestartKind::kUpdateQuestion, RestartKind::kSettingsWindow}) {
    SCOPED_TRACE(kind == RestartKind::kUpdateQuestion ? "update question" : "settings window");
    OfferAnUpdate(kind == RestartKind::kUpdateQuestion);
    const std::size_t signIns = server_.CountReceived("Login\tkimms\t");
    ASSERT_NO_FATAL_FAILURE(SignIn(SignInKind::kPassword, kind));
    ASSERT_NO_FATAL_FAILURE(AskForTheRestart(kind));
    RunTheExitsRestart();

    qint64 pid = 0;
    ASSERT_TRUE(PumpUntil([&] { return (pid = Successor()) != 0; }, kChainMs)) << "Launcher and StartAgent start it";
    ASSERT_EQ(qvtest::CommandLineOf(pid).value(1), "PASSPORT_AUTOLOGIN:kimms:");
    ASSERT_TRUE(PumpUntil([&] { return SuccessorSignedIn() == 1; }, kChainMs)) << "signed in by itself";
    EXPECT_EQ(server_.CountReceived("Login\tkimms\t"), signIns + 2) << "the same user, once more";
    if (kind == RestartKind::kUpdateQuestion) {
      EXPECT_EQ(qvtest::ReadFileBytes(folders_->ProgramDir() + "notes.txt"), "release notes\n") << "updated first";
    }
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    ASSERT_TRUE(PumpUntil([&] { return Successor() == 0; }, kChainMs));
    window_.reset();
    qvtest::SpendTheQuitOfTheWindowsEnd();
  }
}

TEST_F(RestartChainNetTest, ARestartAfterAPassportSignInWaitsAtTheLoginView) {
  OfferAnUpdate(true);
  ASSERT_NO_FATAL_FAILURE(SignIn(SignInKind::kPassport, RestartKind::kUpdateQuestion));
  ASSERT_NO_FATAL_FAILURE(AskForTheRestart(RestartKind::kUpdateQuestion));
  RunTheExitsRestart();
  EXPECT_FALSE(QFile::exists(PasswordHandoffPath("Quorvex7_001"))) << "no password handed over";
  qint64 pid = 0;
  ASSERT_TRUE(PumpUntil([&] { return (pid = Successor()) != 0; }, kChainMs));
  EXPECT_EQ(qvtest::CommandLineOf(pid).value(1), "") << "a bare start";
  ASSERT_TRUE(PumpUntil([&] { return SuccessorSignedIn() >= 0; }, kChainMs)) << "its window is up";
  EXPECT_EQ(SuccessorSignedIn(), 0);
}

}  // namespace
