// The tree's actions on real widgets: the keys of HotKey.ini running the keyboard
// actions (the spoken counts through a stand-in speech program), the click chain on a
// painted tree, double clicks, the hover tooltips (photo-only, away texts, cut texts),
// home links, SITE11's phone lines, the note to checked rows, the row tests, and the
// call key's decisions against a fake call service and the login module's test double.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <iostream>
#include <QDeadlineTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/call_reservations.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "login/login_module.h"
#include "net/pending_group_action.h"
#include "net/phone_actions.h"
#include "net/server_database_commands.h"
#include "org/tree_view.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "support/link_catcher.h"
#include "support/call_service_fixture.h"
#include "support/loopback_listener.h"
#include "ui/skinned_test.h"

namespace {

// One message as the tab received it. wParam and lParam are kept raw; for a message whose payload
// WindowProc unpacks, wParam is a spent pointer, so compare w and l there and leave wParam alone.
struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // Texts unpacked from the payload: w for the main value (an id, a number, a group key), l for
  // the second text, which just UM_TREE_ROW_OPEN fills. Both stay empty for messages that
  // WindowProc does not unpack.
  CString w, l;
};

// The users tab: keeps what the trees post and frees their heap texts.
class RecordingTab : public CWnd {
 public:
  RecordingTab() {
    CreateEx(0, QStringLiteral("QvTreeActionsTab"), QStringLiteral("tab"), WS_POPUP, CRect(0, 0, 300, 600), nullptr,
             0);
  }
  // The window goes while this class's WindowProc and the posted list still exist, so messages
  // sent during destruction still find both.
  ~RecordingTab() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Messages below WM_USER get the normal window handling. Those from WM_USER up are recorded
    // and answered 0, so a tree that sends the tab a question gets zero back.
    if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
    Posted p{message, wParam, lParam, {}, {}};
    // The type taken must be the type the tree posted, and it can be taken once. A further message
    // with an owned payload needs its own branch here to have its text recorded and its memory
    // released.
    if (message == UM_TREE_ROW_OPEN) {
      const OpenedRow row = qv::TakePostedValue<OpenedRow>(wParam);
      p.w = row.id;
      p.l = row.text;
    } else if (message == UM_MAKE_CALL) {
      p.w = qv::TakePostedValue<CallRequest>(wParam).number;
    } else if (message == UM_TREE_GROUP_PICKED || message == UM_TREE_GROUP_UNPICKED) {
      p.w = qv::TakePostedValue<CString>(wParam);
    } else if (message == UM_LOAD_SUB_ORGANIZATION || message == UM_GROUP_MEMBERS_CHAT) {
      p.w = qv::TakePostedValue<CString>(wParam);
    }
    posted.push_back(p);
    return 0;
  }
  // Returns copies in order of arrival, so an index into the result stays valid while more
  // messages come in. Counts run from the start of the test unless the test clears posted.
  std::vector<Posted> Of(UINT message) const {
    std::vector<Posted> found;
    for (const Posted& p : posted) {
      if (p.message == message) found.push_back(p);
    }
    return found;
  }
  std::vector<Posted> posted;
};

// Keeps the row menus the keyboard opens.
class MenuTree : public CUTreeView {
 public:
  struct Menu {
    int row;
    bool fromKeyboard;
  };
  std::vector<Menu> menus;
  // Records the menu instead of showing one, so no popup blocks the test. Taking the flag also
  // resets it, as the real menu code is expected to, which lets a test check afterwards that the
  // flag is gone.
  void OnRowMenu(int row, LPARAM) override { menus.push_back({row, Keys().TakeKeyboardMenuFlag()}); }
};

using qvtest::BoxAnswerer;
using qvtest::FakeCallService;

