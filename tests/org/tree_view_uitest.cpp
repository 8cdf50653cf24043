// The organisation tree on a small chart (five departments) and a buddy list (two
// folders): opening asks once, closing keeps sub-groups closed, check marks, loops in
// the parent links, the click rule, user changes, the coalesced re-sort, the
// group-row menus of each kind and the selection flags.
#include <gtest/gtest.h>

#include <QCursor>
#include <memory>
#include <vector>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "net/server_database_commands.h"
#include "org/buddy_group_ids.h"
#include "org/tree_menu_builder.h"
#include "org/tree_rclick_trees.h"
#include "common/window_openers.h"
#include "org/tree_strategy.h"
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"

namespace {

// The tree's parent: keeps what the tree posts to it (heap texts freed).
class TreeParent : public CWnd {
 public:
  TreeParent() {
    CreateEx(0, QStringLiteral("QvTreeTestParent"), QStringLiteral("parent"), WS_POPUP, CRect(0, 0, 300, 600),
             nullptr, 0);
  }
  ~TreeParent() override { DestroyWindow(); }
  // A load request is kept in loads and returns at once, so it does not show up in posted. The
  // group notices are recorded as text and then fall through, so they are counted in posted as
  // well and still reach the base class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_LOAD_SUB_ORGANIZATION) {
      loads.push_back(qv::TakePostedValue<CString>(wParam));
      return 0;
    }
    if (message == UM_TREE_GROUP_PICKED || message == UM_TREE_GROUP_UNPICKED || message == UM_TREE_GROUP_CLICKED) {
      // The number is the message's offset from WM_USER, so a notice reads like "263 D200"
      // followed by a tab and the order key. Taking the posted value also releases the heap text,
      // so it can be done only once per message.
      groupNotices.push_back(QString::number(message - WM_USER) + QLatin1Char(' ') +
                             qv::TakePostedValue<CString>(wParam));
    }
    if (message >= WM_USER) posted.push_back(message);
    // A linked tree owns the copies it is posted.
    if (message == UM_TREE_PART_ADDED && lParam == kLinkedTreeCopy) qv::TakePosted<Part>(wParam);
    if (message == UM_TREE_USER_ADDED && lParam == kLinkedTreeCopy) qv::TakePosted<User>(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Counts since posted was last cleared; call Pump first, because messages still in the queue are
  // not seen.
  int Count(UINT message) const { return static_cast<int>(std::count(posted.begin(), posted.end(), message)); }
  std::vector<CString> loads;
  std::vector<UINT> posted;
  std::vector<CString> groupNotices;  // "number text" of the SITE04 group notices
};

// Counts the sorts and still performs them. The override is virtual, so sorts the tree starts by
// itself are counted along with those a test asks for.
class CountingTree : public CUTreeView {
 public:
  void ApplySortOrder() override {
    ++sorts;
    CUTreeView::ApplySortOrder();
  }
  int sorts = 0;
};

// Gives each test its own database file and store, and keeps the trees it makes alive until
// TearDown. Site code, edition, ini cache and store pointer belong to the whole process, so both
// SetUp and TearDown put them back; a test that changes any other process-wide value must restore
// it itself.
class TreeViewTest : public qvtest::SkinnedUiTest {
 protected:
  // The schema is brought up to date before the store opens on the database, and the store is
  // published last, so trees made by a test find it ready. The own user is kim, which the
  // selection flags depend on.
  void SetUp() override {
    ClearIniValueCache();
    SetSiteCode(CString());
    SetSite11Edition(false);
    SetMyUserId("kim");
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("tree.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
  }
  // The order matters. Pending posts are delivered while the parent can still free their texts,
  // then the trees go while the store is still there, and the global pointer is cleared before the
  // store it points to is destroyed.
  void TearDown() override {
    qv::ResetKeyStates();
    Pump();  // what the trees posted reaches the parent, which frees its texts
    trees_.clear();
    SetServerDatabaseStore(nullptr);
    store_.reset();
    SetSiteCode(CString());
    SetSite11Edition(false);
    ClearIniValueCache();
    // A tree made under GROUP_MULTI_SELECT leaves the process-wide switch on.
    qv::SiteValues().With([](SiteEditionValues& v) { v.treeGroupMultiSelect = false; });
    qvtest::SkinnedUiTest::TearDown();
  }

  // Creates the window and calls OnInitialUpdate by hand, as no frame does it here. The fixture
  // owns the tree through a pointer, so the returned reference stays valid when further trees are
  // added and ends with trees_.clear(). Tree may be a subclass, such as CountingTree.
  template <typename Tree = CUTreeView>
  Tree& MakeTree(const CString& kind) {
    auto tree = std::make_unique<Tree>();
    Tree& made = *tree;
    EXPECT_TRUE(made.CreateTree(CRect(0, 0, 300, 600), &parent_, 1001, RGB(255, 255, 255), CString(), FALSE, kind,
                                CString(), kind));
    made.OnInitialUpdate();
    trees_.push_back(std::move(tree));
    return made;
  }

  // 큐보렉스 with 경영지원 (and 인사 under it), 개발 and 영업; kim at the top, lee in
  // 경영지원, park in 인사, choi in 개발.
  CUTreeView& MakeChart() {
    CUTreeView& tree = MakeTree("part");
    tree.AddGroup("D000", "0", "큐보렉스", "1", "", 0, 0, FALSE);
    // The fourth argument is the order key among siblings: 1, 2 and 3 put D100, D200 and D300 in
    // that order. Only the top department has a row at first, as nothing is opened here.
    tree.AddGroup("D100", "D000", "경영지원", "1", "", 0, 0, FALSE);
    tree.AddGroup("D110", "D100", "인사", "1", "", 0, 0, FALSE);
    tree.AddGroup("D200", "D000", "개발", "2", "", 0, 0, FALSE);
    tree.AddGroup("D300", "D000", "영업", "3", "", 0, 0, FALSE);
    AddPerson(tree, "kim", "D000", "김민수#대표이사", "1");
    AddPerson(tree, "lee", "D100", "이서연#본부장", "1");
    AddPerson(tree, "park", "D110", "박지훈#팀장", "0");
    AddPerson(tree, "choi", "D200", "최유진#과장", "1");
    return tree;
  }
  // Two folders of the buddy list, lee in both.
  CUTreeView& MakeBuddyList() {
    CUTreeView& tree = MakeTree("group");
    tree.AddGroup("10", "0", "자주 연락", "00010", "", 0, 1, FALSE);
    tree.AddGroup("11", "0", "프로젝트", "00011", "", 0, 1, FALSE);
    // The same id under two folders makes two separate records, and two rows once both folders are
    // open.
    AddPerson(tree, "lee", "10", "이서연#본부장", "1");
    AddPerson(tree, "lee", "11", "이서연#본부장", "1");
    AddPerson(tree, "park", "11", "박지훈#팀장", "0");
    return tree;
  }
  // The info text is name and position joined by #, and status is a number as text, with "0" for
  // offline. The arguments left empty are not needed by these tests.
  static void AddPerson(CUTreeView& tree, const CString& id, const CString& group, const CString& info,
                        const CString& status) {
    tree.AddUser(id, group, info, "0", "", status, "", "", "", "", "", "");
  }
  // The group must already have a row, so its ancestors are opened first.
  static void Open(CUTreeView& tree, const CString& id) { tree.ExpandGroup(tree.FindRowById(id), id); }
  static void Close(CUTreeView& tree, const CString& id) { tree.RemoveGroupRows(tree.FindRowById(id), id, 1); }
  // Lists the rows as they stand from top to bottom; members of a closed group have none and so do
  // not appear.
  static std::vector<CString> RowIds(const CUTreeView& tree) {
    std::vector<CString> ids;
    for (int row = 0; row < tree.GetRowCount(); ++row) ids.push_back(tree.GetItemText(row, kCellId));
    return ids;
  }
  void Pump() { qvtest::PumpFor(20); }

  TreeParent parent_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  std::vector<std::unique_ptr<CUTreeView>> trees_;
};

TEST_F(TreeViewTest, ADepartmentIsAskedForOnceAndItsRowsFollowTheSiblingOrder) {
  CUTreeView& tree = MakeChart();
  EXPECT_EQ(RowIds(tree), std::vector<CString>{"D000"});
  Open(tree, "D000");
  // Users come before sub-departments; these by order key.
  EXPECT_EQ(RowIds(tree), (std::vector<CString>{"D000", "kim", "D100", "D200", "D300"}));
  EXPECT_EQ(tree.GetItemText(tree.FindRowById("D100"), kCellDepth), "1");
  Close(tree, "D000");
  EXPECT_EQ(RowIds(tree), std::vector<CString>{"D000"});
  Open(tree, "D000");
  // The load request is posted, not sent, so the queue has to run before it can be seen. D000 was
  // opened twice but asked for once, the second opening using what was already there.
  Pump();
  EXPECT_EQ(parent_.loads, std::vector<CString>{"D000"});
  // Only direct members count: lee, park and choi sit in departments further down and are left
  // out.
  EXPECT_EQ(tree.GetItemText(0, kCellText), "1");  // one member
}

TEST_F(TreeViewTest, ClosingAndReopeningShowsTheSubGroupsClosed) {
  CUTreeView& tree = MakeChart();
  Open(tree, "D000");
  Open(tree, "D100");
  EXPECT_EQ(RowIds(tree), (std::vector<CString>{"D000", "kim", "D100", "lee", "D110", "D200", "D300"}));
  // Closing the top also resets the open state of D100 below it. Otherwise reopening D000 would
  // bring back lee and D110 too.
  Close(tree, "D000");
  Open(tree, "D000");
  EXPECT_EQ(RowIds(tree), (std::vector<CString>{"D000", "kim", "D100", "D200", "D300"}));
  EXPECT_FALSE(tree.IsGroupExpanded("D100"));
  // A rebuild keeps what is open open.
  Open(tree, "D100");
  tree.ApplySortOrder();
  EXPECT_EQ(RowIds(tree), (std::vector<CString>{"D000", "kim", "D100", "lee", "D110", "D200", "D300"}));
}

TEST_F(TreeViewTest, AMarkReachesEveryDescendantAndCheckedItemsTakeUnloadedGroupsAsGroups) {
  // The cache is cleared after the ini file is written, or a value read earlier would hide the new
  // one.
  folders_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "Y");
  ClearIniValueCache();
  CUTreeView& tree = MakeChart();
  Open(tree, "D000");
  Open(tree, "D100");
  // The mark has to reach records as well as rows: park and choi are inside departments that were
  // never opened, yet they count among the four users below.
  tree.SetRowChecked(tree.FindRowById("D000"), 1);
  std::vector<Part*> groups;
  std::vector<User*> users;
  tree.GetCheckedItems(groups, users);
  std::vector<CString> groupIds, userIds;
  for (Part* g : groups) groupIds.push_back(g->id);
  for (User* u : users) userIds.push_back(u->id);
  // An opened department is represented by its members, while one never opened is handed over as a
  // group, since its members may not all have arrived.
  EXPECT_EQ(groupIds, (std::vector<CString>{"D110", "D200", "D300"}));  // D000 and D100 were loaded
  EXPECT_EQ(userIds.size(), 4u);
  // Clearing D100 takes lee, park and D110 along, which leaves kim and choi as users and D200 and
  // D300 as groups.
  tree.SetRowChecked(tree.FindRowById("D100"), 0);
  // Both lists are emptied so that the sizes below come from the second call alone.
  groups.clear();
  users.clear();
  tree.GetCheckedItems(groups, users);
  EXPECT_EQ(groups.size(), 2u);  // D110 lost its mark with D100
  EXPECT_EQ(users.size(), 2u);   // kim and choi
}

TEST_F(TreeViewTest, GroupsThatAreTheirOwnParentOrFormACycleEndEveryWalk) {
  CUTreeView& tree = MakeTree("group");
  Part* self = tree.AddGroup("S", "0", "자기", "00001", "", 0, 1, FALSE);
  Part* a = tree.AddGroup("A", "0", "가", "00002", "", 0, 1, FALSE);
  Part* b = tree.AddGroup("B", "A", "나", "00003", "", 0, 1, FALSE);
  // The groups are added with harmless parents and bent afterwards through their records: S
  // becomes its own parent, and A and B each the other's. A walk up or down that does not remember
  // where it has been would run forever.
  self->parentId = "S";
  a->parentId = "B";
  // With all three flagged open, a walk that follows only open groups is led round the loop as
  // well.
  GroupExpanded(*self) = 1;
  GroupExpanded(*b) = 1;
  GroupExpanded(*a) = 1;
  Open(tree, "S");
  Open(tree, "A");
  EXPECT_GE(tree.FindRowById("B"), 0);
  tree.SetGroupChecked("A", 1);
  EXPECT_EQ(GroupMarked(*a), 1);
  EXPECT_EQ(GroupMarked(*b), 1);
  tree.SetGroupChecked("S", 1);
  // Climbing from A goes to B and back to A and never arrives at "0", so there is no root.
  EXPECT_FALSE(tree.HasRootGroupChain("A", "B"));
  CStringArray below;
  tree.CollectSubGroups("A", below);
  // B lies below A, and A lies below B again, but the group asked about is not listed under
  // itself.
  EXPECT_EQ(below, CStringArray{"B"});
  Close(tree, "A");
  Close(tree, "S");
  EXPECT_LT(tree.FindRowById("B"), 0);
  // Deleting one of the cycle takes the other with it.
  Part gone;
  // Only the id is filled in, as that is what names the group to delete. SendMessage returns after
  // the handler has finished, so a pointer to a local is enough.
  gone.id = "A";
  tree.SendMessage(UM_GROUP_DELETED, reinterpret_cast<WPARAM>(&gone), 0);
  EXPECT_EQ(tree.FindGroup("A"), nullptr);
  EXPECT_EQ(tree.FindGroup("B"), nullptr);
  EXPECT_NE(tree.FindGroup("S"), nullptr);
}

TEST_F(TreeViewTest, DeletingAGroupTakesItsSubTreeAndAnUnknownIdChangesNothing) {
  CUTreeView& tree = MakeChart();
  Open(tree, "D000");
  Open(tree, "D100");
  Part unknown;
  unknown.id = "D999";
  tree.SendMessage(UM_GROUP_DELETED, reinterpret_cast<WPARAM>(&unknown), 0);
  // The seven rows are D000, kim, D100, lee, D110, D200 and D300, all still there.
  EXPECT_EQ(tree.GetRowCount(), 7);
  Part gone;
  gone.id = "D100";
  tree.SendMessage(UM_GROUP_DELETED, reinterpret_cast<WPARAM>(&gone), 0);
  EXPECT_EQ(RowIds(tree), (std::vector<CString>{"D000", "kim", "D200", "D300"}));
  EXPECT_EQ(tree.FindGroup("D110"), nullptr);
  // park belonged to D110, one level below the deleted group, so records are removed through the
  // whole sub-tree, including those without a row.
  EXPECT_EQ(tree.FindUsers("park", nullptr), nullptr);
  // A null list asks only for the first match; passing a vector collects every copy of the user.
  EXPECT_NE(tree.FindUsers("kim", nullptr), nullptr);
}

struct ClickCase {
  const char* name;
  UINT modifier;          // 0, VK_SHIFT or VK_LCONTROL
  const char* first;      // the row selected before, or nullptr
  const char* clicked;
  std::vector<CString> selected;
  // How many UM_TREE_ROW_CLICKED the parent gets. In these cases a plain click that newly selects
  // a row posts one, while a repeated click, a ctrl click and a real shift range post none.
  int rowClickedPosts;
};

// Each case starts from a new chart with the rows D000, kim, D100, D200, choi, D300. The shift
// range from kim to choi therefore spans two departments, and the expected result shows that they
// are skipped.
TEST_F(TreeViewTest, TheClickRuleNeverMixesUsersWithGroups) {
  const std::vector<ClickCase> cases = {
      {"plain on a user", 0, nullptr, "kim", {"kim"}, 1},
      {"plain on a selected user", 0, "kim", "kim", {"kim"}, 0},
      {"plain on a department", 0, "kim", "D200", {"D200"}, 1},
      {"ctrl adds a user to a user", VK_LCONTROL, "kim", "choi", {"kim", "choi"}, 0},
      {"ctrl refuses a department after a user", VK_LCONTROL, "kim", "D300", {"kim"}, 0},
      {"ctrl refuses a department after a department", VK_LCONTROL, "D300", "D100", {"D300"}, 0},
      {"ctrl takes a selected user away", VK_LCONTROL, "kim", "kim", {}, 0},
      {"shift keeps the users of the range", VK_SHIFT, "kim", "choi", {"kim", "choi"}, 0},
      {"shift without an anchor is a plain click", VK_SHIFT, nullptr, "choi", {"choi"}, 1},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    trees_.clear();
    CUTreeView& tree = MakeChart();
    Open(tree, "D000");
    Open(tree, "D200");
    if (c.first != nullptr) {
      const int row = tree.FindRowById(c.first);
      tree.OnSelecting(row, row);  // selected alone, the anchor
    }
    // Opening the groups and selecting the first row post messages too; they are delivered and
    // dropped so that only the tested click is counted.
    Pump();
    parent_.posted.clear();
    // The modifier is noted in the key table instead of being pressed, and it stays down until
    // ResetKeyStates. Without the reset the next case would click with the key still held.
    if (c.modifier != 0) qv::NoteKeyDown(c.modifier, qv::KeySide::kLeft);
    const int row = tree.FindRowById(c.clicked);
    EXPECT_TRUE(tree.OnSelecting(row, row));
    qv::ResetKeyStates();
    Pump();
    std::vector<CString> selected;
    for (const auto& item : tree.GetSelectionRecords()) selected.push_back(item->id);
    EXPECT_EQ(selected, c.selected);
    EXPECT_EQ(parent_.Count(UM_TREE_ROW_CLICKED), c.rowClickedPosts);
  }
}

// SITE04 tells the parent which groups were clicked, picked and unpicked (66 picked,
// 67 unpicked, 263 clicked); user rows and other editions tell nothing.
TEST_F(TreeViewTest, SiteFourTellsTheParentOfGroupClicksAndPicks) {
  // With groups selectable together, a ctrl or shift click can join departments, which the click
  // rule refuses otherwise.
  folders_.Installed("Client.ini", "TREE", "GROUP_MULTI_SELECT", "Y");
  ClearIniValueCache();
  struct Case {
    const char* name;
    const char* site;
    UINT modifier;
    const char* first;
    const char* clicked;
    std::vector<CString> notices;
  };
  // A click or pick carries the group id, a tab and a number equal to the order key from
  // MakeChart, so D200 gives 2. An unpick carries the id alone. The shift range reports D200 as
  // picked again although it was selected before.
  const std::vector<Case> cases = {
      {"a plain click on a department", "SITE04", 0, nullptr, "D200", {"263 D200\t2"}},
      {"a plain click on a user", "SITE04", 0, nullptr, "kim", {}},
      {"ctrl adds a department", "SITE04", VK_LCONTROL, "D200", "D300", {"66 D300\t3"}},
      {"ctrl takes a department away", "SITE04", VK_LCONTROL, "D200", "D200", {"67 D200"}},
      {"shift picks the range", "SITE04", VK_SHIFT, "D200", "D300", {"66 D200\t2", "66 D300\t3"}},
      {"another edition", "", 0, nullptr, "D200", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trees_.clear();
    SetSiteCode(c.site);
    CUTreeView& tree = MakeChart();
    Open(tree, "D000");
    if (c.first != nullptr) {
      const int row = tree.FindRowById(c.first);
      tree.OnSelecting(row, row);
    }
    Pump();
    // The first click sends a notice of its own under SITE04, so the list is emptied once that has
    // arrived.
    parent_.groupNotices.clear();
    if (c.modifier != 0) qv::NoteKeyDown(c.modifier, qv::KeySide::kLeft);
    const int row = tree.FindRowById(c.clicked);
    tree.OnSelecting(row, row);
    qv::ResetKeyStates();
    Pump();
    EXPECT_EQ(parent_.groupNotices, c.notices);
  }
}

// The painter records a check box for every drawn row and, with groups selectable
// together, the open/close mark of every group row; a click in a recorded area is
// left to the mouse handlers.
TEST_F(TreeViewTest, ThePainterRecordsTheAreasTheClickRuleLeavesAlone) {
  folders_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "Y");
  folders_.Installed("Client.ini", "TREE", "GROUP_MULTI_SELECT", "Y");
  ClearIniValueCache();
  // Both windows are shown so that there is something to paint: the areas tested here are filled
  // in by drawing, not by adding rows.
  parent_.ShowWindow(SW_SHOW);
  CUTreeView& tree = MakeChart();
  tree.ShowWindow(SW_SHOW);
  EXPECT_TRUE(!tree.Look().checkBoxPicture.isNull());
  Open(tree, "D000");
  tree.redraw();
  EXPECT_EQ(tree.HitAreas().checkBoxAreas.size(), static_cast<size_t>(tree.GetRowCount()));
  // kim's row has a check box but no open/close mark, so five rows give five boxes and four group
  // areas.
  EXPECT_EQ(tree.HitAreas().groupAreas.size(), 4u);  // 큐보렉스 and its three departments
  // A second pass records afresh, it does not add to the first.
  tree.redraw();
  EXPECT_EQ(tree.HitAreas().checkBoxAreas.size(), static_cast<size_t>(tree.GetRowCount()));

  const int d200 = tree.FindRowById("D200");
  const CRect box = tree.HitAreas().checkBoxAreas[static_cast<size_t>(d200)];
  CWnd* canvas = tree.GetScrollView();
  // The click rule looks at the real mouse position, so the centre of the box is turned into
  // screen coordinates and the cursor is moved there before OnSelecting is called.
  POINT inBox = box.CenterPoint();
  canvas->ClientToScreen(&inBox);
  QCursor::setPos(inBox.x, inBox.y);
  EXPECT_FALSE(tree.OnSelecting(d200, d200));
  EXPECT_TRUE(tree.GetSelectionRecords().empty());
  // Sixty pixels right of the box lies on the name, clear of both kinds of area, so the same call
  // now selects the row.
  POINT onName{box.right + 60, box.CenterPoint().y};
  canvas->ClientToScreen(&onName);
  QCursor::setPos(onName.x, onName.y);
  EXPECT_TRUE(tree.OnSelecting(d200, d200));
  ASSERT_EQ(tree.GetSelectionRecords().size(), 1u);
  EXPECT_EQ(tree.GetSelectionRecords()[0]->id, "D200");
}

// Where the site draws connector lines, an opened group writes the markers of the
// rows below it: the row's own first, then per ancestor upward, whether the row there
// is its parent's last child.
TEST_F(TreeViewTest, OpeningAGroupWritesTheConnectorMarkersOfItsRows) {
  qv::SiteProfile().Set(&SiteProfileValues::treeLines, 1);
  CUTreeView& tree = MakeChart();
  Open(tree, "D000");
  Open(tree, "D200");
  // The markers are written into the cells when a group opens, so they can still be read after the
  // switch is off. It is put back here because the profile outlives the test.
  qv::SiteProfile().Set(&SiteProfileValues::treeLines, 0);
  const auto lines = [&](const char* id) { return tree.GetItemText(tree.FindRowById(id), kCellLines); };
  EXPECT_EQ(lines("kim"), "F&F");
  EXPECT_EQ(lines("D200"), "F&F");
  // Read from the row upward: choi is the only child of D200 (T), D200 is followed by D300 (F),
  // and D000 at the top gives F. D300 is the last child of D000, hence T&F.
  EXPECT_EQ(lines("choi"), "T&F&F");
  EXPECT_EQ(lines("D300"), "T&F");
  EXPECT_FALSE(tree.Lookups().IsLastChildRow(tree.FindRowById("D000")));  // a top-level row
  // Without the switch the markers are not written.
  trees_.clear();
  CUTreeView& plain = MakeChart();
  Open(plain, "D000");
  EXPECT_EQ(plain.GetItemText(plain.FindRowById("kim"), kCellLines), "");
}

// The right-click rules see the registered trees: groups, member counts and the
// root of an entry's chain, with no root for a chain that is broken or loops.
TEST_F(TreeViewTest, TheRightClickRulesReadTheRegisteredTrees) {
  // Made before any tree is registered and used again afterwards: the window handles are looked up
  // on each call, so the object need not be rebuilt when a tree comes or goes.
  const auto trees = MakeRegisteredTreesForRClickMenus();
  EXPECT_TRUE(trees->BuddyGroups().empty());  // nothing registered yet
  CString root;
  EXPECT_EQ(trees->GetRootGroupId("lee", "10", &root), 0);
  CUTreeView& buddies = MakeTree("group");
  // Folder 20 hangs under 1, which is a top folder, while 30 and 31 name each other as parent and
  // have no way up to "0".
  buddies.AddGroup("1", "0", "내 부서", "002", "", 0, 1, FALSE);
  buddies.AddGroup("20", "1", "팀", "00020", "", 0, 1, FALSE);
  buddies.AddGroup("30", "31", "고리 A", "00030", "", 0, 1, FALSE);
  buddies.AddGroup("31", "30", "고리 B", "00031", "", 0, 1, FALSE);
  AddPerson(buddies, "lee", "20", "이서연#본부장", "1");
  AddPerson(buddies, "park", "20", "박지훈#팀장", "0");
  CUTreeView& chart = MakeChart();
  RegisterWindowHandle(RegisteredWindow::kBuddyTree, buddies.GetSafeHwnd());
  RegisterWindowHandle(RegisteredWindow::kOrganizationTree, chart.GetSafeHwnd());
  EXPECT_EQ(trees->BuddyGroups().size(), 4u);
  EXPECT_EQ(trees->OrganisationGroups().size(), 5u);
  EXPECT_EQ(trees->BuddyGroupMemberCount("20"), 2);
  // The climb goes from 20 to 1 and stops there because the parent of 1 is "0", so the root is "1"
  // and the result 1.
  EXPECT_EQ(trees->GetRootGroupId("lee", "20", &root), 1);
  EXPECT_EQ(root, "1");
  EXPECT_EQ(trees->GetRootGroupId("kim", "30", &root), 0);  // a loop of parents
  EXPECT_EQ(trees->GetRootGroupId("kim", "77", &root), 0);  // a missing group
  EXPECT_TRUE(trees->HasRootGroupChain("20", "1"));
  EXPECT_FALSE(trees->HasRootGroupChain("30", "31"));
  // The registry is shared by the process and the trees end with this test, so the handles are
  // withdrawn before they go stale.
  RegisterWindowHandle(RegisteredWindow::kBuddyTree, 0);
  RegisterWindowHandle(RegisteredWindow::kOrganizationTree, 0);
}

TEST_F(TreeViewTest, AClickOnAClosedDepartmentOpensItAndADragIsNoClick) {
  CUTreeView& tree = MakeChart();
  // The two arguments are the first and last row of the gesture. When they differ it is a drag:
  // the call returns false, and the department is neither opened nor selected by it.
  EXPECT_FALSE(tree.OnSelecting(0, 1));
  EXPECT_FALSE(tree.IsGroupExpanded("D000"));
  EXPECT_TRUE(tree.OnSelecting(0, 0));
  EXPECT_TRUE(tree.IsGroupExpanded("D000"));
  // The same click on an open department closes it again.
  EXPECT_TRUE(tree.OnSelecting(0, 0));
  EXPECT_FALSE(tree.IsGroupExpanded("D000"));
}

TEST_F(TreeViewTest, OneUserChangeUpdatesEveryRowAndCopyOfTheUser) {
  CUTreeView& tree = MakeBuddyList();
  tree.AddGroup("12", "0", "동기", "00012", "", 0, 1, FALSE);
  AddPerson(tree, "lee", "12", "이서연#본부장", "1");
  // Every folder is opened so that each of lee's three records has a row to check.
  for (const char* id : {"10", "11", "12"}) Open(tree, id);
  User changed;
  changed.id = "lee";
  changed.partId = "D100";
  changed.status = "2";
  changed.info = "이서연#상무";
  changed.nickname = "회의 중";
  // The message carries the directory's own record, so the change is stored first and the pointer
  // that comes back is sent, not the local one.
  User* record = store_->Directory().PutUser(changed);
  tree.SendMessage(UM_USER_CHANGED, reinterpret_cast<WPARAM>(record), 0);
  int rows = 0;
  for (int row = 0; row < tree.GetRowCount(); ++row) {
    if (tree.GetItemText(row, kCellId) != "lee") continue;
    ++rows;
    // For a user row this cell holds the status, so the new status 2 must show up here in each of
    // the three rows.
    EXPECT_EQ(tree.GetItemText(row, kCellKind), "2");
    EXPECT_EQ(tree.GetItemText(row, kCellText), "회의 중");
    EXPECT_EQ(tree.GetItemText(row, kCellName), "이서연#상무");
  }
  EXPECT_EQ(rows, 3);
  std::vector<User*> copies;
  tree.FindUsers("lee", &copies);
  ASSERT_EQ(copies.size(), 3u);
  for (const User* copy : copies) EXPECT_EQ(copy->nickname, "회의 중");
  // park shares folder 11 with lee and keeps the old status, so the update goes by user id and not
  // by folder.
  EXPECT_EQ(tree.FindUsers("park", nullptr)->status, "0");
  tree.SendMessage(UM_USER_CHANGED, 0, 0);  // nothing to change
}

TEST_F(TreeViewTest, GroupsAddedInABurstAreSortedOnce) {
  CountingTree& tree = MakeTree<CountingTree>("group");
  std::vector<Part*> records;
  for (const char* id : {"21", "22", "23"}) {
    Part values;
    values.id = id;
    values.parentId = "0";
    values.name = QStringLiteral("그룹 ") + id;
    values.order = QStringLiteral("000") + id;
    // The directory keeps the record, so the pointer remains good while the posted message waits
    // in the queue.
    records.push_back(store_->Directory().AddFolder(values));
  }
  for (Part* record : records) {
    tree.PostMessage(UM_GROUP_ADDED, reinterpret_cast<WPARAM>(record), 0);
    // The queue runs between the posts, so the three groups arrive as separate messages and not in
    // one batch. Were each to sort at once, the count would be three.
    qvtest::PumpFor(30);
  }
  ASSERT_TRUE(qvtest::PumpUntil([&] { return tree.sorts > 0; }, 2000));
  // Waiting on after the first sort gives a late second one time to happen; checking at once would
  // miss it.
  qvtest::PumpFor(200);
  EXPECT_EQ(tree.sorts, 1);
  EXPECT_EQ(RowIds(tree), (std::vector<CString>{"21", "22", "23"}));
}

// One group row and the menu expected for it, as command ids from top to bottom, so a changed
// order fails as well as a missing item.
struct MenuCase {
  const char* kind;
  const char* site;
  const char* groupId;
  std::vector<int> ids;  // -1 a sub-menu, 0 a separator
};

TEST_F(TreeViewTest, EachKindTrimsTheGroupMenuItsOwnWay) {
  // The cases are best read in pairs. SITE11 adds 40000 right after 32820. In the buddy list
  // folder "1" ends after the two sub-menus, without 32875, 32877, 10000, 32879 and 32880, which
  // F1 has. For agency_group the id "-1" turns the order round, with the sub-menus first.
  const std::vector<MenuCase> cases = {
      {"part", "", "D100", {0, 32820, 0, -1, -1}},
      {"part", "SITE11", "D100", {0, 32820, 40000, 0, -1, -1}},
      {"group", "", "F1", {32878, 0, 32820, 32821, 0, -1, -1, 0, 32875, 32877, 10000, 32879, 0, 32880}},
      {"group", "SITE11", "F1", {32878, 0, 32820, 40000, 32821, 0, -1, -1, 0, 32875, 32877, 10000, 32879, 0, 32880}},
      {"group", "", "1", {32878, 0, 32820, 32821, 0, -1, -1}},
      {"agency_group", "", "F1", {0, 40023, 0, 40020, 40011, 0, 40013, 0, -1, -1}},
      {"agency_group", "", "-1", {0, -1, -1, 40013, 40011, 40020, 0, 40023}},
      {"common_group", "", "F1", {0, 40020, 40011, 0, 40013, 0, -1, -1}},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.site + " " + c.groupId);
    SetSiteCode(c.site);
    // The edition is a switch of its own beside the site code, so both are set for every case;
    // otherwise SITE11 would carry over into the next one.
    SetSite11Edition(CString(c.site) == "SITE11");
    trees_.clear();
    CUTreeView& tree = MakeTree(c.kind);
    tree.AddGroup(c.groupId, "0", "그룹", "00001", "", 0, 1, FALSE);
    CMenu menu;
    menu.CreatePopupMenu();
    tree.MenuSteps().PrepareGroupMenu(&menu, tree.FindRowById(c.groupId));
    EXPECT_EQ(MenuCommandIds(&menu), c.ids);
  }
}

