// The standard form: every control, the options that show or hide them, the company
// list, and the restore of the user's saved choices.
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shell_shortcuts.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "login/company_list.h"
#include "login/login_appearance.h"
#include "login/login_view.h"
#include "login/saved_password.h"
#include "login/sign_on_sources.h"
#include "platform/window/window_api.h"

namespace {

LoginAppearanceValues Look() { return qv::LoginAppearance().Get(); }

bool IsYes(const CString& value) { return value == QLatin1String("Y"); }

CString ClientSetting(const char* key, const char* defaultValue) {
  return ReadSetting("CLIENT", QLatin1String(key), "Client.ini", QLatin1String(defaultValue));
}

}  // namespace

void CLoginView::BuildStandardForm() {
  const LoginAppearanceValues look = Look();
  if (ReadIniCached("LOGINOPTION", "COMPANYLOGIN", "Client.ini", CString()) == "Y") BuildCompanyField();
  const CString nameLogin = ReadIniCached("LOGINOPTION", "NAMELOGIN", "Client.ini", CString());
  const CString loginOption = ReadSetting("LOGINOPTION", "LOGIN_OPTION", "Client.ini", IsYes(nameLogin) ? "NAME" : "ID");
  const CString customHint = ReadSetting("CLIENT", "CUSTOM_LOGIN_ID_HINT", "Client.ini",
                                         CResourceMgr::GetInstance().GetString("ST_LOGIN_ID_HINT", QStringLiteral(u"아이디")));
  MakeIdField(true, IdHintTextFor(nameLogin, loginOption, true, customHint), true);
  MakePasswordField(true, true, true);
  if (look.otpSwitch && otpField_.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_PASSWORD,
                                         CRect(0, 0, 0, 0), this, IDC_LOGIN_OTP)) {
    const CString image = GetSkinImagePath("login_form_input_otp.png");
    otpField_.CreateEdit(image, image, image, look.backgroundColour, look.editTextColour, 16, 0, FALSE,
                         CResourceMgr::GetInstance().GetString("ST_LOGIN_OTP_HINT", "OTP"), look.hintColour,
                         look.editBackAlpha, 1, FALSE, look.editInnerColour, FALSE);
    otpField_.SetLeftMargin(look.editLeftMargin);
    otpField_.SetRightMargin(30);
  }
  for (CUSkinEdit* field : {static_cast<CUSkinEdit*>(&idField_), &passwordField_}) {
    field->SetLeftMargin(look.editLeftMargin);
    field->SetRightMargin(30);
    if (look.boldFields) field->SetBold(TRUE);
  }
  SplitByChar(ReadConfigTable("LOGIN_ID_LIST"), savedIds_, ',');
  if (!ReadConfigTable("LOGIN_ID_LIST").isEmpty() && !savedIds_.isEmpty()) idField_.SetItems(savedIds_);
  if (look.idLetterCase == 1 || look.idLetterCase == 2) {
    const DWORD caseStyle = look.idLetterCase == 1 ? ES_UPPERCASE : ES_LOWERCASE;
    idField_.ModifyStyle(0, caseStyle);
    idField_.InnerEdit().ModifyStyle(0, caseStyle);
  }
  MakeLoginButton();
  MakeFormButton(changePasswordButton_, "login_btn_chagepw.png", IDC_CHANGE_PASSWORD_BUTTON,
                 QStringLiteral(u"비밀번호 변경"));
  if (ReadIniCached("LOGINVIEW", "CHGPWD_LINK", "Client.ini", CString()).isEmpty()) HideField(changePasswordButton_);
  MakeFormButton(helpButton_, "login_btn_helpdesk.png", IDC_HELP_BUTTON, QStringLiteral(u"도움말"));
  if (ReadIniCached("LOGINVIEW", "MANUAL_LINK", "Client.ini", CString()).isEmpty()) HideField(helpButton_);
  MakeCheckBox(saveIdBox_, IDC_SAVE_ID_BOX, "ST_SAVE_ID", QStringLiteral(u"아이디 저장"));
  MakeCheckBox(savePasswordBox_, IDC_SAVE_PASSWORD_BOX, "ST_SAVE_PASSWORD", QStringLiteral(u"비밀번호 저장"));
  MakeCheckBox(autoLoginBox_, IDC_AUTO_LOGIN_BOX, "ST_AUTO_LOGIN", QStringLiteral(u"자동 로그인"));
  if (IsYes(ClientSetting("USE_AUTO_RUN", "N"))) {
    MakeCheckBox(autoRunBox_, IDC_AUTO_RUN_BOX, "ST_AUTO_RUN", QStringLiteral(u"윈도우 시작 시 자동 실행"));
    SetAutoRunShortcutByConfig();
  }
  ApplyStandardOptions();
  MakeStatusLabel(true);
  idField_.SetFocus();
  if (ReadSetting("LOGINVIEW", "USE_SSO_QRVX7", "Client.ini", "N") == "Y") {
    HideField(idField_);
    HideField(passwordField_);
    SetBoxCheck(autoLoginBox_, false);
    SetBoxCheck(savePasswordBox_, false);
    HideField(autoLoginBox_);
    HideField(savePasswordBox_);
  }
  if (!RunStandardSignOn()) return;
  if (RestoreStandardForm()) RunFinalSteps();
}

