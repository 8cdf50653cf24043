// The rules behind the user detail and telephone windows: the call decision, the
// questions, the remote-control checks, the buttons a viewer gets, the rows and
// fields of both looks, the resize requests, the submit and pick-up addresses, the
// pick-up row order and the dial window's calling number.
#include <gtest/gtest.h>

#include "users/detail/user_detail_calls.h"
#include "users/detail/user_detail_layout.h"
#include "users/detail/user_detail_window.h"
#include "users/detail/user_info_submit.h"
#include "users/phone/call_phone_window.h"
#include "users/phone/divert_call_window.h"

namespace {

TEST(UserDetailRules, TheCallDecisionFollowsBothLinesAndTheSwitches) {
  const struct {
    const char* what;
    DetailCallInputs in;
    DetailCallKind expected;
  } cases[] = {
      {"no state check: always a call", {false, false, "2", "3", "", false}, DetailCallKind::kCall},
      {"idle to idle", {true, true, "1", "1", "2002", true}, DetailCallKind::kCall},
      {"idle to an unconnected line", {true, true, "1", "0", "2002", true}, DetailCallKind::kCall},
      {"idle to a busy line", {true, true, "1", "2", "2002", true}, DetailCallKind::kNone},
      {"idle to a line in a call", {true, true, "1", "3", "2002", true}, DetailCallKind::kNone},
      {"in a call: transferred", {true, true, "3", "1", "2002", true}, DetailCallKind::kTransfer},
      {"in a call, USE_TRANSFER N", {true, true, "3", "1", "2002", false}, DetailCallKind::kNone},
      {"busy but not transferable", {true, true, "2", "1", "2002", true}, DetailCallKind::kNone},
      {"no called extension", {true, true, "1", "1", "", true}, DetailCallKind::kNone},
      {"no own record", {true, false, "1", "1", "2002", true}, DetailCallKind::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(DecideDetailCall(c.in), c.expected) << c.what;
}

TEST(UserDetailRules, QuestionsNameTheUserAndCalledMessageReplacesThem) {
  EXPECT_EQ(DetailCallQuestion(false, QStringLiteral(u"이서연"), "", "2001", "2002"),
            QStringLiteral(u"이서연님께 전화를 거시겠습니까?"));
  EXPECT_EQ(DetailCallQuestion(true, QStringLiteral(u"이서연"), "", "2001", "2002"),
            QStringLiteral(u"이서연님께 전화를 전달하시겠습니까?"));
  EXPECT_EQ(DetailCallQuestion(false, "x", "<CALLING_USER> to <CALLED_USER><BR>ok?", "2001", "2002"),
            "2001 to 2002\r\nok?");
  EXPECT_EQ(DetailCallQuestion2(QStringLiteral(u"박지훈#팀장")),
            QStringLiteral(u"대상자 : 박지훈 [팀장]\t상대방에게\n전화를 거시겠습니까?"));
  EXPECT_EQ(DetailCallQuestion2(QStringLiteral(u"박지훈")), QStringLiteral(u"대상자 : 박지훈 \t상대방에게\n전화를 거시겠습니까?"));
  EXPECT_EQ(OwnExtensionForQuestion("021234/5678"), "1234");
  EXPECT_EQ(OwnExtensionForQuestion("27305"), "7305");
}

TEST(UserDetailRules, RemoteRequestsAreCheckedInOrder) {
  const struct {
    RemoteRequestFacts facts;
    RemoteRefusal expected;
  } cases[] = {
      {{true, false, false, "0"}, RemoteRefusal::kSelf},
      {{false, false, false, "0"}, RemoteRefusal::kBarrier},
      {{false, true, false, "0"}, RemoteRefusal::kUnknownUser},
      {{false, true, true, "0"}, RemoteRefusal::kOffline},
      {{false, true, true, "1"}, RemoteRefusal::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckRemoteRequest(c.facts), c.expected);
  EXPECT_EQ(RemoteRefusalText(RemoteRefusal::kOffline), QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다."));
  EXPECT_TRUE(RemoteRefusalText(RemoteRefusal::kNone).isEmpty());
}

TEST(UserDetailRules, TheButtonsFollowTheRightsTheRecordAndTheSwitches) {
  using B = DetailButtons;
  const struct {
    const char* what;
    DetailButtonRights rights;
    B expected;
  } cases[] = {
      {"another user, everything on", {true, true, true, true, false, false, false}, {true, true, true, true}},
      {"no telephony, no remote", {true, true, false, false, false, false, false}, {true, true, false, false}},
      {"no chat or note function", {false, false, true, true, false, false, false}, {false, false, true, true}},
      {"own record", {true, true, true, true, true, false, false}, {true, true, false, false}},
      {"own record, own info editable", {true, true, true, true, true, true, false}, {false, false, false, false}},
      {"another user, own info editable", {true, true, true, true, false, true, false}, {true, true, true, true}},
      {"web page", {true, true, true, true, false, false, true}, {false, false, false, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecideDetailButtons(c.rights), c.expected) << c.what;
}

TEST(UserDetailRules, SizesOfBothLooks) {
  EXPECT_EQ(FirstDetailHeight(true, true), 165);
  EXPECT_EQ(FirstDetailHeight(false, false), 561);
  EXPECT_EQ(FirstDetailHeight(false, true), 591);
  EXPECT_EQ(DefaultRowsHeight(false), 257 + 90 + 200 + 30);
  EXPECT_EQ(DefaultRowsHeight(true), 45 + 90 + 200 + 30);
  EXPECT_EQ(ExtensionGrowth(1), 0);
  EXPECT_EQ(ExtensionGrowth(2), 20);
  EXPECT_EQ(ExtensionGrowth(3), 40);
  // The first look adds 30 to the asked height; the second keeps its size when bit 15
  // or 31 is set, and takes lParam's words when both are positive.
  EXPECT_EQ(FirstDetailResize(MAKEWPARAM(330, 577)), CSize(330, 607));
  EXPECT_EQ(SecondDetailResize(MAKEWPARAM(300, 400), 0, CSize(360, 485)), CSize(300, 430));
  EXPECT_EQ(SecondDetailResize(MAKEWPARAM(0x8000, 400), 0, CSize(360, 485)), CSize(360, 485));
  EXPECT_EQ(SecondDetailResize(static_cast<WPARAM>(0x80000000u), 0, CSize(360, 485)), CSize(360, 485));
  EXPECT_EQ(SecondDetailResize(static_cast<WPARAM>(~0u), MAKELPARAM(358, 523), CSize(360, 485)), CSize(358, 523));
  EXPECT_EQ(SecondDetailResize(static_cast<WPARAM>(~0u), MAKELPARAM(358, 0), CSize(360, 485)), CSize(360, 485));
}

TEST(UserDetailRules, RowsOfShortAndLongRecords) {
  // 3 items: no office number, empty rows.
  std::vector<DetailRow> rows = DefaultDetailRows(PaddedDetailItems(QStringLiteral(u"김#과장#경영"), 11));
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[1].value, "");
  EXPECT_EQ(rows[6].value, "");  // fewer than 12 items: no duties
  // 12 items: the office, personal, e-mail and duties values.
  rows = DefaultDetailRows(PaddedDetailItems("a#b#c#2001#a@x#010#6#7#8#9#10#duty", 11));
  EXPECT_EQ(rows[1].value, "2001");
  EXPECT_EQ(rows[2].value, "010");
  EXPECT_EQ(rows[4].value, "a@x");
  EXPECT_EQ(rows[6].value, "duty");
  EXPECT_EQ(rows[0].kind, 1);
  EXPECT_EQ(rows[0].label, QStringLiteral(u"전화번호"));

  const std::vector<ConfiguredRow> layout = ParseDetailLayout(QStringLiteral(u"이름:0:1,bad:1,업무:11:2,전화:3:1,x:1:2:3"));
  ASSERT_EQ(layout.size(), 3u);
  EXPECT_EQ(layout[1].label, QStringLiteral(u"업무"));
  EXPECT_EQ(layout[1].Height(), 64);
  EXPECT_EQ(layout[0].Height(), 42);
  const CStringArray items = PaddedDetailItems("kim#b#c#2001<BR>9#e#f#g#h#i#j#k#line1<br>line2", 11);
  EXPECT_EQ(ConfiguredRowValue(items, layout[0], true, false), "kim");  // the first row is never hidden
  EXPECT_EQ(ConfiguredRowValue(items, layout[2], false, false), "****");
  EXPECT_EQ(ConfiguredRowValue(items, layout[2], false, true), "2001\n9");
  EXPECT_EQ(ConfiguredRowValue(items, layout[1], false, true), "line1\nline2");
  EXPECT_EQ(ConfiguredRowValue(items, ConfiguredRow{"x", 40, 1}, false, false), "");  // out of range: empty
}

TEST(UserDetailRules, SubmitAddressesAndTheirParts) {
  const std::vector<EditableField> fields = ParseEditableFields(QStringLiteral(u"전화:[PHONE],bad,메일:[MAIL]"));
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].placeholder, "[PHONE]");
  const CString address = FillSubmitAddress("https://h:8443/s?id=[ID]&p=[PHONE]&again=[PHONE]&m=[MAIL]", "kim",
                                            {{"[PHONE]", QStringLiteral(u"02 123")}, {"[MAIL]", QStringLiteral(u"가")}});
  EXPECT_EQ(address, "https://h:8443/s?id=kim&p=02+123&again=02+123&m=%ea%b0%80");
  EXPECT_EQ(FillSubmitAddress("http://h/s?p=[PHONE]", "kim", {}), "http://h/s?p=[PHONE]");  // an unmapped placeholder stays

  DetailSubmitTarget target = SplitSubmitAddress("https://h:8443/s/x?id=kim&p=1");
  EXPECT_TRUE(target.secure);
  EXPECT_EQ(target.host, "h");
  EXPECT_EQ(target.port, 8443);
  EXPECT_EQ(target.path, "/s/x");
  EXPECT_EQ(target.body, "id=kim&p=1");
  target = SplitSubmitAddress("HTTPS://h/s?a");
  EXPECT_EQ(target.port, 443);
  target = SplitSubmitAddress("http://h/s?a=1");
  EXPECT_FALSE(target.secure);
  EXPECT_EQ(target.port, 80);

  EXPECT_TRUE(ReadSubmitAnswer(R"({"result":"success","message":"ok"})").success);
  EXPECT_FALSE(ReadSubmitAnswer(R"({"result":"fail","message":"no"})").success);
  EXPECT_EQ(ReadSubmitAnswer("not json").message, "");
}

TEST(UserDetailRules, TheSecondLookListsSevenDigitExtensionsOnce) {
  CStringArray items = PaddedDetailItems("", 25);
  items[22] = "123-4567";
  items[23] = "123-45678";
  items[24] = "123-4567";
  EXPECT_EQ(ExtraExtensionNumbers(items), CStringArray{"123-4567"});
  items[23] = "765-4321";
  items[24] = "(02)1112223";
  EXPECT_EQ(ExtraExtensionNumbers(items), (CStringArray{"123-4567", "765-4321"}));
  items[24] = "111-2223";
  EXPECT_EQ(ExtraExtensionNumbers(items).size(), 3);
  EXPECT_TRUE(ExtraExtensionNumbers(PaddedDetailItems("a#b#c", 13)).isEmpty());  // 12 items or fewer: none
  EXPECT_FALSE(IsCallableNumber("123-4567", "0"));
  EXPECT_TRUE(IsCallableNumber("123-4567", "1"));
  EXPECT_TRUE(IsCallableNumber("010-1234-5678", ""));  // a mobile number is always callable
}

TEST(UserDetailRules, WrapTextCutsAtBlanksAndSlashesAndKeepsTheLineLimit) {
  const auto measure = [](const CString& text) { return static_cast<int>(text.size()) * 10; };
  EXPECT_EQ(WrapDetailText("aaa bbb ccc", 80, -1, measure), "aaa bbb \nccc");
  EXPECT_EQ(WrapDetailText("aa/bb/cc/dd", 60, 2, measure), "aa/bb/\ncc/dd");
  EXPECT_EQ(WrapDetailText("one two three four five", 80, 2, measure), "one two \nthree ");
  EXPECT_EQ(WrapDetailText("ab\ncd", 200, -1, measure), "ab\ncd");
  EXPECT_EQ(WrapDetailText("", 200, 2, measure), "");
}

TEST(PhoneWindowRules, PickupRowsAreOrderedByPhoneAndName) {
  const auto order = [](const std::vector<std::pair<CString, CString>>& reply) {
    std::vector<std::pair<CString, CString>> rows;
    for (const auto& entry : reply) rows.insert(rows.begin() + FindPickupInsertIndex(rows, entry.first, entry.second), entry);
    CStringArray names;
    for (const auto& row : rows) names << row.first;
    return names;
  };
  EXPECT_EQ(order({{"B", "1"}, {"A", "2"}}), (CStringArray{"A", "B"}));
  EXPECT_EQ(order({{"B", "1"}, {"A", "2"}, {"C", ""}}), (CStringArray{"A", "B", "C"}));
  EXPECT_EQ(order({{"A", "1"}, {"Z", ""}, {"M", "2"}}), (CStringArray{"A", "M", "Z"}));
  EXPECT_EQ(order({{"B", "1"}, {"A", ""}}), (CStringArray{"A", "B"}));
}

TEST(PhoneWindowRules, PickupAddressesAndCallingNumbers) {
  PickupRequest request = MakePickupRequest("https://h:8443/call/divert?x=1&d=<DivertDevice>&r=<RequestDevice>&c=<CALLID>",
                                            "3456", "2001", "C-7");
  EXPECT_TRUE(request.secure);
  EXPECT_EQ(request.port, 8443);
  EXPECT_EQ(request.path, "/call/divert");
  EXPECT_EQ(request.body, "x=1&d=3456&r=2001&c=C-7");
  request = MakePickupRequest("HTTPS://h/call/divert?x=1", "", "", "");
  EXPECT_EQ(request.port, 443);
  request = MakePickupRequest("http://h/call/divert", "", "", "");
  EXPECT_EQ(request.port, 80);
  EXPECT_EQ(request.body, "");

  EXPECT_EQ(DialCallingNumber("27305", true), "7305");
  EXPECT_EQ(DialCallingNumber("27305", false), "27305");
  EXPECT_EQ(DialCallingNumber("1234/5678", true), "1234");
  EXPECT_EQ(DialCallingNumber("021234/5678", true), "1234");
  EXPECT_EQ(DialCallingNumber("/", true), "");
}

}  // namespace