// The by-name sort is the site's to offer and never the buddy list's, SITE23's neither;
// the transfer of a buddy group goes with the per-user setting, not with Client.ini.
TEST_F(TreeViewTest, TheGroupMenusSortByNameAndTransferFollowTheSiteAndTheUsersSetting) {
  // The last two fields are the expected result. The setting and the ini value share one name but
  // live in different places, and each has a case saying N while the other does not.
  struct Case {
    const char* name;
    const char* kind;
    const char* site;
    int byNameSort;
    const char* setting;  // USE_TRANSFER_GROUP of the per-user settings
    const char* ini;      // USE_TRANSFER_GROUP of Client.ini [TREE]
    bool sortOffered;
    bool transferOffered;
  };
  const std::vector<Case> cases = {
      {"SITE23's buddy list", "group", "SITE23", 1, "", "", false, true},
      {"a chart where the site offers it", "part", "", 1, "", "", true, false},
      {"a chart where it does not", "part", "SITE23", 0, "", "", false, false},
      {"the setting refuses the transfer", "group", "", 0, "N", "", false, false},
      {"Client.ini has no say", "group", "", 0, "", "N", false, true},
  };
  // The profile belongs to the process, so its value is read before the loop changes it and
  // written back at the end.
  const int savedSort = qv::SiteProfile().Get(&SiteProfileValues::treeByNameSort);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetSiteCode(c.site);
    qv::SiteProfile().Set(&SiteProfileValues::treeByNameSort, c.byNameSort);
    store_->SetConfigValue("USE_TRANSFER_GROUP", c.setting);
    folders_.Installed("Client.ini", "TREE", "USE_TRANSFER_GROUP", c.ini);
    ClearIniValueCache();
    trees_.clear();
    CUTreeView& tree = MakeTree(c.kind);
    tree.AddGroup("F1", "0", "그룹", "00001", "", 0, 1, FALSE);
    CMenu menu;
    menu.CreatePopupMenu();
    tree.MenuSteps().PrepareGroupMenu(&menu, tree.FindRowById("F1"));
    const int sort = MenuPositionOf(&menu, QStringLiteral("사용자 정렬 방식"));
    // The sub-menu is fetched by this position, so a missing title has to stop the test here.
    ASSERT_GE(sort, 0);
    const std::vector<int> sortIds = MenuCommandIds(menu.GetSubMenu(sort));
    const std::vector<int> all = MenuCommandIds(&menu);
    // An item counts as offered only when it appears exactly once, so one that was inserted twice
    // fails a case that expects it.
    EXPECT_EQ(std::count(sortIds.begin(), sortIds.end(), static_cast<int>(treemenu::kSortByName)) == 1,
              c.sortOffered);
    EXPECT_EQ(std::count(all.begin(), all.end(), static_cast<int>(treemenu::kTransferGroup)) == 1,
              c.transferOffered);
  }
  qv::SiteProfile().Set(&SiteProfileValues::treeByNameSort, savedSort);
}

