// The users tab's sort button: the menu each layout builds (its entries, wording
// switches and the mark of the current order) and what a choice does to the result
// list; a dismissed menu changes nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMenu>

#include "platform/menu.h"
#include "users/sub_user_view.h"
#include "users/tab/sort_menu.h"
#include "users/users_tab_fixture.h"

namespace {

// Tests the sort menu in parts and then as a whole. The builder fills a bare popup menu that is
// read back into comparable rows, and the choice function is called directly to see which state
// follows from an id. The last test presses the page's button, lets a hook answer the popup, and
// reads the sorted columns and the stored state. Menu ids join these parts: the id an entry is
// built with is the one a choice is judged by.
struct MenuRow {
  UINT id;
  CString text;
  bool checked;
  bool disabled;
  bool operator==(const MenuRow&) const = default;
};

// Entries are read by position, so their order is compared as well as their content. The texts and
// flags are copied into the rows, which outlive the menu.
std::vector<MenuRow> Rows(bool secondGeneration, const UsersSortState& state) {
  CMenu menu;
  menu.CreatePopupMenu();
  BuildUsersSortMenu(menu, secondGeneration, state);
  std::vector<MenuRow> rows;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT flags = menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    rows.push_back({menu.GetMenuItemID(i), menu.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION),
                    (flags & MF_CHECKED) != 0, (flags & MF_DISABLED) != 0});
  }
  return rows;
}

class UsersTabSortMenuTest : public qvtest::UsersTabPageTest {
 protected:
  UsersTabSortMenuTest() : UsersTabPageTest(400, 600) {}
  void TearDown() override {
    // The hook is not tied to the page, so it is cleared or it would answer popups opened by later
    // tests.
    qv::SetPopupMenuHook(nullptr);
    UsersTabPageTest::TearDown();
  }
  // Presses the sort button and answers its menu with `id` (0 dismisses it).
  void SortBy(UINT id) {
    // Installed before the command, because the menu opens while SendMessage is still running. An
    // id that the menu lacks closes it, just as 0 does.
    qv::SetPopupMenuHook([id](QMenu* open) {
      QAction* action = id != 0 ? qv::FindMenuAction(open, id) : nullptr;
      if (action != nullptr) {
        action->trigger();
      } else {
        open->close();
      }
    });
    page_->SendMessage(WM_COMMAND, MAKEWPARAM(CUsersSearchRow::kSortButtonId, BN_CLICKED), 0);
  }
  // The position is the same in each row, so only the name and the department can decide the
  // order.
  void AddFirstGenerationRow(const CString& name, const CString& department) {
    page_->GetSearchResult().AddUserRow(name, QStringLiteral(u"과장"), department, name, CString(), CString(),
                                        CString(), CString(), CString(), CString(), CString(), CString(), CString(),
                                        name, CString());
  }
  CStringArray Column(CCheckedSearchList& list, int column) {
    CStringArray texts;
    for (int i = 0; i < list.GetRowCount(); ++i) texts << list.GetItemText(i, column);
    return texts;
  }
};

TEST_F(UsersTabSortMenuTest, TheFirstGenerationOffersEightOrdersAndMarksTheCurrentOne) {
  // The kind picks a pair of entries and the direction picks one of the two: kind 6 ascending
  // marks 1004, and kind 7 descending marks 1007 further down.
  const std::vector<MenuRow> plain = Rows(false, UsersSortState{6, 14, true});
  const std::vector<MenuRow> expected{
      {1000, QStringLiteral(u"이름(가나다순)"), false, false},
      {1001, QStringLiteral(u"이름(가나다역순)"), false, false},
      {1002, QStringLiteral(u"부서(가나다순)"), false, false},
      {1003, QStringLiteral(u"부서(가나다역순)"), false, false},
      {1004, QStringLiteral(u"직책/직급"), true, false},
      {1005, QStringLiteral(u"직책/직급(역순)"), false, false},
      {1006, QStringLiteral(u"전화번호(오름차순)"), false, false},
      {1007, QStringLiteral(u"전화번호(내림차순)"), false, false}};
  EXPECT_EQ(plain, expected);
  EXPECT_TRUE(Rows(false, UsersSortState{7, 4, false}).at(7).checked);
  // Kind 8 has no entry: nothing is marked.
  for (const MenuRow& row : Rows(false, UsersSortState{8, 8, true})) EXPECT_FALSE(row.checked) << row.id;
  folders_.Installed("Client.ini", "CLIENT", "CUSTOM_SORTING", "Y");
  folders_.Installed("Client.ini", "CLIENT", "NO_SORT_POSITION", "Y");
  ClearIniValueCache();
  // Both settings act together: the wording changes to arrows, and the position pair is left out,
  // so eight entries become six.
  const std::vector<MenuRow> custom = Rows(false, UsersSortState{1, 0, false});
  ASSERT_EQ(custom.size(), 6u) << "no position pair";
  EXPECT_EQ(custom.at(1), (MenuRow{1001, QStringLiteral(u"이름 ▼"), true, false}));
  // The phone entry moves up from index 6 to 4 but keeps id 1006, so a choice means the same
  // whichever entries are left out.
  EXPECT_EQ(custom.at(4), (MenuRow{1006, QStringLiteral(u"전화번호 ▲"), false, false}));
}

