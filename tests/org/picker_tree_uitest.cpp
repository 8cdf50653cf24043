// The picker tree inside a recording owner window: the row order, building, opening
// and the load requests, what the organisation tree relays (added and removed groups
// and users), presence and nickname changes, ticking users and groups, clicks, keys,
// spoken texts, row heights and the photo requests.
#include <gtest/gtest.h>

#include <QCursor>
#include <QWidget>
#include <memory>
#include <vector>

#include "common/server_addresses.h"
#include "common/server_command.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "net/photo_download_queue.h"
#include "net/server_database_commands.h"
#include "org/picker_tree.h"
#include "org/picker_tree_messages.h"
#include "org/tree_messages.h"
#include "org/tree_records.h"
#include "org/tree_view.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "support/recording_command_sink.h"
#include "ui/skinned_test.h"

namespace {

// The picker's owner: keeps the three ticked lists and what the picker posts (heap
// texts freed). It closes its picker the way a picker window does: unlinked from
// the organisation tree first.
class RecordingOwner : public CWnd {
 public:
  RecordingOwner() {
    CreateEx(0, QStringLiteral("QvPickerTestOwner"), QStringLiteral("owner"), WS_POPUP, CRect(0, 0, 320, 600),
             nullptr, 0);
  }
  // The picker is a child of this window, so it is closed while the window still exists.
  ~RecordingOwner() override {
    ClosePicker();
    DestroyWindow();
  }
  void ClosePicker() {
    // Makes a second call harmless. The destructor calls this again after a test has closed the
    // picker itself.
    if (picker == nullptr) return;
    // The tree keeps the picker's address for relaying its changes. It has to forget it before the
    // picker is freed.
    if (linkedTree != nullptr) linkedTree->RemoveLinkedTree(picker.get());
    picker.reset();
  }
  // Writes down what the picker sends. Wherever wParam carries a text, this side takes it over and
  // frees it. A non-zero lParam means ticked and is noted as " +", zero as " -", so one string
  // shows both the text and the direction.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case UM_PICKER_TICKED:
        ticks.push_back(qv::TakePostedValue<CString>(wParam) + (lParam != 0 ? " +" : " -"));
        return 0;
      case UM_PICKER_GROUP_TICKED:
        groupTicks.push_back(qv::TakePostedValue<CString>(wParam) + (lParam != 0 ? " +" : " -"));
        return 0;
      case UM_PICKER_SELECTION_CHANGED:
        ++selectionChanges;
        return 0;
      case UM_LOAD_SUB_ORGANIZATION:
      case UM_LOAD_COMMON_GROUP:
      case UM_LOAD_AGENCY_GROUP:
        // The message is noted as its distance from WM_USER, as in "51 D100", so that a test can
        // tell which of the three load messages came.
        loads.push_back(QString::number(message - WM_USER) + QLatin1Char(' ') + qv::TakePostedValue<CString>(wParam));
        return 0;
      default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
  }
  static CString Take(WPARAM wParam) {
    auto* text = reinterpret_cast<char16_t*>(wParam);
    CString copy = QString::fromUtf16(text);
    delete[] text;
    return copy;
  }
  // Clears the notes but not the ticked lists. Messages still in the queue are not reached either,
  // so a test pumps before it calls this.
  void Forget() {
    ticks.clear();
    groupTicks.clear();
    loads.clear();
    selectionChanges = 0;
  }

  // The three lists run in parallel, one entry per ticked user. The picker is given their
  // addresses and changes them directly; a flag of "Y" marks an entry the owner wants kept.
  CStringArray ids, names, flags;
  std::vector<CString> ticks, groupTicks, loads;
  int selectionChanges = 0;
  std::unique_ptr<CUTreeCtrl> picker;
  // Not owned. A test that links the picker to a tree sets it, so that closing can unlink the two.
  CUTreeView* linkedTree = nullptr;
};

