// The login view's sign-in controller: from the login press (or an automatic sign-in)
// to the main window's connect, and the view's sign-in timers.
#include "common/site_code.h"
#include "common/alert_box.h"
#include "common/sign_on_token.h"
#include "common/string_cipher.h"
#include "common/web_tokens.h"
#include "login/login_host.h"
#include "login/saved_password.h"
#include "common/launch_values.h"
#include "common/messenger_mgr.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "platform/text_codec.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "login/login_view.h"
#include "login/module_texts.h"
#include "login/second_factor_dialog.h"
#include "net/http_post.h"
#include "net/net_messages.h"
#include "net/signin_values.h"
#include "platform/window/window_api.h"
#include "storage/data_migrations.h"
#include "platform/window/owned_post.h"

namespace {


CStringArray ServerIniPieces() {
  CString value;
  ReadProfileText(GetProgramFolder() + "Server.ini", "SERVER", "IP", CString(), value, 1024);
  return value.isEmpty() ? CStringArray() : value.split(',');
}

bool NameLogin() { return ReadIniCached("LOGINOPTION", "NAMELOGIN", "Client.ini", CString()) == "Y"; }

bool LaunchPairComplete(const LaunchValues& launch) {
  return !launch.launchLoginId.isEmpty() && !launch.launchLoginKey.isEmpty();
}

bool KeepPasswordEdition() { return GetSiteCode() == "SITE03"; }
bool EncodedCredentialsEdition() { return GetSiteCode() == "SITE29"; }

// The module entries take the ID and the password in buffers of 128 UTF-16 units;
// a longer text is cut to fit with its terminator.
std::u16string ModuleBuffer(const CString& text) {
  std::u16string buffer(128, u'\0');
  const std::u16string value = text.left(127).toStdU16String();
  std::copy(value.begin(), value.end(), buffer.begin());
  return buffer;
}


// The encoded-credentials edition's form of an ID or a password on the wire.
CString EncodedCredential(const CString& text) {
  std::string cipher;
  SeedEncryptString(text, cipher);
  return QString::fromLatin1(QByteArray::fromStdString(Base64EncodeAnsi(cipher)));
}


// Bit 0: the company code joins the id; bit 1: a company must be chosen.
int CompanyOptions() { return ReadSetting("LOGINVIEW", "COMPANY_OPTION", "Client.ini", "1").toInt(); }

}  // namespace

int CLoginView::SignInTimeoutMs(bool nameLogin, int serverPieces, bool secondFactorUrl) {
  if (nameLogin) return 0;
  if (secondFactorUrl) return 60000;
  return serverPieces > 0 ? 30000 : 20000;
}

CString CLoginView::CompanyLoginId(const CString& id, const CString& companyCode) {
  return companyCode.size() < 2 ? id + "@0" + companyCode : id + "@" + companyCode;
}

void CLoginView::OnLoginButton() {
  typedSignIn_ = 1;
  SubmitLogin();
}

void CLoginView::EnsureFormFields() {
  if (form_.idText || !HasControl(idField_)) return;
  form_.idText = [this] { return idField_.GetText(); };
  form_.setIdText = [this](const CString& text) { SetIdFieldText(text); };
  form_.passwordText = [this] { return PasswordFieldText(); };
  form_.setPasswordText = [this](const CString& text) { SetPasswordFieldText(text); };
  if (HasControl(otpField_)) {
    form_.otpText = [this] { return otpField_.GetText(); };
    form_.setOtpText = [this](const CString& text) { otpField_.SetText(text); };
  }
  const auto box = [this](CUSkinCheckBox& control) {
    return [this, &control] { return HasControl(control) ? (IsBoxChecked(control) ? 1 : 0) : -1; };
  };
  form_.saveIdBox = box(saveIdBox_);
  form_.savePasswordBox = box(savePasswordBox_);
  form_.autoLoginBox = box(autoLoginBox_);
  if (HasControl(companyField_)) form_.companyCode = [this] { return companyCode_; };
  form_.idField = [this]() -> CWnd* { return &idField_; };
}

