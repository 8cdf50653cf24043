// The buddy tree's editing services without a server: the lookups over cycles of
// parents, which rows the keyboard may edit, order-key renumbering when a group moves
// or goes (the linked tree told first), the group-name rules and dialog, and the
// add-user key on the chart.
#include <gtest/gtest.h>

#include <QTimer>
#include <memory>
#include <vector>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/user_ids_and_names.h"
#include "platform/draw/memory_dc.h"
#include "common/window_factory.h"
#include "net/server_database_commands.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "org/group_name_rules.h"
#include "org/tree_messages.h"
#include "org/tree_view.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "ui/skinned_test.h"
#include "users/edit_group_name_dialog.h"

namespace {

// Records what the tree tells or posts: removed records (read during the call) and
// the users the add-user key hands on.
class RecordingWindow : public CWnd {
 public:
  RecordingWindow() {
    CreateEx(0, QStringLiteral("QvBuddyRecorder"), QStringLiteral("parent"), WS_POPUP, CRect(0, 0, 300, 600), nullptr,
             0);
  }
  ~RecordingWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_TREE_GROUP_REMOVED) {
      const Part* group = reinterpret_cast<const Part*>(wParam);
      removed.push_back(group->id + " " + group->order);
    }
    if (message == UM_TREE_ADD_USERS) {
      const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
      added.push_back(users.ids + "|" + users.names);
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<CString> removed;
  std::vector<CString> added;
};

class BuddyTreeEditTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    SetMyUserId("kim");
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("tree.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  }
  void TearDown() override {
    for (IOpenFrame* box : OpenFrameWindows()) ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    qv::SiteProfile().With([](SiteProfileValues& v) { v.groupOrderMode = 1; });
    qvtest::PumpFor(20);
    trees_.clear();
    SetServerDatabaseStore(nullptr);
    store_.reset();
    qvtest::SkinnedUiTest::TearDown();
  }
  CUTreeView& MakeTree(const CString& kind) {
    auto tree = std::make_unique<CUTreeView>();
    EXPECT_TRUE(tree->CreateTree(CRect(0, 0, 300, 600), &parent_, 1001, RGB(255, 255, 255), CString(), FALSE, kind,
                                 CString(), kind));
    tree->OnInitialUpdate();
    trees_.push_back(std::move(tree));
    return *trees_.back();
  }
  static void Open(CUTreeView& tree, const CString& id) { tree.ExpandGroup(tree.FindRowById(id), id); }

  RecordingWindow parent_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  std::vector<std::unique_ptr<CUTreeView>> trees_;
};

TEST_F(BuddyTreeEditTest, LookupsEndInCyclesAndTellRootsAndSubtrees) {
  CUTreeView& tree = MakeTree("group");
  tree.AddGroup("1", "0", "공유", "1", "", 0, 1, FALSE);
  tree.AddGroup("20", "1", "A", "2", "", 0, 1, FALSE);
  tree.AddGroup("21", "20", "B", "3", "", 0, 1, FALSE);
  tree.AddGroup("30", "31", "loop", "4", "", 0, 1, FALSE);  // 30 and 31 are each other's parent
  tree.AddGroup("31", "30", "loop", "5", "", 0, 1, FALSE);
  EXPECT_EQ(tree.GetRootGroupId("21"), "1");
  EXPECT_EQ(tree.GetRootGroupId("1"), "1");
  EXPECT_EQ(tree.GetRootGroupId("30"), "");
  EXPECT_TRUE(tree.Lookups().IsDirectChild("21", "20"));
  EXPECT_FALSE(tree.Lookups().IsDirectChild("21", "1"));
  EXPECT_TRUE(tree.Lookups().IsInSubtree("21", "1"));
  EXPECT_TRUE(tree.Lookups().IsInSubtree("20", "20"));
  EXPECT_FALSE(tree.Lookups().IsInSubtree("20", "21"));
  EXPECT_FALSE(tree.Lookups().IsInSubtree("30", "1")) << "the walk ends where it comes back";
  EXPECT_TRUE(tree.Lookups().IsInSubtree("30", "31"));
}

TEST_F(BuddyTreeEditTest, OnlyOrdinaryBuddyGroupsAreEditable) {
  CUTreeView& tree = MakeTree("group");
  tree.AddGroup("1", "0", "공유", "1", "", 0, 1, FALSE);
  tree.AddGroup("15", "1", "공유 하위", "2", "", 0, 1, FALSE);
  tree.AddGroup("9999", "0", "공통", "3", "9999", 0, 1, FALSE);
  tree.AddGroup("-2", "0", "특수", "-2", "", 0, 1, FALSE);
  tree.AddGroup("16", "-2", "특수 하위", "4", "", 0, 1, FALSE);
  tree.AddGroup("10", "0", "자주 연락", "00010", "", 0, 1, FALSE);
  tree.AddGroup("17", "10", "하위", "00017", "", 0, 1, FALSE);
  tree.AddUser("lee", "10", "이서연#본부장", "0", "", "1", "", "", "", "", "", "");
  for (const char* id : {"1", "-2", "10"}) Open(tree, id);
  const std::pair<const char*, bool> rows[] = {{"1", false},  {"15", false}, {"9999", false}, {"-2", false},
                                               {"16", false}, {"10", true},  {"17", true},    {"lee", false}};
  for (const auto& [id, editable] : rows) EXPECT_EQ(tree.Keys().IsEditableGroupRow(tree.FindRowById(id)), editable) << id;
  EXPECT_FALSE(tree.Keys().IsEditableGroupRow(tree.GetRowCount()));
  CUTreeView& chart = MakeTree("part");
  chart.AddGroup("D100", "0", "경영지원", "1", "", 0, 1, FALSE);
  EXPECT_FALSE(chart.Keys().IsEditableGroupRow(0)) << "only the buddy list is edited";
}

TEST_F(BuddyTreeEditTest, MovingAGroupRenumbersTheGroupsInBetween) {
  qv::SiteProfile().With([](SiteProfileValues& v) { v.groupOrderMode = 2; });
  CUTreeView& tree = MakeTree("group");
  const char* keys[] = {"00001", "00002", "00003", "00004"};
  for (int i = 0; i < 4; ++i) tree.AddGroup(QString::number(20 + i), "0", "G", keys[i], "", 0, 1, FALSE);
  auto orders = [&] {
    std::vector<CString> out;
    for (int i = 0; i < 4; ++i) out.push_back(tree.FindGroup(QString::number(20 + i))->order);
    return out;
  };
  EXPECT_TRUE(tree.GroupMoves().MoveGroupOrder("20", "23", TRUE));  // down, before the last
  EXPECT_EQ(orders(), (std::vector<CString>{"00003", "00001", "00002", "00004"}));
  EXPECT_TRUE(tree.GroupMoves().MoveGroupOrder("23", "21", FALSE));  // up, after the first
  EXPECT_EQ(orders(), (std::vector<CString>{"00004", "00001", "00003", "00002"}));
  EXPECT_FALSE(tree.GroupMoves().MoveGroupOrder("21", "21", TRUE));
  EXPECT_EQ(tree.GetItemText(tree.FindRowById("23"), kCellOrder), "00002") << "the row follows";
}

TEST_F(BuddyTreeEditTest, ADeletedNumberedGroupClosesTheGapAfterTellingTheLinkedTree) {
  qv::SiteProfile().With([](SiteProfileValues& v) { v.groupOrderMode = 2; });
  CUTreeView& tree = MakeTree("group");
  tree.AddGroup("20", "0", "A", "00007", "", 0, 1, FALSE);
  tree.AddGroup("21", "0", "B", "00012", "", 0, 1, FALSE);
  tree.AddGroup("22", "0", "C", "00003", "", 0, 1, FALSE);
  RecordingWindow linked;
  tree.AddLinkedTree(&linked);
  tree.DeleteGroup("20", FALSE, TRUE);
  tree.RemoveLinkedTree(&linked);
  EXPECT_EQ(linked.removed, std::vector<CString>{"20 00007"});
  EXPECT_EQ(tree.FindGroup("20"), nullptr);
  EXPECT_EQ(tree.FindGroup("21")->order, "00011");
  EXPECT_EQ(tree.FindGroup("22")->order, "00003");
  EXPECT_EQ(tree.GetItemText(tree.FindRowById("21"), kCellOrder), "00011");
  EXPECT_EQ(tree.FindRowById("20"), -1);
}

TEST_F(BuddyTreeEditTest, GroupNamesRefuseControlCharactersAndBlankStarts) {
  const std::pair<const char16_t*, bool> controls[] = {
      {u"보통 이름", false}, {u"탭\t이름", true}, {u"줄\n바꿈", true}, {u"캐리지\r", true}, {u"벨\a", true}, {u"", false}};
  for (const auto& [name, refused] : controls) EXPECT_EQ(HasControlCharacter(QString::fromUtf16(name)), refused);
  EXPECT_FALSE(IsFilledGroupName(""));
  EXPECT_FALSE(IsFilledGroupName(" 이름"));
  EXPECT_TRUE(IsFilledGroupName("이 름"));
}

TEST_F(BuddyTreeEditTest, TheNameDialogKeepsATakenNameOpenAndAcceptsAnother) {
  CEditGroupNameDialog dialog(nullptr, QStringLiteral(u"그룹명 변경"), {"A", "B"}, "A");
  std::vector<bool> stayedOpen;
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(dialog.NameEdit().GetText(), "A") << "the current name to start from";
    for (const char* typed : {"A", "B"}) {
      dialog.NameEdit().SetText(typed);
      dialog.OnOK();
      stayedOpen.push_back(FindAlertBox(QStringLiteral(u"동일한 이름이 존재합니다."), dialog.m_hWnd) != nullptr);
    }
    dialog.NameEdit().SetText("a");  // compared exactly: another letter case is another name
    dialog.OnOK();
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(stayedOpen, (std::vector<bool>{true, true}));
  EXPECT_EQ(dialog.GetName(), "a");
}

TEST_F(BuddyTreeEditTest, TheNameDialogTakesTheSitesPopUpLook) {
  struct Case {
    int popup;
    CSize size;
    CRect edit;  // in the dialog's client area
    bool band;
  };
  const Case cases[] = {{0, CSize(380, 185), CRect(10, 92, 370, 118), true},
                        {1, CSize(400, 163), CRect(20, 52, 380, 82), false}};
  for (const Case& c : cases) {
    qv::SiteValues().Set(&SiteEditionValues::popupStyle, c.popup);
    CEditGroupNameDialog dialog(nullptr, QStringLiteral(u"그룹 추가"), {}, "");
    CRect window, edit;
    QImage drawn;
    QTimer::singleShot(0, [&] {
      dialog.GetWindowRect(&window);
      dialog.NameEdit().GetWindowRect(&edit);
      dialog.ScreenToClient(&edit);
      CImageDC dc(c.size.cx, c.size.cy);
      {
        Gdiplus::Graphics graphics(&dc);
        const CRect content(0, dialog.GetTitleHeight(), c.size.cx, c.size.cy);
        dialog.DrawDialogContent(&dc, &graphics, &content);
      }
      drawn = dc.Image().copy();
      dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(window.Size(), c.size) << "pop-up " << c.popup;
    EXPECT_EQ(edit, c.edit) << "pop-up " << c.popup << ": " << edit.left << "," << edit.top << "," << edit.right << "," << edit.bottom;
    const bool grey = drawn.pixelColor(c.size.cx - 5, dialog.GetTitleHeight() + 5) == QColor(0xF2, 0xF2, 0xF2);
    EXPECT_EQ(grey, c.band) << "the prompt band, pop-up " << c.popup;
  }
  qv::SiteValues().Set(&SiteEditionValues::popupStyle, 0);
}

TEST_F(BuddyTreeEditTest, TheAddUserKeyOnTheChartHandsOnTheSelectedUsersOnly) {
  CUTreeView& chart = MakeTree("part");
  chart.AddGroup("D100", "0", "경영지원", "1", "", 0, 1, FALSE);
  chart.AddUser("lee", "D100", "이서연#본부장", "0", "", "1", "", "", "", "", "", "");
  chart.AddUser("park", "D100", "박지훈#팀장", "1", "", "1", "", "", "", "", "", "");
  Open(chart, "D100");
  chart.SelectRow(chart.FindRowById("D100"));
  chart.Keys().AddUsersByKey();  // a department row
  chart.SelectRow(chart.FindRowById("lee"));
  chart.ClearSelection();
  chart.Keys().AddUsersByKey();  // a user row, nothing selected
  qvtest::PumpFor(20);
  EXPECT_TRUE(parent_.added.empty());
  chart.SelectRow(chart.FindRowById("lee"));
  chart.AddToSelection(chart.FindRowById("lee"));
  chart.AddToSelection(chart.FindRowById("park"));
  chart.Keys().AddUsersByKey();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !parent_.added.empty(); }, 5000));
  EXPECT_EQ(parent_.added.front().left(9), "lee,park|");
}

}  // namespace

