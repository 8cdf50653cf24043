// The login form's construction: the steps every variant shares, the title-bar
// buttons and the controls each variant creates.
#include "common/settings_reader.h"
#include "common/shell_shortcuts.h"
#include "common/site_code.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "login/login_appearance.h"
#include "login/login_view.h"
#include "login/saved_password.h"
#include "login/sign_on_sources.h"
#include "platform/window/window_api.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_image.h"

namespace {

LoginAppearanceValues Look() { return qv::LoginAppearance().Get(); }

CString FontFace() { return qv::SiteValues().Get(&SiteEditionValues::defaultFontFace); }

Gdiplus::ARGB Opaque(COLORREF colour) {
  return Gdiplus::Color::MakeARGB(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

std::unique_ptr<Gdiplus::Image> LoadImageNamed(const CString& name) { return qv::LoadSkinImage(name); }

}  // namespace

int CLoginView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  ForgetEarlierForm();
  SyncAutoRunSetting();  // the auto-run box shows whether the start-up entry is really there
  LoadAppearanceSettings();
  if (!ReadSetting("LOGINVIEW", "SSO_LOGIN_URL", "Client.ini", CString()).isEmpty() &&
      Look().webViewSwitch) {
    OpenWebSignOnPage();
  }
  PublishLoginViewWindow(m_hWnd);
  if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(GetParent())) frame->ShowAttachedWindows(false);
  logoImage_ = LoadImageNamed("login_logo.png");
  const CString background = Look().backgroundImageName;
  if (!background.isEmpty() && qv::SkinImageExists(background)) {
    SetBackgroundImage(GetSkinImagePath(background), BACKGROUND_COVER, nullptr);
  }
  CreateTitleBarButtons();
  agentId_ = ReadSignOnAgentId();
  const CString loginDll = ReadSetting("LOGINVIEW", "LOGIN_DLL", "Client.ini", CString());
  variant_ = ChooseLoginFormVariant(loginDll);
  switch (variant_) {
    case LoginFormVariant::kModule:
      BuildModuleForm();
      break;
    case LoginFormVariant::kSimple:
      BuildSimpleForm();
      break;
    case LoginFormVariant::kStandard:
      BuildStandardForm();
      break;
  }
  return 0;
}

// The view is built once in the client; a view made again (tests) starts afresh.
void CLoginView::ForgetEarlierForm() {
  module_ = LoginModuleEntries();
  moduleWindow_ = 0;
  webViewHandle_ = 0;
  webView_ = nullptr;
  checkResult_ = 0;
  passwordFieldHoldsMarker_ = false;
  menuButtonWidth_ = -1;
  companyCode_.clear();
  savedIds_.clear();
  companyNames_.clear();
  runningTimers_.clear();
}