// Gives each test an owner window, a directory store with five known users and helpers that build
// pickers from hand-made records. Tests change the picker directly or by message and then compare
// its rows, its records, the owner's lists and the messages the owner noted. The last come through
// the message queue, so Pump has to run before they are checked.
class PickerTreeTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    SetSiteCode(CString());
    SetSite11Edition(false);
    SetMyUserId("kim");
    ClearPhotoRequests();
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("picker.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    // The members' names in the owner's lists come from these directory entries and not from the
    // picker's records, so these ids must be known before a test ticks a group.
    for (const char* id : {"kim", "lee", "park", "choi", "jung"}) KnowUser(id);
  }
  void TearDown() override {
    qv::ResetKeyStates();
    // Texts still on their way when the owner goes are the queue's to free.
    owner_.reset();
    Pump();
    ClearPhotoRequests();
    SetServerDatabaseStore(nullptr);
    // The store goes after the owner and its picker, since the picker still looks up names in it
    // while it lives.
    store_.reset();
    SetSiteCode(CString());
    SetSite11Edition(false);
    ClearIniValueCache();
    qvtest::SkinnedUiTest::TearDown();
  }

  // The organisation cache's name of every test user is "<id>님 사원".
  void KnowUser(const CString& id) {
    User user;
    user.id = id;
    user.partId = "D000";
    // The "#" comes back as a space in a member's name. The text differs on purpose from the info
    // in the picker's records, for example "김민수#대표" for kim, so a check shows which of the two was
    // used.
    user.info = id + QStringLiteral("님#사원");
    store_->Directory().PutUser(user);
  }

  CUTreeCtrl& MakePicker(const CString& kind, BOOL groupTick = TRUE) {
    // Replaces the picker of an earlier call, and a reference to that one is then no longer valid.
    owner_->picker = std::make_unique<CUTreeCtrl>();
    CUTreeCtrl& picker = *owner_->picker;
    EXPECT_TRUE(picker.CreateTree(CRect(0, 0, 320, 600), owner_.get(), 1009, RGB(255, 255, 255), CString(), FALSE, 0,
                                  kind, groupTick));
    // The picker reads and changes these three lists for every tick, so it gets them before it is
    // used.
    picker.SetOwnerLists(&owner_->ids, &owner_->names, &owner_->flags);
    picker.OnInitialUpdate();
    return picker;
  }
  static void AddPartCopy(CUTreeCtrl& picker, const CString& id, const CString& parent, const CString& name,
                          const CString& order, int loaded) {
    // Adds the record and nothing more: no row appears until BuildTree or a later opening.
    // "loaded" tells the picker whether it still has to ask its owner for the group's members.
    auto part = std::make_unique<Part>();
    part->id = id;
    part->parentId = parent;
    part->name = name;
    part->order = order;
    GroupLoaded(*part) = loaded;
    picker.GetPartArray().push_back(std::move(part));
  }
  static void AddUserCopy(CUTreeCtrl& picker, const CString& id, const CString& parent, const CString& info,
                          const CString& order, const CString& presence = "1") {
    // The picker's array takes over the heap record. The presence is "1", online, unless a test
    // passes another.
    auto user = std::make_unique<User>();
    user->id = id;
    user->partId = parent;
    user->info = info;
    user->order = order;
    user->status = presence;
    picker.GetUserArray().push_back(std::move(user));
  }
  // 큐보렉스 (loaded) with kim and 개발 (not loaded); 개발 with lee and park (offline);
  // 영업 (loaded) with choi.
  CUTreeCtrl& MakeChartPicker(const CString& kind = "part") {
    CUTreeCtrl& picker = MakePicker(kind);
    AddPartCopy(picker, "D000", "0", "큐보렉스", "1", 1);
    AddPartCopy(picker, "D100", "D000", "개발", "1", 0);
    AddPartCopy(picker, "D200", "0", "영업", "2", 1);
    AddUserCopy(picker, "kim", "D000", "김민수#대표", "1");
    AddUserCopy(picker, "lee", "D100", "이서연#과장", "1");
    AddUserCopy(picker, "park", "D100", "박지훈#대리", "2", "0");
    AddUserCopy(picker, "choi", "D200", "최유진#사원", "1");
    picker.BuildTree();
    return picker;
  }
  static void Open(CUTreeCtrl& picker, const CString& id) {
    // TRUE asks for a group's row. A group without a visible row gives -1, and ExpandPart then
    // works by the id alone.
    picker.ExpandPart(picker.FindRow(id, CString(), TRUE), id);
  }
  static std::vector<CString> RowIds(const CUTreeCtrl& picker) {
    std::vector<CString> ids;
    for (int row = 0; row < picker.GetRowCount(); ++row) ids.push_back(picker.GetItemText(row, kCellId));
    return ids;
  }
  static int UserRow(const CUTreeCtrl& picker, const CString& id, const CString& parent) {
    // The parent is needed because the same user can have a row under several groups. Without such
    // a row the result is -1.
    return picker.FindRow(id, parent, FALSE);
  }
  // The hub's way: heap texts the receiver frees.
  static void SendHubChange(CUTreeCtrl& picker, UINT message, const CString& id, const CString& value) {
    // The change is sent and not posted, so a test can check the rows right after it.
    qv::SendOwned(picker.GetSafeHwnd(), message, std::make_unique<UserChange>(UserChange{id, value}));
  }
  // A chart tree holding 큐보렉스 only.
  void MakeChartTree(CUTreeView& tree) {
    // ASSERT_TRUE leaves just this function when it fails. The callers therefore wrap it in
    // ASSERT_NO_FATAL_FAILURE, or they would go on with a tree that has no window.
    ASSERT_TRUE(tree.CreateTree(CRect(0, 0, 300, 600), owner_.get(), 1001, RGB(255, 255, 255), CString(), FALSE,
                                "part", CString(), "part"));
    tree.OnInitialUpdate();
    tree.AddGroup("D000", "0", "큐보렉스", "1", "", 0, 1, FALSE);
  }
  // A picker holding the tree's copies, told of the tree's later changes.
  CUTreeCtrl& LinkPickerTo(CUTreeView& tree) {
    CUTreeCtrl& picker = MakePicker("part");
    // Copies first, link last: what the tree holds by now comes with the copy, and what it adds
    // afterwards is relayed.
    tree.CopyItemsForPicker(picker.GetPartArray(), picker.GetUserArray());
    picker.BuildTree();
    tree.AddLinkedTree(&picker);
    return picker;
  }
  // Lets posted messages arrive. Checks of the owner's notes need it, and so does a check that
  // nothing was posted.
  void Pump() { qvtest::PumpFor(20); }

  std::unique_ptr<RecordingOwner> owner_ = std::make_unique<RecordingOwner>();
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
};

// ---- the row order ----

struct InsertCase {
  const char* what;
  std::vector<std::vector<const char16_t*>> rows;  // id, parent, name, text, kind, order, depth
  int mode;
  // From here on the row to be placed: its parent, order key, kind and name. The kind is "6" for a
  // group and the presence for a user. "expected" is the index at which it should go in.
  const char* parent;
  const char* order;
  const char* kind;
  const char16_t* name;
  int expected;
};

TEST_F(PickerTreeTest, FindInsertRowPlacesUsersBeforeSubGroupsAndKeepsTheSiblingOrder) {
  using Rows = std::vector<std::vector<const char16_t*>>;
  // The depths run past 9 to show that they are compared as numbers. A group added under G9 has to
  // pass G10 and G11 and stop at H9, which is row 4; compared as texts, "10" would sort before "9"
  // and end the sub-tree at row 2.
  const Rows deepChain = {
      {u"G8", u"0", u"g8", u"0", u"6", u"1", u"8"},    {u"G9", u"G8", u"g9", u"0", u"6", u"1", u"9"},
      {u"G10", u"G9", u"g10", u"0", u"6", u"1", u"10"}, {u"G11", u"G10", u"g11", u"0", u"6", u"1", u"11"},
      {u"H9", u"G8", u"h9", u"0", u"6", u"2", u"9"},
  };
  // As an example, "online before offline in mode 1": the online user a is in row 1 with key 5 and
  // the offline b in row 2 with key 1. The new online user with key 9 goes behind a, but before b
  // in spite of b's lower key, so the answer is 2.
  const InsertCase cases[] = {
      {"a user goes before the sub-groups",
       {{u"G", u"0", u"g", u"1", u"6", u"1", u"0"}, {u"S", u"G", u"s", u"0", u"6", u"0", u"1"}},
       0, "G", "9", "1", u"가#", 1},
      {"a department goes after its parent's user rows",
       {{u"G", u"0", u"g", u"2", u"6", u"1", u"0"},
        {u"a", u"G", u"가#", u"", u"1", u"5", u"1"},
        {u"b", u"G", u"나#", u"", u"0", u"6", u"1"}},
       0, "G", "0", "6", u"부서", 3},
      {"online before offline in mode 1",
       {{u"G", u"0", u"g", u"2", u"6", u"1", u"0"},
        {u"a", u"G", u"가#", u"", u"1", u"5", u"1"},
        {u"b", u"G", u"나#", u"", u"0", u"1", u"1"}},
       1, "G", "9", "2", u"다#", 2},
      {"an offline user passes the online ones in mode 1",
       {{u"G", u"0", u"g", u"2", u"6", u"1", u"0"},
        {u"a", u"G", u"가#", u"", u"1", u"5", u"1"},
        {u"b", u"G", u"나#", u"", u"0", u"7", u"1"}},
       1, "G", "0", "0", u"다#", 2},
      {"by key alone in mode 0",
       {{u"G", u"0", u"g", u"2", u"6", u"1", u"0"},
        {u"b", u"G", u"나#", u"", u"0", u"1", u"1"},
        {u"a", u"G", u"가#", u"", u"1", u"5", u"1"}},
       0, "G", "3", "1", u"다#", 2},
      {"equal keys go by directory text",
       {{u"G", u"0", u"g", u"1", u"6", u"1", u"0"}, {u"x", u"G", u"나#", u"", u"1", u"1", u"1"}},
       0, "G", "1", "1", u"가#", 1},
      {"a user under the top level goes before the top groups",
       {{u"G", u"0", u"g", u"0", u"6", u"1", u"0"}}, 0, "0", "1", "1", u"가#", 0},
      {"a top group by order key",
       {{u"G", u"0", u"g", u"0", u"6", u"1", u"0"}, {u"K", u"0", u"k", u"0", u"6", u"3", u"0"}},
       0, "0", "2", "6", u"h", 1},
      {"a top group past the last one goes after its whole sub-tree",
       {{u"G", u"0", u"g", u"1", u"6", u"1", u"0"}, {u"S", u"G", u"s", u"0", u"6", u"0", u"1"},
        {u"a", u"S", u"가#", u"", u"1", u"5", u"2"}},
       0, "0", "2", "6", u"h", 3},
      {"a top group of the last one's key but an earlier name goes before it",
       {{u"K", u"0", u"k", u"1", u"6", u"1", u"0"}, {u"S", u"K", u"s", u"0", u"6", u"0", u"1"}},
       0, "0", "1", "6", u"h", 0},
      {"a sub-tree ends at the first shallower row past ten levels", deepChain, 0, "G9", "5", "6", u"z", 4},
      {"a group under a missing parent goes at the top", deepChain, 0, "nowhere", "5", "6", u"z", 0},
  };
  CUTreeCtrl& picker = MakePicker("part");
  for (const InsertCase& c : cases) {
    picker.ClearAllItems(FALSE);
    for (const auto& cells : c.rows) {
      std::vector<const char16_t*> ten = cells;
      // The table gives the first seven cells; the row takes ten, so the rest are filled with
      // empty texts.
      ten.resize(10, u"");
      picker.AddRowTexts(-1, ten);
    }
    // Sets the mode FindInsertRow then works by. The rows are expected to stay as they were added,
    // since the indexes in the table refer to them.
    picker.ReorderExpanded(c.mode);
    EXPECT_EQ(picker.FindInsertRow(c.parent, c.order, c.kind, QString::fromUtf16(c.name)), c.expected) << c.what;
  }
}

