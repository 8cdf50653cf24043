#pragma once
// The login view: the main window's child until the server has accepted a sign-in.
// Its creation builds the sign-in form that the settings describe (standard, simple
// or drawn by the outside login module), fills it from the user's saved choices and
// may start a sign-in by itself from a sign-on source. The main window calls the
// reset hook (run when it returns to the view), enabling the form, the status line,
// the password text, the callback hook and the two field restores after a logout.
#include <functional>
#include <memory>
#include <set>

#include "login/form_choices.h"
#include "login/login_messages.h"
#include "login/login_module.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_label.h"
#include "ui/skin/skin_view.h"

// To the login view, sent by the main window after a logout: wParam 1 fills the
// field from the kept value, 0 empties it.
constexpr UINT UM_RESTORE_PASSWORD_FIELD = WM_USER + 336;
constexpr UINT UM_RESTORE_ID_FIELD = WM_USER + 512;
// The main window passes its message 1814 on as the login view's callback.
constexpr UINT UM_LOGIN_VIEW_1814 = WM_USER + 790;

// Control ids of the form. The company field and the save-ID box share 1010: their
// commands are told apart by the sending window.
enum LoginControlId : UINT {
  IDC_LOGIN_ID = 1000,
  IDC_LOGIN_PASSWORD = 1001,
  IDC_LOGIN_BUTTON = 1002,
  IDC_SAVE_PASSWORD_BOX = 1003,
  IDC_AUTO_LOGIN_BOX = 1004,
  IDC_MENU_BUTTON = 1005,
  IDC_MINIMIZE_BUTTON = 1006,
  IDC_CLOSE_BUTTON = 1009,
  IDC_COMPANY_FIELD = 1010,
  IDC_SAVE_ID_BOX = 1010,
  IDC_SETTINGS_BUTTON = 1011,
  IDC_PASSWORD_SETTING_BUTTON = 1012,
  IDC_QNA_BUTTON = 1013,
  IDC_CHANGE_PASSWORD_BUTTON = 1014,
  IDC_HELP_BUTTON = 1015,
  IDC_AUTO_RUN_BOX = 1016,
  IDC_LOGIN_OTP = 1017,
};

class IWebPage;

// ---- sign-in messages of the login view ----
// (those the sign-on and launch requests post are in login/login_messages.h.)
// wParam the signed-on ID, an owned CString.
constexpr UINT UM_SIGNON_ID_LOGIN = WM_USER + 294;
constexpr UINT UM_PASSPORT_LOGIN = WM_USER + 544;
constexpr UINT UM_PASSWORD_CHANGE_REQUIRED = WM_USER + 553;

// The sign-on password marker: stands in the password place for an identity that a
// sign-on source vouches for.
inline const CString& SignOnMarker() {
  static const CString marker{QChar(kSignOnPasswordMarker)};
  return marker;
}

// What the sign-in reads and changes of the form. The form fills it when it builds its
// controls; a missing accessor reads as an absent control (empty text, box -1).
struct LoginFormFields {
  std::function<CString()> idText;
  std::function<void(const CString&)> setIdText;
  std::function<CString()> passwordText;
  std::function<void(const CString&)> setPasswordText;
  std::function<CString()> otpText;  // set only where the OTP field exists
  std::function<void(const CString&)> setOtpText;
  // -1 when the box was not created, else 0 or 1.
  std::function<int()> saveIdBox;
  std::function<int()> savePasswordBox;
  std::function<int()> autoLoginBox;
  std::function<CString()> companyCode;  // set only where the company field exists
  std::function<void(bool)> enableControls;
  // The ID field, for the candidate menu of a name sign-in.
  std::function<CWnd*()> idField;
};

class CLoginView : public CUSkinView {
 public:
  CLoginView();
  ~CLoginView() override;

  BOOL CreateView(CWnd* parent, const RECT& rect, COLORREF backColour);

