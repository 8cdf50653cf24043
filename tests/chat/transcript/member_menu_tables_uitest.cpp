// The transcript's two member menus walked through their command tables: every
// command of the member badge list and of the joiner list runs on another
// member (the profile on one's own badge) through the real chat and note openers and
// says what a user would see. A table entry without an expectation here fails the walk.
#include <gtest/gtest.h>

#include "chat/transcript/talk_fixture.h"
#include "chat/transcript/talk_joiner_list.h"
#include "chat/transcript/talk_user_list.h"
#include "chat/window/talk_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "storage/store_messages.h"
#include "support/menu_walk.h"

namespace {

// The chat window the member panel sits in: it names the member whose details the
// joiner list asks for.
class RecordingChatFrame : public CWnd {
 public:
  explicit RecordingChatFrame(qvtest::MenuWalk& walk) : walk_(walk) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_SHOW_MEMBER_DETAIL) {
      walk_.See("member-detail " + qv::TakePostedValue<CString>(wParam));
      return 0;
    }
    // It stands in for the main window too, which takes the store's room notices.
    if (message == UM_ROOM_LIST_CHANGED) {
      qv::TakePosted<CString>(wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  qvtest::MenuWalk& walk_;
};

class MemberMenuTablesTest : public talktest::TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    for (const char* key : {"CHINESS_WALL", "MAX_USER_MSG", "MSG_LASTPOS"}) store_->SetConfigValue(key, "");
    folders_.Installed("Client.ini", "CLIENT", "CALL_QUESTION", "N");
    ClearIniValueCache();
    SetMyName(QStringLiteral(u"김민수"));
    SetMyNameRecord(QStringLiteral(u"김민수#부장"));
    // Name, position, team, office, mail and mobile: every call has its number
    // (no call service is set up, so none goes out).
    Put("lee", QStringLiteral(u"이서연#대리#개발팀#02-555-0101#lee@example.com#010-1234-5678"));
    Put("kim", QStringLiteral(u"김민수#부장#개발팀#02-555-0100#kim@example.com#010-8765-4321"));
    walk_.Install();
    ASSERT_TRUE(frame_.CreateEx(0, QStringLiteral("QvMemberTableFrame"), QStringLiteral("chat"), WS_POPUP,
                                CRect(0, 0, 400, 700), nullptr, 0));
    CMessengerMgr::GetInstance().SetMainWnd(frame_.GetSafeHwnd());
    ASSERT_TRUE(panel_.CreateEx(0, QStringLiteral("QvMemberTablePanel"), QStringLiteral("panel"), WS_CHILD,
                                CRect(0, 0, 300, 600), &frame_, 1));
  }
  void TearDown() override {
    walk_.Uninstall();
    if (badges_.GetSafeHwnd() != 0) badges_.DestroyWindow();
    if (joiners_.GetSafeHwnd() != 0) joiners_.DestroyWindow();
    panel_.DestroyWindow();
    CMessengerMgr::GetInstance().SetMainWnd(0);
    frame_.DestroyWindow();
    store_->Directory().Clear();
    SetMyNameRecord(CString());
    TalkViewTest::TearDown();
  }
  void Put(const CString& id, const CString& info) {
    User u;
    u.id = id;
    u.status = "1";
    u.info = info;
    u.phoneStatus = "1";
    store_->Directory().PutUser(u);
  }

  qvtest::MenuWalk walk_;
  RecordingChatFrame frame_{walk_};
  CWnd panel_;
  CTalkUserList badges_;
  CUTalkJoinerList joiners_;
};

TEST_F(MemberMenuTablesTest, EveryBadgeMenuCommandReachesWhatItOpens) {
  ASSERT_TRUE(badges_.CreateList(CRect(0, 0, 300, 300), &panel_, 1001, RGB(255, 255, 255),
                                 "scrollbar_chat_userlist.png", TRUE));
  badges_.OnInitialUpdate();
  badges_.AddMember("kim", QStringLiteral(u"김민수"));
  badges_.AddMember("lee", QStringLiteral(u"이서연"));
  const qvtest::MenuWalk::Expected expected = {
      {32923, {"profile-editor"}},
      {32804, {"detail lee"}},
      {32803, {"note 2 \"쪽지 쓰기\" to lee"}},
      {32802, {"chat kim_lee kim,lee/김민수 부장,이서연 \"\""}},
      {32873, {"confirm 대상자 : 이서연 [대리]\t상대방에게"}},
  };
  walk_.WalkTable(CTalkUserList::MemberCommandTable(), expected, [&](UINT id) {
    // The profile is one's own badge's item; the others are on lee's.
    badges_.ClearSelection();
    badges_.AddToSelection(id == 32923 ? 0 : 1);
    badges_.RunMemberCommand(id, {});
  });
}

TEST_F(MemberMenuTablesTest, EveryJoinerMenuCommandReachesWhatItOpens) {
  ASSERT_TRUE(joiners_.CreateList(CRect(0, 0, 200, 300), &panel_, 1002, 0xF9F9F9, "scrollbar_alpha_userlist.png",
                                  FALSE));
  joiners_.OnInitialUpdate();
  joiners_.AddJoiner("kim", QStringLiteral(u"김민수"));
  joiners_.AddJoiner("lee", QStringLiteral(u"이서연"));
  const qvtest::MenuWalk::Expected expected = {
      {32802, {"chat kim_lee kim,lee/김민수 부장,이서연 대리 \"\""}},
      {32803, {"note 2 \"쪽지 쓰기\" to lee"}},
      {32804, {"member-detail lee"}},
      {32882, {}},
      {60004, {}},
      {32906, {}},
      {32907, {}},
      {32908, {}},
      {32909, {}},
      {32873, {"confirm 대상자 : 이서연 [대리]\t상대방에게"}},
      {40042, {"confirm 대상자 : 이서연 [대리]\t상대방에게"}},
      {32918, {}},
  };
  walk_.WalkTable(CUTalkJoinerList::JoinerCommandTable(), expected,
                  [&](UINT id) { joiners_.RunJoinerCommand(id, 1); });
}

}  // namespace
