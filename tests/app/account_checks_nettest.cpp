// What can follow the server's acceptance of a sign-in, against the development server:
// the second factor, the forced password change, the terms, the name sign-in's
// candidates and the passport sign-in.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTimer>

#include "app/signin_fixture.h"
#include "common/main_window_messages.h"
#include "common/text_convert.h"
#include "platform/window/window_api.h"
#include "login/accept_dialog.h"
#include "login/change_password_dialog.h"
#include "login/second_factor_dialog.h"
#include "platform/menu.h"
#include "ui/skin/skin_combo_box.h"
#include "ui/skin/skin_dialog.h"

namespace {

using qvtest::PumpUntil;
using qvtest::WhenReady;

class AccountChecksNetTest : public qvtest::SignInFixture {
 protected:
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    SignInFixture::TearDown();
  }
  // kim passes the one-time password 123456; lee's phone has not answered yet.
  void WriteAccountData() {
    qvtest::DevServerProcess::WriteSampleData(Data());
    QFile users(Data() + "/users.json");
    ASSERT_TRUE(users.open(QIODevice::WriteOnly | QIODevice::Truncate));
    users.write(R"({"users": [
  {"id": "kim", "name": "김민수", "department": "D100", "position": "과장", "password": "pass1234", "otp": "123456"},
  {"id": "lee", "name": "이서연", "department": "D200", "position": "대리", "password": "pass5678", "fingerprint": "pending"},
  {"id": "park", "name": "박지훈", "department": "D200", "position": "사원", "password": "pw"},
  {"id": "choi", "name": "박지훈", "department": "D100", "position": "사원", "password": "pw"},
  {"id": "han", "name": "한지우", "department": "D100", "position": "사원", "password": "han", "consent": "0"}
]})");
    users.close();
    QFile settings(Data() + "/settings.json");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(R"({"config": {
  "CHG_PWD_URL": "$HTTPS/account/password?userId=<USER_ID>&newPassword=<NEW_PASSWORD>",
  "ACCEPT_URL": "$HTTPS/account/accept?userId=<USER_ID>"}})");
  }
  void StartWithSecondFactor() {
    ASSERT_NO_FATAL_FAILURE(WriteAccountData());
    ASSERT_NO_FATAL_FAILURE(StartServer());
    Setting("Client.ini", "LOGINVIEW", "AUTHENTICATION_URL",
            Https("/auth/second-factor?TYPE=<TYPE>&USER_ID=<USER_ID>&OTP=<OTP>"));
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
  }
  // Answers each terms dialog and password prompt that opens, once, and counts them.
  struct DialogWatch {
    DialogWatch() {
      QObject::connect(&poll, &QTimer::timeout, [this] { Look(); });
      poll.start(10);
    }
    void Look() {
      CAcceptDialog* open = CAcceptDialog::OpenDialog();
      if (open != nullptr && open->m_hWnd != 0 && open->m_hWnd != lastTerms) {
        lastTerms = open->m_hWnd;
        ++terms;
        onTerms(*open);
      }
      CChangePwdDialog* prompt = CChangePwdDialog::OpenDialog();
      if (prompt != nullptr && prompt->m_hWnd != 0 && prompt->m_hWnd != lastPrompt) {
        lastPrompt = prompt->m_hWnd;
        ++prompts;
        prompt->EndDialog(IDCANCEL);
      }
    }
    QTimer poll;
    std::function<void(CAcceptDialog&)> onTerms;
    HWND lastTerms = 0;
    HWND lastPrompt = 0;
    int terms = 0;
    int prompts = 0;
  };
  static bool SecondFactorOpen() {
    CAuthenticationLoginDialog* dialog = CAuthenticationLoginDialog::OpenDialog();
    return dialog != nullptr && dialog->m_hWnd != 0;
  }
};

