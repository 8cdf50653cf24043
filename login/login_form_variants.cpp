// The simple form (ID, password, login button, three boxes and the status text, an
// optional module that prefills the ID) and the module form (the outside login
// module draws its own sign-in window over the view).
#include <string>

#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "login/login_appearance.h"
#include "login/login_view.h"
#include "login/saved_password.h"
#include "platform/window/window_api.h"

namespace {

bool IsYes(const CString& value) { return value == QLatin1String("Y"); }

CString ClientSetting(const char* key, const char* defaultValue) {
  return ReadSetting("CLIENT", QLatin1String(key), "Client.ini", QLatin1String(defaultValue));
}

// A text handed to the module: a zero-terminated copy that lives during the call.
struct ModuleText {
  explicit ModuleText(const CString& text) : held(text.toStdU16String()), copy(held.c_str()) {}
  ModuleText(const ModuleText&) = delete;
  ModuleText& operator=(const ModuleText&) = delete;
  const std::u16string held;
  const char16_t* const copy;
};

CString BufferText(const std::u16string& buffer) { return CString::fromUtf16(buffer.c_str()); }

}  // namespace

void CLoginView::BuildSimpleForm() {
  const CString loginDll = ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", CString());
  const CString moduleName = loginDll.mid(7);
  MakeIdField(true, CResourceMgr::GetInstance().GetString("ST_LOGIN_ID_HINT", QStringLiteral(u"아이디")), false);
  MakePasswordField(true, true, false);
  for (CUSkinEdit* field : {static_cast<CUSkinEdit*>(&idField_), &passwordField_}) {
    field->SetLeftMargin(30);
    field->SetRightMargin(30);
  }
  MakeLoginButton();
  MakeCheckBox(saveIdBox_, IDC_SAVE_ID_BOX, "ST_SAVE_ID", QStringLiteral(u"아이디 저장"));
  MakeCheckBox(savePasswordBox_, IDC_SAVE_PASSWORD_BOX, "ST_SAVE_PASSWORD", QStringLiteral(u"비밀번호 저장"));
  MakeCheckBox(autoLoginBox_, IDC_AUTO_LOGIN_BOX, "ST_AUTO_LOGIN", QStringLiteral(u"자동 로그인"));
  ApplyStoredOption(autoLoginBox_, "USE_AUTO_LOGIN", "Y", "AUTO_LOGIN");
  if (ClientSetting("USE_SAVE_ID", "N") == "N") {
    SetBoxCheck(saveIdBox_, false);
    WriteConfigTable("SAVE_ID", "N");
  } else {
    TakeOverSaveIdChoice();
  }
  ApplyStoredOption(savePasswordBox_, "USE_SAVE_PASSWORD", "Y", "SAVE_PASSWORD");
  MakeStatusLabel(false);
  qv::SpeakText(statusLabel_.GetText());
  idField_.SetFocus();
  RunSimplePrefill(moduleName);
  if (IsYes(ReadConfigTable("AUTO_LOGIN")) && !idField_.GetText().isEmpty() && !PasswordFieldText().isEmpty()) {
    SetBoxCheck(autoLoginBox_, true);
    StartViewTimer(kAutoLoginTimer, kAutoLoginTimerMs);
  } else {
    SetBoxCheck(autoLoginBox_, false);
    WriteConfigTable("AUTO_LOGIN", "N");
  }
  RunFinalSteps();
}

