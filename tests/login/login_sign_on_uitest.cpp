// Sign-on at the form's creation with the test module standing in for the site's
// library: each branch by the module's results, how it ends (a posted sign-in, a
// status text, the exit request, or the form left for typing), the module form's
// calls, the simple form's prefill and the two identity editions.
#include <unistd.h>

#include "login_form_fixture.h"
#include "login/sign_on_sources.h"

// The web sign-on page is a Qt WebEngine view: its Chromium frees some objects with a
// size the sanitizer disagrees with, and its caches live until the process ends.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
// The leak checker looks this function up by name, hence the C linkage. Each "leak:" line drops
// reports whose stack passes through the named library; leaks from the form's own code are still
// reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace logintest {

namespace {

// The form's resting status text. It is also expected where a sign-in was posted, since a
// successful sign-on leaves the status alone.
const char16_t kPrompt[] = u"아이디와 비밀번호를 입력하고 로그인 하세요";
// The particular module without an access key asks for the token first (0: not given).
const char16_t kTokenError[] = u"관리자에게 문의하세요. (0)";

// One row is one module, its answers and the complete end state. The fields exits and restored
// tell apart endings that look alike: the prompt alone could mean a form left for typing, a posted
// sign-in or a program about to end.
struct BranchCase {
  const char* name;
  const char* loginDll;
  const char* answers;     // the module's JSON
  const char* postedId;    // nullptr: nothing posted
  const char* postedPassword;
  const char16_t* status;  // the status text afterwards
  bool exits;              // the main window was asked to end the program
  bool restored;           // the saved choices were restored (the creation went on)
};

using SignOnTest = LoginFormTest;

// The prefix of the module's name picks the branch, and the module's results pick the ending.
// Branches that post a sign-in mostly end the creation there; vendor D's goes on and restores the
// saved choices as well.
TEST_F(SignOnTest, PrefixBranchesEndAsTheModuleAnswers) {
  // A number can mean "nobody yet" or an error depending on the module: 151 for vendor C and 2001
  // or 2002 for the particular module leave the prompt, while -7 and -1 are shown in the general
  // error text. Site 70 passes through several steps, and when it isn't installed the answer of
  // CheckTotalSSOLoginFnc decides, so "no sign-on" comes from that call's second buffer. Vendor D
  // is the one that supplies a password of its own, "pw9".
  const BranchCase cases[] = {
      {"vendor C signed on", "SOLDEN.fake_login_module.dll",
       R"({"buffers": {"SoldenAPI_GetLoginUserInfoFnc": ["solden1"]}})", "solden1", "\b", kPrompt, false, false},
      {"vendor C not signed on", "SOLDEN.fake_login_module.dll",
       R"({"results": {"SoldenAPI_GetLoginUserInfoFnc": 151}})", nullptr, nullptr, kPrompt, false, true},
      {"vendor C error", "SOLDEN.fake_login_module.dll", R"({"results": {"SoldenAPI_GetLoginUserInfoFnc": -7}})",
       nullptr, nullptr, u"관리자에게 문의하세요. (-7)", false, true},
      {"site 70 not ready", "SITE70.fake_login_module.dll",
       R"({"buffers": {"Site70SSO_InitializeWithMessage": ["not ready"]}})", nullptr, nullptr, u"not ready", false,
       false},
      {"site 70 signed on", "SITE70.fake_login_module.dll",
       R"({"results": {"Site70SSO_InitializeWithMessage": 1, "Site70SSO_IsInstalled": 1, "Site70SSO_GetToken": 1,
           "Site70SSO_GetUserInfo": 1}, "buffers": {"Site70SSO_GetUserInfo": ["user70"]}})",
       "user70", "\b", kPrompt, false, false},
      {"site 70 without access", "SITE70.fake_login_module.dll",
       R"({"results": {"Site70SSO_InitializeWithMessage": 1, "Site70SSO_IsInstalled": 1, "Site70SSO_GetToken": 1,
           "Site70SSO_GetUserInfo": 1033}})",
       nullptr, nullptr, u"SSO 통합로그인 포털에서\r\n 시스템 접근권한을 신청하세요.", false, false},
      {"site 70 hands over", "SITE70.fake_login_module.dll",
       R"({"results": {"Site70SSO_InitializeWithMessage": 1, "Site70SSO_IsInstalled": 1, "Site70SSO_CallSignOn": 1}})",
       nullptr, nullptr, kPrompt, true, false},
      {"site 70 not installed", "SITE70.fake_login_module.dll",
       R"({"results": {"Site70SSO_InitializeWithMessage": 1, "Site70SSO_IsInstalled": 0, "CheckTotalSSOLoginFnc": 0},
           "buffers": {"CheckTotalSSOLoginFnc": ["", "no sign-on"]}})",
       nullptr, nullptr, u"no sign-on", false, false},
      {"vendor A failed", "CORVAL.fake_login_module.dll", R"({"results": {"SSO_InitializeFnc": 3}})", nullptr, nullptr,
       u"SSO 초기화 작업을 실패하였습니다. (3)", false, false},
      {"vendor A signed on", "CORVAL.fake_login_module.dll",
       R"({"results": {"CheckMorvetSSO": 1}, "buffers": {"CheckMorvetSSO": ["morvet"]}})", "morvet", "\b", kPrompt,
       false, false},
      {"vendor B signed on", "Trelan.fake_login_module.dll",
       R"({"results": {"CheckTotalSSOLoginFnc": 1}, "buffers": {"CheckTotalSSOLoginFnc": ["trelan"]}})", "trelan", "\b",
       kPrompt, false, false},
      {"vendor B refused", "Trelan.fake_login_module.dll", R"({})", nullptr, nullptr, kPrompt, true, false},
      {"vendor D signed on", "BRAVIK.fake_login_module.dll",
       R"({"buffers": {"BravikAPI_CheckSSOFnc": ["bravik", "pw9", ""]}})", "bravik", "pw9", kPrompt, false, true},
      {"vendor D error", "BRAVIK.fake_login_module.dll",
       R"({"results": {"BravikAPI_CheckSSOFnc": -2}, "buffers": {"BravikAPI_CheckSSOFnc": ["", "", "bad card"]}})",
       nullptr, nullptr, u"bad card (-2)", false, true},
      {"particular by key", "VELSIGNON.fake_login_module.dll",
       R"({"results": {"VelSignOn_Initialize": 1, "API_GetLoginUserInfoFnc": 1},
           "buffers": {"API_GetLoginUserInfoFnc": ["정수"]}})",
       "정수", "\b", kPrompt, false, false},
      {"particular not signed on yet", "VELSIGNON.fake_login_module.dll",
       R"({"results": {"VelSignOn_Initialize": 1, "API_GetLoginUserInfoFnc": 2001}})", nullptr, nullptr, kPrompt,
       false, true},
      {"particular not signed on", "VELSIGNON.fake_login_module.dll",
       R"({"results": {"VelSignOn_Initialize": 1, "API_GetLoginUserInfoFnc": 2002}})", nullptr, nullptr, kPrompt,
       false, true},
      {"particular error", "VELSIGNON.fake_login_module.dll",
       R"({"results": {"VelSignOn_Initialize": 1, "API_GetLoginUserInfoFnc": -1}})", nullptr, nullptr,
       u"관리자에게 문의하세요. (-1)", false, true},
      {"site 69 goes on", "xSITE69.fake_login_module.dll", R"({})", nullptr, nullptr, kPrompt, false, true},
  };
  for (const BranchCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Installed("LOGINVIEW", "LOGIN_DLL", QString::fromUtf8(c.loginDll));
    // With an access key the particular module is asked for the user directly, which the rows with
    // API_GetLoginUserInfoFnc depend on.
    Installed("LOGINVIEW", "SITE_SSO_ACCESS_KEY", "key1");
    Installed("CLIENT", "USE_SAVE_ID", "Y");
    // The saved id is a telltale: it reaches the id field only if the creation gets as far as
    // restoring the saved choices.
    Stored("SAVE_ID", "Y");
    Stored("LAST_LOGIN_ID", "saved");
    ModuleAnswers(c.answers);
    Create();
    if (c.postedId == nullptr) {
      EXPECT_TRUE(view_.processLogins.empty());
    } else {
      // An assertion and not an expectation, because the lines below index the first entry.
      ASSERT_EQ(view_.processLogins.size(), 1u);
      EXPECT_EQ(view_.processLogins[0].first, QString::fromUtf8(c.postedId));
      EXPECT_EQ(view_.processLogins[0].second, QString::fromUtf8(c.postedPassword));
    }
    // The creation that ended early never restored the saved ID.
    if (c.postedId == nullptr || c.restored) {
      // Both sides are truth values, so a row with restored false requires that "saved" is absent
      // from the field.
      EXPECT_EQ(view_.IdField().GetText() == "saved", c.restored);
    }
    EXPECT_EQ(view_.StatusLabel().GetText(), QString::fromUtf16(c.status));
    EXPECT_EQ(frame_->exitRequests, c.exits ? 1 : 0);
    view_.DestroyWindow();
  }
}