// USE_CUSTOM_TREE_VIEW puts the site's display modes (or the two every site knows)
// in place of the built-in ones; a site without buddy sub-groups loses their item.
TEST_F(TreeViewTest, TheGroupMenuTakesTheSitesDisplayModesAndSubGroupSwitch) {
  // siteModes replaces the list of display modes and subGroups switches the item for adding a
  // sub-group. Each case changes one of them, so a failure points to its cause.
  struct Case {
    const char* name;
    std::vector<int> siteModes;
    int subGroups;
    std::vector<int> displayIds;
    bool addSubGroupShown;
  };
  const std::vector<Case> cases = {
      {"no site list", {}, 1, {32855, 40016}, true},
      {"the site's list", {32856, 32937, 40024}, 1, {32856, 32937, 40024}, true},
      {"no buddy sub-groups", {}, 0, {32855, 40016}, false},
  };
  folders_.Installed("Client.ini", "TREE", "USE_CUSTOM_TREE_VIEW", "Y");
  ClearIniValueCache();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qv::SiteProfile().Set(&SiteProfileValues::customTreeShowTypes, c.siteModes);
    qv::SiteProfile().Set(&SiteProfileValues::buddySubGroups, c.subGroups);
    trees_.clear();
    CUTreeView& tree = MakeTree("group");
    tree.AddGroup("F1", "0", "그룹", "00001", "", 0, 1, FALSE);
    CMenu menu;
    menu.CreatePopupMenu();
    tree.MenuSteps().PrepareGroupMenu(&menu, tree.FindRowById("F1"));
    const int display = MenuPositionOf(&menu, QStringLiteral("사용자 보기 방식"));
    // The position comes from the title because the sub-menu moves when items above it, such as
    // the sub-group one, are left out.
    ASSERT_GE(display, 0);
    std::vector<int> ids = MenuCommandIds(menu.GetSubMenu(display));
    EXPECT_EQ(ids, c.displayIds);
    const std::vector<int> all = MenuCommandIds(&menu);
    EXPECT_EQ(std::count(all.begin(), all.end(), static_cast<int>(treemenu::kAddSubGroup)) == 1, c.addSubGroupShown);
  }
  // Both profile values are put back, as later tests expect the sub-group item and no site list.
  qv::SiteProfile().Set(&SiteProfileValues::customTreeShowTypes, std::vector<int>{});
  qv::SiteProfile().Set(&SiteProfileValues::buddySubGroups, 1);
}

