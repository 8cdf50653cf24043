// Presence, telephone, nickname, information and own-record replies through the
// processor: what changes in the cache and the session, and who is told.
#include "common/broadcaster.h"
#include "common/call_reservations.h"
#include "net/presence_replies.h"
#include "reply_fixture.h"

namespace {

class PresenceRepliesTest : public ReplyTest {
 protected:
  int Queued() const { return GETSINGLE(CBroadCaster).QueuedCount(); }
  User* AddBuddy(const CString& id, const CString& info, const CString& status) {
    User user;
    user.id = id;
    user.info = info;
    user.status = status;
    return Directory().AddFolderUser(user);
  }
};

TEST_F(PresenceRepliesTest, IconChangesPresenceOnceAndToastsOneLoginPerBuddy) {
  User* lee = PutUser("lee", "이서연#대리", "0");
  User* inFriends = AddBuddy("lee", "이서연#대리", "0");
  User* inTeam = AddBuddy("lee", "이서연#대리", "0");
  Receive("Icon\tlee\t1");
  EXPECT_EQ(lee->status, "1");
  EXPECT_EQ(inFriends->status, "1");
  EXPECT_EQ(inTeam->status, "1");
  ASSERT_EQ(main_.toasts.size(), 1u);  // two folders, one toast
  EXPECT_EQ(main_.toasts[0].kind, TOAST_LOGIN);
  EXPECT_EQ(main_.toasts[0].text, "이서연 대리님이 로그인했습니다");
  EXPECT_EQ(main_.toasts[0].key, "lee");
  EXPECT_EQ(main_.toasts[0].peerId, "lee");  // the buddy is the sender of the login toast
  EXPECT_EQ(main_.toasts[0].peerName, "이서연 대리");

  // The same code again changes nothing and tells nobody.
  main_.Clear();
  const int queuedNow = Queued();
  Receive("Icon\tlee\t1");
  EXPECT_TRUE(main_.toasts.empty());
  EXPECT_LE(Queued(), queuedNow);

  // Unknown users and lines of another size change nothing.
  Receive("Icon\tnobody\t1");
  Receive("Icon\tlee\t2\textra");
  EXPECT_EQ(lee->status, "1");
}

TEST_F(PresenceRepliesTest, TheOwnIconSetsTheOwnStatusWithoutAToast) {
  SetMyUserId("kim");
  PutUser("kim", "김민수#과장", "0");
  AddBuddy("kim", "김민수#과장", "0");
  SetMyStatus(0);
  Receive("Icon\tkim\t1");
  EXPECT_EQ(GetMyStatus(), 1);
  EXPECT_EQ(main_.Count(UM_MY_STATUS_CHANGED), 1);
  EXPECT_TRUE(main_.toasts.empty());
}

TEST_F(PresenceRepliesTest, GetIconAndNameAnswerWithoutAConnectionQuietly) {
  // Without a connection the answers are dropped; the own record still fills the session.
  SetMyStatus(3);
  Receive("getIcon");
  Receive("Name\tkim\t홍길동#부장#전략팀#3#4#010-1#6#ph,pa");
  EXPECT_EQ(GetMyName(), "홍길동");
  EXPECT_EQ(GetMyPosition(), "부장");
  EXPECT_EQ(GetMyDeptName(), "전략팀");
  EXPECT_EQ(GetMyNameRecord(), "홍길동#부장#전략팀#3#4#010-1#6#ph,pa");
  EXPECT_EQ(GetSharedPhoneHash(), "ph");
  EXPECT_EQ(GetMyStatus(), 1);
  EXPECT_EQ(Directory().FindUser("kim"), nullptr);  // no cache record is made
}

TEST_F(PresenceRepliesTest, PhoneStatusIsDeduplicatedAndGoesToTheMatchingTelephone) {
  User* lee = PutUser("lee", "이서연#대리" + QString("#").repeated(20) + "#02-100#02-200#");
  Receive("PhoneStatus\tlee\t1");
  EXPECT_EQ(lee->phoneStatus, "1");
  lee->phoneStatus = "9";  // a change the line did not make
  Receive("PhoneStatus\tlee\t1");  // the same line again: handled once
  EXPECT_EQ(lee->phoneStatus, "9");
  Receive("PhoneStatus\tlee\t2");
  EXPECT_EQ(lee->phoneStatus, "2");

  Receive("PhoneStatus\tlee\t5\t02200");
  EXPECT_EQ(lee->phoneStatus2, "5");
  Receive("PhoneStatus\tlee\t6\t99999");  // no telephone of the user: nothing
  EXPECT_EQ(lee->phoneStatus, "2");
  EXPECT_EQ(lee->phoneStatus2, "5");
  EXPECT_EQ(lee->phoneStatus3, "");
}

// A line that came before the user's record is not taken as seen: the same line once
// the record is held sets the state.
TEST_F(PresenceRepliesTest, APhoneStateBeforeTheRecordIsTakenWhenTheRecordHasCome) {
  Receive("PhoneStatus\tpark\t1");
  User* park = PutUser("park", "박지훈#과장");
  Receive("PhoneStatus\tpark\t1");
  EXPECT_EQ(park->phoneStatus, "1");
}

TEST_F(PresenceRepliesTest, AReservedCallTellsWhenTheTelephoneIsFree) {
  DirectoryReplySwitches switches;
  switches.callReservation = true;
  DirectoryReplyState::Instance().SetSwitches(switches);
  PutUser("lee", "이서연#대리");
  SetCallReservation("lee", "2");
  Receive("PhoneStatus\tlee\t1");
  ASSERT_EQ(main_.toasts.size(), 1u);
  EXPECT_EQ(main_.toasts[0].kind, TOAST_CALL_POSSIBLE);
  EXPECT_EQ(main_.toasts[0].text, "예약하신 이서연 대리님과의 전화가 가능합니다.");
  EXPECT_EQ(GetCallReservation("lee"), "");
}

TEST_F(PresenceRepliesTest, NicknamesPublicFlagsAndInformation) {
  User* lee = PutUser("lee", "이서연#대리");
  lee->nickname = "연";
  Receive("Nick\tlee\t서연이");
  EXPECT_EQ(lee->nickname, "연");  // the trees apply it when they are told
  SetMyUserId("kim");
  Receive("Nick\tkim\t민수");
  EXPECT_EQ(GetMyNickname(), "민수");

  Receive("PublicUserInfo\tlee\t0");
  EXPECT_EQ(lee->infoPublic, 0);
  Receive("SetUserInfo\tlee\t이서연#과장");
  EXPECT_EQ(lee->info, "이서연#과장");

  Receive("AvailableService\tlee\t0\t1");
  EXPECT_EQ(lee->talkAvailability, 0);
  EXPECT_EQ(lee->messageAvailability, 1);
  EXPECT_EQ(lee->remoteAvailability, 1);  // three fields leave it
  Receive("AvailableService\tlee\t0\t1\t0");
  EXPECT_EQ(lee->remoteAvailability, 0);
}

TEST_F(PresenceRepliesTest, UserDetailMakesTheRecordAndOpensTheDetailWindow) {
  CStringArray opened;
  DirectoryReplyServices services;
  services.showUserDetailWindow = [&](const CString& id) { opened.append(id); };
  DirectoryReplyState::Instance().SetServices(services);
  Receive("USER_DETAIL\tpark\tD200\t1\t박지훈,사원#사원\t1\t\t\t\t0");
  User* park = Directory().FindUserInMap("park");
  ASSERT_NE(park, nullptr);
  EXPECT_EQ(park->info, "박지훈,사원#사원");  // stored as received
  EXPECT_EQ(opened, CStringArray{"park"});
}

TEST_F(PresenceRepliesTest, ProxyReceiverAnswers) {
  User* lee = PutUser("lee", "old");
  Receive("SetProxyReceiver\tFAIL\tlee\tnew");
  EXPECT_EQ(lee->info, "old");
  ASSERT_EQ(main_.Count(UM_NOTICE_TEXT_ID), 1);
  EXPECT_EQ(main_.Of(UM_NOTICE_TEXT_ID)[0].w, "대리수신자 지정에 실패하였습니다.\r\n다시 시도해주세요.");
  Receive("SetProxyReceiver\tSUCCESS\tlee\tnew");
  EXPECT_EQ(lee->info, "new");
}

TEST_F(PresenceRepliesTest, TheBarrierAnswerIsExactAndAtomic) {
  struct Case {
    CString line;
    int answer;
  };
  for (const Case& c : std::vector<Case>{{"ChineseWallTrueOrFalse\ttrue", 2},
                                         {"ChineseWallTrueOrFalse\tTRUE", 0},
                                         {"ChineseWallTrueOrFalse\tfalse", 0},
                                         {"ChineseWallTrueOrFalse\ttrue\tx", -1}}) {
    ResetInfoBarrierAnswer();
    Receive(c.line);
    EXPECT_EQ(GetInfoBarrierAnswer(), c.answer) << c.line.toStdString();
  }
  Receive("ChineseWallPossibleIds\tlee,park\t이서연,박지훈");
  ASSERT_EQ(main_.Count(UM_INFO_BARRIER_IDS), 1);
  EXPECT_EQ(main_.Of(UM_INFO_BARRIER_IDS)[0].w, "lee,park");
  EXPECT_EQ(main_.Of(UM_INFO_BARRIER_IDS)[0].l, "이서연,박지훈");
}

}  // namespace
