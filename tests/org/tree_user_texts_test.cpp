// The texts and numbers of the tree's user and call commands: the questions about a
// target user (with and without a position), the call questions, the conference
// layouts at their limits and the own-status menu built from a STATUS value.
#include <gtest/gtest.h>

#include "org/tree_menu_items.h"
#include "org/tree_user_texts.h"

namespace {

const CString kAddMe = QStringLiteral(u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n그룹등록을 요청했습니다.");

TEST(TreeUserTextsTest, TargetQuestionsTakeThePositionOnlyWhenThereIsOne) {
  struct Case {
    const char* name;
    const char* suffix;
    const char16_t* expected;
  };
  const Case cases[] = {
      {"이서연#본부장", "", u"대상자 : 이서연 [본부장]\t상대방에게\n그룹등록을 요청했습니다."},
      {"이서연#본부장", " 외 1명", u"대상자 : 이서연 [본부장] 외 1명\t상대방에게\n그룹등록을 요청했습니다."},
      {"이서연", " 외 2명", u"대상자 : 이서연  외 2명\t상대방에게\n그룹등록을 요청했습니다."},
      {"이서연#", "", u"대상자 : 이서연 \t상대방에게\n그룹등록을 요청했습니다."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillTargetTemplate(kAddMe, QString::fromUtf8(c.name), QString::fromUtf8(c.suffix)),
              QString::fromUtf16(c.expected))
        << c.name << c.suffix;
  }
}

TEST(TreeUserTextsTest, CallQuestionsFillBothNumbersAndBreakLines) {
  EXPECT_EQ(FillCallQuestion(QStringLiteral(u"[USERNAME]님께<BR><CALLING_USER> → <CALLED_USER>"),
                             QStringLiteral(u"이서연"), "1234", "4567"),
            QStringLiteral(u"이서연님께\n4567 → 1234"));
  EXPECT_EQ(FillCallQuestion(QStringLiteral(u"[USERNAME]님께 전화를 거시겠습니까?"), QStringLiteral(u"박지훈"), "", ""),
            QStringLiteral(u"박지훈님께 전화를 거시겠습니까?"));
}

TEST(TreeUserTextsTest, ConferenceLayoutsFollowTheNumberOfOthersUpToTheLimits) {
  struct Case {
    bool video;
    int others;
    bool allowed;
    int layout;
  };
  const Case cases[] = {{true, 0, true, 0},   {true, 1, true, 1},   {true, 2, true, 2},   {true, 3, true, 2},
                        {true, 4, true, 3},   {true, 5, true, 3},   {true, 6, false, -1}, {false, 1, true, 4},
                        {false, 29, true, 4}, {false, 30, false, -1}};
  for (const Case& c : cases) {
    int layout = -1;
    EXPECT_EQ(ConferenceLayout(c.video, c.others, layout), c.allowed) << c.video << " " << c.others;
    EXPECT_EQ(layout, c.layout) << c.video << " " << c.others;
  }
}

TEST(TreeUserTextsTest, TheStatusMenuFollowsTheStatusValue) {
  const CStringArray names{"오프라인", "온라인", "자리비움", "다른용무", "통화중", "회의중"};
  auto described = [&](const CString& setting) {
    std::vector<std::pair<CString, UINT>> out;
    for (const StatusMenuEntry& entry : StatusMenuEntries(setting, names)) out.emplace_back(entry.text, entry.command);
    return out;
  };
  using treemenu::kStatusAway, treemenu::kStatusBusy, treemenu::kStatusMeeting, treemenu::kStatusOffline,
      treemenu::kStatusOnline, treemenu::kStatusPhone;
  using Menu = std::vector<std::pair<CString, UINT>>;
  EXPECT_EQ(described(CString()),
            (Menu{{"온라인", kStatusOnline}, {"자리비움", kStatusAway}, {"회의중", kStatusMeeting},
                  {"다른용무", kStatusBusy}, {"통화중", kStatusPhone}, {"오프라인", kStatusOffline}}));
  // Each entry: its own index names it, the position places it, the code picks the command.
  EXPECT_EQ(described("x|1|0,x|0|1,x|2|2"), (Menu{{"온라인", kStatusOnline}, {"오프라인", kStatusOffline},
                                                   {"자리비움", kStatusAway}}));
  // Positions outside the list, missing pieces and codes past 5 leave their entries out.
  EXPECT_EQ(described("x|5|1,x|0|2,x|1,x|1|9"), (Menu{{"온라인", kStatusAway}}));
  EXPECT_EQ(StatusOfMenuCommand(kStatusMeeting), 5);
  EXPECT_EQ(StatusOfMenuCommand(32999), -1);
}

}  // namespace