// ---- building and opening ----

// A group's users go in together when it opens: online first when the mode asks, then
// order key, then name, ties in record order, all above its sub-groups; a user joining
// an open group still finds its own place among them.
TEST_F(PickerTreeTest, AnOpenedGroupListsItsUsersInTheRowOrderAboveItsSubGroups) {
  CUTreeCtrl& picker = MakePicker("part");
  AddPartCopy(picker, "D1", "0", "개발", "1", 1);
  AddPartCopy(picker, "S", "D1", "하위", "1", 1);
  AddUserCopy(picker, "a", "D1", "가#", "2", "0");
  AddUserCopy(picker, "b", "D1", "나#", "1", "0");
  AddUserCopy(picker, "c", "D1", "가#", "2", "1");
  AddUserCopy(picker, "d", "D1", "다#", "1", "2");
  AddUserCopy(picker, "e", "D1", "가#", "2", "0");
  AddUserCopy(picker, "s1", "S", "라#", "1", "1");
  picker.BuildTree();
  picker.ReorderExpanded(1);
  Open(picker, "D1");
  Open(picker, "S");
  // d and c are online and come first, d with the lower key; presence "2" counts as online. Of the
  // offline ones b has key 1, and a and e tie on key and name, so they keep the order of their
  // records.
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D1", "d", "c", "b", "a", "e", "S", "s1"}));
  picker.ReorderExpanded(0);
  // Without online first the key decides: b and d share key 1 and go by name, 나 before 다. Then a,
  // c and e share key 2 and the name, and follow record order.
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D1", "b", "d", "a", "c", "e", "S", "s1"}));
  EXPECT_EQ(picker.GetItemText(UserRow(picker, "a", "D1"), kCellDepth), "1");
  EXPECT_EQ(picker.GetItemText(UserRow(picker, "s1", "S"), kCellDepth), "2");
  picker.AddUser("f", "D1", "가#", "2", "", "0", "");
  // f ties with a, c and e, so it goes behind them but still above the sub-group S.
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D1", "b", "d", "a", "c", "e", "f", "S", "s1"}));
}


TEST_F(PickerTreeTest, AFreshBuildShowsTheClosedTopLevelAndOpensWithoutAskingForLoadedGroups) {
  CUTreeCtrl& picker = MakeChartPicker();
  // The groups under a top group have no rows yet, and neither do the users; the records are
  // there, but building leaves the groups closed.
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D000", "D200"}));
  EXPECT_EQ(picker.GetItemText(0, kCellText), "1");  // kim; 개발 is not a member of 큐보렉스
  EXPECT_EQ(picker.GetItemText(1, kCellText), "1");
  EXPECT_EQ(picker.GetScrollView()->GetWindowText(), "조직도");
  Open(picker, "D000");
  // The user kim comes before the sub-group D100, and both push D200 down.
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D000", "kim", "D100", "D200"}));
  EXPECT_EQ(picker.GetItemText(picker.FindRow("D100", CString(), TRUE), kCellText), "2");
  EXPECT_EQ(picker.GetItemText(picker.FindRow("D100", CString(), TRUE), kCellDepth), "1");
  Pump();
  // D000 was marked as loaded, so its opening sends no request; the pump before makes sure one
  // would have been seen.
  EXPECT_TRUE(owner_->loads.empty());
  // 개발 was never loaded: its first opening asks for it, once.
  Open(picker, "D100");
  picker.CollapsePart(picker.FindRow("D100", CString(), TRUE), "D100", TRUE);
  Open(picker, "D100");
  Pump();
  // Two openings, one request: the picker remembers that it has asked, although no answer came.
  // The members it already holds are shown meanwhile.
  EXPECT_EQ(owner_->loads, std::vector<CString>{"51 D100"});
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D000", "kim", "D100", "lee", "park", "D200"}));
  // Closing the top keeps 개발 open for the next opening.
  picker.CollapsePart(0, "D000", TRUE);
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D000", "D200"}));
  Open(picker, "D000");
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D000", "kim", "D100", "lee", "park", "D200"}));
}

TEST_F(PickerTreeTest, EachKindNamesItsWindowAndAsksForItsGroupsWithItsOwnMessage) {
  // A kind of tree, the window name it gives and the load request expected from it, written as the
  // owner notes it.
  struct Case {
    const char* kind;
    const char16_t* name;
    const char* load;
  };
  const Case cases[] = {{"common_group", u"조직도", "837 D100"},
                        {"agency_group", u"부서그룹", "838 D100"},
                        {"group", u"내목록", "51 D100"}};
  for (const Case& c : cases) {
    CUTreeCtrl& picker = MakeChartPicker(c.kind);
    EXPECT_EQ(picker.GetScrollView()->GetWindowText(), QString::fromUtf16(c.name));
    Open(picker, "D000");
    Open(picker, "D100");
    // Row -1 leaves it to the id to find the group.
    picker.CollapsePart(-1, "D100", TRUE);
    Open(picker, "D100");
    Pump();
    EXPECT_EQ(owner_->loads, std::vector<CString>{c.load}) << c.kind;
    // The owner stays the same for all kinds, so its notes are emptied before the next picker is
    // made.
    owner_->Forget();
  }
}