TEST_F(UsersTabSortMenuTest, TheSecondGenerationOffersThreeColumnsUnderATitleWithTheCurrentOneColoured) {
  // In this layout the current column is shown by a prefix in its text, so `checked` stays false
  // for each row, even for the department that is sorted by.
  const std::vector<MenuRow> rows = Rows(true, UsersSortState{5, 5, true});
  const std::vector<MenuRow> expected{{999, QStringLiteral("--정렬--"), false, true},
                                      {1000, QStringLiteral(u"이름"), false, false},
                                      {1004, QStringLiteral(u"직위"), false, false},
                                      {1002, QStringLiteral(u"!COLOR:0,117,203!!B!!$!부서"), false, false}};
  EXPECT_EQ(rows, expected);
  // A new column sorts ascending, the same one again turns round; the title and a
  // dismissal give nothing.
  const UsersSortState name = UsersSortChosen(1000, true, UsersSortState{5, 5, true}).value();
  EXPECT_EQ(std::tuple(name.kind, name.column, name.ascending), std::tuple(1, 1, true));
  // The state from the first choice is passed in as the current one; choosing the same column
  // again flips ascending from true to false.
  const UsersSortState again = UsersSortChosen(1000, true, name).value();
  EXPECT_EQ(std::tuple(again.kind, again.column, again.ascending), std::tuple(1, 1, false));
  EXPECT_FALSE(UsersSortChosen(999, true, name));
  EXPECT_FALSE(UsersSortChosen(0, true, name));
  // 1001 is the descending name entry of the other layout. This menu does not offer it, so it
  // gives no state.
  EXPECT_FALSE(UsersSortChosen(1001, true, name));
}

TEST_F(UsersTabSortMenuTest, AChoiceSortsTheFoundUsersAndADismissedMenuChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(MakePage());
  // The rows go in sorted neither by name nor by department, in either direction, so the expected
  // orders cannot come about without a sort.
  AddFirstGenerationRow(QStringLiteral(u"나영"), QStringLiteral(u"다팀"));
  AddFirstGenerationRow(QStringLiteral(u"가영"), QStringLiteral(u"가팀"));
  AddFirstGenerationRow(QStringLiteral(u"다영"), QStringLiteral(u"나팀"));
  CSearchResult& list = page_->GetSearchResult();
  SortBy(1001);
  EXPECT_EQ(Column(list, CSearchResult::kName), (CStringArray{QStringLiteral(u"다영"), QStringLiteral(u"나영"),
                                                              QStringLiteral(u"가영")}));
  EXPECT_EQ(page_->SortState().kind, 1);
  EXPECT_FALSE(page_->SortState().ascending);
  SortBy(1002);
  EXPECT_EQ(Column(list, CSearchResult::kPart), (CStringArray{QStringLiteral(u"가팀"), QStringLiteral(u"나팀"),
                                                              QStringLiteral(u"다팀")}));
  // Taken after the department sort, so the dismissal is compared with the order it must preserve,
  // not with the order of insertion.
  const CStringArray before = Column(list, CSearchResult::kName);
  SortBy(0);
  EXPECT_EQ(page_->SortState().kind, 5);
  EXPECT_EQ(page_->SortState().column, CSearchResult::kPart);
  EXPECT_EQ(Column(list, CSearchResult::kName), before);
}

}  // namespace
