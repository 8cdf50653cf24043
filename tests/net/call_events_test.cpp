// Telephony events through the processor: the current call, the call toasts and
// their closing, the missed-call counter and the call log.
#include <QDir>
#include <QFile>
#include <QFileDevice>

#include "common/call_log.h"
#include "common/ring_ledger.h"
#include "common/startup_switches.h"
#include "net/current_call.h"
#include "reply_fixture.h"
#include "storage/note_targets.h"

namespace {

// An open call toast as the toast windows list themselves.
class CToastStandIn : public CReplyRecorder {
 public:
  CToastStandIn(int kind, const CString& key, const CString& peerId) {
    JoinOpenNoticeList({Hwnd(), kind, key, peerId, [this](const NoteToast& t) { refills.push_back(t); }, nullptr});
  }
  ~CToastStandIn() override { LeaveOpenNoticeList(Hwnd()); }
  bool Closed() const { return Count(WM_CLOSE) > 0; }
  std::vector<NoteToast> refills;
};

class CallEventsTest : public ReplyTest {
 protected:
  void SetUp() override {
    ReplyTest::SetUp();
    SetMyUserId("kim");
    Switches().useUc.store(1);
  }
  void TearDown() override {
    Switches().useUc.store(0);
    ReplyTest::TearDown();
  }
  static CString Event(const char* word, const CString& json) { return CString(word) + "\t" + json; }
};

TEST_F(CallEventsTest, PositionalEventsKeepTheCurrentCall) {
  struct Step {
    CString line;
    int state;
    CString callId, callingDevice, calledDevice;
  };
  const std::vector<Step> steps = {
      {"SetCallID\tC0", 0, "C0", "", ""},
      {"DELIVERED\tl1\tl2\tC1\t2001\t3001", 1, "C1", "2001", "3001"},
      {"ESTABLISHED\tl1\tl2\tC1", 2, "C1", "", ""},  // the missing fields read as empty
      {"ESTABLISHED\tl1\tl2\tC1\t2001\t3001", 2, "C1", "2001", "3001"},
      {"CLEARED\tl1\tl2\tC1\textra", 2, "C1", "2001", "3001"},  // four fields: ignored
      {"CLEARED\tl1\tl2\tC1", 0, "C1", "", ""},
      {"DELIVERED\tl1\tl2\tC2\t2001", 0, "C1", "", ""},  // four fields: ignored
  };
  for (const Step& s : steps) {
    Receive(s.line);
    const CurrentCall call = GetCurrentCall();
    EXPECT_EQ(call.state, s.state) << s.line.toStdString();
    EXPECT_EQ(call.callId, s.callId) << s.line.toStdString();
    EXPECT_EQ(call.callingDevice, s.callingDevice) << s.line.toStdString();
    EXPECT_EQ(call.calledDevice, s.calledDevice) << s.line.toStdString();
  }
  EXPECT_TRUE(main_.toasts.empty());  // no agent window: no toast
}

TEST_F(CallEventsTest, AnIncomingCallThatIsNeverAnsweredIsAMissedCall) {
  PutUser("lee", "이서연#대리");
  Receive(Event("DeliveredEvent", R"({"CALL_ID":"C1","CALL_TYPE":"2","CALLING_ID":"lee","CALLING_NAME":"이서연","CALLING_DEVICE":"2001","CALLED_DEVICE":"3001"})"));
  ASSERT_EQ(main_.toasts.size(), 1u);
  EXPECT_EQ(main_.toasts[0].kind, TOAST_INCOMING_CALL);
  EXPECT_EQ(main_.toasts[0].text, "이서연 님으로부터 걸려온 전화입니다.");
  EXPECT_EQ(main_.toasts[0].key, "C1");
  EXPECT_EQ(GetCurrentCall().outgoing, 0);
  CToastStandIn ringing(TOAST_INCOMING_CALL, "C1", "lee");
  Receive(Event("ClearedEvent", R"({"CALL_ID":"C1","ALERT_MSG":"부재중<BR>전화"})"));
  EXPECT_TRUE(ringing.Closed());
  ASSERT_EQ(main_.toasts.size(), 2u);
  EXPECT_EQ(main_.toasts[1].kind, TOAST_MISSED_CALL);
  EXPECT_EQ(main_.toasts[1].text, "부재중\n전화");  // the line's own mark is a line break by now
  EXPECT_EQ(main_.toasts[1].peerId, "lee");  // the caller as the ringing event named them
  EXPECT_EQ(GetCurrentCall().state, 0);
  // The call log has the other party's device.
  QFile log(CallingLogPath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).endsWith("/2001\r\n"));
}

TEST_F(CallEventsTest, ASecondMissedCallRaisesTheOpenToastsCounter) {
  CToastStandIn missed(TOAST_MISSED_CALL, "C0", "lee");
  Receive(Event("DeliveredEvent", R"({"CALL_ID":"C2","CALL_TYPE":"2","CALLING_DEVICE":"2001"})"));
  EXPECT_EQ(main_.toasts.back().text, "2001 (으)로부터 걸려온 전화입니다.");
  main_.Clear();
  Receive(Event("ClearedEvent", R"({"CALL_ID":"C2"})"));
  EXPECT_EQ(missed.Count(UM_TOAST_MISSED_CALL), 1);
  EXPECT_TRUE(main_.toasts.empty());
}