TEST_F(PickerTreeTest, TheCollapsedBuildShowsTheTopGroupsOnlyWithoutCounts) {
  CUTreeCtrl& picker = MakePicker("group");
  AddPartCopy(picker, "10", "0", "자주 연락", "00010", 1);
  AddPartCopy(picker, "11", "10", "팀", "00011", 1);
  AddUserCopy(picker, "lee", "10", "이서연#과장", "1");
  // This build shows just the groups whose parent is "0". The count is not worked out either: the
  // cell reads "0" although lee is a member of group 10.
  picker.BuildTreeCollapsed();
  EXPECT_EQ(RowIds(picker), std::vector<CString>{"10"});
  EXPECT_EQ(picker.GetItemText(0, kCellText), "0");
  EXPECT_FALSE(picker.IsPartExpanded("10"));
}

TEST_F(PickerTreeTest, ASelfParentGroupAndATwoGroupCycleOpenAndClose) {
  CUTreeCtrl& picker = MakePicker("group");
  AddPartCopy(picker, "X", "X", "자기", "1", 1);
  AddPartCopy(picker, "A", "B", "가", "2", 1);
  AddPartCopy(picker, "B", "A", "나", "3", 1);
  AddUserCopy(picker, "lee", "X", "이서연#과장", "1");
  AddUserCopy(picker, "park", "B", "박지훈#대리", "1");
  picker.BuildTree();
  // None of the three groups can be reached from the top level "0", so a normal build shows
  // nothing.
  EXPECT_EQ(picker.GetRowCount(), 0);
  // Opening X by its id lists its member lee but does not put X under itself, which would go on
  // without end.
  picker.ExpandPart(-1, "X");
  EXPECT_EQ(RowIds(picker), std::vector<CString>{"lee"});
  picker.CollapsePart(-1, "X", TRUE);
  EXPECT_EQ(picker.GetRowCount(), 0);
  EXPECT_FALSE(picker.IsPartExpanded("X"));
  // B opens A's row below it; A being open, its child B is the walk's start again.
  picker.ExpandPart(-1, "B");
  picker.ExpandPart(-1, "A");
  // Walks the open groups once more while A and B contain each other. The point is that this call
  // and the two closings return at all, and that no row is left behind.
  picker.ApplyTreeSettings();
  picker.CollapsePart(-1, "A", TRUE);
  picker.CollapsePart(-1, "B", TRUE);
  EXPECT_EQ(picker.GetRowCount(), 0);
}

// ---- what the organisation tree relays ----

TEST_F(PickerTreeTest, AddedGroupsAndUsersFollowTheTreeOnceEach) {
  CUTreeCtrl& picker = MakeChartPicker();
  Open(picker, "D000");
  // The order "0" puts the new group before D100, whose order is "1", but still below the user
  // kim.
  Part part;
  part.id = "D300";
  part.parentId = "D000";
  part.name = "기획";
  part.order = "0";
  // From the tree each record comes as a copy the picker owns.
  picker.SendMessage(UM_TREE_PART_ADDED, reinterpret_cast<WPARAM>(new Part(part)), kLinkedTreeCopy);
  // The same group a second time must not give a second row. This copy belongs to the picker like
  // the first one, even though it is not kept.
  picker.SendMessage(UM_TREE_PART_ADDED, reinterpret_cast<WPARAM>(new Part(part)), kLinkedTreeCopy);
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D000", "kim", "D300", "D100", "D200"}));
  // Builds the member list of D000 now, with kim alone, so that the check at the end can show a
  // built list being extended.
  EXPECT_EQ(picker.GetPartMembers("D000").size(), 1u);  // built now, followed from here on
  User user;
  user.id = "jung";
  user.partId = "D000";
  user.info = "정하늘#주임";
  user.order = "0";
  user.status = "1";
  // A text without "#" is not a directory entry, and a part id of "-1" does not belong to the
  // chart. Neither of the two may be taken in.
  User withoutHash = user;
  withoutHash.id = "room";
  withoutHash.info = "이름만";
  User roomEntry = user;
  roomEntry.id = "GROUP_1";
  roomEntry.partId = "-1";
  for (User* sent : {&user, &user, &withoutHash, &roomEntry}) {
    picker.SendMessage(UM_TREE_USER_ADDED, reinterpret_cast<WPARAM>(new User(*sent)), kLinkedTreeCopy);
  }
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D000", "jung", "kim", "D300", "D100", "D200"}));
  EXPECT_EQ(picker.GetItemText(0, kCellText), "2");
  // Four users came with the chart and five stand here after four messages: the repeated one and
  // the two unfit ones were dropped.
  EXPECT_EQ(picker.GetUserArray().size(), 5u);
  // Added to a closed group: counted, no row.
  user.partId = "D200";
  picker.SendMessage(UM_TREE_USER_ADDED, reinterpret_cast<WPARAM>(new User(user)), kLinkedTreeCopy);
  // D200 is closed, so there is nothing to insert a row into. The count still rises from 1 to 2.
  EXPECT_EQ(UserRow(picker, "jung", "D200"), -1);
  EXPECT_EQ(picker.GetItemText(picker.FindRow("D200", CString(), TRUE), kCellText), "2");
  // The members of a group whose list was built follow the additions; a group asked
  // for the first time lists every copy, not only the last one added.
  using Members = CUTreeCtrl::MemberList;
  // jung was appended to the list built earlier and so comes last, although the row stands above
  // kim's. The list of D200 is built by this very question and holds both members.
  EXPECT_EQ(picker.GetPartMembers("D000"), (Members{{"kim", "kim님 사원"}, {"jung", "jung님 사원"}}));
  EXPECT_EQ(picker.GetPartMembers("D200"), (Members{{"jung", "jung님 사원"}, {"choi", "choi님 사원"}}));
}

// The deleting tree tells the server once; the picker only lets go of its own copies.
TEST_F(PickerTreeTest, ARemovedGroupTakesItsSubGroupAndMembersAndSendsNothing) {
  // Has to exist before the removal, so that a command the picker sent to the server would be
  // caught.
  qvtest::RecordingCommandSink sink;
  CUTreeCtrl& picker = MakePicker("group");
  AddPartCopy(picker, "10", "0", "자주 연락", "00010", 1);
  AddPartCopy(picker, "11", "10", "팀", "00011", 1);
  AddPartCopy(picker, "20", "0", "프로젝트", "00020", 1);
  AddUserCopy(picker, "lee", "10", "이서연#과장", "1");
  AddUserCopy(picker, "park", "11", "박지훈#대리", "1");
  // lee is also a member of group 20. Removing group 10 must drop the one record and leave this
  // one, so it cannot go by the user id alone.
  AddUserCopy(picker, "lee", "20", "이서연#과장", "1");
  picker.BuildTree();
  Open(picker, "10");
  Open(picker, "11");
  Open(picker, "20");
  picker.TickMembers("11");  // builds the cached member list of the sub-group
  // A record on the stack, passed by its address and without the mark for a linked tree's copy.
  // The picker may read it during the call but must neither keep nor free it.
  Part removed;
  removed.id = "10";
  picker.SendMessage(UM_TREE_GROUP_REMOVED, reinterpret_cast<WPARAM>(&removed), 1);
  // Removing group 10 takes along its sub-group 11 and the members of both.
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"20", "lee"}));
  ASSERT_EQ(picker.GetPartArray().size(), 1u);
  EXPECT_EQ(picker.GetPartArray()[0]->id, "20");
  ASSERT_EQ(picker.GetUserArray().size(), 1u);
  EXPECT_EQ(picker.GetUserArray()[0]->partId, "20");
  // Ticking had cached the members of group 11. The cache has to go with the group, or the names
  // would still be offered for ticking.
  EXPECT_TRUE(picker.GetPartMembers("11").empty());
  EXPECT_TRUE(sink.Commands().isEmpty());
  // A group the picker does not hold changes nothing.
  removed.id = "99";
  picker.SendMessage(UM_TREE_GROUP_REMOVED, reinterpret_cast<WPARAM>(&removed), 1);
  EXPECT_EQ(picker.GetRowCount(), 2);
}