void CLoginView::RunSimplePrefill(const CString& moduleName) {
  if (LoadModule(moduleName)) {
    const LoginModule& module = LoginModule::Instance();
    module_.GetSSOLoginId = module.FindAs<qv::login_module::FourBufferFn>("GetSSOLoginId");
    module_.ProcessSSOLogin = module.FindAs<qv::login_module::LoginWithBuffersFn>("ProcessSSOLogin");
  }
  std::u16string id(128, u'\0'), second(128, u'\0'), third(1024, u'\0'), message(2048, u'\0');
  const int found = module_.GetSSOLoginId ? module_.GetSSOLoginId(id.data(), second.data(), third.data(), message.data()) : 0;
  const CString storedId = ReadConfigTable("LAST_LOGIN_ID");
  const bool savePassword = IsYes(ReadConfigTable("SAVE_PASSWORD"));
  if (found != 0) {
    SetIdFieldText(BufferText(id));
    if (savePassword) {
      SetBoxCheck(savePasswordBox_, true);
      SetPasswordFieldText(ReadSavedPassword("LAST_LOGIN_PASSWORD"));
    }
    if (IsYes(ReadConfigTable("SAVE_ID"))) {
      SetBoxCheck(saveIdBox_, true);
      SetIdFieldText(WithoutIdSuffix(storedId));
    }
    return;
  }
  ShowFormStatus(BufferText(message));
  if (!storedId.isEmpty()) {
    SetIdFieldText(WithoutIdSuffix(storedId));
    passwordField_.SetFocus();
  }
  if (savePassword) {
    SetBoxCheck(savePasswordBox_, true);
    SetPasswordFieldText(ReadSavedPassword("LAST_LOGIN_PASSWORD"));
  }
}

bool CLoginView::LoadModule(const CString& name) { return LoginModule::Instance().Load(name) != FALSE; }

void CLoginView::ResolveModuleFormEntries() {
  const LoginModule& m = LoginModule::Instance();
  using namespace qv::login_module;
  module_.SetLoginStatus = m.FindAs<TextFn>("SetLoginStatus");
  module_.ShowLoadingFnc = m.FindAs<VoidFn>("ShowLoadingFnc");
  module_.HideLoadingFnc = m.FindAs<VoidFn>("HideLoadingFnc");
  module_.LoginResult = m.FindAs<TextFn>("LoginResult");
  module_.SetLoginEnableControl = m.FindAs<IntArgFn>("SetLoginEnableControl");
  module_.CloseSSOLoginFnc = m.FindAs<VoidFn>("CloseSSOLoginFnc");
  module_.CheckTotalSSOFnc = m.FindAs<VoidFn>("CheckTotalSSOFnc");
  module_.ResetPassword = m.FindAs<VoidFn>("ResetPassword");
  module_.LoginAnotherAccount = m.FindAs<VoidFn>("LoginAnotherAccount");
  module_.ChangeViewPassword = m.FindAs<TextFn>("ChangeViewPassword");
  module_.ChangeViewAuthentication = m.FindAs<VoidFn>("ChangeViewAuthentication");
  module_.ChangeViewLogin = m.FindAs<VoidFn>("ChangeViewLogin");
  module_.SetLastLoginID = m.FindAs<TextFn>("SetLastLoginID");
  module_.SetLastLoginPki = m.FindAs<TextFn>("SetLastLoginPki");
  module_.SetUserId = m.FindAs<TwoTextFn>("SetUserId");
  module_.Remove6VerMsgerStartupFnc = m.FindAs<VoidFn>("Remove6VerMsgerStartupFnc");
  module_.ChangePasswordResultFnc = m.FindAs<IntArgFn>("ChangePasswordResultFnc");
  module_.VerifySuccess = m.FindAs<TextFn>("VerifySuccess");
  module_.VerifyFail = m.FindAs<VoidFn>("VerifyFail");
  module_.OtpSuccess = m.FindAs<TextFn>("OtpSuccess");
  module_.OtpFail2 = m.FindAs<VoidFn>("OtpFail2");
  module_.ResultVerifyOtp = m.FindAs<IntArgFn>("ResultVerifyOtp");
  module_.SetLastLoginId = m.FindAs<TextFn>("SetLastLoginId");
}

