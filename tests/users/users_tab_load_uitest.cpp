// The users tab at the ends of its loads: the my-list tree's own groups as the
// settings say, the department path opened level by level as the chart arrives, a
// search's user never becoming a chart row, the initial-password rule, the reset at
// logout, and what it passes on to the my-list tree.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "common/once_per_login.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "net/directory_messages.h"
#include "mainview/main_view_top_bar.h"
#include "net/server_database_commands.h"
#include "platform/window/owned_post.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "storage/store_messages.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"
#include "users/sub_user_view.h"
#include "users/tab/account_check.h"
#include "users/tab/own_buddy_groups.h"
#include "users/tab/users_tab_messages.h"

namespace {

// Runs a real users page in a bare popup parent, over a fresh database whose store is installed as
// the process-wide one. No server takes part: the tests put users and rows in directly, send the
// page the messages that a load or a logout would bring, and then read its two trees. Ini cache,
// once-per-login record and login password are shared by the whole process, so TearDown clears
// them for the next test.
class UsersTabLoadTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    SetMyUserId("kim");
    SetMyFlagChar("0");
    ResetOncePerLogin();
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("users.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvUsersTabLoadParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 300, 600), nullptr, 0));
    page_ = CreateUsersPage(&parent_, CRect(0, 0, 300, 600), 2001);
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    QCoreApplication::sendPostedEvents();  // the page frees the texts of its trees' load requests
    // TearDown also runs when an assertion in SetUp stopped it early; page_ is then still null,
    // which delete accepts.
    if (page_ != nullptr) page_->DestroyWindow();
    delete page_;
    parent_.DestroyWindow();
    QCoreApplication::sendPostedEvents();
    // The global store pointer is taken back before the store dies, so nothing can reach a
    // destroyed object through it.
    SetServerDatabaseStore(nullptr);
    store_.reset();
    ResetOncePerLogin();
    SetLoginPassword(CString());
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }
  // Writes one key of the TREE section and drops the cached ini values. Without the clearing, a
  // later case of a loop could still be judged by the setting of an earlier one.
  void Tree(const char* key, const CString& value) {
    folders_.Installed("Client.ini", "TREE", key, value);
    ClearIniValueCache();
  }
  // Gives the store a directory record under the same id that SetUp made the user's own. The info
  // text packs name and position, parted by '#'.
  void StoreOwnUser() {
    User own;
    own.id = "kim";
    own.partId = "D100";
    own.info = QStringLiteral(u"김민수#과장");
    own.status = "1";
    store_->Directory().PutUser(own);
  }
  // Puts a chart row straight into the tree, as an arriving chart would; the id doubles as the
  // shown name, and the parent "0" means the top level.
  void AddDepartment(const CString& id, const CString& parent) {
    page_->GetOrgTree().AddGroup(id, parent, id, id, CString(), 0, 0, FALSE);
  }
  // Sent, not posted: the page has finished its work on the path when this returns, so the
  // expectations can follow at once.
  void EndOrganizationLoad() { page_->SendMessage(UM_ORG_END, 0, 0); }
  bool Expanded(const CString& id) { return page_->GetOrgTree().IsGroupExpanded(id); }

  // Declared before store_, which is built on it; members are destroyed in reverse order, so the
  // store goes first.
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CWnd parent_;
  CSubUserView* page_ = nullptr;
};

// Only the exact values act: "Y" builds the group and "N" removes one built earlier. The
// lower-case "y" and the empty value change nothing, so with them the group is there afterwards
// just when it was there before.
TEST_F(UsersTabLoadTest, TheProfileGroupFollowsItsSettingAndAnyOtherValueLeavesIt) {
  StoreOwnUser();
  struct Case {
    const char* value;
    bool builtBefore;
    bool groupAfter;
  } const cases[] = {{"Y", false, true}, {"N", true, false}, {"y", true, true}, {"y", false, false}, {"", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("SHOW_MY_INFO_IN_BUDDYLIST=") + c.value + (c.builtBefore ? " after Y" : " fresh"));
    CUTreeView& buddies = page_->GetBuddyTree();
    // Starts every case from an empty tree; otherwise the group of the case before would pass for
    // one built now.
    buddies.ClearTree();
    if (c.builtBefore) {
      Tree("SHOW_MY_INFO_IN_BUDDYLIST", "Y");
      BuildSpecialGroups(buddies);
    }
    Tree("SHOW_MY_INFO_IN_BUDDYLIST", c.value);
    page_->SendMessage(UM_BUILD_SPECIAL_GROUPS, 0, 0);
    const Part* group = buddies.FindGroup(kMyProfileGroupId);
    ASSERT_EQ(group != nullptr, c.groupAfter);
    // The group and the own user inside it come and go together, so an empty profile group would
    // fail here.
    EXPECT_EQ(buddies.FindUsers("kim", nullptr, kMyProfileGroupId) != nullptr, c.groupAfter);
    if (group != nullptr) {
      EXPECT_EQ(group->name, QStringLiteral(u"내 프로필"));
    }
  }
}

