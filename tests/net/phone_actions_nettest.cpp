// Calls placed, transferred and cleared through the web call service of the
// development server: the filled templates with their placeholders and date reach
// it (DIR/http.log), the telephony service's own GET names itself "UC", and its
// refusal is shown to the user. Against a telephony gateway that hangs, the call
// that waits for it ends at the stall time-out, and a click meanwhile waits for it.
#include <sys/socket.h>
#include <unistd.h>

#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <mutex>
#include <thread>

#include "common/link_notices.h"
#include "common/messenger_mgr.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/web_link_values.h"
#include "common/web_tokens.h"
#include "net/http_request_thread.h"
#include "net/phone_actions.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "web_test_fixture.h"
#include "support/config_table.h"
#include "support/loopback_listener.h"

namespace {

using webtest::CWebRecordingWindow;
using webtest::LoggedRequest;
using webtest::PumpUntil;

// A main window that keeps what UM_MAKE_CALL carries (and takes it, as the real one does).
class CCallRequestWindow : public CWnd {
 public:
  CCallRequestWindow() { CreateEx(0, "QvCallRequests", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CCallRequestWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != UM_MAKE_CALL) return CWnd::WindowProc(message, wParam, lParam);
    const CallRequest call = qv::TakePostedValue<CallRequest>(wParam);
    requests.push_back({call.number, call.userId});
    return 0;
  }
  std::vector<std::pair<QString, QString>> requests;
};

// A telephony gateway that takes each call's connection in turn, reads the request,
// sends `answer` (perhaps nothing) and then says nothing more until the client ends
// the connection; so that a client that never lets go fails its test instead of
// hanging it, it gives up after 20 s. What happened is kept in order.
class CHangingGateway {
 public:
  CHangingGateway(std::string answer, int calls) : answer_(std::move(answer)), calls_(calls) {
    thread_ = std::thread([this] { Serve(); });
  }
  ~CHangingGateway() {
    shutdown(listener_.fd, SHUT_RDWR);
    thread_.join();
    close(listener_.fd);
  }
  CString Url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(listener_.port).arg(path); }
  std::vector<std::string> Events() {
    std::lock_guard<std::mutex> hold(lock_);
    return events_;
  }
  // Run on the gateway's thread once the numbered request (from 1) has been read.
  std::function<void(int call)> onRequest;

 private:
  void Serve() {
    for (int call = 1; call <= calls_; ++call) {
      const int fd = accept(listener_.fd, nullptr, nullptr);
      if (fd < 0) return;
      char buffer[4096];
      recv(fd, buffer, sizeof(buffer), 0);
      Note("request " + std::to_string(call));
      if (onRequest) onRequest(call);
      if (!answer_.empty()) send(fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      timeval limit{20, 0};
      setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
      const bool ended = recv(fd, buffer, sizeof(buffer), 0) >= 0 || errno != EAGAIN;
      Note((ended ? "ended by the client " : "gave up on ") + std::to_string(call));
      close(fd);
    }
  }
  void Note(const std::string& event) {
    std::lock_guard<std::mutex> hold(lock_);
    events_.push_back(event);
  }

  qvtest::LoopbackListener listener_ = qvtest::ListenOnLoopback(2);
  std::string answer_;
  int calls_;
  std::thread thread_;
  std::mutex lock_;
  std::vector<std::string> events_;
};

class PhoneActionsTest : public webtest::WebServerTest {
 protected:
  void SetUp() override {
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
    SetLinkNoticeHook([this](LinkNoticeKind, const CString& text, const CString&) { notices_ << text; });
    SetMyUserId("kim");
    SetMyNameRecord(QStringList{QStringLiteral(u"김민수"), "", "", "2001"}.join('#'));
    SetCurrentCallValues({"C-9", "", "", ""});
    SetWebAccessToken("");
    User own;
    own.id = "kim";
    own.partId = "D110";
    own.info = QStringList{QStringLiteral(u"김민수"), "", "", "2001", "", "010-1111-2222"}.join('#');
    CDBEmulator::GetInstance().Directory().PutUser(own);
  }
  void TearDown() override {
    SetLinkNoticeHook({});
    SetConfigTableAccess(ConfigTableAccess{});
    ServerConfigMap::Clear();
    CDBEmulator::GetInstance().Directory().Clear();
    CMessengerMgr::GetInstance().SetMainWnd(0);
    SetCurrentCallValues({});
    SetSite11Edition(false);
    SetMyNameRecord("");
    SetMyUserId("");
  }

  CString IssuedToken() {
    CHttpThread t;
    t.host = "127.0.0.1";
    t.port = httpPort_;
    t.path = "/token/plain";
    t.owner = quiet_.GetSafeHwnd();
    t.Run();
    return GetWebAccessToken();
  }

