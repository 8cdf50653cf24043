// The outside login module inside a sign-in, with the test module standing in for
// the site's library: the sign-on messages the view gets from the request intake, the
// main view and the sign-on page; the module's checks of a typed sign-in; the
// automatic sign-in it drives; and what it hears of the server's answer.
#include "common/session_state.h"
#include "common/sign_on_token.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/web_tokens.h"
#include "login/login_messages.h"
#include "login_form_fixture.h"
#include "net/net_messages.h"
#include "platform/window/owned_post.h"

namespace logintest {

namespace {

using Posted = std::vector<std::pair<CString, CString>>;

// A text as the view's senders hand it over: an owned CString, taken by the handler.
WPARAM Owned(const CString& text) { return reinterpret_cast<WPARAM>(new CString(text)); }

// Each test builds its own form through CreateWithModule, sends the view one of the sign-in
// messages, and then reads three traces: the sign-ins the view posted, the status text and the
// calls the test module wrote down. The tokens, the user id and the site profile live outside the
// form, so a new form doesn't clear them.
class ModuleSignInTest : public LoginFormTest {
 protected:
  // The base fixture is built first; the values outside the form are then emptied, so that an
  // expected empty token or id can't be met or spoiled by what an earlier case left.
  void SetUp() override {
    LoginFormTest::SetUp();
    qv::SiteProfile().Set(SiteProfileValues());
    SetWebAccessToken(CString());
    SetSignOnToken(CString());
    SetMyUserId(CString());
  }
  // The edition switch and the profile are put back before the base fixture goes, because the
  // table tests run this between cases and the next case may need the ordinary edition.
  void TearDown() override {
    SetSite11Edition(false);
    qv::SiteProfile().Set(SiteProfileValues());
    LoginFormTest::TearDown();
  }
  // A form over the module named by LOGIN_DLL that answered `atCreation` while it
  // was built; the module then answers `later`.
  void CreateWithModule(const char* loginDll, const QByteArray& atCreation, const QByteArray& later) {
    // The module's name has to be installed before the form is built, since the choice of form and
    // the first module calls are made in Create.
    Installed("LOGINVIEW", "LOGIN_DLL", loginDll);
    ModuleAnswers(atCreation);
    Create();
    // From here the module gives the second set of answers, so a message sent later can end
    // differently from the sign-on tried at creation. With 151 first and "solden1" afterwards, the
    // form is built with nobody signed on and the message then finds a user.
    ModuleAnswers(later);
    // The recorded calls and sign-ins of the creation are dropped, so that tests can compare whole
    // lists with what their own messages caused.
    QFile::remove(folders_->Path("module.json.calls"));
    view_.processLogins.clear();
  }
  CString Status() { return view_.StatusLabel().GetText(); }
};

// The status text expected when a sign-on ends with nobody signed on and the user has to type.
const QString kPrompt = QStringLiteral(u"아이디와 비밀번호를 입력하고 로그인 하세요");

// A module sign-on ends in a posted sign-in with the marker as password, in the prompt, or in an
// error text carrying the module's number. A token message has the module look the user up by that
// token, and the token is kept only if the lookup succeeds: "tok-1" with result 1 stays, while
// 1033 and 5 leave the web token empty.
TEST_F(ModuleSignInTest, SignOnMessagesEndAsTheModuleAnswers) {
  struct Case {
    const char* name;
    const char* loginDll;
    const char* atCreation;
    const char* later;
    UINT message;
    const char* token;  // wParam: the owned text of UM_SIGNON_TOKEN
    Posted posted;
    QString status;     // empty: the creation's text stays
    QString webToken;
  };
  // The vendor C rows answer 151 at creation so that the form is left waiting for typing. For the
  // later message 151 brings the prompt back, while -3 is an error and is shown as "(-3)".
  const Case cases[] = {
      {"signed on to vendor C", "SOLDEN.fake_login_module.dll", R"({"results": {"SoldenAPI_GetLoginUserInfoFnc": 151}})",
       R"({"buffers": {"SoldenAPI_GetLoginUserInfoFnc": ["solden1"]}})", UM_MODULE_SIGNON, nullptr,
       {{"solden1", Marker()}}, {}, {}},
      {"nobody signed on to vendor C", "SOLDEN.fake_login_module.dll",
       R"({"results": {"SoldenAPI_GetLoginUserInfoFnc": 151}})", R"({"results": {"SoldenAPI_GetLoginUserInfoFnc": 151}})",
       UM_MODULE_SIGNON, nullptr, {}, kPrompt, {}},
      {"vendor C fails", "SOLDEN.fake_login_module.dll", R"({"results": {"SoldenAPI_GetLoginUserInfoFnc": 151}})",
       R"({"results": {"SoldenAPI_GetLoginUserInfoFnc": -3}})", UM_MODULE_SIGNON, nullptr, {},
       QStringLiteral(u"관리자에게 문의하세요. (-3)"), {}},
      {"the particular module's token", "VELSIGNON.fake_login_module.dll", "{}",
       R"({"results": {"API_GetLoginTokenFnc": 1}, "buffers": {"API_GetLoginTokenFnc": ["tokuser"]}})",
       UM_MODULE_SIGNON, nullptr, {{"tokuser", Marker()}}, {}, {}},
      {"no sign-on entry", "", "{}", "{}", UM_MODULE_SIGNON, nullptr, {}, kPrompt, {}},
      {"a token the module knows", "SITE70.fake_login_module.dll", "{}",
       R"({"results": {"Site70SSO_GetUserInfo": 1}, "buffers": {"Site70SSO_GetUserInfo": ["user70"]}})",
       UM_SIGNON_TOKEN, "tok-1", {{"user70", Marker()}}, {}, "tok-1"},
      {"a token without access", "SITE70.fake_login_module.dll", "{}", R"({"results": {"Site70SSO_GetUserInfo": 1033}})",
       UM_SIGNON_TOKEN, "tok-2", {}, QStringLiteral(u"SSO 통합로그인 포털에서\r\n 시스템 접근권한을 신청하세요."), {}},
      {"a token the module refuses", "SITE70.fake_login_module.dll", "{}",
       R"({"results": {"Site70SSO_GetUserInfo": 5}})", UM_SIGNON_TOKEN, "tok-3", {},
       QStringLiteral(u"메신저 로그인에 실패하였습니다. \r\n( 사용자 정보 조회 오류 : 5 )"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once before the body. Each case runs its own pair of
    // SetUp and TearDown, and the SetUp after the loop leaves a fixture for the framework's final
    // TearDown.
    SetUp();
    CreateWithModule(c.loginDll, c.atCreation, c.later);
    // Read after the creation, because a case with an empty status expects exactly this text to
    // survive the message.
    const CString before = Status();
    // Only the token message carries a text. Its ownership passes to the handler, so the test
    // doesn't free it.
    view_.SendMessage(c.message, c.token != nullptr ? Owned(c.token) : 0, 0);
    // The sign-in is posted, not sent, so the queue has to run before the recorded pairs are
    // compared.
    PumpFor(10);
    EXPECT_EQ(view_.processLogins, c.posted);
    EXPECT_EQ(Status(), c.status.isEmpty() ? before : c.status);
    EXPECT_EQ(GetWebAccessToken(), c.webToken);
    TearDown();
  }
  SetUp();
}

// With name login and encoding both on, the id the module names isn't kept as it is: "abc" must
// turn up in the launch pair as a lower-case hex digest, with the marker as the key.
TEST_F(ModuleSignInTest, ANameSignOnKeepsTheHashedIdAsTheLaunchPair) {
  Installed("LOGINOPTION", "NAMELOGIN", "Y");
  Installed("LOGINVIEW", "USE_ENCODING", "Y");
  CreateWithModule("SOLDEN.fake_login_module.dll", R"({"results": {"SoldenAPI_GetLoginUserInfoFnc": 151}})",
                   R"({"buffers": {"SoldenAPI_GetLoginUserInfoFnc": ["abc"]}})");
  view_.SendMessage(UM_MODULE_SIGNON, 0, 0);
  // Checked without pumping, so the handler has to set the pair before SendMessage returns.
  EXPECT_EQ(GetLaunchLoginId(), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(GetLaunchLoginKey(), Marker());
}

// The page's answer signs in only if it is JSON with the status SUCC and an id inside msg.
// Anything else, a missing answer included, puts the prompt up and posts nothing.
TEST_F(ModuleSignInTest, TheSignOnPagesAnswerSignsInOrAsksToLogIn) {
  struct Case {
    const char* name;
    WPARAM noAnswer;
    // Passed as a plain pointer to a literal, unlike the owned texts of other messages, so the
    // handler may read it but must not free it.
    const char16_t* answer;
    const char* postedId;  // nullptr: the prompt is shown instead
  };
  // The wrapped row is a JSON string whose content is itself the JSON object, so it has to be
  // parsed twice before "kim" is reached; the plain row needs one pass. The FAIL row carries an id
  // as well, which shows that the status is looked at and not just the id.
  const Case cases[] = {
      {"wrapped success", 0, uR"("{\"status\":\"SUCC\",\"msg\":{\"SYSTEM_USER_ID\":\"kim\"}}")", "kim"},
      {"plain success", 0, uR"({"status":"SUCC","msg":{"SYSTEM_USER_ID":"lee"}})", "lee"},
      {"failure", 0, uR"({"status":"FAIL","msg":{"SYSTEM_USER_ID":"kim"}})", nullptr},
      {"success without an id", 0, uR"({"status":"SUCC","msg":{}})", nullptr},
      {"success without msg", 0, uR"({"status":"SUCC"})", nullptr},
      {"not JSON", 0, u"oops", nullptr},
      {"no answer", 1, u"", nullptr},
  };
  Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One form serves all the cases, so the sign-ins and the status are reset each time. The text
    // "before" tells an untouched status from one that was set to the prompt.
    view_.processLogins.clear();
    view_.SetStatusText("before");
    view_.SendMessage(UM_SITE_WEB_LOGIN_REPLY, c.noAnswer, reinterpret_cast<LPARAM>(c.answer));
    PumpFor(10);
    if (c.postedId != nullptr) {
      EXPECT_EQ(view_.processLogins, (Posted{{c.postedId, Marker()}}));
      EXPECT_EQ(Status(), "before");
    } else {
      EXPECT_TRUE(view_.processLogins.empty());
      EXPECT_EQ(Status(), kPrompt);
    }
  }
}

// The token is made once per typed sign-in, from the user's id, and is kept as the web access
// token. The logout later hands the module the app id, the user and the sign-on token.
TEST_F(ModuleSignInTest, AfterSignInTheParticularModuleMakesTheTokenAndHearsTheLogout) {
  Installed("LOGINVIEW", "SITE_SSO_APP_ID", "app7");
  CreateWithModule("VELSIGNON.fake_login_module.dll", "{}",
                   R"({"results": {"VelSignOn_CreateUserToken": 1}, "buffers": {"VelSignOn_CreateUserToken": ["user-token"]}})");
  SetMyUserId("kim");
  // Any text other than the marker counts as a typed password here, and the module is asked for a
  // token only then.
  view_.SetPasswordFieldText("typed");
  view_.SendMessage(UM_CREATE_USER_TOKEN, 0, 0);
  EXPECT_EQ(ModuleCalls(), QStringList{"VelSignOn_CreateUserToken\tkim"});
  EXPECT_EQ(GetWebAccessToken(), "user-token");
  // With a token already made, or after a sign-on through the marker, nothing is called.
  view_.SendMessage(UM_CREATE_USER_TOKEN, 0, 0);
  // The token is emptied again so that the marker in the password field is the only thing left
  // that can hold the call back.
  SetWebAccessToken(CString());
  view_.SetPasswordFieldText(Marker());
  view_.SendMessage(UM_CREATE_USER_TOKEN, 0, 0);
  EXPECT_EQ(ModuleCalls().size(), 1);

  SetSignOnToken("site-token");
  view_.SendMessage(UM_MODULE_LOGOUT, Owned("kim"), 0);
  // Recorded calls are the function's name and its arguments joined by tabs, here app id, user id
  // and sign-on token in that order.
  EXPECT_EQ(ModuleCalls().last(), "VelSignOn_Logout\tapp7\tkim\tsite-token");
  EXPECT_EQ(frame_->exitRequests, 0);
}

// The counterpart of the logout above: where the module reported itself initialized and installed
// at creation, a logout asks the main window to exit and makes no logout call to the module.
TEST_F(ModuleSignInTest, ALogoutFromAModuleThatOwnsTheSignOnEndsTheProgram) {
  CreateWithModule("SITE70.fake_login_module.dll",
                   R"({"results": {"Site70SSO_InitializeWithMessage": 1, "Site70SSO_IsInstalled": 1}})", "{}");
  view_.SendMessage(UM_MODULE_LOGOUT, Owned("kim"), 0);
  EXPECT_EQ(frame_->exitRequests, 1);
  EXPECT_FALSE(ModuleCalls().join('\n').contains("Logout"));
}

TEST_F(ModuleSignInTest, TheModulesResultAndCloseReachOnlyItsOwnWindow) {
  // ShowLogin's result is taken as the module's window, so 4242 gives the form one and the later
  // "{}" gives it none.
  CreateWithModule("fake_login_module", R"({"results": {"ShowLogin": 4242}})", "{}");
  view_.SendMessage(UM_LOGIN_MODULE_RESULT, Owned(QStringLiteral(u"확인")), 0);
  view_.SendMessage(UM_LOGIN_MODULE_CLOSE, 0, 0);
  EXPECT_EQ(ModuleCalls(), (QStringList{QStringLiteral(u"LoginResult\t확인"), "CloseSSOLoginFnc"}));
  // The first form has to go before the second creation, which reuses the same view object.
  view_.DestroyWindow();
  // Without the module's window the text is only freed.
  CreateWithModule("fake_login_module", "{}", "{}");
  view_.SendMessage(UM_LOGIN_MODULE_RESULT, Owned("x"), 0);
  view_.SendMessage(UM_LOGIN_MODULE_CLOSE, 0, 0);
  EXPECT_TRUE(ModuleCalls().isEmpty());
}

// The button's path asks the module before anything is sent. The outcome is a sign-in with the
// marker (the module vouches for the user), one with the typed password (the module stands aside),
// or a status text and no sign-in.
TEST_F(ModuleSignInTest, TheModulesChecksOfATypedSignInDecideWhatIsSent) {
  struct Case {
    const char* name;
    const char* loginDll;
    const char* host;  // the site sign-on host
    const char* id;
    const char* answers;
    Posted posted;
    QString status;
    QString webToken;
    QString signOnToken;
    const char* savedPassword;  // LAST_LOGIN_PASSWORD afterwards
  };
  // Vendor A answers with a number in its text buffer: -4991 lets "pw" through unchanged, -4958
  // means a wrong password, and another value such as -12 is shown in the general error text.
  // SITE69 puts its token in the first buffer and its refusal text in the second.
  const Case cases[] = {
      {"SITE69 accepts", "SITE69.fake_login_module.dll", "", "kim",
       R"({"results": {"GetSite69SSOLogin": 1}, "buffers": {"GetSite69SSOLogin": ["web-1"]}})",
       {{"kim", Marker()}}, {}, "web-1", {}, "pw"},
      {"SITE69 refuses", "SITE69.fake_login_module.dll", "", "kim",
       R"({"buffers": {"GetSite69SSOLogin": ["", "denied"]}})", {}, "denied", {}, {}, ""},
      {"vendor A lets the password through", "CORVAL.fake_login_module.dll", "", "kim",
       R"({"buffers": {"GetMorvetSSOLogin": ["-4991"]}})", {{"kim", "pw"}}, {}, {}, {}, ""},
      {"vendor A wrong password", "CORVAL.fake_login_module.dll", "", "kim",
       R"({"buffers": {"GetMorvetSSOLogin": ["-4958"]}})", {}, QStringLiteral(u"아이디와 비밀번호가 일치하지 않습니다."),
       {}, {}, ""},
      {"vendor A error", "CORVAL.fake_login_module.dll", "", "kim", R"({"buffers": {"GetMorvetSSOLogin": ["-12"]}})",
       {}, QStringLiteral(u"관리자에게 문의하세요. (-12)"), {}, {}, ""},
      {"site sign-on without a host", "VELSIGNON.fake_login_module.dll", "", "kim", "{}", {{"kim", "pw"}}, {}, {}, {},
       ""},
      {"site sign-on accepts", "VELSIGNON.fake_login_module.dll", "sso.local", "kim",
       R"({"buffers": {"VelSignOn_Login": ["sst-9"]}})", {{"kim", Marker()}}, {}, {}, "sst-9", ""},
      {"site sign-on wrong password", "VELSIGNON.fake_login_module.dll", "sso.local", "kim",
       R"({"results": {"VelSignOn_Login": 2}})", {}, QStringLiteral(u"비밀번호가 일치하지 않음"), {}, {}, ""},
      {"an A_ account skips the module", "VELSIGNON.fake_login_module.dll", "sso.local", "A_admin",
       R"({"results": {"VelSignOn_Login": 2}})", {{"A_admin", "pw"}}, {}, {}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Installed("LOGINVIEW", "SITE_SSO_HOST", c.host);
    CreateWithModule(c.loginDll, "{}", c.answers);
    const CString before = Status();
    view_.SetIdFieldText(c.id);
    view_.SetPasswordFieldText("pw");
    view_.OnLoginButton();
    PumpFor(10);
    EXPECT_EQ(view_.processLogins, c.posted);
    EXPECT_EQ(Status(), c.status.isEmpty() ? before : c.status);
    // The form stays busy only while a sign-in is on its way; after a refusal it must be free for
    // another try.
    EXPECT_EQ(view_.IsSignInBusy(), !c.posted.empty());
    // The two modules fill different tokens: SITE69's "web-1" becomes the web access token, while
    // "sst-9" from the site sign-on becomes the sign-on token. Each row checks that the other one
    // stays empty.
    EXPECT_EQ(GetWebAccessToken(), c.webToken);
    EXPECT_EQ(GetSignOnToken(), c.signOnToken);
    EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), QString::fromUtf8(c.savedPassword));
    // Matched by the start of the case's name, so renaming that row would drop this check. Its
    // module answer is 2, a refusal, so the posted sign-in also shows that the answer wasn't used.
    if (QString(c.name).startsWith("an A_")) {
      EXPECT_FALSE(ModuleCalls().join('\n').contains("VelSignOn_Login"));
    }
    TearDown();
  }
  SetUp();
}

// A sign-in coming from the module's own form is reported back to the module step by step, and the
// module's auto-login choice replaces the stored one.
TEST_F(ModuleSignInTest, TheModuleFormsSignInTellsTheModuleAndAsksItsAutoLoginChoice) {
  for (const int automatic : {1, 0}) {
    SCOPED_TRACE(automatic);
    SetUp();
    CreateWithModule("fake_login_module", R"({"results": {"ShowLogin": 4242}})",
                     QByteArray(R"({"results": {"GetAutoLogin": )") + QByteArray::number(automatic) + "}}");
    // This test checks what handling the sign-in does, beyond the recorded pair, so the message
    // has to be passed on.
    view_.forwardProcessLogin = true;
    qv::SendOwned(view_.GetSafeHwnd(), UM_PROCESS_LOGIN, std::make_unique<LoginPair>(LoginPair{"kim", "pw"}));
    EXPECT_EQ(StoredValue("AUTO_LOGIN"), automatic == 1 ? "Y" : "N");
    EXPECT_EQ(GetMyUserId(), "kim");
    // The whole list is compared, so the order counts: the controls are locked first, then the
    // choice is asked, and the status and loading display follow.
    EXPECT_EQ(ModuleCalls(), (QStringList{"SetLoginEnableControl\t0", "GetAutoLogin",
                                          QStringLiteral(u"SetLoginStatus\t로그인 중입니다"), "ShowLoadingFnc"}));
    // The server's answer: the module hears the code, the user and the end of the wait.
    QFile::remove(folders_->Path("module.json.calls"));
    SetMyName(QStringLiteral(u"김민수"));
    view_.SendMessage(UM_LOGIN_RESULT, SIGNIN_ACCEPTED, 0);
    const QStringList calls = ModuleCalls();
    EXPECT_TRUE(calls.contains("SetNoCardLoginResult\t5"));
    EXPECT_TRUE(calls.contains(QStringLiteral(u"SetUserId\t김민수\tkim")));
    EXPECT_TRUE(calls.contains("HideLoadingFnc"));
    TearDown();
  }
  SetUp();
  // A wrong password is the module's to show, whatever the site's own text is.
  Installed("LOGINVIEW", "NO_PASSWORD_MESSAGE", "site text");
  CreateWithModule("fake_login_module", R"({"results": {"ShowLogin": 4242}})", "{}");
  view_.SendMessage(UM_LOGIN_RESULT, SIGNIN_WRONG_PASSWORD, 0);
  // A refusal unlocks the controls again and reports 2 where an accepted sign-in reports 5; the
  // loading display ends in both cases.
  EXPECT_EQ(ModuleCalls(), (QStringList{"SetLoginEnableControl\t1", "SetNoCardLoginResult\t2",
                                        QStringLiteral(u"SetLoginStatus\t비밀번호가 올바르지 않습니다"), "HideLoadingFnc"}));
}

// After an accepted sign-in the module is told either to change the password or who the user is,
// not both. Only the SITE11 edition makes the comparison with the initial password.
TEST_F(ModuleSignInTest, ASite11AccountOnItsInitialPasswordStopsAtTheModulesPasswordChange) {
  struct Case {
    const char* name;
    bool site11;
    const char* initialPassword;  // the settings table's; empty: the user's id
    const char* password;
    bool stops;
  };
  // An empty setting makes the id the initial password, so "kim" with "kim" stops. Once "start1"
  // is configured the id no longer counts, and the same password "kim" passes.
  const Case cases[] = {{"id as the initial password", true, "", "kim", true},
                        {"configured initial password", true, "start1", "start1", true},
                        {"a changed password", true, "start1", "kim", false},
                        {"another edition", false, "", "kim", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SetSite11Edition(c.site11);
    Stored("INITIAL_PASSWORD", c.initialPassword);
    CreateWithModule("fake_login_module", R"({"results": {"ShowLogin": 4242}})", "{}");
    SetMyUserId("kim");
    SetMyName(QStringLiteral(u"김민수"));
    SetLoginPassword(c.password);
    view_.SendMessage(UM_LOGIN_RESULT, SIGNIN_ACCEPTED, 0);
    const QStringList calls = ModuleCalls();
    EXPECT_EQ(calls.contains("ChangeViewPassword\tkim"), c.stops) << calls.join('\n').toStdString();
    EXPECT_EQ(calls.contains(QStringLiteral(u"SetUserId\t김민수\tkim")), !c.stops);
    EXPECT_TRUE(calls.contains("HideLoadingFnc"));
    // The login password is held outside the form, so it is emptied here and not left for the next
    // case.
    SetLoginPassword(CString());
    TearDown();
  }
  SetUp();
}

// With a module form the automatic sign-in is handed to the module, which gets the remembered
// password, or an empty one in the SITE11 edition. The view itself posts nothing and doesn't count
// it as typed.
TEST_F(ModuleSignInTest, TheAutomaticSignInIsTheModulesWithTheRememberedPassword) {
  struct Case {
    const char* name;
    bool site11;
    const char* handed;
  };
  const Case cases[] = {{"remembered password", false, "secret"}, {"SITE11", true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SetSite11Edition(c.site11);
    // The choices and the saved password have to be stored before the creation, which reads them
    // and starts the timer.
    Stored("AUTO_LOGIN", "Y");
    Stored("SAVE_PASSWORD", "Y");
    Stored("LAST_LOGIN_ID", "kim");
    StoreSavedPassword("LAST_LOGIN_PASSWORD", "secret");
    CreateWithModule("fake_login_module", R"({"results": {"ShowLogin": 4242}})", "{}");
    ASSERT_TRUE(view_.IsViewTimerRunning(kAutoLoginTimer));
    // The wait has to outlast the auto-login timer; if that interval grows, this number must grow
    // with it.
    PumpFor(1300);
    EXPECT_TRUE(ModuleCalls().contains(QString("BeginAutoLogin\t") + c.handed)) << ModuleCalls().join('\n').toStdString();
    EXPECT_TRUE(view_.processLogins.empty());
    EXPECT_FALSE(view_.IsTypedSignIn());
    TearDown();
  }
  SetUp();
}

}  // namespace
}  // namespace logintest
