// Rows, cells, sort, find, selection and the row under a point of the owner-drawn list.
#include <gtest/gtest.h>

#include "common/critical_section.h"
#include "common/site_values.h"
#include "platform/window/virtual_keys.h"
#include "ui/list/list_fixture.h"

namespace {

using listtest::ListTest;

class ListRowsTest : public ListTest {
 protected:
  // Keys noted with qv::NoteKeyDown live outside the fixture; without the reset, a failed ASSERT
  // in ClickRuleTable could leave Shift or Ctrl held for the next test.
  void TearDown() override {
    qv::ResetKeyStates();
    ListTest::TearDown();
  }
  std::vector<CString> Column(int column) {
    std::vector<CString> out;
    for (int i = 0; i < list_.GetRowCount(); ++i) out.push_back(list_.GetItemText(i, column));
    return out;
  }
  // A transcript row: cell 0 sender or marker, 2 the message, 5 "0" for a chat line.
  void AddChatLine(const char16_t* sender, const char16_t* message, const char16_t* kind = u"0") {
    // -1 appends. The 6 must match the number of texts that follow, which puts kind into cell 5.
    list_.AddRow(-1, 6, sender, u"", message, u"", u"", kind);
  }
};

TEST_F(ListRowsTest, AddRowAppendsInsertsAndStopsAtANullText) {
  MakeList();
  list_.AddRow(-1, 2, u"b", u"1");
  list_.AddRow(0, 2, u"a", u"2");
  list_.AddRow(99, 2, u"c", u"3");
  // Inserting at 1 pushes b and c down. The count promises four texts, but the null second one
  // ends the row after its first cell.
  ULRow* shortRow = list_.AddRow(1, 4, u"x", static_cast<const char16_t*>(nullptr), u"never", u"never");
  EXPECT_EQ(Column(0), (std::vector<CString>{"a", "x", "b", "c"}));
  EXPECT_EQ(shortRow->size(), 1u);
  EXPECT_EQ(CellOf(shortRow, 0)->displayText, "");
  EXPECT_EQ(CellOf(shortRow, 0)->value1, 0);
  EXPECT_THROW(list_.GetItemText(1, 1), CInvalidArgException);
  EXPECT_THROW(list_.GetItemText(4, 0), CInvalidArgException);
  // Unlike GetItemText, this setter accepts -1 for the last row, here row 3, and silently skips a
  // missing row or cell.
  list_.SetItemDisplayText(-1, 0, "shown");
  list_.SetItemDisplayText(7, 0, "ignored");
  list_.SetItemDisplayText(1, 3, "ignored");
  EXPECT_EQ(list_.GetCell(3, 0)->displayText, "shown");
}

// A row made in one block keeps its cells in order when a cell of its own is added
// past its room, and deleting it frees each cell once (the sanitizer build checks).
TEST(ListRowBlockTest, ACellAddedPastTheBlockKeepsTheRowWhole) {
  ULRow* row = NewListRow(3);
  for (size_t i = 0; i < row->size(); ++i) (*row)[i]->text = QString::number(i);
  // Allocated apart from the block of three. After push_back the row owns it and DeleteListRow
  // frees it, so it must not be deleted here.
  auto* added = new ULItem;
  added->text = "3";
  row->push_back(added);
  ASSERT_EQ(row->size(), 4u);
  std::vector<CString> texts;
  for (const ULItem* cell : *row) texts.push_back(cell->text);
  EXPECT_EQ(texts, (std::vector<CString>{"0", "1", "2", "3"}));
  EXPECT_TRUE(row->InBlock((*row)[2]));
  EXPECT_FALSE(row->InBlock(added));
  EXPECT_THROW(CellOf(row, 4), CInvalidArgException);
  DeleteListRow(row);
}

TEST_F(ListRowsTest, SortIsStableBothWaysByCodeUnits) {
  MakeList();
  const char16_t* keys[] = {u"b", u"a", u"b", u"a", u"B", u"가"};
  // Column 1 keeps the insertion number, which shows how rows with equal keys are ordered.
  for (int i = 0; i < 6; ++i) list_.AddRow(-1, 2, keys[i], QString::number(i).utf16());
  list_.Sort(0, FALSE);
  EXPECT_EQ(Column(1), (std::vector<CString>{"4", "1", "3", "0", "2", "5"}));  // "B" < "a" < "b" < "가"
  list_.Sort(0, TRUE);
  // Descending is not the ascending result read backwards: that would be 5 2 0 3 1 4, while here
  // the equal keys still stand as 0 before 2 and 1 before 3.
  EXPECT_EQ(Column(1), (std::vector<CString>{"5", "0", "2", "1", "3", "4"}));
  // The high 16 bits are flags: column 0 still.
  list_.Sort(0x10000, FALSE);
  EXPECT_EQ(Column(0).front(), "B");
}

TEST_F(ListRowsTest, SortWithAMissingColumnRaisesAndKeepsTheOrderAndTheLock) {
  MakeList();
  list_.AddRow(-1, 2, u"b", u"x");
  // This row has no column 1, so the sort below throws even though the other row could supply a
  // key.
  list_.AddRow(-1, 1, u"a");
  EXPECT_THROW(list_.Sort(1, FALSE), CInvalidArgException);
  EXPECT_THROW(list_.Sort(-1, FALSE), CInvalidArgException);
  EXPECT_EQ(Column(0), (std::vector<CString>{"b", "a"}));
  EXPECT_FALSE(GETSINGLE(CCS).IsHeld());
  list_.Sort(0, FALSE);
  EXPECT_EQ(Column(0), (std::vector<CString>{"a", "b"}));
}

TEST_F(ListRowsTest, ChatLineFindSkipsMarkersAndPrefixesAndStartsAtTheFirstRow) {
  MakeList();
  AddChatLine(u"kim", u"<FONT face=x>hello there");         // 0
  AddChatLine(u"%date%", u"hello date");                      // 1 marker
  AddChatLine(u"lee", u"<REPLY quoted hello!#%>no match");   // 2 the keyword only in the quote
  AddChatLine(u"%system%", u"hello system");                  // 3 marker
  AddChatLine(u"park", u"hello again", u"1");                 // 4 not a chat line
  AddChatLine(u"choi", u"<FONT a><REPLY x!#%>say hello");    // 5
  list_.SetHighlightKeyword("hello", 2);
  EXPECT_EQ(list_.FindNextMatch(2), 0);  // no remembered match: row 0 is searched too
  // The search goes on after row 0 and passes rows 1 to 4: two markers, a match found only inside
  // the quote, and a row whose kind is 1.
  EXPECT_EQ(list_.FindNextMatch(2), 5);
  EXPECT_EQ(list_.FindNextMatch(2), -1);
  // A failed search neither wraps round nor forgets the match, so searching backwards goes on from
  // row 5.
  EXPECT_EQ(list_.GetLastMatch(), 5);
  EXPECT_EQ(list_.FindPrevMatch(2), 0);
  list_.SetHighlightKeyword("HELLO", 2);  // forgets the match
  EXPECT_EQ(list_.FindPrevMatch(2), -1);
  qv::SiteValues().Set(&SiteEditionValues::caseInsensitiveFind, true);
  EXPECT_EQ(list_.FindPrevMatch(2), 5);  // starts at the last row
  qv::SiteValues().Set(&SiteEditionValues::caseInsensitiveFind, false);
  // Another column: a plain substring test.
  list_.SetHighlightKeyword("ar", 0);
  // Row 4 (park) is found although its kind is 1, since the chat line rules do not apply to column
  // 0.
  EXPECT_EQ(list_.FindNextMatch(0), 4);
}

TEST_F(ListRowsTest, CountKeywordMatchesReadsTheStoredLines) {
  MakeList();
  list_.SetHighlightKeyword("cat", 0);
  CStringTable lines;
  // Stored lines are laid out differently from list rows: the marker is cell 1 and the message
  // cell 5.
  auto line = [&](const char* marker, const char* message) {
    lines.AddRow(CStringArray{"id", marker, "", "", "", message});
  };
  line("kim", "a cat");
  line("%date%", "cat");
  line("lee", "ATTACH://cat.png");                  // an attachment line
  line("lee", "<REPLY ATTACH://x!#%>cat reply");    // a reply to one counts
  line("kim", "<FONT x>dog");
  line("kim", "<FONT x>cat food");
  // The three are a cat, cat reply and cat food. The date marker and the plain attachment line are
  // skipped although both contain the keyword.
  EXPECT_EQ(list_.CountKeywordMatches(2, lines), 3);
  EXPECT_EQ(list_.CountKeywordMatches(1, lines), 0);
  EXPECT_EQ(list_.CountKeywordMatches(2, CStringTable()), 0);
}

struct ClickCase {
  const char* name;
  std::vector<int> before;  // selected rows
  int anchor;
  UINT key;                 // 0, VK_SHIFT, VK_LCONTROL or VK_RCONTROL held
  int row;
  std::vector<int> after;
  int anchorAfter;
  bool posted;
};

TEST_F(ListRowsTest, ClickRuleTable) {
  MakeList();
  AddRows(6);
  const ClickCase cases[] = {
      {"plain click", {1, 2}, 1, 0, 4, {4}, 4, true},
      {"shift extends from the anchor", {1}, 1, VK_SHIFT, 4, {1, 2, 3, 4}, 1, false},
      {"shift upwards", {4}, 4, VK_SHIFT, 2, {2, 3, 4}, 4, false},
      {"shift without anchor is a plain click", {}, -1, VK_SHIFT, 3, {3}, 3, true},
      {"left ctrl adds", {1}, 1, VK_LCONTROL, 3, {1, 3}, 3, false},
      {"left ctrl removes a selected row", {1, 3}, 1, VK_LCONTROL, 3, {1}, 3, false},
      {"right ctrl is a plain click", {1, 3}, 1, VK_RCONTROL, 3, {3}, 3, true},
      {"a press in text selects nothing", {2}, 2, 0, -1, {}, -1, true},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    list_.ClearSelectionAndAnchor();
    if (c.anchor >= 0) {
      // SelectSingleRow sets the anchor, and ClearSelection drops the selection but keeps the
      // anchor, so a case can name the two independently.
      list_.SelectSingleRow(c.anchor);
      list_.ClearSelection();
    }
    for (int row : c.before) list_.AddToSelection(row);
    qv::ResetKeyStates();
    if (c.key == VK_SHIFT) qv::NoteKeyDown(VK_SHIFT, qv::KeySide::kLeft);
    if (c.key == VK_LCONTROL) qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
    if (c.key == VK_RCONTROL) qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kRight);
    parent_.Forget();
    EXPECT_TRUE(list_.OnSelecting(c.row, 0));
    EXPECT_EQ(list_.GetSelectedRows(), c.after);
    // Ctrl moves the anchor to the clicked row even when that click deselects it; Shift leaves an
    // existing anchor where it was.
    EXPECT_EQ(list_.GetAnchorRow(), c.anchorAfter);
    // The notice is posted, not sent, so it arrives only once messages are pumped; the same wait
    // lets an unexpected one show up.
    listtest::PumpFor(20);
    const auto posts = parent_.Of(UM_LIST_SELECT);
    ASSERT_EQ(posts.size(), c.posted ? 1u : 0u);
    if (c.posted) {
      EXPECT_EQ(static_cast<int>(posts[0].wParam), c.row);
      EXPECT_EQ(static_cast<HWND>(posts[0].lParam), list_.m_hWnd);
    }
  }
}

