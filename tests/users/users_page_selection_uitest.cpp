// The users page's answer to another program's question for the selection: the shown
// tree's selected rows, users as users (their names without the directory details),
// a buddy group as all its users, a department as a department.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "net/server_database_commands.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "ui/skinned_test.h"
#include "users/sub_user_view.h"

namespace {

// Runs a real users page over a store in the test's own folder, fills its trees by hand and checks
// what the page answers for the current selection. Control goes from tree calls that add and
// select rows, through ShowPage, to Collect, which gathers the page's four output arrays into one
// Answer. The shown sub-view decides which tree is asked, so a test switches the page before it
// collects. The store is registered globally before the page is made and unregistered after the
// page is gone. The page is held by a raw pointer, so TearDown has to destroy and delete it
// itself.
class UsersPageSelectionTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    SetMyUserId("kim");
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("users.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvUsersSelectionParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 300, 600), nullptr, 0));
    parent_.ShowWindow(SW_SHOW);
    page_ = CreateUsersPage(&parent_, CRect(0, 0, 300, 600), 2001);
    ASSERT_NE(page_, nullptr);
    page_->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents();  // the page frees the texts of its trees' load requests
    // The test stays null-checked here because TearDown also runs when SetUp stopped at a failed
    // assertion. The window goes before its object, and both go before the parent window.
    if (page_ != nullptr) page_->DestroyWindow();
    delete page_;
    parent_.DestroyWindow();
    QCoreApplication::sendPostedEvents();
    // The global pointer is cleared first, so it never points at a store that has been freed.
    SetServerDatabaseStore(nullptr);
    store_.reset();
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }
  struct Answer {
    CStringArray departmentIds, departmentNames, userIds, userNames;
  };
  Answer Collect() {
    Answer a;
    page_->CollectSelectedEntries(a.departmentIds, a.departmentNames, a.userIds, a.userNames);
    return a;
  }
  // The info text is "name#title". The name before "#" is the part the page should answer with.
  static void AddPerson(CUTreeView& tree, const CString& id, const CString& group, const CString& info) {
    tree.AddUser(id, group, info, "0", "", "1", "", "", "", "", "", "");
  }
  // The row is looked up by id, so the group must already have been added to the tree.
  static void Open(CUTreeView& tree, const CString& id) { tree.ExpandGroup(tree.FindRowById(id), id); }

  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CWnd parent_;
  CSubUserView* page_ = nullptr;
};

TEST_F(UsersPageSelectionTest, TheShownTreesSelectedRowsAnswerAsUsersOrDepartments) {
  CUTreeView& chart = page_->GetOrgTree();
  chart.AddGroup("D000", "0", "큐보렉스", "1", "", 0, 0, FALSE);
  chart.AddGroup("D100", "D000", "경영지원", "1", "", 0, 0, FALSE);
  AddPerson(chart, "kim", "D000", "김민수#대표이사");
  Open(chart, "D000");
  page_->ShowPage(CSubUserView::kChartPage, false);
  chart.SelectRow(chart.FindRowById("kim"));
  // This adds to the selection instead of replacing it, so a user and a department are selected
  // together and must land in different arrays.
  chart.AddToSelection(chart.FindRowById("D100"));
  Answer a = Collect();
  EXPECT_EQ(a.userIds, CStringArray{"kim"});
  EXPECT_EQ(a.userNames, CStringArray{QStringLiteral(u"김민수")});
  EXPECT_EQ(a.departmentIds, CStringArray{"D100"});
  EXPECT_EQ(a.departmentNames, CStringArray{QStringLiteral(u"경영지원")});

  CUTreeView& buddies = page_->GetBuddyTree();
  buddies.AddGroup("10", "0", "자주 연락", "00010", "", 0, 1, FALSE);
  AddPerson(buddies, "lee", "10", "이서연#본부장");
  AddPerson(buddies, "park", "10", "박지훈#팀장");
  page_->ShowPage(CSubUserView::kMyListPage, false);
  // Only the group row is selected, and the group was never expanded here, yet both of its users
  // are expected.
  buddies.SelectRow(buddies.FindRowById("10"));
  a = Collect();
  EXPECT_TRUE(a.departmentIds.isEmpty());
  CStringArray ids = a.userIds;
  // Sorting keeps the check independent of the order in which the group's users are listed.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (CStringArray{"lee", "park"}));
  // No tree shown (the search sub-view): nothing.
  page_->ShowPage(USERS_SUBVIEW_SEARCH, false);
  // Nothing has cleared the selections made in the two trees, so an empty answer shows that hidden
  // trees are not consulted.
  a = Collect();
  EXPECT_TRUE(a.userIds.isEmpty() && a.departmentIds.isEmpty());
}

}  // namespace
