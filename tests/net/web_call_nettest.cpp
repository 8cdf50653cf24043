// The web-call POST thread and the quick-menu GET thread against the development
// server: the call's status decides between closing the phone dialog and raising
// the main window; a quick-menu reply is a message to show or a link to open, and one
// longer than a short answer (with or without a length) is a failure.
#include "common/web_tokens.h"
#include "net/call_thread.h"
#include "net/http_exchange.h"
#include "net/http_file_thread.h"
#include "net/http_request_flags.h"
#include "net/http_request_thread.h"
#include "platform/text_codec.h"
#include "common/messenger_mgr.h"
#include "web_test_fixture.h"
#include "support/link_catcher.h"

namespace {

using webtest::CWebRecordingWindow;
using webtest::LoggedRequest;
using webtest::PumpFor;
using webtest::PumpUntil;
using webtest::WebServerTest;

class WebCallTest : public WebServerTest {
 protected:
  void SetUp() override { CMessengerMgr::GetInstance().SetMainWnd(mainWindow_.GetSafeHwnd()); }
  void TearDown() override { CMessengerMgr::GetInstance().SetMainWnd(0); }

  CCallThread Call(const CString& path, const CString& token) const {
    CCallThread call;
    call.host = "127.0.0.1";
    call.port = httpsPort_;
    call.path = path;
    call.requestFlags = kRequestFlagSecure;
    call.bearerToken = token;
    call.owner = phoneDialog_.GetSafeHwnd();
    return call;
  }

  // A web access token the server issued (through the token service's plain form).
  CString IssuedToken() {
    SetWebAccessToken("");
    CHttpThread t;
    t.host = "127.0.0.1";
    t.port = httpPort_;
    t.path = "/token/plain";
    t.owner = mainWindow_.GetSafeHwnd();
    t.Run();
    return GetWebAccessToken();
  }

  CHttpFileThread QuickMenu(const CString& item) const {
    CHttpFileThread t;
    t.url = Http() + "/quickmenu/" + item;
    t.owner = quickMenuBar_.GetSafeHwnd();
    return t;
  }

  CWebRecordingWindow phoneDialog_;
  CWebRecordingWindow mainWindow_{true};
  CWebRecordingWindow otherWindow_{true};
  CWebRecordingWindow quickMenuBar_;
  CLinkCatcher links_{webtest::kLinkSchemes, QUrl::PrettyDecoded};
};

TEST_F(WebCallTest, AnsweredCallClosesThePhoneDialogAndAFailedOneRaisesTheMainWindow) {
  StartServer();
  const CString token = IssuedToken();
  ASSERT_FALSE(token.isEmpty());
  const std::size_t before = LoggedRequests().size();

  CCallThread call = Call("/call/make", token);
  call.body = "to=01012345678&name=김민수";
  call.Start();
  ASSERT_TRUE(PumpUntil([&] { return !phoneDialog_.Of(WM_CLOSE).empty(); }));
  const LoggedRequest sent = WaitForRequest(before + 1);
  EXPECT_EQ(sent.body, qv::ToAnsi("to=01012345678&name=김민수"));  // the ANSI code page
  EXPECT_EQ(sent.Header("Content-Length"), std::to_string(sent.body.size()));
  EXPECT_EQ(sent.Header("Content-Type"), "application/x-www-form-urlencoded");
  // The log blanks the token; the service answered the call only for the one it issued.
  EXPECT_EQ(sent.Header("Authorization"), "Bearer ******");
  EXPECT_EQ(sent.GivenHeaderNames().back(), "Authorization");

  // 500, and a token the service does not know (401): the dialog stays, the main
  // window comes forward.
  for (const char* path : {"/status/500", "/call/make"}) {
    otherWindow_.SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == otherWindow_.GetSafeHwnd(); }, 3000));
    phoneDialog_.messages.clear();
    Call(path, "forged-token").Start();
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == mainWindow_.GetSafeHwnd(); })) << path;
    EXPECT_TRUE(phoneDialog_.Of(WM_CLOSE).empty()) << path;
  }
}

TEST_F(WebCallTest, QuickMenuRepliesShowAMessageOrOpenALink) {
  const std::string longMessage(800, 'x');
  const std::string pastBound = "https://portal.example/" + std::string(qv::net::kTokenReplyMaxBytes, 'p');
  StartServer([&](const QString& dir) {
    WriteFile(QDir(dir).filePath("quickmenu.json"), QByteArray::fromStdString(R"({
      "NOTICE": {"json": {"message": "결재 3건이 있습니다."}},
      "EMPTY": {"json": {"result": 1}},
      "LONG": {"json": {"message": ")" + longMessage + R"("}, "no_length": true},
      "PORTAL": {"text": "https://portal.example/home?sso=1", "chunked": true},
      "PATH": {"text": "/usr/bin/xterm"},
      "DOWN": {"json": {"message": "점검 중"}, "status": 503},
      "HUGE": {"text": ")" + pastBound + R"(", "no_length": true},
      "HUGE_LENGTH": {"text": ")" + pastBound + R"("}})"));
  });
  for (const char* item : {"NOTICE", "EMPTY", "LONG"}) QuickMenu(item).Start();
  ASSERT_TRUE(PumpUntil([&] { return mainWindow_.Of(UM_NOTICE_TEXT).size() == 3; }));
  QStringList notices;
  for (const auto& m : mainWindow_.Of(UM_NOTICE_TEXT)) notices << m.text;
  notices.sort();
  // A reply without Content-Length is read to its end, past the first 512 bytes.
  EXPECT_EQ(notices, (QStringList{"", QString::fromStdString(longMessage), "결재 3건이 있습니다."}));

  QuickMenu("PORTAL").Run();  // chunked
  QuickMenu("PATH").Run();    // not a link: never opened
  PumpUntil([&] { return !links_.opened.isEmpty(); });
  PumpFor(50);
  EXPECT_EQ(links_.opened, QStringList{"https://portal.example/home?sso=1"});

  for (const char* item : {"DOWN", "MISSING", "HUGE", "HUGE_LENGTH"}) QuickMenu(item).Run();
  ASSERT_TRUE(PumpUntil([&] { return quickMenuBar_.Of(UM_NOTICE_TEXT).size() == 4; }));
  for (const auto& m : quickMenuBar_.Of(UM_NOTICE_TEXT)) EXPECT_EQ(m.text, "서버와의 연결에 실패하였습니다.");
  EXPECT_EQ(mainWindow_.Of(UM_NOTICE_TEXT).size(), 3u);

  CHttpFileThread unreachable = QuickMenu("NOTICE");
  unreachable.url = "http://127.0.0.1:1/quickmenu/NOTICE";
  unreachable.Run();
  ASSERT_TRUE(PumpUntil([&] { return quickMenuBar_.Of(UM_NOTICE_TEXT).size() == 5; }));
  EXPECT_EQ(links_.opened, QStringList{"https://portal.example/home?sso=1"});  // nothing cut short opened
}

}  // namespace
