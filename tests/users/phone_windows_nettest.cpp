// The user detail window's submit and the telephone windows against the development
// server's web services: the submit's encoded body and its answer closing the window
// after its notice; the dial window's call with both numbers; the pick-up list's rows
// in order and a pick posting its call id; forwarding on (200 stores "Y"), off (an
// empty number) and refused (500 keeps the buttons and says so).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "alerts/alert_window.h"
#include "chat/window/talk_openers.h"
#include "common/alert_box.h"
#include "common/link_notices.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/secondary_windows.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/window_factory.h"
#include "net/call_pickup_request.h"
#include "net/web_test_fixture.h"
#include "storage/db_emulator.h"
#include "support/config_table.h"
#include "ui/list/list_messages.h"
#include "users/detail/user_detail_window.h"
#include "users/phone/call_phone_window.h"
#include "users/phone/divert_call_window.h"
#include "users/phone/forward_window.h"

namespace {

using webtest::LoggedRequest;
using webtest::PumpUntil;

// Takes the pick-up list the worker posts, as the main window would.
class CPickupMain : public CWnd {
 public:
  // The popup is created with the object itself. The fixture holds it as a member, so its handle
  // already exists when SetUp passes it on as the main window.
  CPickupMain() { CreateEx(0, "QvPickupMain", "main", WS_POPUP, CRect(300, 200, 700, 800), nullptr, 0); }
  ~CPickupMain() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != UM_DIVERTCALL_LIST) return CWnd::WindowProc(message, wParam, lParam);
    // The list arrives as a pointer inside wParam and is taken out here, once per message. What is
    // stored is a copy of its own, so the tests can read it after the message is done.
    lists.push_back(*qv::TakePosted<CallPickupList>(wParam));
    return 0;
  }
  // One entry per message, in order of arrival. The pick-up test waits until the size is 1 and
  // then hands the first entry to the window.
  std::vector<CallPickupList> lists;
};

// Points the globals that the phone windows read (config table, own user, alert creator, main
// window, switches) at values the test controls, and puts them back in TearDown. A test must call
// StartServer itself before it builds an address with Http() or Https().
class PhoneWindowsNetTest : public webtest::WebServerTest {
 protected:
  void SetUp() override {
    // From here on the windows read and write table_. The tests put service addresses into it and
    // later look up in it what a window has stored.
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
    SetLinkNoticeHook([this](LinkNoticeKind, const CString& text, const CString&) { notices_ << text; });
    SetMyUserId("kim");
    // Fields are joined with "#", so the record reads "김민수###2001". The fourth field is the number
    // the pick-up requests send as r=2001.
    SetMyNameRecord(QStringList{QStringLiteral(u"김민수"), "", "", "2001"}.join('#'));
    User own;
    own.id = "kim";
    // The fourth field here is the own extension. With USE_SUB_STRING_PHONE_NUMBER on, the dial
    // test expects "27305" to go out as 7305, without its first digit.
    own.info = QStringList{QStringLiteral(u"김민수"), QStringLiteral(u"과장"), "", "27305"}.join('#');
    CDBEmulator::GetInstance().Directory().PutUser(own);
    // With this creator an alert becomes a real window, which is what lets FindAlertBox find it
    // and the tests close it.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    // The worker's UM_DIVERTCALL_LIST is posted to this handle, so without it the pick-up list
    // would not reach main_.
    CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
    Switches().supportForwardCall = 1;
  }
  void TearDown() override {
    // One at a time from a fresh list: closing a window also ends the alerts it owns.
    std::vector<IOpenFrame*> open = OpenFrameWindows();
    // The list is read again after each close, since one close can end several windows and leave
    // old pointers behind. The guard ends the loop after 50 rounds if a window does not go away.
    for (int guard = 0; !open.empty() && guard < 50; ++guard, open = OpenFrameWindows())
      ::SendMessage(open.back()->GetFrameHwnd(), WM_CLOSE, 0, 0);
    // Messages still queued by the closing windows run now, while the hooks, the table and main_
    // are still in place.
    PumpFor(20);
    Switches().supportForwardCall = 0;
    qv::SiteProfile().With([](SiteProfileValues& p) { p.allowOwnInfoEdit = 0; });
    GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::UserDetails, {});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    SetSecondaryWindowCreator(SecondaryWindow::Forward, {});
    SetSecondaryWindowCreator(SecondaryWindow::DivertCall, {});
    // main_ is destroyed after TearDown, so its handle is withdrawn first. The notice hook and the
    // table access below are dropped for the same reason: both refer to members of this fixture.
    CMessengerMgr::GetInstance().SetMainWnd(0);
    CDBEmulator::GetInstance().Directory().Clear();
    SetLinkNoticeHook({});
    SetConfigTableAccess(ConfigTableAccess{});
    SetMyNameRecord("");
    SetMyUserId("");
  }
  static void PumpFor(int ms) { webtest::PumpFor(ms); }
  // The form body the server logged, read as text.
  static QString Body(const LoggedRequest& r) { return QString::fromUtf8(r.body); }
  // Changes one key of the server's settings.json and keeps the others: the file is read, altered
  // and written back whole. If there is no file yet, the empty value becomes an object holding
  // just this key. It can be called while the server runs, as the forwarding test does.
  void SetSetting(const char* key, bool on) {
    Json::Value settings;
    QFile file(DataFile("settings.json"));
    if (file.open(QIODevice::ReadOnly)) {
      Json::CharReaderBuilder builder;
      std::string error;
      std::istringstream in(file.readAll().toStdString());
      Json::parseFromStream(builder, in, &settings, &error);
      // Closed before WriteFile opens the same path for writing, because the QFile object itself
      // lives until the end of the method.
      file.close();
    }
    settings[key] = on;
    Json::StreamWriterBuilder writer;
    WriteFile(DataFile("settings.json"), QByteArray::fromStdString(Json::writeString(writer, settings)));
  }

  // The config table behind the windows. It lives as long as the fixture, and each test starts
  // with an empty one.
  std::map<CString, CString> table_;
  QStringList notices_;
  CPickupMain main_;
};