// Three settings are applied by a single message. Both users sit in group "1" beforehand, and the
// one who stays shows that hiding takes out the own entry and not the whole group.
TEST_F(UsersTabLoadTest, TheFavouritesGroupAndTheHiddenOwnEntryFollowTheirSettings) {
  CUTreeView& buddies = page_->GetBuddyTree();
  buddies.AddGroup("1", "0", QStringLiteral(u"자주 연락"), "1", CString(), 0, 1, FALSE);
  buddies.AddUser("kim", "1", QStringLiteral(u"김민수"), "0", "", "1", "", "", "", "", "", "");
  buddies.AddUser("lee", "1", QStringLiteral(u"이서연"), "0", "", "1", "", "", "", "", "", "");
  Tree("SHOW_MY_INFO_IN_BUDDYLIST", "N");
  Tree("SHOW_FAVORITE_IN_BUDDYLIST", "Y");
  Tree("HIDE_ME_IN_MYPART", "Y");
  page_->SendMessage(UM_BUILD_SPECIAL_GROUPS, 0, 0);
  const Part* favourites = buddies.FindGroup(kFavoriteRoomsGroupId);
  ASSERT_NE(favourites, nullptr);
  EXPECT_EQ(favourites->name, QStringLiteral(u"대화방 즐겨찾기"));
  // SetUp set the flag to "0", so the '1' comes from handling the message with HIDE_ME_IN_MYPART
  // on.
  EXPECT_EQ(GetMyFlagChar(), '1');
  EXPECT_EQ(buddies.FindUsers("kim", nullptr, "1"), nullptr);
  EXPECT_NE(buddies.FindUsers("lee", nullptr, "1"), nullptr);
  // Without the profile group the own store entry is not needed: nothing else came.
  EXPECT_EQ(buddies.FindGroup(kMyProfileGroupId), nullptr);
}

// The path works as a queue: a load end opens the first department if its row is there and takes
// it off the front. A missing row leaves the queue as it is, to be tried again at the next load
// end.
TEST_F(UsersTabLoadTest, APathOfThreeOpensEachDepartmentOnceItsRowHasArrived) {
  // The message takes over the heap text. Its last part, D110, becomes the own department, and all
  // three parts wait to be opened.
  qv::SendOwned(page_->GetSafeHwnd(), UM_PART_NAME, std::make_unique<CString>("D000/D100/D110"), 0);
  EXPECT_EQ(page_->OwnDepartmentId(), "D110");
  EXPECT_TRUE(page_->GetOrgTree().PendingTargets().pathOpening);

  AddDepartment("D000", "0");
  EndOrganizationLoad();
  EXPECT_TRUE(Expanded("D000"));
  EXPECT_EQ(page_->DepartmentPath().Entries(), (CStringArray{"D100", "D110"}));

  EndOrganizationLoad();  // a load end bringing nothing of the path keeps it
  EXPECT_EQ(page_->DepartmentPath().Entries(), (CStringArray{"D100", "D110"}));

  // Both remaining rows arrive together, yet one load end opens one level: the first opens D100
  // and leaves D110 queued, the second opens D110 and empties the path.
  AddDepartment("D100", "D000");
  AddDepartment("D110", "D100");
  EndOrganizationLoad();
  EXPECT_TRUE(Expanded("D100"));
  EXPECT_FALSE(Expanded("D110"));
  EXPECT_EQ(page_->DepartmentPath().Entries(), (CStringArray{"D110"}));
  EndOrganizationLoad();
  EXPECT_TRUE(Expanded("D110"));
  EXPECT_TRUE(page_->DepartmentPath().IsEmpty());
}

TEST_F(UsersTabLoadTest, ASearchResultOnTheChartsNumberIsNeverAChartRow) {
  AddDepartment("D100", "0");
  // The department is opened so that a user's row could show. The same user is found at the end of
  // the test, which proves that the earlier miss was not due to a closed group.
  page_->GetOrgTree().ExpandGroup(page_->GetOrgTree().FindRowById("D100"), "D100");
  User found;
  found.id = "lee";
  found.partId = "D100";
  found.info = QStringLiteral(u"이서연");
  found.status = "1";
  // The user is passed as a pointer to a local object, which works because a sent message is
  // handled before the call returns. The text "SEARCH" goes with it.
  qv::SendOwnedInLParam(page_->GetSafeHwnd(), UM_SEARCH_USER, reinterpret_cast<WPARAM>(&found),
                        std::make_unique<CString>("SEARCH"));
  EXPECT_LT(page_->GetOrgTree().FindRowById("lee"), 0);
  // The counter-check: the very same record, sent as a chart user, does become a row.
  page_->SendMessage(UM_ORG_USER, reinterpret_cast<WPARAM>(&found), 0);
  EXPECT_GE(page_->GetOrgTree().FindRowById("lee"), 0);
}

