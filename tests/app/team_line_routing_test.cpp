// Where stored team lines, deletions and team-list ends go: the two broadcast-channel
// windows of the SITE11 edition or the team tab, with a toast for someone else's line
// that reaches the team tab.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "app/team_line_routing.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/team_line_messages.h"
#include "common/text_convert.h"
#include "common/toast_notification.h"
#include "common/window_kinds.h"
#include "platform/window/owned_post.h"
#include "storage/note_messages.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"
#include "storage/talk_record.h"

namespace {

// A window that keeps what reached it and frees the heap payloads it took.
class RecordingTarget : public CWnd, public IOpenFrame {
 public:
  // Creates a message-only window, enough to receive sent and posted messages without being shown.
  // Only a target given a channel id joins the open-frame list, so the id-less team tab and main
  // window cannot be picked up as channel windows.
  explicit RecordingTarget(const CString& channelId = CString()) : channelId_(channelId) {
    CreateEx(0, "QvTeamLineTarget", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
    if (!channelId.isEmpty()) RegisterFrameWindow(this);
  }
  // Leaves the open-frame list while the handle is still valid, under the same condition as the
  // registration, so no later lookup meets a destroyed window.
  ~RecordingTarget() override {
    if (!channelId_.isEmpty()) UnregisterFrameWindow(this);
    DestroyWindow();
  }
  HWND GetFrameHwnd() const override { return m_hWnd; }
  WORD GetWindowKind() const override { return WINDOW_KIND_TRIBUNE; }
  CStringArray GetWindowKeys() const override { return {channelId_}; }

  // Payload ownership differs by message: stored lines, deletions and toasts arrive as heap
  // objects this window must take and free, while a result set only lends its string. Mixing the
  // two up would leak or free twice.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_NEW_TEAM_TALK || message == UM_NEW_BROADCAST_TALK) {
      std::unique_ptr<TALK_RECORD> record = qv::TakePosted<TALK_RECORD>(wParam);
      // A missing payload is recorded as "-", so it shows up as a failed comparison instead of a
      // crash.
      lines.push_back((record ? record->roomId + "|" + record->content : "-"));
      return 0;
    }
    if (message == UM_TEAM_LINE_DELETED) {
      deleted.push_back(qv::TakePostedValue<CString>(wParam));
      return 0;
    }
    if (message == UM_TEAM_RESULT_SET) {
      // The string still belongs to the sender, so its text is copied here and the pointer is
      // neither kept nor deleted.
      resultSets.push_back(*reinterpret_cast<const CString*>(wParam) + "|" + QString::number(lParam));
      return 0;
    }
    if (message == UM_SHOW_TOAST) {
      std::unique_ptr<NOTICE_RECORD> toast(reinterpret_cast<NOTICE_RECORD*>(wParam));
      toasts.push_back(QString::number(toast->kind) + "|" + toast->a + "|" + toast->b + "|" + toast->c);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

  // Each entry is flattened to "|"-joined text, so one vector comparison checks the content, the
  // order and the number of messages.
  std::vector<CString> lines, deleted, resultSets, toasts;

 private:
  CString channelId_;
};

// Runs a fixed number of rounds, as handling one posted message may post another. It waits for no
// condition, so it also serves the cases where nothing should arrive.
void Drain() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class TeamLineRoutingTest : public ::testing::Test {
 protected:
  // Makes "kim" the signed-in user, which is what turns kim's lines into own lines without a
  // toast, and makes main_ the window where toasts are recorded.
  void SetUp() override {
    SetMyUserId("kim");
    CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
    CMessengerMgr::GetInstance().SetNotificationsReady(true);
  }
  void TearDown() override {
    // Messages still queued are delivered while main_ exists; the process-wide settings are put
    // back only afterwards, so the next test starts clean of them.
    Drain();
    CMessengerMgr::GetInstance().SetMainWnd(0);
    CMessengerMgr::GetInstance().SetNotificationsReady(false);
    SetSite11Edition(false);
  }
  static void Site11(bool on) { SetSite11Edition(on); }
  // Hands the record over to the routing and then drains, so the callers can compare the recorded
  // lists right after it returns.
  void Store(UINT message, const CString& teamId, const CString& talker, const CString& content,
             const TeamLineTargets& targets) {
    auto record = std::make_unique<TALK_RECORD>();
    record->talkerId = talker;
    record->talkerName = talker + "_name";
    record->content = content;
    record->roomId = teamId;
    RouteStoredTeamLine(message, std::move(record), targets);
    Drain();
  }

  RecordingTarget main_;
};

TEST_F(TeamLineRoutingTest, StoredLinesGoToTheirChannelWindowOrTheTeamTabWithAToast) {
  const struct {
    bool site11;
    UINT message;
    const char* teamId;
    const char* talker;
    bool firstOpen;
    bool secondOpen;
    const char* where;  // "first", "second", "tab" or "none"
    const char* toast;  // the kind, or "" for none
  } cases[] = {
      {true, UM_NEW_TEAM_TALK, "T_ENTERPRISE_", "lee", true, true, "first", ""},
      {true, UM_NEW_BROADCAST_TALK, "A_ENTERPRISE_", "lee", true, false, "first", ""},
      {true, UM_NEW_TEAM_TALK, "T_ENTERPRISE2_", "lee", true, true, "second", ""},
      {true, UM_NEW_BROADCAST_TALK, "A_ENTERPRISE2_", "lee", false, false, "none", ""},  // dropped
      {true, UM_NEW_TEAM_TALK, "A_ENTERPRISE_", "lee", true, true, "tab", "17"},  // prefix of the other kind
      {true, UM_NEW_TEAM_TALK, "T100", "lee", true, true, "tab", "17"},
      {true, UM_NEW_BROADCAST_TALK, "A100", "lee", false, false, "tab", "18"},
      {true, UM_NEW_TEAM_TALK, "T100", "kim", false, false, "tab", ""},  // own line: no toast
      {false, UM_NEW_TEAM_TALK, "T_ENTERPRISE_", "lee", true, true, "tab", "17"},  // no channels elsewhere
      {false, UM_NEW_BROADCAST_TALK, "A", "lee", true, true, "tab", "18"},
      {false, UM_NEW_BROADCAST_TALK, "A200", "kim", false, false, "tab", ""},
  };
  for (const auto& c : cases) {
    Site11(c.site11);
    // New windows for each row keep one row's lines out of the next. They carry no channel id, so
    // the targets are filled in by hand below.
    RecordingTarget first, second, tab;
    TeamLineTargets targets;
    targets.firstChannelId = FirstTeamChannelId();
    targets.secondChannelId = SecondTeamChannelId();
    // A closed channel is played by a zero handle; the window itself still exists, and its list
    // must stay empty.
    targets.firstChannel = c.firstOpen ? first.GetSafeHwnd() : HWND(0);
    targets.secondChannel = c.secondOpen ? second.GetSafeHwnd() : HWND(0);
    targets.teamTab = tab.GetSafeHwnd();
    Store(c.message, c.teamId, c.talker, "hello", targets);
    const CString expected = CString(c.teamId) + "|hello";
    const CString where = c.where;
    EXPECT_EQ(first.lines, where == "first" ? std::vector<CString>{expected} : std::vector<CString>{}) << c.teamId;
    EXPECT_EQ(second.lines, where == "second" ? std::vector<CString>{expected} : std::vector<CString>{}) << c.teamId;
    EXPECT_EQ(tab.lines, where == "tab" ? std::vector<CString>{expected} : std::vector<CString>{}) << c.teamId;
    const CString toast = c.toast;
    // For T100 written by lee the one expected entry is "17|hello|T100|lee": kind, content, team
    // id and talker id.
    EXPECT_EQ(main_.toasts, toast.isEmpty() ? std::vector<CString>{}
                                             : std::vector<CString>{toast + "|hello|" + c.teamId + "|" + c.talker})
        << c.teamId << " " << c.talker;
    // main_ outlives the rows, unlike the other targets, so its toasts must be emptied by hand.
    main_.toasts.clear();
  }
}

TEST_F(TeamLineRoutingTest, DeletionsAndListEndsReachTheWindowOfTheirChannel) {
  Site11(true);
  RecordingTarget first("_ENTERPRISE_"), second("_ENTERPRISE2_"), tab;
  const TeamLineTargets targets = CurrentTeamLineTargets(tab.GetSafeHwnd());
  ASSERT_EQ(targets.firstChannel, first.GetSafeHwnd()) << "channel windows are found among the open frames";
  ASSERT_EQ(targets.secondChannel, second.GetSafeHwnd());

  // The second channel goes first while both are open, so a routing that simply took the first
  // open window would fail.
  RouteTeamLineDeletion("T_ENTERPRISE2_", "c2", targets);
  RouteTeamLineDeletion("A_ENTERPRISE_", "c1", targets);
  RouteTeamLineDeletion("T100", "c3", targets);
  Drain();
  EXPECT_EQ(second.deleted, std::vector<CString>{"c2"}) << "the second window, though the first is open too";
  EXPECT_EQ(first.deleted, std::vector<CString>{"c1"});
  EXPECT_EQ(tab.deleted, std::vector<CString>{"c3"});

  // No drain follows: the entries are checked at once, so the result set has to be delivered
  // within the call, which also keeps the lent string alive.
  RouteTeamResultSet("TTLIST_ENTERPRISE_", 3, targets);
  RouteTeamResultSet("TTLIST_ENTERPRISE2_", 4, targets);
  RouteTeamResultSet("TTLISTT100", 5, targets);
  EXPECT_EQ(first.resultSets, std::vector<CString>{"TTLIST_ENTERPRISE_|3"});
  EXPECT_EQ(second.resultSets, std::vector<CString>{"TTLIST_ENTERPRISE2_|4"});
  EXPECT_EQ(tab.resultSets, std::vector<CString>{"TTLISTT100|5"});

  // A closed channel window drops them; elsewhere every one goes to the team tab.
  TeamLineTargets closed = targets;
  // Only the second handle is cleared. Unlike a stored line for a closed channel, which the table
  // above expects in no window, the deletion c4 is expected in the team tab after c3.
  closed.secondChannel = 0;
  RouteTeamLineDeletion("T_ENTERPRISE2_", "c4", closed);
  Drain();
  EXPECT_EQ(tab.deleted, (std::vector<CString>{"c3", "c4"})) << "a deletion goes to the team tab instead";
  Site11(false);
  // Both channel windows are still registered here, so the zero handle comes from the edition
  // switch alone.
  const TeamLineTargets plain = CurrentTeamLineTargets(tab.GetSafeHwnd());
  EXPECT_EQ(plain.firstChannel, HWND(0));
  RouteTeamResultSet("TTLIST_ENTERPRISE_", 6, plain);
  // The id that reached the first window earlier now ends up in the team tab, behind the entry
  // already recorded there.
  EXPECT_EQ(tab.resultSets.back(), "TTLIST_ENTERPRISE_|6");
}

}  // namespace
