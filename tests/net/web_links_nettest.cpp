// The web links against the development server, each request checked in its log:
// the sign-on check (known user, unknown user, a server that never answers), the
// web token request, co-editing for a chat and a note, a photo queued first, the
// SITE73 and SITE22 pages with their keys, and the mail and SMS pages fetched from
// the server after the client handed them to the desktop's browser.
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <atomic>
#include <thread>

#include "common/json_helpers.h"
#include "common/link_notices.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "common/web_tokens.h"
#include "common/messenger_mgr.h"
#include "net/cowrix_request.h"
#include "net/cowrix_thread.h"
#include "net/http_exchange.h"
#include "net/mail_sms_web.h"
#include "net/photo_download_queue.h"
#include "net/site_sso_link.h"
#include "net/sso_checked_link.h"
#include "net/url_template_request.h"
#include "net/url_template_starters.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "support/loopback_listener.h"
#include "web_test_fixture.h"
#include "support/link_catcher.h"
#include "support/config_table.h"

namespace {

using webtest::LoggedRequest;
using webtest::PumpUntil;

// How a message is kept after its payload has been unpacked. wParam is the raw parameter, except
// that UM_COWRIX_RESULT overwrites it with 1 or 0. Where wParam carried a posted object, the
// number left here is an address already given to TakePostedValue, so tests read first, second or
// list instead.
struct Received {
  UINT message = 0;
  WPARAM wParam = 0;
  QString first;
  QString second;
  QStringList list;
};

// Takes the messages as the chat transcript, the note writer and the main window do.
class COwnerWindow : public CWnd {
 public:
  // A parent of HWND_MESSAGE makes this a message-only window: worker threads have a handle to
  // post to, but nothing is ever shown.
  COwnerWindow() { CreateEx(0, "QvLinkOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  // Destroying the window in this body, not in the base destructor, means messages sent during
  // destruction still reach this class's WindowProc while the received list is alive.
  ~COwnerWindow() override { DestroyWindow(); }

  // Unpacks the known messages by kind, appends a row and answers 0. Other messages go to CWnd and
  // leave no row, so window housekeeping does not disturb a test's counts.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    Received r{message, wParam, {}, {}, {}};
    switch (message) {
      case UM_UPLOAD_STARTED:
      case UM_UPLOAD_PROGRESS:
      case UM_TRANSFER_DONE:
        // The text travels in lParam here, which leaves wParam free: for UM_UPLOAD_PROGRESS it
        // holds the percentage that the chat test expects to end at 100.
        r.first = qv::TakePostedValue<CString>(lParam);
        break;
      case UM_COWRIX_RESULT: {
        // The whole result object travels in wParam, so the raw value is replaced by the answered
        // flag, the part a test can compare.
        const CowrixResult result = qv::TakePostedValue<CowrixResult>(wParam);
        r.wParam = result.answered ? 1 : 0;
        r.first = result.key;
        r.second = result.text;
        break;
      }
      case UM_COWRIX_FILE_LIST:
        r.first = qv::TakePostedValue<CString>(wParam);
        // wParam is taken over, but lParam is only read through a pointer. The list is copied so
        // that the row does not depend on the sender's array after this handler returns.
        r.list = *reinterpret_cast<const CStringArray*>(lParam);
        break;
      case UM_NOTICE_TEXT:
        r.first = qv::TakePostedValue<CString>(wParam);
        break;
      case UM_REQUEST_SITE_TOKEN:
        // wParam can be 0 here: the [SITE24_SSO] link asks without a text, so TakePostedValue is
        // called on a null value and the row's text is not checked in that case.
        r.first = qv::TakePostedValue<CString>(wParam);
        break;
      case UM_PROFILE_IMAGE_READY:
        // Both parameters point to zero-terminated UTF-16 text, the id as it was queued and the
        // path of the image. fromUtf16 copies them, and nothing is taken over.
        r.first = QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam));
        r.second = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
        break;
      default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
    received.push_back(r);
    return 0;
  }
  // Gives copies in arrival order, so front() is the earliest message of that kind. The result is
  // empty when none came; callers wait or assert before they index it.
  std::vector<Received> Of(UINT message) const {
    std::vector<Received> found;
    for (const Received& r : received) {
      if (r.message == message) found.push_back(r);
    }
    return found;
  }
  // Counts everything recorded since the list was last cleared, not just new arrivals. A second
  // wait on the same window therefore needs a higher count, as the photo test does with 2 and then
  // 3, or a cleared list, as the chat test does. Returns false when the time runs out.
  bool WaitFor(UINT message, std::size_t count = 1) {
    return PumpUntil([&] { return Of(message).size() >= count; }, 20000);
  }
  std::vector<Received> received;

};

class WebLinksNetTest : public webtest::WebServerTest {
 protected:
  // The settings, hooks and user id are process-wide, so leftovers are cleared before this test's
  // own values go in. Tests add to table_ after this has run, so the access installed here must
  // read the live map and not a snapshot.
  void SetUp() override {
    ClearIniValueCache();
    ServerConfigMap::Clear();
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
    SetLinkNoticeHook([this](LinkNoticeKind, const CString& text, const CString&) { notices_ << text; });
    SetMyUserId("kim");
    CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
  }
  // The notice hook captures this fixture and the registered main window is a member of it, so
  // both are withdrawn before the members are destroyed. Photo requests still queued carry handles
  // of a finished test's windows and are dropped too.
  void TearDown() override {
    CMessengerMgr::GetInstance().SetMainWnd(0);
    SetLinkNoticeHook({});
    SetConfigTableAccess(ConfigTableAccess{});
    ServerConfigMap::Clear();
    ClearPhotoRequests();
    SetMyUserId("");
    SetWebAccessToken("");
    SetMyNameRecord("");
    SetUserInfoLookup({});
  }