TEST_F(AccountChecksNetTest, TheRightOneTimePasswordLetsTheHeldSignInGoOn) {
  ASSERT_NO_FATAL_FAILURE(StartWithSecondFactor());
  bool heldWhileOpen = false;
  WhenReady(SecondFactorOpen, [&] {
    CAuthenticationLoginDialog& dialog = *CAuthenticationLoginDialog::OpenDialog();
    EXPECT_EQ(dialog.AccountField().GetText(), "kim");
    // The configuration's end came with "Passport" but waits for the answer.
    heldWhileOpen = CProcessor::GetInstance().IsHoldingLines() && !IsSignedInFlag() &&
                    !window_->MainView().IsWindowVisible();
    dialog.OtpField().SetText("12345");
    dialog.OnAuthenticate();
    EXPECT_EQ(dialog.LastNotice(), QStringLiteral(u"OTP 6자리를 입력하세요."));
    dialog.OtpField().SetText("123456");
    dialog.OnAuthenticate();
  });
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown(20000));
  EXPECT_TRUE(heldWhileOpen);
  EXPECT_TRUE(IsSignedInFlag());
  EXPECT_FALSE(CProcessor::GetInstance().IsHoldingLines());
}

TEST_F(AccountChecksNetTest, AFailedCancelledOrTimedOutSecondFactorEndsTheSignInWithItsText) {
  ASSERT_NO_FATAL_FAILURE(StartWithSecondFactor());
  const struct {
    const char* name;
    std::function<void(CAuthenticationLoginDialog&)> act;
    const char16_t* status;
  } cases[] = {
      {"a wrong one-time password",
       [](CAuthenticationLoginDialog& d) {
         d.OtpField().SetText("000000");
         d.OnAuthenticate();
       },
       u"OTP 번호가 올바르지 않습니다."},
      {"cancelled", [](CAuthenticationLoginDialog& d) { d.SendMessage(WM_COMMAND, ID_DIALOG_CANCEL); },
       u"아이디와 비밀번호를 입력하고 로그인 하세요"},
      {"timed out",
       [this](CAuthenticationLoginDialog&) {
         window_->LoginView().SendMessage(WM_TIMER, CLoginView::kSignInTimeoutTimer);
       },
       u"인증 시간이 초과되었습니다.\r\n다시 시도해 주시기 바랍니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WhenReady(SecondFactorOpen, [&c] { c.act(*CAuthenticationLoginDialog::OpenDialog()); });
    SignInBy("kim", "pass1234");
    ASSERT_TRUE(StatusBecomes(QString::fromUtf16(c.status), 20000));
    EXPECT_TRUE(Disconnected());
    EXPECT_FALSE(IsMainViewShownFlag());
    EXPECT_TRUE(form_.enabled);
    EXPECT_TRUE(PumpUntil([] { return !CProcessor::GetInstance().IsHoldingLines(); }, 5000)) << "dropped with the connection";
  }
}

TEST_F(AccountChecksNetTest, APendingFingerprintKeepsTheDialogOpenForAnotherTry) {
  ASSERT_NO_FATAL_FAILURE(StartWithSecondFactor());
  bool stayedOpen = false;
  WhenReady(SecondFactorOpen, [&] {
    CAuthenticationLoginDialog& dialog = *CAuthenticationLoginDialog::OpenDialog();
    dialog.OnChooseFingerprint();
    EXPECT_TRUE(dialog.OtpField().GetText().isEmpty());
    dialog.OnAuthenticate();
    EXPECT_EQ(dialog.StatusText(), QStringLiteral(u"생체인증을 진행해 주세요."));
    WhenReady([&dialog] { return !dialog.LastNotice().isEmpty(); }, [&dialog, &stayedOpen] {
      stayedOpen = dialog.m_hWnd != 0 && !dialog.IsBusy() &&
                   dialog.LastNotice() == QStringLiteral(u"휴대폰에서 인증을 완료해 주세요.");
      dialog.SendMessage(WM_COMMAND, ID_DIALOG_CANCEL);
    });
  });
  SignInBy("lee", "pass5678");
  ASSERT_TRUE(StatusBecomes(QStringLiteral(u"아이디와 비밀번호를 입력하고 로그인 하세요"), 20000));
  EXPECT_TRUE(stayedOpen);
  // The choice is remembered for the next dialog.
  EXPECT_EQ(ReadIniCached("LOGINVIEW", "AUTHENTICATION_TYPE", "Setting.ini", "OTP"), "FINGER_PRINT");
}

TEST_F(AccountChecksNetTest, TheForcedPasswordDialogChangesThePasswordAtTheService) {
  ASSERT_NO_FATAL_FAILURE(WriteAccountData());
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  bool changed = false;
  WhenReady([] { return CChangePwdDialog::OpenDialog() != nullptr && CChangePwdDialog::OpenDialog()->m_hWnd != 0; },
            [&] {
              CChangePwdDialog& dialog = *CChangePwdDialog::OpenDialog();
              EXPECT_FALSE(dialog.CancelButton().IsWindowVisible()) << "the forced mode";
              dialog.CurrentEdit().SetText("pass1234");
              dialog.NewEdit().SetText("abcd1234");
              dialog.ConfirmEdit().SetText("abcd1234");
              dialog.SendMessage(WM_COMMAND, ID_DIALOG_OK);
              EXPECT_EQ(dialog.LastNotice(), QStringLiteral(u"영문, 숫자, 특수문자를 혼합하여 9~12자리로 입력해주세요."));
              dialog.NewEdit().SetText(QStringLiteral(u"새 pass1!x"));
              dialog.ConfirmEdit().SetText(QStringLiteral(u"새 pass1!x"));
              dialog.SendMessage(WM_COMMAND, ID_DIALOG_OK);
              WhenReady([] { return GetLoginPassword() == QStringLiteral(u"새 pass1!x"); }, [&changed] { changed = true; });
            });
  window_->SendMessage(UM_PASSWORD_PROMPT, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return changed; }, 15000));
  EXPECT_EQ(GetLoginPassword(), QStringLiteral(u"새 pass1!x"));
  // The service changed it: the next sign-in needs the new password.
  window_->SendMessage(WM_COMMAND, ID_MENU_LOGOUT, 0);
  ASSERT_TRUE(PumpUntil([this] { return window_->LoginView().IsWindowVisible(); }, 10000));
  SignInBy("kim", QStringLiteral(u"새 pass1!x"));
  EXPECT_TRUE(MainViewShown());
}