// An id and password given at launch are checked by the module during the creation. The refusals
// -1, 1, 2 and 3 each have a text of their own and post nothing; other results go on to a sign-in.
TEST_F(SignOnTest, SiteSignOnCheckOfARestartIdentityShowsTheModulesAnswer) {
  struct Case {
    int result;
    const char16_t* status;
    bool posted;
  };
  // Results 0 and 9 both post "park", but only 0 counts as signed on by the module. For 9 the
  // password "pw1" goes along unchanged and the server has to decide.
  const Case cases[] = {{-1, u"보안 모듈이 설치되지 않았습니다.", false}, {1, u"존재하지 않는 아이디", false},
                        {2, u"비밀번호가 일치하지 않음", false}, {3, u"로그인 불가상태(잠김 또는 퇴직/전출등)", false},
                        {0, kTokenError, true}, {9, kTokenError, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    SetUp();
    Installed("LOGINVIEW", "LOGIN_DLL", "VELSIGNON.fake_login_module.dll");
    Installed("LOGINVIEW", "SITE_SSO_HOST", "sso.example");
    Installed("LOGINVIEW", "SITE_SSO_PORT", "8443");
    ModuleAnswers(QStringLiteral(R"({"results": {"VelSignOn_Initialize": 1, "VelSignOn_Login": %1},
                                     "buffers": {"VelSignOn_Login": ["token-1"]}})")
                      .arg(c.result)
                      .toUtf8());
    LaunchValues launch;
    launch.passportLoginId = "park";
    launch.passportLoginPassword = "pw1";
    // The launch values are read while the form is built, so they must be set before Create.
    qv::SetLaunchValues(launch);
    Create();
    EXPECT_EQ(view_.StatusLabel().GetText(), QString::fromUtf16(c.status));
    // The module's raw number is kept on the view even for a result without a text of its own,
    // such as 9.
    EXPECT_EQ(view_.CheckResult(), c.result);
    ASSERT_EQ(view_.processLogins.size(), c.posted ? 1u : 0u);
    if (c.posted) {
      EXPECT_EQ(view_.processLogins[0].first, "park");
      // Signed on by the module: the marker goes in the password's place.
      EXPECT_EQ(view_.processLogins[0].second, c.result == 0 ? Marker() : CString("pw1"));
    }
    // The arguments are host, port as text, two empty ones, id and password; the tabs side by side
    // are the empty ones.
    EXPECT_TRUE(ModuleCalls().contains("VelSignOn_Login\tsso.example\t8443\t\t\tpark\tpw1"));
    view_.DestroyWindow();
  }
}

