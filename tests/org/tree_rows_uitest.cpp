// Rows of real organisation trees: where a new row goes (every tie-break, a tree
// twelve levels deep), the order keys of both group-order modes, the members of a
// group in display order, favourite rooms, the lookups over parent chains (a cycle
// answers at once), the selection records, presence changes in each user order, the
// coalesced re-sort, and the small messages and note helpers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/directory_messages.h"
#include "net/server_database_commands.h"
#include "org/tree_messages.h"
#include "org/tree_selected_users.h"
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"

namespace {

// A real popup window for the trees to be children of, as CreateTree needs a parent. It also
// receives the messages they send upwards.
class TreeParent : public CWnd {
 public:
  TreeParent() {
    CreateEx(0, QStringLiteral("QvTreeRowsParent"), QStringLiteral("parent"), WS_POPUP, CRect(0, 0, 300, 600),
             nullptr, 0);
  }
  ~TreeParent() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The message carries a CString in wParam that its receiver has to take over. No
    // sub-organisation is loaded here, so the string is taken and dropped.
    if (message == UM_LOAD_SUB_ORGANIZATION) qv::TakePosted<CString>(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Counts the reloads of the stored order and the groups it rebuilt.
class CountingTree : public CUTreeView {
 public:
  // Counts first and then runs the real method, so the tree behaves as usual while a test watches
  // how often it works.
  void ApplySortOrder() override {
    ++reloads;
    CUTreeView::ApplySortOrder();
  }
  void CollectSortedGroupUsers(const CString& groupId, std::vector<User*>& out) override {
    ++collects;
    CUTreeView::CollectSortedGroupUsers(groupId, out);
  }
  // Public so that a test can zero both counters after its setup, whose own reloads and
  // collections would otherwise be counted.
  int reloads = 0;
  int collects = 0;
};

// A change of the observer hub, as the tree takes it.
void SendChange(CWnd& tree, UINT message, const CString& id, const CString& text) {
  // The change is handed over with the message and handled before this returns; the tests check
  // rows and records right after it without pumping events.
  qv::SendOwned(tree.GetSafeHwnd(), message, std::make_unique<UserChange>(UserChange{id, text}));
}

// Each test runs on its own database file with a store installed for the whole process. Whatever
// SetUp installs or a test changes globally is put back in TearDown, so that no test sees the
// settings of the one before.
class TreeRowsTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    // Values from Client.ini are cached, so a value read by an earlier test would hide the one
    // this test expects.
    ClearIniValueCache();
    // "kim" is the signed-in user in all these tests: the member lists leave him out unless asked,
    // and a two-member room is titled after the other member.
    SetMyUserId("kim");
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("rows.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    // Installs a plain pointer; the fixture stays the owner and has to uninstall it before the
    // store is destroyed.
    SetServerDatabaseStore(store_.get());
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    // This list is shared by all trees, so entries left by another test would spoil the counts
    // taken here.
    TreeSelectedUsers().clear();
  }
  void TearDown() override {
    // Lets queued messages run while the trees, the store and the installed callbacks still exist.
    qvtest::PumpFor(20);
    // The trees go before the store and the parent window they were working with.
    trees_.clear();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    CRoomInfoMgr::GetInstance().RemoveAll();
    InstallWindowOpeners(WindowOpeners());
    // Uninstalled before reset(), so that the global pointer does not outlive the store.
    SetServerDatabaseStore(nullptr);
    store_.reset();
    // Tests set linkGroupOrder, ownRootLast and groupOrderMode in this shared profile; default
    // values put all of them back.
    qv::SiteProfile().Set(SiteProfileValues());
    ClearIniValueCache();
    qvtest::SkinnedUiTest::TearDown();
  }

  // Tree may be a subclass that counts or records calls. The returned reference survives later
  // calls, because trees_ moves its pointers and not the trees when it grows, but it ends with
  // trees_.clear(). The kind also forms the key of the stored order: "part" gives
  // "partONLINE_TOP".
  template <typename Tree = CUTreeView>
  Tree& MakeTree(const CString& kind) {
    auto tree = std::make_unique<Tree>();
    Tree& made = *tree;
    // EXPECT rather than ASSERT, since a failed ASSERT returns without a value and this function
    // has to return a reference.
    EXPECT_TRUE(made.CreateTree(CRect(0, 0, 300, 600), &parent_, 1001, RGB(255, 255, 255), CString(), FALSE, kind,
                                CString(), kind));
    // Called by hand because the view is created directly, without a document and frame to trigger
    // it.
    made.OnInitialUpdate();
    trees_.push_back(std::move(tree));
    return made;
  }
  // Takes the presence before the order key, while AddUser takes them the other way round. The key
  // defaults to "0".
  static User* Person(CUTreeView& tree, const CString& id, const CString& group, const CString& info,
                      const CString& status, const CString& order = "0") {
    return tree.AddUser(id, group, info, order, "", status, "", "", "", "", "", "");
  }
  // The group needs a row of its own, so an outer group has to be opened before the ones inside
  // it.
  static void Open(CUTreeView& tree, const CString& id) { tree.ExpandGroup(tree.FindRowById(id), id); }
  // The ids in display order. Members of closed groups have no row and so do not appear.
  static std::vector<CString> RowIds(const CUTreeView& tree) {
    std::vector<CString> ids;
    for (int row = 0; row < tree.GetRowCount(); ++row) ids.push_back(tree.GetItemText(row, kCellId));
    return ids;
  }
  // A department D with users a (key 1, online), b (key 2, offline), c (key 3, away)
  // and the sub-department S; all open.
  CUTreeView& MakeDepartment() {
    // The rows come out as D, a, b, c, S: the sub-department is added before the users but is
    // shown after them.
    CUTreeView& tree = MakeTree("part");
    tree.AddGroup("D", "0", "본부", "1", "", 0, 1, FALSE);
    tree.AddGroup("S", "D", "팀", "1", "", 0, 1, FALSE);
    Person(tree, "a", "D", "가#과장", "1", "1");
    Person(tree, "b", "D", "나#과장", "0", "2");
    Person(tree, "c", "D", "다#과장", "2", "3");
    Open(tree, "D");
    return tree;
  }
  // The order applied now rather than 100 ms later.
  static void SetShowType(CUTreeView& tree, int type) {
    // This also starts the delayed apply, which still comes after the direct one below. A test
    // that counts rebuilds has to pump past it before it starts counting.
    tree.SetOnlineTopMode(type, TRUE);
    tree.ApplyShowType();
  }

  // Members are destroyed in reverse order, so the parent window, declared first, outlives the
  // trees, and the database outlives the store built on it.
  TreeParent parent_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  std::vector<std::unique_ptr<CUTreeView>> trees_;
};

// ---- where a new row goes ----

struct InsertCase {
  const char* what;
  int showType;
  const char* parent;
  // Compared before the name in show types 0 and 1. Type 3 ignores it: key "0" with the name "라"
  // still goes behind all three users.
  const char* key;
  const char* state;  // presence of a user, "6" for a group
  const char* name;
  const char* before;  // the row the new one goes before; "" for the end
};

TEST_F(TreeRowsTest, ANewRowGoesToItsSortedPlace) {
  const InsertCase cases[] = {
      {"a user goes before every sub-group", 0, "D", "9", "1", "하", "S"},
      {"by key", 0, "D", "2", "1", "라", "c"},
      {"equal keys by name", 0, "D", "2", "1", "가", "b"},
      {"equal key and name after the existing row", 0, "D", "2", "1", "나#과장", "c"},
      {"online first: away before offline", 1, "D", "9", "2", "하", "b"},
      {"online first: offline after the online", 1, "D", "9", "0", "가", "S"},
      {"online only orders as online first", 2, "D", "0", "1", "가", "a"},
      {"by name only", 3, "D", "0", "0", "라", "S"},
      {"by name only, ties after", 3, "D", "0", "0", "가#과장", "b"},
      {"a group after the users", 0, "D", "0", "6", "가", "S"},
      {"a top-level group after the whole subtree", 0, "0", "5", "6", "본", ""},
  };
  for (const InsertCase& c : cases) {
    // A new department for each case, because the show type stays with the tree.
    CUTreeView& tree = MakeDepartment();
    SetShowType(tree, c.showType);
    // Asks for the place without adding a row, so the row now at that index is the one the new row
    // would push down. Key "2" with "라" passes b, which has the same key and an earlier name, and
    // stops at c with key "3".
    const int index = tree.Rows().GetInsertIndex(c.parent, c.key, c.state, CString::fromUtf8(c.name));
    // An index equal to the row count means the end of the list, where there is no row to read; it
    // becomes "" to match the table.
    const CString before = index < tree.GetRowCount() ? tree.GetItemText(index, kCellId) : CString();
    EXPECT_EQ(before, c.before) << c.what;
    // Destroys the tree, so the reference above must not be used after this line.
    trees_.clear();
  }
}

// Levels compare as numbers: a group under the ninth level with a later key goes after
// the whole subtree of its sibling, whose rows reach level 11.
TEST_F(TreeRowsTest, AGroupTwelveLevelsDownGoesAfterItsSiblingsWholeSubtree) {
  CUTreeView& tree = MakeTree("part");
  CString parent = "0";
  for (int level = 0; level < 12; ++level) {
    const CString id = QStringLiteral("L%1").arg(level);
    tree.AddGroup(id, parent, id, "1", "", 1, 1, FALSE);
    parent = id;
  }
  // Opening the top group is enough to show the whole chain, with row n holding group Ln at depth
  // n.
  Open(tree, "L0");
  ASSERT_EQ(tree.GetRowCount(), 12);
  EXPECT_EQ(tree.GetItemText(11, kCellDepth), "11");
  // X is a sibling of L9 with a later key, so it has to pass L9, L10 and L11 in rows 9 to 11 and
  // lands in row 12. Compared as text, "10" is less than "9", and the subtree would seem to end at
  // L10.
  tree.AddGroup("X", "L8", "뒤", "2", "", 0, 1, FALSE);
  EXPECT_EQ(tree.FindRowById("X"), 12);
  EXPECT_EQ(tree.GetItemText(12, kCellDepth), "9");
  tree.AddGroup("Y", "L8", "앞", "0", "", 0, 1, FALSE);
  EXPECT_EQ(tree.FindRowById("Y"), 9);  // before its sibling L9
}

// ---- order keys ----

struct OrderCase {
  const char* id;
  const char* parent;
  // The key passed to AddGroup; stored below is the key the new record ends up with.
  const char* given;
  const char* kind;
  const char* stored;
};

TEST_F(TreeRowsTest, BuddyFoldersTakeTheFixedCodesOfGroupOrderModeOne) {
  // The code that L, a top-level group of kind "8", is expected to take in place of its given key
  // "7".
  qv::SiteProfile().Set(&SiteProfileValues::linkGroupOrder, CString("0035"));
  CUTreeView& tree = MakeTree("group");
  // Roots and folders with negative keys get a fixed code whatever key they bring. A named
  // top-level folder such as A gets "004" plus its name, which puts it behind 9999 and in name
  // order. B and C lie below a root and K is of kind "9999", so these three keep their own keys.
  const OrderCase cases[] = {
      {"1", "0", "7", "", "002"},        {"9999", "0", "7", "", "004"},    {"F3", "0", "-3", "", "000"},
      {"F2", "0", "-2", "", "003"},      {"F1", "0", "-1", "", "001"},     {"L", "0", "7", "8", "0035"},
      {"A", "0", "00010", "", "004가"},  {"B", "1", "00011", "", "00011"}, {"C", "9999", "00012", "", "00012"},
      {"K", "0", "00013", "9999", "00013"},
  };
  for (const OrderCase& c : cases) {
    // c.id is a plain char pointer; making one side a CString compares the text and not two
    // addresses.
    const CString name = QString::fromUtf8(c.id == CString("A") ? "가" : "이름");
    Part* group = tree.AddGroup(c.id, c.parent, name, c.given, c.kind, 0, 1, FALSE);
    ASSERT_NE(group, nullptr) << c.id;
    EXPECT_EQ(group->order, c.stored) << c.id;
  }
  // "-2" sorts between the root "1" and the named folders.
  std::vector<CString> top;
  // The group array is itself kept in sort order, so filtering it by parent gives the order of the
  // top level.
  for (const auto& group : tree.GetGroupArray()) {
    if (group->parentId == "0") top.push_back(group->id);
  }
  // A kept key sorts where its text does.
  EXPECT_EQ(top, (std::vector<CString>{"F3", "K", "F1", "1", "F2", "L", "9999", "A"}));
  // With this setting the root "1" takes "005" instead of "002" and so sorts behind 9999 and the
  // named folders.
  qv::SiteProfile().Set(&SiteProfileValues::ownRootLast, 1);
  EXPECT_EQ(MakeTree("group").AddGroup("1", "0", "x", "1", "", 0, 1, FALSE)->order, "005");
}

TEST_F(TreeRowsTest, GroupOrderModeTwoKeepsFiveDigitOrdersAndNumbersNewOnes) {
  qv::SiteProfile().Set(&SiteProfileValues::groupOrderMode, 2);
  // Stored orders made before the groups are added: "00007" has five digits and wins over the
  // given "99", while the seven digits of "long" are not kept.
  store_->SaveMyFolder("kept", "00007");
  store_->SaveMyFolder("long", "0000001");
  CUTreeView& tree = MakeTree("group");
  EXPECT_EQ(tree.AddGroup("kept", "0", "a", "99", "", 0, 1, FALSE)->order, "00007");
  EXPECT_EQ(tree.AddGroup("short", "0", "b", "42", "", 0, 1, FALSE)->order, "00042");
  // The padded key is written back to the store, where the next case finds it as the largest: 42 +
  // 1 gives "00043".
  EXPECT_EQ(store_->GetMyFolderOrder("short"), "00042");
  // Too long a key: the largest stored order plus one.
  EXPECT_EQ(tree.AddGroup("long", "0", "c", "123456", "", 0, 1, FALSE)->order, "00043");
  // With only "00001" stored the next would be 2, which is skipped.
  for (const char* id : {"kept", "short", "long"}) store_->SaveMyFolder(id, "00001");
  EXPECT_EQ(tree.AddGroup("next", "0", "d", "1234567", "", 0, 1, FALSE)->order, "00003");
  // Other trees keep the given key.
  CUTreeView& chart = MakeTree("part");
  EXPECT_EQ(chart.AddGroup("P", "0", "e", "123456", "", 0, 1, FALSE)->order, "123456");
}

// ---- members in display order ----

TEST_F(TreeRowsTest, MembersAreCollectedInTheOrderOfTheShowType) {
  CUTreeView& tree = MakeTree("part");
  tree.AddGroup("D", "0", "본부", "1", "", 0, 1, FALSE);
  // x1 and x2 share name and key and differ in presence, so their order shows whether presence or
  // arrival decides.
  Person(tree, "x1", "D", "같음", "0", "5");
  Person(tree, "x2", "D", "같음", "1", "5");
  Person(tree, "x3", "D", "가", "0", "9");
  Person(tree, "x4", "D", "하", "2", "1");
  // Applies the show type and then collects into a new vector, so that nothing carries over from
  // the type before.
  const auto collect = [&](int type) {
    SetShowType(tree, type);
    std::vector<User*> out;
    tree.CollectSortedGroupUsers("D", out);
    std::vector<CString> ids;
    for (const User* u : out) ids.push_back(u->id);
    return ids;
  };
  EXPECT_EQ(collect(0), (std::vector<CString>{"x4", "x1", "x2", "x3"}));  // key, then arrival order
  // Away counts as online, so x4 (key 1) and x2 (key 5) lead; the offline x1 (key 5) and x3 (key
  // 9) follow, each part in key order.
  EXPECT_EQ(collect(1), (std::vector<CString>{"x4", "x2", "x1", "x3"}));  // the online first
  // The offline x1 and x3 are left out altogether, not just moved to the end.
  EXPECT_EQ(collect(2), (std::vector<CString>{"x4", "x2"}));
  EXPECT_EQ(collect(3), (std::vector<CString>{"x3", "x1", "x2", "x4"}));  // name; equal names keep arrival
}

// A buddy-group shortcut's note asks the buddy tree for the group's users with those
// of its sub-groups, the signed-in user among them.
TEST_F(TreeRowsTest, TheMainWindowsAskForAGroupsUsersTakesItsSubGroups) {
  CUTreeView& tree = MakeTree("group");
  tree.AddGroup("G", "0", "팀", "1", "", 0, 1, FALSE);
  tree.AddGroup("S", "G", "파트", "1", "", 0, 1, FALSE);
  // A group beside G with a member of its own, who must not turn up in the answer.
  tree.AddGroup("O", "0", "다른 팀", "1", "", 0, 1, FALSE);
  Person(tree, "lee", "G", QStringLiteral(u"이서연#대리"), "0");
  Person(tree, "park", "S", QStringLiteral(u"박지훈#과장"), "0");
  Person(tree, "choi", "O", QStringLiteral(u"최유진#사원"), "0");
  Person(tree, GetMyUserId(), "G", QStringLiteral(u"김민수#과장"), "0");
  BUDDY_GROUP_USERS users;
  users.groupId = "G";
  // The tree fills the struct through the pointer in wParam. SendMessage returns after the message
  // is handled, so a local variable is enough.
  tree.SendMessage(UM_TREE_COLLECT_GROUP_USERS, reinterpret_cast<WPARAM>(&users), 0);
  // A set, because the order of the answer is not what is tested; the size check below shows that
  // each id came with a name.
  std::set<CString> ids(users.ids.begin(), users.ids.end());
  EXPECT_EQ(ids, (std::set<CString>{"lee", "park", GetMyUserId()}));
  EXPECT_EQ(users.names.size(), users.ids.size());
}

TEST_F(TreeRowsTest, FavouriteRoomsShowTheOtherMemberOfATwoMemberRoom) {
  const struct {
    const char* id;
    const char* name;
    const char* ids;
    // The first room's name is passed over because it has two members. "kim@^^@pc" still has to be
    // recognised as "kim" for the title to be the other member, "이서연". GROUP_1 has three members
    // and no name, so it shows all member names.
    const char* names;
  } rooms[] = {{"kim_lee", "이름 있는 방", "kim@^^@pc,lee", "김민수,이서연"},
               {"GROUP_1", "", "kim,lee,park", "김민수,이서연,박지훈"},
               {"GROUP_2", "회의", "lee,park", "이서연,박지훈"}};
  for (const auto& r : rooms) {
    // Handed over to the room manager, which TearDown empties.
    auto* room = new CRoomInfo;
    room->SetRoomId(r.id);
    room->SetRoomName(QString::fromUtf8(r.name));
    room->SetUserIds(r.ids);
    room->SetUserNames(QString::fromUtf8(r.names));
    room->SetFavorite(TRUE);
    CRoomInfoMgr::GetInstance().Add(room);
  }
  CUTreeView& tree = MakeTree("group");
  // The folder with the id "-1" holds the favourites and has to be there before they are loaded.
  tree.AddGroup("-1", "0", "즐겨찾기", "-1", "", 1, 1, FALSE);
  tree.LoadFavoriteRooms();
  tree.LoadFavoriteRooms();  // again: the rows and copies are replaced, not added
  // Keyed by id, so a room shown twice would still count once here; the check on the user array at
  // the end is the one that finds doubled copies.
  std::map<CString, CString> titles;
  for (int row = 0; row < tree.GetRowCount(); ++row) {
    if (tree.Lookups().IsFavoriteRoomRow(row)) titles[tree.GetItemText(row, kCellId)] = tree.GetItemText(row, kCellName);
  }
  EXPECT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles["kim_lee"], QStringLiteral(u"이서연"));
  EXPECT_EQ(titles["GROUP_1"], QStringLiteral(u"김민수,이서연,박지훈"));
  EXPECT_EQ(titles["GROUP_2"], QStringLiteral(u"박지훈"));  // neither is me: the later one
  const int last = tree.GetRowCount() - 1;
  EXPECT_TRUE(tree.Lookups().IsFavoriteRoomRow(last));  // also the last row
  // The first six characters are the label for the participants; what follows it is not checked.
  EXPECT_EQ(tree.GetItemText(last, kCellTooltip).left(6), QStringLiteral(u"참여자 : "));
  EXPECT_EQ(tree.GetUserArray().size(), 3u);
}

// ---- lookups ----

TEST_F(TreeRowsTest, RootChainsAnswerFalseForBrokenAndCyclicChains) {
  CUTreeView& tree = MakeTree("group");
  tree.AddGroup("9999", "0", "공유", "1", "", 0, 1, FALSE);
  tree.AddGroup("1", "0", "내부서", "1", "", 0, 1, FALSE);
  tree.AddGroup("F", "9999", "직속", "1", "", 0, 1, FALSE);
  tree.AddGroup("G", "F", "손자", "1", "", 0, 1, FALSE);
  tree.AddGroup("H", "1", "팀", "1", "", 0, 1, FALSE);
  tree.AddGroup("Z", "missing", "끊김", "1", "", 0, 1, FALSE);
  // Added at the top first so that B can be placed below it. Pointing A's parent at B afterwards
  // closes the loop A, B, A.
  Part* a = tree.AddGroup("A", "0", "고리", "1", "", 0, 1, FALSE);
  tree.AddGroup("B", "A", "고리2", "1", "", 0, 1, FALSE);
  a->parentId = "B";
  const struct {
    const char* group;
    const char* parent;
    bool found;
    const char* root;
  } cases[] = {{"F", "9999", true, "9999"},
               {"G", "F", true, "9999"},
               {"H", "gone", true, "1"},  // the parent is unknown: the group's own chain
               {"Z", "missing", false, ""},
               {"A", "B", false, ""}};
  for (const auto& c : cases) {
    // Starts with a value that is no root, so a failed lookup has to clear it and not merely leave
    // it alone.
    CString root = "stale";
    EXPECT_EQ(tree.Lookups().GetRootGroupId(c.group, c.parent, root), c.found) << c.group;
    EXPECT_EQ(root, c.root) << c.group;
  }
  // Each of these walks has to notice that it comes back to A; one that did not would never
  // return.
  EXPECT_FALSE(tree.HasRootGroupChain("A", "B"));
  EXPECT_FALSE(tree.Lookups().HasSpecialRootChain("A", "B"));
  EXPECT_FALSE(tree.Lookups().IsInSubtree("A", "9999"));
  Person(tree, "lee", "G", "이서연#본부장", "1");
  EXPECT_TRUE(tree.Lookups().IsInSubtree("lee", "F"));  // a user whose group lies below
  EXPECT_FALSE(tree.Lookups().IsInSubtree("lee", "H"));
  EXPECT_TRUE(tree.Lookups().IsDirectChild("G", "F"));
  // G reaches 9999 through F, two links up, and a direct child is one link away.
  EXPECT_FALSE(tree.Lookups().IsDirectChild("G", "9999"));
  CStringArray below;
  tree.Lookups().CollectSubGroupIds("9999", below);
  // The deepest group comes first, and 9999 itself is not part of the list.
  EXPECT_EQ(below, (CStringArray{"G", "F"}));
}

TEST_F(TreeRowsTest, GroupMembersComeDeepestFirstWithoutTheOwnUserUnlessAsked) {
  CUTreeView& tree = MakeTree("part");
  tree.AddGroup("D", "0", "본부", "1", "", 0, 1, FALSE);
  tree.AddGroup("S", "D", "팀", "1", "", 0, 1, FALSE);
  tree.AddGroup("T", "S", "파트", "1", "", 0, 1, FALSE);
  Person(tree, "kim", "D", "김민수#대표", "1");
  Person(tree, "lee", "D", "이서연#본부장", "1");
  Person(tree, "park", "S", "박지훈#팀장", "1");
  Person(tree, "choi", "T", "최유진#과장", "1");
  CString ids, names;
  // The last two arguments ask for the own user and for the sub-groups. Without the own user, T
  // gives choi, S gives park and D gives only lee, since kim is left out.
  tree.GetGroupUserIdsAndNames("D", ids, names, false, true);
  EXPECT_EQ(ids, "choi,park,lee");
  CString all, allNames;
  // The other way round: kim is included and the members of S and T are not.
  tree.GetGroupUserIdsAndNames("D", all, allNames, true, false);
  EXPECT_EQ(all, "kim,lee");
  Open(tree, "D");
  EXPECT_TRUE(tree.Lookups().HasVisibleChildren(tree.FindRowById("D")));
  // S has a member and a sub-group, but it is closed, so neither has a row: the answer comes from
  // the rows and not from the records.
  EXPECT_FALSE(tree.Lookups().HasVisibleChildren(tree.FindRowById("S")));
  // T has no row while S is closed, so the mark has to go to its record.
  tree.MarkGroupLoaded("T");
  EXPECT_EQ(GroupLoaded(*tree.FindGroup("T")), 1);
}

// The records run parallel to the list's selection: taking the middle row out takes
// exactly its record, and only user rows enter the id lists.
TEST_F(TreeRowsTest, SelectionRecordsFollowTheSelectedRowsOneByOne) {
  CUTreeView& tree = MakeDepartment();
  // Selected in an order that differs from the row order; the id list keeps it, with c before b.
  for (const char* id : {"a", "S", "c", "b"}) tree.AddToSelection(tree.FindRowById(id));
  EXPECT_EQ(tree.GetSelectedIds(), (CStringArray{"a", "c", "b"}));
  EXPECT_EQ(TreeSelectedUsers().size(), 3u);
  // c is third among the records (a, S, c, b) but second among the ids (a, c, b), because S has no
  // id there. Using one index for both lists would take out the wrong user.
  EXPECT_TRUE(tree.RemoveFromSelection(tree.FindRowById("c")));
  // The row is no longer selected, so a second call reports false and changes nothing.
  EXPECT_FALSE(tree.RemoveFromSelection(tree.FindRowById("c")));
  std::vector<CString> left;
  for (const auto& item : tree.GetSelectionRecords()) left.push_back(item->id + ":" + item->parentId);
  EXPECT_EQ(left, (std::vector<CString>{"a:D", "S:D", "b:D"}));
  EXPECT_EQ(tree.GetSelectedIds(), (CStringArray{"a", "b"}));
  tree.ClearSelection();
  EXPECT_TRUE(TreeSelectedUsers().empty());
}

// ---- presence ----

TEST_F(TreeRowsTest, APresenceChangeReachesEveryRowAndCopyOrOnlyTheCopiesOfAClosedGroup) {
  CUTreeView& tree = MakeTree("group");
  tree.AddGroup("10", "0", "자주", "00010", "", 0, 1, FALSE);
  tree.AddGroup("11", "0", "프로젝트", "00011", "", 0, 1, FALSE);
  Person(tree, "lee", "10", "이서연#본부장", "0");
  Person(tree, "lee", "11", "이서연#본부장", "0");
  // Closed groups: only the copies change; opening shows the new code.
  SendChange(tree, UM_PRESENCE_CHANGED, "lee", "2");
  std::vector<User*> copies;
  // The same pointers are read again after the groups are opened and after further changes, so the
  // tree has to write into its records and not replace them.
  tree.FindUsers("lee", &copies);
  for (const User* copy : copies) EXPECT_EQ(copy->status, "2");
  Open(tree, "10");
  Open(tree, "11");
  // An empty code is stored as it is; it does not mean that the presence stays unchanged.
  SendChange(tree, UM_PRESENCE_CHANGED, "lee", CString());  // an empty code
  int rows = 0;
  for (int row = 0; row < tree.GetRowCount(); ++row) {
    if (tree.GetItemText(row, kCellId) != "lee") continue;
    ++rows;
    EXPECT_EQ(tree.GetItemText(row, kCellKind), "");
  }
  // Without this count the loop would also pass if no row for the user were found.
  EXPECT_EQ(rows, 2);
  for (const User* copy : copies) EXPECT_EQ(copy->status, "");
  // Nickname and mobile presence as well.
  SendChange(tree, UM_NICKNAME_CHANGED, "lee", "휴가");
  SendChange(tree, UM_MOBILE_PRESENCE, "lee", "1");
  for (int row = 0; row < tree.GetRowCount(); ++row) {
    if (tree.GetItemText(row, kCellId) != "lee") continue;
    EXPECT_EQ(tree.GetItemText(row, kCellText), QStringLiteral(u"휴가"));
    EXPECT_EQ(tree.GetItemText(row, kCellMobile), "1");
  }
  for (const User* copy : copies) EXPECT_EQ(copy->mobileStatus, "1");
  // A user the tree does not hold changes nothing.
  SendChange(tree, UM_PRESENCE_CHANGED, "nobody", "1");
  // Two groups with one user row each.
  EXPECT_EQ(tree.GetRowCount(), 4);
}

TEST_F(TreeRowsTest, OnlineOnlyAddsAUserComingOnlineOnceAndRemovesHisRowsGoingOffline) {
  CUTreeView& tree = MakeDepartment();
  SetShowType(tree, 2);
  EXPECT_EQ(RowIds(tree), (std::vector<CString>{"D", "a", "c", "S"}));
  Person(tree, "e", "D", "마#사원", "0", "4");  // added offline: no row
  EXPECT_LT(tree.FindRowById("e"), 0);
  // The second pass repeats the same change and must not add another row for b, who already has
  // one.
  for (int i = 0; i < 2; ++i) {
    SendChange(tree, UM_PRESENCE_CHANGED, "b", "1");
  }
  // b returns to the place his key "2" gives him, between a and c.
  EXPECT_EQ(RowIds(tree), (std::vector<CString>{"D", "a", "b", "c", "S"}));
  SendChange(tree, UM_PRESENCE_CHANGED, "a", "0");
  EXPECT_EQ(RowIds(tree), (std::vector<CString>{"D", "b", "c", "S"}));
}

// Ten changes inside 100 ms: one reload of the order, one rebuild of the open groups,
// which moves the user among the online ones.
TEST_F(TreeRowsTest, TenChangesInOnlineFirstOrderGiveOneRebuild) {
  CountingTree& tree = MakeTree<CountingTree>("part");
  tree.AddGroup("D", "0", "본부", "1", "", 0, 1, FALSE);
  Person(tree, "a", "D", "가", "1", "1");
  Person(tree, "b", "D", "나", "0", "2");
  // The reload takes the order from the store, so online first has to be stored there too or the
  // reload could bring back another order.
  store_->SetConfigValue("partONLINE_TOP", "1");
  tree.SetOnlineTopMode(1, TRUE);
  tree.ApplyShowType();
  Open(tree, "D");
  qvtest::PumpFor(250);  // the order chosen above is applied once more by its timer
  tree.collects = 0;
  tree.reloads = 0;
  // Each round changes both users. The last one leaves b with "2", away and so still online, and a
  // with "0".
  for (int i = 0; i < 10; ++i) {
    const char* code = i % 2 == 0 ? "1" : "2";
    SendChange(tree, UM_PRESENCE_CHANGED, "b", code);
    SendChange(tree, UM_PRESENCE_CHANGED, "a", "0");
  }
  ASSERT_TRUE(qvtest::PumpUntil([&] { return tree.collects > 0; }, 3000));
  // Waits on after the first rebuild, so that a second one coming late would show in the counts.
  qvtest::PumpFor(300);
  EXPECT_EQ(tree.reloads, 1);
  EXPECT_EQ(tree.collects, 1);
  // b is now online and stands before a, although his key "2" is the larger one.
  EXPECT_EQ(RowIds(tree), (std::vector<CString>{"D", "b", "a"}));
}

TEST_F(TreeRowsTest, ChoosingTheActiveOrderAgainRebuildsOnlyOnlineFirst) {
  // This kind does not wait for the timer, so the counter can be read right after the call.
  CountingTree& tree = MakeTree<CountingTree>("common_group");  // applied at once
  tree.AddGroup("D", "0", "본부", "1", "", 0, 1, FALSE);
  Person(tree, "a", "D", "가", "0", "1");
  Person(tree, "b", "D", "나", "1", "2");
  Open(tree, "D");
  const struct {
    int type;
    int rebuilds;
    // The stored value is checked at every step, also where the order stays the same and nothing
    // is rebuilt.
    const char* stored;
  } steps[] = {{0, 0, "0"}, {3, 1, "3"}, {3, 0, "3"}, {1, 1, "1"}, {1, 1, "1"}, {2, 1, "2"}};
  // D is the one open group, so a rebuild is exactly one collection. Choosing 3 twice gives 1 and
  // then 0; choosing 1 twice gives 1 both times.
  for (const auto& step : steps) {
    tree.collects = 0;
    tree.SetOnlineTopMode(step.type, TRUE);
    EXPECT_EQ(tree.collects, step.rebuilds) << step.type;
    EXPECT_EQ(store_->GetConfigValue("common_groupONLINE_TOP"), step.stored);
  }
}

TEST_F(TreeRowsTest, TheReloadTakesTheStoredOrderOrTheSitesDefault) {
  // The buddy tree has no stored order yet, so the reload falls back to this setting, which stands
  // for show type 2, and stores it.
  folders_.Installed("Client.ini", "TREE", "DEFAULT_SORT_TYPE_GROUP", "SHOW_TREE_USER_ONLY_ONLINE");
  ClearIniValueCache();
  CUTreeView& buddies = MakeTree("group");
  buddies.RequestShowTypeReload(TRUE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return buddies.GetOnlineTopMode() == 2; }, 2000));
  EXPECT_EQ(store_->GetConfigValue("groupONLINE_TOP"), "2");
  CUTreeView& chart = MakeTree("part");
  // Here an order is stored, and the reload takes it.
  store_->SetConfigValue("partONLINE_TOP", "3");
  chart.RequestShowTypeReload(FALSE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return chart.GetOnlineTopMode() == 3; }, 2000));
}