void CLoginView::BuildCompanyField() {
  const LoginAppearanceValues look = Look();
  if (!companyField_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_COMPANY_FIELD)) return;
  const CString image = GetSkinImagePath("login_form_input_company.png");
  companyField_.CreateCombo(image, image, image, look.backgroundColour, RGB(0, 0, 0), 16, 0, QStringLiteral(u"계열사"),
                            RGB(153, 153, 153), 100, 1, RGB(255, 255, 255));
  companyField_.SetEditable(FALSE);
  companyField_.SetLeftMargin(30);
  companyField_.SetRightMargin(30);
  if ((look.companyOptions & 1) != 0) {
    FillCompanyFromSettings();
  } else {
    FillCompanyFromFile();
  }
  qv::LoginAppearance().Set(&LoginAppearanceValues::companyLogin, true);
}

void CLoginView::FillCompanyFromSettings() {
  SplitByChar(ReadIniCached("LOGINOPTION", "COMPANY_LIST", "Client.ini", CString()), companyNames_, ',');
  if (!companyNames_.isEmpty()) companyField_.SetItems(companyNames_);
  bool storeZero = false;
  const int shown = ChooseListedCompany(ReadConfigTable("LAST_COMPANY"), static_cast<int>(companyNames_.size()), &storeZero);
  companyField_.SetText(shown >= 0 ? companyNames_.at(shown) : CString());
  if (storeZero) WriteConfigTable("LAST_COMPANY", "0");
}

void CLoginView::FillCompanyFromFile() {
  companyNames_.clear();
  const std::vector<CompanyEntry> entries = ReadCompanyEntries();
  for (const CompanyEntry& entry : entries) companyNames_.append(entry.name);
  if (!companyNames_.isEmpty()) companyField_.SetItems(companyNames_);
  CString code = ReadConfigTable("LAST_COMPANY");
  if (code.isEmpty() && !entries.empty()) code = entries.front().code;
  companyField_.SetText(GetCompanyNameByCode(code));
  companyCode_ = code;
  WriteConfigTable("LAST_COMPANY", code);
}

void CLoginView::ApplyStoredOption(CUSkinCheckBox& box, const char* useKey, const char* useDefault,
                                   const char* configKey) {
  if (ClientSetting(useKey, useDefault) != "N") return;
  SetBoxCheck(box, false);
  WriteConfigTable(QLatin1String(configKey), "N");
}

void CLoginView::TakeOverSaveIdChoice() {
  if (!ReadConfigTable("SAVE_ID").isEmpty()) return;
  const CString old = ReadSetting("BASE", "SAVE_ID", CString(), "Y");
  WriteConfigTable("SAVE_ID", old);
  if (IsYes(old)) SetBoxCheck(saveIdBox_, true);
}

