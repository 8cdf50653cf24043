#include "login/login_view.h"

#include <atomic>

#include "common/screen_reader.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "login/login_appearance.h"
#include "login/login_messages.h"
#include "ui/skin/skin_edit_messages.h"
#include "net/net_messages.h"
#include "platform/window/window_api.h"
#include "ui/skin/skin_combo_box.h"
#include "platform/window/owned_post.h"

namespace {
std::atomic<HWND> g_loginViewWindow{0};
}  // namespace

BEGIN_MESSAGE_MAP(CLoginView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(UM_RESTORE_PASSWORD_FIELD, &CLoginView::OnRestorePasswordField)
  ON_MESSAGE(UM_RESTORE_ID_FIELD, &CLoginView::OnRestoreIdField)
  // The boxes (1010 is also the company field's id: the handler asks who sent it).
  ON_BN_CLICKED(IDC_SAVE_ID_BOX, &CLoginView::OnSaveIdBox)
  ON_BN_CLICKED(IDC_SAVE_PASSWORD_BOX, &CLoginView::OnSavePasswordBox)
  ON_BN_CLICKED(IDC_AUTO_LOGIN_BOX, &CLoginView::OnAutoLoginBox)
  ON_BN_CLICKED(IDC_AUTO_RUN_BOX, &CLoginView::OnAutoRunBox)
  // Saved options set by the login module.
  ON_MESSAGE(UM_SET_AUTO_LOGIN, &CLoginView::OnSetAutoLogin)
  ON_MESSAGE(UM_SET_AUTO_LOGIN_VALUE, &CLoginView::OnSetAutoLoginValue)
  ON_MESSAGE(UM_SET_SAVE_PASSWORD, &CLoginView::OnSetSavePassword)
  ON_MESSAGE(UM_SET_LOCK_LOGIN, &CLoginView::OnSetLockLogin)
  ON_MESSAGE(UM_SET_SAVE_ID, &CLoginView::OnSetSaveId)
  ON_MESSAGE(UM_SET_LAST_LOGIN_ID, &CLoginView::OnSetLastLoginId)
  ON_MESSAGE(UM_SET_LAST_LOGIN_PASSWORD, &CLoginView::OnSetLastLoginPassword)
  ON_MESSAGE(UM_SET_LAST_LOGIN_PKI, &CLoginView::OnSetLastLoginPki)
  ON_MESSAGE(UM_SET_SAVED_PASSWORD, &CLoginView::OnSetSavedPassword)
  ON_MESSAGE(UM_RELOAD_LOGIN_ID_LIST, &CLoginView::OnReloadLoginIdList)
  // The login module's requests and their answers.
  ON_MESSAGE(UM_OTP_REQUEST, &CLoginView::OnOtpRequest)
  ON_MESSAGE(UM_VERIFY_REQUEST, &CLoginView::OnVerifyRequest)
  ON_MESSAGE(UM_VERIFY_OTP_REQUEST, &CLoginView::OnVerifyOtpRequest)
  ON_MESSAGE(UM_OTP_REQUEST_RESULT, &CLoginView::OnOtpResult)
  ON_MESSAGE(UM_VERIFY_RESULT, &CLoginView::OnVerifyResult)
  ON_MESSAGE(UM_OTP_VERIFY_RESULT, &CLoginView::OnVerifyOtpResult)
  ON_MESSAGE(UM_SHOW_AUTHENTICATION_VIEW, &CLoginView::OnShowAuthenticationView)
  ON_MESSAGE(UM_SEND_SERVER_LINE, &CLoginView::OnSendServerLine)
  ON_MESSAGE(UM_SET_MESSENGER_SERVER, &CLoginView::OnSetMessengerServer)
  ON_MESSAGE(UM_SET_FILE_SERVER, &CLoginView::OnSetFileServer)
  ON_MESSAGE(UM_SET_CLOUD_SERVER, &CLoginView::OnSetCloudServer)
  ON_MESSAGE(UM_RELOAD_SERVER_DATABASE, &CLoginView::OnReloadServerDatabase)
  ON_MESSAGE(UM_ADD_MANAGED_WINDOW, &CLoginView::OnAddManagedWindow)
  // ---- sign-in ----
  ON_WM_TIMER()
  ON_MESSAGE(UM_PROCESS_LOGIN, &CLoginView::OnProcessLogin)
  ON_MESSAGE(UM_LOGIN_RESULT, &CLoginView::OnLoginResult)
  ON_MESSAGE(UM_LOGIN_ID, &CLoginView::OnSignOnId)
  ON_MESSAGE(UM_SIGNON_ID_LOGIN, &CLoginView::OnSignOnIdLogin)
  ON_MESSAGE(UM_MULTI_USER, &CLoginView::OnNameCandidates)
  ON_MESSAGE(UM_COMBO_PICKED, &CLoginView::OnCandidateChosen)
  ON_MESSAGE(UM_COMBO_PICK_NONE, &CLoginView::OnSignInAborted)
  ON_MESSAGE(UM_LAUNCH_LOGIN, &CLoginView::OnLaunchLogin)
  ON_MESSAGE(UM_LAUNCH_PAIR_READY, &CLoginView::OnLaunchPairReady)
  ON_MESSAGE(UM_PASSPORT_LOGIN, &CLoginView::OnPassportLogin)
  ON_MESSAGE(UM_LOGIN_NOTICE, &CLoginView::OnLoginNotice)
  ON_MESSAGE(UM_CHANGE_PASSWORD_FIRST, &CLoginView::OnChangePasswordFirst)
  ON_MESSAGE(UM_PASSWORD_CHANGE_RESULT, &CLoginView::OnChangePasswordResult)
  ON_MESSAGE(UM_PASSWORD_CHANGE_REQUIRED, &CLoginView::OnPasswordChangeRequired)
  ON_BN_CLICKED(IDC_LOGIN_BUTTON, &CLoginView::OnLoginButton)
  ON_MESSAGE(UM_EDIT_ENTER, &CLoginView::OnEditEnter)
  // ---- buttons, menu, the fields' notices ----
  ON_BN_CLICKED(IDC_MENU_BUTTON, &CLoginView::OnMenuButton)
  ON_BN_CLICKED(IDC_MINIMIZE_BUTTON, &CLoginView::OnMinimize)
  ON_BN_CLICKED(IDC_CLOSE_BUTTON, &CLoginView::OnCloseButton)
  ON_BN_CLICKED(IDC_SETTINGS_BUTTON, &CLoginView::OnSettingsButton)
  ON_BN_CLICKED(IDC_PASSWORD_SETTING_BUTTON, &CLoginView::OnPasswordSettingButton)
  ON_BN_CLICKED(IDC_QNA_BUTTON, &CLoginView::OnQnaButton)
  ON_BN_CLICKED(IDC_CHANGE_PASSWORD_BUTTON, &CLoginView::OnChangePasswordButton)
  ON_BN_CLICKED(IDC_HELP_BUTTON, &CLoginView::OnHelpButton)
  ON_MESSAGE(UM_EDIT_KEY, &CLoginView::OnTabKey)
  ON_MESSAGE(UM_EDIT_CLICKED, &CLoginView::OnEditClicked)
  ON_MESSAGE(UM_COMBO_SELECTED, &CLoginView::OnComboSelected)
  ON_MESSAGE(UM_NOTICE_TEXT, &CLoginView::OnNoticeText)
  ON_MESSAGE(UM_MODULE_CHANGE_PASSWORD, &CLoginView::OnModuleChangePassword)
  // ---- sign-on sources ----
  ON_MESSAGE(UM_WEB_SIGNON, &CLoginView::OnWebSignOn)
  ON_MESSAGE(UM_SITE_WEB_LOGIN_REPLY, &CLoginView::OnSiteWebLoginReply)
  ON_MESSAGE(UM_MODULE_SIGNON, &CLoginView::OnModuleSignOn)
  ON_MESSAGE(UM_SIGNON_TOKEN, &CLoginView::OnSignOnToken)
  ON_MESSAGE(UM_CREATE_USER_TOKEN, &CLoginView::OnCreateUserToken)
  ON_MESSAGE(UM_MODULE_LOGOUT, &CLoginView::OnModuleLogout)
  ON_MESSAGE(UM_LOGIN_MODULE_RESULT, &CLoginView::OnLoginModuleResult)
  ON_MESSAGE(UM_LOGIN_MODULE_CLOSE, &CLoginView::OnLoginModuleClose)
END_MESSAGE_MAP()

CLoginView::CLoginView() {
  const CString firstTab = ReadIniCached("LOGINVIEW", "USE_FIRST_LOGIN_TAB", "Client.ini", "GPKI");
  lastLoginTab_ = LeadingInt(ReadIniCached("LOGINVIEW", "LAST_LOGIN_TAB", "Client.ini", firstTab));
}

CLoginView::~CLoginView() {
  if (g_loginViewWindow.load() == m_hWnd && m_hWnd != 0) g_loginViewWindow.store(0);
}

BOOL CLoginView::CreateView(CWnd* parent, const RECT& rect, COLORREF backColour) {
  // The whole view drags the frame while the form is shown.
  return CUSkinView::CreateView(rect, parent, backColour, 0, TRUE);
}

HWND CLoginView::LoginViewWindow() { return g_loginViewWindow.load(); }

void CLoginView::PublishLoginViewWindow(HWND hwnd) { g_loginViewWindow.store(hwnd); }

void CLoginView::OnDestroy() {
  for (UINT_PTR id : runningTimers_) KillTimer(id);
  runningTimers_.clear();
  webView_ = nullptr;  // a child of the view's widget, gone with it
  if (g_loginViewWindow.load() == m_hWnd) g_loginViewWindow.store(0);
  CUSkinView::OnDestroy();
  // The module's own sign-in window goes with the view.
  if (moduleWindow_ != 0) ::SendMessage(moduleWindow_, WM_CLOSE, 0, 0);
  moduleWindow_ = 0;
  logoImage_.reset();
  topLineImage_.reset();
}

void CLoginView::CallResetHook() {
  if (resetHook_) resetHook_();
}

void CLoginView::CallCallbackHook() {
  if (callbackHook_) callbackHook_();
}

void CLoginView::EnableLoginForm(bool enable) {
  formEnabled_ = enable;
  if (moduleWindow_ != 0 && module_.SetLoginEnableControl) {
    module_.SetLoginEnableControl(enable ? 1 : 0);
    return;
  }
  if (form_.enableControls) form_.enableControls(enable);
  for (CWnd* child : GetChildWindows()) child->EnableWindow(enable ? TRUE : FALSE);
}

void CLoginView::SetLoginStatus(const CString& text) {
  if (module_.SetLoginStatus) {
    const std::u16string copy = text.toStdU16String();
    module_.SetLoginStatus(copy.c_str());
    return;
  }
  SetStatusText(text);
}

void CLoginView::SetStatusText(const CString& text) {
  status_ = text;
  if (HasControl(statusLabel_)) statusLabel_.SetText(text);
  if (m_hWnd != 0) Invalidate();
}

CString CLoginView::GetPasswordText() const {
  if (passwordSource_) return passwordSource_();
  return HasControl(passwordField_) ? PasswordFieldText() : CString();
}

CString CLoginView::PasswordFieldText() const {
  if (passwordFieldHoldsMarker_) return CString(QChar(kSignOnPasswordMarker));
  return HasControl(passwordField_) ? passwordField_.GetText() : CString();
}

void CLoginView::SetPasswordFieldText(const CString& text) {
  passwordFieldHoldsMarker_ = text == CString(QChar(kSignOnPasswordMarker));
  if (HasControl(passwordField_)) passwordField_.SetText(text);
}

void CLoginView::SetIdFieldText(const CString& text) {
  if (HasControl(idField_)) idField_.SetText(text);
}

void CLoginView::StartViewTimer(UINT_PTR id, UINT elapseMs) {
  SetTimer(id, elapseMs);
  runningTimers_.insert(id);
}

void CLoginView::StopViewTimer(UINT_PTR id) {
  KillTimer(id);
  runningTimers_.erase(id);
}

void CLoginView::LoadAppearanceSettings() {
  const CString background = ReadSetting("LOGINVIEW", "BACKGROUNDIMAGE", "Client.ini", CString());
  const CString colour = ReadSetting("LOGINVIEW", "BACKGROUNDCOLOR", "Client.ini", CString());
  qv::LoginAppearance().With([&](LoginAppearanceValues& v) {
    v.backgroundImageName = background;
    if (!colour.isEmpty()) v.backgroundColour = ParseLoginBackgroundColour(colour);
  });
  SetBackColor(qv::LoginAppearance().Get(&LoginAppearanceValues::backgroundColour));
}

void CLoginView::PostProcessLogin(const CString& id, const CString& password) {
  qv::PostOwned(m_hWnd, UM_PROCESS_LOGIN, std::make_unique<LoginPair>(LoginPair{id, password}));
}

void CLoginView::SubmitSignOnId(const CString& id) {
  SetIdFieldText(id);
  SetPasswordFieldText(CString(QChar(kSignOnPasswordMarker)));
  PostProcessLogin(HasControl(idField_) ? idField_.GetText() : id, CString(QChar(kSignOnPasswordMarker)));
}

void CLoginView::ShowFormStatus(const CString& text) {
  if (HasControl(statusLabel_)) statusLabel_.SetText(text);
  qv::SpeakText(text);
}

void CLoginView::SetBoxCheck(CUSkinCheckBox& box, bool checked) {
  if (HasControl(box)) box.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void CLoginView::EnableBox(CUSkinCheckBox& box, bool enable) {
  if (HasControl(box)) box.EnableWindow(enable ? TRUE : FALSE);
}

bool CLoginView::IsBoxChecked(const CUSkinCheckBox& box) const {
  return HasControl(box) && box.GetCheck() == BST_CHECKED;
}

void CLoginView::HideField(CWnd& field) {
  if (HasControl(field)) field.ModifyStyle(WS_VISIBLE, 0);
  if (HasControl(field)) field.ShowWindow(SW_HIDE);
}