TEST_F(UsersTabLoadTest, ThePasswordPromptIsDueOnlyForTheExactInitialPasswordOnce) {
  // No INITIAL_PASSWORD configured: the user's own id stands in for it.
  struct Case {
    const char* check;
    const char* password;
    bool shownBefore;
    bool due;
  } const cases[] = {{"Y", "kim", false, true},
                     {"Y", "Kim", false, false},
                     {"Y", "pass1234", false, false},
                     {"N", "kim", false, false},
                     {"Y", "kim", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.check) + " " + c.password + (c.shownBefore ? " shown" : ""));
    folders_.Installed("Client.ini", "CLIENT", "USE_CHANGE_PWD_CHECK", c.check);
    ClearIniValueCache();
    SetLoginPassword(c.password);
    ResetOncePerLogin();
    // Set after the reset, which would otherwise wipe the mark again.
    OncePerLogin().passwordPromptShown = c.shownBefore;
    EXPECT_EQ(InitialPasswordPromptDue(), c.due);
  }
}

TEST_F(UsersTabLoadTest, TheLogoutResetEmptiesTheTreesAndKeepsThePathOpeningOnlyWithOpenTree) {
  for (const char* openTree : {"Y", "N"}) {
    SCOPED_TRACE(openTree);
    folders_.Installed("Client.ini", "CLIENT", "OPEN_TREE", openTree);
    ClearIniValueCache();
    qv::SendOwned(page_->GetSafeHwnd(), UM_PART_NAME, std::make_unique<CString>("D000/D100"), 0);
    // No load end follows, so nothing is taken off the path and the reset meets both of its
    // entries.
    AddDepartment("D000", "0");
    page_->GetBuddyTree().AddGroup("10", "0", "folder", "10", CString(), 0, 1, FALSE);
    page_->SendMessage(UM_PAGE_RESET, 0, 0);
    EXPECT_EQ(page_->GetOrgTree().FindGroup("D000"), nullptr);
    EXPECT_EQ(page_->GetBuddyTree().FindGroup("10"), nullptr);
    // OPEN_TREE decides only whether the path will be opened again; the path itself survives the
    // reset with either value.
    EXPECT_EQ(page_->GetOrgTree().PendingTargets().pathOpening, openTree == std::string("Y"));
    EXPECT_EQ(page_->DepartmentPath().Entries(), (CStringArray{"D000", "D100"}));
  }
}

TEST_F(UsersTabLoadTest, OnlyRoomChangesShownOnAFavouriteRowReloadTheFavourites) {
  CUTreeView& buddies = page_->GetBuddyTree();
  const struct {
    LPARAM kind;
    bool reloads;
  } cases[] = {{kRoomChatLine, false},     {kRoomRemoved, false},    {kRoomColumnChanged, true},
               {kRoomMembersChanged, true}, {kRoomListEmptied, true}, {kRoomCreated, false},
               {kRoomPinChanged, false}};
  // The row is put back for every case because a reloading one removes it. Without that,
  // kRoomCreated, which follows three reloading kinds, would look like a reload too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // A favourite room the store no longer lists: a reload drops it.
    buddies.AddUser("room1", kFavoriteRoomsGroupId, "room", "0", "", kFavoriteRoomsGroupId, "", "", "", "", "", "");
    page_->SendMessage(UM_ROOM_LIST_CHANGED, 0, c.kind);
    EXPECT_EQ(buddies.FindUsers("room1", nullptr, kFavoriteRoomsGroupId) == nullptr, c.reloads);
  }
}

TEST_F(UsersTabLoadTest, TheOnlineFirstSwitchReachesTheMyListTree) {
  // Mode 1 arrives in the tree as 2 and mode 0 as 0. Switching on comes first, so that the 0 is a
  // real change and not just the starting value.
  for (const int mode : {1, 0}) {
    page_->SendMessage(UM_USER_FILTER_STATE, static_cast<WPARAM>(mode), 0);
    // The tree applies the order once its short deferral has run.
    EXPECT_TRUE(qvtest::PumpUntil([&] { return page_->GetBuddyTree().GetOnlineTopMode() == (mode != 0 ? 2 : 0); }));
  }
}

}  // namespace
