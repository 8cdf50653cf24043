// The HTTP request thread against the development server's web services: the
// request it composes (headers in order, Content-Type choice, the multipart upload
// byte for byte, progress), and what it does with each kind of reply (a created
// document, a link to open, tokens, failures).
#include <QRegularExpression>

#include "common/session_state.h"
#include "common/web_tokens.h"
#include "net/http_request_flags.h"
#include "net/http_request_thread.h"
#include "common/messenger_mgr.h"
#include "web_test_fixture.h"
#include "support/link_catcher.h"

namespace {

using webtest::CWebRecordingWindow;
using webtest::LoggedRequest;
using webtest::Message;
using webtest::PumpFor;
using webtest::PumpUntil;
using webtest::WebServerTest;

// Signed in as kim, employee number 1001 (the sample data's).
void SignInAsKim() {
  SetMyUserId("kim");
  SetMyNameRecord("김민수#과장#경영지원팀");
  SetUserInfoLookup([](const CString& id, CString& info) {
    info = "0#1#2#3#4#5#6#7#8#" + CString(id == "kim" ? "1001" : "");
    return true;
  });
}

class HttpRequestThreadTest : public WebServerTest {
 protected:
  void SetUp() override {
    SignInAsKim();
    SetWebAccessToken("");
    SetCoEditAccessToken("");
    SetCoEditSwitch(false);
    CMessengerMgr::GetInstance().SetMainWnd(mainWindow_.GetSafeHwnd());
  }
  void TearDown() override { CMessengerMgr::GetInstance().SetMainWnd(0); }

  CHttpThread Request(const CString& path, bool post = false, bool secure = false) const {
    CHttpThread t;
    t.isPost = post ? 1 : 0;
    t.host = "127.0.0.1";
    t.port = secure ? httpsPort_ : httpPort_;
    t.path = path;
    t.requestFlags = secure ? kRequestFlagSecure : kRequestFlagKeepConnection;
    t.owner = transcript_.GetSafeHwnd();
    return t;
  }

  // A file in the test's folder with `size` bytes of a repeating pattern.
  QString MakeFile(const QString& name, int size) const {
    QByteArray bytes;
    for (int i = 0; i < size; ++i) bytes.append(static_cast<char>('a' + i % 26));
    const QString path = folders_.Path("upload/" + name);
    WriteFile(path, bytes);
    return path;
  }

