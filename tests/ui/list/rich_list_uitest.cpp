// The option list over a real window with the generated skin and the fixed-metrics
// font: row heights, hot fields and label tips of a painting pass, clicks that must
// start and end on one mark, the keys over hidden and fixed rows, the spoken texts
// and the owner's look-ups.
#include "ui/list/rich_list.h"

#include <gtest/gtest.h>

#include "common/display_text_replacements.h"
#include "common/site_values.h"
#include "platform/window/virtual_keys.h"
#include "ui/list/list_fixture.h"

namespace {

CString Q(const char16_t* s) { return QString::fromUtf16(s); }

// Holds one option list in a parent window. The helpers add rows, force a painting pass and send
// the messages of mouse and keyboard, so a test reads as a user's actions. Site values are shared
// by the whole program, so TearDown puts the defaults back.
class RichListTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, qvtest::kFixedFace);
  }
  void TearDown() override {
    list_.DestroyWindow();
    parent_.DestroyWindow();
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  void Make(int width = 300) {
    ASSERT_TRUE(parent_.Make(400, 500));
    ASSERT_TRUE(list_.Create("options", CRect(0, 0, width, 480), &parent_, 100, RGB(255, 255, 255),
                             "scrollbar_alpha.png", TRUE, FALSE, FALSE, FALSE, 16));
    list_.MoveWindow(0, 0, width, 480);
  }
  // A row without choices is a yes/no row with "Y" or "N" as its value. The marker "[H]" hides a
  // row and "[D]" fixes it so that it cannot be changed.
  void YesNo(const char* key, const char* value, const char* marker = "", const char16_t* label = u"알림 받기") {
    list_.AddJoinedRow(key, "", Q(label), {}, value, marker);
  }
  // Each choice is written as value, backslash, label: "1\\하나" stores "1" and shows "하나".
  void Choices(const char* key, const CStringArray& choices, const char* value, const char* marker = "") {
    list_.AddJoinedRow(key, "", Q(u"보기 방식"), choices, value, marker);
  }
  // Hot fields and label tips are the result of a painting pass, so tests paint after adding rows
  // and before they look at either.
  void Paint() { list_.RequestRedraw(TRUE); }
  // Returns copies, so a field taken before a click can still be used after the list has painted
  // again.
  std::vector<RICH_LIST_FIELD> FieldsOf(int row) const {
    std::vector<RICH_LIST_FIELD> fields;
    for (const RICH_LIST_FIELD& f : list_.HotFields())
      if (f.row == row) fields.push_back(f);
    return fields;
  }
  // These messages carry x and y in separate parameters, not packed into one.
  void Press(int x, int y) { list_.SendMessage(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(x), y); }
  void Release(int x, int y) { list_.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(x), y); }
  void Click(const RICH_LIST_FIELD& f) {
    Press(f.left + 1, f.top + 1);
    Release(f.left + 1, f.top + 1);
  }
  // Keys go to the inner scroll view, as they would from a real keyboard, and reach the list from
  // there.
  void Key(UINT key) { list_.GetScrollView()->SendMessage(WM_KEYDOWN, key, 0); }
  CString Value(const char* key) const { return list_.GetColumn5ByKey(key); }
  void MakeCurrent(int row) {
    list_.SelectSingleRow(row);
    Paint();
  }

  listtest::RecordingParent parent_;
  CRichList list_;
};

TEST_F(RichListTest, RowHeightsFollowTheChoicesAndTheHiddenMarker) {
  Make();
  YesNo("a", "Y");
  Choices("b", {"1\\하나", "2\\둘", "3\\셋"}, "1");
  YesNo("c", "N", "[H]");
  Choices("d", {"1\\하나", "2\\둘", "3\\셋"}, "1", "[H]");
  // A yes/no row is 32 high; three choices add 22 each, which makes 98. Hidden rows are 0 high
  // with or without choices.
  const int expected[] = {32, 32 + 3 * 22, 0, 0};
  for (int row = 0; row < 4; ++row) EXPECT_EQ(list_.GetRowHeight(nullptr, row), expected[row]) << row;
  Paint();
  EXPECT_TRUE(FieldsOf(2).empty()) << "a hidden row is never drawn";
  EXPECT_EQ(FieldsOf(1).size(), 3u) << "one radio mark per choice";
}