// Puts a real tree into the recording tab, on a database of its own in the test's folder, and
// replaces the windows a tree would open with lists. Much of what it sets is global to the
// process, so a setting changed in a test must be put back here in TearDown or by the test itself.
class TreeActionsTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    // Ini values are cached, so a value read in an earlier test would still be seen here. For the
    // same reason tests call this again after they write to Client.ini.
    ClearIniValueCache();
    SetSiteCode(CString());
    // The signed-in user is kim. Her number 1001 is therefore the calling side in the call tests,
    // and she is the one left out of a note to checked rows.
    SetMyUserId("kim");
    Switches().useUc.store(0);
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("tree.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    // The store is installed as a raw pointer and stays owned by store_, so TearDown has to
    // uninstall it before it resets store_.
    SetServerDatabaseStore(store_.get());
    InstallConfigTableAccess(*store_);
    // Alert boxes become real but plain windows that do not wait for an answer. The tests look
    // them up by text with FindAlertBox, and TearDown closes them.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    // With the tab as main window too, messages meant for the main window, such as UM_MAKE_CALL,
    // end up in the same record as those meant for the users tab.
    GETSINGLE(CMessengerMgr).SetMainWnd(tab_.GetSafeHwnd());
    WindowOpeners openers;
    // The openers capture this fixture and return no window, so a request just adds to a list.
    // TearDown installs empty openers, otherwise these would outlive the fixture they point to.
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& p) {
      notes_.push_back(p);
      return HWND(0);
    };
    openers.openTalkWithUsers = [this](const CString& ids, const CString& names, int) {
      chats_.push_back(ids + "|" + names);
      return HWND(0);
    };
    openers.openTalkWindow = [this](const TALK_WINDOW_REQUEST& r) {
      rooms_.push_back(r);
      return HWND(0);
    };
    InstallWindowOpeners(openers);
    // Directory records for the three users. The info text is split by '#' into name, title,
    // department and number, so "이서연#대리#개발#02-555-1234" gives lee the number 02-555-1234. The
    // phone status "1" means a free line in the call tests.
    for (const auto& [id, info, phone] :
         {std::tuple<const char*, const char16_t*, const char*>{"kim", u"김민수#과장#경영#1001", "1"},
          {"lee", u"이서연#대리#개발#02-555-1234", "1"},
          {"park", u"박지훈#사원#개발#1003", "1"}}) {
      User user;
      user.id = id;
      user.partId = "10";
      user.info = QString::fromUtf16(info);
      user.phoneStatus = phone;
      store_->Directory().PutUser(user);
    }
  }
  void TearDown() override {
    // Boxes a test left open are closed first, while the tab and the trees they may answer to
    // still exist.
    for (IOpenFrame* box : OpenFrameWindows()) ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
    qv::ResetKeyStates();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    InstallWindowOpeners({});
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    Switches().useUc.store(0);
    // Puts back the value the tests start from; the booking test widens it to 23 | 32 = 55.
    qv::SiteProfile().Set(&SiteProfileValues::callOptions, 23);
    qv::SiteProfile().Set(&SiteProfileValues::secondPhoneLineMark, 0);
    qv::SiteProfile().Set(&SiteProfileValues::groupDoubleClickKinds, 0);
    qv::SiteProfile().Set(&SiteProfileValues::tooltipNicknameLabel, 0);
    qv::SiteProfile().Set(&SiteProfileValues::tooltipStatusText, 0);
    SetSite11Edition(false);
    SetSite11Edition(false);
    ClearCallReservations();
    PendingGroupAction::Instance().End();
    // Lets messages still in the queue, such as those from the closed boxes, arrive before the
    // trees they are addressed to are destroyed.
    qvtest::PumpFor(20);
    // The trees go before the config access and the store are taken away, since a tree may use
    // them while it closes. Their parent window, tab_, is a member and goes later still.
    trees_.clear();
    SetConfigTableAccess(ConfigTableAccess{});
    SetServerDatabaseStore(nullptr);
    store_.reset();
    ClearIniValueCache();
    qvtest::SkinnedUiTest::TearDown();
  }
  // A shown tree of the kind: group "10" (open) with kim, lee and park, and the empty
  // group "11" below it.
  MenuTree& MakeTree(const CString& kind = "group") {
    // The tab has to be visible for its child tree to paint, and painting is what fills the hit
    // areas that the mouse tests click on.
    tab_.ShowWindow(SW_SHOW);
    auto tree = std::make_unique<MenuTree>();
    // The reference stays good after the pointer moves into trees_, because the object itself
    // stays where it is on the heap. It ends with trees_.clear() in TearDown.
    MenuTree& made = *tree;
    EXPECT_TRUE(made.CreateTree(CRect(0, 0, 300, 600), &tab_, 1001, RGB(255, 255, 255), CString(), FALSE, kind,
                                CString(), kind));
    made.OnInitialUpdate();
    made.ShowWindow(SW_SHOW);
    made.AddGroup("10", "0", QStringLiteral(u"자주 연락"), "00010", "", 0, 1, FALSE);
    made.AddGroup("11", "0", QStringLiteral(u"빈 그룹"), "00011", "", 0, 1, FALSE);
    // The texts after the group id are the info, the name, the nickname, the online status and the
    // tooltip. Kim has both nickname and tooltip, lee has no nickname, and park has neither and is
    // the one with status "2"; the tooltip tests build on these differences.
    made.AddUser("kim", "10", QStringLiteral(u"김민수#과장#경영#1001"), QStringLiteral(u"김민수"), QStringLiteral(u"안녕"), "1",
                 QStringLiteral(u"김민수 과장"), "0", "1", "", "", "");
    made.AddUser("lee", "10", QStringLiteral(u"이서연#대리#개발#02-555-1234"), QStringLiteral(u"이서연"), "", "1", QStringLiteral(u"이서연 대리"),
                 "0", "1", "", "", "");
    made.AddUser("park", "10", QStringLiteral(u"박지훈#사원#개발#1003"), QStringLiteral(u"박지훈"), "", "2", "", "0", "1", "", "", "");
    made.ExpandGroup(made.FindRowById("10"), "10");
    // Painted once more after the rows are in place, so that the hit areas match the rows a test
    // is about to click.
    made.redraw();
    trees_.push_back(std::move(tree));
    return made;
  }
  // A release on the row: the focus moves there, the selection stays.
  static void FocusByClick(CUTreeView& tree, const CString& id) { Click(tree, CentreOfRow(tree, id)); }
  // Calls the key handler directly, without a window message. The key state is reset before, so
  // that no earlier Ctrl counts, and after, so that a following Click is not taken for a Ctrl
  // click.
  static void Press(CUTreeView& tree, UINT key, bool ctrl = false) {
    qv::ResetKeyStates();
    if (ctrl) qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
    tree.OnListKeyDown(key);
    qv::ResetKeyStates();
  }
  // A point on the row's left edge, clear of its marks.
  static CPoint CentreOfRow(CUTreeView& tree, const CString& id) {
    // The x is fixed at 5 and the y is the middle of the row, in the coordinates of the rows'
    // window. The id must belong to a row the tree holds.
    return CPoint(5, CRect(tree.GetRowRect(tree.FindRowById(id))).CenterPoint().y);
  }
  static void Click(CUTreeView& tree, CPoint point) {
    // Despite its name, this message is the click that the list reports to the tree;
    // UM_LIST_BUTTON_TEST is the pointer moving over a point. Both carry x in wParam and y in
    // lParam as whole values, not packed into one.
    tree.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(point.x), point.y);
  }
  // What the tree posted reaches the tab.
  static void Pump() { QCoreApplication::processEvents(); }

  // Declared first, so it is built before the trees and destroyed after them; the trees are its
  // child windows.
  RecordingTab tab_;
  std::unique_ptr<DatabaseInterface> db_;
  // The store works on *db_, so it is declared after db_ and goes before it.
  std::unique_ptr<CDBEmulator> store_;
  std::vector<std::unique_ptr<CUTreeView>> trees_;
  std::vector<OPEN_MESSAGE_PARAM> notes_;
  std::vector<CString> chats_;
  std::vector<TALK_WINDOW_REQUEST> rooms_;
};

// ---- the keyboard ----

TEST_F(TreeActionsTest, SpaceAlternatesOnUserRowsF8ClearsAndTheNoteAndChatKeysTakeTheSelection) {
  MenuTree& tree = MakeTree();
  FocusByClick(tree, "10");
  Press(tree, VK_SPACE);
  EXPECT_TRUE(tree.GetSelectionRecords().empty()) << "a group row is not selected by Space";
  // This call tells the tab nothing, so the two UM_CLEAR_TREE_SELECTION messages counted at the
  // end come from the two F8 presses.
  tree.ClearSelection();
  // Each click moves the focus and leaves the earlier picks alone, so the selection grows in the
  // order of this list, which is not the order of the rows.
  for (const char* id : {"kim", "lee", "park"}) {
    FocusByClick(tree, id);
    Press(tree, VK_SPACE);
  }
  EXPECT_EQ(tree.GetSelectedIds(), (CStringArray{"kim", "lee", "park"})) << "in the order they were picked";
  // The tree posts its messages, so nothing is in the tab's record until the event loop has run.
  Pump();
  ASSERT_EQ(tab_.Of(UM_TREE_GROUP_PICKED).size(), 3u);
  // The payload is the id, a tab and the whole info text, so the receiver needs no lookup of its
  // own.
  EXPECT_EQ(tab_.Of(UM_TREE_GROUP_PICKED)[1].w, QStringLiteral(u"lee\t이서연#대리#개발#02-555-1234"));
  // The note key writes to the three, whatever row has the focus.
  Press(tree, 'M');
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].recipientIds, (CStringArray{"kim", "lee", "park"}));
  EXPECT_EQ(notes_[0].recipientNames, (CStringArray{QStringLiteral(u"김민수"), QStringLiteral(u"이서연"),
                                                    QStringLiteral(u"박지훈")}));
  EXPECT_EQ(notes_[0].mode, NoteWindowMode::kWrite);
  Press(tree, 'T');
  ASSERT_EQ(chats_.size(), 1u);
  EXPECT_EQ(chats_[0], QStringLiteral(u"kim,lee,park|김민수,이서연,박지훈"));
  // The users tab asks the same of a tree.
  tree.SendMessage(UM_NOTE_TO_SELECTION, 0, 0);
  tree.SendMessage(UM_CHAT_WITH_SELECTION, 0, 0);
  ASSERT_EQ(notes_.size(), 2u);
  EXPECT_EQ(notes_[1].recipientIds, notes_[0].recipientIds);
  ASSERT_EQ(chats_.size(), 2u);
  EXPECT_EQ(chats_[1], chats_[0]);
  // Space again takes park out; F8 empties the rest and tells the tab.
  Press(tree, VK_SPACE);
  EXPECT_EQ(tree.GetSelectedIds(), (CStringArray{"kim", "lee"}));
  Press(tree, VK_F(8));
  EXPECT_TRUE(tree.GetSelectedIds().isEmpty());
  EXPECT_TRUE(tree.GetSelectionRecords().empty());
  Press(tree, VK_F(8));  // an empty selection still tells the tab
  Pump();
  // The single message is park's, from the second Space. F8 reports kim and lee with one clear
  // message instead of an unpick for each.
  EXPECT_EQ(tab_.Of(UM_TREE_GROUP_UNPICKED).size(), 1u);
  EXPECT_EQ(tab_.Of(UM_CLEAR_TREE_SELECTION).size(), 2u);
}