  // The count is the total caught in this test, not the number of new links. A timeout is not
  // reported: whatever was caught is returned, so callers assert the size before indexing.
  QStringList WaitForLinks(int count) {
    PumpUntil([&] { return catcher_.opened.size() >= count; }, 20000);
    return catcher_.opened;
  }
  // The page the desktop's browser would show for a caught address.
  static std::string Fetch(const QString& address) {
    // The result of the exchange is not looked at. If the request fails, the text searched for is
    // missing from the body and the caller's check fails there.
    qv::net::HttpRequestSpec request;
    request.url = address.toStdString();
    std::string body;
    qv::net::PerformHttpCollect(request, body);
    return body;
  }
  // rfind with start position 0 can match only at the very beginning, so this is a starts-with
  // test. It reads the log as it is without waiting, so the replies must already be in.
  std::vector<LoggedRequest> RequestsTo(const std::string& prefix) const {
    std::vector<LoggedRequest> found;
    for (const LoggedRequest& r : LoggedRequests()) {
      if (r.target.rfind(prefix, 0) == 0) found.push_back(r);
    }
    return found;
  }

  std::map<CString, CString> table_;
  QStringList notices_;
  CLinkCatcher catcher_;
  COwnerWindow main_;
};

// SSO_URL1 is asked first; the token it answers fills SSO_URL2, and the item id GW selects GW_URL
// as the forward address. The filled SSO_URL2 is what the browser gets.
TEST_F(WebLinksNetTest, SignOnCheckOpensTheEntryWithTokenAndForwardAddress) {
  StartServer();
  ServerConfigMap::Set("SSO_URL1", Http() + "/sso/check?userId=<USER_ID>");
  ServerConfigMap::Set("SSO_URL2", Http() + "/sso/entry?token=<TOKEN>&next=<REDIRECT_URL>");
  ServerConfigMap::Set("GW_URL", "http://gw.example/a?b=1");
  OpenSsoCheckedLink("GW", false, true, true, "");
  const QStringList links = WaitForLinks(1);
  // The encoded token stands for sso+kim/token: the plus becomes %2B and the slash %2F. Left bare,
  // a plus in a query is commonly read back as a blank.
  ASSERT_EQ(links.size(), 1);
  // The token is URL-encoded; the forward address goes in as it stands.
  EXPECT_EQ(links[0].toStdString(), (Http() + "/sso/entry?token=sso%2Bkim%2Ftoken&next=http://gw.example/a?b=1").toStdString());
  const LoggedRequest check = WaitForRequest(1);
  EXPECT_EQ(check.method, "POST");
  EXPECT_EQ(check.target, "/sso/check?userId=kim");
  const std::string page = Fetch(links[0]);
  EXPECT_NE(page.find("<h1 id=\"page\">sso-entry</h1>"), std::string::npos) << page;
  EXPECT_NE(page.find("token=sso%2Bkim%2Ftoken"), std::string::npos) << page;
  EXPECT_TRUE(notices_.isEmpty());

  // The server does not know this user. The notice is read straight after the call with no pumping
  // between, so the check must be finished and the hook called before OpenSsoCheckedLink returns.
  SetMyUserId("ghost");
  OpenSsoCheckedLink("GW", false, true, true, "");
  ASSERT_EQ(notices_.size(), 1);
  EXPECT_EQ(notices_[0], QStringLiteral(u"SSO 인증 실패 오류코드 : UNKNOWN_USER"));
  EXPECT_EQ(catcher_.opened.size(), 1);
}

TEST_F(WebLinksNetTest, SignOnCheckAgainstASilentServerTriesTwice) {
  const qvtest::LoopbackListener listener = qvtest::ListenOnLoopback(8);
  ASSERT_GT(listener.port, 0);
  // Both values are shared between the acceptor thread and the test thread, hence atomic.
  std::atomic<int> accepted{0};
  std::atomic<bool> stop{false};
  std::thread acceptor([&] {
    std::vector<int> open;
    while (!stop) {
      // The timeout and the descriptor set are rebuilt in each round because select may change
      // both. The 50 ms limit lets the loop notice the stop flag even when nobody connects.
      timeval wait{0, 50000};
      fd_set set;
      FD_ZERO(&set);
      FD_SET(listener.fd, &set);
      if (select(listener.fd + 1, &set, nullptr, nullptr, &wait) > 0) {
        // The connection is kept open and never answered. Closing it here would end the client's
        // try at once instead of letting it run into its timeout.
        open.push_back(accept(listener.fd, nullptr, nullptr));
        ++accepted;
      }
    }
    for (int fd : open) close(fd);
  });
  ServerConfigMap::Set("SSO_URL1", "http://127.0.0.1:" + QString::number(listener.port) + "/sso/check?userId=<USER_ID>");
  ServerConfigMap::Set("SSO_URL2", "http://127.0.0.1:1/entry");
  OpenSsoCheckedLink("GW", false, true, true, "");  // waits its two 3-second tries
  // Stop, join, then close: the acceptor still uses the listening descriptor until it has ended,
  // and only after the join is the accepted count final.
  stop = true;
  acceptor.join();
  close(listener.fd);
  EXPECT_EQ(accepted.load(), 2);
  EXPECT_EQ(notices_, QStringList({QStringLiteral(u"SSO 인증 실패 : 알 수 없는 오류")}));
  EXPECT_TRUE(catcher_.opened.isEmpty());
}

TEST_F(WebLinksNetTest, TokenRequestStoresTheWebToken) {
  StartServer();
  SetMyNameRecord("김민수");
  SetUserInfoLookup([](const CString&, CString& info) {
    // The details are separated by "#". Seven separators follow the third field, so 1001 lands at
    // index 9, counted from 0.
    info = "김민수#과장#경영지원팀#######1001";
    return true;
  });
  ServerConfigMap::Set("TOKEN_URL", Http() + "/token?userId=<USER_ID>");
  StartUrlTemplateRequestById("TOKEN", main_.GetSafeHwnd(), CString(), true);
  // The request is finished by a worker, and the stored token itself is the signal. The wait means
  // something only if the token was empty before, which TearDown provides for the next test.
  ASSERT_TRUE(PumpUntil([] { return !GetWebAccessToken().isEmpty(); }));
  EXPECT_TRUE(GetWebAccessToken().startsWith("web-"));
  const LoggedRequest r = WaitForRequest(1);
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target, "/token");
  EXPECT_EQ(r.body, QByteArray("userId=kim"));
}