  // The login form installs what a reset of the view does.
  void SetResetHook(std::function<void()> hook) { resetHook_ = std::move(hook); }
  void CallResetHook();
  void SetCallbackHook(std::function<void()> hook) { callbackHook_ = std::move(hook); }
  void CallCallbackHook();

  void EnableLoginForm(bool enable);
  bool IsLoginFormEnabled() const { return formEnabled_; }
  // The status line, or the login module's own when it has one.
  void SetLoginStatus(const CString& text);
  // The view's own status line, whatever the module shows.
  void SetStatusText(const CString& text);
  CString GetLoginStatus() const { return status_; }
  // The form's password field reads through this; empty until the form exists.
  void SetPasswordSource(std::function<CString()> source) { passwordSource_ = std::move(source); }
  CString GetPasswordText() const;

  // The answers of the last two restores (-1 before any).
  int LastPasswordRestore() const { return passwordRestore_; }
  int LastIdRestore() const { return idRestore_; }
  void OnMaximizedChanged(BOOL maximized) override { maximized_ = maximized != FALSE; }

  // ---- the form ----
  // A control exists when its m_hWnd is not 0 (the variant and options choose).
  CUSkinComboBox& IdField() { return idField_; }
  CUSkinComboBox& CompanyField() { return companyField_; }
  CUSkinEdit& PasswordField() { return passwordField_; }
  CUSkinEdit& OtpField() { return otpField_; }
  CUSkinButton& LoginButton() { return loginButton_; }
  CUSkinButton& ChangePasswordButton() { return changePasswordButton_; }
  CUSkinButton& HelpButton() { return helpButton_; }
  CUSkinButton& MenuButton() { return menuButton_; }
  CUSkinButton& MinimizeButton() { return minimizeButton_; }
  CUSkinButton& CloseButton() { return closeButton_; }
  CUSkinButton& SettingsButton() { return settingsButton_; }
  CUSkinButton& PasswordSettingButton() { return passwordSettingButton_; }
  CUSkinButton& QnaButton() { return qnaButton_; }
  CUSkinCheckBox& SaveIdBox() { return saveIdBox_; }
  CUSkinCheckBox& SavePasswordBox() { return savePasswordBox_; }
  CUSkinCheckBox& AutoLoginBox() { return autoLoginBox_; }
  CUSkinCheckBox& AutoRunBox() { return autoRunBox_; }
  CUSkinLabel& StatusLabel() { return statusLabel_; }
  LoginFormVariant Variant() const { return variant_; }
  const CStringArray& SavedIds() const { return savedIds_; }
  const CStringArray& CompanyNames() const { return companyNames_; }
  CString CompanyCode() const { return companyCode_; }
  void SetCompanyCode(const CString& code) { companyCode_ = code; }
  int LastLoginTab() const { return lastLoginTab_; }
  void SetLastLoginTab(int tab) { lastLoginTab_ = tab; }

  // The password field's text, or the sign-on marker when the form put it there
  // (the marker is kept beside the field: an edit need not keep a control character).
  CString PasswordFieldText() const;
  void SetPasswordFieldText(const CString& text);
  void SetIdFieldText(const CString& text);

  // The outside login module's entries (null when missing) and its own window.
  const LoginModuleEntries& Module() const { return module_; }
  HWND ModuleWindow() const { return moduleWindow_; }
  int CheckResult() const { return checkResult_; }
  void SetCheckResult(int result) { checkResult_ = result; }
  int WebViewHandle() const { return webViewHandle_; }

  // The view's timers, with a record of which run (a timer's handler stops it here).
  void StartViewTimer(UINT_PTR id, UINT elapseMs);
  void StopViewTimer(UINT_PTR id);
  bool IsViewTimerRunning(UINT_PTR id) const { return runningTimers_.count(id) != 0; }

  // The login window of the process (0 while no login view exists).
  static HWND LoginViewWindow();
  static void PublishLoginViewWindow(HWND hwnd);

  // Reads [LOGINVIEW] WIDTH, HEIGHT, BACKGROUNDIMAGE and BACKGROUNDCOLOR into the
  // process-wide values and the view's colour; the creation calls it first.
  void LoadAppearanceSettings();

