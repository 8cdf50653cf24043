// The recipients box's geometry over entries of known label widths: labels, the chip
// flow into rows, the more-marker, and the caret rules.
#include <gtest/gtest.h>

#include "notes/lists/recipients_layout.h"
#include "support/geometry_printers.h"

namespace {

using namespace recipients;

RecipientEntries Entries(const std::vector<int>& widths) {
  RecipientEntries entries;
  for (size_t i = 0; i < widths.size(); ++i) {
    auto e = std::make_unique<USERTYPEIDNAME>();
    e->isUser = 1;
    e->key = QStringLiteral("u%1").arg(i);
    e->labelWidth = widths[i];
    entries.push_back(std::move(e));
  }
  return entries;
}

TEST(RecipientsLayoutTest, LabelsCutAtAHashPastTheFirstCharacterThenDecodeTheReservedTokens) {
  const struct {
    const char16_t* name;
    bool cut;
    const char16_t* label;
  } cases[] = {
      {u"김철수#과장#인사팀", true, u"김철수"},
      {u"#전체", true, u"#전체"},
      {u"a{COMMA}b{SLASH}c{B_SLASH}d{AMPERSAND}e", true, u"a,b/c\\d&e"},
      {u"영업{COMMA}1팀#x", false, u"영업,1팀#x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeLabel(QString::fromUtf16(c.name), c.cut), QString::fromUtf16(c.label));
  }
  EXPECT_EQ(GroupKindOf("{GROUP_EXCLUDE}7"), 3);
  EXPECT_EQ(GroupKindOf("{GROUP_MY}7"), 2);
  EXPECT_EQ(GroupKindOf("{GROUP}7"), 1);
  EXPECT_EQ(GroupKindOf("7"), 1);
}

TEST(RecipientsLayoutTest, ChipsFlowIntoRowsAndOnlyTheFirstVisibleRowAndTheNextGetRectangles) {
  // Width 200, chips of 50 + 16: two to a row (4..70, 74..140), the third opens a row.
  RecipientEntries entries = Entries({50, 50, 50, 50, 50});
  Layout layout = LayOut(entries, 200, kChipMargin, 0, 0);
  EXPECT_EQ(layout.rowA, (std::vector<int>{0, 1}));
  EXPECT_EQ(layout.rowB, (std::vector<int>{2, 3}));
  EXPECT_EQ(layout.lastRow, 2);
  EXPECT_EQ(entries[0]->rect, CRect(4, 4, 70, 26));
  EXPECT_EQ(entries[1]->rect, CRect(74, 4, 140, 26));
  EXPECT_EQ(entries[2]->rect, CRect(4, 30, 70, 52));
  EXPECT_TRUE(entries[4]->rect.IsRectEmpty());
  EXPECT_EQ(layout.firstHidden, 4);

  // Scrolled past the end: the view comes back to the last two rows.
  layout = LayOut(entries, 200, kChipMargin, 5, 0);
  EXPECT_EQ(layout.newFirstVisibleRow, 1);
  layout = LayOut(entries, 200, kChipMargin, 1, 0);
  EXPECT_EQ(layout.rowA, (std::vector<int>{2, 3}));
  EXPECT_EQ(layout.rowB, (std::vector<int>{4}));
  EXPECT_EQ(layout.firstHidden, -1);
  // One row only: back to the top.
  RecipientEntries single = Entries({50});
  EXPECT_EQ(LayOut(single, 200, kChipMargin, 1, 0).newFirstVisibleRow, 0);
}

TEST(RecipientsLayoutTest, ALongLabelIsClippedAndTheMoreIconTakesTheLastChipOfTheSecondRowWhenShort) {
  RecipientEntries longOne = Entries({900});
  LayOut(longOne, 200, kChipMargin, 0, 0);
  EXPECT_EQ(longOne[0]->labelWidth, 200 - 16 - 8);
  EXPECT_EQ(longOne[0]->rect, CRect(4, 4, 196, 26));

  // Chips of 60 + 16 at width 200: two to a row; row B needs 2 x 80 = 160 beside the icon.
  const struct {
    int iconWidth;
    std::vector<int> rowB;
    int firstHidden;
  } cases[] = {{16, {2, 3}, 4}, {40, {2}, 3}};
  for (const auto& c : cases) {
    RecipientEntries entries = Entries({60, 60, 60, 60, 60, 60});
    const Layout layout = LayOut(entries, 200, kChipMargin, 0, c.iconWidth);
    EXPECT_EQ(layout.rowB, c.rowB) << c.iconWidth;
    EXPECT_EQ(layout.firstHidden, c.firstHidden) << c.iconWidth;
  }
}

TEST(RecipientsLayoutTest, TheCaretGoesBesideTheNearerEdgeOrAfterTheRowsEnd) {
  RecipientEntries entries = Entries({50, 50, 50});  // A: 4..70, 74..140; B: 4..70
  const Layout layout = LayOut(entries, 200, kChipMargin, 0, 0);
  const struct {
    CPoint point;
    std::optional<CPoint> caret;
  } cases[] = {
      {{80, 10}, CPoint(72, 4)},    // left half of the second chip
      {{107, 10}, CPoint(72, 4)},   // its middle counts as the left half
      {{130, 10}, CPoint(142, 4)},  // right half
      {{180, 10}, CPoint(142, 4)},  // past the end of row A, in row A
      {{180, 40}, CPoint(72, 30)},  // past the last chip, in row B
      {{0, 40}, CPoint(2, 30)},     // before the first chip of row B
      {{180, 60}, std::nullopt},    // below everything
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CaretFromPoint(entries, layout.firstHidden, c.point), c.caret) << c.point.x << "," << c.point.y;
  }
  // Beside the caret: at the start of row B the entry before is the end of row A.
  EXPECT_EQ(EntryBeforeCaret(entries, layout, CPoint(72, 4)), 0);
  EXPECT_EQ(EntryBeforeCaret(entries, layout, CPoint(2, 30)), 1);
  EXPECT_EQ(EntryBeforeCaret(entries, layout, CPoint(2, 4)), -1);
  EXPECT_EQ(EntryAfterCaret(entries, layout, CPoint(72, 4)), 1);
  EXPECT_EQ(EntryAfterCaret(entries, layout, CPoint(142, 4)), 2) << "right of row A: the first chip of row B";
  EXPECT_EQ(EntryAfterCaret(entries, layout, CPoint(72, 30)), -1);
}

}  // namespace
