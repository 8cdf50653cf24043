// The server's answer to a sign-in as the login view shows and remembers it.
#include "common/launch_values.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/web_tokens.h"
#include "login/initial_password.h"
#include "login/login_view.h"
#include "login/saved_password.h"
#include "net/net_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

bool GenericTextEdition() { return GetSiteCode() == "SITE37"; }
bool LoginTabEdition() { return GetSiteCode() == "SITE23" || GetSiteCode() == "SITE25"; }

bool LaunchPairEmpty() {
  const LaunchValues launch = qv::GetLaunchValues();
  return launch.launchLoginId.isEmpty() && launch.launchLoginKey.isEmpty();
}

// A failed sign-in must not be repeated by the next automatic sign-in.
void ClearLaunchPair() {
  LaunchValues launch = qv::GetLaunchValues();
  const bool complete = !launch.launchLoginId.isEmpty() && !launch.launchLoginKey.isEmpty();
  if (!complete && launch.launchLoginKey != SignOnMarker()) return;
  launch.launchLoginId.clear();
  launch.launchLoginKey.clear();
  qv::SetLaunchValues(launch);
}

CString GenericFailureText() {
  return CResourceMgr::GetInstance().GetString("ST_CHECK_ID_OR_PASSWORD",
                                               QStringLiteral(u"아이디 혹은 비밀번호를 확인해주세요."));
}

}  // namespace

LRESULT CLoginView::OnLoginResult(WPARAM wParam, LPARAM lParam) {
  EnsureFormFields();
  const int code = static_cast<int>(wParam);
  const bool carriesText = code == SIGNIN_SERVER_TEXT || code == SIGNIN_LOCKED;
  const CString text = qv::TakePostedValue<CString>(carriesText ? lParam : 0);
  KillTimer(kSignInTimeoutTimer);
  signInBusy_ = 0;
  if (code != SIGNIN_ACCEPTED) {
    EnableLoginForm(true);
    SetWebAccessToken(CString());
    SetCoEditAccessToken(CString());
  }
  const LoginModule& loaded = LoginModule::Instance();
  module_.SetNoCardLoginResult =
      loaded.IsLoaded() ? loaded.FindAs<qv::login_module::IntArgFn>("SetNoCardLoginResult") : nullptr;
  if (module_.SetNoCardLoginResult) module_.SetNoCardLoginResult(code);
  // spokenAlways: the text is spoken also when the status line shows it.
  const auto fail = [this](const CString& shown, bool spokenAlways) {
    if (GetParent() != nullptr) GetParent()->PostMessage(UM_DISCONNECT);
    SetLoginStatus(shown);
    ShowLoginStatus(spokenAlways || module_.SetLoginStatus ? shown : CString());
    ClearLaunchPair();
    HideLoading();
    Invalidate();
  };
  switch (code) {
    case SIGNIN_NO_USER:
      fail(GenericTextEdition() ? GenericFailureText() : QStringLiteral(u"존재하지 않는 아이디 입니다"), false);
      return 0;
    case SIGNIN_WRONG_PASSWORD: {
      const CString builtIn = GenericTextEdition()
                                  ? GenericFailureText()
                                  : CResourceMgr::GetInstance().GetString("ST_NO_PASSWORD",
                                                                          QStringLiteral(u"비밀번호가 올바르지 않습니다"));
      fail(module_.SetLoginStatus ? builtIn : ReadSetting("LOGINVIEW", "NO_PASSWORD_MESSAGE", "Client.ini", builtIn), false);
      return 0;
    }
    case SIGNIN_SERVER_TEXT:
      fail(text, true);
      return 0;
    case SIGNIN_NOT_REGISTERED:
      fail(QStringLiteral(u"등록되지 않은 사용자 입니다."), false);
      return 0;
    case SIGNIN_LOCKED: {
      const CString shown =
          lParam != 0 ? text : QStringLiteral(u"로그인 시도 5회 실패로 잠긴 계정입니다.\r\n 관리자에게 문의하세요.");
      fail(shown, true);
      return 0;
    }
    case SIGNIN_ACCEPTED:
      break;
    default:
      return 0;
  }
  SetMarkerLaunch(0);
  if (IsSite11Edition() && GetLoginPassword() == ConfiguredInitialPassword()) {
    StopAtSite11InitialPassword();
    return 0;
  }
  const CString fieldId = FieldText(form_.idText);
  const CString fieldPassword = FieldText(form_.passwordText);
  RunAfterSignInModuleChecks(fieldId, fieldPassword);
  if (ReadIniCached("LOGINOPTION", "NAMELOGIN", "Client.ini", CString()) == "Y" &&
      ReadConfigTable("AUTO_LOGIN") == "Y" && qv::GetLaunchValues().launchLoginId.isEmpty()) {
    WriteConfigTable("LAST_REAL_LOGIN_ID", GetMyUserId());
  }
  if (module_.SetUserId) {
    const bool byEmployeeCode = ReadSetting("LOGINOPTION", "LOGIN_OPTION", "Client.ini", "NAME") == "EMPCODE";
    const std::u16string name = (byEmployeeCode ? GetLoginEmpCode() : GetMyName()).toStdU16String();
    const std::u16string userId = GetMyUserId().toStdU16String();
    module_.SetUserId(name.c_str(), userId.c_str());
  }
  if (!module_.SetLastLoginID) {
    if (ReadSetting("LOGINOPTION", "USE_LOGIN_ID_LIST", "Client.ini", "Y") == "Y") {
      AddToLoginIdList(fieldId);
    } else {
      WriteConfigTable("LOGIN_ID_LIST", CString());
    }
  }
  StoreLoginOptions();
  if (module_.GetSSOLoginId || module_.GetSite69SSOLogin || module_.GetMorvetSSOLogin || module_.ParticularLogin) {
    SetLoginPassword(fieldPassword);
  }
  if (LoginTabEdition()) {
    if (lastLoginTab_ == 1) {
      WriteUserIni("LOGINVIEW", "LAST_LOGIN_TAB", "1", "Client.ini");
    } else {
      WriteUserIni("LOGINVIEW", "LAST_LOGIN_TAB", "2", "Client.ini");
      WriteConfigTable("AUTO_LOGIN", "N");
    }
    if (module_.SetLastLoginId) module_.SetLastLoginId(u"");
  }
  HideLoading();
  if (ReadConfigTable("SAVE_LAST_LOGIN_ID") != "N" && LaunchPairEmpty()) WriteConfigTable("LAST_LOGIN_ID", fieldId);
  if (fieldPassword != SignOnMarker() && ReadConfigTable("SAVE_PASSWORD") == "Y") {
    StoreSavedPassword("LAST_LOGIN_PASSWORD", fieldPassword);
  }
  if (form_.setOtpText) form_.setOtpText(CString());
  return 0;
}