TEST_F(CallEventsTest, AnAnsweredCallIsNoMissedCallButItsToastsClose) {
  Receive(Event("DeliveredEvent", R"({"CALL_ID":"C3","CALL_TYPE":"1","CALLED_ID":"lee","CALLED_NAME":"이서연"})"));
  ASSERT_EQ(main_.toasts.size(), 1u);
  EXPECT_EQ(main_.toasts[0].kind, TOAST_OUTGOING_CALL);
  EXPECT_EQ(main_.toasts[0].text, "이서연 님에게 전화를 걸고있습니다.");
  EXPECT_EQ(GetCurrentCall().outgoing, 1);
  CToastStandIn ringing(TOAST_OUTGOING_CALL, "C3", "lee");
  CToastStandIn otherCall(TOAST_OUTGOING_CALL, "C9", "lee");
  Receive(Event("EstablishedEvent", R"({"CALL_ID":"C3","CALL_TYPE":"1","ALERT_MSG":"통화 중"})"));
  // The ringing toast of the party that answered becomes the connected one.
  ASSERT_EQ(ringing.refills.size(), 1u);
  EXPECT_EQ(ringing.refills[0].kind, TOAST_CONNECTED_OUTGOING);
  EXPECT_EQ(ringing.refills[0].text, "통화 중");
  EXPECT_EQ(main_.toasts.size(), 1u);
  EXPECT_EQ(GetCurrentCall().state, 2);
  Receive(Event("ClearedEvent", R"({"CALL_ID":"C3"})"));
  EXPECT_TRUE(ringing.Closed());
  EXPECT_FALSE(otherCall.Closed());
  EXPECT_EQ(main_.toasts.size(), 1u);  // no missed-call toast
}

TEST_F(CallEventsTest, JsonEventsNeedTheTelephonySwitchAndAnOwnPhoneThatIsOn) {
  Switches().useUc.store(0);
  Receive(Event("DeliveredEvent", R"({"CALL_ID":"C4","CALL_TYPE":"2"})"));
  EXPECT_EQ(GetCurrentCall().state, 0);
  Switches().useUc.store(1);
  User* me = PutUser("kim", "김민수#과장");
  me->phoneStatus = "0";
  Receive(Event("DeliveredEvent", R"({"CALL_ID":"C4","CALL_TYPE":"2"})"));
  EXPECT_EQ(GetCurrentCall().state, 0);
  EXPECT_TRUE(main_.toasts.empty());
}

TEST_F(CallEventsTest, AnOpenCallLogViewerHearsEveryStateChange) {
  CReplyRecorder viewer({}, {}, "RingLedger");
  struct Step {
    CString line;
    int state;
    UINT told;
  };
  const std::vector<Step> steps = {
      {"DELIVERED\tl1\tl2\tC1\t2001\t3001", 1, UM_RING_LEDGER_STATE_1},
      {"ESTABLISHED\tl1\tl2\tC1", 2, UM_RING_LEDGER_STATE_2},
      {"CLEARED\tl1\tl2\tC1", 0, UM_RING_LEDGER_STATE_OTHER},
      {Event("DeliveredEvent", R"({"CALL_ID":"C2","CALL_TYPE":"2"})"), 1, UM_RING_LEDGER_STATE_1},
      {Event("EstablishedEvent", R"({"CALL_ID":"C2","CALL_TYPE":"2"})"), 2, UM_RING_LEDGER_STATE_2},
      {Event("ClosedEvent", R"({"CALL_ID":"C2"})"), 0, UM_RING_LEDGER_STATE_OTHER},
  };
  for (const Step& s : steps) {
    viewer.Clear();
    Receive(s.line);
    EXPECT_EQ(GetCallState(), s.state) << s.line.toStdString();
    EXPECT_EQ(viewer.Numbers(), std::vector<UINT>{s.told}) << s.line.toStdString();
  }
}

TEST_F(CallEventsTest, ARingingCallOpensTheCallLogViewerWhenAsked) {
  // The viewer records its one argument beside itself.
  const QString folder = sandbox_.ProgramDir() + "RingLedger/";
  QDir().mkpath(folder);
  QFile program(folder + "RingLedger.exe");
  ASSERT_TRUE(program.open(QIODevice::WriteOnly));
  program.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.args\"\n");
  program.close();
  program.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ClientIni("CALL", "CALLLOG_AUTO_OPEN", "Y");
  Receive(Event("DeliveredEvent", R"({"CALL_ID":"C5","CALL_TYPE":"2"})"));
  QFile args(folder + "RingLedger.exe.args");
  ASSERT_TRUE(main_.WaitFor([&] { return args.exists() && args.size() > 0; }));
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  const QByteArray json = args.readAll();
  EXPECT_TRUE(json.contains(R"("user_id":"kim")")) << json.toStdString();
  EXPECT_TRUE(json.contains(R"("first_tab":1)")) << json.toStdString();
  EXPECT_TRUE(json.contains(R"("call_status":"1")")) << json.toStdString();  // the state is set first
}

}  // namespace