TEST_F(WebLinksNetTest, CoEditingForAChat) {
  StartServer();
  const QString file = folders_.Path("plan.docx");
  WriteFile(file, "0123456789");
  COwnerWindow transcript;
  struct Case {
    const char* name;
    QString templateText;
    CString userId;
    bool answered;
    QString failure;  // the result's text when the service did not take the request
  };
  const Case cases[] = {
      {"success", Http() + "/cowrix/files?userId=<USER_ID>&info=<INFO>", "kim", true, ""},
      {"service error", Http() + "/cowrix/files?info=<INFO>", "ghost", false, QStringLiteral(u"사용자 정보가 존재하지 않습니다.")},
      {"http failure", Http() + "/status/500?info=<INFO>", "kim", false, ""},
  };
  // The log runs on through all the cases, so the counter lives outside the loop. Case n reads
  // request n, which holds only if each case sends exactly one request.
  std::size_t logged = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the wait below would be satisfied at once by the previous case's result.
    transcript.received.clear();
    ServerConfigMap::Set("COWRIX_URL", c.templateText);
    StartCowrixChatRequest(c.userId, {file}, "K1", transcript.GetSafeHwnd());
    ASSERT_TRUE(transcript.WaitFor(UM_COWRIX_RESULT));
    ASSERT_FALSE(transcript.received.empty());
    // Nothing is pumped after the result has arrived, so the start and progress messages must have
    // been delivered before it. That order is checked for the failing cases as well.
    EXPECT_EQ(transcript.received.front().message, UM_UPLOAD_STARTED);
    EXPECT_EQ(transcript.received.front().first, "K1");
    const auto progress = transcript.Of(UM_UPLOAD_PROGRESS);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().wParam, 100u);
    const Received result = transcript.Of(UM_COWRIX_RESULT).front();
    EXPECT_EQ(result.first, "K1");
    EXPECT_EQ(result.wParam, c.answered ? 1u : 0u);
    // An accepted request delivers the service's whole JSON reply as text. A service error
    // delivers a readable sentence, and a plain HTTP failure an empty text, so the flag is needed
    // to tell the outcomes apart.
    if (c.answered) {
      Json::Value reply;
      ASSERT_TRUE(ParseJsonText(result.second, reply));
      EXPECT_EQ(reply["result"].asString(), "success");
      EXPECT_EQ(reply["fileList"][0]["fileName"].asString(), "plan.docx");
    } else {
      EXPECT_EQ(result.second, c.failure);
    }
    const LoggedRequest r = WaitForRequest(++logged);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
    // The file list stands in the form body with its quotes unescaped, and the size is a JSON
    // string: the ten bytes written above give "10".
    EXPECT_NE(r.body.indexOf("\"filePath\":\"" + file.toUtf8() + "\""), -1) << r.body.toStdString();
    EXPECT_NE(r.body.indexOf("\"fileSize\":\"10\""), -1);
  }
}