TEST_F(PickerTreeTest, AMemberRemovedFromAGroupIsNotTickedWithIt) {
  CUTreeCtrl& picker = MakeChartPicker();
  Open(picker, "D000");
  Open(picker, "D100");
  // Asking for the members builds the cached list, so the removal below has to correct that list
  // as well as the record, the row and the count.
  EXPECT_EQ(picker.GetPartMembers("D100").size(), 2u);
  User removed;
  removed.id = "park";
  removed.partId = "D100";
  picker.SendMessage(UM_TREE_USER_REMOVED, reinterpret_cast<WPARAM>(&removed), 1);
  EXPECT_EQ(UserRow(picker, "park", "D100"), -1);
  EXPECT_EQ(picker.GetItemText(picker.FindRow("D100", CString(), TRUE), kCellText), "1");
  picker.TickMembers("D100");
  Pump();
  // park is missing from the message too: ticking the group works from the corrected list.
  EXPECT_EQ(owner_->groupTicks, std::vector<CString>{"lee/lee님 사원 +"});
  EXPECT_EQ(owner_->ids, CStringArray{"lee"});
}

// ---- presence and nicknames ----

TEST_F(PickerTreeTest, PresenceAndNicknameChangesReachEveryRowOfTheIdAndReorder) {
  // Both settings are stored before the picker is made. The first is named after the picker's
  // kind, "part", followed by ONLINE_TOP, and 1 stands for online first.
  ServerDatabaseStore().SetConfigValue("partONLINE_TOP", "1");
  ServerDatabaseStore().SetConfigValue("SHOW_TYPE", "32855");
  CUTreeCtrl& picker = MakePicker("part");
  AddPartCopy(picker, "D1", "0", "개발", "1", 1);
  AddPartCopy(picker, "D2", "0", "영업", "2", 1);
  AddUserCopy(picker, "lee", "D1", "이서연#과장", "1", "0");
  AddUserCopy(picker, "park", "D1", "박지훈#대리", "2", "0");
  AddUserCopy(picker, "lee", "D2", "이서연#과장", "1", "0");
  picker.BuildTree();
  Open(picker, "D1");
  Open(picker, "D2");
  SendHubChange(picker, UM_NICKNAME_CHANGED, "lee", "서연");
  EXPECT_EQ(picker.GetItemText(UserRow(picker, "lee", "D1"), kCellText), "서연");
  EXPECT_EQ(picker.GetItemText(UserRow(picker, "lee", "D2"), kCellText), "서연");
  // The records are changed as well as the rows. Rows made later, when a group is opened again,
  // come from the records.
  for (const auto& user : picker.GetUserArray()) {
    if (user->id == "lee") {
      EXPECT_EQ(user->nickname, "서연");
    }
  }
  EXPECT_EQ(picker.GetShowType(), 32855);
  // park comes online and moves before the offline lee.
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D1", "lee", "park", "D2", "lee"}));
  // Both users of D1 were offline and stood by key, lee with 1 before park with 2. Online now,
  // park goes to the front in spite of its higher key.
  SendHubChange(picker, UM_PRESENCE_CHANGED, "park", "1");
  EXPECT_EQ(picker.GetOnlineFirstMode(), 1);
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D1", "park", "lee", "D2", "lee"}));
  SendHubChange(picker, UM_MOBILE_PRESENCE, "lee", "2");
  // The mobile presence has a cell of its own and does not take the place of the normal one.
  EXPECT_EQ(picker.GetItemText(UserRow(picker, "lee", "D2"), kCellMobile), "2");
  // An empty text empties the cell.
  SendHubChange(picker, UM_NICKNAME_CHANGED, "lee", CString());
  EXPECT_EQ(picker.GetItemText(UserRow(picker, "lee", "D1"), kCellText), "");
}

// ---- ticking ----

TEST_F(PickerTreeTest, TickingGroupsAndUsersChangesTheOwnersListsAndTellsEveryRequest) {
  CUTreeCtrl& picker = MakeChartPicker();
  Open(picker, "D000");
  Open(picker, "D100");
  // A partly ticked group ticks only the others, in one message.
  picker.TickUser("lee", "이서연");
  // lee is ticked already, so the message of the group names park alone.
  picker.TickMembers("D100");
  picker.TickUser("lee", "이서연");  // already ticked: refused, still told
  Pump();
  EXPECT_EQ(owner_->ticks, std::vector<CString>{"lee\t이서연 +"});
  EXPECT_EQ(owner_->groupTicks, std::vector<CString>{"park/park님 사원 +"});
  // Three calls, three notices: the refused second tick of lee is told as well, although the lists
  // did not change.
  EXPECT_EQ(owner_->selectionChanges, 3);
  EXPECT_EQ(owner_->ids, (CStringArray{"lee", "park"}));
  // Entries the picker adds itself carry "N", which means they may be unticked again.
  EXPECT_EQ(owner_->flags, (CStringArray{"N", "N"}));
  EXPECT_TRUE(picker.AreAllMembersTicked("D100"));
  // All ticked: all go but the entries the owner keeps.
  owner_->flags[0] = "Y";
  // lee is marked "Y" and stays; park goes. The single untick of lee after it is refused for the
  // same reason and sends no tick message.
  picker.UntickMembers("D100");
  picker.UntickUser("lee", FALSE);
  Pump();
  EXPECT_EQ(owner_->groupTicks.back(), "park/park님 사원 -");
  EXPECT_EQ(owner_->ids, CStringArray{"lee"});
  EXPECT_EQ(owner_->ticks.size(), 1u);
  // Protect-self keeps the own entry instead, and "Y" no longer holds.
  owner_->Forget();
  picker.TickUser("kim", "김민수");
  // With TRUE the rule changes: the own id kim is held, and lee can go although the flag still
  // says "Y".
  picker.UntickUser("kim", TRUE);
  picker.UntickUser("lee", TRUE);
  picker.UntickUser("choi", TRUE);  // not ticked
  Pump();
  EXPECT_EQ(owner_->ticks, (std::vector<CString>{"kim\t김민수 +", "lee\t이서연 -"}));
  EXPECT_EQ(owner_->ids, CStringArray{"kim"});
  // Four calls again give four notices, including the one for choi, who was not ticked at all.
  EXPECT_EQ(owner_->selectionChanges, 4);
  // A group without known members: unticked, and ticking it tells an empty text.
  owner_->Forget();
  // With no members there is nothing ticked, so the answer is no and not a trivially true yes.
  // Without this rule a group not yet loaded would look ticked.
  EXPECT_FALSE(picker.AreAllMembersTicked("D200x"));
  picker.TickMembers("D200x");
  Pump();
  // The noted text is empty and just the " +" of the owner's log is left: the message is sent even
  // when there is nobody to add.
  EXPECT_EQ(owner_->groupTicks, std::vector<CString>{" +"});
  EXPECT_EQ(owner_->selectionChanges, 1);
}