void CLoginView::ApplyStandardOptions() {
  ApplyStoredOption(autoLoginBox_, "USE_AUTO_LOGIN", "Y", "AUTO_LOGIN");
  ApplyStoredOption(saveIdBox_, "USE_SAVE_ID", "N", "SAVE_ID");
  if (ClientSetting("USE_SAVE_PASSWORD", "Y") == "N") {
    SetBoxCheck(savePasswordBox_, false);
    WriteConfigTable("SAVE_PASSWORD", "N");
  } else {
    TakeOverSaveIdChoice();
  }
  if (!Look().autoRunSwitch) {
    SetBoxCheck(autoRunBox_, false);
    WriteSetting("BASE", "AUTORUN", "False");
  }
}

bool CLoginView::RestoreStandardForm() {
  const CString launchId = GetLaunchLoginId();
  const CString launchKey = GetLaunchLoginKey();
  if (!launchId.isEmpty() && !launchKey.isEmpty()) {
    SetIdFieldText(launchId);
    SetPasswordFieldText(launchKey);
    StartViewTimer(kAutoLoginTimer, kAutoLoginTimerMs);
    return true;
  }
  const CString storedId = ReadConfigTable("LAST_LOGIN_ID");
  const CString lastId = WithoutIdSuffix(storedId);
  const CString autoLogin = ReadConfigTable("AUTO_LOGIN");
  const CString savePassword = ReadConfigTable("SAVE_PASSWORD");
  if (IsYes(ReadSetting("BASE", "AUTO_LOGIN", "Setting.ini", "N")) && autoLogin.isEmpty() && HasControl(autoLoginBox_) &&
      HasControl(savePasswordBox_)) {
    SetBoxCheck(autoLoginBox_, true);
    SetBoxCheck(savePasswordBox_, true);
    EnableBox(savePasswordBox_, false);
  }
  if (IsYes(ReadSetting("BASE", "SAVE_PASSWORD", "Setting.ini", "N")) && savePassword.isEmpty() &&
      HasControl(autoLoginBox_)) {
    SetBoxCheck(savePasswordBox_, true);
  }
  if (IsYes(ClientSetting("USE_AUTO_RUN", "N"))) {
    SetBoxCheck(autoRunBox_, ReadSetting("BASE", "AUTORUN", CString(), CString()) == "True");
  }
  if (IsYes(ReadConfigTable("SAVE_ID"))) {
    SetBoxCheck(saveIdBox_, true);
    SetIdFieldText(lastId);
    passwordField_.SetFocus();
  } else if (IsYes(autoLogin)) {
    SetBoxCheck(saveIdBox_, true);
    EnableBox(saveIdBox_, false);
    SetIdFieldText(agentId_.isEmpty() ? lastId : agentId_);
  }
  const CString lastPassword = ReadSavedPassword("LAST_LOGIN_PASSWORD");
  if (IsYes(savePassword)) {
    if (IsYes(ClientSetting("USE_SAVE_PASSWORD", "Y")) && ClientSetting("USE_SAVE_ID", "N") == "N") {
      SetIdFieldText(storedId);
      passwordField_.SetFocus();
    }
    SetBoxCheck(savePasswordBox_, true);
    if (IsBoxChecked(saveIdBox_)) EnableBox(saveIdBox_, false);
    SetPasswordFieldText(lastPassword);
    if (IsYes(autoLogin)) {
      SetBoxCheck(autoLoginBox_, true);
      if (!agentId_.isEmpty()) {
        SubmitSignOnId(agentId_);
        return false;
      }
      StartViewTimer(kAutoLoginTimer, kAutoLoginTimerMs);
    }
  } else if (IsYes(autoLogin)) {
    SetBoxCheck(savePasswordBox_, true);
    EnableBox(savePasswordBox_, false);
    SetBoxCheck(saveIdBox_, true);
    EnableBox(saveIdBox_, false);
    SetBoxCheck(autoLoginBox_, true);
    if (agentId_.isEmpty()) {
      SetPasswordFieldText(lastPassword);
      StartViewTimer(kAutoLoginTimer, kAutoLoginTimerMs);
    } else {
      SubmitSignOnId(agentId_);
    }
    return false;
  }
  if (Look().otpSwitch && IsYes(savePassword) && !PasswordFieldText().isEmpty()) otpField_.SetFocus();
  return true;
}