TEST_F(TreeViewTest, SelectionFlagsTellTheOwnUserAndTheKindOfRows) {
  CUTreeView& tree = MakeChart();
  Open(tree, "D000");
  EXPECT_EQ(tree.Lookups().GetSelectionFlags(), 0);
  tree.SelectRow(tree.FindRowById("kim"));
  // kim is the own user set in SetUp. The bit 0x1 comes with the single rows here and in the buddy
  // list below, and is absent once two departments are selected.
  EXPECT_EQ(tree.Lookups().GetSelectionFlags(), 0x1 | 0x2 | 0x8);
  tree.SelectRow(tree.FindRowById("D100"));
  tree.AddToSelection(tree.FindRowById("D200"));
  // SelectRow starts a new selection and AddToSelection extends it, so kim is gone and two
  // departments remain. The bit 0x4 appears for group rows in both trees, next to 0x20 in the
  // chart and 0x80 in the buddy list.
  EXPECT_EQ(tree.Lookups().GetSelectionFlags(), 0x20 | 0x4);
  CUTreeView& buddies = MakeBuddyList();
  buddies.SelectRow(buddies.FindRowById("10"));
  EXPECT_EQ(buddies.Lookups().GetSelectionFlags(), 0x1 | 0x80 | 0x4);
}