TEST_F(TreeActionsTest, EnterOpensAUserTheMenuKeysOpenTheMenuAndOneKeyForBothKeepsTheMenu) {
  // Enter now stands for both opening a user and opening the menu. The file is written before the
  // tree exists, because a tree reads its keys when it is made and again just on ReloadHotKeys.
  folders_.Installed("HotKey.ini", "TREE", "RClick", "Enter");
  MenuTree& tree = MakeTree();
  FocusByClick(tree, "lee");
  Press(tree, VK_APPS);
  Press(tree, VK_RETURN);
  // Two menus: the Apps key opens it whatever RClick says, and Enter opens it through the setting.
  ASSERT_EQ(tree.menus.size(), 2u);
  EXPECT_EQ(tree.menus[0].row, tree.FindRowById("lee"));
  EXPECT_TRUE(tree.menus[0].fromKeyboard);
  EXPECT_TRUE(tree.menus[1].fromKeyboard);
  EXPECT_FALSE(tree.Keys().TakeKeyboardMenuFlag()) << "the menu took the flag";
  // The count of one after the Pump further down covers these presses too, since an open posted
  // here would make it two.
  EXPECT_TRUE(tab_.Of(UM_TREE_ROW_OPEN).empty());
  // With the default keys Enter opens the user.
  folders_.Installed("HotKey.ini", "TREE", "RClick", "F10");
  tree.ReloadHotKeys();
  Press(tree, VK_RETURN);
  Pump();
  ASSERT_EQ(tab_.Of(UM_TREE_ROW_OPEN).size(), 1u);
  // Opened by key, the second text is just the name; a double click on the same user hands over
  // the whole info text instead.
  EXPECT_EQ(tab_.Of(UM_TREE_ROW_OPEN)[0].w, "lee");
  EXPECT_EQ(tab_.Of(UM_TREE_ROW_OPEN)[0].l, QStringLiteral(u"이서연"));
}

TEST_F(TreeActionsTest, TheChatKeyOnAGroupFiltersBlockedUsersAndTellsWhenNobodyIsLeft) {
  MenuTree& tree = MakeTree();
  FocusByClick(tree, "10");
  Press(tree, 'C');
  ASSERT_EQ(chats_.size(), 1u);
  // Members come in the order the rows show them, 김, 박, 이, while MakeTree added lee before park.
  EXPECT_EQ(chats_[0], QStringLiteral(u"kim,park,lee|김민수,박지훈,이서연")) << "no block list without USE_BLOCK_MENU";
  folders_.Installed("Client.ini", "CLIENT", "USE_BLOCK_MENU", "Y");
  ClearIniValueCache();
  // With park blocked, kim and lee remain, so the tree asks whether to go on without him. Nobody
  // answers the box, which is why the chat count stays at one.
  ASSERT_TRUE(store_->InsertBlockUser("T", {"park"}, {"Park"}));
  Press(tree, 'C');
  EXPECT_NE(FindAlertBox(QStringLiteral(u"차단된 사용자를 제외하고 대화창을 여시겠습니까?"), tab_.GetSafeHwnd()), nullptr);
  EXPECT_EQ(chats_.size(), 1u) << "asked first";
  // The signed-in user is in every chat anyway: with lee blocked too nobody is left.
  ASSERT_TRUE(store_->InsertBlockUser("T", {"lee"}, {"Lee"}));
  Press(tree, 'C');
  EXPECT_NE(FindAlertBox(QStringLiteral(u"대화에 참여할 사용자가 없습니다."), tab_.GetSafeHwnd()), nullptr);
  EXPECT_EQ(chats_.size(), 1u);
  // The empty group has nobody to chat with; a chart's department is no chat at all.
  FocusByClick(tree, "11");
  // The next check looks for the same text as the box just found, so the open boxes are closed
  // first; otherwise the old one would satisfy it.
  for (IOpenFrame* box : OpenFrameWindows()) ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
  Press(tree, 'C');
  EXPECT_NE(FindAlertBox(QStringLiteral(u"대화에 참여할 사용자가 없습니다."), tab_.GetSafeHwnd()), nullptr);
}

TEST_F(TreeActionsTest, TheNoteKeyOnAChartDepartmentRefusedByTheDepthRuleNamesTheNextLevel) {
  // With 2 set, a department on the top two levels may not receive a note. Department "10" sits
  // directly under "0", so it is refused, and the message names the next level, 2 + 1 = 3.
  qv::SiteProfile().Set(&SiteProfileValues::partMsgEnableDept, 2);
  Part top;
  top.id = "10";
  top.parentId = "0";
  store_->Directory().PutPart(top);
  MenuTree& tree = MakeTree("part");
  FocusByClick(tree, "10");
  // This refusal is a message box that waits for an answer, so something has to answer it while
  // Press is still running. The texts it showed are kept for the check.
  BoxAnswerer boxes;
  Press(tree, 'M');
  // Reset here because TearDown does not restore this value, and because the second press needs
  // the rule switched off.
  qv::SiteProfile().Set(&SiteProfileValues::partMsgEnableDept, 0);
  EXPECT_EQ(boxes.texts, QStringList{QStringLiteral(u"수신처는 3단계 이하만 가능합니다")});
  EXPECT_TRUE(notes_.empty());
  Press(tree, 'M');  // without the rule: a note to the department
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].groupKey, "10");
}

// ---- the mouse ----

TEST_F(TreeActionsTest, TheClickChainTicksBoxesTreatsPhoneMarksAsRowsWithoutTelephonyAndPostsPlainClicksOnly) {
  // Written before MakeTree, since a tree takes its check-box mode when it is made.
  folders_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "Y");
  ClearIniValueCache();
  MenuTree& tree = MakeTree();
  const int lee = tree.FindRowById("lee");
  std::vector<TreeHitArea> boxes = tree.HitAreas().CheckBoxHits();
  ASSERT_GE(boxes.size(), 3u);
  // The areas are asked for anew on each call, because a tick repaints the tree and the list is
  // rebuilt. A row without a box fails the test and yields the point (0, 0).
  const auto boxOf = [&](int row) {
    for (const TreeHitArea& box : tree.HitAreas().CheckBoxHits()) {
      if (box.row == row) return box.rect.CenterPoint();
    }
    ADD_FAILURE() << "no box for row " << row;
    return CPoint();
  };
  Click(tree, boxOf(lee));
  EXPECT_TRUE(tree.Lookups().IsRowChecked(lee));
  Click(tree, boxOf(lee));
  EXPECT_FALSE(tree.Lookups().IsRowChecked(lee));
  Click(tree, boxOf(tree.FindRowById("10")));
  EXPECT_TRUE(tree.Lookups().IsRowChecked(lee)) << "a group's mark reaches its members";

  // A plain click on a selected row: the focus moves there and the tab is told.
  tree.SelectRow(lee);
  // Starts the count afresh, so the clicks on the boxes above cannot be mistaken for row clicks.
  tab_.posted.clear();
  Click(tree, CentreOfRow(tree, "lee"));
  Pump();
  ASSERT_EQ(tab_.Of(UM_TREE_ROW_CLICKED).size(), 1u);
  // The message names the row by its index, not by the user's id.
  EXPECT_EQ(tab_.Of(UM_TREE_ROW_CLICKED)[0].wParam, static_cast<WPARAM>(lee));
  // Ctrl held: nothing for the tab.
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  Click(tree, CentreOfRow(tree, "lee"));
  qv::ResetKeyStates();
  // The phone mark without telephony is painted nowhere; with telephony but the call
  // switch off again, a click on where it was is a row click.
  Switches().useUc.store(1);
  // The repaint records the phone marks. There is no repaint after useUc goes back to 0, so the
  // areas are still listed when the click lands on one, and the click must fall through to the
  // row.
  tree.redraw();
  ASSERT_FALSE(tree.HitAreas().PhoneHits().empty());
  CPoint phone;
  for (const TreeUserArea& area : tree.HitAreas().PhoneHits()) {
    if (area.id == "lee") phone = area.rect.CenterPoint();
  }
  Switches().useUc.store(0);
  Click(tree, phone);
  Pump();
  // One from the plain click and one from the phone mark; the Ctrl click between them added none.
  EXPECT_EQ(tab_.Of(UM_TREE_ROW_CLICKED).size(), 2u);
  EXPECT_EQ(tree.GetFocusRow(), lee);
}