// A SITE11 account still on its initial password goes no further than the module's
// password-change view: the connection ends and the form stays.
void CLoginView::StopAtSite11InitialPassword() {
  if (GetParent() != nullptr) GetParent()->PostMessage(UM_DISCONNECT);
  HideLoading();
  Invalidate();
  if (module_.ChangeViewPassword) {
    const std::u16string userId = GetMyUserId().toStdU16String();
    module_.ChangeViewPassword(userId.c_str());
  }
}

// A vendor module checks the accepted sign-in; the particular module makes the
// user's web token.
void CLoginView::RunAfterSignInModuleChecks(const CString& fieldId, const CString& fieldPassword) {
  if (module_.BravikAPI_CheckSSOLoginFnc) {
    const std::u16string id = fieldId.toStdU16String();
    const std::u16string password = fieldPassword.toStdU16String();
    checkResult_ = module_.BravikAPI_CheckSSOLoginFnc(id.c_str(), password.c_str());
    return;
  }
  if (!module_.ParticularCreateUserToken || fieldPassword == SignOnMarker()) return;
  std::u16string input(128, u'\0');
  const std::u16string id = fieldId.left(127).toStdU16String();
  std::copy(id.begin(), id.end(), input.begin());
  std::u16string output(1024, u'\0');
  checkResult_ = module_.ParticularCreateUserToken(input.data(), output.data());
  SetWebAccessToken(CString::fromUtf16(output.c_str()));
}

void CLoginView::StoreLoginOptions() {
  if (moduleWindow_ != 0) return;
  const int saveId = form_.saveIdBox ? form_.saveIdBox() : -1;
  const int savePassword = form_.savePasswordBox ? form_.savePasswordBox() : -1;
  const int autoLogin = form_.autoLoginBox ? form_.autoLoginBox() : -1;
  const CString fieldId = FieldText(form_.idText);
  const CString fieldPassword = FieldText(form_.passwordText);
  const bool pairEmpty = LaunchPairEmpty();
  if (saveId == 1) {
    WriteConfigTable("SAVE_ID", "Y");
    if (pairEmpty) WriteConfigTable("LAST_LOGIN_ID", fieldId);
  } else {
    WriteConfigTable("SAVE_ID", "N");
    if (pairEmpty) WriteConfigTable("LAST_LOGIN_ID", IsSite11Edition() ? fieldId : CString());
  }
  if (savePassword == 1) {
    WriteConfigTable("SAVE_PASSWORD", "Y");
    if (fieldPassword != SignOnMarker()) StoreSavedPassword("LAST_LOGIN_PASSWORD", fieldPassword);
    if (pairEmpty) WriteConfigTable("LAST_LOGIN_ID", fieldId);
  } else {
    WriteConfigTable("SAVE_PASSWORD", "N");
    StoreSavedPassword("LAST_LOGIN_PASSWORD", CString());
  }
  WriteConfigTable("AUTO_LOGIN", autoLogin == 1 ? "Y" : "N");
}
