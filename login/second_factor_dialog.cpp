#include "login/second_factor_dialog.h"

#include <QUrl>
#include <thread>

#include "common/alert_box.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "login/login_view.h"
#include "net/http_exchange.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/signin_values.h"
#include "platform/text_codec.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/skin_edit_messages.h"

namespace {

CAuthenticationLoginDialog* g_open = nullptr;
HWND g_loginView = 0;

constexpr UINT kOtpOptionId = 1003;
constexpr UINT kFingerprintOptionId = 1004;
constexpr UINT kAccountFieldId = 1005;
constexpr UINT kOtpFieldId = 1006;
constexpr UINT kLoginButtonId = 1007;
constexpr COLORREF kReadOnlyBack = RGB(234, 234, 234);

CString AuthenticationType() { return ReadIniCached("LOGINVIEW", "AUTHENTICATION_TYPE", "Setting.ini", "OTP"); }

void PostLoginResultText(const CString& text) {
  qv::PostOwnedInLParam(g_loginView, UM_LOGIN_RESULT, SIGNIN_SERVER_TEXT, std::make_unique<CString>(text));
}

}  // namespace

const CString& SecondFactorDialogTitle() {
  static const CString title = QStringLiteral(u"2차 인증");
  return title;
}

bool IsSecondFactorDialogOpen() { return g_open != nullptr; }

CString SecondFactorUrl(const CString& urlTemplate, bool fingerprint, const CString& userId, const CString& otp) {
  CString url = urlTemplate;
  url.replace("<TYPE>", fingerprint ? "1" : "0");
  url.replace("<USER_ID>", UrlEncodeMultiByte(qv::ToAnsi(userId)));
  url.replace("<OTP>", UrlEncodeMultiByte(qv::ToAnsi(otp)));
  return url;
}

BEGIN_MESSAGE_MAP(CAuthenticationLoginDialog, CUSkinDialog)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_COMMAND(kOtpOptionId, &CAuthenticationLoginDialog::OnChooseOtp)
  ON_COMMAND(kFingerprintOptionId, &CAuthenticationLoginDialog::OnChooseFingerprint)
  ON_COMMAND(kLoginButtonId, &CAuthenticationLoginDialog::OnAuthenticate)
  ON_MESSAGE(UM_HTTP_RESULT, &CAuthenticationLoginDialog::OnHttpResult)
  ON_MESSAGE(UM_EDIT_KEY, &CAuthenticationLoginDialog::OnFieldNotify)
END_MESSAGE_MAP()

CAuthenticationLoginDialog::CAuthenticationLoginDialog(CWnd* parent, const CString& title, const CString& userId,
                                                       int standardButtons)
    : CUSkinDialog(300, 200, parent, RGB(255, 255, 255), title, FALSE),
      userId_(userId),
      title_(title),
      standardButtons_(standardButtons) {}

CAuthenticationLoginDialog::~CAuthenticationLoginDialog() {
  if (g_open == this) g_open = nullptr;
}

CAuthenticationLoginDialog* CAuthenticationLoginDialog::OpenDialog() { return g_open; }

int CAuthenticationLoginDialog::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinDialog::OnCreate(cs) == -1) return -1;
  g_open = this;
  otpOption_.Create(QStringLiteral(u"모바일 OTP"), WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, CRect(0, 0, 100, 26), this,
                    kOtpOptionId);
  fingerprintOption_.Create(QStringLiteral(u"생체인증"), WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON,
                            CRect(0, 0, 100, 26), this, kFingerprintOptionId);
  const auto label = [this](CUSkinLabel& control, const CString& text) {
    control.CreateLabel(CRect(0, 0, 30, 26), this, 0xFFFFFFFF, 0xFF333333, 16, 0, FALSE, CString());
    control.SetText(text);
  };
  label(accountLabel_, QStringLiteral(u"계정"));
  label(otpLabel_, "OTP");
  label(statusLabel_, CString());
  const auto field = [this](CUSkinEdit& control, UINT id) {
    control.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(0, 0, 100, 26), this, id);
    control.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                       GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(51, 51, 51), 18, 0, FALSE,
                       CString(), RGB(170, 170, 170), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
  };
  field(accountField_, kAccountFieldId);
  field(otpField_, kOtpFieldId);
  otpField_.SetLimitText(6);
  loginButton_.Create(QStringLiteral(u"로그인"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 30), this, kLoginButtonId);
  loginButton_.SetSkin(GetSkinImagePath("form_btn_blue.png"), RGB(255, 255, 255), RGB(255, 255, 255), 14, TRUE);
  accountField_.SetText(userId_);
  accountField_.SetEditable(FALSE);
  accountField_.SetTextColors(kReadOnlyBack, RGB(51, 51, 51));
  if (AuthenticationType() == "FINGER_PRINT") {
    OnChooseFingerprint();
  } else {
    OnChooseOtp();
  }
  return 0;
}