namespace {

// Folders keyed 00003 to 00007 (ids 3 to 7): the moved folder takes the target's
// place and the folders in between shift by one, each saved with its new key.
TEST_F(BuddyTreeEditTest, MovingUpOrDownRenumbersExactlyTheFoldersBetween) {
  struct Case {
    const char* moved;
    const char* target;
    BOOL before;
    std::vector<CString> keys;  // of folders 3 to 7 afterwards
  };
  const Case cases[] = {
      {"3", "7", TRUE, {"00006", "00003", "00004", "00005", "00007"}},
      {"3", "7", FALSE, {"00007", "00003", "00004", "00005", "00006"}},
      {"7", "3", TRUE, {"00004", "00005", "00006", "00007", "00003"}},
      {"7", "3", FALSE, {"00003", "00005", "00006", "00007", "00004"}},
  };
  qv::SiteProfile().With([](SiteProfileValues& v) { v.groupOrderMode = 2; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.moved) + (c.before ? " before " : " after ") + c.target);
    trees_.clear();
    // In this mode a folder takes the order stored for it: each case starts unstored.
    for (int key = 3; key <= 7; ++key) store_->DeleteMyFolder(QString::number(key));
    CUTreeView& tree = MakeTree("group");
    for (int key = 3; key <= 7; ++key) {
      tree.AddGroup(QString::number(key), "0", "G", QStringLiteral("0000%1").arg(key), "", 0, 1, FALSE);
    }
    ASSERT_TRUE(tree.GroupMoves().MoveGroupOrder(c.moved, c.target, c.before));
    std::vector<CString> keys;
    for (int id = 3; id <= 7; ++id) keys.push_back(tree.FindGroup(QString::number(id))->order);
    EXPECT_EQ(keys, c.keys);
  }
}