// The account check is the sign-in's own, asked by the users tab at the end of the first
// organisation load: han still has to accept the terms and signs in with the initial
// password (the id, as the server configures none). He meets the terms once, and the
// prompt follows the reported acceptance once; nothing else starts a check beside it.
TEST_F(AccountChecksNetTest, ASignInMeetsTheTermsOnceAndThePasswordPromptFollows) {
  ASSERT_NO_FATAL_FAILURE(WriteAccountData());
  ASSERT_NO_FATAL_FAILURE(StartServer());
  Setting("Client.ini", "CLIENT", "USE_ACCEPT_INFO", "Y");
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  DialogWatch watch;
  watch.onTerms = [](CAcceptDialog& dialog) {
    EXPECT_FALSE(dialog.OkButton().IsWindowEnabled()) << "nothing chosen yet";
    dialog.SendMessage(WM_COMMAND, 1004);
    dialog.SendMessage(WM_COMMAND, 1003);
    EXPECT_TRUE(dialog.IsAgreeChecked());
    EXPECT_FALSE(dialog.IsDeclineChecked());
    dialog.SendMessage(WM_COMMAND, ID_DIALOG_OK);
  };
  SignInBy("han", "han");
  ASSERT_TRUE(MainViewShown());
  ASSERT_TRUE(PumpUntil([&] { return watch.prompts == 1 && CChangePwdDialog::OpenDialog() == nullptr; }, 20000));
  EXPECT_EQ(watch.terms, 1);
  QFile consents(Data() + "/consents.json");
  ASSERT_TRUE(consents.open(QIODevice::ReadOnly));
  EXPECT_TRUE(consents.readAll().contains("\"han\""));
  // The next login's record says the terms are accepted: no terms, only the prompt.
  window_->SendMessage(WM_COMMAND, ID_MENU_LOGOUT, 0);
  ASSERT_TRUE(PumpUntil([this] { return window_->LoginView().IsWindowVisible(); }, 10000));
  SignInBy("han", "han");
  ASSERT_TRUE(MainViewShown());
  ASSERT_TRUE(PumpUntil([&] { return watch.prompts == 2 && CChangePwdDialog::OpenDialog() == nullptr; }, 20000));
  EXPECT_EQ(watch.terms, 1);
}