// The module draws the form, so the view passes it the rectangle and then the stored choices,
// while its own fields are created but stay hidden.
TEST_F(SignOnTest, TheModuleFormHandsTheModuleItsRectangleAndTheSavedChoices) {
  Installed("LOGINVIEW", "LOGIN_DLL", "fake_login_module");
  Stored("LAST_LOGIN_ID", "kim");
  Stored("SAVE_PASSWORD", "N");
  StoreSavedPassword("LAST_LOGIN_PASSWORD", "secret");
  ModuleAnswers(R"({"results": {"ShowLogin": 4242}})");
  Create();
  EXPECT_EQ(view_.Variant(), LoginFormVariant::kModule);
  EXPECT_EQ(view_.ModuleWindow(), 4242u);
  const QStringList calls = ModuleCalls();
  // The next check indexes the first call, so an empty list has to stop the test here.
  ASSERT_FALSE(calls.isEmpty());
  // The view's client rectangle with 30 added to its top and 14 to its right.
  EXPECT_TRUE(calls[0].startsWith("ShowLogin\t1\t0\t30\t364\t600\t")) << calls[0].toStdString();
  EXPECT_TRUE(calls.contains("Remove6VerMsgerStartupFnc"));
  EXPECT_TRUE(calls.contains("SetSavePassword\t0"));
  // Without the save-password choice the module gets an empty password.
  EXPECT_TRUE(calls.contains("SetIdAndPassword\tkim\t"));
  EXPECT_TRUE(calls.contains("SetAutoLogin\t0"));
  EXPECT_FALSE(Shown(view_.IdField()));
  // The hidden field still has a window.
  EXPECT_NE(view_.IdField().m_hWnd, 0u);
  // Shown again, the module is told the prompt.
  view_.ShowWindow(SW_HIDE);
  EXPECT_TRUE(ModuleCalls().contains(QStringLiteral(u"SetLoginStatus\t아이디와 비밀번호를 입력하고 로그인 하세요")));
  view_.DestroyWindow();
  // Both choices are changed between the two creations, so the same stored "secret" that was held
  // back before is now handed over and the auto-login timer starts.
  Stored("SAVE_PASSWORD", "Y");
  Stored("AUTO_LOGIN", "Y");
  Create();
  EXPECT_TRUE(ModuleCalls().contains("SetIdAndPassword\tkim\tsecret"));
  EXPECT_TRUE(ModuleCalls().contains("SetAutoLogin\t1"));
  EXPECT_TRUE(view_.IsViewTimerRunning(kAutoLoginTimer));
}

