// What the users tab makes of a department or group chosen in one of its trees:
// a chat with the members, a note or mail for a kind, or their invitation into the
// room waiting for it (a real chat window), under the information barrier, the block
// list and the group-room rule; and the notices and the waiting room on each path.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <map>

#include "chat/window/talk_view_pane.h"
#include "chat/window/talk_window.h"
#include "chat/window/talk_window_services.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "chat/window/open_room_actions.h"
#include "net/pending_group_action.h"
#include "org/tree_messages.h"
#include "org/tree_parent_messages.h"
#include "common/user_ids_and_names.h"
#include "users/tab/users_tab_messages.h"
#include "platform/window/owned_post.h"
#include "support/config_table.h"
#include "users/sub_user_view.h"
#include "users/tab/group_actions.h"
#include "users/users_tab_fixture.h"

namespace {

// Sends window messages to a real users page, or calls the group-action functions directly, and
// compares what came out with expected text. The fixture replaces the window openers and the alert
// creator with lambdas that append to opened_, notices_ and confirms_, so a test reads those lists
// instead of looking for windows. The waiting room travels outside the message, in the
// PendingGroupAction singleton, and has to be set before the message is sent. Config table, site
// profile, directory and openers are shared state that outlives one case, so the tests set or
// restore them around their steps.
struct Case {
  const char* name;
  CString ids;
  // Bits that combine: 1 asks for a new chat, and without it the members go to the waiting room; 2
  // takes in the sub-departments; 4 looks the id up as a buddy-tree group; with 8 the case expects
  // no window, no notice and a false result.
  int flags;
  int roomKind;       // the waiting room's chat window (-1: none open)
  CString room;       // the waiting room
  bool barrierEdition;
  bool chineseWall;
  bool parkBlocked;
  // Stores lee with talkAvailability 0 instead of 2, which counts once the wall is on.
  bool leeUnavailable;
  bool result;
  // An empty notice or opened text means that nothing at all may be recorded, not that an empty
  // string was.
  CString notice;
  CString opened;
  // True when the pending room text must survive the call; false when the action has to use it up.
  bool roomKept;
};

class UsersTabGroupActionsTest : public qvtest::UsersTabPageTest {
 protected:
  UsersTabGroupActionsTest() : UsersTabPageTest(300, 600) {}
  void SetUp() override {
    UsersTabPageTest::SetUp();
    // Saved before the recorders are installed, so that TearDown can put the previous openers
    // back.
    savedOpeners_ = GetWindowOpeners();
    // Tests write to config_ after this call, so the access has to see the live map; TearDown
    // replaces it before the map is destroyed.
    SetConfigTableAccess(qvtest::MapConfigTable(config_));
    WindowOpeners openers;
    openers.openTalkWithUsers = [this](const CString& ids, const CString& names, int mode) {
      // The first arg call fills %1 and %2 together and leaves %3 for the mode number. A zero
      // handle is returned because no window is made.
      opened_ << QStringLiteral("chat %1 %2 %3").arg(ids, names).arg(mode);
      return HWND(0);
    };
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& note) {
      opened_ << "note " + note.recipientIds.join(",") + " " + note.recipientNames.join(",");
      return HWND(0);
    };
    // These two stay real: the room kind and the invitation are answered by the CTalkWindow that
    // OpenRoom creates, so the group-room rule is tested against an actual window.
    openers.openRoomKind = &OpenRoomKindOf;
    openers.inviteIntoOpenRoom = &InviteIntoOpenRoomWindow;
    InstallWindowOpeners(openers);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& param) -> IOpenFrame* {
      notices_ << param.text;
      // A confirm box also leaves its reply context and owner window. No box appears and none
      // answers, so a test must send UM_PEER_ANSWER itself.
      if (param.kind == ALERT_KIND_CONFIRM) confirms_.push_back({param.replies, param.owner});
      return nullptr;
    });
    InstallChatWindowFrame();
    // Written before the page is made, with the cache cleared afterwards, or a value read earlier
    // in the process could still be used.
    folders_.Installed("Client.ini", "CLIENT", "USE_BLOCK_MENU", "Y");
    ClearIniValueCache();
    ASSERT_NO_FATAL_FAILURE(MakePage());
    // D200 holds lee directly and park one level down in D210, while D300 is empty. D200 alone
    // therefore yields lee, with its sub-departments both users, and D300 gives the "nobody"
    // paths.
    CUTreeView& chart = page_->GetOrgTree();
    chart.AddGroup("D200", "0", QStringLiteral(u"개발팀"), "1", CString(), 0, 1, FALSE);
    chart.AddGroup("D210", "D200", QStringLiteral(u"개발1팀"), "1", CString(), 0, 1, FALSE);
    chart.AddGroup("D300", "0", QStringLiteral(u"빈팀"), "2", CString(), 0, 1, FALSE);
    chart.AddUser("lee", "D200", QStringLiteral(u"이서연#대리"), "1", CString(), "1", CString(), CString(), CString(),
                  CString(), CString(), CString());
    chart.AddUser("park", "D210", QStringLiteral(u"박지훈#사원"), "1", CString(), "1", CString(), CString(), CString(),
                  CString(), CString(), CString());
    // The same lee sits in a personal group, so the buddy-tree paths have a member to find.
    page_->GetBuddyTree().AddGroup("G1", "1", QStringLiteral(u"친구"), "1", CString(), 0, 1, FALSE);
    page_->GetBuddyTree().AddUser("lee", "G1", QStringLiteral(u"이서연#대리"), "1", CString(), "1", CString(),
                                  CString(), CString(), CString(), CString(), CString());
  }
  void TearDown() override {
    // Closing the chat and draining posted events come first, while the page and the recorders
    // that late messages may reach still exist.
    if (chat_ != nullptr && chat_->GetSafeHwnd() != 0) chat_->SendMessage(WM_CLOSE, 0, 0);
    QCoreApplication::sendPostedEvents();
    PendingGroupAction::Instance().SetSecondText(CString());
    InstallTalkViewPaneMaker({});
    // The creator lambda captures this fixture, so it has to be removed before the fixture goes
    // away; the same holds for the openers restored next.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(nullptr);
    InstallWindowOpeners(savedOpeners_);
    page_.reset();
    SetConfigTableAccess(ConfigTableAccess{});
    ServerDatabaseStore().Directory().Clear();
    UsersTabPageTest::TearDown();
  }
  // Opens the room under the fixed key "room1", the one the cases name as waiting. The kind is set
  // before opening: 2 is the group room and 0 the one-to-one room. A failed assertion leaves just
  // this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void OpenRoom(int kind) {
    chat_ = new CTalkWindow();
    chat_->SetRoomKind(kind);
    ASSERT_TRUE(chat_->OpenRoom(CRect(300, 100, 700, 600), "room1", "kim,lee", QStringLiteral(u"김민수,이서연"), "room", 1,
                                1, FRAME_NORMAL, nullptr, 0, 0, 0, 0));
  }
  // Puts a minimal directory record, with the id doubling as the info text. TearDown clears the
  // directory.
  void PutUser(const CString& id, int talkAvailability) {
    User user;
    user.id = id;
    user.info = id;
    user.talkAvailability = static_cast<std::int16_t>(talkAvailability);
    ServerDatabaseStore().Directory().PutUser(user);
  }

  std::map<CString, CString> config_;
  WindowOpeners savedOpeners_;
  CStringArray opened_;
  CStringArray notices_;
  struct Confirm {
    CStringArray replies;
    HWND owner;
  };
  std::vector<Confirm> confirms_;
  CTalkWindow* chat_ = nullptr;
};

