// The settings window's arithmetic: the tab under a point, the tab captions and the
// page-key text, the frame growth a page asks for, the restart decision of OK, and the
// font chooser's sizes, scales, styles and preview tag.
#include <gtest/gtest.h>

#include "settings/font_scale_rules.h"
#include "settings/settings_host_rules.h"
#include "support/geometry_printers.h"

namespace {

// A width of 500 gives five tabs of 100 or four of 125. The pixel on a boundary belongs to neither
// neighbour: 99 is tab 1, 100 is 0 (no tab), 101 is tab 2. With four tabs 401 falls in the last
// one, which starts after 375. A point left of the window also gives 0.
TEST(SettingsHostRulesTest, ATabCoversItsWidthButNotItsBoundaryPixel) {
  const struct {
    int x;
    bool five;
    int tab;
  } cases[] = {{0, true, 1},   {99, true, 1},   {100, true, 0}, {101, true, 2},  {399, true, 4},
               {400, true, 0}, {401, true, 5},  {499, true, 5}, {500, true, 0},  {-1, true, 0},
               {124, false, 1}, {125, false, 0}, {126, false, 2}, {499, false, 4}, {401, false, 4}};
  for (const auto& c : cases) EXPECT_EQ(SettingsTabAt(c.x, 500, c.five), c.tab) << c.x << (c.five ? " of five" : " of four");
}

// Bit 1 alone and bit 2 alone each give a single caption; 3 gives the joined one, and so does 0.
// The flag of the announcement decides whether the F5 line is there at all.
TEST(SettingsHostRulesTest, ThePageTwoCaptionFollowsTheMainFunctionsAndTheAnnouncementTheTabs) {
  EXPECT_EQ(TalkNotePageCaption(1), QStringLiteral(u"대화"));
  EXPECT_EQ(TalkNotePageCaption(2), QStringLiteral(u"쪽지"));
  EXPECT_EQ(TalkNotePageCaption(3), QStringLiteral(u"대화/쪽지"));
  EXPECT_EQ(TalkNotePageCaption(0), QStringLiteral(u"대화/쪽지"));
  const auto captions = SettingsTabCaptions(3);
  EXPECT_EQ(PageKeyAnnouncement(captions, true),
            QStringLiteral(u"F1 기본\nF2 대화/쪽지\nF3 알림/소리\nF4 메뉴/퀵메뉴\nF5 고급"));
  EXPECT_EQ(PageKeyAnnouncement(SettingsTabCaptions(1), false),
            QStringLiteral(u"F1 기본\nF2 대화\nF3 알림/소리\nF4 메뉴/퀵메뉴"));
}

// Direction 1 compares the height and 0 the width; 2 changes nothing, even for a need of 900. The
// near edge moves out by d and the far edge by d + 1, so the result exceeds the need: 700 is 49
// more than 651, d is 25, and the new height is 727 - 25 = 702.
TEST(SettingsHostRulesTest, AFrameGrowsAroundItsCentreOnlyWhenTooSmall) {
  const CRect frame(100, 50, 600, 701);  // 500 x 651
  const struct {
    int direction;
    int need;
    CRect grown;
  } cases[] = {{1, 651, frame},
               {1, 600, frame},
               {1, 700, CRect(100, 25, 600, 727)},  // d = 25: top -25, bottom +26
               {1, 652, CRect(100, 49, 600, 703)},  // d = 1
               {0, 503, CRect(98, 50, 603, 701)},   // d = 2
               {0, 500, frame},
               {2, 900, frame}};
  for (const auto& c : cases) EXPECT_EQ(GrownFrameRect(frame, c.direction, c.need), c.grown) << c.direction << " " << c.need;
}

// There is one flag for each page and the fourth is the menu page. In generation 2 that flag alone
// asks for no restart, but it doesn't hide another one: {0, 0, 1, 1, 0} still restarts because of
// the third.
TEST(SettingsHostRulesTest, OnlyTheSecondGenerationLeavesTheMenuPageOutOfTheRestart) {
  EXPECT_FALSE(RestartNeeded(1, {0, 0, 0, 0, 0}));
  EXPECT_TRUE(RestartNeeded(1, {0, 0, 0, 1, 0}));
  EXPECT_TRUE(RestartNeeded(1, {0, 1, 0, 0, 0}));
  EXPECT_TRUE(RestartNeeded(1, {0, 0, 0, 0, 1}));
  EXPECT_FALSE(RestartNeeded(2, {0, 0, 0, 1, 0}));
  EXPECT_TRUE(RestartNeeded(2, {0, 0, 1, 1, 0}));
  EXPECT_TRUE(RestartNeeded(2, {0, 0, 0, 0, 1}));
}

TEST(FontScaleRulesTest, ScalesAndSizesGoBothWaysPerModeAndGeneration) {
  // Pixel mode, generation 1: 16 is 1.0.
  EXPECT_EQ(FirstGenerationSizeOfScale(1.0f, false), 16);
  EXPECT_FLOAT_EQ(FirstGenerationScaleOfSize(16, false), 1.0f);
  // 16 * 0.8125 is exactly 13, so no rounding is involved.
  EXPECT_EQ(FirstGenerationSizeOfScale(0.8125f, false), 13);
  // Point mode: 10 / 9 + 0.000005 shows 10 and gives itself back.
  const float tenPoints = static_cast<float>(10 / 9.0 + 0.000005);
  EXPECT_EQ(FirstGenerationSizeOfScale(tenPoints, true), 10);
  EXPECT_FLOAT_EQ(FirstGenerationScaleOfSize(10, true), tenPoints);
  // Generation 2 turns a size back with the rule it shows it by, in every mode.
  for (int size = 6; size <= 31; ++size)
    EXPECT_EQ(SecondGenerationSizeOfScale(SecondGenerationScaleOfSize(size)), size) << size;
  EXPECT_EQ(BaseFontSizeOfFace(QStringLiteral(u"돋움")), 8);
  EXPECT_FLOAT_EQ(BaseFontScaleOfFace(QStringLiteral(u"돋움")), 0.8f);
  EXPECT_FLOAT_EQ(BaseFontScaleOfFace(QStringLiteral(u"맑은 고딕")), 1.0f);
  EXPECT_EQ(FirstGenerationPreviewHeight(16, false), 10);
  EXPECT_EQ(FirstGenerationPreviewHeight(14, true), 14);
}

// The lists run in steps of one, as 6 to 31 makes 26 entries and 8 to 29 makes 22. The minimum and
// maximum count only in pixel mode with the base flag set, where 12 to 14 gives three entries and
// starts at the minimum; the third case passes the same limits in point mode and they have no
// effect.
TEST(FontScaleRulesTest, SizeListsPerModeAndTheirStartingEntries) {
  const struct {
    bool point, base;
    int min, max;
    int first, last, start;
    size_t count;
  } cases[] = {{true, false, 16, 20, 6, 31, 14, 26},  {false, false, 16, 20, 8, 29, 16, 22},
               {true, true, 12, 14, 6, 31, 14, 26},   {false, true, 12, 14, 12, 14, 12, 3}};
  for (const auto& c : cases) {
    const FontSizeList list = FirstGenerationSizes(c.point, c.base, c.min, c.max);
    // Fatal on purpose: front() and back() on an empty list would be undefined.
    ASSERT_EQ(list.sizes.size(), c.count);
    EXPECT_EQ(list.sizes.front(), c.first);
    EXPECT_EQ(list.sizes.back(), c.last);
    EXPECT_EQ(list.sizes[static_cast<size_t>(list.startIndex)], c.start);
  }
  EXPECT_TRUE(FirstGenerationSizes(false, true, 20, 16).sizes.empty()) << "a maximum below the minimum";
}

// The style index is a pair of bits, 1 for italic and 2 for bold, so both together are 3. Italic
// comes before bold in the arguments.
TEST(FontScaleRulesTest, StylesAndThePreviewTag) {
  int italic = 0, bold = 0;
  FontStyleFlags(3, &italic, &bold);
  EXPECT_EQ(italic, 1);
  EXPECT_EQ(bold, 1);
  EXPECT_EQ(FontStyleNames().at(3), QStringLiteral(u"굵게 기울임꼴"));
  EXPECT_EQ(FontStyleIndex(1, 1), 3);
  EXPECT_EQ(FontStyleIndex(0, 1), 2);
  EXPECT_EQ(FontStyleIndex(1, 0), 1);
  // The colour is written as one decimal number with red in the lowest byte: 1 + 2 * 256 + 3 *
  // 65536 = 197121. The scale has six decimals.
  EXPECT_EQ(FontPreviewTag(1.0f, RGB(1, 2, 3), 1, 1, QStringLiteral(u"굴림")),
            QStringLiteral(u"1.000000&197121&1&1&굴림"));
}

}  // namespace