TEST_F(RichListTest, MarksChangeOnlyWhenPressAndReleaseFallOnOne) {
  Make();
  YesNo("check", "N");
  Choices("radio", {"L\\왼쪽", "R\\오른쪽"}, "L");
  YesNo("fixed", "N", "[D]");
  YesNo("odd", "maybe");
  Paint();
  ASSERT_EQ(FieldsOf(0).size(), 1u);
  ASSERT_EQ(FieldsOf(1).size(), 2u);
  EXPECT_TRUE(FieldsOf(2).empty()) << "a fixed row has no hot fields";
  EXPECT_TRUE(FieldsOf(3).empty()) << "an odd yes/no value shows the list icon, nothing to click";
  const RICH_LIST_FIELD check = FieldsOf(0)[0];
  const RICH_LIST_FIELD left = FieldsOf(1)[0], right = FieldsOf(1)[1];
  EXPECT_EQ(check.isCheckMark, 1);
  EXPECT_EQ(left.selected, 1);
  EXPECT_EQ(right.selected, 0);
  EXPECT_GT(right.right - right.left, 16) << "the label is part of the radio's field";

  // "L" is already chosen, so only the release over the other mark could change the value.
  Press(left.left + 1, left.top + 1);
  Release(right.left + 1, right.top + 1);
  EXPECT_EQ(Value("radio"), QStringLiteral("L")) << "pressed on one mark, released on another";
  Press(5, 5);  // empty space
  Release(right.left + 1, right.top + 1);
  EXPECT_EQ(Value("radio"), QStringLiteral("L"));
  Click(right);
  EXPECT_EQ(Value("radio"), QStringLiteral("R"));
  // The check mark's field was copied before the radio click; it still fits because no row has
  // changed its height.
  Click(check);
  EXPECT_EQ(Value("check"), QStringLiteral("Y"));
  Paint();
  Click(FieldsOf(0)[0]);
  EXPECT_EQ(Value("check"), QStringLiteral("N"));

  // The first parameter is the row: 2 is fixed, 0 is the check row and 1 the radio row.
  list_.SendMessage(UM_LIST_DOUBLE_CLICK, 2, 0);
  EXPECT_EQ(Value("fixed"), QStringLiteral("N")) << "a fixed row ignores double clicks";
  list_.SendMessage(UM_LIST_DOUBLE_CLICK, 0, 0);
  EXPECT_EQ(Value("check"), QStringLiteral("Y"));
  list_.SendMessage(UM_LIST_DOUBLE_CLICK, 1, 0);
  EXPECT_EQ(Value("radio"), QStringLiteral("R")) << "only yes/no rows toggle on a double click";
}

TEST_F(RichListTest, KeysSkipHiddenRowsAndLeaveFixedRowsAlone) {
  Make();
  YesNo("hidden0", "N", "[H]");
  YesNo("check", "N");
  YesNo("fixed", "N", "[D]");
  Choices("two", {"a\\가", "b\\나"}, "a");
  Choices("three", {"x\\하나", "noslash", "z\\셋"}, "x");
  YesNo("hidden5", "N", "[H]");
  YesNo("hidden6", "N", "[H]");

  MakeCurrent(1);
  // There is no visible row above row 1, so the search runs out at the first row even though that
  // one is hidden. End and Down below run out at the last row in the same way.
  Key(VK_UP);
  EXPECT_EQ(list_.GetCurrentRow(), 0) << "Up from row 1 over a hidden row 0 stops at row 0";
  EXPECT_EQ(list_.GetSelectionBound(TRUE), 0);
  Key(VK_END);
  EXPECT_EQ(list_.GetCurrentRow(), 6);
  Key(VK_HOME);
  EXPECT_EQ(list_.GetCurrentRow(), 0);
  MakeCurrent(4);
  Key(VK_DOWN);
  EXPECT_EQ(list_.GetCurrentRow(), 6) << "only hidden rows follow: the last row";
  MakeCurrent(2);
  Key(VK_DOWN);
  EXPECT_EQ(list_.GetCurrentRow(), 3);

  const struct {
    int row;
    UINT key;
    const char* rowKey;
    const char* value;
  } cases[] = {
      {1, VK_SPACE, "check", "Y"},   {1, VK_RETURN, "check", "N"}, {2, VK_SPACE, "fixed", "N"},
      {2, '1', "fixed", "N"},        {3, '2', "two", "b"},         {3, '3', "two", "b"},  // beyond the choices
      {4, '2', "three", "x"},        {4, '3', "three", "z"},       {3, VK_SPACE, "two", "b"},
  };
  for (const auto& c : cases) {
    MakeCurrent(c.row);
    Key(c.key);
    EXPECT_EQ(Value(c.rowKey), QString::fromLatin1(c.value)) << c.rowKey << " key " << c.key;
  }
  // The result tells whether the list takes the key for itself. A digit counts as taken even when
  // the current row, here one with two choices, has no such place.
  EXPECT_FALSE(list_.OnListKeyDown(VK_LEFT));
  EXPECT_TRUE(list_.OnListKeyDown('5'));
}