// Enter in a field: the ID field hands on to the password, the password field (or
// the OTP field after it) signs in unless a sign-in is already running.
LRESULT CLoginView::OnEditEnter(WPARAM wParam, LPARAM) {
  const auto* from = reinterpret_cast<const CWnd*>(wParam);
  const bool otpInUse = HasControl(otpField_);
  if (from == &idField_) {
    passwordField_.SetFocus();
    return 0;
  }
  if (from == &passwordField_ && otpInUse) {
    otpField_.SetFocus();
    return 0;
  }
  if (from == &passwordField_ || from == &otpField_) {
    typedSignIn_ = 1;
    if (signInBusy_ == 0) SubmitLogin();
  }
  return 0;
}

void CLoginView::ShowLoginStatus(const CString& text) { qv::SpeakText(text.isEmpty() ? GetLoginStatus() : text); }

void CLoginView::ShowStatusText(const CString& text) {
  if (module_.SetLoginStatus) {
    SetLoginStatus(text);
    ShowLoginStatus(text);
    return;
  }
  SetStatusText(text);
  ShowLoginStatus(CString());
}

void CLoginView::ShowLoading() {
  if (module_.ShowLoadingFnc) {
    module_.ShowLoadingFnc();
    return;
  }
  loading_ = true;
  CRect client;
  GetClientRect(&client);
  const int t = 100;
  PlayAnimation(GetSkinImagePath("loading_login.gif"), client.Width() / 2, t + (client.Height() / 2 - 50 - t) / 2);
}

void CLoginView::HideLoading() {
  loading_ = false;
  if (module_.HideLoadingFnc) {
    module_.HideLoadingFnc();
    return;
  }
  DeleteAnimation();
}

bool CLoginView::AnyModuleSignOnResolved() const {
  return module_.GetSite69SSOLogin || module_.Site70InitWithMessage || module_.API_GetLoginUserInfoFnc ||
         module_.SoldenAPI_GetLoginUserInfoFnc;
}

void CLoginView::SubmitLogin() {
  EnsureFormFields();
  signInBusy_ = 1;
  ILoginHost* mainWindow = LoginHostOf(this);
  if (!GetSsoLinkId().isEmpty()) {
    if (!IsSite11Edition()) ShowStatusText(QStringLiteral(u"로그인 중입니다"));
    if (mainWindow != nullptr) mainWindow->Connect(GetSsoLinkId(), SignOnMarker());
    return;
  }
  if (!GetPassportLoginId().isEmpty()) {
    if (!IsSite11Edition()) ShowStatusText(QStringLiteral(u"로그인 중입니다"));
    LaunchValues launch = qv::GetLaunchValues();
    const CString password = launch.passportLoginPassword.isEmpty() ? SignOnMarker() : launch.passportLoginPassword;
    if (mainWindow != nullptr) mainWindow->Connect(launch.passportLoginId, password);
    launch.passportLoginId.clear();
    qv::SetLaunchValues(launch);
    return;
  }
  if (module_.CheckTotalSSOLoginFnc) {
    std::u16string id(1024, u'\0'), message(2048, u'\0');
    if (module_.CheckTotalSSOLoginFnc(id.data(), message.data()) == 1) {
      SetField(form_.setIdText, ModuleBufferText(id));
      PostProcessLogin(FieldText(form_.idText), SignOnMarker());
      return;
    }
  }
  const auto refuse = [this](const CString& text) {
    signInBusy_ = 0;
    EnableLoginForm(true);
    ShowAlertBox(text, GetParent() != nullptr ? GetParent()->m_hWnd : m_hWnd);
  };
  const bool companyLogin = static_cast<bool>(form_.companyCode);
  if (companyLogin && (CompanyOptions() & 2) != 0 && FieldText(form_.companyCode) == "000") {
    refuse(QStringLiteral(u"기관을 설정해주세요."));
    return;
  }
  const CString id = FieldText(form_.idText);
  const CString password = FieldText(form_.passwordText);
  CResourceMgr& texts = CResourceMgr::GetInstance();
  if (id.isEmpty()) {
    refuse(texts.GetString("ST_INPUT_ID", QStringLiteral(u"아이디를 입력하세요")));
    return;
  }
  if (password.isEmpty()) {
    refuse(texts.GetString("ST_INPUT_PASSWORD", QStringLiteral(u"비밀번호를 입력하세요")));
    return;
  }
  if (form_.otpText && FieldText(form_.otpText).isEmpty()) {
    refuse(texts.GetString("ST_INPUT_AUTHENTICATION_OTP", QStringLiteral(u"OTP 를 입력해주세요.")));
    return;
  }
  const CString checkUrl = ReadSetting("LOGINVIEW", "LOGIN_CHECK_URL", "Client.ini", CString());
  if (RunModulePreCheck(id, password)) return;
  if (module_.ParticularLogin) {
    CheckWithSiteSignOn(id, password);
    return;
  }
  if (checkUrl.isEmpty()) {
    PostProcessLogin(id, password);
    return;
  }
  WebCheckThenSignIn(id, password, checkUrl);
}