// The simple form asks the module for an id only. An id from the module wins over the saved one;
// without it the module's message is shown and the saved id fills the field without its suffix.
TEST_F(SignOnTest, TheSimpleFormTakesTheModulesIdOrShowsItsMessage) {
  Installed("LOGINVIEW", "LOGIN_DLL", "SIMPLE.fake_login_module.dll");
  Stored("LAST_LOGIN_ID", "kim@^^@07");
  ModuleAnswers(R"({"results": {"GetSSOLoginId": 1}, "buffers": {"GetSSOLoginId": ["sso-id"]}})");
  Create();
  EXPECT_EQ(view_.Variant(), LoginFormVariant::kSimple);
  EXPECT_EQ(view_.IdField().GetText(), "sso-id");
  view_.DestroyWindow();
  // The message is the fourth buffer; the three before it are empty, so there is no id to prefill.
  ModuleAnswers(R"({"buffers": {"GetSSOLoginId": ["", "", "", "agent down"]}})");
  Create();
  EXPECT_EQ(view_.StatusLabel().GetText(), "agent down");
  EXPECT_EQ(view_.IdField().GetText(), "kim");
  EXPECT_FALSE(view_.IsViewTimerRunning(kAutoLoginTimer));
  // This form has no automatic sign-in: the stored choice reads N and no timer runs.
  EXPECT_EQ(StoredValue("AUTO_LOGIN"), "N");
}

// Both editions sign in at creation without the user typing, SITE09 by the desktop account and
// SITE10 by the computer's name.
TEST_F(SignOnTest, IdentityEditionsSubmitTheAccountOrTheComputerName) {
  SetSiteCode("SITE09");
  // A saved id is present on purpose, to show that the identity goes ahead of it.
  Stored("SAVE_ID", "Y");
  Stored("LAST_LOGIN_ID", "saved");
  Create();
  ASSERT_EQ(view_.processLogins.size(), 1u);
  EXPECT_EQ(view_.processLogins[0].first, ReadDesktopAccountName());
  EXPECT_EQ(view_.processLogins[0].second, Marker());
  view_.DestroyWindow();
  SetSiteCode("SITE10");
  Create();
  // The list isn't emptied between the two creations, so the second sign-in is entry 1 of 2.
  ASSERT_EQ(view_.processLogins.size(), 2u);
  // One byte more than the length passed to gethostname, and zeroed, so the text is terminated
  // even when a long name fills all 256 bytes.
  char host[257] = {};
  gethostname(host, 256);
  EXPECT_EQ(view_.processLogins[1].first, QString::fromLocal8Bit(host));
  EXPECT_FALSE(Shown(view_.IdField()));
  EXPECT_FALSE(Shown(view_.PasswordField()));
}

// With an address for the sign-on page, the switch decides who handles it: off, the view is asked
// once and no wait begins; on, the page is opened in a web view and a timer limits the wait.
TEST_F(SignOnTest, WebSignOnWaitsForThePageOrAsksTheViewWithoutIt) {
  Installed("LOGINVIEW", "SSO_LOGIN_URL", "http://127.0.0.1:9/sso");
  qv::LoginAppearance().Set(&LoginAppearanceValues::webViewSwitch, false);
  Create();
  EXPECT_EQ(view_.webSignOns, 1);
  EXPECT_FALSE(view_.IsViewTimerRunning(kWebSignOnWaitTimer));
  view_.DestroyWindow();
  // Set between the two creations, because the form reads the switch while it is built.
  qv::LoginAppearance().Set(&LoginAppearanceValues::webViewSwitch, true);
  // Tests run as root in a container: Chromium's sandbox cannot start there.
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Chromium takes its flags when the engine starts, so both variables must be set before the
  // first web view is created.
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
  Create();
  EXPECT_EQ(view_.StatusLabel().GetText(), QStringLiteral(u"계정정보를 불러오는중입니다."));
  // The page's answer comes later, so right after the creation only the loading text, the running
  // timer and the web view can be checked.
  EXPECT_TRUE(view_.IsViewTimerRunning(kWebSignOnWaitTimer));
  EXPECT_EQ(view_.WebViewHandle(), 1);
}

// A link id waiting in the launch values is handed on exactly once by the creation, with no
// message from the test.
TEST_F(SignOnTest, ASignOnLinkWaitingIsHandedOnAtTheEnd) {
  LaunchValues launch;
  launch.ssoLinkId = "linked";
  qv::SetLaunchValues(launch);
  Create();
  EXPECT_EQ(view_.launchLogins, 1);
}

}  // namespace
}  // namespace logintest