TEST_F(PhoneWindowsNetTest, ASubmitPostsTheEncodedFieldsAndSuccessClosesTheWindowAfterItsNotice) {
  StartServer();
  qv::SiteProfile().With([](SiteProfileValues& p) { p.allowOwnInfoEdit = 1; });
  // Two entries make two row edits, so RowEdits()[1] below is the phone row. USER_INFO_EDIT ties
  // that row to [PHONE], the placeholder the submit address fills in.
  table_["USER_INFO_INDEX"] = QStringLiteral(u"이름:0:1,전화:3:1");
  table_["USER_INFO_EDIT"] = QStringLiteral(u"전화:[PHONE]");
  // The address is written with a query, but the window posts to the bare path and sends the
  // filled-in query as the form body.
  table_["USER_INFO_SUBMIT"] = Http() + "/userinfo/submit?id=[ID]&phone=[PHONE]";
  // The creator has to be installed before the window is asked for. TearDown takes it out again.
  InstallUserDetailWindowCreator();
  auto* window = dynamic_cast<CUserDetailWindow*>(CWnd::FromHandle(ShowUserDetailWindowChecked("kim")));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->View().RowEdits().size(), 2u);
  window->View().RowEdits()[1]->SetText(QStringLiteral(u"02 내선"));
  window->View().SendMessage(WM_COMMAND, CUserDetailView::kSubmit, 0);
  const LoggedRequest sent = WaitForRequest(1);
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.target, "/userinfo/submit");
  // The body is form-encoded UTF-8: the space becomes "+", and each of the two letters of "내선"
  // becomes three lower-case escapes, %eb%82%b4 and %ec%84%a0.
  EXPECT_EQ(Body(sent), "id=kim&phone=02+%eb%82%b4%ec%84%a0");
  EXPECT_EQ(sent.Header("Content-Type"), "application/x-www-form-urlencoded");
  // The typed text is kept unencoded in the table, under the placeholder's name with "INFO_" in
  // front.
  EXPECT_EQ(table_["INFO_[PHONE]"], QStringLiteral(u"02 내선"));
  const CString notice = QStringLiteral(u"등록되었습니다.");
  ASSERT_TRUE(PumpUntil([&] { return FindAlertBox(notice, window->m_hWnd) != nullptr; }));
  // The handle is copied because the window object may be gone once the frame closes. The checks
  // after that use the handle alone.
  const HWND frame = window->m_hWnd;
  EXPECT_TRUE(::IsWindow(frame)) << "open until the notice goes";
  ::SendMessage(FindAlertBox(notice, frame)->GetFrameHwnd(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(frame); }));

  // A refused submit keeps the window open with what was typed.
  table_["USER_INFO_SUBMIT"] = Http() + "/userinfo/submit?id=[ID]&refuse=1";
  // The first window is closed by now, so this opens a new one, which submits to the address with
  // refuse=1.
  auto* again = dynamic_cast<CUserDetailWindow*>(CWnd::FromHandle(ShowUserDetailWindowChecked("kim")));
  ASSERT_NE(again, nullptr);
  again->View().SendMessage(WM_COMMAND, CUserDetailView::kSubmit, 0);
  const CString refused = QStringLiteral(u"등록하지 못했습니다.");
  ASSERT_TRUE(PumpUntil([&] { return FindAlertBox(refused, again->m_hWnd) != nullptr; }));
  ::SendMessage(FindAlertBox(refused, again->m_hWnd)->GetFrameHwnd(), WM_CLOSE, 0, 0);
  // Gives a wrong close 50 milliseconds to happen. Checked at once, the window would be open in
  // either case.
  PumpFor(50);
  EXPECT_TRUE(::IsWindow(again->m_hWnd));
}