void CLoginView::MakeFormButton(CUSkinButton& button, const CString& image, UINT id, const CString& tooltip) {
  if (!button.Create(CString(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, id)) {
    return;
  }
  const CString path = image.isEmpty() ? CString() : GetSkinImagePath(image);
  button.SetSkin(path, Look().backgroundColour, RGB(0, 0, 0), 16, TRUE, CString(), FALSE, FontFace());
  SetToolTipText(&button, tooltip);
  AddManagedWindow(&button);
}

// The product's button picture carries its word; our skin's plain one gets it as a caption.
void CLoginView::MakeLoginButton() {
  MakeFormButton(loginButton_, "login_btn_login.png", IDC_LOGIN_BUTTON, QStringLiteral(u"로그인"));
  if (!HasControl(loginButton_)) return;
  loginButton_.SetText(QStringLiteral(u"로그인"));
  loginButton_.SetTextColor(RGB(255, 255, 255));
}

void CLoginView::CreateTitleBarButtons() {
  const CString site = GetSiteCode();
  MakeFormButton(menuButton_, "btn_top_menu.png", IDC_MENU_BUTTON, QStringLiteral(u"메뉴"));
  MakeFormButton(minimizeButton_, "btn_top_min.png", IDC_MINIMIZE_BUTTON, QStringLiteral(u"최소화"));
  MakeFormButton(closeButton_, "btn_top_close.png", IDC_CLOSE_BUTTON, Text("ST_TOOLTIP_CLOSE", u"닫기"));
  MakeFormButton(settingsButton_, "btn_top_config.png", IDC_SETTINGS_BUTTON, QStringLiteral(u"환경설정"));
  MakeFormButton(passwordSettingButton_, "login_btn_pwsetting.png", IDC_PASSWORD_SETTING_BUTTON,
                 QStringLiteral(u"비밀번호 설정"));
  MakeFormButton(qnaButton_, CString(), IDC_QNA_BUTTON, QStringLiteral(u"QnA 바로가기"));
  if (IsSite11Edition() || site == "SITE31") HideField(settingsButton_);
  if (ReadSetting("LOGINVIEW", "USE_SETTING_PASSWORD", "Client.ini", "N") == "N") HideField(passwordSettingButton_);
  topLineImage_ = LoadImageNamed("img_top_line.png");
  if (ReadIniCached("LOGINVIEW", "QNA_LINK", "Client.ini", CString()).isEmpty()) HideField(qnaButton_);
}

void CLoginView::MakeIdField(bool visible, const CString& hint, bool standardColours) {
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
  if (!idField_.Create(style, CRect(0, 0, 0, 0), this, IDC_LOGIN_ID)) return;
  const LoginAppearanceValues look = Look();
  const CString image = GetSkinImagePath("login_form_input_id.png");
  idField_.CreateCombo(image, image, image, look.backgroundColour, standardColours ? look.editTextColour : RGB(0, 0, 0),
                       16, 0, hint, standardColours ? look.hintColour : RGB(153, 153, 153),
                       standardColours ? look.editBackAlpha : 100, 1,
                       standardColours ? look.editInnerColour : RGB(255, 255, 255));
}

void CLoginView::MakePasswordField(bool visible, bool masked, bool standardColours) {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0);
  if (masked) style |= ES_PASSWORD;
  if (!passwordField_.Create(style, CRect(0, 0, 0, 0), this, IDC_LOGIN_PASSWORD)) return;
  const LoginAppearanceValues look = Look();
  const CString image = GetSkinImagePath("login_form_input_pw.png");
  passwordField_.CreateEdit(image, image, image, look.backgroundColour,
                            standardColours ? look.editTextColour : RGB(0, 0, 0), 16, 0, masked ? TRUE : FALSE,
                            Text("ST_LOGIN_PASSWORD_HINT", u"비밀번호"),
                            standardColours ? look.hintColour : RGB(153, 153, 153),
                            standardColours ? look.editBackAlpha : 100, 1, FALSE,
                            standardColours ? look.editInnerColour : RGB(255, 255, 255), FALSE);
}

void CLoginView::MakeCheckBox(CUSkinCheckBox& box, UINT id, const CString& textKey, const CString& defaultText) {
  if (!box.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 0, 0), this, id)) return;
  const LoginAppearanceValues look = Look();
  box.SetSkin(GetSkinImagePath("login_form_checkbox.png"), CResourceMgr::GetInstance().GetString(textKey, defaultText),
              static_cast<int>(id), look.backgroundColour, 16, look.checkBoxTextColour, FontFace());
  AddManagedWindow(&box);
}

void CLoginView::MakeStatusLabel(bool boldOption) {
  const LoginAppearanceValues look = Look();
  if (!statusLabel_.CreateLabel(CRect(0, 0, 0, 0), this, Opaque(look.backgroundColour), Opaque(look.statusTextColour),
                                16, 1, FALSE, FontFace())) {
    return;
  }
  statusLabel_.SetText(ReadSetting("LOGINVIEW", "PLEASE_LOGIN_MESSAGE", "Client.ini",
                                   Text("ST_PLEASE_LOGIN", u"아이디와 비밀번호를 입력하고 로그인 하세요")));
  AddManagedWindow(&statusLabel_);
  if (boldOption && ReadIniCached("LOGINVIEW", "USE_LOGIN_LABEL_BOLD", "Client.ini", "N") == "Y") {
    statusLabel_.SetBold(TRUE);
  }
}