  // ---- saved IDs and options ----
  // A successful sign-in's ID joins LOGIN_ID_LIST (once, compared exactly).
  void AddToLoginIdList(const CString& id);
  // Applies the auto-login choices of the settings pages to the boxes and the store.
  void ApplyAutoLoginSettings(int mainViewShown);

  // ---- sign-in (the sign-in's own members and handlers) ----
  // ---- sign-in (login_signin.cpp, login_result.cpp, login_signon_messages.cpp) ----
  void SetFormFields(LoginFormFields fields) { form_ = std::move(fields); }
  const LoginFormFields& FormFields() const { return form_; }
  // The login button, Enter and the menu's login: a sign-in the user asked for.
  void OnLoginButton();
  void SubmitLogin();
  void ShowLoginStatus(const CString& text);
  void ShowLoading();
  void HideLoading();
  void StoreLoginOptions();
  bool IsSignInBusy() const { return signInBusy_ != 0; }
  bool IsTypedSignIn() const { return typedSignIn_ != 0; }
  // The sign-in time-out timer 1002's period: none for a name sign-in, 60 s with a
  // second-factor address, 30 s with several server addresses, else 20 s.
  static int SignInTimeoutMs(bool nameLogin, int serverPieces, bool secondFactorUrl);
  // The id sent for a company sign-in (with bit 0 of the company options).
  static CString CompanyLoginId(const CString& id, const CString& companyCode);

  // The menu button's menu and what its chosen command does (login_view_commands.cpp).
  void OnMenuButton();
  void RunLoginMenuCommand(UINT command);
  void OnCloseButton();
  void OnMinimize();
  void OnSettingsButton();
  void OnPasswordSettingButton();
  void OnQnaButton();
  void OnChangePasswordButton();
  void OnHelpButton();

  // The web sign-on request's failure reaches the view through this.
  void OnWebSignOnFailed(const CString& message);

