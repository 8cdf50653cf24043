// The organisation, folder and group replies through the processor: the records they
// leave in the cache and what the users tab view is told.
#include "common/position_table.h"
#include "common/queued_windows.h"
#include "common/session_state.h"
#include "net/directory_reply_helpers.h"
#include "reply_fixture.h"

namespace {

class OrganizationRepliesTest : public ReplyTest {
 protected:
  void SetUp() override {
    ReplyTest::SetUp();
    processor().RequestSubOrganization("D100", tree_.Hwnd());  // no connection: only the window is kept
  }
  CReplyRecorder tree_{{UM_ORG_LOAD_DONE, UM_PART_POSITIONS, UM_COMMON_LOAD_DONE, UM_AGENCY_LOAD_DONE},
                       {UM_PART_POSITIONS}};
};

TEST_F(OrganizationRepliesTest, UserAndPartLinesByFieldCount) {
  struct Case {
    const char* name;
    CString line;
    bool stored;
  };
  const std::vector<Case> cases = {
      {"user with nine fields", "User\tu9\tD100\t1\t가#나,다\t0001\textra\tnick\t\t0", true},
      {"user with ten fields", "User\tu10\tD100\t0\t라#마\t0002\t\t\t\t1\t3", true},
      {"user with eight fields", "User\tu8\tD100\t1\t바\t0003\t\t\t", false},
      {"part with five fields", "Part\tP5\tD100\t영업부\t0001\tC5", true},
      {"part with four fields", "Part\tP4\tD100\t영업부\t0001", false},
  };
  for (const Case& c : cases) {
    tree_.Clear();
    Receive(c.line);
    const bool isUser = c.line.startsWith("User");
    EXPECT_EQ(tree_.Count(isUser ? UM_ORG_USER : UM_ORG_PART), c.stored ? 1 : 0) << c.name;
  }
  User* u9 = Directory().FindUserInMap("u9");
  ASSERT_NE(u9, nullptr);
  EXPECT_EQ(u9->info, QString("가#나") + QChar(0xFF0C) + "다");  // commas made full-width
  EXPECT_EQ(u9->nickname, "nick");
  EXPECT_EQ(u9->phoneStatus, "");
  EXPECT_EQ(Directory().FindUserInMap("u10")->phoneStatus, "3");
  EXPECT_EQ(Directory().FindUserInMap("u8"), nullptr);
  EXPECT_EQ(Directory().FindPart("P5")->code, "C5");
}

// Under USE_USER_INFO_PUBLIC a user's public flag is the information's 26th "#" field
// when it has one; a shorter record keeps the flag as it was.
TEST_F(OrganizationRepliesTest, ThePublicFlagIsTheTwentySixthInformationField) {
  ClientIni("TREE", "USE_USER_INFO_PUBLIC", "Y");
  const auto info = [](int fields, const char* last) {
    QStringList parts(fields - 1, QStringLiteral("x"));
    parts << QString::fromLatin1(last);
    return parts.join('#');
  };
  const struct {
    const char* id;
    CString info;
    int infoPublic;
  } cases[] = {
      {"p26", info(26, "0"), 0},         // the field is the last one
      {"p27", info(26, "0") + "#1", 0},  // a field follows it
      {"p25", info(25, "0"), 1},         // one field short: kept
      {"pEmpty", info(26, ""), 0},       // present but empty
  };
  for (const auto& c : cases) {
    Receive(QStringLiteral("User\t%1\tD100\t1\t%2\t0001\t\t\t\t0").arg(c.id, c.info));
    User* user = Directory().FindUserInMap(c.id);
    ASSERT_NE(user, nullptr) << c.id;
    EXPECT_EQ(user->infoPublic, c.infoPublic) << c.id;
  }
  EXPECT_EQ(RecordField("a##c", 1), "");
  EXPECT_EQ(RecordField("a##c", 2), "c");
  EXPECT_EQ(RecordField("a##c", 3), "");
  EXPECT_EQ(RecordField("a##c", -1), "");
}

TEST_F(OrganizationRepliesTest, ALineForAKnownIdUpdatesTheRecordTheWindowsHold) {
  Receive("User\tlee\tD100\t1\t이서연#대리\t0001\t\t\t\t0");
  User* first = Directory().FindUserInMap("lee");
  Receive("User\tlee\tD200\t2\t이서연#과장\t0002\t\t\t\t0");
  EXPECT_EQ(Directory().FindUserInMap("lee"), first);
  EXPECT_EQ(first->partId, "D200");
  EXPECT_EQ(first->info, "이서연#과장");
  const auto posted = tree_.Of(UM_ORG_USER);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_EQ(posted[1].wParam, reinterpret_cast<WPARAM>(first));
}

TEST_F(OrganizationRepliesTest, TheHiddenIdRule) {
  struct Case {
    const char* name;
    CString fragment, me;
    std::vector<CString> kept;  // of x_1, admin_x
  };
  const std::vector<Case> cases = {
      {"no fragment hides nothing", "", "kim", {"x_1", "admin_x"}},
      {"others do not see hidden ids", "admin", "kim", {"x_1"}},
      {"a hidden user sees only hidden ids", "admin", "admin_kim", {"admin_x"}},
  };
  for (const Case& c : cases) {
    Directory().Clear();
    tree_.Clear();
    store_->SetConfigValue("HIDDEN_ID", c.fragment);
    SetMyUserId(c.me);
    Receive("User\tx_1\tD100\t1\t가\t1\t\t\t\t0");
    Receive("User\tadmin_x\tD100\t1\t나\t2\t\t\t\t0");
    Receive("Part\tadmin_x\tD100\t부서\t1\tC");
    std::vector<CString> kept;
    for (const CString id : {"x_1", "admin_x"}) {
      if (Directory().FindUserInMap(id) != nullptr) kept.push_back(id);
    }
    EXPECT_EQ(kept, c.kept) << c.name;
    EXPECT_EQ(tree_.Count(UM_ORG_USER), static_cast<int>(c.kept.size())) << c.name;
    EXPECT_EQ(Directory().FindPart("admin_x") != nullptr,
              std::find(c.kept.begin(), c.kept.end(), "admin_x") != c.kept.end())
        << c.name;
  }
  SetMyUserId("kim");
}

TEST_F(OrganizationRepliesTest, TheOwnDepartmentLoadTellsTheMainWindowAtTheLastEnd) {
  // "MYPARTNAME" queues the own department path and marks the load as the processor's own.
  Receive("MYPARTNAME\tD100|D110\t개발1팀");
  processor().RequestSubOrganization("ROOT", tree_.Hwnd());
  Receive("OrganizationEnd\tROOT");  // asks for D100: no connection here, but counted
  Receive("OrganizationEnd\tD100");  // asks for D110
  EXPECT_EQ(main_.Count(UM_OWN_PART_LOADED), 0);
  EXPECT_EQ(processor().GetOrganizationRequests().subOrganizationRequests, 4);
  Receive("OrganizationEnd\tD110");
  Receive("OrganizationEnd\tD100");  // the first request of SetUp ends last
  EXPECT_EQ(main_.Count(UM_OWN_PART_LOADED), 1);
  EXPECT_EQ(tree_.Count(UM_ORG_LOAD_DONE), 0);
  EXPECT_EQ(tree_.Count(UM_ORG_END), 4);
  EXPECT_EQ(processor().organizationRequestFlags, 0);
}

TEST_F(OrganizationRepliesTest, AWholeTreeLoadAsksForEveryArrivedNodeAndEndsWithTheTargetText) {
  processor().organizationRequestFlags = 2;
  DirectoryReplyState::Instance().SetTargetText("D130");
  Receive("Part\tD110\tD100\t개발1팀\t1\tC1");
  Receive("Part\tD120\tD100\t개발2팀\t2\tC2");
  EXPECT_EQ(Directory().FindPart("D110")->childrenLoaded, 1);
  EXPECT_EQ(processor().pendingNodeIds, CStringArray({"D110", "D120"}));
  Receive("OrganizationEnd\tD100");
  Receive("OrganizationEnd\tD110");
  EXPECT_EQ(tree_.Count(UM_ORG_LOAD_DONE), 0);
  Receive("OrganizationEnd\tD120");
  const auto done = tree_.Of(UM_ORG_LOAD_DONE);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].w, "D130");
  EXPECT_EQ(done[0].lParam, 2 | 0x10);
  EXPECT_EQ(processor().organizationRequestFlags, 0);
}