TEST_F(WebLinksNetTest, CoEditingForANote) {
  StartServer();
  const QString file = folders_.Path("plan.docx");
  WriteFile(file, "0123456789");
  ServerConfigMap::Set("COWRIX_URL", Http() + "/cowrix/files?info=<INFO>");
  COwnerWindow writer;
  StartCowrixNoteRequest("kim", {file}, "", writer.GetSafeHwnd(), {"a", "b"});
  ASSERT_TRUE(writer.WaitFor(UM_COWRIX_FILE_LIST));
  // The service's reply comes as text, and the list passed to the start call comes back unchanged
  // beside it, so the writer can match the two.
  const Received list = writer.Of(UM_COWRIX_FILE_LIST).front();
  EXPECT_EQ(list.list, QStringList({"a", "b"}));
  EXPECT_NE(list.first.indexOf("\"downUrl\""), -1);
  EXPECT_TRUE(writer.Of(UM_UPLOAD_PROGRESS).empty());  // progress is the chat's only

  // A file that is not there ends in UM_TRANSFER_DONE with a text. Since front() is the earliest
  // one, the check also requires that the successful request before it sent no such message.
  StartCowrixNoteRequest("kim", {folders_.Path("gone.docx")}, "", writer.GetSafeHwnd(), {});
  ASSERT_TRUE(writer.WaitFor(UM_TRANSFER_DONE));
  EXPECT_EQ(writer.Of(UM_TRANSFER_DONE).front().first, QStringLiteral(u"파일이 존재하지 않습니다."));
}