BOOL CAuthenticationLoginDialog::OnInitDialog() {
  CUSkinDialog::OnInitDialog();
  SetWindowText(title_);
  if (standardButtons_ == 0) {
    CloseButton().ShowWindow(SW_HIDE);
    CancelButton().ShowWindow(SW_HIDE);
  }
  return TRUE;
}

void CAuthenticationLoginDialog::OnSize(UINT type, int cx, int cy) {
  CUSkinDialog::OnSize(type, cx, cy);
  if (otpField_.m_hWnd == 0) return;
  const int h = cx / 2;
  otpOption_.MoveWindow(28, 20, h - 28, 26);
  fingerprintOption_.MoveWindow(h + 26, 20, cx - h - 36, 26);
  accountLabel_.MoveWindow(28, 60, 30, 26);
  accountField_.MoveWindow(78, 60, cx - 116, 26);
  otpLabel_.MoveWindow(28, 90, 30, 26);
  otpField_.MoveWindow(78, 90, cx - 116, 26);
  statusLabel_.MoveWindow(28, 120, cx - 66, 26);
  const int w = 60;
  loginButton_.MoveWindow(h - w - 5, cy - 41, w, 30);
  if (standardButtons_ == 0) {
    OkButton().ShowWindow(SW_HIDE);
    CloseButton().MoveWindow(h - 35, cy - 41, 60, 30);
  }
}

void CAuthenticationLoginDialog::OnChooseOtp() {
  if (busy_ != 0) return;
  WriteUserIni("LOGINVIEW", "AUTHENTICATION_TYPE", "OTP", "Setting.ini");
  fingerprint_ = false;
  otpOption_.SetCheck(1);
  fingerprintOption_.SetCheck(0);
  otpField_.SetEditable(TRUE);
  otpField_.SetTextColors(RGB(255, 255, 255), RGB(51, 51, 51));
}

void CAuthenticationLoginDialog::OnChooseFingerprint() {
  if (busy_ != 0) return;
  WriteUserIni("LOGINVIEW", "AUTHENTICATION_TYPE", "FINGER_PRINT", "Setting.ini");
  fingerprint_ = true;
  otpOption_.SetCheck(0);
  fingerprintOption_.SetCheck(1);
  otpField_.SetEditable(FALSE);
  otpField_.SetTextColors(kReadOnlyBack, RGB(51, 51, 51));
  otpField_.SetText(CString());
}

void CAuthenticationLoginDialog::Notice(const CString& text) {
  lastNotice_ = text;
  ShowAlertBox(text, m_hWnd);
}

void CAuthenticationLoginDialog::EnableInputs(bool enable) {
  if (!fingerprint_) {
    otpField_.SetEditable(enable ? TRUE : FALSE);
    otpField_.SetTextColors(enable ? RGB(255, 255, 255) : kReadOnlyBack, RGB(51, 51, 51));
  }
  loginButton_.EnableWindow(enable ? TRUE : FALSE);
  OkButton().EnableWindow(enable ? TRUE : FALSE);
  otpOption_.EnableWindow(enable ? TRUE : FALSE);
  fingerprintOption_.EnableWindow(enable ? TRUE : FALSE);
}

void CAuthenticationLoginDialog::OnAuthenticate() {
  const CString otp = otpField_.GetText();
  if (!fingerprint_ && otp.isEmpty()) {
    Notice(CResourceMgr::GetInstance().GetString("ST_INPUT_AUTHENTICATION_OTP", QStringLiteral(u"OTP 를 입력해주세요.")));
    return;
  }
  if (!fingerprint_ && otp.size() <= 5) {
    Notice(QStringLiteral(u"OTP 6자리를 입력하세요."));
    return;
  }
  EnableInputs(false);
  statusLabel_.SetText(fingerprint_ ? QStringLiteral(u"생체인증을 진행해 주세요.") : QStringLiteral(u"인증 중입니다."));
  StartAuthentication();
}