  // The request's target without its date part, after checking that part.
  static QString WithoutDate(const QString& text) {
    static const QRegularExpression date(QStringLiteral("&date=\\d{14}$"));
    EXPECT_TRUE(date.match(text).hasMatch()) << text.toStdString();
    return text.left(text.lastIndexOf("&date="));
  }
  static QString WithoutDate(const std::string& target) { return WithoutDate(QString::fromStdString(target)); }
  static QString BodyWithoutDate(const LoggedRequest& request) { return WithoutDate(QString::fromLatin1(request.body)); }

  std::map<CString, CString> table_;
  QStringList notices_;
  CWebRecordingWindow quiet_;
};

TEST_F(PhoneActionsTest, TheTelephonyServicesGetCarriesThePlaceholdersAndTheDate) {
  StartServer([](const QString& dir) { WriteFile(QDir(dir).filePath("web.json"), R"({"uc_devices": ["2002", "2003"]})"); });
  table_["CALLING_URL"] = Http() + "/uc/call?called=<CALLED>&calling=<CALLING>&from=<FROMDEVICE>&id=<CALLID>&me=<CALLINGID>";
  table_["TRANSFER_URL"] = Http() + "/uc/transfer?todevice=<TODEVICE>&from=<FROMDEVICE>&id=<CALLID>";

  MakePhoneCall("2002", "2001", true);
  LoggedRequest sent = WaitForRequest(1);
  EXPECT_EQ(sent.method, "GET");
  EXPECT_EQ(WithoutDate(sent.target), "/uc/call?called=2002&calling=2001&from=2001&id=C-9&me=kim");
  EXPECT_EQ(sent.Header("User-Agent"), "UC");

  MakePhoneCall("2003", "2001", false);
  sent = WaitForRequest(2);
  EXPECT_EQ(WithoutDate(sent.target), "/uc/transfer?todevice=2003&from=2001&id=C-9");
  EXPECT_TRUE(notices_.isEmpty());

  // The service knows no such device: it answers 404, and the user is told.
  MakePhoneCall("9999", "2001", true);
  EXPECT_EQ(WaitForRequest(3).target.rfind("/uc/call?called=9999", 0), 0u);
  EXPECT_EQ(notices_, QStringList{QStringLiteral(u"데이터가 올바르지 않아 서버에 전달되지 못했습니다.")});

  notices_.clear();
  MakePhoneCall("", "2001", true);
  EXPECT_EQ(notices_, QStringList{QStringLiteral(u"수신자의 내선번호가 존재하지 않아\r\n해당 기능을 사용할 수 없습니다.")});
  EXPECT_EQ(LoggedRequests().size(), 3u);
}

TEST_F(PhoneActionsTest, WebCallsClearsAndPhoneRequestsPostWithTheBearerToken) {
  StartServer();
  const CString token = IssuedToken();
  ASSERT_FALSE(token.isEmpty());
  std::size_t count = LoggedRequests().size();
  table_["UC_TYPE"] = "WEB";
  table_["CALLING_URL"] = Https() + "/call/make?to=<CALLED>&from=<CALLING>&token=<TOKEN>";
  table_["CLEARCONNECTION_URL"] = Http() + "/call/clear?device=<DEVICE_ID>&user=<USER_ID>&me=<CALLINGID>&id=<CALL_ID>";

  MakePhoneCall("2002", "2001", true);
  LoggedRequest sent = WaitForRequest(++count);
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.target, "/call/make");
  // The server's log blanks the token in both places.
  EXPECT_EQ(BodyWithoutDate(sent), "to=2002&from=2001&token=******");
  EXPECT_EQ(sent.Header("Authorization"), "Bearer ******");

  ClearCallConnection();
  sent = WaitForRequest(++count);
  EXPECT_EQ(sent.target, "/call/clear");
  EXPECT_EQ(BodyWithoutDate(sent), "device=2001&user=kim&me=kim&id=C-9");
  // A plain http address never carries the token, in the header or in the address.
  EXPECT_EQ(sent.Header("Authorization"), "");
  table_["CALLING_URL"] = Http() + "/call/make?to=<CALLED>&t=<TOKEN>";
  MakePhoneCall("2002", "2001", true);
  sent = WaitForRequest(++count);
  EXPECT_EQ(sent.Header("Authorization"), "");
  EXPECT_EQ(BodyWithoutDate(sent), "to=2002&t=");