TEST_F(AccountChecksNetTest, DecliningTheTermsEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(WriteAccountData());
  ASSERT_NO_FATAL_FAILURE(StartServer());
  Setting("Client.ini", "CLIENT", "USE_ACCEPT_INFO", "Y");
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  QStringList fields;
  for (int i = 0; i < 19; ++i) fields << "0";
  SetMyNameRecord(fields.join('#'));
  WhenReady([] { return CAcceptDialog::OpenDialog() != nullptr; }, [] {
    CAcceptDialog& dialog = *CAcceptDialog::OpenDialog();
    dialog.SendMessage(WM_COMMAND, 1004);
    dialog.SendMessage(WM_COMMAND, ID_DIALOG_OK);
  });
  window_->SendMessage(UM_CHECK_ACCOUNT, 0, 0);
  EXPECT_TRUE(PumpUntil([this] { return window_->IsClosing(); }, 10000));
}

TEST_F(AccountChecksNetTest, ANameWithOneAccountSignsInAtOnceAndWithTwoOffersThem) {
  ASSERT_NO_FATAL_FAILURE(WriteAccountData());
  ASSERT_NO_FATAL_FAILURE(StartServer());
  Setting("Client.ini", "LOGINOPTION", "NAMELOGIN", "Y");
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  CUSkinComboBox idField;
  ASSERT_TRUE(idField.Create(WS_CHILD | WS_VISIBLE, CRect(20, 200, 300, 230), &window_->LoginView(), 1001));
  LoginFormFields fields = form_.Fields();
  fields.idField = [&idField]() -> CWnd* { return &idField; };
  window_->LoginView().SetFormFields(fields);

  SignInBy(QStringLiteral(u"김민수"), "pass1234");
  ASSERT_TRUE(MainViewShown());
  EXPECT_EQ(GetMyUserId(), "kim");
  window_->SendMessage(WM_COMMAND, ID_MENU_LOGOUT, 0);
  ASSERT_TRUE(PumpUntil([this] { return window_->LoginView().IsWindowVisible(); }, 10000));

  int offered = 0;
  qv::SetPopupMenuHook([&offered](QMenu* open) {
    offered = static_cast<int>(open->actions().size());
    open->actions().at(1)->trigger();  // the second 박지훈
  });
  SignInBy(QStringLiteral(u"박지훈"), "pw");
  ASSERT_TRUE(MainViewShown());
  EXPECT_EQ(offered, 2);
  EXPECT_EQ(GetMyUserId(), "choi");
}

TEST_F(AccountChecksNetTest, ClosingTheCandidateMenuEndsTheNameSignIn) {
  ASSERT_NO_FATAL_FAILURE(WriteAccountData());
  ASSERT_NO_FATAL_FAILURE(StartServer());
  Setting("Client.ini", "LOGINOPTION", "NAMELOGIN", "Y");
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  CUSkinComboBox idField;
  ASSERT_TRUE(idField.Create(WS_CHILD | WS_VISIBLE, CRect(20, 200, 300, 230), &window_->LoginView(), 1001));
  LoginFormFields fields = form_.Fields();
  fields.idField = [&idField]() -> CWnd* { return &idField; };
  window_->LoginView().SetFormFields(fields);
  qv::SetPopupMenuHook([](QMenu* open) { open->close(); });
  SignInBy(QStringLiteral(u"박지훈"), "pw");
  ASSERT_TRUE(StatusBecomes(QStringLiteral(u"사용자를 선택해주세요.")));
  EXPECT_TRUE(form_.enabled);
  EXPECT_TRUE(GetMyName().isEmpty());
  EXPECT_TRUE(Disconnected());
}

TEST_F(AccountChecksNetTest, APassportSignInSendsThePreparedCommand) {
  ASSERT_NO_FATAL_FAILURE(WriteAccountData());
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  ::PostMessage(window_->LoginView().m_hWnd, UM_PASSPORT_LOGIN, 0,
                reinterpret_cast<LPARAM>(NewHeapStringCopy("Login\tlee\tpass5678\t[PC]\tPC\t0\t\t")));
  ASSERT_TRUE(MainViewShown(20000));
  EXPECT_TRUE(IsPassportSignInFlag());
  EXPECT_TRUE(server_.WaitForReceived("Login\tlee\t******", 1000));
}

}  // namespace