TEST_F(TreeViewTest, AnUnknownKindIsTheChartAndTheScrollViewIsNamedForTheReader) {
  CUTreeView& other = MakeTree("buddyselect");
  // A kind the tree does not know falls back to the chart's strategy; the second cast makes sure
  // that it is not the agency one.
  EXPECT_NE(dynamic_cast<CPartStrategy*>(other.GetStrategy()), nullptr);
  EXPECT_EQ(dynamic_cast<CAgencyGroupStrategy*>(other.GetStrategy()), nullptr);
  EXPECT_EQ(other.GetStrategy()->GetViewName(CString()), "조직도 트리");
  CUTreeView& buddies = MakeTree("group");
  EXPECT_EQ(buddies.GetScrollView()->GetWindowText(), "내목록");
  EXPECT_EQ(MakeTree("part").GetScrollView()->GetWindowText(), "조직도");
  EXPECT_EQ(buddies.GetPresenceNames().size(), 6);
}

TEST_F(TreeViewTest, PickerCopiesLeaveOutTheServerFoldersAndEntriesWithoutDirectoryText) {
  CUTreeView& tree = MakeBuddyList();
  tree.AddGroup("-1", "0", "대화방 즐겨찾기", "-1", "", 0, 1, FALSE);
  tree.AddGroup("-3", "0", "내 프로필", "-3", "", 0, 1, FALSE);
  // These three are the entries to be left out: room1 and kim because they stand in the folders
  // "-1" and "-3", plain because its info has no # part.
  AddPerson(tree, "room1", "-1", "방#", "-1");
  AddPerson(tree, "kim", "-3", "김민수#대표이사", "1");
  AddPerson(tree, "plain", "10", "이름만", "1");
  PickerRecords<Part> groups;
  PickerRecords<User> users;
  tree.CopyItemsForPicker(groups, users);
  EXPECT_EQ(groups.size(), 4u);  // the folders themselves hang under "0"
  std::vector<CString> ids;
  for (const auto& u : users) ids.push_back(u->id + "@" + u->partId);
  // The copies come out in the reverse of the order in which they were added, and lee appears once
  // for each folder.
  EXPECT_EQ(ids, (std::vector<CString>{"park@11", "lee@11", "lee@10"}));
  // Folder 11 has the greatest order key, 00011, among the top folders. Nothing hangs under "-1",
  // so the answer there is empty.
  EXPECT_EQ(tree.Lookups().FindLastGroupByOrder("0"), "11");
  EXPECT_EQ(tree.Lookups().FindLastGroupByOrder("-1"), "");
}