// The outside module's check of a typed ID and password: the simple form's or
// SITE69's entry, or the vendor's entry with its result code.
bool CLoginView::RunModulePreCheck(const CString& id, const CString& password) {
  std::u16string idBuffer = ModuleBuffer(id);
  const std::u16string passwordBuffer = ModuleBuffer(password);
  std::u16string bufferA(1024, u'\0'), bufferB(2048, u'\0');
  int result = 0;
  bool vendor = false;
  if (module_.GetSSOLoginId && module_.ProcessSSOLogin) {
    result = module_.ProcessSSOLogin(idBuffer.c_str(), passwordBuffer.c_str(), bufferA.data(), bufferB.data());
  } else if (module_.GetSite69SSOLogin) {
    result = module_.GetSite69SSOLogin(idBuffer.c_str(), passwordBuffer.c_str(), bufferA.data(), bufferB.data());
  } else if (auto vendorEntry = module_.GetMorvetSSOLogin ? module_.GetMorvetSSOLogin : module_.GetMorvetSSOLogin_Site16) {
    vendor = true;
    result = vendorEntry(idBuffer.c_str(), passwordBuffer.c_str(), bufferB.data());
    checkResult_ = ModuleBufferText(bufferB).toInt();
    if (checkResult_ == -4991) {
      PostProcessLogin(id, password);
      return true;
    }
  } else {
    return false;
  }
  if (result != 0) {
    if (password != SignOnMarker()) StoreSavedPassword("LAST_LOGIN_PASSWORD", password);
    const CString sentId = vendor && ModuleBufferText(idBuffer) != id ? ModuleBufferText(idBuffer) : id;
    SetWebAccessToken(ModuleBufferText(bufferA));
    PostProcessLogin(sentId, SignOnMarker());
    return true;
  }
  CString text = ModuleBufferText(bufferB);
  if (vendor) {
    text = checkResult_ == -4958 ? QStringLiteral(u"아이디와 비밀번호가 일치하지 않습니다.") : AskAdministratorText(checkResult_);
  }
  SetStatusText(text);
  ShowLoginStatus(CString());
  signInBusy_ = 0;
  return true;
}

// The site's own check of id and password before the server sees them. The address
// is never logged: its body carries the password.
void CLoginView::WebCheckThenSignIn(const CString& id, const CString& password, const CString& checkUrl) {
  CString url = checkUrl;
  url.replace("<USER_ID>", UrlEncodeMultiByte(qv::ToAnsi(id)));
  url.replace("<PASSWORD>", UrlEncodeMultiByte(qv::ToAnsi(password)));
  const int question = url.indexOf('?');
  const CString address = question >= 0 ? url.left(question) : url;
  const CString body = question >= 0 ? url.mid(question + 1) : CString();
  CString reply;
  if (!SendHttpPost(address, body, reply, 3000)) SendHttpPost(address, body, reply, 3000);
  if (reply.contains("<authCode>200</authCode>")) {
    PostProcessLogin(id, password);
    return;
  }
  SetStatusText(CResourceMgr::GetInstance().GetString("ST_CHECK_ID_OR_PASSWORD",
                                                      QStringLiteral(u"아이디 혹은 비밀번호를 확인해주세요.")));
  ShowLoginStatus(CString());
  signInBusy_ = 0;
}