TEST_F(TreeActionsTest, HeaderButtonsAndHomeLinksOpenOnlyWebAddressesOrProposeThePhoneBookName) {
  MenuTree& tree = MakeTree();
  // Areas are put in by hand, in the order the tree reads them: the first switches the tree, the
  // second toggles the side panel. They are emptied again below so that they catch no later click.
  tree.HitAreas().headerButtons = {CRect(0, 0, 10, 10), CRect(20, 0, 30, 10)};
  Click(tree, CPoint(5, 5));
  Click(tree, CPoint(25, 5));
  Pump();
  EXPECT_EQ(tab_.Of(UM_SWITCH_USER_TREE).size(), 1u);
  EXPECT_EQ(tab_.Of(UM_TOGGLE_USER_SIDE_PANEL).size(), 1u);
  tree.HitAreas().headerButtons = {};

  // The painter records the links of each paint; each link here has its own icon.
  CLinkCatcher links;
  int top = 0;
  const auto clickLink = [&](const CString& url, const CString& rowName) {
    // The icons are 20 high and start 30 apart, at 0, 30, 60 and so on. Areas added earlier stay
    // in the list, so an overlap would send a click to the wrong link.
    const CRect icon(200, top, 220, top + 20);
    top += 30;
    tree.HitAreas().AddHomeLink(icon, url, rowName);
    Click(tree, icon.CenterPoint());
  };
  clickLink("https://portal.example/home", QStringLiteral(u"경영팀"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !links.opened.isEmpty(); }));
  EXPECT_EQ(links.opened, QStringList{"https://portal.example/home"});
  // A local file address is refused with a box, so a link text from the directory cannot open
  // files on the user's machine.
  clickLink("file:///etc/passwd", QStringLiteral(u"경영팀"));
  EXPECT_NE(FindAlertBox(QStringLiteral(u"열 수 없는 주소입니다."), tree.GetSafeHwnd()), nullptr);

  folders_.Installed("Client.ini", "TREE", "HOME_LINK_TYPE", "FILE");
  ClearIniValueCache();
  QStringList proposed;
  // Stands in for the save dialog. The empty path counts as a cancel, so nothing is downloaded and
  // the proposed name is all that is checked.
  tree.chooseSavePath = [&proposed](const CString& name, const CString&) {
    proposed.push_back(name);
    return CString();  // cancelled
  };
  clickLink("http://files.example/get?fileName=book.xlsx&v=2", "A");
  clickLink("http://files.example/get?id=7", "B");
  // The name is built from the row's name, and its extension from the fileName parameter:
  // "book.xlsx&v=2" ends at the '&' and gives ".xlsx". The second address has no fileName, so no
  // extension is added.
  EXPECT_EQ(proposed, (QStringList{QStringLiteral(u"전화번호부-A.xlsx"), QStringLiteral(u"전화번호부-B")}));
}

TEST_F(TreeActionsTest, DoubleClicksOpenUsersRoomsAndGroupsOnlyInTheKindsOfTheMask) {
  MenuTree& tree = MakeTree();
  // Unlike the click messages, this one carries a row index in wParam.
  tree.SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(tree.FindRowById("lee")), 0);
  tree.SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(tree.FindRowById("10")), 0);
  Pump();
  // The mask starts at 0, so the double click on the group opens nothing, yet it still moves the
  // focus there.
  ASSERT_EQ(tab_.Of(UM_TREE_ROW_OPEN).size(), 1u);
  EXPECT_EQ(tab_.Of(UM_TREE_ROW_OPEN)[0].w, "lee");
  EXPECT_EQ(tab_.Of(UM_TREE_ROW_OPEN)[0].l, QStringLiteral(u"이서연#대리#개발#02-555-1234"));
  EXPECT_EQ(tree.GetFocusRow(), tree.FindRowById("10"));
  // The value is a mask of tree kinds. With 2 this "group" tree stays silent and with 1 it posts,
  // so the total rises from one to two and not to three.
  qv::SiteProfile().Set(&SiteProfileValues::groupDoubleClickKinds, 2);  // the chart only
  tree.SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(tree.FindRowById("10")), 0);
  qv::SiteProfile().Set(&SiteProfileValues::groupDoubleClickKinds, 1);
  tree.SendMessage(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(tree.FindRowById("10")), 0);
  Pump();
  ASSERT_EQ(tab_.Of(UM_TREE_ROW_OPEN).size(), 2u);
  // A group is opened by its id and name joined with a backquote, with the tree's kind as the
  // second text.
  EXPECT_EQ(tab_.Of(UM_TREE_ROW_OPEN)[1].w, QStringLiteral(u"10`자주 연락"));
  EXPECT_EQ(tab_.Of(UM_TREE_ROW_OPEN)[1].l, "group");
  // A chat-room row opens its room without the tab.
  tree.AddRowCells(0, {"R1", "0", QStringLiteral(u"회의"), "", "-1", "", "0", "", "kim,lee", QStringLiteral(u"김민수,이서연"), ""});
  tree.SendMessage(UM_LIST_DOUBLE_CLICK, 0, 0);
  Pump();
  ASSERT_EQ(rooms_.size(), 1u);
  EXPECT_EQ(rooms_[0].roomId, "R1");
  EXPECT_EQ(rooms_[0].memberIds, "kim,lee");
  EXPECT_EQ(tab_.Of(UM_TREE_ROW_OPEN).size(), 2u);
}

TEST_F(TreeActionsTest, HoveringAUserShowsItsTooltipWithTheNicknameAndTheSitesStatusText) {
  MenuTree& tree = MakeTree();
  // The tip is handed over while the message is handled, so LastTip already belongs to this point
  // when SendMessage returns.
  const auto hover = [&](const CString& id) {
    const CPoint point = CentreOfRow(tree, id);
    tree.SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(point.x), point.y);
    return tree.GetScrollView()->LastTip().text;
  };
  // The row's tooltip text, an empty line, then the nickname. With the label setting the nickname
  // gets its own labelled line and the empty one goes.
  EXPECT_EQ(hover("kim"), QStringLiteral(u"김민수 과장\r\n\r\n안녕"));
  EXPECT_EQ(hover("park"), CString()) << "no text, no tooltip";
  qv::SiteProfile().Set(&SiteProfileValues::tooltipNicknameLabel, 1);
  qv::SiteProfile().Set(&SiteProfileValues::tooltipStatusText, 1);
  EXPECT_EQ(hover("kim"), QStringLiteral(u"김민수 과장\r\n대화명: 안녕\r\n온라인"));
  // Lee has no nickname, so the label line is left out rather than shown empty, and the status
  // follows the name directly.
  EXPECT_EQ(hover("lee"), QStringLiteral(u"이서연 대리\r\n온라인"));
  EXPECT_FALSE(tree.HitAreas().handCursor);
}