TEST_F(OrganizationRepliesTest, FoldersAndTheirSpecialIds) {
  ClientIni("TREE", "SHOW_MY_FOLDER_IN_BUDDYLIST", "N");
  SetMyFlagChar("0");
  Receive("MyFolder\t-1\t0\tFAV\t즐겨찾기\t0");
  Receive("MyFolder\t1\t0\tF1\t내 목록\t1");   // hidden by the setting
  Receive("MyFolder\t7\t0\tF7\t친구\t2");
  Receive("MyFolder\t7\t0\tF7\t친구\t2");      // folders are never looked up
  Receive("MyFolder\tlee\t7\t1\t이서연#대리\t0001\t\t\t\t0");
  Receive("MyFolder\tlee\t8\t1\t이서연#대리\t0001\t\t\t\t0");
  Receive("MyFolder\tbad\t7\t1\t이\t0001\t\t");  // seven fields: ignored
  EXPECT_EQ(GetMyFlagChar(), '1');
  EXPECT_EQ(tree_.Count(UM_FOLDER), 3);
  EXPECT_EQ(Directory().Folders().size(), 3u);
  EXPECT_EQ(tree_.Count(UM_FOLDER_USER), 2);
  EXPECT_EQ(Directory().BuddyCount(), 2u);
  EXPECT_EQ(Directory().FindUserInMap("lee"), nullptr);  // members are not organisation records
  Receive("MyFolderEnd");
  Receive("MyFolderReset");
  EXPECT_EQ(tree_.Count(UM_FOLDERS_END), 1);
  EXPECT_EQ(tree_.Count(UM_FOLDERS_RESET), 1);
}