// A presence change reloads the stored order 100 ms later; an order chosen just
// before it, still waiting for its own timer, is the one that stays and is stored.
TEST_F(TreeRowsTest, AnOrderChosenWhileAReloadComesIsKept) {
  CUTreeView& chart = MakeTree("part");
  chart.AddGroup("D", "0", "본부", "1", "", 0, 1, FALSE);
  Person(chart, "a", "D", "가", "1", "1");
  Open(chart, "D");
  // Still waiting for its timer at this point, so the store does not hold "1" yet when the reload
  // is asked for.
  chart.SetOnlineTopMode(1, TRUE);
  chart.RequestShowTypeReload(TRUE);  // the reload a presence change's timer makes
  ASSERT_TRUE(qvtest::PumpUntil([&] { return store_->GetConfigValue("partONLINE_TOP") == "1"; }, 2000));
  // The store alone would not show whether the reload had changed the order in use, so the tree is
  // asked as well.
  EXPECT_EQ(chart.GetOnlineTopMode(), 1);
  // With nothing waiting, a reload takes the stored order again.
  store_->SetConfigValue("partONLINE_TOP", "3");
  chart.RequestShowTypeReload(TRUE);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return chart.GetOnlineTopMode() == 3; }, 2000));
}

// ---- messages ----