TEST_F(PickerTreeTest, SeveralMembersJoinInOneTextSeparatedByBackslashes) {
  CUTreeCtrl& picker = MakePicker("group");
  AddPartCopy(picker, "10", "0", "자주 연락", "00010", 1);
  AddUserCopy(picker, "lee", "10", "이서연#과장", "1");
  AddUserCopy(picker, "park", "10", "박지훈#대리", "2");
  AddUserCopy(picker, "choi", "10", "최유진#사원", "3");
  picker.BuildTree();
  picker.TickMembers("10");
  Pump();
  // Each entry is "id/name", and one backslash stands between entries; it is doubled here because
  // of the C++ literal. The order is that of the group's members.
  EXPECT_EQ(owner_->groupTicks, std::vector<CString>{"lee/lee님 사원\\park/park님 사원\\choi/choi님 사원 +"});
  EXPECT_EQ(owner_->names, (CStringArray{"lee님 사원", "park님 사원", "choi님 사원"}));
}

// ---- the painter, clicks and the pointer ----

TEST_F(PickerTreeTest, ClicksTickOnlyOnceReadyAndGroupTickBoxesTickTheGroup) {
  owner_->ShowWindow(SW_SHOW);
  CUTreeCtrl& picker = MakeChartPicker();
  picker.ShowWindow(SW_SHOW);
  Open(picker, "D000");
  picker.redraw();
  EXPECT_TRUE(picker.GetHitAreas().empty());  // no tick boxes before the owner is ready
  const RECT kimRect = picker.GetRowRect(UserRow(picker, "kim", "D000"));
  // wParam is x and lParam is y. In this picker the message does the work of a click on a row: it
  // ticks, as the same call does below once the picker is ready.
  picker.SendMessage(UM_LIST_BUTTON_HOVER, 100, (kimRect.top + kimRect.bottom) / 2);
  EXPECT_TRUE(owner_->ids.isEmpty());

  // Until this call the picker neither draws tick boxes nor takes ticks. The repaint after it
  // records the boxes as hit areas.
  picker.SetReady();
  picker.redraw();
  // Tick boxes on the loaded groups only: 큐보렉스 and 영업, not 개발.
  std::vector<CString> boxed;
  for (const auto& area : picker.GetHitAreas()) boxed.push_back(area.id);
  EXPECT_EQ(boxed, (std::vector<CString>{"D000", "D200"}));
  picker.redraw();
  // Without emptying the areas at the start of a paint there would be four by now, and a click
  // could meet an outdated box.
  EXPECT_EQ(picker.GetHitAreas().size(), 2u);  // each paint records afresh

  picker.SendMessage(UM_LIST_BUTTON_HOVER, 100, (kimRect.top + kimRect.bottom) / 2);
  EXPECT_EQ(owner_->ids, CStringArray{"kim"});
  // The name comes from the directory and not from the text of the clicked row, which is "김민수#대표".
  EXPECT_EQ(owner_->names, CStringArray{"kim님 사원"});
  EXPECT_EQ(picker.GetFocusRow(), UserRow(picker, "kim", "D000"));
  // A double click on a ticked user leaves the tick in place; it does not switch it off again.
  picker.SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(UserRow(picker, "kim", "D000")), 0);
  EXPECT_EQ(owner_->ids, CStringArray{"kim"});

  // Taken as a copy, since the next paint fills the list of areas anew. Index 1 is the second box,
  // that of D200.
  const CRect box = picker.GetHitAreas()[1].rect;  // 영업
  // This message tests a position: it changes the pointer and ticks nobody. The hover message at
  // the same place then does the ticking.
  picker.SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(box.CenterPoint().x), box.CenterPoint().y);
  EXPECT_EQ(qv::CursorShapeOf(GetCursor()), static_cast<int>(Qt::PointingHandCursor));
  picker.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(box.CenterPoint().x), box.CenterPoint().y);
  EXPECT_EQ(owner_->ids, (CStringArray{"kim", "choi"}));
  // A click in the box ticks the group's members but leaves the group closed, although choi is now
  // in the owner's list.
  EXPECT_FALSE(picker.IsPartExpanded("D200"));
  // The shape is set in two places, the window layer's cursor and the Qt widget's own, and the two
  // have to agree.
  EXPECT_EQ(picker.GetScrollView()->GetWidget()->cursor().shape(), Qt::PointingHandCursor);
  // Beside the box the pointer is the arrow again and the group row ticks nothing.
  picker.SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(box.left - 60), box.CenterPoint().y);
  EXPECT_NE(qv::CursorShapeOf(GetCursor()), static_cast<int>(Qt::PointingHandCursor));
  EXPECT_NE(picker.GetScrollView()->GetWidget()->cursor().shape(), Qt::PointingHandCursor);
  picker.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(box.left - 60), box.CenterPoint().y);
  EXPECT_EQ(owner_->ids.size(), 2);
  // The box again: all members ticked, so all go.
  picker.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(box.CenterPoint().x), box.CenterPoint().y);
  EXPECT_EQ(owner_->ids, CStringArray{"kim"});
}

TEST_F(PickerTreeTest, APressOpensAndClosesGroupsOutsideTheTickBoxAndNeverSelects) {
  owner_->ShowWindow(SW_SHOW);
  CUTreeCtrl& picker = MakeChartPicker();
  picker.ShowWindow(SW_SHOW);
  picker.SetReady();
  picker.redraw();
  const CRect box = picker.GetHitAreas()[0].rect;  // 큐보렉스
  CWnd* canvas = picker.GetScrollView();
  // A point in the same row, 100 pixels left of the tick box and so on the group's name.
  POINT onName{box.left - 100, box.CenterPoint().y};
  canvas->ClientToScreen(&onName);
  // OnSelecting is told rows but no position. The picker has to ask for the pointer's place on the
  // screen, so the test moves the real pointer before each call.
  QCursor::setPos(onName.x, onName.y);
  // FALSE refuses the selection while the press is still used to open the group.
  EXPECT_FALSE(picker.OnSelecting(0, 0));
  EXPECT_TRUE(picker.IsPartExpanded("D000"));
  EXPECT_TRUE(picker.GetSelectedRows().empty());
  picker.redraw();
  POINT inBox = box.CenterPoint();
  canvas->ClientToScreen(&inBox);
  QCursor::setPos(inBox.x, inBox.y);
  EXPECT_FALSE(picker.OnSelecting(0, 0));
  // Inside the box the press must not close the group, for there the click belongs to ticking.
  EXPECT_TRUE(picker.IsPartExpanded("D000"));
  QCursor::setPos(onName.x, onName.y);
  picker.OnSelecting(0, 0);
  EXPECT_FALSE(picker.IsPartExpanded("D000"));
  EXPECT_EQ(picker.GetRowCount(), 2);
}