TEST_F(OrganizationRepliesTest, CommonGroupsFromJsonAndTheirLoadEnd) {
  // Only the group tree's own request is outstanding.
  processor().UpdateOrganizationRequests([](OrganizationRequests& r) { r.commonGroupRequests = 0; });
  processor().RequestCommonGroup("0", tree_.Hwnd(), "GKEY");
  processor().organizationRequestFlags = 2;
  DirectoryReplyState::Instance().SetTargetText("T");
  Receive(R"(COMMON_GROUP	{"group_list":[{"id":"G1","pid":"0","title":"동호회","etcData":"x"},{"id":"G2","pid":"0","title":"스터디"}],"member_list":[{"id":"lee","groupCode":"G1","icon":"1","info":"이서연#대리","nickName":"연"}]})");
  Part* g2 = Directory().FindCommonGroup("G2");
  ASSERT_NE(g2, nullptr);
  EXPECT_EQ(g2->order, "000001");
  EXPECT_EQ(g2->childrenLoaded, 1);
  User* lee = Directory().FindCommonGroupMember("lee");
  ASSERT_NE(lee, nullptr);
  EXPECT_EQ(lee->nickname, "연");
  EXPECT_EQ(lee->order, "000000");
  EXPECT_EQ(tree_.Count(UM_COMMON_GROUP), 2);
  EXPECT_EQ(tree_.Count(UM_COMMON_MEMBER), 1);
  // G1 and G2 are asked for in turn; the third reply ends the load.
  Receive(R"(COMMON_GROUP	{"group_list":[],"member_list":[]})");
  Receive("COMMON_GROUP\tnot json");
  EXPECT_EQ(tree_.Count(UM_COMMON_LOAD_DONE), 1);
  EXPECT_EQ(tree_.Of(UM_COMMON_LOAD_DONE)[0].w, "GKEY||T");
  EXPECT_EQ(tree_.Count(UM_COMMON_GROUP_END), 3);
}

TEST_F(OrganizationRepliesTest, WindowsWaitingForAUserAreToldOnceWhileTheyLive) {
  CReplyRecorder note, gone;
  QueueWindowForKey("lee", note.Hwnd());
  QueueWindowForKey("lee", note.Hwnd());
  QueueWindowForKey("lee", gone.Hwnd());
  gone.DestroyWindow();
  Receive("User\tlee\tD100\t1\t이서연#대리\t0001\t\t\t\t0");
  Receive("User\tlee\tD100\t1\t이서연#대리\t0001\t\t\t\t0");
  const auto told = note.Of(UM_USER_INFO_READY);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].wParam, reinterpret_cast<WPARAM>(Directory().FindUserInMap("lee")));
}