TEST_F(ListRowsTest, SelectAllListsEveryRowOnce) {
  MakeList();
  AddRows(4);
  list_.SelectSingleRow(1);
  list_.AddToSelection(3);
  EXPECT_FALSE(list_.AddToSelection(3));
  list_.SelectAll();
  EXPECT_EQ(list_.GetSelectedRows(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list_.GetSelectionBound(TRUE), 0);
  EXPECT_EQ(list_.GetSelectionBound(FALSE), 3);
  EXPECT_EQ(View().GetTextRangeFirst(), 0);
  EXPECT_EQ(View().GetTextRangeLast(), 3);
}

TEST_F(ListRowsTest, HitTestRowTable) {
  MakeList();
  AddRows(3, 30);  // rows 0-30, 30-60, 60-90
  View().SetContentHeight(1000, FALSE);
  // The bottom edge belongs to the row above: y 30 still hits row 0 and 31 is the first of row 1.
  // Below 90 there is no row.
  const std::pair<int, int> cases[] = {{0, 0}, {29, 0}, {30, 0}, {31, 1}, {60, 1}, {61, 2}, {90, 2}, {91, -1}};
  for (const auto& [y, row] : cases) EXPECT_EQ(list_.HitTestRow(5, y), row) << "y " << y;
  // Scrolled by 35 pixels, the view's top lies in the second row.
  View().ScrollTo(0, 35);
  ASSERT_EQ(list_.GetScrollOffset(), 35);
  EXPECT_EQ(list_.HitTestRow(5, 0), 1);
}

TEST_F(ListRowsTest, RemovalMovesEveryRememberedIndex) {
  MakeList();
  AddRows(6);
  list_.SelectSingleRow(4);
  list_.AddToSelection(2);
  list_.AddToSelection(1);
  list_.SendMessage(UM_LIST_HOVER, 5, 0);
  list_.SetHighlightKeyword("row 3", 0);
  ASSERT_EQ(list_.FindNextMatch(0), 3);
  list_.removeItem(2);
  EXPECT_EQ(list_.GetRowCount(), 5);
  EXPECT_EQ(list_.GetItemText(2, 0), "row 3");
  EXPECT_EQ(list_.GetSelectedRows(), (std::vector<int>{3, 1}));  // 2 dropped, 4 moved up
  EXPECT_EQ(list_.GetAnchorRow(), 3);
  // The first bound is the first entry in selection order, not the lowest row: the selection is 3,
  // 1 and the answer is 3.
  EXPECT_EQ(list_.GetSelectionBound(TRUE), 3);
  EXPECT_EQ(list_.GetHoverRow(), 4);
  EXPECT_EQ(list_.GetLastMatch(), 2);
  // Removing the anchor row itself forgets it; a negative row does nothing; past the end raises.
  list_.removeItem(3);
  EXPECT_EQ(list_.GetAnchorRow(), -1);
  EXPECT_EQ(list_.GetSelectedRows(), (std::vector<int>{1}));
  list_.removeItem(-1);
  EXPECT_EQ(list_.GetRowCount(), 4);
  // Four rows are left, so 4 is the first index past the end. The throw must release the lock and
  // remove nothing.
  EXPECT_THROW(list_.removeItem(4), CInvalidArgException);
  EXPECT_FALSE(GETSINGLE(CCS).IsHeld());
  EXPECT_EQ(list_.GetRowCount(), 4);
  EXPECT_EQ(list_.ClearAllItems(FALSE), 0);
  EXPECT_EQ(list_.GetRowCount(), 0);
}

}  // namespace