  // A phone request of the server's configuration closes its owner once answered.
  ServerConfigMap::Set("CLEARCONNECTION_URL", Https() + "/call/phone?phone=<PHONE>&clear=<ClearDevice>&dept=<DEPT_CODE>&id=<CALLID>");
  CWebRecordingWindow popup;
  StartPhoneUrlRequest("CLEARCONNECTION", popup.GetSafeHwnd());
  ASSERT_TRUE(PumpUntil([&] { return !popup.Of(WM_CLOSE).empty(); }));
  sent = WaitForRequest(++count);
  EXPECT_EQ(sent.target, "/call/phone");
  EXPECT_EQ(sent.body.toStdString(), "phone=2001&clear=2001&dept=D110&id=C-9");
  StartPhoneUrlRequest("DIVERTCALL", popup.GetSafeHwnd());  // not configured: nothing is sent
  EXPECT_EQ(LoggedRequests().size(), count);
}

TEST_F(PhoneActionsTest, DiallingRequestsGoToTheMainWindow) {
  CCallRequestWindow main;
  CMessengerMgr::GetInstance().SetMainWnd(main.GetSafeHwnd());
  RequestPhoneCall("010-5555-6666", 1);
  RequestPhoneCall("lee", 2);
  RequestPhoneCall("ignored", 3);
  SetSite11Edition(true);
  MakePhoneCall("2002", "2001", true);  // SITE11 posts even without a template
  ASSERT_TRUE(PumpUntil([&] { return main.requests.size() == 3; }));
  webtest::PumpFor(30);
  EXPECT_EQ(main.requests, (std::vector<std::pair<QString, QString>>{
                               {"010-5555-6666", ""}, {"", "lee"}, {"2002", ""}}));
}

// The synchronous call waits on the window thread, bounded by the stall time-out
// (shortened here): a gateway that says nothing ends the wait silently, as an
// exchange that fails does; one that refuses with its head and then hangs is told at
// once, since only the status is read.
TEST_F(PhoneActionsTest, AHangingGatewayEndsTheCallsWaitAtTheStallTimeOut) {
  folders_.Installed("Client.ini", "SETTING", "HTTP_STALL_TIMEOUT_MS", "700");
  struct Case {
    const char* what;
    std::string answer;
    QStringList notices;
  };
  const Case cases[] = {
      {"silent", "", {}},
      {"refusing, then silent", "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 100\r\n\r\n",
       {QStringLiteral(u"데이터가 올바르지 않아 서버에 전달되지 못했습니다.")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    notices_.clear();
    CHangingGateway gateway(c.answer, 1);
    table_["CALLING_URL"] = gateway.Url("/uc/call?called=<CALLED>&calling=<CALLING>");
    MakePhoneCall("2002", "2001", true);
    EXPECT_EQ(notices_, c.notices);
    // Back before the gateway's own end: the client ended the connection.
    ASSERT_TRUE(PumpUntil([&] { return gateway.Events().size() == 2; }));
    EXPECT_EQ(gateway.Events(), (std::vector<std::string>{"request 1", "ended by the client 1"}));
  }
}

// The window takes no input while the call waits: a click that comes meanwhile is
// handled after the call, so it starts no second call inside the first.
TEST_F(PhoneActionsTest, AClickDuringTheCallsWaitIsHandledAfterIt) {
  folders_.Installed("Client.ini", "SETTING", "HTTP_STALL_TIMEOUT_MS", "700");
  CHangingGateway gateway("", 2);
  table_["CALLING_URL"] = gateway.Url("/uc/call?called=<CALLED>&calling=<CALLING>");
  QPushButton button(QStringLiteral(u"전화걸기"));
  button.resize(80, 24);
  button.show();
  std::vector<std::string> order;
  int depth = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    order.push_back("call " + std::to_string(++depth));
    MakePhoneCall("2002", "2001", true);
    order.push_back("back " + std::to_string(depth--));
  });
  const auto postClick = [&button] {
    const QPointF at(10, 10);
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, at, button.mapToGlobal(at),
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, at, button.mapToGlobal(at),
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  };
  // The second click comes while the first call waits on the gateway.
  gateway.onRequest = [&postClick](int call) {
    if (call == 1) postClick();
  };
  postClick();
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 4; }, 30000));
  EXPECT_EQ(order, (std::vector<std::string>{"call 1", "back 1", "call 1", "back 1"}));
  // The gateway hears the second call's end on its own thread, after the call is back.
  PumpUntil([&] { return gateway.Events().size() >= 4; }, 10000);
  EXPECT_EQ(gateway.Events(), (std::vector<std::string>{"request 1", "ended by the client 1", "request 2",
                                                         "ended by the client 2"}));
  EXPECT_TRUE(notices_.isEmpty());
}

}  // namespace
