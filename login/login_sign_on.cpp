// Sign-on at the form's creation: the standard form's module prefixes, the account
// steps (desktop account, computer name, web sign-on page) and the final steps every
// completed creation runs. A branch that returns false ended the creation.
#include "common/digest.h"
#include "common/launch_values.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/sign_on_token.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "login/login_appearance.h"
#include "login/login_view.h"
#include "login/module_texts.h"
#include "login/sign_on_sources.h"
#include "platform/window/window_api.h"

namespace {

bool IsYes(const CString& value) { return value == QLatin1String("Y"); }

CString Marker() { return CString(QChar(kSignOnPasswordMarker)); }

CString LoginDll() { return ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", CString()); }


CString Utf8Text(const std::string& buffer) { return Utf8ToCString(std::string(buffer.c_str())); }


CString PleaseLoginText() {
  return ReadSetting("LOGINVIEW", "PLEASE_LOGIN_MESSAGE", "Client.ini",
                     CResourceMgr::GetInstance().GetString(
                         "ST_PLEASE_LOGIN", QStringLiteral(u"아이디와 비밀번호를 입력하고 로그인 하세요")));
}

void PostExitToMainWindow(CWnd* view) {
  if (CWnd* main = view->GetParent()) main->PostMessage(UM_EXIT_PROGRAM, 0, 0);
}

template <typename Fn>
Fn Entry(const char* name) {
  return LoginModule::Instance().FindAs<Fn>(name);
}

// A sign-on link on the start command line: "mlp://" with "=" and "signon" after its
// first character.
bool IsSignOnLink(const CString& command) {
  return command.contains("mlp://") && command.indexOf('=', 1) > 0 && command.indexOf("signon", 1) > 0;
}

CString LinkParameterName(const CString& command) {
  const int question = command.indexOf('?');
  const int equals = command.indexOf('=', question + 1);
  if (question < 0 || equals < 0) return CString();
  return command.mid(question + 1, equals - question - 1);
}

// The site sign-on settings of [LOGINVIEW] (names chosen by this client).
CString SiteSignOnSetting(const char* key) { return ReadSetting("LOGINVIEW", QLatin1String(key), "Client.ini", CString()); }

}  // namespace

bool CLoginView::RunStandardSignOn() {
  const SignOnPrefix prefix = FindSignOnPrefix(LoginDll());
  if (prefix.branch != SignOnBranch::kNone && !RunPrefixSignOn(prefix)) return false;
  return RunAccountSteps();
}

bool CLoginView::RunPrefixSignOn(const SignOnPrefix& prefix) {
  LoadModule(prefix.moduleName);
  switch (prefix.branch) {
    case SignOnBranch::kSite69:
      module_.GetSite69SSOLogin = Entry<qv::login_module::LoginWithBuffersFn>("GetSite69SSOLogin");
      return true;
    case SignOnBranch::kVendorA:
      return RunVendorA();
    case SignOnBranch::kSite70:
      return RunSite70();
    case SignOnBranch::kVendorB:
      return RunVendorB();
    case SignOnBranch::kParticular:
      return RunParticular();
    case SignOnBranch::kVendorC:
      return RunVendorC();
    case SignOnBranch::kVendorD:
      return RunVendorD();
    case SignOnBranch::kNone:
      break;
  }
  return true;
}

bool CLoginView::RunVendorA() {
  using namespace qv::login_module;
  const bool site16 = ReadSetting("MAINVIEW", "CUSTOMSKIN", "Client.ini", CString()) == "SITE16";
  if (site16) {
    module_.GetMorvetSSOLogin_Site16 = Entry<LoginWithResultFn>("GetMorvetSSOLogin_Site16");
  } else {
    module_.GetMorvetSSOLogin = Entry<LoginWithResultFn>("GetMorvetSSOLogin");
    module_.CheckMorvetSSO = Entry<OneBufferFn>("CheckMorvetSSO");
  }
  module_.SSO_InitializeFnc = Entry<IntFn>("SSO_InitializeFnc");
  if (!module_.SSO_InitializeFnc) return true;
  const int result = module_.SSO_InitializeFnc();
  if (site16) checkResult_ = result;
  if (result != 0) {
    ShowFormStatus(CString(QStringLiteral(u"SSO 초기화 작업을 실패하였습니다. ([ERROR])")).replace("[ERROR]", IntToString(result)));
    return false;
  }
  if (site16 || !module_.CheckMorvetSSO) return false;
  std::u16string id(128, u'\0');
  if (module_.CheckMorvetSSO(id.data()) == 1) {
    SetIdFieldText(ModuleBufferText(id));
    SetPasswordFieldText(Marker());
    PostProcessLogin(idField_.GetText(), PasswordFieldText());
  }
  return false;
}

bool CLoginView::RunSite70() {
  using namespace qv::login_module;
  module_.Site70InitWithMessage = Entry<OneBufferFn>(kSite70InitWithMessage);
  if (!module_.Site70InitWithMessage) return false;
  std::u16string message(2048, u'\0');
  if (module_.Site70InitWithMessage(message.data()) == 0) {
    ShowFormStatus(ModuleBufferText(message));
    return false;
  }
  module_.Site70IsInstalled = Entry<IntFn>(kSite70IsInstalled);
  const int installed = module_.Site70IsInstalled ? module_.Site70IsInstalled() : 0;
  if (installed != 1) {
    module_.CheckTotalSSOLoginFnc = Entry<TwoBufferFn>("CheckTotalSSOLoginFnc");
    std::u16string id(1024, u'\0'), text(2048, u'\0');
    const int result = module_.CheckTotalSSOLoginFnc ? module_.CheckTotalSSOLoginFnc(id.data(), text.data()) : 0;
    if (result == 1) {
      SubmitSignOnId(ModuleBufferText(id));
    } else {
      ShowFormStatus(ModuleBufferText(text));
    }
    return false;
  }
  module_.Site70GetToken = Entry<OneBufferFn>(kSite70GetToken);
  module_.Site70CallSignOn = Entry<IntFn>(kSite70CallSignOn);
  std::u16string token(1024, u'\0');
  if (module_.Site70GetToken && module_.Site70GetToken(token.data()) == 1) {
    module_.Site70GetUserInfo = Entry<TokenInfoFn>(kSite70GetUserInfo);
    if (!module_.Site70GetUserInfo) return false;
    std::u16string id(1024, u'\0');
    const int result = module_.Site70GetUserInfo(token.c_str(), id.data());
    if (result == 1) {
      SubmitSignOnId(ModuleBufferText(id));
      return false;
    }
    if (result == 1033) {
      ShowFormStatus(QStringLiteral(u"SSO 통합로그인 포털에서\r\n 시스템 접근권한을 신청하세요."));
      return false;
    }
  }
  // The module takes the sign-on over when its own sign-on starts; the client closes.
  if (module_.Site70CallSignOn && module_.Site70CallSignOn() == 1) PostExitToMainWindow(this);
  return false;
}

bool CLoginView::RunVendorB() {
  HideField(idField_);
  HideField(passwordField_);
  module_.CheckTotalSSOLoginFnc = Entry<qv::login_module::TwoBufferFn>("CheckTotalSSOLoginFnc");
  std::u16string id(1024, u'\0'), text(2048, u'\0');
  if (module_.CheckTotalSSOLoginFnc && module_.CheckTotalSSOLoginFnc(id.data(), text.data()) == 1) {
    SubmitSignOnId(ModuleBufferText(id));
  } else {
    PostExitToMainWindow(this);
  }
  return false;
}

void CLoginView::StoreLaunchPairForNameLogin(const CString& id) {
  if (!IsYes(ReadIniCached("LOGINOPTION", "NAMELOGIN", "Client.ini", CString()))) return;
  CString launchId = id;
  if (IsYes(ReadIniCached("LOGINVIEW", "USE_ENCODING", "Client.ini", CString()))) {
    launchId = QString::fromStdString(DigestBytesToHex(ComputeSha1Digest(CStringToMultiByte(id, true).toStdString()), false));
  }
  SetLaunchLoginPair(launchId, Marker());
}

bool CLoginView::RunParticular() {
  using namespace qv::login_module;
  module_.ParticularInitialize = Entry<OneBufferFn>(kParticularInitialize);
  module_.ParticularCreateUserToken = Entry<TwoBufferFn>(kParticularCreateUserToken);
  if (module_.ParticularInitialize) {
    std::u16string message(2048, u'\0');
    if (module_.ParticularInitialize(message.data()) == 0) {
      ShowFormStatus(ModuleBufferText(message));
    } else {
      const CString command = GetStartCommandLine();
      if (IsSignOnLink(command) && LinkParameterName(command) == "token") {
        std::u16string text = command.toStdU16String();
        COPYDATASTRUCT data;
        data.dwData = 1678;
        data.cbData = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
        data.lpData = text.data();
        const HWND main = FindWindow(qv::SiteValues().Get(&SiteEditionValues::mainWindowClassName));
        if (main != 0) ::SendMessage(main, WM_COPYDATA, static_cast<WPARAM>(m_hWnd), reinterpret_cast<LPARAM>(&data));
        return false;
      }
    }
  }
  module_.API_GetLoginUserInfoFnc = Entry<AnsiUserInfoFn>("API_GetLoginUserInfoFnc");
  module_.ParticularLogin = Entry<SiteLoginFn>(kParticularLogin);
  module_.ParticularLogout = Entry<AnsiLogoutFn>(kParticularLogout);
  module_.API_GetLoginTokenFnc = Entry<AnsiBufferFn>("API_GetLoginTokenFnc");
  const CString accessKey = SiteSignOnSetting("SITE_SSO_ACCESS_KEY");
  if (!accessKey.isEmpty() && module_.API_GetLoginUserInfoFnc) {
    std::string b[6];
    for (std::string& buffer : b) buffer.assign(260, '\0');
    const QByteArray key = CStringToMultiByte(accessKey, true);
    const int result = module_.API_GetLoginUserInfoFnc(key.constData(), b[0].data(), 260, b[1].data(), 260, b[2].data(),
                                                       260, b[3].data(), 260, b[4].data(), 260, b[5].data(), 260);
    if (result == 1) {
      SubmitSignOnId(Utf8Text(b[0]));
      return false;
    }
    ShowFormStatus(result == 2001 || result == 2002 ? PleaseLoginText() : AskAdministratorText(result));
    return true;
  }
  if (module_.API_GetLoginTokenFnc) {
    std::string buffer(260, '\0');
    const int result = module_.API_GetLoginTokenFnc(buffer.data(), 260);
    if (result == 1) {
      SetIdFieldText(Utf8Text(buffer));
      StoreLaunchPairForNameLogin(idField_.GetText());
      SetPasswordFieldText(Marker());
      PostProcessLogin(idField_.GetText(), Marker());
      return false;
    }
    ShowFormStatus(AskAdministratorText(result));
  }
  return true;
}

bool CLoginView::RunVendorC() {
  module_.SoldenAPI_GetLoginUserInfoFnc = Entry<qv::login_module::OneBufferFn>("SoldenAPI_GetLoginUserInfoFnc");
  std::u16string id(2048, u'\0');
  const int result = module_.SoldenAPI_GetLoginUserInfoFnc ? module_.SoldenAPI_GetLoginUserInfoFnc(id.data()) : 0;
  if (result == 0) {
    SetIdFieldText(ModuleBufferText(id));
    StoreLaunchPairForNameLogin(idField_.GetText());
    SetPasswordFieldText(Marker());
    PostProcessLogin(idField_.GetText(), Marker());
    return false;
  }
  if (result != 151) ShowFormStatus(AskAdministratorText(result));
  return true;
}

bool CLoginView::RunVendorD() {
  module_.BravikAPI_CheckSSOFnc = Entry<qv::login_module::ThreeBufferFn>("BravikAPI_CheckSSOFnc");
  module_.BravikAPI_CheckSSOLoginFnc = Entry<qv::login_module::CheckLoginFn>("BravikAPI_CheckSSOLoginFnc");
  std::u16string id(2048, u'\0'), password(2048, u'\0'), text(2048, u'\0');
  const int result =
      module_.BravikAPI_CheckSSOFnc ? module_.BravikAPI_CheckSSOFnc(id.data(), password.data(), text.data()) : 0;
  if (result >= 0) {
    SetIdFieldText(ModuleBufferText(id));
    SetPasswordFieldText(ModuleBufferText(password));
    PostProcessLogin(idField_.GetText(), PasswordFieldText());
  } else {
    ShowFormStatus(QStringLiteral("%1 (%2)").arg(ModuleBufferText(text)).arg(result));
  }
  return true;
}

bool CLoginView::RunAccountSteps() {
  const CString site = GetSiteCode();
  if (site == "SITE09") {
    SubmitSignOnId(ReadDesktopAccountName());
    return false;
  }
  if (site == "SITE10") {
    SetIdFieldText(ReadComputerName());
    SetPasswordFieldText(Marker());
    HideField(idField_);
    HideField(passwordField_);
    PostProcessLogin(idField_.GetText(), Marker());
    return false;
  }
  if (!ReadSetting("LOGINVIEW", "SSO_LOGIN_URL", "Client.ini", CString()).isEmpty()) {
    if (qv::LoginAppearance().Get(&LoginAppearanceValues::webViewSwitch)) {
      ShowFormStatus(QStringLiteral(u"계정정보를 불러오는중입니다."));
      StartViewTimer(kWebSignOnWaitTimer, kWebSignOnWaitTimerMs);
    } else {
      SendMessage(UM_WEB_SIGNON, 0, 0);
    }
    return false;
  }
  return true;
}

void CLoginView::RunFinalSteps() {
  if (!agentId_.isEmpty()) {
    SetIdFieldText(agentId_);
    SetPasswordFieldText(CString());
  }
  if (!GetSsoLinkId().isEmpty()) PostMessage(UM_LAUNCH_LOGIN, 0, 0);
  const CString site = GetSiteCode();
  if (site == "SITE10" || site == "SITE24" || site == "SITE35") {
    module_.SetLastLoginID = Entry<qv::login_module::TextFn>("SetLastLoginID");
    if (module_.SetLastLoginID) {
      if (IsYes(ReadConfigTable("SAVE_LAST_LOGIN_ID"))) {
        const std::u16string id = ReadConfigTable("LAST_LOGIN_ID").toStdU16String();
        module_.SetLastLoginID(id.c_str());
      }
    } else {
      SetIdFieldText(ReadConfigTable("LAST_LOGIN_ID"));
    }
  }
  if (!module_.SetLastLoginPki) module_.SetLastLoginPki = Entry<qv::login_module::TextFn>("SetLastLoginPki");
  if (module_.SetLastLoginPki && IsYes(ReadConfigTable("SAVE_LAST_LOGIN_PKI"))) {
    const std::u16string pki = ReadConfigTable("LAST_LOGIN_PKI").toStdU16String();
    module_.SetLastLoginPki(pki.c_str());
  }
  if (!GetPassportLoginId().isEmpty()) RunSiteSignOnCheck();
}

void CLoginView::RunSiteSignOnCheck() {
  if (!module_.ParticularLogin) {
    StartViewTimer(kAutoLoginTimer, kAutoLoginTimerMs);
    return;
  }
  const CString id = GetPassportLoginId();
  SetIdFieldText(id);
  SetPasswordFieldText(GetPassportLoginPassword());
  CheckWithSiteSignOn(id, GetPassportLoginPassword());
}

// Accounts named "A_..." are not the sign-on module's: they go to the server as typed.
void CLoginView::CheckWithSiteSignOn(const CString& id, const CString& typedPassword) {
  const CString host = SiteSignOnSetting("SITE_SSO_HOST");
  if ((id.size() > 2 && id.startsWith("A_")) || host.isEmpty()) {
    PostProcessLogin(id, typedPassword);
    return;
  }
  const QByteArray hostText = CStringToMultiByte(host, true);
  const QByteArray checkText = CStringToMultiByte(SiteSignOnSetting("SITE_SSO_CHECK_URL"), true);
  const QByteArray appText = CStringToMultiByte(SiteSignOnSetting("SITE_SSO_APP_ID"), true);
  const QByteArray idText = CStringToMultiByte(id, true);
  const QByteArray passwordText = CStringToMultiByte(typedPassword, true);
  std::string buffer(260, '\0');
  const int result = module_.ParticularLogin(hostText.constData(), LeadingInt(SiteSignOnSetting("SITE_SSO_PORT")),
                                             checkText.constData(), appText.constData(), idText.constData(),
                                             passwordText.constData(), buffer.data(), 260);
  checkResult_ = result;
  SetSignOnToken(CString());
  CString text;
  CString password;
  switch (result) {
    case 0:
      SetSignOnToken(Utf8Text(buffer));
      password = Marker();
      break;
    case -1:
      text = QStringLiteral(u"보안 모듈이 설치되지 않았습니다.");
      break;
    case 1:
      text = QStringLiteral(u"존재하지 않는 아이디");
      break;
    case 2:
      text = QStringLiteral(u"비밀번호가 일치하지 않음");
      break;
    case 3:
      text = QStringLiteral(u"로그인 불가상태(잠김 또는 퇴직/전출등)");
      break;
    default:
      password = typedPassword;
      break;
  }
  if (!text.isEmpty()) {
    SetStatusText(text);
    ShowLoginStatus(CString());
    signInBusy_ = 0;
  } else if (!password.isEmpty()) {
    PostProcessLogin(id, password);
  }
}
