// The organisation tree's hot keys from HotKey.ini [TREE]: the defaults, the call
// key's condition, alternatives, "NULL", the first binding winning, the rebuild on
// a change notice; and the row hit test, the row marks and the click-area records
// the painter reuses from paint to paint.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/broadcaster.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "net/server_database_commands.h"
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"

namespace {

class PlainParent : public CWnd {
 public:
  PlainParent() {
    CreateEx(0, QStringLiteral("QvTreeKeysParent"), QStringLiteral("parent"), WS_POPUP, CRect(0, 0, 300, 600),
             nullptr, 0);
  }
  ~PlainParent() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The tree hands over a heap text with this message. Taking it and letting the result go frees
    // it, and the load itself is not carried out, so the tests see only the rows they add.
    if (message == UM_LOAD_SUB_ORGANIZATION) {
      qv::TakePosted<CString>(wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Keeps the actions its keys start.
class RecordingTree : public CUTreeView {
 public:
  std::vector<TreeHotKeyAction> actions;

 protected:
  // Only the last step is replaced: matching the key and its modifiers against the bindings is
  // still done by the real tree, but no chat, menu or dialog opens.
  void RunTreeHotKeyAction(TreeHotKeyAction action) override { actions.push_back(action); }
};

using A = TreeHotKeyAction;

class TreeHotKeysTest : public qvtest::SkinnedUiTest {
 protected:
  // Cached ini values, the site code and the telephony switch are shared by the whole process, so
  // each test begins with them cleared. The schema is brought up to date before the store is built
  // on the database.
  void SetUp() override {
    ClearIniValueCache();
    SetSiteCode(CString());
    SetMyUserId("kim");
    Switches().useUc.store(0);
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("tree.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
  }
  // The switches are put back here and not only at the end of a test, since a failed ASSERT leaves
  // the body early and would pass the changed values on to the next test.
  void TearDown() override {
    qv::ResetKeyStates();
    Switches().useUc.store(0);
    qv::SiteProfile().Set(&SiteProfileValues::callOptions, 23);
    qv::SiteProfile().Set(&SiteProfileValues::secondPhoneLineMark, 0);
    SetSite11Edition(false);
    // Messages the trees have posted are delivered while the parent can still take them, so their
    // heap texts are freed before the trees go.
    Pump();
    trees_.clear();
    SetServerDatabaseStore(nullptr);
    store_.reset();
    SetSiteCode(CString());
    ClearIniValueCache();
    qvtest::SkinnedUiTest::TearDown();
  }
  // The bindings are in place once the tree is made. A test that wants values from HotKey.ini
  // writes them before this call, or needs ReloadHotKeys or a change notice afterwards.
  RecordingTree& MakeTree(const CString& kind = "group") {
    auto tree = std::make_unique<RecordingTree>();
    RecordingTree& made = *tree;
    EXPECT_TRUE(made.CreateTree(CRect(0, 0, 300, 600), &parent_, 1001, RGB(255, 255, 255), CString(), FALSE, kind,
                                CString(), kind));
    made.OnInitialUpdate();
    trees_.push_back(std::move(tree));
    return made;
  }
  void HotKey(const char* key, const char* value) { folders_.Installed("HotKey.ini", "TREE", key, value); }
  // The actions a key press starts (with left Ctrl / Alt held when asked).
  static std::vector<A> Press(RecordingTree& tree, UINT key, bool ctrl = false, bool alt = false) {
    // Modifier states are global. They are cleared before the press so that nothing held earlier
    // counts, and again after it so that Ctrl or Alt does not leak into the next one.
    qv::ResetKeyStates();
    if (ctrl) qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
    if (alt) qv::NoteKeyDown(VK_MENU, qv::KeySide::kLeft);
    tree.actions.clear();
    // The handler is called directly, so neither focus nor a real key event is needed, and the
    // actions are complete when it returns.
    tree.OnListKeyDown(key);
    qv::ResetKeyStates();
    return tree.actions;
  }
  // What the trees posted reaches the parent, which frees its texts.
  static void Pump() { QCoreApplication::processEvents(); }

  // Declared before trees_, so the parent window is destroyed after its children.
  PlainParent parent_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  std::vector<std::unique_ptr<CUTreeView>> trees_;
};

TEST_F(TreeHotKeysTest, WithoutHotKeyIniEveryKeyHasItsDefault) {
  RecordingTree& tree = MakeTree();
  EXPECT_EQ(tree.GetObserverName(), "TREE");
  const struct {
    UINT key;
    bool ctrl;
    A action;
  } cases[] = {
      {'C', false, A::kTalk},       {'T', false, A::kTalk},           {'M', false, A::kMessage},
      {VK_APPS, false, A::kRowMenu}, {VK_F(10), false, A::kRowMenu},  {VK_RETURN, false, A::kDoubleClick},
      {VK_SPACE, false, A::kSelect}, {VK_F(8), false, A::kRemoveSelected}, {'G', true, A::kAddTopGroup},
      {'S', true, A::kAddGroup},    {VK_F(2), false, A::kModGroup},   {'D', true, A::kDeleteGroup},
      {'A', true, A::kAddUser},
  };
  // Comparing with a list of one also shows that a key starts its action exactly once and no
  // second one with it.
  for (const auto& c : cases) EXPECT_EQ(Press(tree, c.key, c.ctrl), std::vector<A>{c.action}) << c.key;
  // Plain C starts a talk, yet C with Ctrl does nothing here: the modifiers are part of the
  // binding, and a key with an extra modifier does not fall back to the plain one.
  EXPECT_TRUE(Press(tree, 'C', true).empty());  // no telephony: the call key is not the tree's
}

TEST_F(TreeHotKeysTest, TheCallKeyNeedsTelephonyAndTheSitesCallOption) {
  // Switched on before the tree is made, so that its first set of bindings already includes the
  // call key.
  Switches().useUc.store(1);
  RecordingTree& tree = MakeTree();
  EXPECT_EQ(Press(tree, 'C', true), std::vector<A>{A::kClickToCall});
  // Clears the bit of value 2 alone: 23 is 16 + 4 + 2 + 1, so 21 remains. The bindings are rebuilt
  // before the key is tried again, because the option counts when they are made.
  qv::SiteProfile().Set(&SiteProfileValues::callOptions, 23 & ~2);
  tree.ReloadHotKeys();
  EXPECT_TRUE(Press(tree, 'C', true).empty());
  qv::SiteProfile().Set(&SiteProfileValues::callOptions, 23);
}

TEST_F(TreeHotKeysTest, FileValuesAlternativesNullAndTheFirstBindingWinning) {
  // A file value replaces the defaults and does not add to them: both alternatives start a talk,
  // while plain T and plain C no longer do.
  HotKey("Talk", "Ctrl + T | Alt + T");
  HotKey("Message", "NULL");
  HotKey("RClick", "Enter");  // also DblClick's default: RClick binds first
  HotKey("ModGroup", "Ctrl + A");  // AddUser's default, bound later: ModGroup keeps it
  RecordingTree& tree = MakeTree();
  EXPECT_EQ(Press(tree, 'T', true), std::vector<A>{A::kTalk});
  EXPECT_EQ(Press(tree, 'T', false, true), std::vector<A>{A::kTalk});
  EXPECT_TRUE(Press(tree, 'T').empty());
  EXPECT_TRUE(Press(tree, 'C').empty());
  EXPECT_TRUE(Press(tree, 'M').empty());
  // "NULL" is stored as a binding whose four fields are all zero, which no key press in this test
  // reaches, so M stays silent.
  EXPECT_EQ(tree.GetHotKeyMap().count("0|0|0|0"), 1u);
  EXPECT_EQ(Press(tree, VK_RETURN), std::vector<A>{A::kRowMenu});
  // The file gives RClick only Enter, yet the Apps key still opens the row menu: that key stays
  // bound beside the value from the file.
  EXPECT_EQ(Press(tree, VK_APPS), std::vector<A>{A::kRowMenu});
  EXPECT_EQ(Press(tree, 'A', true), std::vector<A>{A::kModGroup});
  // ModGroup moved to Ctrl + A and gave up F2, its default, while AddUser is left without a key
  // because its own default was already taken.
  EXPECT_TRUE(Press(tree, VK_F(2)).empty());
}

TEST_F(TreeHotKeysTest, AChangeNoticeForTreeRebindsEveryTreeAndNoOtherObserver) {
  RecordingTree& first = MakeTree("group");
  RecordingTree& second = MakeTree("part");
  HotKey("Talk", "Ctrl + T");
  GETSINGLE(CBroadCaster).NotifyHotKeyObserversByName("TALK_LIST");
  // The file has already changed at this point. The old binding still works, so the values are
  // read again on a notice and not at each press.
  EXPECT_EQ(Press(first, 'C'), std::vector<A>{A::kTalk});  // not addressed: unchanged
  // Both trees observe under the same name, so a single notice has to reach the two of them.
  GETSINGLE(CBroadCaster).NotifyHotKeyObserversByName("TREE");
  for (RecordingTree* tree : {&first, &second}) {
    EXPECT_TRUE(Press(*tree, 'C').empty());
    EXPECT_EQ(Press(*tree, 'T', true), std::vector<A>{A::kTalk});
  }
}

TEST_F(TreeHotKeysTest, TheRowHitTestGivesABorderToTheUpperRowAndSite11GroupRowsABand) {
  RecordingTree& tree = MakeTree("group");
  tree.AddGroup("10", "0", "자주 연락", "00010", "", 1, 1, FALSE);
  tree.AddGroup("11", "0", "프로젝트", "00011", "", 1, 1, FALSE);
  ASSERT_EQ(tree.GetRowCount(), 2);
  // A row of height h ends at y = h inclusive, and the next begins one pixel lower. With h = 20, y
  // = 20 is still row 0, 21 to 40 are row 1, and 41 lies below the last row and gives -1.
  const int h = tree.GetRowHeight(nullptr, 0);
  const struct {
    int y;
    int row;
  } plain[] = {{0, 0}, {h, 0}, {h + 1, 1}, {h + 3, 1}, {2 * h, 1}, {2 * h + 1, -1}};
  for (const auto& c : plain) EXPECT_EQ(tree.HitTestRow(0, c.y), c.row) << c.y;
  // Now the top of each group row is a gap that hits no row: 3 pixels into a row gives -1, 7
  // pixels is past the gap. The shared border at y = h still belongs to the row above.
  SetSite11Edition(true);
  EXPECT_EQ(tree.HitTestRow(0, 3), -1);
  EXPECT_EQ(tree.HitTestRow(0, h + 3), -1);
  EXPECT_EQ(tree.HitTestRow(0, h + 7), 1);
  EXPECT_EQ(tree.HitTestRow(0, h), 0);
  SetSite11Edition(false);
}

TEST_F(TreeHotKeysTest, APaintWithMoreCheckBoxesAllocatesOnlyTheSurplus) {
  folders_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "Y");
  // The setting has to be read afresh, so the cache is dropped before the tree is made.
  ClearIniValueCache();
  // A child window does not become visible until its parent is shown, so the parent comes first.
  parent_.ShowWindow(SW_SHOW);
  RecordingTree& tree = MakeTree("group");
  tree.ShowWindow(SW_SHOW);
  tree.AddGroup("10", "0", "자주 연락", "00010", "", 0, 1, FALSE);
  tree.AddGroup("11", "0", "프로젝트", "00011", "", 0, 1, FALSE);
  tree.redraw();
  EXPECT_EQ(tree.HitAreas().checkBoxHits.AllocatedCount(), 2u);
  tree.redraw();
  EXPECT_EQ(tree.HitAreas().checkBoxHits.AllocatedCount(), 2u);  // reused, not added
  tree.AddUser("lee", "10", "이서연#본부장", "0", "", "1", "", "", "", "", "", "");
  tree.AddUser("park", "10", "박지훈#팀장", "0", "", "1", "", "", "", "", "", "");
  // The two users appear as rows only once their group is open, which takes the tree from two rows
  // to four.
  tree.ExpandGroup(tree.FindRowById("10"), "10");
  ASSERT_EQ(tree.GetRowCount(), 4);
  tree.redraw();
  // 4 and not 6: the two records of the earlier paints are used again and only two are added for
  // the new rows.
  EXPECT_EQ(tree.HitAreas().checkBoxHits.AllocatedCount(), 4u);
  EXPECT_EQ(tree.HitAreas().checkBoxAreas.size(), 4u);
}

TEST_F(TreeHotKeysTest, PhoneAndEditMarksFollowTheirSwitchesAndLeaveTheirAreas) {
  parent_.ShowWindow(SW_SHOW);
  RecordingTree& tree = MakeTree("group");
  tree.ShowWindow(SW_SHOW);
  tree.AddGroup("10", "0", "자주 연락", "00010", "", 0, 1, FALSE);
  // The sixth field of the info text is the mobile number. lee's text below has two fields only,
  // so he gets no mobile-line mark.
  tree.AddUser("kim", "10", "김민수#대표이사#경영#1000#x#010-1111-2222", "0", "", "1", "", "0", "1", "", "", "");
  tree.AddUser("lee", "10", "이서연#본부장", "0", "", "1", "", "0", "1", "", "", "");
  tree.ExpandGroup(tree.FindRowById("10"), "10");
  tree.redraw();
  EXPECT_TRUE(tree.HitAreas().PhoneHits().empty());  // no telephony
  ASSERT_EQ(tree.HitAreas().EditMarkHits().size(), 1u);  // the signed-in user's row only
  const int kimRow = tree.FindRowById("kim");
  const int kimTop = kimRow * tree.GetRowHeight(nullptr, 0);
  EXPECT_GE(tree.HitAreas().EditMarkHits()[0].rect.top, kimTop);

  // Both switches change after the tree was made and its rows were added; the next paint picks
  // them up without a rebuild.
  Switches().useUc.store(1);
  qv::SiteProfile().Set(&SiteProfileValues::secondPhoneLineMark, 1);
  tree.redraw();
  const std::vector<TreeUserArea> phones = tree.HitAreas().PhoneHits();
  // lee has a phone mark although his info text holds no extension, so the mark depends on the
  // switch and not on a number.
  ASSERT_EQ(phones.size(), 2u);
  EXPECT_EQ(phones[0].id, "kim");
  EXPECT_EQ(phones[1].id, "lee");
  // Each mark lies within its own row.
  for (const TreeUserArea& phone : phones) {
    const int row = tree.FindRowById(phone.id);
    EXPECT_EQ(tree.HitTestRow(0, phone.rect.CenterPoint().y), row) << phone.id.toStdString();
  }
  // Only kim has a mobile number: one mobile-line mark, 15 pixels right of the phone.
  const std::vector<TreeUserArea> lines = tree.HitAreas().MobileLineHits();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].id, "kim");
  EXPECT_EQ(lines[0].rect.left, phones[0].rect.right + 15);
  qv::SiteProfile().Set(&SiteProfileValues::secondPhoneLineMark, 0);
  // The areas are collected anew by the paint, so a mark that is switched off leaves no clickable
  // area behind.
  tree.redraw();
  EXPECT_TRUE(tree.HitAreas().MobileLineHits().empty());
}

TEST_F(TreeHotKeysTest, TheCheckBoxShowsTheMarkOfTheRowsCopy) {
  folders_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "Y");
  ClearIniValueCache();
  parent_.ShowWindow(SW_SHOW);
  RecordingTree& tree = MakeTree("group");
  tree.ShowWindow(SW_SHOW);
  tree.AddGroup("10", "0", "자주 연락", "00010", "", 0, 1, FALSE);
  tree.AddUser("lee", "10", "이서연#본부장", "0", "", "1", "", "", "", "", "", "");
  tree.ExpandGroup(tree.FindRowById("10"), "10");
  const int leeRow = tree.FindRowById("lee");
  EXPECT_FALSE(tree.Lookups().IsRowChecked(leeRow));
  // The mark is set by row number, and no row is added or opened after leeRow was looked up, so
  // the number stays valid to the end.
  tree.SetRowChecked(leeRow, 1);
  EXPECT_TRUE(tree.Lookups().IsRowChecked(leeRow));
  // The click areas come from painting, so they can be read only after this.
  tree.redraw();
  const std::vector<TreeHitArea> boxes = tree.HitAreas().CheckBoxHits();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].id, "lee");
  EXPECT_EQ(boxes[1].row, leeRow);
  EXPECT_EQ(boxes[1].kind, 1);  // a user's copy
  EXPECT_EQ(boxes[0].kind, 0);
}

}  // namespace
