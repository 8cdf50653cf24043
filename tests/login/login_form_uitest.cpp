// The login form as the settings build it: the variant, controls and hints; the
// restore of saved choices; the layout's arithmetic; the boxes' dependencies; the
// company field's choice.
#include "login_form_fixture.h"

#include <QImage>

#include "common/shell_shortcuts.h"
#include "common/text_convert.h"
#include "platform/text_file_encoding.h"

namespace logintest {

namespace {

using LoginFormVariantsTest = LoginFormTest;

TEST_F(LoginFormVariantsTest, SettingsChooseTheVariantTheControlsAndTheIdHint) {
  struct Case {
    const char* name;
    const char* loginDll;
    const char* nameLogin;
    const char* loginOption;
    LoginFormVariant variant;
    const char16_t* hint;
  };
  const Case cases[] = {
      {"no settings", "", "", "", LoginFormVariant::kStandard, u"아이디"},
      {"name login", "", "Y", "", LoginFormVariant::kStandard, u"이름"},
      {"email in lower case", "", "", "email", LoginFormVariant::kStandard, u"아이디"},
      {"email", "", "Y", "EMAIL", LoginFormVariant::kStandard, u"이메일"},
      {"simple first", "SIMPLE.missing_module", "Y", "", LoginFormVariant::kSimple, u"아이디"},
      {"simple later", "vendor.SIMPLE.x", "", "", LoginFormVariant::kStandard, u"아이디"},
      {"no dot", "missing_module", "", "NAME", LoginFormVariant::kModule, u"이름"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Installed("LOGINVIEW", "LOGIN_DLL", QString::fromUtf8(c.loginDll));
    if (*c.nameLogin) Installed("LOGINOPTION", "NAMELOGIN", QString::fromUtf8(c.nameLogin));
    if (*c.loginOption) Installed("LOGINOPTION", "LOGIN_OPTION", QString::fromUtf8(c.loginOption));
    Create();
    EXPECT_EQ(view_.Variant(), c.variant);
    EXPECT_EQ(view_.IdField().InnerEdit().m_hint, QString::fromUtf16(c.hint));
    const bool typed = c.variant != LoginFormVariant::kModule;
    EXPECT_EQ(Shown(view_.IdField()), typed);
    EXPECT_EQ(Shown(view_.PasswordField()), typed);
    EXPECT_EQ(view_.LoginButton().m_hWnd != 0, typed);
    EXPECT_EQ(view_.SaveIdBox().m_hWnd != 0, typed);
    EXPECT_EQ(view_.ChangePasswordButton().m_hWnd != 0, c.variant == LoginFormVariant::kStandard);
    EXPECT_EQ(view_.CompanyField().m_hWnd, 0u);
    EXPECT_EQ(view_.OtpField().m_hWnd, 0u);
    EXPECT_EQ(view_.AutoRunBox().m_hWnd, 0u);
    // The title buttons of every variant; the optional ones hidden without their settings.
    EXPECT_TRUE(Shown(view_.MenuButton()));
    EXPECT_TRUE(Shown(view_.CloseButton()));
    EXPECT_TRUE(Shown(view_.SettingsButton()));
    EXPECT_FALSE(Shown(view_.PasswordSettingButton()));
    EXPECT_FALSE(Shown(view_.QnaButton()));
    EXPECT_FALSE(Shown(view_.ChangePasswordButton()));
    EXPECT_FALSE(Shown(view_.HelpButton()));
    if (typed) {
      EXPECT_FALSE(Checked(view_.SaveIdBox()));
      EXPECT_EQ(StoredValue("SAVE_ID"), "N");
      EXPECT_EQ(view_.StatusLabel().GetText(), QStringLiteral(u"아이디와 비밀번호를 입력하고 로그인 하세요"));
    }
    view_.DestroyWindow();
  }
}

TEST_F(LoginFormVariantsTest, OptionalControlsComeWithTheirSettings) {
  Installed("LOGINOPTION", "COMPANYLOGIN", "Y");
  Installed("LOGINOPTION", "COMPANY_LIST", QStringLiteral(u"본사,지사"));
  Installed("LOGINVIEW", "USE_SETTING_PASSWORD", "Y");
  Installed("LOGINVIEW", "QNA_LINK", "http://qna");
  Installed("LOGINVIEW", "CHGPWD_LINK", "http://pw");
  Installed("LOGINVIEW", "MANUAL_LINK", "http://manual");
  Installed("CLIENT", "USE_AUTO_RUN", "Y");
  Installed("CLIENT", "CUSTOM_LOGIN_ID_HINT", QStringLiteral(u"사내 계정"));
  qv::ApplySiteLoginAppearance("SITE30");
  Create();
  EXPECT_TRUE(Shown(view_.CompanyField()));
  EXPECT_EQ(view_.CompanyField().GetText(), QStringLiteral(u"본사"));
  EXPECT_TRUE(Shown(view_.OtpField()));
  EXPECT_EQ(view_.OtpField().InnerEdit().m_hint, "OTP");
  EXPECT_TRUE(Shown(view_.AutoRunBox()));
  EXPECT_TRUE(Shown(view_.PasswordSettingButton()));
  EXPECT_TRUE(Shown(view_.QnaButton()));
  EXPECT_TRUE(Shown(view_.ChangePasswordButton()));
  EXPECT_TRUE(Shown(view_.HelpButton()));
  EXPECT_EQ(view_.IdField().InnerEdit().m_hint, QStringLiteral(u"사내 계정"));
  // The company field and the save-ID box share their id.
  EXPECT_EQ(view_.CompanyField().GetDlgCtrlID(), view_.SaveIdBox().GetDlgCtrlID());
  // The SITE11 and SITE31 editions hide the settings button.
  view_.DestroyWindow();
  SetSiteCode("SITE31");
  Create();
  EXPECT_FALSE(Shown(view_.SettingsButton()));
}

TEST_F(LoginFormVariantsTest, CompanyListChoosesTheStoredIndexOrTheFirstName) {
  struct Case {
    const char* list;
    const char* stored;
    const char16_t* shown;
    const char* storedAfter;
  };
  const Case cases[] = {
      {"A,B", "2", u"A", "0"}, {"A,B", "-1", u"A", "0"}, {"A,B", "1", u"B", "1"}, {"", "1", u"", "0"},
      {"A,B", "", u"A", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " / " + c.stored);
    SetUp();
    Installed("LOGINOPTION", "COMPANYLOGIN", "Y");
    Installed("LOGINOPTION", "COMPANY_LIST", QString::fromUtf8(c.list));
    Stored("LAST_COMPANY", QString::fromUtf8(c.stored));
    Create();
    EXPECT_EQ(view_.CompanyField().GetText(), QString::fromUtf16(c.shown));
    EXPECT_EQ(StoredValue("LAST_COMPANY"), QString::fromUtf8(c.storedAfter));
    view_.DestroyWindow();
  }
}

TEST_F(LoginFormVariantsTest, CompanyFileGivesTheNamesAndTheCodeOfTheStoredChoice) {
  qv::LoginAppearance().Set(&LoginAppearanceValues::companyOptions, 0);
  WriteFile("CompanyList.txt", qv::EncodeTextFile(QString::fromUtf8(R"({"Company": [
      {"CompanyName": "본사", "CompanyCode": "100"}, {"CompanyName": "지사", "CompanyCode": "200"}]})"),
                                                  qv::TextFileEncoding::Utf16Le));
  Installed("LOGINOPTION", "COMPANYLOGIN", "Y");
  Create();
  EXPECT_EQ(view_.CompanyNames(), (CStringArray{QStringLiteral(u"본사"), QStringLiteral(u"지사")}));
  EXPECT_EQ(view_.CompanyField().GetText(), QStringLiteral(u"본사"));
  EXPECT_EQ(view_.CompanyCode(), "100");
  EXPECT_EQ(StoredValue("LAST_COMPANY"), "100");
  view_.DestroyWindow();
  Stored("LAST_COMPANY", "200");
  Create();
  EXPECT_EQ(view_.CompanyField().GetText(), QStringLiteral(u"지사"));
  EXPECT_EQ(view_.CompanyCode(), "200");
}

// ---- the restore of saved choices ----

struct RestoreCase {
  const char* name;
  const char* saveId;
  const char* savePassword;
  const char* autoLogin;
  const char* useSaveId;
  const char* launchId;
  const char* launchKey;
  const char* agentId;
  // What the form shows afterwards.
  const char* idText;
  const char* passwordText;  // "\b" for the marker
  bool saveIdChecked, saveIdEnabled, savePasswordChecked, savePasswordEnabled, autoLoginChecked;
  bool autoTimer;
  const char* postedId;  // nullptr: nothing posted
};

TEST_F(LoginFormVariantsTest, RestoreTableFillsFieldsBoxesAndStartsTheSignIn) {
  const RestoreCase cases[] = {
      {"save id", "Y", "", "", "Y", "", "", "", "kim", "", true, true, false, true, false, false, nullptr},
      {"save password without the id option", "", "Y", "", "N", "", "", "", "kim@^^@07", "secret", false, true, true,
       true, false, false, nullptr},
      {"save both and auto", "Y", "Y", "Y", "Y", "", "", "", "kim", "secret", true, false, true, true, true, true,
       nullptr},
      {"auto without save password", "", "", "Y", "Y", "", "", "", "kim", "secret", true, false, true, false, true,
       true, nullptr},
      {"auto with the agent", "Y", "Y", "Y", "Y", "", "", "agent7", "agent7", "\b", true, false, true, true, true,
       false, "agent7"},
      {"agent alone", "", "", "", "N", "", "", "agent7", "agent7", "", false, true, false, true, false, false, nullptr},
      {"launch pair", "Y", "Y", "Y", "Y", "lee", "key", "", "lee", "key", false, true, false, true, false, true,
       nullptr},
      {"launch id without key", "Y", "", "", "Y", "lee", "", "", "kim", "", true, true, false, true, false, false,
       nullptr},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Installed("CLIENT", "USE_SAVE_ID", QString::fromUtf8(c.useSaveId));
    Stored("SAVE_ID", QString::fromUtf8(c.saveId));
    Stored("SAVE_PASSWORD", QString::fromUtf8(c.savePassword));
    Stored("AUTO_LOGIN", QString::fromUtf8(c.autoLogin));
    Stored("LAST_LOGIN_ID", "kim@^^@07");
    StoreSavedPassword("LAST_LOGIN_PASSWORD", "secret");
    SetLaunchLoginPair(QString::fromUtf8(c.launchId), QString::fromUtf8(c.launchKey));
    if (*c.agentId) SetAgentId(QString::fromUtf8(c.agentId));
    Create();
    EXPECT_EQ(view_.IdField().GetText(), QString::fromUtf8(c.idText));
    EXPECT_EQ(view_.PasswordFieldText(), QString::fromUtf8(c.passwordText));
    EXPECT_EQ(Checked(view_.SaveIdBox()), c.saveIdChecked);
    EXPECT_EQ(Enabled(view_.SaveIdBox()), c.saveIdEnabled);
    EXPECT_EQ(Checked(view_.SavePasswordBox()), c.savePasswordChecked);
    EXPECT_EQ(Enabled(view_.SavePasswordBox()), c.savePasswordEnabled);
    EXPECT_EQ(Checked(view_.AutoLoginBox()), c.autoLoginChecked);
    EXPECT_EQ(view_.IsViewTimerRunning(kAutoLoginTimer), c.autoTimer);
    if (c.postedId == nullptr) {
      EXPECT_TRUE(view_.processLogins.empty());
    } else {
      ASSERT_EQ(view_.processLogins.size(), 1u);
      EXPECT_EQ(view_.processLogins[0].first, QString::fromUtf8(c.postedId));
      EXPECT_EQ(view_.processLogins[0].second, Marker());
    }
    view_.DestroyWindow();
  }
}

TEST_F(LoginFormVariantsTest, AnOldChoiceInSettingIniIsTakenOverOnce) {
  folders_->Installed("Setting.ini", "BASE", "AUTO_LOGIN", "Y");
  Installed("CLIENT", "USE_SAVE_ID", "Y");
  Create();
  EXPECT_TRUE(Checked(view_.AutoLoginBox()));
  EXPECT_TRUE(Checked(view_.SavePasswordBox()));
  EXPECT_FALSE(Enabled(view_.SavePasswordBox()));
  // The save-ID choice came from the old BASE/SAVE_ID default "Y".
  EXPECT_EQ(StoredValue("SAVE_ID"), "Y");
  EXPECT_TRUE(Checked(view_.SaveIdBox()));
}

TEST_F(LoginFormVariantsTest, TheAutoRunBoxShowsWhetherTheStartUpEntryIsThere) {
  Installed("CLIENT", "USE_AUTO_RUN", "Y");
  // The setting says yes, but the entry was deleted by hand.
  QFile::remove(StartupShortcutPath());
  WriteSetting("BASE", "AUTORUN", "True");
  Create();
  EXPECT_FALSE(Checked(view_.AutoRunBox()));
  EXPECT_EQ(ReadSetting("BASE", "AUTORUN", CString(), CString()), "False");
  view_.DestroyWindow();
  // And the other way round.
  SetAutoRunShortcut(true);
  Create();
  EXPECT_TRUE(Checked(view_.AutoRunBox()));
  EXPECT_EQ(ReadSetting("BASE", "AUTORUN", CString(), CString()), "True");
  SetAutoRunShortcut(false);
}

// ---- layout ----

TEST_F(LoginFormVariantsTest, LayoutCentresTheColumnOnTheLoginButton) {
  // 400 x 600: the default login button is 240 wide (below 250), so the column is
  // cx - 100 = 300 from 50 to 350, starting at 600 / 2 - 50 = 250.
  Create(400, 600);
  EXPECT_EQ(Place(view_.IdField()), CRect(50, 250, 350, 290));
  EXPECT_EQ(Place(view_.PasswordField()).top, 289);
  EXPECT_EQ(Place(view_.LoginButton()), CRect(80, 343, 320, 383));
  // Defaults: save-ID off (the box stays at its creation place), save-password 7 below
  // the last row, auto-login 25 below that.
  EXPECT_EQ(Place(view_.SaveIdBox()), CRect(0, 0, 0, 0));
  EXPECT_EQ(Place(view_.SavePasswordBox()), CRect(50, 389, 200, 409));
  EXPECT_EQ(Place(view_.AutoLoginBox()), CRect(50, 414, 350, 434));
  // Either save option off: the prompt sits t + 90 below.
  EXPECT_EQ(Place(view_.StatusLabel()), CRect(10, 514, 390, 574));
  // Title buttons: the generated skin's menu frame is 26 wide, minimise and close 17.
  EXPECT_EQ(Place(view_.MenuButton()), CRect(295, 10, 321, 27));
  EXPECT_EQ(Place(view_.SettingsButton()), CRect(330, 10, 347, 27));
  EXPECT_EQ(Place(view_.MinimizeButton()), CRect(356, 10, 373, 27));
  EXPECT_EQ(Place(view_.CloseButton()), CRect(373, 10, 390, 27));
}

TEST_F(LoginFormVariantsTest, LayoutFollowsAWideButtonTheOptionsAndThePrompt) {
  // A 280-wide login button makes the column 280 wide with right = left + 280. The
  // halvings shift, so in a view narrower than the image the column starts left of it.
  QImage wide(1120, 40, QImage::Format_ARGB32);
  wide.fill(Qt::blue);
  ASSERT_TRUE(wide.save(folders_->CustomSkinDir() + "login_btn_login.png"));
  Installed("CLIENT", "USE_SAVE_ID", "Y");
  Installed("LOGINVIEW", "PLEASE_LOGIN_MESSAGE", QStringLiteral(u"로그인<br>하세요"));
  Create(400, 600);
  QFile::remove(folders_->CustomSkinDir() + "login_btn_login.png");
  const struct {
    int viewWidth;
    int left;
  } cases[] = {{400, 60}, {279, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewWidth);
    view_.MoveWindow(1, 1, c.viewWidth, 600, TRUE);
    const int right = c.left + 280;
    EXPECT_EQ(Place(view_.IdField()), CRect(c.left, 250, right, 290));
    EXPECT_EQ(Place(view_.LoginButton()), CRect(c.left, 343, right, 383));
    // Both save options on: save-ID 15 below, save-password 25 below that.
    EXPECT_EQ(Place(view_.SaveIdBox()), CRect(c.left, 397, right, 417));
    EXPECT_EQ(Place(view_.SavePasswordBox()), CRect(c.left, 422, c.left + 140, 442));
    EXPECT_EQ(Place(view_.AutoLoginBox()), CRect(c.left, 447, right, 467));
    // "<br>" in the prompt: t + 70.
    EXPECT_EQ(Place(view_.StatusLabel()).top, 447 + 80);
  }
  EXPECT_EQ(view_.StatusLabel().GetText(), QStringLiteral(u"로그인\r\n하세요"));
}

TEST_F(LoginFormVariantsTest, ShowingTheViewRestoresThePrompt) {
  Create();
  view_.StatusLabel().SetText("other");
  view_.ShowWindow(SW_HIDE);
  EXPECT_EQ(view_.StatusLabel().GetText(), QStringLiteral(u"아이디와 비밀번호를 입력하고 로그인 하세요"));
}

// ---- the boxes ----

void Click(CLoginView& view, CWnd& sender, bool check) {
  if (auto* box = dynamic_cast<CUSkinCheckBox*>(&sender)) box->SetCheck(check ? BST_CHECKED : BST_UNCHECKED);
  view.SendMessage(WM_COMMAND, MAKEWPARAM(sender.GetDlgCtrlID(), BN_CLICKED), static_cast<LPARAM>(sender.m_hWnd));
}

TEST_F(LoginFormVariantsTest, BoxesKeepTheirDependencies) {
  Installed("CLIENT", "USE_SAVE_ID", "Y");
  Stored("SAVE_ID", "N");
  Create();
  CUSkinCheckBox& saveId = view_.SaveIdBox();
  CUSkinCheckBox& savePassword = view_.SavePasswordBox();
  CUSkinCheckBox& autoLogin = view_.AutoLoginBox();
  // Auto-login checks and greys both others and stores only its own choice.
  Click(view_, autoLogin, true);
  EXPECT_TRUE(Checked(saveId) && Checked(savePassword));
  EXPECT_FALSE(Enabled(saveId) || Enabled(savePassword));
  EXPECT_EQ(StoredValue("AUTO_LOGIN"), "Y");
  EXPECT_EQ(StoredValue("SAVE_ID"), "N");
  // Unchecked: both enabled again and still checked.
  Click(view_, autoLogin, false);
  EXPECT_TRUE(Enabled(saveId) && Enabled(savePassword));
  EXPECT_TRUE(Checked(saveId) && Checked(savePassword));
  EXPECT_EQ(StoredValue("AUTO_LOGIN"), "N");
  // Save-password checked: save-ID checked and greyed, nothing stored.
  Stored("SAVE_PASSWORD", "Y");
  Click(view_, savePassword, true);
  EXPECT_FALSE(Enabled(saveId));
  EXPECT_EQ(StoredValue("SAVE_PASSWORD"), "Y");
  // Unchecked: save-ID enabled and still checked; both "N".
  Click(view_, savePassword, false);
  EXPECT_TRUE(Enabled(saveId) && Checked(saveId));
  EXPECT_EQ(StoredValue("SAVE_PASSWORD"), "N");
  // The company field's command with the shared id changes nothing.
  Click(view_, autoLogin, true);
  Click(view_, autoLogin, false);
  view_.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COMPANY_FIELD, BN_CLICKED), static_cast<LPARAM>(view_.IdField().m_hWnd));
  EXPECT_TRUE(Checked(savePassword));
  // Unchecking save-ID unchecks the other two and stores "N" for all three.
  Stored("SAVE_ID", "Y");
  Click(view_, saveId, false);
  EXPECT_FALSE(Checked(savePassword) || Checked(autoLogin));
  EXPECT_EQ(StoredValue("AUTO_LOGIN"), "N");
  EXPECT_EQ(StoredValue("SAVE_ID"), "N");
  EXPECT_EQ(StoredValue("SAVE_PASSWORD"), "N");
}

}  // namespace
}  // namespace logintest
