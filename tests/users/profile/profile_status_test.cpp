// The status list of both profile editor generations, the codes OK sends, and the
// grade mark in front of the profile message.
#include <gtest/gtest.h>

#include "users/profile/profile_status.h"

namespace {

CStringArray Texts(const FirstStatusList& list) {
  CStringArray texts;
  for (const FirstStatusItem& item : list.items) texts << (item.present ? item.text : QStringLiteral("<none>"));
  return texts;
}

TEST(ProfileStatusTest, TheFirstGenerationPlacesTheStatusEntriesAndSelectsTheCurrentStatus) {
  const struct {
    const char* status;
    const char16_t* custom;
    int current;
    CStringArray texts;
    int selected;
  } cases[] = {
      {"", u"", 2, {QStringLiteral(u"오프라인"), QStringLiteral(u"온라인"), QStringLiteral(u"자리비움"), QStringLiteral(u"다른용무중"), QStringLiteral(u"통화중"), QStringLiteral(u"회의중")}, 2},
      {"on|0|1,away|1|2", u"", 2, {QStringLiteral(u"온라인"), QStringLiteral(u"자리비움")}, 1},
      {"away|1|2,on|0|1", u"", 1, {QStringLiteral(u"온라인"), QStringLiteral(u"자리비움")}, 0},
      {"on|0|1,away|1|2", u"", 4, {QStringLiteral(u"온라인"), QStringLiteral(u"자리비움")}, -1},  // a status no entry carries
      {"on|0|1,far|7|3", u"", 1, {QStringLiteral(u"온라인"), QStringLiteral("<none>")}, 0},       // positions beyond the list are ignored
      {"", u"A,B,,D", 9, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral(""), QStringLiteral("D"), QStringLiteral(""), QStringLiteral("")}, -1},        // fewer custom texts: empty texts
      {"x|0|3,", u"A,B,C,D,", 3, {QStringLiteral("D")}, 0},                        // a comma at the end adds nothing
  };
  for (const auto& c : cases) {
    const FirstStatusList list = BuildFirstStatusList(QString::fromUtf8(c.status), QString::fromUtf16(c.custom), c.current);
    EXPECT_EQ(Texts(list), c.texts) << c.status;
    EXPECT_EQ(list.selected, c.selected) << c.status;
  }
  const FirstStatusList builtIn = BuildFirstStatusList(CString(), CString(), 0);
  EXPECT_EQ(builtIn.items[3].icon, "icon_status_other.png");
  EXPECT_EQ(builtIn.items[5].icon, "icon_status_meeting.png");
}

TEST(ProfileStatusTest, TheFirstGenerationSendsTheCodeOfTheSelectedEntryOrZero) {
  EXPECT_EQ(FirstStatusCodeForOk("", 3), 3) << "without STATUS the position is the code";
  EXPECT_EQ(FirstStatusCodeForOk("", -1), -1);
  EXPECT_EQ(FirstStatusCodeForOk("on|0|1,away|1|2", 1), 2);
  EXPECT_EQ(FirstStatusCodeForOk("on|0|1,away|1|2", -1), 0) << "nothing selected";
  EXPECT_EQ(FirstStatusCodeForOk("on|0|1,away|1", 1), 0) << "a short entry";
  EXPECT_EQ(FirstStatusCodeForOk("on|0|1", 4), 0) << "a missing entry";
}

TEST(ProfileStatusTest, TheSecondGenerationKeepsTheThirdFieldsAndFallsBackOnTheStatus) {
  const std::vector<int> codes = SecondStatusCodes("on|0|1,away|1|2,busy|2");
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 0})) << "a missing code field counts as 0";
  EXPECT_TRUE(SecondStatusCodes("").empty());
  EXPECT_EQ(SecondSelectedIndex(codes, 2), 1);
  EXPECT_EQ(SecondSelectedIndex(codes, 5), 5) << "no entry: the status value itself";
  EXPECT_EQ(SecondStatusCodeForOk(codes, 1, 4), 2);
  EXPECT_EQ(SecondStatusCodeForOk({}, 3, 1), 3) << "without codes the index is the code";
  EXPECT_EQ(SecondStatusCodeForOk(codes, 7, 4), 4) << "beyond the codes the status stays";
}

TEST(ProfileStatusTest, GradeMarksAreRemovedEverywhereAndAddedInFront) {
  const struct {
    const char16_t* nickname;
    const char16_t* without;
  } cases[] = {
      {u"[6급] 홍길동", u"홍길동"},
      {u"[6급]홍길[6급] 동", u"홍길동"},
      {u"[6급] [6급] 둘", u"둘"},
      {u"표시 없음", u"표시 없음"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutGradeMarks(QString::fromUtf16(c.nickname)), QString::fromUtf16(c.without));
  EXPECT_EQ(WithGradeMark(QStringLiteral(u"홍길동")), QStringLiteral(u"[6급] 홍길동"));
  EXPECT_TRUE(StartsWithGradeMark(QStringLiteral(u"[6급]홍")));
  EXPECT_FALSE(StartsWithGradeMark(QStringLiteral(u"홍 [6급]")));
}

}  // namespace