// The rows' window asks the tree for its cursor: the hand while the pointer is over
// something a click acts on, else the arrow.
TEST_F(TreeActionsTest, TheRowsShowTheTreesCursor) {
  MenuTree& tree = MakeTree();
  CWnd* rows = tree.GetScrollView();
  const auto cursorOverRows = [&] {
    // Shaped as the system sends it: the window in wParam, the hit-test code in the low word and
    // the mouse message in the high word. HTCLIENT matters, as the tree's cursor applies to the
    // client area.
    rows->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(rows->GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return ::GetCursor();
  };
  tree.HitAreas().handCursor = true;
  EXPECT_EQ(cursorOverRows(), LoadCursor(nullptr, IDC_HAND));
  tree.HitAreas().handCursor = false;
  EXPECT_EQ(cursorOverRows(), LoadCursor(nullptr, IDC_ARROW));
}

// The picture of three display modes side by side, with check boxes and phone marks,
// beside the test program (under Xvfb it shows what a user would see).
TEST_F(TreeActionsTest, ThreeDisplayModesPaintTheirNamesWithCheckBoxesAndPhoneMarksAtTheirAreas) {
  folders_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "Y");
  ClearIniValueCache();
  Switches().useUc.store(1);
  MenuTree& tree = MakeTree();
  // The sheet is as high as the last row's bottom edge plus 10, so no row is cut off in the
  // picture.
  const int height = CRect(tree.GetRowRect(tree.GetRowCount() - 1)).bottom + 10;
  QImage sheet(3 * 300, height, QImage::Format_ARGB32);
  sheet.fill(Qt::gray);
  QPainter painter(&sheet);
  int column = 0;
  for (int mode : {32854, 32855, 32856}) {
    // Each mode may place the marks elsewhere, so the repaint must follow the change before either
    // the areas or the picture are read.
    tree.ApplyUserShowType(mode);
    tree.redraw();
    const QImage shot = tree.GetScrollView()->GetWidget()->grab().toImage();
    // Every painted mark is drawn where its click area lies: not the row's background.
    const QRgb background = shot.pixel(2, CRect(tree.GetRowRect(tree.FindRowById("kim"))).top + 2);
    // One phone mark for each of the three users, and a check box for each of the five rows, the
    // two groups included.
    ASSERT_EQ(tree.HitAreas().PhoneHits().size(), 3u);
    ASSERT_EQ(tree.HitAreas().CheckBoxHits().size(), 5u);
    for (const TreeUserArea& phone : tree.HitAreas().PhoneHits()) {
      bool drawn = false;
      for (int x = phone.rect.left; x < phone.rect.right; ++x) {
        // One pixel that differs from the background is enough. The aim is to show that something
        // is drawn in the area, not what it looks like.
        for (int y = phone.rect.top; y < phone.rect.bottom; ++y) drawn = drawn || shot.pixel(x, y) != background;
      }
      EXPECT_TRUE(drawn) << mode << " " << phone.id.toStdString();
    }
    painter.drawImage(column++ * 300, 0, shot.copy(0, 0, 300, height));
  }
  // Painting on an image has to end before the image is saved.
  painter.end();
  const QString path = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("org_tree_display_modes.png");
  ASSERT_TRUE(sheet.save(path));
  std::cout << "picture: " << path.toStdString() << "\n";
}

// A department's home page: the server's department lines carry none, so a line's
// later texts never make a mark; a group that has one has its mark painted after the
// row's texts where the click finds it, and the hand shows over it.
TEST_F(TreeActionsTest, ADepartmentsPaintedHomeLinkOpensItsPage) {
  Part department;
  department.id = "10";
  department.parentId = "0";
  department.name = QStringLiteral(u"자주 연락");
  department.lineText5 = "https://portal.example/org/5";
  department.lineText6 = "https://portal.example/org/6";
  department.lineText7 = "https://portal.example/org/7";
  department.lineText8 = "https://portal.example/org/8";
  store_->Directory().PutPart(department);
  MenuTree& tree = MakeTree("part");
  tree.redraw();
  // The picture is thrown away; grabbing it forces the paint that would record a home link if
  // there were one.
  tree.GetScrollView()->GetWidget()->grab();
  EXPECT_TRUE(tree.HitAreas().homeLinkAreas.empty()) << "no home page from the department's line";

  Part* shown = tree.FindGroup("10");
  ASSERT_NE(shown, nullptr);
  // Written through a reference into the tree's own copy of the department, not into the
  // directory, so it takes a repaint and no reload to show.
  GroupHomeLink(*shown) = "https://portal.example/org/10";
  tree.redraw();
  const QImage shot = tree.GetScrollView()->GetWidget()->grab().toImage();
  ASSERT_EQ(tree.HitAreas().homeLinkAreas.size(), 1u) << "only the department with a home page";
  const CRect mark = tree.HitAreas().homeLinkAreas[0];
  const CRect row = tree.GetRowRect(tree.FindRowById("10"));
  EXPECT_TRUE(row.PtInRect(mark.CenterPoint()));
  // Taken near the row's right edge, beyond the texts and the mark, to serve as the colour the
  // mark must differ from.
  const QRgb background = shot.pixel(row.right - 2, row.top + 2);
  bool drawn = false;
  for (int x = mark.left; x < mark.right; ++x) {
    for (int y = mark.top; y < mark.bottom; ++y) drawn = drawn || shot.pixel(x, y) != background;
  }
  EXPECT_TRUE(drawn);
  tree.SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(mark.CenterPoint().x), mark.CenterPoint().y);
  EXPECT_TRUE(tree.HitAreas().handCursor);
  CLinkCatcher links;
  Click(tree, mark.CenterPoint());
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !links.opened.isEmpty(); }));
  EXPECT_EQ(links.opened, QStringList{"https://portal.example/org/10"});
}

// The photo-only setting: a user's tooltip waits for the pointer on the photo; in
// SITE11 it then ends with the away text the user left, in its colour.
TEST_F(TreeActionsTest, WithThePhotoOnlySettingTheTooltipWaitsForThePhotoAndSite11AddsTheAwayText) {
  folders_.Installed("Client.ini", "TREE", "SHOW_TOOLTIP_ONLY_NAME_AND_IMAGE", "Y");
  ClearIniValueCache();
  // The away text lives in the directory, while the row was built without a tooltip. The row is
  // given one below, because a user without tooltip text shows none.
  store_->FindUser("park")->awayMessage = QStringLiteral(u"점심 식사");
  MenuTree& tree = MakeTree();
  tree.SetItemText(tree.FindRowById("park"), kCellTooltip, QStringLiteral(u"박지훈 사원"));
  // Looked up on each call, since the areas belong to the latest paint. A missing photo fails the
  // test and yields (0, 0).
  const auto photoOf = [&](const CString& id) {
    for (const TreeHitArea& photo : tree.HitAreas().PhotoHits()) {
      if (photo.id == id) return photo.rect.CenterPoint();
    }
    ADD_FAILURE() << "no photo for " << id.toStdString();
    return CPoint();
  };
  const auto hover = [&](CPoint point) {
    tree.SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(point.x), point.y);
    return tree.GetScrollView()->LastTip();
  };
  EXPECT_EQ(hover(CentreOfRow(tree, "kim")).text, CString()) << "beside the photo: none";
  const ListTipRequest tip = hover(photoOf("kim"));
  EXPECT_EQ(tip.text, QStringLiteral(u"김민수 과장\r\n\r\n안녕"));
  EXPECT_EQ(std::vector<int>(tip.placement, tip.placement + 7), (std::vector<int>{-1, -1, -1, -1, 0, 6, 15}))
      << "the spaced look, which keeps the lines' colours";
  EXPECT_EQ(hover(photoOf("park")).text, QStringLiteral(u"박지훈 사원")) << "the away text is SITE11's";
  SetSite11Edition(true);
  // The away text becomes the last line, led by a colour mark that the tooltip reads. Park
  // qualifies because his row has status "2"; lee, with "1", gets no such line.
  EXPECT_EQ(hover(photoOf("park")).text, QStringLiteral(u"박지훈 사원\r\n!COLOR:96,133,160!점심 식사"));
  EXPECT_EQ(hover(photoOf("lee")).text, QStringLiteral(u"이서연 대리")) << "online: no away text";
}