TEST_F(WebLinksNetTest, APhotoQueuedFirstArrivesFirstAsAFile) {
  StartServer([](const QString& dir) {
    WriteFile(QDir(dir).filePath("photos/lee.jpg"), "LEE-JPEG");
    WriteFile(QDir(dir).filePath("photos/park.jpg"), "PARK-JPEG");
  });
  // This template decides the address: the files.example addresses passed below are not what the
  // log shows. For kim, the room id kim_lee leaves lee, which gives /photos/lee.jpg.
  table_["OTHER_PICTURE_URL"] = Http() + "/photos/<USER_ID>.jpg";
  COwnerWindow list;
  QueueUserPhotoDownload("http://files.example/park.jpg", "park", list.GetSafeHwnd(), false, false);
  // A two-person room's id names the other member's photo, and is queued first.
  QueueUserPhotoDownload("http://files.example/x.jpg", "kim_lee", list.GetSafeHwnd(), true, false);
  // One call serves one request. The other stays queued, which is why park is still pending after
  // the first photo has arrived.
  StartNextPhotoDownload();
  ASSERT_TRUE(list.WaitFor(UM_PROFILE_IMAGE_READY));
  Received ready = list.Of(UM_PROFILE_IMAGE_READY).front();
  // The answer carries the id as it was queued, not the member's id derived from it, so the window
  // can find the row that asked.
  EXPECT_EQ(ready.first, "kim_lee");
  QFile photo(ready.second);
  ASSERT_TRUE(photo.open(QIODevice::ReadOnly)) << ready.second.toStdString();
  EXPECT_EQ(photo.readAll(), QByteArray("LEE-JPEG"));
  EXPECT_EQ(WaitForRequest(1).target, "/photos/lee.jpg");
  ASSERT_EQ(PendingPhotoRequests().size(), 1u);
  EXPECT_EQ(PendingPhotoRequests().front().id, "park");

  // Cached now: the next request for it is answered from the folder.
  ClearPhotoRequests();
  QueueUserPhotoDownload("", "kim_lee", list.GetSafeHwnd(), false, false);
  StartNextPhotoDownload();
  ASSERT_TRUE(list.WaitFor(UM_PROFILE_IMAGE_READY, 2));
  EXPECT_EQ(list.Of(UM_PROFILE_IMAGE_READY)[1].second, ready.second);
  EXPECT_EQ(LoggedRequests().size(), 1u);

  // An id that could leave the photo folder: nothing there is read or removed.
  const QString outside = QFileInfo(GetPhotoTempFilePath("x")).absolutePath() + "/../outside.jpg";
  // The file sits one level above the photo folder, exactly where the id used below would lead if
  // it were joined to the folder path.
  WriteFile(outside, "KEEP");
  QueueUserPhotoDownload("", "../outside.jpg", list.GetSafeHwnd(), false, true);
  StartNextPhotoDownload();
  // The window still gets an answer for such an id: the stock image img_profile50.png, so its row
  // is not left waiting.
  ASSERT_TRUE(list.WaitFor(UM_PROFILE_IMAGE_READY, 3));
  EXPECT_TRUE(list.Of(UM_PROFILE_IMAGE_READY)[2].second.endsWith("img_profile50.png"));
  EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(WebLinksNetTest, Site73LinkOpensWithItsTokenOrTellsTheError) {
  StartServer();
  ServerConfigMap::Set("SITE73_TOKEN_URL", Http() + "/site73/token?userId=<PARAM>");
  // The placeholder in the link is what calls for the token. The address is posted with its query
  // as the body, and <PARAM> is filled with the user id.
  OpenSiteSsoLink("http://gw.example/sso?t=<SITE73_TOKEN>", "", false, "");
  const QStringList links = WaitForLinks(1);
  ASSERT_EQ(links.size(), 1);
  EXPECT_EQ(links[0], "http://gw.example/sso?t=site73-kim");
  const LoggedRequest r = WaitForRequest(1);
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target, "/site73/token");
  EXPECT_EQ(r.body, QByteArray("userId=kim"));
  EXPECT_EQ(QString::fromStdString(r.Header("Authorization")).trimmed(), "Basic");  // sent empty, as written

  SetMyUserId("ghost");
  OpenSiteSsoLink("http://gw.example/sso?t=<SITE73_TOKEN>", "", false, "");
  // This error reaches the user as a message to the main window, not through the notice hook. Its
  // text joins the service's code and message with " : ".
  ASSERT_TRUE(main_.WaitFor(UM_NOTICE_TEXT));
  EXPECT_EQ(main_.Of(UM_NOTICE_TEXT).front().first, QStringLiteral(u"E404 : 사용자를 찾을 수 없습니다."));
  EXPECT_EQ(catcher_.opened.size(), 1);
}