TEST_F(TreeRowsTest, UnselectingAUserSelectedInTwoGroupsTakesBothRecordsButOneId) {
  CUTreeView& tree = MakeTree("group");
  tree.AddGroup("10", "0", "자주", "00010", "", 0, 1, FALSE);
  tree.AddGroup("11", "0", "프로젝트", "00011", "", 0, 1, FALSE);
  Person(tree, "lee", "10", "이서연", "1");
  Person(tree, "lee", "11", "이서연", "1");
  Open(tree, "10");
  Open(tree, "11");
  // Walks over the rows, because FindRowById gives a single row and both rows of the user have to
  // be selected.
  for (int row = 0; row < tree.GetRowCount(); ++row) {
    if (tree.GetItemText(row, kCellId) == "lee") tree.AddToSelection(row);
  }
  ASSERT_EQ(tree.GetSelectionRecords().size(), 2u);
  qv::SendOwned(tree.GetSafeHwnd(), UM_UNSELECT_USER, std::make_unique<CString>("lee"));
  EXPECT_TRUE(tree.GetSelectionRecords().empty());
  // The id was listed twice, once for each row, and the message takes out one of them.
  EXPECT_EQ(tree.GetSelectedIds(), CStringArray{"lee"});
  // The tree holds no user "park": selecting by id adds to the id list without needing a row.
  qv::SendOwned(tree.GetSafeHwnd(), UM_SELECT_USER_ID, std::make_unique<CString>("park"));
  EXPECT_EQ(tree.GetSelectedIds(), (CStringArray{"lee", "park"}));
}