void CLoginView::BuildModuleForm() {
  const CString moduleName = ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", CString());
  LoadModule(moduleName);
  module_.ShowLogin = LoginModule::Instance().FindAs<qv::login_module::ShowLoginFn>("ShowLogin");
  if (module_.ShowLogin) {
    CRect client;
    GetClientRect(&client);
    const LoginAppearanceValues look = qv::LoginAppearance().Get();
    const CString background =
        moduleName == "SITE11" ? GetSkinImagePath(look.backgroundImageName) : look.backgroundImageName;
    const ModuleText backgroundText(background);
    const ModuleText logoText(GetSkinImagePath("login_logo.png"));
    moduleWindow_ = module_.ShowLogin(m_hWnd, client.left, client.top + 30, client.right + 14, client.bottom,
                                      backgroundText.copy, look.backgroundColour, logoText.copy);
  }
  ResolveModuleFormEntries();
  const CString nameLogin = ReadIniCached("LOGINOPTION", "NAMELOGIN", "Client.ini", CString());
  const CString loginOption = ReadSetting("LOGINOPTION", "LOGIN_OPTION", "Client.ini", IsYes(nameLogin) ? "NAME" : "ID");
  MakeIdField(false, IdHintTextFor(nameLogin, loginOption, false, CString()), false);
  MakePasswordField(false, false, false);
  if (module_.Remove6VerMsgerStartupFnc) module_.Remove6VerMsgerStartupFnc();
  if (module_.CheckTotalSSOFnc) module_.CheckTotalSSOFnc();
  RunModuleFormSignOn();
  RunFinalSteps();
}

void CLoginView::RunModuleFormSignOn() {
  if (ClientSetting("USE_AUTO_LOGIN", "Y") == "N") {
    SetBoxCheck(autoLoginBox_, false);
    WriteConfigTable("AUTO_LOGIN", "N");
  }
  if (!qv::LoginAppearance().Get(&LoginAppearanceValues::autoRunSwitch)) {
    SetBoxCheck(autoRunBox_, false);
    WriteSetting("BASE", "AUTORUN", "False");
  }
  const bool site11 = IsSite11Edition();
  const CString autoLogin = ReadConfigTable("AUTO_LOGIN");
  const bool automatic = site11 ? autoLogin != "N" : autoLogin == "Y";
  if (automatic) StartViewTimer(kAutoLoginTimer, kAutoLoginTimerMs);
  const LoginModule& m = LoginModule::Instance();
  const bool savePassword = IsYes(ReadConfigTable("SAVE_PASSWORD"));
  if (auto setSavePassword = m.FindAs<qv::login_module::IntArgFn>("SetSavePassword")) {
    module_.SetSavePassword = setSavePassword;
    setSavePassword(savePassword ? 1 : 0);
  }
  if (auto setIdAndPassword = m.FindAs<qv::login_module::TwoTextFn>("SetIdAndPassword")) {
    module_.SetIdAndPassword = setIdAndPassword;
    const ModuleText id(ReadConfigTable("LAST_LOGIN_ID"));
    const ModuleText password(savePassword ? ReadSavedPassword("LAST_LOGIN_PASSWORD") : CString());
    setIdAndPassword(id.copy, password.copy);
  }
  const CString launchId = GetLaunchLoginId();
  const CString launchKey = GetLaunchLoginKey();
  if (!launchId.isEmpty() && !launchKey.isEmpty()) {
    SetIdFieldText(launchId);
    SetPasswordFieldText(launchKey);
    PostProcessLogin(launchId, launchKey);
    return;
  }
  if (auto setAutoLogin = m.FindAs<qv::login_module::IntArgFn>("SetAutoLogin")) {
    module_.SetAutoLogin = setAutoLogin;
    setAutoLogin(automatic ? 1 : 0);
  }
  if (site11) {
    if (auto setLockLogin = m.FindAs<qv::login_module::IntArgFn>("SetLockLogin")) {
      module_.SetLockLogin = setLockLogin;
      setLockLogin(IsYes(ReadConfigTable("LOCK_LOGIN")) ? 1 : 0);
    }
  }
}