TEST_F(UsersTabGroupActionsTest, ADepartmentBecomesAChatOrJoinsTheWaitingRoomByItsFlagsAndRules) {
  // With sub-departments, park from D210 is listed before D200's own lee. The stored "박지훈#사원" is
  // shown as "박지훈/사원", and the closing 2 is the mode handed to the opener.
  const CString both = QStringLiteral(u"chat park,lee 박지훈/사원,이서연/대리 2");
  const CString lee = QStringLiteral(u"chat lee 이서연/대리 2");
  const CString none = QStringLiteral(u"대화에 참여할 사용자가 없습니다.");
  const Case cases[] = {
      {"new chat with sub-departments", "D200", 1 | 2, -1, "room1", false, false, false, false, true, "", both, false},
      {"new chat without", "D200", 1, -1, "room1", false, false, false, false, true, "", lee, false},
      {"a department with nobody", "D300", 1, -1, "room1", false, false, false, false, false, none, "", false},
      {"no ids", "", 1, -1, "room1", false, false, false, false, false, "", "", true},
      {"gather only", "D200", 1 | 8, -1, "room1", false, false, false, false, false, "", "", true},
      {"barrier edition asks the server", "D200", 1, -1, "room1", true, true, false, false, true, "", "", true},
      {"wall without the edition opens", "D200", 1, -1, "room1", false, true, false, false, true, "", lee, false},
      {"into a group room", "D200", 2, 2, "room1", false, false, false, false, true, "", "", false},
      {"into a one-to-one room", "D200", 0, 0, "room1", false, false, false, false, false,
       QStringLiteral(u"부서는 단체대화방에만 초대하실 수 있습니다."), "", true},
      {"buddy group into any room", "G1", 4, 0, "room1", false, false, false, false, true, "", "", false},
      {"the wall checks each invitee", "D200", 2, 2, "room1", false, true, false, true, false,
       QStringLiteral(u"해당 부서의 사용자를 초대할 수 없습니다."), "", true},
      {"no window for the room", "D200", 2, -1, "room1", false, false, false, false, false, "", "", true},
      {"the room is the user himself", "D200", 2, 2, "kim", false, false, false, false, false, "", "", true},
      // Last: the block list keeps its entry.
      {"a blocked user stops all", "D200", 2, 2, "room1", false, false, true, false, false,
       QStringLiteral(u"차단된 사용자가 포함되어 있습니다."), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opened_.clear();
    notices_.clear();
    if (chat_ != nullptr) chat_->SendMessage(WM_CLOSE, 0, 0);
    // Drains what the closed window posted before another window is opened under the same room
    // key.
    QCoreApplication::sendPostedEvents();
    chat_ = nullptr;
    if (c.roomKind >= 0) {
      ASSERT_NO_FATAL_FAILURE(OpenRoom(c.roomKind));
    }
    // Both switches are written for each case, since a value left by the case before would change
    // the path taken.
    qv::SiteProfile().Set(&SiteProfileValues::informationBarrier, c.barrierEdition ? 1 : 0);
    config_["CHINESS_WALL"] = c.chineseWall ? "Y" : "N";
    if (c.parkBlocked) ServerDatabaseStore().InsertBlockUser("T", {"park"}, {QStringLiteral(u"박지훈")});
    PutUser("lee", c.leeUnavailable ? 0 : 2);
    // The handler gets ids and flags in the message but finds the room here, so this must precede
    // the send.
    PendingGroupAction::Instance().SetSecondText(c.room);
    // Ownership of the text passes with the message, and the answer comes back synchronously as
    // the result.
    const LRESULT result =
        qv::SendOwned(page_->GetSafeHwnd(), UM_GROUP_MEMBERS_CHAT, std::make_unique<CString>(c.ids), c.flags);
    EXPECT_EQ(result != 0, c.result);
    EXPECT_EQ(notices_, c.notice.isEmpty() ? CStringArray() : CStringArray{c.notice});
    EXPECT_EQ(opened_, c.opened.isEmpty() ? CStringArray() : CStringArray{c.opened});
    EXPECT_EQ(PendingGroupAction::Instance().SecondText(), c.roomKept ? c.room : CString());
  }
  // The site profile is shared beyond this test, so the edition is switched off again.
  qv::SiteProfile().Set(&SiteProfileValues::informationBarrier, 0);
}

TEST_F(UsersTabGroupActionsTest, AKindBeforeTwoBarsNamesANoteOrAChatOfTheGroupsMembers) {
  // Exactly one pair of bars splits the text. "a||b||c" has two, so its kind stays empty and the
  // whole text is kept as ids, just as for plain "D200".
  EXPECT_EQ(SplitGroupActionText("MESSAGE||D200").kind, "MESSAGE");
  EXPECT_EQ(SplitGroupActionText("a||b||c").kind, "");
  EXPECT_EQ(SplitGroupActionText("a||b||c").ids, "a||b||c");
  EXPECT_EQ(SplitGroupActionText("D200").ids, "D200");
  CUTreeView& chart = page_->GetOrgTree();
  EXPECT_TRUE(RunGroupTextAction(&chart, "MESSAGE||D200", 1 | 2, 0));
  EXPECT_TRUE(RunGroupTextAction(&chart, "CHAT||D200", 1, 0));
  // This path lists D200's own lee before park, cuts the name at '#' and passes chat mode 0,
  // unlike the page message's order, titles and mode 2.
  EXPECT_EQ(opened_, (CStringArray{QStringLiteral(u"note lee,park 이서연,박지훈"), QStringLiteral(u"chat lee 이서연 0")}));
  EXPECT_FALSE(RunGroupTextAction(&chart, "MESSAGE||", 1, 0));
  EXPECT_TRUE(notices_.isEmpty()) << "no ids: no notice";
  // D300 exists but has no users, so here a notice does appear, worded by the kind.
  EXPECT_FALSE(RunGroupTextAction(&chart, "MESSAGE||D300", 1, 0));
  EXPECT_FALSE(RunGroupTextAction(&chart, "MAIL||D300", 1, 0));
  EXPECT_EQ(notices_, (CStringArray{QStringLiteral(u"쪽지를 전송할 사용자가 없습니다."),
                                    QStringLiteral(u"메일을 전송할 사용자가 없습니다.")}));
  // The page holds no common- or agency-group tree: their actions find nobody, and
  // the text is freed on the way.
  notices_.clear();
  const LRESULT result = qv::SendOwned(page_->GetSafeHwnd(), UM_COMMON_GROUP_ACTION, std::make_unique<CString>("a||b||c"), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(notices_, CStringArray{QStringLiteral(u"대화에 참여할 사용자가 없습니다.")});
}

// A department shortcut dropped on a group room asks over the room's chat window
// whether the sub-departments come too, and the answer invites the members; a
// personal group's members are invited at once, with their sub-groups.
TEST_F(UsersTabGroupActionsTest, ADroppedShortcutAsksOverTheRoomAndTheAnswerInvitesTheMembers) {
  ASSERT_NO_FATAL_FAILURE(OpenRoom(2));
  PutUser("lee", 2);
  config_["CHINESS_WALL"] = "N";
  CStringArray invited;
  WindowOpeners openers = GetWindowOpeners();
  // Replaces the invitation alone; the room kind is still read from the open window. Each call
  // leaves "room ids" in invited.
  openers.inviteIntoOpenRoom = [&](const CString& room, const CString& ids, const CString&) {
    invited << room + " " + ids;
    return true;
  };
  InstallWindowOpeners(openers);
  // Sends the invite and then drains posted events, so the expectations see work the page put off.
  const auto drop = [&](const CString& arguments) {
    qv::SendOwned(page_->GetSafeHwnd(), UM_INVITE_SHORTCUT_MEMBERS,
                  std::make_unique<DepartmentInvite>(DepartmentInvite{arguments, "room1"}));
    QCoreApplication::sendPostedEvents();
  };
  drop("type=part&id=D200");
  EXPECT_EQ(notices_, CStringArray{QStringLiteral(u"하위 부서를 포함해서 추가하시겠습니까?")});
  ASSERT_EQ(confirms_.size(), 1u);
  // The reply context carries all that the later answer needs: action, type, id joined with type,
  // and room.
  const CStringArray context{"INVITE_MEMBERS", "part", "D200&part", "room1"};
  EXPECT_EQ(confirms_[0].replies, context);
  EXPECT_EQ(confirms_[0].owner, chat_->GetSafeHwnd());
  EXPECT_TRUE(invited.isEmpty()) << "nothing before the answer";
  // Answer 1 includes the sub-departments and invites park,lee; answer 0 invites lee alone. Each
  // send gets its own copy of the context because the message takes ownership.
  for (WPARAM answer : {WPARAM(1), WPARAM(0)}) {
    qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_PEER_ANSWER, answer, std::make_unique<CStringArray>(context));
    QCoreApplication::sendPostedEvents();
  }
  drop("type=group&id=G1");
  drop("type=part");  // one field: ignored
  // The third entry comes from the personal group, which raised no further question, so confirms_
  // stays at one.
  EXPECT_EQ(invited, (CStringArray{"room1 park,lee", "room1 lee", "room1 lee"}));
  EXPECT_EQ(confirms_.size(), 1u);
}

// "내목록 추가" opens the buddy-list editor with the selected-user strip's users, or
// the posted users when the strip is empty, left of the main window.
TEST_F(UsersTabGroupActionsTest, AddingToMyListOpensTheBuddyEditorWithTheUsers) {
  struct Opened {
    CRect rect;
    CStringArray ids, names;
  };
  std::vector<Opened> editors;
  WindowOpeners openers = GetWindowOpeners();
  // Copies the rectangle and both lists, since they are references that may not outlive the call.
  openers.createEditBuddyWindow = [&](const RECT& rect, HWND, const CStringArray& ids, const CStringArray& names) {
    editors.push_back({CRect(rect), ids, names});
    return HWND(0);
  };
  InstallWindowOpeners(openers);
  const auto post = [&](const CString& ids, const CString& names) {
    qv::SendOwned(page_->GetSafeHwnd(), UM_TREE_ADD_USERS, std::make_unique<UserIdsAndNames>(UserIdsAndNames{ids, names}));
  };
  post("lee,park", QStringLiteral(u"이서연,박지훈"));
  post("", "");  // the buddy tree's key with nothing selected: an empty editor, no blank user
  // From here the strip has a user, so choi is expected and the posted lee is ignored.
  page_->GetSelectedUserList().AddUser("choi", QStringLiteral(u"최유나"), FALSE);
  post("lee", QStringLiteral(u"이서연"));
  ASSERT_EQ(editors.size(), 3u);
  EXPECT_EQ(editors[0].ids, (CStringArray{"lee", "park"}));
  EXPECT_EQ(editors[0].names, (CStringArray{QStringLiteral(u"이서연"), QStringLiteral(u"박지훈")}));
  EXPECT_TRUE(editors[1].ids.isEmpty());
  EXPECT_TRUE(editors[1].names.isEmpty());
  EXPECT_EQ(editors[2].ids, CStringArray{"choi"});
  EXPECT_EQ(editors[0].rect.Width(), 490);
  EXPECT_EQ(editors[0].rect.Height(), 500);
}

}  // namespace