TEST_F(TreeRowsTest, RecountsMarksAndTheTooltipsToggle) {
  CUTreeView& empty = MakeTree("part");
  empty.SendMessage(UM_RECOUNT_GROUPS, 0, 0);  // no rows: only a redraw
  EXPECT_EQ(empty.GetRowCount(), 0);
  CUTreeView& tree = MakeDepartment();
  // A wrong count on purpose, so that the recount has to replace it; D has the three members a, b
  // and c.
  GroupMemberCount(*tree.FindGroup("D")) = "77";
  tree.SendMessage(UM_RECOUNT_GROUPS, 0, 0);
  EXPECT_EQ(GroupMemberCount(*tree.FindGroup("D")), "3");
  EXPECT_EQ(tree.GetItemText(tree.FindRowById("D"), kCellText), "3");
  // Without check boxes the marks stay.
  UserMarked(*tree.FindUsers("a", nullptr)) = 1;
  tree.SendMessage(UM_CLEAR_CHECK_MARKS, 0, 0);
  EXPECT_EQ(UserMarked(*tree.FindUsers("a", nullptr)), 1);
  // A click on a group row's tooltip closes it; below the last row nothing happens.
  const int rows = tree.GetRowCount();
  tree.SendMessage(UM_TOOLTIP_CLICKED, 0, static_cast<LPARAM>(rows * 60));
  EXPECT_EQ(tree.GetRowCount(), rows);
  // The position 5 falls in the first row, which is D. The next click at the same place opens the
  // group again.
  tree.SendMessage(UM_TOOLTIP_CLICKED, 0, 5);
  EXPECT_EQ(RowIds(tree), std::vector<CString>{"D"});
  tree.SendMessage(UM_TOOLTIP_CLICKED, 0, 5);
  EXPECT_EQ(tree.GetRowCount(), rows);
}

