// Certificate registration against the development server: the main view's menu
// command opens the window over the test login module's certificates, the register
// button posts the files and the password over https, and the service's answer and the
// server's line are shown; an address that is not https is never contacted.
#include <QFile>
#include <poll.h>

#include "app/signin_fixture.h"
#include "common/alert_box.h"
#include "common/window_kinds.h"
#include "login/gpki_register.h"
#include "login/login_module.h"
#include "platform/window/window_api.h"
#include "support/loopback_listener.h"

namespace {

using qvtest::PumpUntil;

constexpr char kSuccessText[] = "인증서 등록이 완료되었습니다.";

class GpkiRegisterNetTest : public qvtest::SignInFixture {
 protected:
  void SetUp() override {
    SignInFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    SignInBy("kim", "pass1234");
    ASSERT_TRUE(MainViewShown());
    InstallModule();
  }
  void TearDown() override {
    if (CGpkiRegister* open = CGpkiRegister::OpenWindow()) open->DestroyWindow();
    LoginModule::Instance().ForgetForTests();
    SignInFixture::TearDown();
  }
  // Two certificates; the first one's files are a 20-byte certificate and a key.
  void InstallModule() {
    LoginModule::Instance().ForgetForTests();
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_FAKE_LOGIN_MODULE_PATH), folders_->ProgramDir() + "fake_login_module.so"));
    qputenv("QV_FAKE_LOGIN_MODULE", folders_->Path("module.json").toUtf8());
    certificate_ = folders_->Path("signCert.der");
    key_ = folders_->Path("signPri.key");
    WriteFile(certificate_, QByteArray(20, '\x30'));
    WriteFile(key_, QByteArray(37, '\x5a'));
    WriteModuleConfig(key_);
    Setting("Client.ini", "LOGINVIEW", "LOGIN_DLL", "fake_login_module");
    Setting("Client.ini", "AUTHORIZATION", "GPKI_REGIST", Https("/gpki/regist"));
  }
  void WriteModuleConfig(const QString& keyPath) {
    WriteFile(folders_->Path("module.json"),
              QString(R"json({"buffers": {"GetGpkiList": ["김민수(행정안전부)", "김민수(예비)"],
                "GetGpkiCertPath": ["%1", "/nonexistent"], "GetGpkiKeyPath": ["%2", "/nonexistent"]}})json")
                  .arg(certificate_, keyPath)
                  .toUtf8());
  }
  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  CGpkiRegister* OpenByMenu() {
    window_->MainView().SendMessage(WM_COMMAND, ID_MENU_GPKI_REGIST, 0);
    return CGpkiRegister::OpenWindow();
  }
  void Register(CGpkiRegister* window, const CString& password) {
    window->PasswordEdit().SetText(password);
    window->SendMessage(WM_COMMAND, CGpkiRegister::kRegisterButtonId, 0);
  }
  bool NoticeShown(CGpkiRegister* window, const CString& text, int timeoutMs = 10000) {
    return PumpUntil([&] { return FindAlertBox(text, window->m_hWnd) != nullptr; }, timeoutMs);
  }
  void CloseNotice(CGpkiRegister* window, const CString& text) {
    IOpenFrame* box = FindAlertBox(text, window->m_hWnd);
    ASSERT_NE(box, nullptr);
    ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
  }

  QString certificate_;
  QString key_;
};

TEST_F(GpkiRegisterNetTest, TheMenuCommandListsTheModulesCertificatesAndASecondOpeningClosesTheFirst) {
  CGpkiRegister* first = OpenByMenu();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsWindowVisible());
  CRect rect;
  first->GetWindowRect(&rect);
  EXPECT_EQ(rect.Size(), CSize(CGpkiRegister::kWidth, CGpkiRegister::kHeight));
  ASSERT_EQ(first->CertificateList().GetCount(), 2);
  EXPECT_EQ(first->CertificateList().GetCurSel(), 0);
  EXPECT_EQ(first->CertificateList().GetItemText(1), QStringLiteral(u"김민수(예비)"));
  const HWND firstHandle = first->m_hWnd;
  CGpkiRegister* second = OpenByMenu();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->m_hWnd, firstHandle);
  EXPECT_FALSE(::IsWindow(firstHandle));
  EXPECT_EQ(second->CertificateCount(), 2);
}