namespace {

// Tree rows: id, parent, name, text, kind, order, depth.
TEST_F(ListRowsTest, FindRowTellsGroupRowsFromUserRowsAndDepthReadsTheFirstRowOfAnId) {
  list_.AddRow(-1, 7, u"D1", u"0", u"총무", u"2", u"6", u"1", u"0");
  list_.AddRow(-1, 7, u"lee", u"D1", u"이서연#과장", u"", u"1", u"1", u"1");
  list_.AddRow(-1, 7, u"D2", u"D1", u"인사", u"0", u"8", u"2", u"1");
  list_.AddRow(-1, 7, u"lee", u"D2", u"이서연#과장", u"", u"1", u"1", u"2");
  list_.AddRow(-1, 7, u"D3", u"D2", u"채용", u"0", u"10", u"1", u"2");  // "10" sorts below "6"
  struct Case {
    const char* id;
    const char* parent;
    BOOL groups;
    int row;
  };
  // With groups TRUE and no parent, the kind decides: D2 (8) is found, lee (1) is not, and neither
  // is D3, because 10 compares below 6 as text. Naming the right parent finds D3 all the same.
  // With groups FALSE both id and parent must match.
  const Case cases[] = {
      {"lee", "D2", FALSE, 3}, {"lee", "D1", FALSE, 1}, {"lee", "D3", FALSE, -1}, {"D2", "", TRUE, 2},
      {"lee", "", TRUE, -1},   {"D3", "", TRUE, -1},    {"D3", "D2", TRUE, 4},    {"D1", "0", FALSE, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(list_.FindRow(c.id, c.parent, c.groups), c.row) << c.id << " under " << c.parent;
  }
  EXPECT_EQ(list_.GetRowDepth("0"), -1);
  // lee stands in row 1 at depth 1 and in row 3 at depth 2; the first row counts. An id found in
  // no row gives -2, while 0 has its own answer, -1.
  EXPECT_EQ(list_.GetRowDepth("lee"), 1);
  EXPECT_EQ(list_.GetRowDepth("D3"), 2);
  EXPECT_EQ(list_.GetRowDepth("kim"), -2);
}

}  // namespace