// The order keys compare as text: "15" goes between "1" and "2", where as a number it would come
// after 3. So D150 lands behind D100 and its open rows lee and D110, and before D200.
TEST_F(TreeViewTest, AdditionsGoToTheirSortedPlaceAndReachTheLinkedTrees) {
  CUTreeView& tree = MakeChart();
  TreeParent picker;
  tree.AddLinkedTree(&picker);
  Open(tree, "D000");
  Open(tree, "D100");
  // After the open sibling's whole sub-tree, before the next greater key.
  tree.AddGroup("D150", "D000", "기획", "15", "", 0, 0, FALSE);
  AddPerson(tree, "yoon", "D000", "윤지아#사원", "0");
  AddPerson(tree, "han", "D999", "한수빈#사원", "1");  // a group the tree lacks: a record, no row
  EXPECT_EQ(RowIds(tree), (std::vector<CString>{"D000", "kim", "yoon", "D100", "lee", "D110", "D150", "D200", "D300"}));
  Pump();
  EXPECT_EQ(picker.Count(UM_TREE_PART_ADDED), 1);
  // Both yoon and han are passed on, although han has no row here: linked trees are told about the
  // record, not about what is shown.
  EXPECT_EQ(picker.Count(UM_TREE_USER_ADDED), 2);
  tree.RemoveLinkedTree(&picker);
  tree.AddGroup("D160", "D000", "홍보", "16", "", 0, 0, FALSE);
  Pump();
  EXPECT_EQ(picker.Count(UM_TREE_PART_ADDED), 1);
  // The id is already in the tree, so no second record is made and null comes back; a caller has
  // to check the result.
  EXPECT_EQ(tree.AddGroup("D160", "D000", "홍보", "16", "", 0, 0, FALSE), nullptr);
  // Online users first: yoon (offline) goes below kim once the tree re-sorts.
  tree.SendMessage(UM_SET_ONLINE_FIRST, 1, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return tree.FindRowById("yoon") < 0; }, 2000));
  Pump();
  EXPECT_EQ(parent_.Count(UM_TREE_SHOW_TYPE_CHANGED), 1);
}