TEST_F(PickerTreeTest, KeysTickMoveOpenAndCloseAndSwallowTheListsShortcuts) {
  CUTreeCtrl& picker = MakeChartPicker();
  struct Case {
    UINT key;
    BOOL handled;
  };
  // These keys mean something to the normal user list. The picker reports them as handled and does
  // nothing, so the list's own action does not run; the keys marked FALSE are passed on.
  const Case swallowed[] = {{VK_RETURN, TRUE}, {'C', TRUE},           {'M', TRUE},          {'T', TRUE},
                            {VK_APPS, TRUE},   {VK_NUMPAD0 + 3, TRUE}, {VK_SUBTRACT, TRUE}, {VK_F1 + 4, TRUE},
                            {VK_F1 + 7, TRUE}, {VK_F1 + 9, TRUE},      {'A', FALSE},        {VK_F1, FALSE},
                            {VK_DELETE, FALSE}};
  for (const Case& c : swallowed) EXPECT_EQ(picker.OnKey(c.key), c.handled) << c.key;
  EXPECT_EQ(picker.GetRowCount(), 2);

  EXPECT_TRUE(picker.OnKey(VK_DOWN));  // from no focus to the first row
  EXPECT_EQ(picker.GetFocusRow(), 0);
  EXPECT_TRUE(picker.OnKey(VK_UP));
  EXPECT_EQ(picker.GetFocusRow(), 0);  // not past the first row
  // Left and right work on the group that has the focus, here row 0.
  EXPECT_TRUE(picker.OnKey(VK_RIGHT));
  EXPECT_TRUE(picker.IsPartExpanded("D000"));
  EXPECT_TRUE(picker.OnKey(VK_LEFT));
  EXPECT_FALSE(picker.IsPartExpanded("D000"));
  EXPECT_TRUE(picker.OnKey(VK_RIGHT));
  EXPECT_TRUE(picker.OnKey(VK_DOWN));
  EXPECT_EQ(picker.GetItemText(picker.GetFocusRow(), kCellId), "kim");
  // Moving by key takes the selection along with the focus, unlike a press with the mouse, which
  // selects nothing.
  EXPECT_EQ(picker.GetSelectedRows(), std::vector<int>{1});
  // The key is reported as handled even before the picker is ready, but the tick itself is held
  // back.
  EXPECT_TRUE(picker.OnKey(VK_SPACE));  // not ready: nothing
  EXPECT_TRUE(owner_->ids.isEmpty());
  picker.SetReady();
  EXPECT_TRUE(picker.OnKey(VK_SPACE));
  EXPECT_EQ(owner_->ids, CStringArray{"kim"});
  EXPECT_EQ(owner_->names, CStringArray{"kim님 사원"});
  // The space bar switches: the second press takes kim out again.
  EXPECT_TRUE(picker.OnKey(VK_SPACE));
  EXPECT_TRUE(owner_->ids.isEmpty());
  // There are four rows and the focus is on row 1. Two steps reach the last one, and the other
  // three must leave it there.
  for (int i = 0; i < 5; ++i) picker.OnKey(VK_DOWN);
  EXPECT_EQ(picker.GetFocusRow(), picker.GetRowCount() - 1);
}

TEST_F(PickerTreeTest, SpokenTextsNameTheKindOfGroupAndTheUsersNameAndPosition) {
  struct Case {
    const char* kind;
    const char16_t* group;
  };
  const Case cases[] = {{"group", u"그룹 : 큐보렉스"}, {"agency_group", u"부서 그룹 : 큐보렉스"},
                        {"part", u"부서 : 큐보렉스"}, {"common_group", u"부서 : 큐보렉스"}};
  for (const Case& c : cases) {
    CUTreeCtrl& picker = MakeChartPicker(c.kind);
    EXPECT_EQ(picker.SpokenRowText(0), QString::fromUtf16(c.group)) << c.kind;
  }
  // The loop's last picker, of kind "common_group", is still open in the owner; the earlier ones
  // were replaced.
  CUTreeCtrl& picker = *owner_->picker;
  Open(picker, "D000");
  EXPECT_EQ(picker.SpokenRowText(1), "김민수 대표");
  // Rows are appended by hand because such entries do not come from the chart. One has the kind
  // "-1" and is not spoken; the other is a user whose text has no "#" and is spoken as it stands.
  picker.AddRow(-1, 10, u"r1", u"D000", u"방", u"", u"-1", u"", u"1", u"", u"", u"");
  picker.AddRow(-1, 10, u"x", u"D000", u"이름만", u"", u"1", u"", u"1", u"", u"", u"");
  EXPECT_EQ(picker.SpokenRowText(picker.GetRowCount() - 2), "");
  EXPECT_EQ(picker.SpokenRowText(picker.GetRowCount() - 1), "이름만");
  // A row past the end gives an empty text and no access outside the rows.
  EXPECT_EQ(picker.SpokenRowText(99), "");
}

// ---- rows as drawn ----

TEST_F(PickerTreeTest, RowHeightsFollowThePhotoSettingAndTheOwnRowReadsMe) {
  // A site code, the photo setting and the height of a user row. SITE11 keeps the height for
  // photos, 50, although its setting hides them.
  struct Case {
    const char* site;
    const char* hide;
    int userHeight;
  };
  const Case cases[] = {{"", "N", 50}, {"", "Y", 40}, {"SITE11", "Y", 50}};
  for (const Case& c : cases) {
    SetSiteCode(c.site);
    SetSite11Edition(CString(c.site) == "SITE11");
    folders_.Installed("Client.ini", "TREE", "HIDE_USER_PHOTO", c.hide);
    // The new ini value counts after this, and the picker made next is the first to use it.
    ClearIniValueCache();
    CUTreeCtrl& picker = MakeChartPicker();
    Open(picker, "D000");
    // Row 0 is a group, whose height does not depend on photos. Row 1 is kim.
    EXPECT_EQ(picker.GetRowHeight(nullptr, 0), 30) << c.site << c.hide;
    EXPECT_EQ(picker.GetRowHeight(nullptr, 1), c.userHeight) << c.site << c.hide;
  }
  SetSiteCode(CString());
  SetSite11Edition(false);
  CUTreeCtrl& picker = *owner_->picker;
  // kim is the user set in SetUp, so the row is marked as the own one. The mark is added to the
  // drawn text and depends on a site switch.
  EXPECT_EQ(picker.DrawnDirectoryText(UserRow(picker, "kim", "D000")), "[Me]김민수#대표");
  qv::SiteProfile().With([](SiteProfileValues& v) { v.showMe = 0; });
  EXPECT_EQ(picker.DrawnDirectoryText(UserRow(picker, "kim", "D000")), "김민수#대표");
  // The profile is shared by the whole process, so the switch goes back on for the tests that
  // follow.
  qv::SiteProfile().With([](SiteProfileValues& v) { v.showMe = 1; });
}