TEST_F(PhoneWindowsNetTest, TheDialWindowCallsTheTypedNumberFromTheOwnExtension) {
  // web.json has to be in the server's directory before the server starts, so it is written in the
  // callback that StartServer is given.
  StartServer([](const QString& dir) { WriteFile(QDir(dir).filePath("web.json"), R"({"uc_devices": ["0212345678"]})"); });
  table_["CALLING_URL"] = Http() + "/uc/call?called=<CALLED>&calling=<CALLING>";
  folders_.Installed("Client.ini", "CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "Y");
  // Ini values are cached, so the switch just written counts only after the cache is cleared. The
  // call at the end of the test keeps "Y" from reaching the next one.
  ClearIniValueCache();
  const HWND hwnd = OpenCallPhoneWindow();
  auto* window = dynamic_cast<CCallPhoneWindow*>(CWnd::FromHandle(hwnd));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetWindowKind(), WINDOW_KIND_CALL_PHONE);
  EXPECT_EQ(OpenCallPhoneWindow(), hwnd) << "the open one is raised";
  window->View().NumberEdit().SetText("0212345678");
  window->View().OnCall();
  const LoggedRequest sent = WaitForRequest(1);
  // The request also carries a date that changes with every run. section() keeps what stands
  // before "&date=", which leaves the two numbers to compare.
  EXPECT_EQ(QString::fromStdString(sent.target).section("&date=", 0, 0), "/uc/call?called=0212345678&calling=7305");
  EXPECT_TRUE(notices_.isEmpty());
  EXPECT_TRUE(::IsWindow(hwnd)) << "the window stays after a call";
  // An empty number is refused in the window.
  window->View().NumberEdit().SetText("");
  window->View().OnCall();
  EXPECT_NE(FindAlertBox(QStringLiteral(u"전화번호를 입력해주세요."), window->View().GetSafeHwnd()), nullptr);
  ClearIniValueCache();
}

TEST_F(PhoneWindowsNetTest, ThePickupListOpensInOrderAndAPickPostsItsOwnCallId) {
  // The server lists B, A, C, which is not the order the window must show. C has no phone number
  // and still gets a row.
  StartServer([](const QString& dir) {
    WriteFile(QDir(dir).filePath("pickups.json"), R"({"list": [
      {"name": "B", "phone": "3001", "callid": "id-B"},
      {"name": "A", "phone": "3002", "callid": "id-A"},
      {"name": "C", "phone": "", "callid": "id-C"}]})");
  });
  // One address serves both requests. The list request leaves the device and the call id empty,
  // and the pick fills in all three fields.
  table_["DIVERTCALL_URL"] = Https() + "/call/divert?d=<DivertDevice>&r=<RequestDevice>&c=<CALLID>";
  RequestCallPickupList("DIVERTCALL");
  // The answer is posted to main_, so the queue must be pumped before the list can arrive.
  ASSERT_TRUE(PumpUntil([&] { return main_.lists.size() == 1; }));
  EXPECT_EQ(WaitForRequest(1).target, "/call/divert?d=&r=2001&c=");
  InstallDivertCallWindowCreator();
  CWnd* made = CreateSecondaryWindow(SecondaryWindow::DivertCall, {CRect(), &main_, main_.lists[0]});
  auto* window = dynamic_cast<CDivertCallWindow*>(made);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetWindowKind(), WINDOW_KIND_DIVERT_CALL);
  CDivertCallList& list = window->View().List();
  ASSERT_EQ(list.GetRowCount(), 3);
  EXPECT_EQ(list.GetItemText(0, 0), "A");
  EXPECT_EQ(list.GetItemText(1, 0), "B");
  EXPECT_EQ(list.GetItemText(2, 0), "C");
  // The button without a selection asks for one.
  list.SendMessage(UM_DIVERTCALL_PICKUP, 0, 0);
  EXPECT_NE(FindAlertBox(QStringLiteral(u"사용자를 선택해주세요."), list.GetSafeHwnd()), nullptr);
  const HWND frame = window->m_hWnd;
  list.SendMessage(UM_LIST_DOUBLE_CLICK, 0, 0);  // row A
  const LoggedRequest picked = WaitForRequest(2);
  EXPECT_EQ(picked.method, "POST");
  EXPECT_EQ(picked.target, "/call/divert");
  // All values belong to the picked row: row 0 is A, with phone 3002 and id-A, although A came
  // second from the server. An id looked up by the server's order would be id-B.
  EXPECT_EQ(Body(picked), "d=3002&r=2001&c=id-A");
  EXPECT_EQ(picked.Header("Authorization"), "") << "the pick-up carries no token";
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(frame); }));
}