TEST_F(OrganizationRepliesTest, PartPositionsAreSortedAndMergedByCode) {
  struct Case {
    const char* name;
    CString names, codes;
    std::vector<std::pair<CString, CString>> table;  // name, code
    bool posted;
  };
  const std::vector<Case> cases = {
      {"sorted, one code merged", "팀장,과장,부장,대리", "P3,P1,P3,P2", {{"과장", "P1"}, {"대리", "P2"}, {"부장|팀장", "P3"}}, true},
      {"empty names dropped", "B,,A", "1,2,3", {{"A", "3"}, {"B", "1"}}, true},
      {"null means none", "null", "", {}, true},
      {"lists of other lengths change nothing", "A,B", "1", {{"old", "0"}}, false},
  };
  for (const Case& c : cases) {
    tree_.Clear();
    SetPartPositions("D9", {{"old", "0"}});
    Receive("PartPositions\tback\tD9\t개발팀\t" + c.names + "\t" + c.codes);
    std::vector<std::pair<CString, CString>> table;
    for (const POSITION_INFO& p : GetPartPositions("D9")) table.push_back({p.name, p.code});
    EXPECT_EQ(table, c.table) << c.name;
    ASSERT_EQ(tree_.Count(UM_PART_POSITIONS), c.posted ? 1 : 0) << c.name;
    if (c.posted) {
      EXPECT_EQ(tree_.Of(UM_PART_POSITIONS)[0].w, "D9|개발팀");
      EXPECT_EQ(tree_.Of(UM_PART_POSITIONS)[0].l, "back");
    }
  }
}

TEST_F(OrganizationRepliesTest, ABuddyListOfferIsAskedOfTheMainWindow) {
  Receive("BUDDYLIST\tkim\tlee\t대리\t이서연\t[F1]");
  Receive("BUDDYLIST\tkim\tlee\t대리\t이서연");  // four fields: ignored
  const auto asked = main_.Of(UM_PEER_REQUEST);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].w, "대리 이서연 님으로부터 내목록을 수신하였습니다.\n추가하시겠습니까?");
  EXPECT_EQ(asked[0].l, "BUDDYLIST|lee|대리|이서연|[F1]");
  EXPECT_EQ(main_.Count(UM_FLASH_WINDOW), 1);
}

TEST_F(OrganizationRepliesTest, DepartmentNamesAndAvailabilityReachTheirWindows) {
  Receive("MyPartResponse\t개발팀");
  Receive("PartListResponse\tD1,D2");
  Receive("UserPartResponse\ta\tb");  // two fields: ignored
  const auto names = usersTab_.Of(UM_PART_NAME);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].w, "개발팀");
  EXPECT_EQ(names[0].lParam, 0);
  EXPECT_EQ(names[1].lParam, 1);

  CReplyRecorder asker({UM_PART_AVAILABLE}), stranger({UM_PART_AVAILABLE});
  processor().RequestPartAvailable({"D1"}, asker.Hwnd());
  Receive("PartAvailableResponse\tkim\tD1\t1\t" + QString::number(asker.Hwnd()));
  // A handle no window asked with gets nothing, however live it is.
  Receive("PartAvailableResponse\tkim\tD1\t1\t" + QString::number(stranger.Hwnd()));
  ASSERT_EQ(asker.Count(UM_PART_AVAILABLE), 1);
  EXPECT_EQ(asker.Of(UM_PART_AVAILABLE)[0].w, "D1");
  EXPECT_EQ(asker.Of(UM_PART_AVAILABLE)[0].lParam, 1);
  EXPECT_EQ(stranger.Count(UM_PART_AVAILABLE), 0);
}

}  // namespace