LRESULT CLoginView::OnProcessLogin(WPARAM wParam, LPARAM) {
  EnsureFormFields();
  const LoginPair pair = qv::TakePostedValue<LoginPair>(wParam);
  const CString& givenId = pair.id;
  const CString& password = pair.password;
  if (GetParent() != nullptr) GetParent()->SetFocus();
  SetLoginModuleSignIn(false, CString());
  SetPassportSignInFlag(false);
  if (GetSdbAutoLogin() == 0) lastLoginTab_ = 1;
  EnableLoginForm(false);
  SetField(form_.setIdText, givenId);
  const CString id = FieldText(form_.idText).isEmpty() ? givenId : FieldText(form_.idText);
  const LaunchValues launch = qv::GetLaunchValues();
  const bool typedModules = !module_.GetSite69SSOLogin && !module_.Site70InitWithMessage &&
                            !module_.API_GetLoginUserInfoFnc && !module_.SoldenAPI_GetLoginUserInfoFnc;
  if (typedModules && GetMarkerLaunch() == 0) {
    SetField(form_.setPasswordText, password);
  } else if (!(module_.ParticularLogin && GetMarkerLaunch() == 0)) {
    if (GetMarkerLaunch() != 0 || (module_.SoldenAPI_GetLoginUserInfoFnc && NameLogin() && typedSignIn_ == 0)) {
      SetField(form_.setIdText, CString());
    }
    if (password == SignOnMarker()) SetField(form_.setPasswordText, CString());
  }
  const CString exeLogin = ReadIniCached("LOGINOPTION", "EXELOGIN", "Client.ini", CString());
  const CString lastRealId = ReadConfigTable("LAST_REAL_LOGIN_ID");
  if (NameLogin()) {
    if (LaunchPairComplete(launch)) {
      SetMyUserId(launch.launchLoginId);
    } else {
      const bool keepLastChoice = !lastRealId.isEmpty() && ReadConfigTable("AUTO_LOGIN") == "Y" && typedSignIn_ == 0;
      SetNameLogin(!keepLastChoice || ReadConfigTable("LAST_LOGIN_ID") != id);
      if (ReadSetting("LOGINOPTION", "LOGIN_OPTION", "Client.ini", "NAME") == "EMPCODE") {
        SetLoginEmpCode(id);
      } else {
        SetMyName(id);
      }
    }
  } else if (exeLogin.isEmpty()) {
    SetNameLogin(false);
    if ((KeepPasswordEdition() || IsSite11Edition()) && !givenId.isEmpty()) {
      SetLaunchLoginPair(givenId, password);
    }
    const LoginModule& loaded = LoginModule::Instance();
    module_.GetAutoLogin = loaded.IsLoaded() ? loaded.FindAs<qv::login_module::IntFn>("GetAutoLogin") : nullptr;
    if (module_.GetAutoLogin) {
      const bool automatic = module_.GetAutoLogin() != 0;
      WriteConfigTable("AUTO_LOGIN", automatic ? "Y" : "N");
      if (!automatic && KeepPasswordEdition()) StoreSavedPassword("PASSWORD", CString());
    }
    const LaunchValues current = qv::GetLaunchValues();
    SetMyUserId(LaunchPairComplete(current) ? current.launchLoginId : id);
    if (form_.companyCode && (CompanyOptions() & 1) != 0) {
      CString code = FieldText(form_.companyCode);
      if (code.isEmpty()) code = ReadConfigTable("LAST_COMPANY");
      WriteConfigTable("LAST_COMPANY", code);
    }
  }
  if (form_.otpText) SetLoginOtp(FieldText(form_.otpText));
  if (!IsSite11Edition()) {
    if (module_.SetLoginStatus) {
      ShowStatusText(ReadSetting("LOGINVIEW", "PROCESS_LOGIN", "Client.ini", QStringLiteral(u"로그인 중입니다")));
    } else {
      ShowStatusText(QStringLiteral(u"로그인 중입니다"));
    }
  }
  ShowLoading();
  SetTimer(kConnectTimer, 10);
  return 0;
}