// A user row's text cut at the row's edge shows whole in the tree's own tooltip
// window: the name below its rectangle, the nickname beside the pointer.
TEST_F(TreeActionsTest, ACutNameOrNicknameShowsWholeInTheTreesOwnTooltip) {
  MenuTree& tree = MakeTree();
  // Both texts are far longer than a tree 300 wide can show, so the painter must cut each and
  // record an area with the whole text.
  const CString longName = QStringLiteral(u"가나다라마바사아자차카타파하가나다라마바사아자차카타파하");
  const CString longNick = QStringLiteral(u"아주 길고 긴 대화명이라서 줄의 끝에서 잘려 보이는 대화명입니다");
  tree.AddUser("choi", "10", longName + QStringLiteral(u"#사원"), "0", longNick, "1", "", "0", "1", "", "", "");
  tree.redraw();
  const int row = tree.FindRowById("choi");
  std::vector<TreeTooltipArea> cut;
  for (const TreeTooltipArea& area : tree.HitAreas().TooltipHits()) {
    if (area.row == row) cut.push_back(area);
  }
  // Two areas, the name first and then the nickname. hasAnchor tells where the window goes: with
  // it the tooltip hangs from the rectangle, without it the tooltip follows the pointer.
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_TRUE(cut[0].text.startsWith(longName));
  EXPECT_TRUE(cut[0].hasAnchor);
  EXPECT_EQ(cut[1].text, longNick);
  EXPECT_FALSE(cut[1].hasAnchor);
  CUToolTip& tip = tree.GetTreeTooltip();
  const auto hover = [&](CPoint point) {
    tree.SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(point.x), point.y);
  };
  // The expected place: the point in screen coordinates, moved 5 right and 8 down. A point at
  // (100, 200) on the screen gives (105, 208).
  const auto onScreen = [&](CPoint point) {
    tree.GetScrollView()->ClientToScreen(&point);
    return CPoint(point.x + 5, point.y + 8);
  };
  hover(cut[0].rect.CenterPoint());
  EXPECT_EQ(tip.PendingText(), cut[0].text);
  EXPECT_EQ(tip.PendingPoint(), onScreen(CPoint(cut[0].rect.left, cut[0].rect.bottom)));
  // Three pixels in from the left edge and half way down, so it differs from the rectangle's
  // corner; a tooltip placed by the rectangle would fail the check.
  const CPoint onNick(cut[1].rect.left + 3, cut[1].rect.CenterPoint().y);
  hover(onNick);
  EXPECT_EQ(tip.PendingText(), longNick);
  EXPECT_EQ(tip.PendingPoint(), onScreen(onNick));
  hover(CentreOfRow(tree, "kim"));
  EXPECT_EQ(tip.PendingText(), CString()) << "over no cut text the window hides";
}

// SITE11 shows one mark per telephone line (the directory parts 22 to 24, a repeated
// number once); each mark tells and calls its own line.
class Site11PhoneLinesTest : public TreeActionsTest {
 protected:
  void SetUp() override {
    TreeActionsTest::SetUp();
    SetSite11Edition(true);
    SetSite11Edition(true);
    Switches().useUc.store(1);
    // Replaces the plain alert windows of the base fixture. The box is recorded and no window is
    // made, so each test sends the answer itself. The base TearDown removes this creator, which
    // captures the fixture.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      boxes_.push_back(p);
      return nullptr;
    });
    PutLines("kim", {u"김민수", u"과장", u"경영", u"1001"}, {"7001", "7002", ""}, {"1", "1", ""});
    // Lee's third number repeats the first, and the second line is busy with "2", so one user
    // covers both the repeated number and the mixed states.
    PutLines("lee", {u"이서연", u"대리", u"개발", u"1002"}, {"8001", "8002", "8001"}, {"1", "2", ""});
  }
  void PutLines(const char* id, std::initializer_list<const char16_t*> head, std::array<const char*, 3> numbers,
                std::array<const char*, 3> states) {
    // Twenty-five parts, so that indexes 22 to 24 exist however short the head is. For lee they
    // hold "8001", "8002" and "8001", and the unused parts between stay empty.
    QStringList parts(25, QString());
    int at = 0;
    for (const char16_t* part : head) parts[at++] = QString::fromUtf16(part);
    for (int line = 0; line < 3; ++line) parts[22 + line] = numbers[static_cast<size_t>(line)];
    User* user = store_->FindUser(id);
    user->status = "1";
    user->info = parts.join('#');
    // The states go with the numbers by position: part 22 with phoneStatus, part 23 with
    // phoneStatus2 and part 24 with phoneStatus3.
    user->phoneStatus = states[0];
    user->phoneStatus2 = states[1];
    user->phoneStatus3 = states[2];
  }
  // The tree learns the lines as it learns any change of a user.
  MenuTree& MakeLineTree() {
    MenuTree& tree = MakeTree();
    // The message lends a pointer to the store's record and is sent, so the record need last just
    // for the call and stays the store's. Park is not among them, so he keeps his four-part text
    // and gets no mark.
    for (const char* id : {"kim", "lee"}) tree.SendMessage(UM_USER_CHANGED, reinterpret_cast<WPARAM>(store_->FindUser(id)), 0);
    tree.redraw();
    return tree;
  }
  // Returns copies, so a test can go on using the marks after a repaint has rebuilt the tree's
  // list.
  static std::vector<TreeUserArea> MarksOf(CUTreeView& tree, const CString& id) {
    std::vector<TreeUserArea> marks;
    for (const TreeUserArea& area : tree.HitAreas().PhoneHits()) {
      if (area.id == id) marks.push_back(area);
    }
    return marks;
  }
  std::vector<CString> Calls() {
    // Calls are posted to the main window, so the queue has to run first. The result holds the
    // calls since the start of the test, not just the latest.
    Pump();
    std::vector<CString> numbers;
    for (const Posted& p : tab_.Of(UM_MAKE_CALL)) numbers.push_back(p.w);
    return numbers;
  }
  std::vector<ALERT_WINDOW_PARAM> boxes_;
};

TEST_F(Site11PhoneLinesTest, EachLineHasItsMarkItsStateAndItsNumber) {
  MenuTree& tree = MakeLineTree();
  const std::vector<TreeUserArea> lee = MarksOf(tree, "lee");
  ASSERT_EQ(lee.size(), 2u) << "the third line repeats the first";
  EXPECT_EQ(lee[0].number, "8001");
  EXPECT_EQ(lee[0].line, 0);
  EXPECT_EQ(lee[1].number, "8002");
  EXPECT_EQ(lee[1].line, 1);
  EXPECT_LT(lee[0].rect.right, lee[1].rect.left);
  EXPECT_TRUE(MarksOf(tree, "park").empty()) << "no line, no mark";
  const auto hover = [&](const TreeUserArea& mark) {
    tree.SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(mark.rect.CenterPoint().x), mark.rect.CenterPoint().y);
    return tree.GetScrollView()->LastTip().text;
  };
  // State "1" offers the call and shows the hand; state "2" says the line is busy and keeps the
  // arrow, as a click there does nothing.
  EXPECT_EQ(hover(lee[0]), QStringLiteral(u"번 호: 8001\n상 태: 전화걸기"));
  EXPECT_TRUE(tree.HitAreas().handCursor);
  EXPECT_EQ(hover(lee[1]), QStringLiteral(u"번 호: 8002\n상 태: 통화 중"));
  EXPECT_FALSE(tree.HitAreas().handCursor);
}