  static constexpr UINT_PTR kAutoLoginTimer = 1000;
  static constexpr UINT_PTR kConnectTimer = 1001;
  static constexpr UINT_PTR kSignInTimeoutTimer = 1002;
  static constexpr UINT_PTR kWebSignOnTimer = 1003;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnShowWindow(BOOL show, UINT status);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  LRESULT OnRestorePasswordField(WPARAM wParam, LPARAM lParam);
  LRESULT OnRestoreIdField(WPARAM wParam, LPARAM lParam);
  // The boxes.
  void OnSaveIdBox();
  void OnSavePasswordBox();
  void OnAutoLoginBox();
  void OnAutoRunBox();
  // The login module's saved-option messages.
  LRESULT OnSetAutoLogin(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetAutoLoginValue(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetSavePassword(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetLockLogin(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetSaveId(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetLastLoginId(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetLastLoginPassword(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetLastLoginPki(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetSavedPassword(WPARAM wParam, LPARAM lParam);
  LRESULT OnReloadLoginIdList(WPARAM wParam, LPARAM lParam);
  // The login module's account requests, answers and value changes.
  LRESULT OnOtpRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnVerifyRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnVerifyOtpRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnOtpResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnVerifyResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnVerifyOtpResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnShowAuthenticationView(WPARAM wParam, LPARAM lParam);
  LRESULT OnSendServerLine(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetMessengerServer(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFileServer(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetCloudServer(WPARAM wParam, LPARAM lParam);
  LRESULT OnReloadServerDatabase(WPARAM wParam, LPARAM lParam);
  LRESULT OnAddManagedWindow(WPARAM wParam, LPARAM lParam);
  // ---- sign-in ----
  void OnTimer(UINT_PTR id);
  LRESULT OnProcessLogin(WPARAM wParam, LPARAM lParam);
  LRESULT OnLoginResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnSignOnId(WPARAM wParam, LPARAM lParam);
  LRESULT OnSignOnIdLogin(WPARAM wParam, LPARAM lParam);
  LRESULT OnNameCandidates(WPARAM wParam, LPARAM lParam);
  LRESULT OnCandidateChosen(WPARAM wParam, LPARAM lParam);
  LRESULT OnSignInAborted(WPARAM wParam, LPARAM lParam);
  LRESULT OnLaunchLogin(WPARAM wParam, LPARAM lParam);
  LRESULT OnLaunchPairReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnPassportLogin(WPARAM wParam, LPARAM lParam);
  LRESULT OnLoginNotice(WPARAM wParam, LPARAM lParam);
  LRESULT OnChangePasswordFirst(WPARAM wParam, LPARAM lParam);
  LRESULT OnChangePasswordResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnPasswordChangeRequired(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditEnter(WPARAM wParam, LPARAM lParam);
  // ---- the fields' notices and the view's own notices ----
  LRESULT OnTabKey(WPARAM wParam, LPARAM lParam);
  LRESULT OnEditClicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnComboSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoticeText(WPARAM wParam, LPARAM lParam);
  LRESULT OnModuleChangePassword(WPARAM wParam, LPARAM lParam);
  // ---- sign-on sources (login_module_signon.cpp) ----
  LRESULT OnWebSignOn(WPARAM wParam, LPARAM lParam);
  LRESULT OnSiteWebLoginReply(WPARAM wParam, LPARAM lParam);
  LRESULT OnModuleSignOn(WPARAM wParam, LPARAM lParam);
  LRESULT OnSignOnToken(WPARAM wParam, LPARAM lParam);
  LRESULT OnCreateUserToken(WPARAM wParam, LPARAM lParam);
  LRESULT OnModuleLogout(WPARAM wParam, LPARAM lParam);
  LRESULT OnLoginModuleResult(WPARAM wParam, LPARAM lParam);
  LRESULT OnLoginModuleClose(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The form's construction (login_form_*.cpp).
  void ForgetEarlierForm();
  void CreateTitleBarButtons();
  void MakeLoginButton();
  void MakeFormButton(CUSkinButton& button, const CString& image, UINT id, const CString& tooltip);
  void MakeCheckBox(CUSkinCheckBox& box, UINT id, const CString& textKey, const CString& defaultText);
  void MakeIdField(bool visible, const CString& hint, bool standardColours);
  void MakePasswordField(bool visible, bool masked, bool standardColours);
  void MakeStatusLabel(bool boldOption);
  void BuildStandardForm();
  void BuildCompanyField();
  void FillCompanyFromSettings();
  void FillCompanyFromFile();
  void ApplyStandardOptions();
  void ApplyStoredOption(CUSkinCheckBox& box, const char* useKey, const char* useDefault, const char* configKey);
  void TakeOverSaveIdChoice();
  void BuildSimpleForm();
  void BuildModuleForm();
  // The sign-on branches (login_sign_on.cpp); false when a branch ended the creation.
  bool RunStandardSignOn();
  bool RunPrefixSignOn(const SignOnPrefix& prefix);
  bool RunVendorA();
  bool RunSite70();
  bool RunVendorB();
  bool RunParticular();
  bool RunVendorC();
  bool RunVendorD();
  bool RunAccountSteps();
  void RunSimplePrefill(const CString& moduleName);
  void RunModuleFormSignOn();
  // false when the restore ended the creation (the final steps are then skipped).
  bool RestoreStandardForm();
  void RunFinalSteps();
  void RunSiteSignOnCheck();
  void OpenWebSignOnPage();
  void PlaceWebSignOnPage(int cx, int cy);
  bool LoadModule(const CString& name);
  void ResolveModuleFormEntries();
  // Posts UM_PROCESS_LOGIN with the pair.
  void PostProcessLogin(const CString& id, const CString& password);
  // The ID field's text with the sign-on marker in the password field, posted.
  void SubmitSignOnId(const CString& id);
  void ShowFormStatus(const CString& text);
  void ShowModuleLoading();
  void HideModuleLoading();
  bool HasControl(const CWnd& control) const { return control.m_hWnd != 0; }
  void SetBoxCheck(CUSkinCheckBox& box, bool checked);
  void EnableBox(CUSkinCheckBox& box, bool enable);
  bool IsBoxChecked(const CUSkinCheckBox& box) const;
  void HideField(CWnd& field);
  void StoreLaunchPairForNameLogin(const CString& id);

  // The layout (login_layout.cpp).
  void PlaceFields(int cx, int left, int right, int& y);
  void PlaceLoginButton(int cx, int& y, int& columnWidth);
  void PlaceCheckBoxes(int cx, int columnWidth, int& y);
  void PlaceTitleButtons(int cx);
  void PlaceSite11TitleButtons(int cx);
  void PlaceStatusLabel(int cx, int y);
  void PlaceModuleWindow(int cx, int cy);
  void PlaceLinkButtons(int cx, int columnWidth, int y);

  std::function<void()> resetHook_;
  std::function<void()> callbackHook_;
  std::function<CString()> passwordSource_;
  CString status_;
  bool formEnabled_ = true;
  bool maximized_ = false;
  int passwordRestore_ = -1;
  int idRestore_ = -1;

  std::unique_ptr<Gdiplus::Image> logoImage_;
  CUSkinComboBox idField_;
  CUSkinComboBox companyField_;
  CUSkinEdit passwordField_;
  CUSkinEdit otpField_;
  CUSkinButton loginButton_;
  CUSkinButton changePasswordButton_;
  CUSkinButton helpButton_;
  CUSkinCheckBox saveIdBox_;
  CUSkinCheckBox savePasswordBox_;
  CUSkinCheckBox autoLoginBox_;
  CUSkinCheckBox autoRunBox_;
  CUSkinButton menuButton_;
  CUSkinButton minimizeButton_;
  CUSkinButton closeButton_;
  CUSkinButton settingsButton_;
  CUSkinButton passwordSettingButton_;
  CUSkinButton qnaButton_;
  std::unique_ptr<Gdiplus::Image> topLineImage_;
  int menuButtonWidth_ = -1;
  CUSkinLabel statusLabel_;
  CStringArray savedIds_;
  CStringArray companyNames_;
  LoginModuleEntries module_;
  int webViewHandle_ = 0;
  IWebPage* webView_ = nullptr;  // its widget is a child of the view's widget
  int checkResult_ = 0;
  int lastLoginTab_ = 0;
  CString companyCode_;

  LoginFormVariant variant_ = LoginFormVariant::kStandard;
  HWND moduleWindow_ = 0;
  CString agentId_;
  // The marker the form put in the password field, kept beside it.
  bool passwordFieldHoldsMarker_ = false;
  std::set<UINT_PTR> runningTimers_;

  // ---- sign-in members ----
  // ---- sign-in ----
  void ConnectNow();
  // Without a stand-in (tests), the sign-in reads the form's own controls.
  void EnsureFormFields();
  // A text shown as the sign-in shows its texts: through the module with the text
  // spoken, else on the status line.
  void ShowStatusText(const CString& text);
  void EndWithNoAccount();
  void PostNoticeText(const CString& text);
  void RunEmbeddedWebSignOn();
  // The pre-checks of a typed sign-in by the outside module (false: none applies).
  bool RunModulePreCheck(const CString& id, const CString& password);
  // The site sign-on module's check of an id and password.
  void CheckWithSiteSignOn(const CString& id, const CString& password);
  void StopAtSite11InitialPassword();
  void RunAfterSignInModuleChecks(const CString& fieldId, const CString& fieldPassword);
  bool AnyModuleSignOnResolved() const;
  void BeginAutomaticSignIn();
  void WebCheckThenSignIn(const CString& id, const CString& password, const CString& checkUrl);
  CString FieldText(const std::function<CString()>& get) const { return get ? get() : CString(); }
  void SetField(const std::function<void(const CString&)>& set, const CString& text) {
    if (set) set(text);
  }
  LoginFormFields form_;
  int signInBusy_ = 0;
  int typedSignIn_ = 0;
  bool loading_ = false;
};
