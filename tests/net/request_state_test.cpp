// What the builders leave behind without a connection: the organisation request state
// the replies read, and the toasts the note and alarm records close first.
#include <gtest/gtest.h>

#include "common/session_state.h"
#include "net/processor.h"
#include "net/record_toast_closers.h"
#include "platform/window/window_api.h"
#include "session_window.h"
#include "storage/note_targets.h"
#include "storage/notice_windows.h"

namespace {

TEST(RequestStateTest, OrganisationRequestsCountAndRememberTheAskingWindow) {
  CProcessor& p = CProcessor::GetInstance();
  p.ResetToStart();
  p.RequestSubOrganization("D1", 11);
  OrganizationRequests r = p.GetOrganizationRequests();
  EXPECT_EQ(r.subOrganizationRequests, 1);
  EXPECT_EQ(r.agencyGroupRequests, 1);
  EXPECT_EQ(r.commonGroupRequests, 1);
  EXPECT_EQ(r.requestingWindow, 11u);

  p.ResetToStart();
  p.RequestAgencyGroup("A1", 21, "first");
  p.RequestAgencyGroup("A2", 22, "second");
  p.RequestSubOrganization("D1", 23);  // the agency counter is not 0: it stays
  r = p.GetOrganizationRequests();
  EXPECT_EQ(r.agencyGroupRequests, 2);
  EXPECT_EQ(r.commonGroupRequests, 1);
  EXPECT_EQ(r.groupKey, "second");
  EXPECT_EQ(r.requestingWindow, 23u);
  p.ResetToStart();
  EXPECT_EQ(p.GetOrganizationRequests().agencyGroupRequests, 0);
}

// A toast that records the close requests it gets.
class CToastStandIn : public CSessionWindow {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) {
      ++closes;
      return 0;
    }
    return CSessionWindow::WindowProc(message, wParam, lParam);
  }
  int closes = 0;
};

class ToastClosingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    SetMyUserId("kim");
    // As the start-up installs them.
    SetRecordToastClosers({[](int kind, const CString& key) { CloseFirstNoticeWindowOfKey(kind, key); },
                           [](int kind) { PostCloseToNoticeWindowsOfKind(kind); }});
    for (auto& [toast, kind, key] : std::vector<std::tuple<CToastStandIn*, int, CString>>{
             {&alarmA_, 3, "A1"}, {&alarmB_, 3, "A2"}, {&note_, 1, "N1"}}) {
      JoinOpenNoticeList({toast->GetSafeHwnd(), kind, key, CString(), {}, {}});
    }
  }
  void TearDown() override {
    for (CToastStandIn* t : {&alarmA_, &alarmB_, &note_}) LeaveOpenNoticeList(t->GetSafeHwnd());
    SetRecordToastClosers({});
  }
  CToastStandIn alarmA_, alarmB_, note_;
};

TEST_F(ToastClosingTest, RecordsCloseTheirToastsEvenWhenTheRecordIsDropped) {
  CProcessor& p = CProcessor::GetInstance();
  p.SendDeleteAlarm("kim", "A2");  // one toast: sent at once
  EXPECT_EQ(alarmA_.closes, 0);
  EXPECT_EQ(alarmB_.closes, 1);
  p.SendDeleteAllAlarms("kim", "NO_SUCH_ALARM");  // all of the kind, posted
  alarmA_.Pump();
  EXPECT_EQ(alarmA_.closes, 1);
  EXPECT_EQ(alarmB_.closes, 2);
  EXPECT_EQ(note_.closes, 0);
  p.SendMessageRead("lee", "N1");
  EXPECT_EQ(note_.closes, 1);
  p.SendAlarmRead("kim", "A1");  // the push-count option is off: nothing at all
  EXPECT_EQ(alarmA_.closes, 1);
}

}  // namespace