  CWebRecordingWindow transcript_;
  CWebRecordingWindow mainWindow_;
  CLinkCatcher links_{webtest::kLinkSchemes, QUrl::PrettyDecoded};
};

TEST(UploadProgress, EveryPercentageOnceUpToAHundred) {
  const std::vector<int> thousand = UploadProgressSteps(1000);
  ASSERT_EQ(thousand.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(thousand[static_cast<std::size_t>(i)], i + 1);
  EXPECT_EQ(UploadProgressSteps(20), (std::vector<int>{50, 100}));
  EXPECT_EQ(UploadProgressSteps(7), (std::vector<int>{100}));  // one step past the end stops at 100
  EXPECT_EQ(UploadProgressSteps(0), (std::vector<int>{100}));
}

TEST(UploadParts, FilePartTypeByDocumentKind) {
  const CString boundary = "-----B";
  struct Case {
    CString fileName;
    const char* typeLines;  // what follows the disposition line
  };
  const Case cases[] = {
      {"표.xlsx", "Content-Type: application/vnd.openxmlformats-officedocument.spreadsheetml.sheet\r\n\r\n"},
      {"a.DOCX", "Content-Type: application/vnd.openxmlformats-officedocument.wordprocessingml.document\r\n\r\n"},
      {"a.pptx", "Content-Type: application/vnd.openxmlformats-officedocument.presentationml.presentation\r\n\r\n"},
      {"a.hwp", "Content-Type: application/octet-stream\r\n\r\n"},
      {"a.txt", ""},
      {"noextension", ""},
  };
  for (const Case& c : cases) {
    const QByteArray expected = "-------B\r\nContent-Disposition: form-data; name=\"multipartFile\"; filename=\"" +
                                c.fileName.toUtf8() + "\"\r\n" + c.typeLines;
    EXPECT_EQ(UploadPartsBeforeFile(boundary, "", c.fileName), expected) << c.fileName.toStdString();
  }
  EXPECT_TRUE(QRegularExpression("^-{27}[0-9a-f]{32}$").match(NewMultipartBoundary()).hasMatch());
}

TEST_F(HttpRequestThreadTest, HeadersInOrderAndTheContentTypeByBody) {
  StartServer();
  struct Case {
    bool post;
    CString body;
    CString bearer;
    const char* contentType;
  };
  const Case cases[] = {
      {true, "a=1&b=2", "", "application/x-www-form-urlencoded"},
      {true, "=abc", "", "text/plain"},                       // "=" only as the first character
      {true, "{\"k\": [1, 2]}", "tok-1", "application/json"},
      {true, " [1]\r\n", "", "application/json"},
      {false, "", "tok-2", "text/plain"},                     // a GET carries it too
  };
  std::size_t count = 0;
  for (const Case& c : cases) {
    CHttpThread t = Request("/status/500", c.post);
    t.body = c.body;
    t.bearerToken = c.bearer;
    t.owner = 0;
    t.Run();
    const LoggedRequest r = WaitForRequest(++count);
    SCOPED_TRACE(c.body.toStdString());
    EXPECT_EQ(r.method, c.post ? "POST" : "GET");
    // The headers keep the order the worker gives them, Host included.
    std::vector<std::string> expectedNames = {"Accept", "User-Agent", "Host", "Content-Type"};
    if (!c.bearer.isEmpty()) expectedNames.push_back("Authorization");
    const std::vector<std::string> names = r.HeaderNames();
    ASSERT_GE(names.size(), expectedNames.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + static_cast<long>(expectedNames.size())),
              expectedNames);
    EXPECT_EQ(r.Header("Accept"), "*/*");
    EXPECT_EQ(r.Header("User-Agent"), "VORNEL/PC");
    EXPECT_EQ(r.Header("Host"), "127.0.0.1:" + std::to_string(httpPort_));
    EXPECT_EQ(r.Header("Content-Type"), c.contentType);
    EXPECT_EQ(r.Header("Authorization"), c.bearer.isEmpty() ? "" : "Bearer ******");  // the server's log blanks it
    EXPECT_EQ(r.body, c.post ? c.body.toUtf8() : QByteArray());
  }
}

// Fetch the co-editing token, upload a document with attendees over HTTPS from a
// worker thread, then open it: the whole co-editing road.
TEST_F(HttpRequestThreadTest, CoEditingDocumentIsCreatedAndOpened) {
  StartServer();
  SetCoEditSwitch(true);
  CHttpThread token = Request("/coedit/token", true, true);
  token.bearerToken = "veldane-service-token";
  token.Run();
  ASSERT_TRUE(GetCoEditAccessToken().startsWith("coedit-")) << GetCoEditAccessToken().toStdString();
  EXPECT_TRUE(GetWebAccessToken().isEmpty());

  const QString file = MakeFile("보고서.pptx", 1000);
  CHttpThread upload = Request("/coedit/upload", true, true);
  upload.bearerToken = GetCoEditAccessToken();
  upload.files = {file};
  upload.attendeesJson = R"({"sUserIds": "kim,,lee"})";
  upload.itemKey = "ITEM-7";
  upload.reportCoEditFailure = 1;
  upload.Start();
  ASSERT_TRUE(PumpUntil([&] { return !transcript_.Of(UM_TRANSFER_DONE).empty(); }));

  // Started, then every percentage once, then done; all for the item.
  const std::vector<Message>& all = transcript_.messages;
  ASSERT_EQ(all.size(), 102u);
  EXPECT_EQ(all.front().message, UM_TRANSFER_STARTED);
  for (std::size_t i = 1; i <= 100; ++i) {
    EXPECT_EQ(all[i].message, UM_TRANSFER_PROGRESS);
    EXPECT_EQ(all[i].wParam, i);
  }
  for (const Message& m : all) EXPECT_EQ(m.message == UM_TRANSFER_DONE ? m.second : m.text, "ITEM-7");
  EXPECT_EQ(all.back().text, "P_ATTACH://{\"fileID\":\"DOC1\",\"fileLength\":1000,\"filePath\":\"" + file +
                                 "\",\"filename\":\"보고서.pptx\"}\n");

  // The request as it went: the multipart body byte for byte.
  const LoggedRequest sent = WaitForRequest(2);
  const std::string type = sent.Header("Content-Type");
  ASSERT_EQ(type.rfind("multipart/form-data; boundary=", 0), 0u) << type;
  const QByteArray boundary = QByteArray::fromStdString(type.substr(30));
  QFile content(file);
  ASSERT_TRUE(content.open(QIODevice::ReadOnly));
  const QByteArray expected =
      "--" + boundary + "\r\nContent-Disposition: form-data; name=\"attendees\"\r\nContent-Type: application/json\r\n\r\n" +
      "[{\"authority\":2,\"email\":\"kim\"},{\"authority\":2,\"email\":\"lee\"}]\n\r\n" + "--" + boundary +
      "\r\nContent-Disposition: form-data; name=\"multipartFile\"; filename=\"보고서.pptx\"\r\n" +
      "Content-Type: application/vnd.openxmlformats-officedocument.presentationml.presentation\r\n\r\n" +
      content.readAll() + "\r\n--" + boundary + "--\r\n";
  EXPECT_EQ(sent.body, expected);
  EXPECT_EQ(sent.Header("Content-Length"), std::to_string(expected.size()));
  // The log blanks the token; the service took the upload only with the right one.
  EXPECT_EQ(sent.Header("Authorization"), "Bearer ******");

  CHttpThread open = Request("/coedit/open?fileId=DOC1", false, true);
  open.bearerToken = GetCoEditAccessToken();
  open.Run();
  ASSERT_TRUE(PumpUntil([&] { return !links_.opened.isEmpty(); }));
  EXPECT_EQ(links_.opened, QStringList{"vd-coedit://open?fileId=DOC1"});
}

TEST_F(HttpRequestThreadTest, TokenAndTextRepliesAreActedOn) {
  StartServer([](const QString& dir) {
    WriteFile(QDir(dir).filePath("web.json"), R"({"token_message": "토큰이 발급되었습니다."})");
    WriteFile(QDir(dir).filePath("quickmenu.json"), R"({
      "LINK": {"text": "  https://portal.example/notice?id=3\r\n"},
      "COEDIT": {"text": "vd-coedit://open?fileId=9"},
      "BAD": {"text": "vd-coedit://x y; /bin/sh"},
      "TOKEN": {"text": "plain-token-42"}})");
  });
  // Another employee's token is not the user's.
  Request("/token?userId=lee").Run();
  EXPECT_TRUE(GetWebAccessToken().isEmpty());
  ASSERT_TRUE(PumpUntil([&] { return !mainWindow_.Of(UM_NOTICE_TEXT).empty(); }));
  EXPECT_EQ(mainWindow_.Of(UM_NOTICE_TEXT)[0].text, "토큰이 발급되었습니다.");