// Removal from the buddy list: a member of the own department, of a fixed or linked
// group stops it with the reason; members of the server's folder "-3" are passed
// over, yet the question counts every selected record.
TEST_F(BuddyTreeEditTest, RemovalFromTheBuddyListRefusesFixedGroupsAndCountsTheWholeSelection) {
  GETSINGLE(CMessengerMgr).SetMainWnd(parent_.GetSafeHwnd());
  CUTreeView& tree = MakeTree("group");
  tree.AddGroup("1", "0", QStringLiteral(u"내부서"), "1", "", 0, 1, FALSE);
  tree.AddGroup("9999", "0", QStringLiteral(u"공통"), "3", "8", 0, 1, FALSE);
  tree.AddGroup("-3", "0", QStringLiteral(u"서버"), "-3", "", 0, 1, FALSE);
  tree.AddGroup("14", "0", QStringLiteral(u"개발팀"), "00014", "7", 0, 1, FALSE);
  tree.AddGroup("10", "0", QStringLiteral(u"자주 연락"), "00010", "", 0, 1, FALSE);
  for (const char* group : {"1", "9999", "-3", "14", "10"}) {
    tree.AddUser("lee", group, QStringLiteral(u"이서연#본부장"), "0", "", "1", "", "", "", "", "", "");
    Open(tree, group);
  }
  auto select = [&](std::vector<const char*> groups) {
    tree.ClearSelection();
    for (const char* group : groups) {
      for (int row = 0; row < tree.GetRowCount(); ++row) {
        if (tree.GetItemText(row, kCellId) == "lee" && tree.GetItemText(row, kCellParent) == group) {
          tree.AddToSelection(row);
        }
      }
    }
  };
  qv::SiteProfile().Set(&SiteProfileValues::treeFixedGroupRemoval, 0);
  const std::pair<const char*, const char16_t*> refusals[] = {
      {"1", u"내부서 사용자는 제거할수 없습니다."},
      {"9999", u"공통 사용자는 제거할수 없습니다."},
      {"14", u"링크된 부서의 사용자는 제거할수 없습니다."},
  };
  for (const auto& [group, text] : refusals) {
    select({"10", group});
    tree.UserCommands().RemoveSelectedFromBuddyList();
    EXPECT_NE(FindAlertBox(QString::fromUtf16(text), parent_.GetSafeHwnd()), nullptr) << group;
  }
  qv::SiteProfile().Set(&SiteProfileValues::treeFixedGroupRemoval, 1);
  select({"-3", "10"});
  tree.UserCommands().RemoveSelectedFromBuddyList();
  EXPECT_NE(FindAlertBox(QStringLiteral(u"선택된 사용자(2명)를 삭제하시겠습니까?"), parent_.GetSafeHwnd()), nullptr);
  GETSINGLE(CMessengerMgr).SetMainWnd(0);
}

}  // namespace