void CLoginView::ConnectNow() {
  KillTimer(kConnectTimer);
  // A module's passport sign-in comes here without the view's own sign-in before it.
  EnsureFormFields();
  const bool nameLogin = NameLogin();
  const CString lastRealId = ReadConfigTable("LAST_REAL_LOGIN_ID");
  if (!nameLogin) {
    const bool secondFactorUrl = !ReadSetting("LOGINVIEW", "AUTHENTICATION_URL", "Client.ini", CString()).isEmpty();
    SetTimer(kSignInTimeoutTimer, static_cast<UINT>(SignInTimeoutMs(false, ServerIniPieces().size(), secondFactorUrl)));
  }
  CString id = FieldText(form_.idText);
  CString password = FieldText(form_.passwordText);
  if (module_.ParticularLogin && !GetSignOnToken().isEmpty()) password.clear();
  if (EncodedCredentialsEdition()) {
    id = EncodedCredential(id);
    if (password != SignOnMarker()) password = EncodedCredential(password);
  }
  if (!lastRealId.isEmpty() && nameLogin && ReadConfigTable("AUTO_LOGIN") == "Y") id = lastRealId;
  if (form_.companyCode) {
    CString code = FieldText(form_.companyCode);
    if ((CompanyOptions() & 1) != 0) {
      if (code.isEmpty()) code = ReadConfigTable("LAST_COMPANY");
      id = CompanyLoginId(id, code);
    } else if (code.isEmpty()) {
      code = ReadConfigTable("LAST_COMPANY").isEmpty() ? CString("000") : ReadConfigTable("LAST_COMPANY");
    }
    WriteConfigTable("LAST_COMPANY", code);
  }
  ILoginHost* mainWindow = LoginHostOf(this);
  if (mainWindow == nullptr) return;
  const LaunchValues launch = qv::GetLaunchValues();
  if (LaunchPairComplete(launch)) {
    mainWindow->Connect(launch.launchLoginId, launch.launchLoginKey);
  } else if (AnyModuleSignOnResolved() && password.isEmpty()) {
    mainWindow->Connect(id, SignOnMarker());
  } else {
    mainWindow->Connect(id, password);
  }
}

void CLoginView::OnTimer(UINT_PTR id) {
  switch (id) {
    case kAutoLoginTimer:
      // The store's migrations finish first; the timer keeps ticking until then.
      if (GetDataMigrationList().IsRunning()) return;
      StopViewTimer(kAutoLoginTimer);
      typedSignIn_ = 0;
      if (!GetPassportLoginId().isEmpty()) {
        ShowLoading();
        SubmitLogin();
        return;
      }
      BeginAutomaticSignIn();
      return;
    case kConnectTimer:
      ConnectNow();
      return;
    case kSignInTimeoutTimer: {
      if (HWND dialog = FindWindow(CString(), SecondFactorDialogTitle())) ::SendMessage(dialog, WM_CLOSE, 0, 0);
      KillTimer(kSignInTimeoutTimer);
      EnableLoginForm(true);
      if (GetParent() != nullptr) GetParent()->PostMessage(UM_DISCONNECT);
      const CString text = QStringLiteral(u"서버와의 연결에 실패하였습니다.");
      SetLoginStatus(text);
      ShowLoginStatus(text);
      HideLoading();
      Invalidate();
      signInBusy_ = 0;
      return;
    }
    case kWebSignOnTimer:
      StopViewTimer(kWebSignOnTimer);
      if (!ReadSetting("LOGINVIEW", "SSO_LOGIN_URL", "Client.ini", CString()).isEmpty()) PostMessage(UM_WEB_SIGNON);
      return;
    default:
      return;
  }
}

// The automatic sign-in: the module drives it when it can, with the remembered password.
void CLoginView::BeginAutomaticSignIn() {
  const LoginModule& loaded = LoginModule::Instance();
  module_.BeginAutoLogin = loaded.IsLoaded() ? loaded.FindAs<qv::login_module::TextFn>("BeginAutoLogin") : nullptr;
  if (!GetSsoLinkId().isEmpty() || !module_.BeginAutoLogin) {
    SubmitLogin();
    return;
  }
  CString remembered;
  if (!IsSite11Edition()) remembered = ReadSavedPassword(KeepPasswordEdition() ? "PASSWORD" : "LAST_LOGIN_PASSWORD");
  const std::u16string text = remembered.toStdU16String();
  module_.BeginAutoLogin(text.c_str());
}