TEST_F(GpkiRegisterNetTest, TabWalksListPasswordRegisterCancelAndBack) {
  CGpkiRegister* window = OpenByMenu();
  ASSERT_NE(window, nullptr);
  // Another test window may still hold the activation: the list's focus shows once the
  // window is the active one.
  ::SetForegroundWindow(window->m_hWnd);
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == window->CertificateList().m_hWnd; }));
  window->SendMessage(UM_EDIT_KEY, reinterpret_cast<WPARAM>(&window->CertificateList()), 0);
  EXPECT_TRUE(window->PasswordEdit().InnerEdit().m_hWnd == ::GetFocus() || window->PasswordEdit().m_hWnd == ::GetFocus());
  window->SendMessage(UM_EDIT_KEY, reinterpret_cast<WPARAM>(&window->PasswordEdit()), 0);
  EXPECT_EQ(::GetFocus(), window->RegisterButton().m_hWnd);
  window->SendMessage(UM_BUTTON_TAB, reinterpret_cast<WPARAM>(&window->RegisterButton()), 0);
  EXPECT_EQ(::GetFocus(), window->CancelButton().m_hWnd);
  window->SendMessage(UM_BUTTON_TAB, reinterpret_cast<WPARAM>(&window->CancelButton()), 0);
  EXPECT_EQ(::GetFocus(), window->CertificateList().m_hWnd);
}

TEST_F(GpkiRegisterNetTest, ARegistrationTheServiceAcceptsClosesTheWindowWithTheNotice) {
  CGpkiRegister* window = OpenByMenu();
  ASSERT_NE(window, nullptr);
  const HWND handle = window->m_hWnd;
  Register(window, QStringLiteral(u"인증서암호 1"));
  ASSERT_TRUE(NoticeShown(window, QString::fromUtf8(kSuccessText)));
  EXPECT_TRUE(window->IsRegistered());
  // The server's "GPKIRegistComplete" to the session says the same: one notice.
  PumpUntil([] { return false; }, 500);
  int notices = 0;
  for (IOpenFrame* frame : OpenFrameWindows()) {
    if (frame->GetWindowKind() == WINDOW_KIND_ALERT) notices += frame->GetWindowKeys().value(0) == kSuccessText;
  }
  EXPECT_EQ(notices, 1);
  ASSERT_NO_FATAL_FAILURE(CloseNotice(window, QString::fromUtf8(kSuccessText)));
  EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(handle); }, 5000));
  EXPECT_EQ(CGpkiRegister::OpenWindow(), nullptr);
}

TEST_F(GpkiRegisterNetTest, ARefusedRegistrationShowsTheServicesTextAndTheWindowStays) {
  WriteModuleConfig("/nonexistent/signPri.key");  // no key file: an empty key goes out
  CGpkiRegister* window = OpenByMenu();
  ASSERT_NE(window, nullptr);
  const HWND handle = window->m_hWnd;
  Register(window, "pw");
  const CString refusal = QStringLiteral(u"인증서 정보가 올바르지 않습니다.");
  ASSERT_TRUE(NoticeShown(window, refusal));
  EXPECT_FALSE(window->IsRegistered());
  ASSERT_NO_FATAL_FAILURE(CloseNotice(window, refusal));
  PumpUntil([] { return false; }, 500);
  EXPECT_TRUE(::IsWindow(handle));
}

TEST_F(GpkiRegisterNetTest, NothingIsSentWithoutAPasswordOrOverPlainHttp) {
  const qvtest::LoopbackListener listener = qvtest::ListenOnLoopback(4);
  ASSERT_GE(listener.fd, 0);
  CGpkiRegister* window = OpenByMenu();
  ASSERT_NE(window, nullptr);
  Register(window, CString());
  EXPECT_TRUE(NoticeShown(window, QStringLiteral(u"인증서 비밀번호가 올바르지 않습니다"), 2000));
  for (const char* scheme : {"http", "HTTP"}) {
    SCOPED_TRACE(scheme);
    Setting("Client.ini", "AUTHORIZATION", "GPKI_REGIST",
            QString("%1://127.0.0.1:%2/gpki/regist").arg(scheme).arg(listener.port));
    Register(window, "pw");
    EXPECT_FALSE(window->LastNotice().isEmpty());
    EXPECT_TRUE(window->LastNotice().contains("https"));
  }
  pollfd waiting{listener.fd, POLLIN, 0};
  EXPECT_EQ(poll(&waiting, 1, 300), 0) << "the plain address was contacted";
  close(listener.fd);
  EXPECT_FALSE(window->IsRegistered());
}

}  // namespace