TEST_F(TreeRowsTest, ClearingMarksInCheckBoxModeClearsEveryRecord) {
  // Written before the tree is made, since the tree already has its check box picture when it is
  // first asked below.
  folders_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "Y");
  ClearIniValueCache();
  CUTreeView& tree = MakeDepartment();
  // Without check boxes the clear message leaves the marks alone, so the test first makes sure
  // that this mode is on.
  ASSERT_TRUE(!tree.Look().checkBoxPicture.isNull());
  tree.SetRowChecked(tree.FindRowById("D"), 1);
  tree.SendMessage(UM_CLEAR_CHECK_MARKS, 0, 0);
  for (int row = 0; row < tree.GetRowCount(); ++row) EXPECT_FALSE(tree.Lookups().IsRowChecked(row)) << row;
}

TEST_F(TreeRowsTest, NotesGoToTheKindsRecipientsAndNobodyIsRefused) {
  std::vector<OPEN_MESSAGE_PARAM> opened;
  WindowOpeners openers;
  // Records each request instead of opening a window, and gives back a null handle.
  openers.openNoteWindow = [&](const OPEN_MESSAGE_PARAM& request) {
    opened.push_back(request);
    return HWND(0);
  };
  InstallWindowOpeners(openers);
  CUTreeView& chart = MakeDepartment();
  // The last argument chooses the prefix: 1 gives "{GROUP}D" and 0 gives "{GROUP_EXCLUDE}S". The
  // extra id is appended with an empty name, which keeps ids and names the same length.
  chart.Notes().OpenNoteToUsers(CStringArray{"D"}, CStringArray{"본부"}, CStringArray{"extra"}, 1);
  chart.Notes().OpenNoteToUsers(CStringArray{"S"}, CStringArray{"팀"}, CStringArray(), 0);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].mode, NoteWindowMode::kWrite);
  EXPECT_EQ(opened[0].recipientIds, (CStringArray{"{GROUP}D", "extra"}));
  EXPECT_EQ(opened[0].recipientNames, (CStringArray{"본부", ""}));
  EXPECT_EQ(opened[1].recipientIds, CStringArray{"{GROUP_EXCLUDE}S"});
  // The empty entry between the commas is dropped from both lists, so that a still pairs with 가
  // and b with 나. TRUE arrives in the request as the flag that drops the own id.
  chart.Notes().OpenNoteToList("a,,b", "가,,나", CStringArray(), TRUE);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[2].recipientIds, (CStringArray{"a", "b"}));
  EXPECT_EQ(opened[2].flags, NOTE_OPEN_DROP_OWN_ID);
  chart.Notes().OpenNoteToUsers(CStringArray(), CStringArray(), CStringArray(), 0);
  EXPECT_EQ(opened.size(), 3u);
  // Finding the alert relies on the plain alert window creator that SetUp installs.
  EXPECT_NE(FindAlertBox(QStringLiteral(u"쪽지를 전송할 사용자가 없습니다."), parent_.GetSafeHwnd()), nullptr);
}