TEST_F(TreeViewTest, LeftAndRightCloseAndOpenAndLeftOnAUserClosesItsGroup) {
  CUTreeView& tree = MakeChart();
  // The keys act on the focused row, so one is chosen first; row 0 is the closed D000.
  tree.SelectRow(0);
  EXPECT_TRUE(tree.OnKey(VK_RIGHT));
  EXPECT_TRUE(tree.IsGroupExpanded("D000"));
  EXPECT_TRUE(tree.OnKey(VK_DOWN));
  EXPECT_EQ(tree.GetItemText(tree.GetFocusRow(), kCellId), "kim");
  // The focus is on kim, who has nothing to close, so the key acts on the group around the user
  // and moves the focus up to its row, as kim's own row disappears.
  EXPECT_TRUE(tree.OnKey(VK_LEFT));
  EXPECT_FALSE(tree.IsGroupExpanded("D000"));
  EXPECT_EQ(tree.GetFocusRow(), 0);
  EXPECT_EQ(RowIds(tree), std::vector<CString>{"D000"});
  // False tells the caller that the tree did not use the key.
  EXPECT_FALSE(tree.OnKey('A'));
}

TEST_F(TreeViewTest, AChangedGroupRenamesItsRowAndItsRecordEvenWithoutARow) {
  CUTreeView& tree = MakeChart();
  Part changed;
  changed.id = "D100";
  changed.parentId = "D000";
  changed.name = "경영지원실";
  // D000 is still closed, so D100 has a record but no row, and only the record can take the new
  // name. The second change below finds a row and must rename that too.
  tree.SendMessage(UM_GROUP_CHANGED, reinterpret_cast<WPARAM>(&changed), 0);
  EXPECT_EQ(tree.FindGroup("D100")->name, "경영지원실");
  Open(tree, "D000");
  changed.name = "경영본부";
  tree.SendMessage(UM_GROUP_CHANGED, reinterpret_cast<WPARAM>(&changed), 0);
  EXPECT_EQ(tree.GetItemText(tree.FindRowById("D100"), kCellName), "경영본부");
  // Renaming keeps the depth: the row stays one level below D000.
  EXPECT_EQ(tree.GetItemText(tree.FindRowById("D100"), kCellDepth), "1");
}