TEST_F(RichListTest, LabelTipsForLabelsThatDoNotFitOrServicesBeingPrepared) {
  // The narrow width makes the one long label overflow while the short ones still fit.
  Make(200);
  YesNo("short", "N", "", u"짧음");
  YesNo("long", "N", "", u"아주 긴 설명이 붙은 옵션 이름입니다 정말로");
  YesNo("fixed", "N", "[D]", u"고정");
  Paint();
  ASSERT_EQ(list_.LabelTips().size(), 1u);
  EXPECT_EQ(list_.LabelTips()[0].row, 1);
  EXPECT_EQ(list_.LabelTips()[0].text, Q(u"아주 긴 설명이 붙은 옵션 이름입니다 정말로"));
  EXPECT_TRUE(list_.LabelTips()[0].secondText.isEmpty());

  // With this value set, a row gets a tip even if its label fits. The new tips appear only after
  // the next painting pass.
  qv::SiteValues().Set(&SiteEditionValues::preparingServices, 1);
  Paint();
  ASSERT_EQ(list_.LabelTips().size(), 2u) << "every normal row, not the fixed one";
  // The notice is followed by twelve spaces, which are part of the expected text.
  for (const TOOLTIP_FIELD& tip : list_.LabelTips())
    EXPECT_EQ(tip.secondText, Q(u"서비스 준비중입니다.") + QString(12, QLatin1Char(' ')));
}

TEST_F(RichListTest, SpokenTextsOfCheckAndChoiceRows) {
  Make();
  YesNo("check", "Y", "", u"소리");
  Choices("radio", {"s\\작게", "plain", "l\\크게"}, "l");
  Choices("unknown", {"s\\작게"}, "zz");
  YesNo("fixed", "Y", "[D]");
  Paint();
  EXPECT_EQ(list_.SpokenTextOf(0), Q(u"소리 선택됨"));
  // The chosen option is spoken by its label, then all choices are listed with their place from 1.
  // A choice without a backslash, "plain", is read whole.
  EXPECT_EQ(list_.SpokenTextOf(1),
            Q(u"보기 방식\n선택된 옵션 : 크게\n옵션 목록은 다음과 같습니다\n1 : 작게\n2 : plain\n3 : 크게\n"));
  // No choice has the value "zz", so the stored value itself is spoken.
  EXPECT_EQ(list_.SpokenTextOf(2), Q(u"보기 방식\n선택된 옵션 : zz\n옵션 목록은 다음과 같습니다\n1 : 작게\n"));
  EXPECT_TRUE(list_.SpokenTextOf(3).isEmpty()) << "a fixed row has no mark to speak about";
  Click(FieldsOf(0)[0]);
  Paint();
  EXPECT_EQ(list_.SpokenTextOf(0), Q(u"소리 선택 안됨"));
}

TEST_F(RichListTest, TheOwnersLookUps) {
  Make();
  // Each entry holds the old and the new wording with a tab between them. It is set before the row
  // is added.
  qv::SiteValues().With([](SiteEditionValues& v) { v.displayTextReplacements = {Q(u"직책\t직위")}; });
  list_.AddJoinedRow("pos", "second", Q(u"표시"), {Q(u"1\\직책 표시"), Q(u"2\\없음")}, "1", "");
  YesNo("fixed", "N", "[D]");
  // Column 3 holds the choices joined with a slash, the replacement applied to the label and the
  // value before the backslash untouched; column 4 holds their number as text.
  EXPECT_EQ(list_.GetItemText(0, 3), Q(u"1\\직위 표시/2\\없음"));
  EXPECT_EQ(list_.GetItemText(0, 4), QStringLiteral("2"));
  EXPECT_EQ(list_.GetColumn5ByKey("pos"), QStringLiteral("1"));
  EXPECT_EQ(list_.GetColumn6ByKey("fixed"), QStringLiteral("[D]"));
  EXPECT_TRUE(list_.GetColumn5ByKey("nobody").isEmpty());
  CStringArray keys, values;
  // The two lists run in parallel, one entry per row, and fixed rows are included.
  EXPECT_EQ(list_.CollectKeysAndValues(keys, values), 2);
  EXPECT_EQ(keys, (CStringArray{"pos", "fixed"}));
  EXPECT_EQ(values, (CStringArray{"1", "N"}));
}

}  // namespace