TEST_F(WebLinksNetTest, Site22GroupwareOpensWithItsKey) {
  StartServer();
  table_["SITE22_GROUPWARE_URL"] = "http://gw22.example/login?key=<AUTH_KEY>";
  StartSite22AuthKeyRequest(Http() + "/site22/authkey?userId=kim", true, 1);
  const QStringList links = WaitForLinks(1);
  ASSERT_EQ(links.size(), 1);
  // The key goes in form-encoded: "key kim&22" becomes key+kim%2622, so its "&" cannot start a new
  // parameter.
  EXPECT_EQ(links[0], "http://gw22.example/login?key=key+kim%2622");
  const LoggedRequest r = WaitForRequest(1);
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.body, QByteArray("userId=kim"));
  EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(WebLinksNetTest, MailAndSmsPagesComeFromTheServer) {
  StartServer();
  table_["MAIL_URL"] = Http() + "/pages/mail?to=<RECEIVER_ID>&from=<USER_ID>";
  table_["SMS_URL"] = Http() + "/pages/sms?to=<RECEIVER_ID>&type=<RCV_TYPE>";
  OpenMailWeb({"lee", "park"}, ",");
  OpenSmsWeb({"lee"}, ";", "USER");
  const QStringList links = WaitForLinks(2);
  ASSERT_EQ(links.size(), 2);
  EXPECT_EQ(links[0], Http() + "/pages/mail?to=lee,park&from=kim");
  EXPECT_EQ(links[1], Http() + "/pages/sms?to=lee&type=USER");
  const std::string mail = Fetch(links[0]);
  EXPECT_NE(mail.find("<h1 id=\"page\">mail</h1>"), std::string::npos) << mail;
  // The page repeats the request line as HTML text, so the "&" of the address appears there as
  // &amp;.
  EXPECT_NE(mail.find("GET /pages/mail?to=lee,park&amp;from=kim"), std::string::npos) << mail;
  EXPECT_NE(Fetch(links[1]).find("<h1 id=\"page\">sms</h1>"), std::string::npos);
  // The two Fetch calls account for both requests, so opening the links did not itself contact the
  // server.
  EXPECT_EQ(RequestsTo("/pages/").size(), 2u);
}

TEST_F(WebLinksNetTest, QuickMenuFileRequestFillsItsTemplate) {
  StartServer([](const QString& dir) {
    WriteFile(QDir(dir).filePath("quickmenu.json"), R"({"PORTAL": {"text": "https://portal.example/home"}})");
  });
  ServerConfigMap::Set("PORTAL_URL", Http() + "/quickmenu/PORTAL?u=<USER_ID>&uu=<USERID>&t=<TIME>");
  StartQuickMenuFileRequest("PORTAL", main_.GetSafeHwnd());
  EXPECT_EQ(WaitForLinks(1), QStringList({"https://portal.example/home"}));
  const LoggedRequest r = WaitForRequest(1);
  EXPECT_EQ(r.method, "GET");
  // Both user placeholders give kim because this id has no domain part. <TIME> is fourteen digits,
  // so it is matched by shape and not by value.
  EXPECT_TRUE(QRegularExpression("^/quickmenu/PORTAL\\?u=kim&uu=kim&t=\\d{14}$")
                  .match(QString::fromStdString(r.target))
                  .hasMatch())
      << r.target;
}

TEST_F(WebLinksNetTest, PortalAndWebMailLinksAskTheMainWindow) {
  OpenSiteSsoLink("[SITE24_SSO]", "", false, "");
  OpenSiteSsoLink("http://mail.example/", "", false, "SITE67");
  OpenSiteSsoLink("", "", false, "SITE67");  // an empty link ends before the kind
  ASSERT_TRUE(main_.WaitFor(UM_REQUEST_SITE_TOKEN, 2));
  // The wait above ends at the second message. This extra time lets a third one arrive, if the
  // empty link had sent it, before the count is checked.
  webtest::PumpFor(50);
  const auto asked = main_.Of(UM_REQUEST_SITE_TOKEN);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].wParam, 0u);
  EXPECT_EQ(asked[1].first, "SITE67");
  EXPECT_TRUE(catcher_.opened.isEmpty());
}

}  // namespace