TEST_F(PickerTreeTest, RepaintsAskForEachIdsPhotoOnceAndHiddenPhotosForNone) {
  // Changes the host in a copy of the addresses and stores it. Without a host there would be no
  // address to ask for photos, so the same copy is used at the end to clear it again.
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.proxyHost = "photos.test";
  qv::SetServerAddresses(addresses);
  owner_->ShowWindow(SW_SHOW);
  CUTreeCtrl& picker = MakeChartPicker();
  picker.ShowWindow(SW_SHOW);
  Open(picker, "D000");
  Open(picker, "D100");
  picker.redraw();
  picker.redraw();
  std::vector<CString> asked;
  for (const DOWNLOAD_IMAGE_QUEUE& request : PendingPhotoRequests()) asked.push_back(request.id);
  std::sort(asked.begin(), asked.end());
  // Two paints, three visible users, three requests. choi is in a closed group and does not
  // appear.
  EXPECT_EQ(asked, (std::vector<CString>{"kim", "lee", "park"}));
  EXPECT_EQ(PendingPhotoRequests().front().url, "http://photos.test:20001/kim.jpg");
  // Asking for a photo also stores the default picture under the id. A repaint finds it there and
  // does not ask again.
  EXPECT_TRUE(picker.IsDefaultPhoto(picker.GetPhoto("kim")));
  EXPECT_EQ(picker.GetPhoto("choi"), nullptr);  // never drawn

  // The requests of the first part have to go before the check that the second picker makes none.
  ClearPhotoRequests();
  folders_.Installed("Client.ini", "TREE", "HIDE_USER_PHOTO", "Y");
  ClearIniValueCache();
  CUTreeCtrl& hidden = MakeChartPicker();
  hidden.ShowWindow(SW_SHOW);
  Open(hidden, "D000");
  hidden.redraw();
  EXPECT_TRUE(PendingPhotoRequests().empty());
  addresses.proxyHost.clear();
  qv::SetServerAddresses(addresses);
}

TEST_F(PickerTreeTest, AnArrivedPhotoIsARoundedFortyPixelPictureOnWhite) {
  owner_->ShowWindow(SW_SHOW);
  CUTreeCtrl& picker = MakeChartPicker();
  picker.ShowWindow(SW_SHOW);
  Open(picker, "D000");
  picker.redraw();
  // Not square and larger than 40 pixels, so the picker has to cut or scale it.
  QImage square(120, 80, QImage::Format_RGB32);
  square.fill(Qt::blue);
  const QString path = folders_.Path("kim.jpg");
  ASSERT_TRUE(square.save(path));
  // The message carries bare pointers into this text and into the path. Both are named variables,
  // so they live until SendMessage has returned.
  const QString id = "kim";
  picker.SendMessage(UM_PHOTO_READY, reinterpret_cast<WPARAM>(id.utf16()), reinterpret_cast<LPARAM>(path.utf16()));
  const std::shared_ptr<QImage> photo = picker.GetPhoto("kim");
  ASSERT_NE(photo, nullptr);
  EXPECT_FALSE(picker.IsDefaultPhoto(photo));
  EXPECT_EQ(photo->size(), QSize(40, 40));
  EXPECT_EQ(QColor(photo->pixel(0, 0)), QColor(Qt::white));
  // The picture went through a JPEG file, so the blue is checked against limits and not for an
  // exact value.
  EXPECT_GT(QColor(photo->pixel(20, 20)).blue(), 200);
  EXPECT_LT(QColor(photo->pixel(20, 20)).red(), 60);
}

// ---- the owner's close ----

TEST_F(PickerTreeTest, WhatTheTreeAddedReachesThePickerAfterTheTreeDeletedItsOwnRecords) {
  // The tree is local and is gone before TearDown closes the picker, so the link between the two
  // must be cut inside the test.
  CUTreeView tree;
  ASSERT_NO_FATAL_FAILURE(MakeChartTree(tree));
  CUTreeCtrl& picker = LinkPickerTo(tree);
  tree.AddGroup("D100", "0", "영업", "2", "", 0, 1, FALSE);
  tree.AddUser("yoon", "D000", QStringLiteral(u"윤지아#사원"), "0", CString(), "1", CString(), "0", CString(), CString(),
               CString(), CString());
  // Both records go from the tree before the picker has handled what it was posted.
  tree.RemoveLinkedTree(&picker);
  // The picker is unlinked by now and hears nothing of these two removals. What it was sent
  // earlier is still waiting in the queue.
  tree.RemoveUser("yoon", "D000", FALSE);
  tree.DeleteGroup("D100", FALSE, FALSE);
  ASSERT_EQ(tree.FindGroup("D100"), nullptr);
  // The waiting messages arrive here, after the tree has freed its records. The picker can still
  // use them because it was sent copies.
  Pump();
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D000", "D100"}));
  EXPECT_EQ(picker.GetItemText(1, kCellName), QStringLiteral(u"영업"));
  CStringArray users;
  for (const auto& user : picker.GetUserArray()) users << user->id + "/" + user->partId + "/" + user->info;
  EXPECT_EQ(users, CStringArray{QStringLiteral(u"yoon/D000/윤지아#사원")});
}

TEST_F(PickerTreeTest, AClosedPickerIsNoLongerReachedByTheTree) {
  CUTreeView tree;
  ASSERT_NO_FATAL_FAILURE(MakeChartTree(tree));
  CUTreeCtrl& picker = LinkPickerTo(tree);
  // Lets ClosePicker unlink the picker from this tree, the way a picker window does when it
  // closes.
  owner_->linkedTree = &tree;
  tree.AddGroup("D100", "0", "영업", "2", "", 0, 1, FALSE);
  Pump();
  EXPECT_EQ(RowIds(picker), (std::vector<CString>{"D000", "D100"}));
  // Relayed while the picker closes: the queued message finds no window.
  tree.AddGroup("D200", "0", "기획", "3", "", 0, 1, FALSE);
  // The message about D200 is still queued for the picker's window. The pump after this must
  // neither reach the freed picker nor bring the test down.
  owner_->ClosePicker();
  Pump();
  // Added with no picker linked any more: the tree has nobody left to tell, and the following pump
  // shows that nothing is delivered.
  tree.AddGroup("D300", "0", "지원", "4", "", 0, 1, FALSE);
  Pump();
  EXPECT_EQ(owner_->picker, nullptr);
  // The tree is a local variable of this test, while the owner lives on until TearDown and must
  // not keep its address.
  owner_->linkedTree = nullptr;
}

}  // namespace