// The POST carries the one-time password: the web exchange checks an https service's
// certificate, and only the address without its query reaches the debug log.
void CAuthenticationLoginDialog::StartAuthentication() {
  const CString urlTemplate = ReadSetting("LOGINVIEW", "AUTHENTICATION_URL", "Client.ini", CString());
  if (urlTemplate.isEmpty()) return;
  busy_ = 1;
  const CString url = SecondFactorUrl(urlTemplate, fingerprint_, accountField_.GetText(), otpField_.GetText());
  const int question = url.indexOf('?');
  const std::string address = (question >= 0 ? url.left(question) : url).toStdString();
  const std::string body = question >= 0 ? qv::ToAnsi(url.mid(question + 1)).toStdString() : std::string();
  const HWND dialog = m_hWnd;
  const CString userId = GetMyUserId();
  std::thread([address, body, dialog, userId] {
    const QUrl parsed(QString::fromStdString(address));
    qv::net::HttpRequestSpec request = qv::net::MakeLegacyPost(address, body, parsed.host().toStdString());
    request.headers.AddIfAbsent("Content-Type", "application/x-www-form-urlencoded");
    request.totalTimeoutMs = 30000;
    std::string reply;
    const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, reply);
    if (!outcome.Completed()) return;  // left busy: the login view's time-out closes the dialog
    if (outcome.head.status != 200) {
      qv::SendOwned(dialog, UM_HTTP_RESULT,
                    std::make_unique<CString>(QStringLiteral(u"인증에 실패하였습니다.\r\n다시 시도해 주시기 바랍니다.")), 0);
      return;
    }
    const CString text = QString::fromUtf8(reply.data(), static_cast<int>(reply.size())).trimmed();
    const CString result = GetJsonString(text, "result");
    const CString message = GetJsonString(text, "message");
    if (GetJsonString(text, "userId") == userId && result == "success") {
      qv::PostOwned(dialog, UM_HTTP_RESULT, std::make_unique<CString>(message), 1);
    } else if (result == "retry") {
      qv::PostOwned(dialog, UM_HTTP_RESULT, std::make_unique<CString>(message), 2);
    } else {
      qv::SendOwned(dialog, UM_HTTP_RESULT, std::make_unique<CString>(message), 0);
    }
  }).detach();
}

LRESULT CAuthenticationLoginDialog::OnHttpResult(WPARAM wParam, LPARAM lParam) {
  const CString message = qv::TakePostedValue<CString>(wParam);
  EnableInputs(true);
  if (CWnd* view = CWnd::FromHandle(g_loginView)) {
    if (auto* loginView = dynamic_cast<CLoginView*>(view)) loginView->HideLoading();
  }
  statusLabel_.SetText(CString());
  busy_ = 0;
  if (ended_) return 0;
  if (lParam == 1) {
    SetSecondFactorRequired(false);
    ended_ = true;
    EndDialog(IDOK);
    return 0;
  }
  if (lParam == 2) {
    SetSecondFactorRequired(true);
    Notice(message);
    return 0;
  }
  SetSecondFactorRequired(true);
  EndWithLoginResult(message);
  return 0;
}

void CAuthenticationLoginDialog::EndWithLoginResult(const CString& text) {
  if (ended_) return;
  ended_ = true;
  EndDialog(IDCANCEL);
  PostLoginResultText(text);
}

void CAuthenticationLoginDialog::OnClose() {
  CloseWindowByClassOrTitle(CString(), lastNotice_);
  SetSecondFactorRequired(true);
  EndWithLoginResult(QStringLiteral(u"인증 시간이 초과되었습니다.\r\n다시 시도해 주시기 바랍니다."));
}

void CAuthenticationLoginDialog::OnCancel() {
  SetSecondFactorRequired(true);
  EndWithLoginResult(CResourceMgr::GetInstance().GetString(
      "ST_PLEASE_LOGIN", QStringLiteral(u"아이디와 비밀번호를 입력하고 로그인 하세요")));
}

BOOL CAuthenticationLoginDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return TRUE;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && !fingerprint_) OnAuthenticate();
  return CUSkinDialog::PreTranslateMessage(msg);
}

void CAuthenticationLoginDialog::SetInitialFocus() {
  if (!fingerprint_) otpField_.SetFocus();
}

// Tab in a field: the edit names itself (its frame object) in wParam.
LRESULT CAuthenticationLoginDialog::OnFieldNotify(WPARAM wParam, LPARAM) {
  if (reinterpret_cast<const CUSkinEdit*>(wParam) == &otpField_) loginButton_.SetFocus();
  return 0;
}

void RunSecondFactor(CWnd* mainWindow, HWND loginView, const CString& userId) {
  g_loginView = loginView;
  if (auto* view = dynamic_cast<CLoginView*>(CWnd::FromHandle(loginView))) {
    view->HideLoading();
    view->Invalidate();
  }
  if (HWND old = FindWindow(CString(), SecondFactorDialogTitle())) ::SendMessage(old, WM_CLOSE, 0, 0);
  CAuthenticationLoginDialog dialog(mainWindow, SecondFactorDialogTitle(), userId, 0);
  if (dialog.DoModal() != IDOK) return;
  // The sign-in reply once more, now without the second factor, then what waited.
  CProcessor& processor = CProcessor::GetInstance();
  processor.Dispatch("Passport", CStringArray());
  processor.ReleaseHeldLines();
}