TEST_F(PhoneWindowsNetTest, ForwardingChangesTheStateOnlyWhenTheServiceTakesIt) {
  StartServer();
  table_["FORWARDING_URL"] = Http() + "/call/forward?user=<USER_ID>&to=<TODEVICE>";
  InstallForwardWindowCreator();
  auto* window = dynamic_cast<CForwardWindow*>(
      CreateSecondaryWindow(SecondaryWindow::Forward, {CRect(100, 100, 425, 254), nullptr, {}}));
  ASSERT_NE(window, nullptr);
  CForwardView& view = window->View();
  EXPECT_TRUE(view.Button(CForwardView::kForward).IsWindowEnabled());
  EXPECT_FALSE(view.Button(CForwardView::kCancel).IsWindowEnabled());

  // Blanks alone count as no number: the alert appears and no request is sent.
  view.NumberEdit().SetText("   ");
  view.OnForward();
  EXPECT_NE(FindAlertBox(QStringLiteral(u"번호를 입력하세요"), view.GetSafeHwnd()), nullptr);
  EXPECT_TRUE(LoggedRequests().empty());

  view.NumberEdit().SetText(" 1234");
  view.OnForward();
  // The leading space survives and is not turned into "+", unlike in the submit body of the detail
  // window.
  EXPECT_EQ(Body(WaitForRequest(1)), "user=kim&to= 1234") << "sent as typed";
  // Waiting() holds until the answer has been handled. The table and the buttons are checked after
  // that, since logging the request does not yet mean the state has changed.
  ASSERT_TRUE(PumpUntil([&] { return !view.Waiting(); }));
  EXPECT_EQ(table_["USE_FORWARD_CALL"], "Y");
  EXPECT_EQ(table_["FORWARD_CALL_NUMBER"], " 1234");
  EXPECT_FALSE(view.Button(CForwardView::kForward).IsWindowEnabled());
  EXPECT_TRUE(view.Button(CForwardView::kCancel).IsWindowEnabled());

  view.OnCancelForward();
  // Turning off uses the same address with an empty number.
  EXPECT_EQ(Body(WaitForRequest(2)), "user=kim&to=");
  ASSERT_TRUE(PumpUntil([&] { return !view.Waiting(); }));
  EXPECT_EQ(table_["USE_FORWARD_CALL"], "N");
  EXPECT_TRUE(view.Button(CForwardView::kForward).IsWindowEnabled());

  // Makes the running server refuse the next forwarding. The state was just set to "N", so a wrong
  // "Y" would show.
  SetSetting("forward_refuse", true);
  view.OnForward();
  WaitForRequest(3);
  ASSERT_TRUE(PumpUntil([&] { return !view.Waiting(); }));
  EXPECT_EQ(table_["USE_FORWARD_CALL"], "N") << "a refused forwarding is not shown as active";
  EXPECT_TRUE(view.Button(CForwardView::kForward).IsWindowEnabled());
  EXPECT_FALSE(view.Button(CForwardView::kCancel).IsWindowEnabled());
  EXPECT_NE(FindAlertBox(QStringLiteral(u"착신 전환 요청을 처리하지 못했습니다."), view.GetSafeHwnd()), nullptr);

  // A new window shows the stored state.
  ::SendMessage(window->m_hWnd, WM_CLOSE, 0, 0);
  // Only the flag is set by hand. FORWARD_CALL_NUMBER still holds " 1234" from the first
  // forwarding, and the reopened window shows it with its space.
  table_["USE_FORWARD_CALL"] = "Y";
  auto* reopened = dynamic_cast<CForwardWindow*>(
      CreateSecondaryWindow(SecondaryWindow::Forward, {CRect(100, 100, 425, 254), nullptr, {}}));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->View().NumberEdit().GetText(), " 1234");
  EXPECT_FALSE(reopened->View().Button(CForwardView::kForward).IsWindowEnabled());
  EXPECT_TRUE(reopened->View().Button(CForwardView::kCancel).IsWindowEnabled());
}

}  // namespace
