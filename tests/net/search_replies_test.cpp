// Search replies through the processor: the found users' records and sort keys per
// site, the messages to the window that asked, and the detail text.
#include "common/site_code.h"
#include "net/search_replies.h"
#include "reply_fixture.h"

namespace {

// Each test starts with asker_ noted by RequestSearch as the asking window, and the lines fed
// through Receive end with a window handle that decides who gets the reply. The tests then read
// what that window recorded and what the shared Directory() holds.
class SearchRepliesTest : public ReplyTest {
 protected:
  void SetUp() override {
    ReplyTest::SetUp();
    processor().RequestSearch("0", "이", asker_.Hwnd());  // no connection: the window is noted
  }
  void TearDown() override {
    // The site code outlives the fixture object, so the SITE03 of the sort key cases must not
    // reach the next test.
    SetSiteCode("");
    SetSite11Edition(false);
    ReplyTest::TearDown();
  }
  CString Handle() const { return QString::number(asker_.Hwnd()); }
  CString ResultLine(const CString& id, const CString& part, const CString& status, const CString& order) {
    return "SearchResult\t" + id + "\t" + part + "\t" + status + "\t이름#직위#부서\t" + order + "\tx\tnick\t\t0\t\tTAG\t" +
           Handle();
  }
  // The listed messages are those whose l the tests compare as text. The department and unified
  // results are not listed, and their tests take the object behind wParam themselves.
  CReplyRecorder asker_{{}, {UM_SEARCH_USER, UM_SEARCH_END, UM_SEARCH_MAX_COUNT}};
};

TEST_F(SearchRepliesTest, SortKeysPerSite) {
  struct Case {
    const char* name;
    CString site, orderType, part, status;
    CString order;
  };
  // With ONLINE_TOP one digit goes before the server's order: status 0 turns 0042 into 00042,
  // status 2 into 10042. SITE03 drops the server's order: part 61100 starts with 611 and gives 0,
  // D1 gives 1, followed by the name and department out of 이름#직위#부서.
  const std::vector<Case> cases = {
      {"plain: the server's order", "", "", "D1", "0", "0042"},
      {"online first: offline", "", "ONLINE_TOP", "D1", "0", "00042"},
      {"online first: online", "", "ONLINE_TOP", "D1", "2", "10042"},
      {"SITE03: 611 departments first", "SITE03", "", "61100", "1", "0#이름#부서"},
      {"SITE03: the others after", "SITE03", "", "D1", "1", "1#이름#부서"},
  };
  for (const Case& c : cases) {
    // Both settings are written for every case, even when empty, so ONLINE_TOP from the third case
    // cannot leak into the SITE03 ones.
    SetSiteCode(c.site);
    ClientIni("SEARCH", "SEARCH_RESULT_ORDER_TYPE", c.orderType);
    Receive(ResultLine("u1", c.part, c.status, "0042"));
    EXPECT_EQ(Directory().FindUserInMap("u1")->order, c.order) << c.name;
  }
}

TEST_F(SearchRepliesTest, OneRecordPerUserPostedPerLineToTheAskingWindow) {
  Receive(ResultLine("lee", "D1", "1", "1"));
  Receive(ResultLine("lee", "D2", "1", "2"));
  Receive("SearchResult\tshort\t1\t2\t3\t4\t5\t6\t7\t8\t" + Handle());  // ten fields: ignored
  const auto found = asker_.Of(UM_SEARCH_USER);
  ASSERT_EQ(found.size(), 2u);
  // Equal wParam values show that the second line updated the record of the first, which is why
  // the part below reads D2.
  EXPECT_EQ(found[0].wParam, found[1].wParam);
  EXPECT_EQ(found[0].l, "TAG");
  EXPECT_EQ(Directory().FindUserInMap("lee")->partId, "D2");
  EXPECT_EQ(Directory().FindUserInMap("short"), nullptr);
  Receive("SearchEnd\t2\t" + Handle());
  Receive("SearchMaxCount\t50\t" + Handle());
  EXPECT_EQ(asker_.Of(UM_SEARCH_END)[0].l, "2");
  EXPECT_EQ(asker_.Of(UM_SEARCH_MAX_COUNT)[0].l, "50");
}

TEST_F(SearchRepliesTest, RepliesGoOnlyToALiveWindowThatAsked) {
  CReplyRecorder stranger({}, {UM_SEARCH_END});
  Receive("SearchEnd\t0\t" + QString::number(stranger.Hwnd()));
  Receive("SearchEnd\t0\t" + QString::number(main_.Hwnd()));
  EXPECT_EQ(stranger.Count(UM_SEARCH_END), 0);
  EXPECT_EQ(main_.Count(UM_SEARCH_END), 0);
  // The handle is read before the window is destroyed, because the reply has to name a window that
  // did ask but no longer exists.
  const HWND gone = asker_.Hwnd();
  asker_.DestroyWindow();
  Receive("SearchEnd\t0\t" + QString::number(gone));  // the texts are freed, nothing crashes
}

TEST_F(SearchRepliesTest, DepartmentSearchResultsAndEnds) {
  Receive("PartSearchResult\tD7\t본사/영업\t영업1팀\t" + Handle());
  const auto part = asker_.Of(UM_PART_SEARCH_RESULT);
  ASSERT_EQ(part.size(), 1u);
  const FoundDepartment found = qv::TakePostedValue<FoundDepartment>(part[0].wParam);
  EXPECT_EQ(found.id, "D7");
  EXPECT_EQ(found.nameAndParent, "영업1팀/본사/영업");
  struct Case {
    CString count;
    bool partSearch, many;
  };
  for (const Case& c : std::vector<Case>{{"0", false, false}, {"1", true, false}, {"2", true, true}, {"15", true, true}}) {
    // Without this the end messages of earlier counts would add up and the check for exactly one
    // would fail from the second case on.
    asker_.Clear();
    Receive("PartSearchEnd\t" + c.count + "\t" + Handle());
    ASSERT_EQ(asker_.Count(UM_SEARCH_END), 1);
    const ReplyMessage end = asker_.Of(UM_SEARCH_END)[0];
    EXPECT_EQ(end.wParam != 0, c.partSearch) << c.count.toStdString();
    EXPECT_EQ(end.l, c.count);
    EXPECT_EQ(asker_.Count(UM_PART_SEARCH_MANY), c.many ? 1 : 0) << c.count.toStdString();
    // The last recorded number proves the order: for 2 or more departments the "many" message
    // comes after the end message.
    EXPECT_EQ(asker_.Numbers().back(), c.many ? UM_PART_SEARCH_MANY : UM_SEARCH_END);
    if (end.wParam != 0) {
      EXPECT_EQ(end.wParam, kDepartmentSearchEnd);
    }
  }
}

TEST_F(SearchRepliesTest, EachUnifiedSearchReplyHandsTheDialogItsOwnIds) {
  std::vector<CStringArray> lists;
  // The receiver owns the posted list, so it is copied first and then deleted here.
  asker_.onMessage = [&](const ReplyMessage& m) {
    if (m.message != UM_UNIFIED_SEARCH_RESULT) return;
    auto* ids = reinterpret_cast<CStringArray*>(m.wParam);
    lists.push_back(*ids);
    delete ids;
  };
  const CString head = "UNIFIED_SEARCH\t{\"hWnd\":\"" + Handle() + "\",\"list\":[";
  // In the raw string \t stays a JSON escape and becomes a TAB only when parsed. The two-field
  // item is skipped without losing lee.
  Receive(head + R"({"item":"lee\tD1\t1\t이서연#대리\t1\t\t\t\t0\t"},{"item":"too\tshort"}]})");
  Receive(head + R"({"item":"park\tD2\t0\t박지훈#사원\t2\t\t\t\t0\t"}]})");
  // An empty result still posts a list, the third one counted below.
  Receive(head + "]}");
  Receive("UNIFIED_SEARCH\tnot json");  // no window named: nothing, nothing leaks
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0], CStringArray{"lee"});
  EXPECT_EQ(lists[1], CStringArray{"park"});
  EXPECT_TRUE(lists[2].isEmpty());
  EXPECT_EQ(Directory().FindUserInMap("park")->info, "박지훈#사원");
}

TEST(FormatUserDetailTextTest, OneLabelledLinePerBitInTableOrder) {
  // Counting from 0, the mobile number is field 5, 업무 field 10, and the twelve separators put p1
  // to p3 at 22 to 24.
  const CString info = "이름#직위#부서#3#4#010-5#6#7#8#9#업무" + QString("#").repeated(12) + "p1#p2#p3";
  struct Case {
    unsigned mask;
    CString text;
  };
  // 0x104 sets bits 2 and 8, so the title and H.P. lines appear, with a line break between them
  // and none at the end.
  const std::vector<Case> cases = {
      {0x3, "사 번: kim\r\n이 름: 이름"},
      {0x104, "직 위: 직위\r\nH.P.: 010-5"},
      {0xF8, "부 서: 부서\r\n업 무: 업무\r\n전화1: p1\r\n전화2: p2\r\n전화3: p3"},
      {0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatUserDetailText("kim", info, c.mask), c.text) << c.mask;
  EXPECT_EQ(FormatUserDetailText("kim", "이름", 0x4), "직 위: ");  // a missing field: empty value
}

}  // namespace