TEST_F(TreeViewTest, AChangedPhotoBecomesARoundFortyPixelPictureAndTheDefaultOneStays) {
  CUTreeView& tree = MakeChart();
  Open(tree, "D000");
  // kim has no photo yet, so the shared default picture is returned. The pointer is kept to check
  // at the end that this picture was neither replaced nor altered.
  const QImage* standIn = tree.Photos().PhotoOrDefault("kim");
  ASSERT_TRUE(tree.Photos().IsDefault(standIn));
  // Neither square nor forty pixels wide on purpose, so the result shows that the picture was
  // scaled and cut.
  QImage picture(100, 60, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  const QString path = folders_.Path("kim.png");
  ASSERT_TRUE(picture.save(path));
  // Both arguments are bare pointers to text. The temporary holding "kim" lives until the end of
  // this statement, which suffices because SendMessage does not return before the handler is done;
  // a posted message would read freed memory.
  tree.SendMessage(UM_PHOTO_CHANGED, reinterpret_cast<WPARAM>(CString("kim").utf16()),
                   reinterpret_cast<LPARAM>(path.utf16()));
  const QImage* photo = tree.Photos().PhotoOrDefault("kim");
  ASSERT_FALSE(tree.Photos().IsDefault(photo));
  EXPECT_EQ(photo->size(), QSize(40, 40));
  // Setting the alpha bits on both sides leaves only the colour to compare. The corner is about 28
  // pixels from the centre, outside the radius of 20, so it shows the white ground; (20, 20) lies
  // inside and is blue.
  EXPECT_EQ(photo->pixel(0, 0) | 0xFF000000u, qRgb(255, 255, 255));  // outside the circle
  EXPECT_EQ(photo->pixel(20, 20) | 0xFF000000u, qRgb(0, 0, 255));
  const QString missing = folders_.Path("none.png");
  // The file does not exist, so an empty picture takes the place of the blue one instead of the
  // old photo being kept.
  tree.SendMessage(UM_PHOTO_READY, reinterpret_cast<WPARAM>(CString("kim").utf16()),
                   reinterpret_cast<LPARAM>(missing.utf16()));
  EXPECT_TRUE(tree.Photos().PhotoOrDefault("kim")->isNull());  // replaced all the same
  // lee still gets the very same default picture, so kim's changes went into an entry of their
  // own.
  EXPECT_EQ(tree.Photos().PhotoOrDefault("lee"), standIn);
  EXPECT_FALSE(standIn->isNull());
}

}  // namespace

namespace {

TEST_F(TreeViewTest, NewBuddyGroupsGetTheNextOrdinaryIdAndAFreeName) {
  CUTreeView& tree = MakeTree("group");
  DirectoryCache& folders = store_->Directory();
  // With no folders at all the numbering starts at 3.
  EXPECT_EQ(GetNextBuddyGroupId(tree, folders), "3");
  auto folder = [&](const char* id, const char* parent, const char* name) {
    Part values;
    values.id = id;
    values.parentId = parent;
    values.name = QString::fromUtf8(name);
    folders.AddFolder(values);
  };
  folder("4", "0", "A(1)");
  folder("12", "0", "A");
  // The parent 9999 keeps this folder out of the count: the next id is 13, one above 12, and not
  // 21.
  folder("20", "9999", "B");
  EXPECT_EQ(GetNextBuddyGroupId(tree, folders), "13");
  EXPECT_EQ(tree.SendMessage(UM_QUERY_NEXT_GROUP_ID, 0, 0), 0);  // no buffer, no answer
  // Filled with x so that the text read back can only be right if the handler writes both the name
  // and its closing zero.
  std::vector<char16_t> buffer(kTreeQueryBufferChars, u'x');
  const CString wanted = "A";
  tree.SendMessage(UM_QUERY_UNIQUE_GROUP_NAME, reinterpret_cast<WPARAM>(buffer.data()),
                   reinterpret_cast<LPARAM>(&wanted));
  // Every candidate is checked against the whole list: "A(1)" is taken too.
  EXPECT_EQ(QString::fromUtf16(buffer.data()), "A(2)");
  // A name nobody uses comes back unchanged, without a number.
  EXPECT_EQ(MakeUniqueGroupName("C", folders), "C");
}

// A row is selected by its id, its parent's id and its kind together: the same user
// in another buddy group is another row.
TEST_F(TreeViewTest, ARowIsSelectedOnlyUnderTheParentItWasChosenIn) {
  CUTreeView& buddies = MakeBuddyList();
  Open(buddies, "10");
  Open(buddies, "11");
  // FindRowById gives one row per id, so both rows of lee are collected by hand, the one under
  // folder 10 first.
  std::vector<int> leeRows;
  for (int row = 0; row < buddies.GetRowCount(); ++row) {
    if (buddies.GetItemText(row, kCellId) == "lee") leeRows.push_back(row);
  }
  ASSERT_EQ(leeRows.size(), 2u);
  buddies.SelectRow(leeRows[1]);
  EXPECT_TRUE(buddies.IsItemSelected(leeRows[1], CString()));
  EXPECT_FALSE(buddies.IsItemSelected(leeRows[0], CString()));
  // Without a row number the id alone decides, so lee counts as selected whichever folder the row
  // was chosen in. An empty id matches nothing.
  EXPECT_TRUE(buddies.IsItemSelected(-1, "lee"));
  EXPECT_FALSE(buddies.IsItemSelected(-1, "park"));
  EXPECT_FALSE(buddies.IsItemSelected(-1, CString()));
  // AddToSelection does not apply the click rule, so a folder can join a user here. The selected
  // user in folder 11 does not make that folder's own row selected.
  buddies.AddToSelection(buddies.FindRowById("10"));
  EXPECT_TRUE(buddies.IsItemSelected(buddies.FindRowById("10"), CString()));
  EXPECT_FALSE(buddies.IsItemSelected(buddies.FindRowById("11"), CString()));
}

}  // namespace
