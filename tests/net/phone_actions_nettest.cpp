// Calls placed, transferred and cleared through the web call service of the
// development server: the filled templates with their placeholders and date reach
// it (DIR/http.log), the telephony service's own GET names itself "UC", and its
// refusal is shown to the user.
#include <QRegularExpression>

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

}  // namespace