  // The user's own token replaces the web access token, also with the co-editing switch on.
  SetCoEditSwitch(true);
  Request("/token?userId=kim").Run();
  EXPECT_TRUE(GetWebAccessToken().startsWith("web-"));
  EXPECT_TRUE(GetCoEditAccessToken().isEmpty());

  // Plain texts: links are opened as URLs, anything else is a bare token.
  for (const char* item : {"LINK", "COEDIT", "BAD"}) Request(CString("/quickmenu/") + item).Run();
  Request("/quickmenu/TOKEN").Run();
  EXPECT_EQ(GetCoEditAccessToken(), "plain-token-42");
  SetCoEditSwitch(false);
  Request("/quickmenu/TOKEN").Run();
  EXPECT_EQ(GetWebAccessToken(), "plain-token-42");
  PumpFor(100);
  EXPECT_EQ(links_.opened, (QStringList{"https://portal.example/notice?id=3", "vd-coedit://open?fileId=9"}));
}

TEST_F(HttpRequestThreadTest, FailuresTellTheOwner) {
  StartServer();
  // A 404 whose JSON names the fault: the code only with the co-editing switch on.
  for (const bool coEdit : {true, false}) {
    SetCoEditSwitch(coEdit);
    transcript_.messages.clear();
    CHttpThread t = Request("/coedit/missing", true);
    t.files = {MakeFile("표.xlsx", 10)};
    t.itemKey = "K1";
    t.reportCoEditFailure = 1;
    t.Run();
    PumpUntil([&] { return !transcript_.Of(UM_NOTICE_TEXT).empty(); });
    ASSERT_EQ(transcript_.Of(UM_COEDIT_FAILED).size(), 1u);
    EXPECT_EQ(transcript_.Of(UM_COEDIT_FAILED)[0].text, "K1");
    EXPECT_EQ(transcript_.Of(UM_NOTICE_TEXT)[0].text,
              CString("공동편집 파일 생성에 실패하였습니다.\r\n\r\n파일명 : 표.xlsx") +
                  (coEdit ? "\r\n\r\nErrorCode : 1002" : "") + "\r\nErrorMessage : 요청한 문서 서비스를 찾을 수 없습니다.");
  }

  // A file of another kind lacks its part's header end: the service refuses it.
  SetCoEditSwitch(true);
  transcript_.messages.clear();
  CHttpThread other = Request("/coedit/upload", true);
  other.files = {MakeFile("memo.txt", 5)};
  other.bearerToken = "not-a-token";
  other.reportCoEditFailure = 1;
  other.Run();
  EXPECT_TRUE(WaitForRequest(3).body.contains("filename=\"memo.txt\"\r\nabcde\r\n--"));
  PumpUntil([&] { return !transcript_.Of(UM_NOTICE_TEXT).empty(); });
  EXPECT_TRUE(transcript_.Of(UM_NOTICE_TEXT)[0].text.endsWith("ErrorCode : 1001\r\nErrorMessage : 인증 토큰이 올바르지 않습니다."));

  // A file that cannot be read and a server that cannot be reached are exceptions.
  transcript_.messages.clear();
  CHttpThread unreadable = Request("/coedit/upload", true);
  unreadable.files = {folders_.Path("missing.docx")};
  unreadable.reportCoEditFailure = 1;
  unreadable.Run();
  CHttpThread unreachable = Request("/coedit/upload", true);
  unreachable.port = 1;
  unreachable.reportCoEditFailure = 1;
  unreachable.files = {MakeFile("a.hwp", 3)};
  unreachable.Run();
  PumpUntil([&] { return transcript_.Of(UM_NOTICE_TEXT).size() == 2; });
  const std::vector<Message> notices = transcript_.Of(UM_NOTICE_TEXT);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_TRUE(notices[0].text.startsWith("공동편집 파일 생성에 실패하였습니다.\r\n\r\n파일명 : missing.docx\r\nExceptionError : "));
  EXPECT_TRUE(notices[1].text.startsWith("공동편집 파일 생성에 실패하였습니다.\r\n\r\n파일명 : a.hwp\r\nExceptionError : "));
  EXPECT_EQ(transcript_.Of(UM_COEDIT_FAILED).size(), 2u);
  EXPECT_EQ(WaitForRequest(3).target, "/coedit/upload");  // the unreadable file was never sent
  EXPECT_EQ(LoggedRequests().size(), 3u);
}

TEST_F(HttpRequestThreadTest, WithoutAnOwnerNothingCountsAsSuccessAndTheMainWindowComesForward) {
  StartServer();
  CWebRecordingWindow shownMain(true);
  CWebRecordingWindow other(true);
  CMessengerMgr::GetInstance().SetMainWnd(shownMain.GetSafeHwnd());
  other.SetForegroundWindow();
  PumpUntil([&] { return GetForegroundWindow() == other.GetSafeHwnd(); }, 3000);
  ASSERT_EQ(GetForegroundWindow(), other.GetSafeHwnd());

  CHttpThread t = Request("/token?userId=kim");
  t.owner = 0;
  t.Start();
  EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == shownMain.GetSafeHwnd(); }));
  EXPECT_TRUE(GetWebAccessToken().isEmpty());
}

}  // namespace