// Mail and notes to a row: a group's members through the group action, or the kind's
// own request for the group.
class ActionTree : public CUTreeView {
 public:
  // Stands in for the real group action: it notes kind and ids, such as "MAIL D", and starts
  // nothing.
  int StartGroupsAction(const CString& ids, const CString&, const CString& kind) override {
    actions.push_back(kind + " " + ids);
    return 0;
  }
  std::vector<CString> actions;
};

TEST_F(TreeRowsTest, MailAndNotesToARowGoToTheGroupActionOrTheKindsRequest) {
  std::vector<OPEN_MESSAGE_PARAM> opened;
  WindowOpeners openers;
  openers.openNoteWindow = [&](const OPEN_MESSAGE_PARAM& request) {
    opened.push_back(request);
    return HWND(0);
  };
  InstallWindowOpeners(openers);
  ActionTree& tree = MakeTree<ActionTree>("part");
  tree.AddGroup("D", "0", "본부", "1", "", 0, 1, FALSE);
  tree.Notes().SendMailTo("D", FALSE);
  tree.Notes().SendNoteTo("D", TRUE);
  tree.Notes().SendMailTo("D", TRUE);  // the chart's mail to a department is its group action too
  EXPECT_EQ(tree.actions, (std::vector<CString>{"MAIL D", "MESSAGE D", "MAIL D"}));
  // FALSE sends the same note past the group action: a write window is requested with the
  // department as its groupKey.
  tree.Notes().SendNoteTo("D", FALSE);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].groupKey, "D");
  EXPECT_EQ(opened[0].mode, NoteWindowMode::kWrite);
}

TEST_F(TreeRowsTest, HeaderAndFooterWrapOnlyANonEmptyText) {
  folders_.Installed("Client.ini", "TREE", "HEADER_SEPARATOR", "[");
  folders_.Installed("Client.ini", "TREE", "FOOTER_SEPARATOR", "]");
  ClearIniValueCache();
  EXPECT_EQ(TreeNotes::WrapWithSeparators("abc"), "[abc]");
  // An empty text stays empty and does not become "[]".
  EXPECT_EQ(TreeNotes::WrapWithSeparators(""), "");
}

}  // namespace