TEST_F(Site11PhoneLinesTest, AFreeLineIsCalledAfterTheCallBoxOrAtOnceAndABusyOneNot) {
  MenuTree& tree = MakeLineTree();
  const std::vector<TreeUserArea> lee = MarksOf(tree, "lee");
  ASSERT_EQ(lee.size(), 2u);
  Click(tree, lee[0].rect.CenterPoint());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].kind, ALERT_KIND_CONFIRM);
  EXPECT_EQ(boxes_[0].text, QStringLiteral(u"대상자 : 이서연 [대리]\t상대방에게\n전화를 거시겠습니까?"));
  EXPECT_EQ(boxes_[0].title, QStringLiteral(u"전화걸기"));
  // The box carries the whole request in its replies and the tree as its answer window. The tree
  // therefore calls the number that was asked about, even if the user's record changes while the
  // box is open.
  EXPECT_EQ(boxes_[0].replies, (CStringArray{"Call", "lee", "8001"}));
  EXPECT_EQ(boxes_[0].answerWindow, tree.GetSafeHwnd());
  EXPECT_TRUE(Calls().empty()) << "nothing before the answer";
  // The answer comes back as a message: 0 for cancel, 1 for the call. The list is handed over with
  // it, so each answer needs a fresh copy.
  qv::SendOwnedInLParam(tree.GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(boxes_[0].replies));
  EXPECT_TRUE(Calls().empty()) << "cancelled";
  qv::SendOwnedInLParam(tree.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(boxes_[0].replies));
  EXPECT_EQ(Calls(), std::vector<CString>{"8001"}) << "through the main window";
  // The second line is busy although the first is free: no call, no box.
  Click(tree, lee[1].rect.CenterPoint());
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(Calls().size(), 1u);
  // CALL_QUESTION "N": the free line is called at once.
  folders_.Installed("Client.ini", "CLIENT", "CALL_QUESTION", "N");
  ClearIniValueCache();
  // The box count stays at one, and the second "8001" comes straight from the click.
  Click(tree, lee[0].rect.CenterPoint());
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(Calls(), (std::vector<CString>{"8001", "8001"}));
}

// ---- the note to checked rows and the row tests ----

TEST_F(TreeActionsTest, TheNoteToCheckedRowsNamesGroupsAsGroupsAndNeverTheSignedInUser) {
  // The tree draws (and clears) check marks only when made in check-box mode.
  folders_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "Y");
  ClearIniValueCache();
  MenuTree& tree = MakeTree();
  // Added with 0 where the other groups have 1. Its members are not named one by one, so the note
  // addresses the group itself, as "{GROUP}12".
  tree.AddGroup("12", "0", QStringLiteral(u"미개봉"), "00012", "", 0, 0, FALSE);
  tree.SetRowChecked(tree.FindRowById("kim"), 1);
  tree.SetRowChecked(tree.FindRowById("lee"), 1);
  tree.SetRowChecked(tree.FindRowById("12"), 1);
  folders_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "N");
  ClearIniValueCache();
  // The setting is read again at the moment of sending, so the marks already on the rows do not
  // help.
  EXPECT_FALSE(tree.Notes().SendNoteToCheckedItems()) << "USE_TREE_CHECKBOX N";
  folders_.Installed("Client.ini", "TREE", "USE_TREE_CHECKBOX", "Y");
  ClearIniValueCache();
  ASSERT_TRUE(tree.Notes().SendNoteToCheckedItems());
  ASSERT_EQ(notes_.size(), 1u);
  // Groups come before users whatever the order of ticking. Kim was ticked as well but is the
  // signed-in user, so she is dropped.
  EXPECT_EQ(notes_[0].recipientIds, (CStringArray{"{GROUP}12", "lee"}));
  EXPECT_EQ(notes_[0].mode, NoteWindowMode::kWrite);
  // The marks are cleared through the event loop, not inside the call, hence the wait. The second
  // attempt then finds nothing ticked and returns false.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !tree.Lookups().IsRowChecked(tree.FindRowById("lee")); }));
  EXPECT_FALSE(tree.Notes().SendNoteToCheckedItems()) << "the marks went with the note";
}

TEST_F(TreeActionsTest, LastChildRowsAndDisplayModeCommands) {
  MenuTree& tree = MakeTree();
  // Lands after the three users as the last child of "10", which takes that place from them; choi
  // is then the one child of "13". The top-level groups do not count as last children, not even
  // "11" at the bottom.
  tree.AddGroup("13", "10", QStringLiteral(u"하위"), "00013", "", 0, 1, FALSE);
  tree.AddUser("choi", "13", QStringLiteral(u"최유나#사원"), "0", "", "1", "", "", "", "", "", "");
  tree.ExpandGroup(tree.FindRowById("13"), "13");
  const struct {
    const char* id;
    bool last;
  } rows[] = {{"10", false}, {"11", false}, {"kim", false}, {"lee", false}, {"13", true}, {"choi", true}};
  for (const auto& r : rows) EXPECT_EQ(tree.Lookups().IsLastChildRow(tree.FindRowById(r.id)), r.last) << r.id;
  int shown = 0;
  // Sweeps the whole range so that an id added or lost shows up even if neither list below names
  // it. The lists then pin the edges, such as 32853 out, 32854 and 32858 in, 32859 out.
  for (int id = 32800; id <= 40100; ++id) shown += IsShowTypeCommand(id) ? 1 : 0;
  EXPECT_EQ(shown, 13);
  for (int id : {32854, 32858, 32935, 32938, 40029, 40032}) EXPECT_TRUE(IsShowTypeCommand(id)) << id;
  for (int id : {32853, 32859, 32913, 40016, 40024, 40033, 40037, 40038}) EXPECT_FALSE(IsShowTypeCommand(id)) << id;
}

// ---- the call key ----

class TreeCallKeyTest : public TreeActionsTest {
 protected:
  void SetUp() override {
    TreeActionsTest::SetUp();
    Switches().useUc.store(1);
    // The port is known before the tree exists, because service_ is a member and is already
    // listening. The tree fills <CALLED> and <CALLING> with the two numbers.
    store_->SetConfigValue("CALLING_URL",
                           QStringLiteral("http://127.0.0.1:%1/uc/call?called=<CALLED>&calling=<CALLING>").arg(service_.Port()));
    store_->SetConfigValue("TRANSFER_URL",
                           QStringLiteral("http://127.0.0.1:%1/uc/transfer?todevice=<TODEVICE>&fromdevice=<FROMDEVICE>")
                               .arg(service_.Port()));
  }
  void TearDown() override {
    // The module is one for the whole process, so one loaded by this test would otherwise take the
    // calls of the next.
    LoginModule::Instance().ForgetForTests();
    TreeActionsTest::TearDown();
  }
  void SetPhone(const char* id, const char* status) {
    User* user = store_->FindUser(id);
    ASSERT_NE(user, nullptr);
    user->phoneStatus = status;
  }
  // The service's request lines after the call key on the user, with the boxes answered.
  std::vector<std::string> CallKey(MenuTree& tree, const CString& id, QStringList* questions = nullptr,
                                   std::deque<QMessageBox::StandardButton> answers = {QMessageBox::Ok}) {
    ClearIniValueCache();
    // Remembers how many requests came before, so that the result holds just those this key press
    // caused.
    const size_t before = service_.Lines().size();
    FocusByClick(tree, id);
    {
      // The answerer lives for the key press alone and its texts are read before it goes. With the
      // default it answers one question with OK.
      BoxAnswerer boxes(std::move(answers));
      Press(tree, 'C', true);
      if (questions != nullptr) *questions = boxes.texts;
    }
    std::vector<std::string> lines;
    const std::vector<std::string> all = service_.Lines();
    // Cuts the date off, as it changes from run to run. A line without "&date=" is kept whole,
    // since find then returns npos.
    for (size_t i = before; i < all.size(); ++i) lines.push_back(all[i].substr(0, all[i].find("&date=")));
    return lines;
  }
  FakeCallService service_;
};

TEST_F(TreeCallKeyTest, TheCallKeyCallsForwardsOrBooksByThePhoneStatuses) {
  MenuTree& tree = MakeTree();
  QStringList asked;
  // Both free: asked, then called with the target's and the own number.
  EXPECT_EQ(CallKey(tree, "park", &asked), std::vector<std::string>{"GET /uc/call?called=1003&calling=1001"});
  EXPECT_EQ(asked, QStringList{QStringLiteral(u"박지훈님께 전화를 거시겠습니까?")});
  EXPECT_TRUE(CallKey(tree, "park", &asked, {QMessageBox::Cancel}).empty()) << "cancelled";
  // USE_SUB_STRING_PHONE_NUMBER: the last four characters (before a "/").
  folders_.Installed("Client.ini", "CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "Y");
  // The part from "/" on goes first and then the last four characters are taken: "0255501003/2"
  // becomes "0255501003" and then "1003". Lee's "02-555-1234" becomes "1234", and kim's "1001" is
  // already four long.
  store_->FindUser("park")->info = QStringLiteral(u"박지훈#사원#개발#0255501003/2");
  EXPECT_EQ(CallKey(tree, "park"), std::vector<std::string>{"GET /uc/call?called=1003&calling=1001"});
  EXPECT_EQ(CallKey(tree, "lee"), std::vector<std::string>{"GET /uc/call?called=1234&calling=1001"});
  folders_.Installed("Client.ini", "CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "N");
  store_->FindUser("park")->info = QStringLiteral(u"박지훈#사원#개발#1003");
  // CALLED_MESSAGE with both extensions; CALL_QUESTION "N" asks nothing.
  folders_.Installed("Client.ini", "CLIENT", "CALLED_MESSAGE", "<CALLING_USER> -> <CALLED_USER><BR>?");
  CallKey(tree, "park", &asked);
  // Both placeholders are replaced by the numbers, and <BR> becomes a line break.
  EXPECT_EQ(asked, QStringList{"1001 -> 1003\n?"});
  folders_.Installed("Client.ini", "CLIENT", "CALL_QUESTION", "N");
  ClearIniValueCache();
  EXPECT_EQ(CallKey(tree, "park", &asked).size(), 1u);
  EXPECT_TRUE(asked.isEmpty());
  folders_.Installed("Client.ini", "CLIENT", "CALL_QUESTION", "Y");
  folders_.Installed("Client.ini", "CLIENT", "CALLED_MESSAGE", "");
  ClearIniValueCache();
  // Own line busy ("3"), target free: the forward question; USE_TRANSFER "N" does nothing.
  SetPhone("kim", "3");
  EXPECT_EQ(CallKey(tree, "park", &asked), std::vector<std::string>{"GET /uc/transfer?todevice=1003&fromdevice=1001"});
  EXPECT_EQ(asked, QStringList{QStringLiteral(u"박지훈님께 전화를 전달하시겠습니까?")});
  folders_.Installed("Client.ini", "CLIENT", "USE_TRANSFER", "N");
  EXPECT_TRUE(CallKey(tree, "park", &asked).empty());
  EXPECT_EQ(asked.size(), 1) << "asked, and OK does nothing";
  // Target busy: booked only with the booking option.
  SetPhone("kim", "1");
  SetPhone("park", "2");
  EXPECT_TRUE(CallKey(tree, "park", &asked).empty());
  EXPECT_TRUE(asked.isEmpty());
  // 23 | 32 = 55 adds the booking bit and keeps the others. Without it, the same key on the same
  // busy user asked nothing.
  qv::SiteProfile().Set(&SiteProfileValues::callOptions, 23 | 32);
  CallKey(tree, "park", &asked);
  EXPECT_EQ(asked, QStringList{QStringLiteral(u"박지훈 사원님과의 전화를 예약하시겠습니까?")});
  // The booking is stored under the id of the user to be called. It is global, which is why
  // TearDown clears the reservations.
  EXPECT_FALSE(GetCallReservation("park").isEmpty());
}

// A confirmed "Call" goes to the call service with the number asked about and the own
// office number as it stands (never cut to an extension).
TEST_F(TreeCallKeyTest, AConfirmedCallCallsTheAskedNumberFromTheWholeOwnNumber) {
  folders_.Installed("Client.ini", "CLIENT", "USE_SUB_STRING_PHONE_NUMBER", "Y");
  ClearIniValueCache();
  // A long number of her own, so that a cut to "1001" would be visible in the request although the
  // cutting option is on.
  store_->FindUser("kim")->info = QStringLiteral(u"김민수#과장#경영#02-555-1001");
  MenuTree& tree = MakeTree();
  const auto answer = [&](WPARAM button, const CStringArray& request) {
    const size_t before = service_.Lines().size();
    qv::SendOwnedInLParam(tree.GetSafeHwnd(), UM_PEER_ANSWER, button, std::make_unique<CStringArray>(request));
    const std::vector<std::string> all = service_.Lines();
    std::vector<std::string> lines;
    for (size_t i = before; i < all.size(); ++i) lines.push_back(all[i].substr(0, all[i].find("&date=")));
    return lines;
  };
  EXPECT_TRUE(answer(0, {"Call", "lee", "8001"}).empty());
  // The called number is the one in the answer, "8001", not lee's number from the directory.
  EXPECT_EQ(answer(1, {"Call", "lee", "8001"}), std::vector<std::string>{"GET /uc/call?called=8001&calling=02-555-1001"});
  EXPECT_TRUE(answer(1, {"Call", "lee", ""}).empty()) << "no number, no call";
}

TEST_F(TreeCallKeyTest, TheLoginModulesCallEntryTakesTheCallWhenItsNameHasNoExtension) {
  const QString config = folders_.Path("fake_module.json");
  qputenv("QV_FAKE_LOGIN_MODULE", config.toLocal8Bit());
  // QFile::copy does not overwrite, so a copy left behind would make the next step fail.
  QFile::remove(folders_.ProgramDir() + "fake_login_module.so");
  ASSERT_TRUE(QFile::copy(QStringLiteral(QV_FAKE_LOGIN_MODULE_PATH), folders_.ProgramDir() + "fake_login_module.so"));
  // Drops what an earlier call decided about the module, so that the next call reads LOGIN_DLL
  // again. It is repeated before each change of the setting below.
  LoginModule::Instance().ForgetForTests();
  folders_.Installed("Client.ini", "LOGINVIEW", "LOGIN_DLL", "fake_login_module.dll");
  MenuTree& tree = MakeTree();
  EXPECT_EQ(CallKey(tree, "park").size(), 1u) << "a file name goes to the web service";
  LoginModule::Instance().ForgetForTests();
  folders_.Installed("Client.ini", "LOGINVIEW", "LOGIN_DLL", "fake_login_module");
  // Without an extension the name selects the module's call entry, so the web service gets no
  // request. The test double writes what it was asked to do into the ".calls" file read next.
  EXPECT_TRUE(CallKey(tree, "lee").empty());
  QFile calls(config + ".calls");
  ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(calls.readAll()), QStringLiteral("CallPhone\t02-555-1234\n")) << "the whole number";
  // A directory text of three parts has no number: the web service is not asked.
  LoginModule::Instance().ForgetForTests();
  folders_.Installed("Client.ini", "LOGINVIEW", "LOGIN_DLL", "");
  // The number is the fourth part of the info text. With three parts there is none, so the key
  // ends without a request.
  store_->FindUser("park")->info = QStringLiteral(u"박지훈#사원#개발");
  EXPECT_TRUE(CallKey(tree, "park").empty());
}

}  // namespace
