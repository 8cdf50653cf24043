// The trees' right-click menus: the user menu row by row of its conditions, the
// group menu's last steps, the favourite room's menu, the selection rule and the
// mixed selection's one item through the opened menu, the empty area (buddy list
// only), the own presence icon's status menu with "ICN", and the information
// barrier's answer for remote control.
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <functional>
#include <memory>
#include <vector>

#include <QFile>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/user_ids_and_names.h"
#include "net/contact_checks.h"
#include "common/open_window_list.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "common/text_resources.h"
#include "common/tree_menu_services.h"
#include "common/messenger_mgr.h"
#include "common/note_tab_messages.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/tab_menu_records.h"
#include "net/server_database_commands.h"
#include "org/rclick_menu_rules.h"
#include "org/tree_menu_items.h"
#include "org/tree_view.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "ui/list/list_messages.h"
#include "ui/skinned_test.h"

namespace {

// Popup window that serves as the parent of the fixture's trees and receives the messages they
// send upwards. Its destructor destroys the window itself.
class MenuParent : public CWnd {
 public:
  MenuParent() {
    CreateEx(0, QStringLiteral("QvMenuTestParent"), QStringLiteral("parent"), WS_POPUP, CRect(0, 0, 300, 600), nullptr,
             0);
  }
  ~MenuParent() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The group click carries a CString that the receiver has to take over. Taking it and dropping
    // the result releases it, so expanding or clicking groups in a test leaks nothing. The message
    // still goes on to the base class.
    if (message == UM_TREE_GROUP_CLICKED) qv::TakePosted<CString>(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Every command id of the menu and its sub-menus with its state.
struct MenuItemState {
  UINT id;
  CString text;
  bool grey;
  bool checked;
};
// Walks the menu depth first and appends to out, so entries of a sub-menu land where the sub-menu
// stood and the nesting is lost. Nothing is cleared first: a caller that reuses a vector has to
// empty it.
void CollectItems(CMenu* menu, std::vector<MenuItemState>& out) {
  for (int position = 0; position < menu->GetMenuItemCount(); ++position) {
    const UINT id = menu->GetMenuItemID(position);
    // GetMenuItemID answers -1 for an entry that opens a sub-menu. Such an entry has no command of
    // its own, so its caption is not recorded, only what lies beneath it.
    if (id == static_cast<UINT>(-1)) {
      CollectItems(menu->GetSubMenu(position), out);
      continue;
    }
    // A separator has the id 0 and would otherwise show up as an item without text.
    if (id == 0) continue;
    const UINT state = menu->GetMenuState(static_cast<UINT>(position), MF_BYPOSITION);
    out.push_back({id, menu->GetMenuString(static_cast<UINT>(position), MF_BYPOSITION), (state & MF_GRAYED) != 0,
                   (state & MF_CHECKED) != 0});
  }
}

// Fixture with a real database in a test folder and trees under one parent window. Much of what
// the menus depend on is process-wide (function bits, site profile, cached ini values, the
// registered store), so SetUp and TearDown both set it, and a test that changes more has to undo
// that itself. Members are public because the case table's lambdas reach them through a
// TreeMenusTest reference, which protected access would not allow from a derived test class.
class TreeMenusTest : public qvtest::SkinnedUiTest {
 public:
  // The order matters: the cache is emptied before anything reads a setting, the schema is brought
  // up before the emulator is laid over the database, and the store is registered before a test
  // builds a tree. The chat, message and user bits are the grants the default menu expects;
  // without chat and user, kChat, kChatRoomsWithUser and kAddBuddy disappear.
  void SetUp() override {
    ClearIniValueCache();
    SetSiteCode(CString());
    SetMyUserId("kim");
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("tree.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE | MAIN_FUNCTION_USER);
  }
  // Messages still queued are pumped while trees and store exist, then the trees go, and the store
  // is unregistered before it is destroyed so that the global pointer never dangles. The remaining
  // lines put the shared settings back for the next test.
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    qvtest::PumpFor(20);
    trees_.clear();
    SetServerDatabaseStore(nullptr);
    store_.reset();
    ClearIniValueCache();
    qv::SiteProfile().With([](SiteProfileValues& v) { v = SiteProfileValues(); });
    qv::SiteValues().With([](SiteEditionValues& v) { v.treeGroupMultiSelect = false; });
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    qvtest::SkinnedUiTest::TearDown();
  }
  // Creates the tree and calls OnInitialUpdate by hand, since no frame does it here. The fixture
  // owns the tree through a unique_ptr, so the returned reference survives growth of trees_ and
  // ends with trees_.clear(). EXPECT is used because ASSERT needs a function returning void.
  CUTreeView& MakeTree(const CString& kind) {
    auto tree = std::make_unique<CUTreeView>();
    EXPECT_TRUE(tree->CreateTree(CRect(0, 0, 300, 600), &parent_, 1001, RGB(255, 255, 255), CString(), FALSE, kind,
                                 CString(), kind));
    tree->OnInitialUpdate();
    trees_.push_back(std::move(tree));
    return *trees_.back();
  }
  // Two buddy folders: lee and park in 10, kim (the user himself) in 11.
  CUTreeView& MakeBuddyList(const CString& kind = "group") {
    CUTreeView& tree = MakeTree(kind);
    tree.AddGroup("10", "0", "자주 연락", "00010", "", 0, 1, FALSE);
    tree.AddGroup("11", "0", "나", "00011", "", 0, 1, FALSE);
    // The info text is a list of fields divided by '#'. lee has six, among them an office number,
    // a mail address and a mobile number, while park and kim have two, so lee is the row to use
    // for phone and mail items.
    tree.AddUser("lee", "10", "이서연#본부장#경영지원#02-1234#lee@example.com#010-1111", "0", "", "1", "", "", "", "",
                 "", "");
    tree.AddUser("park", "10", "박지훈#팀장", "0", "", "1", "", "", "", "", "", "");
    tree.AddUser("kim", "11", "김민수#대표이사", "0", "", "1", "", "", "", "", "", "");
    // Tests address lee, park and kim by row number, so both folders are opened before the tree is
    // handed out.
    tree.ExpandGroup(tree.FindRowById("10"), "10");
    tree.ExpandGroup(tree.FindRowById("11"), "11");
    return tree;
  }
  static int Row(CUTreeView& tree, const CString& id) { return tree.FindRowById(id); }
  // Builds the user menu straight through BuildUserMenu, without opening it, and returns copies of
  // its items, which therefore outlive the local CMenu. The selection is not touched: the caller
  // has to select the rows first, because several items depend on how many are selected.
  static std::vector<MenuItemState> UserMenu(CUTreeView& tree, const CString& id, CString* title = nullptr) {
    const int row = tree.FindRowById(id);
    CMenu menu;
    menu.CreatePopupMenu();
    const CString made = tree.MenuSteps().BuildUserMenu(&menu, id, tree.GetItemText(row, kCellName),
                                            tree.GetItemText(row, kCellParent), "6");
    if (title != nullptr) *title = made;
    std::vector<MenuItemState> items;
    CollectItems(&menu, items);
    return items;
  }
  // Returns the first item with the id, or null when the menu lacks it, which is how tests check
  // for absence. The pointer leads into the caller's vector and is good only until that vector is
  // changed or destroyed.
  static const MenuItemState* Find(const std::vector<MenuItemState>& items, UINT id) {
    for (const MenuItemState& item : items) {
      if (item.id == id) return &item;
    }
    return nullptr;
  }
  // Opens the row's menu as a right click would and records its top-level ids;
  // the menu is dismissed. False when no menu opened.
  bool RightClick(CUTreeView& tree, int row, std::vector<UINT>& ids, UINT choose = 0) {
    bool opened = false;
    // The hook captures locals by reference, so it has to be removed before this method returns.
    // SendMessage returns after the tree has handled the click, so opened and ids are filled by
    // then. New ids are appended to whatever the caller's vector already holds.
    qv::SetPopupMenuHook([&](QMenu* menu) {
      opened = true;
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->data().isValid()) ids.push_back(action->data().toUInt());
      }
      // With choose left at 0, or with an id the menu does not offer, the menu is closed and no
      // command runs. Otherwise the item is triggered just as a user's choice would be.
      if (QAction* chosen = choose != 0 ? qv::FindMenuAction(menu, choose) : nullptr) {
        chosen->trigger();
      } else {
        menu->close();
      }
    });
    tree.SendMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), 0);
    qv::SetPopupMenuHook(nullptr);
    return opened;
  }

  // Writes one value into the installed Client.ini. A value read earlier may still be cached, so
  // ClearIniValueCache has to follow before the tree reads it.
  void Installed(const char* section, const char* key, const char* value) {
    folders_.Installed("Client.ini", section, key, value);
  }

 public:
  // Members are destroyed in reverse order, so the parent window outlives the trees created in it
  // and the database outlives the store that works on it.
  MenuParent parent_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  std::vector<std::unique_ptr<CUTreeView>> trees_;
};

// One row per condition of the user menu: what it adds, takes away or greys.
TEST_F(TreeMenusTest, TheUserMenuFollowsEachOfItsConditions) {
  using namespace treemenu;
  // One scenario. The first entry of selected is the row the menu is built for, and further
  // entries extend the selection. An id in grey must be present and greyed; an id in shown alone
  // is checked for presence, whatever its state. An empty setUp means the default settings.
  struct Case {
    const char* name;
    std::function<void(TreeMenusTest&)> setUp;
    const char* kind;
    std::vector<const char*> selected;
    std::vector<UINT> shown;
    std::vector<UINT> absent;
    std::vector<UINT> grey;
  };
  // Makes a setUp step out of one ini value. The three pointers are copied into the closure and
  // used later, when the case runs, so they must point at string literals or something else that
  // lives as long.
  auto installed = [](const char* section, const char* key, const char* value) {
    return [=](TreeMenusTest& t) { t.Installed(section, key, value); };
  };
  const std::vector<Case> cases = {
      {"the buddy list by default", {}, "group", {"lee"},
       {kChat, kNote, kRemoteControl, kDetails, kAddBuddy, kRemoveBuddy, kChatRoomsWithUser, kNotesFromUser},
       {kUserSms, kUserVideo, kRemoteSupport, kOfficeCall, kBlockNote, kBlockChat, kMail, kVideoConference,
        kOwnProfile, kSortByName},
       {}},
      {"the chart has no removal", {}, "part", {"lee"}, {kChat, kAddBuddy}, {kRemoveBuddy}, {}},
      {"SMS for one user only, with two selected", [](TreeMenusTest& t) {
         // SINGLE limits SMS to one recipient. With lee and park selected the item therefore stays
         // in the menu but is greyed, as is remote control, while the chat rooms item is left out
         // altogether.
         t.store_->SetConfigValue("SMS_SUPPORT", "Y");
         t.store_->SetConfigValue("SMS_SELECT_TYPE", "SINGLE");
       }, "group", {"lee", "park"}, {kUserSms}, {kChatRoomsWithUser}, {kUserSms, kRemoteControl}},
      {"mail and video by setting", [](TreeMenusTest& t) {
         t.Installed("CLIENT", "USE_MAIL_MENU", "Y");
         t.Installed("CLIENT", "USE_VIDEO", "Y");
       }, "group", {"lee"}, {kMail, kUserVideo}, {}, {}},
      {"the block items and the own row", installed("CLIENT", "USE_BLOCK_MENU", "Y"), "group", {"kim"},
       {kBlockNote, kBlockChat, kOwnProfile}, {}, {kBlockNote, kBlockChat}},
      {"no remote control", installed("CLIENT", "USE_REMOTE", "N"), "group", {"lee"}, {},
       {kRemoteControl, kRemoteSupport}, {}},
      {"remote support offered", [](TreeMenusTest&) {
         qv::SiteProfile().Set(&SiteProfileValues::treeRemoteSupport, 1);
       }, "group", {"lee"}, {kRemoteSupport, kRemoteControl}, {}, {}},
      {"granted functions", [](TreeMenusTest&) {
         CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE | MAIN_FUNCTION_VIDEO);
       }, "group", {"lee"}, {kNote, kVideoConference, kAudioConference}, {kChat, kChatRoomsWithUser, kAddBuddy}, {}},
      {"the integrated phone menu", [](TreeMenusTest&) {
         // These three profile values bring the office call and its transfer. The mobile
         // counterparts stay away although lee has a mobile number, because USE_UC_MOBILE is empty
         // here; the next case switches it on.
         qv::SiteProfile().Set(&SiteProfileValues::treePhoneMode, 2);
         qv::SiteProfile().Set(&SiteProfileValues::treePhoneService, 1);
         qv::SiteProfile().Set(&SiteProfileValues::treePhoneStateRuleOff, 1);
       }, "group", {"lee"}, {kOfficeCall, kTransferOffice}, {kMobileCall, kTransferMobile}, {}},
      {"the phone menus with mobiles", [](TreeMenusTest& t) {
         qv::SiteProfile().Set(&SiteProfileValues::treePhoneMode, 2);
         qv::SiteProfile().Set(&SiteProfileValues::treePhoneService, 1);
         qv::SiteProfile().Set(&SiteProfileValues::treePhoneStateRuleOff, 1);
         t.store_->SetConfigValue("USE_UC_MOBILE", "Y");
         // Switching transfer off removes both transfer items, so kTransferMobile is absent even
         // though kMobileCall is offered.
         t.Installed("CLIENT", "USE_TRANSFER", "N");
       }, "group", {"lee"}, {kOfficeCall, kMobileCall}, {kTransferOffice, kTransferMobile}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so each case starts by undoing the one before: the old
    // tree goes first, then profile, function bits, ini values and store settings return to their
    // defaults.
    trees_.clear();
    qv::SiteProfile().With([](SiteProfileValues& v) { v = SiteProfileValues(); });
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE | MAIN_FUNCTION_USER);
    // The two key lists have to name each ini and store key that a case sets. A new case using
    // another key must add it here, or its value carries over into the cases after it.
    for (const char* key : {"USE_MAIL_MENU", "USE_VIDEO", "USE_BLOCK_MENU", "USE_REMOTE", "USE_TRANSFER"}) {
      folders_.Installed("Client.ini", "CLIENT", key, "");
    }
    for (const char* key : {"SMS_SUPPORT", "SMS_SELECT_TYPE", "USE_UC_MOBILE"}) store_->SetConfigValue(key, "");
    if (c.setUp) c.setUp(*this);
    // The cache is emptied after setUp and before the tree is made, so that neither the tree nor
    // the menu sees a value from the previous case.
    ClearIniValueCache();
    CUTreeView& tree = MakeBuddyList(c.kind);
    // SelectRow starts a new selection and AddToSelection extends it, hence the order. For {"lee",
    // "park"} lee is selected, park is added, and the menu is built for lee.
    tree.SelectRow(Row(tree, c.selected.front()));
    for (size_t at = 1; at < c.selected.size(); ++at) tree.AddToSelection(Row(tree, c.selected[at]));
    const std::vector<MenuItemState> items = UserMenu(tree, c.selected.front());
    for (UINT id : c.shown) EXPECT_NE(Find(items, id), nullptr) << "shown " << id;
    for (UINT id : c.absent) EXPECT_EQ(Find(items, id), nullptr) << "absent " << id;
    for (UINT id : c.grey) {
      const MenuItemState* item = Find(items, id);
      ASSERT_NE(item, nullptr) << id;
      EXPECT_TRUE(item->grey) << "grey " << id;
    }
  }
}

TEST_F(TreeMenusTest, TheUserMenuMarksBlocksTheDisplayModeAndTheSiteList) {
  folders_.Installed("Client.ini", "CLIENT", "USE_BLOCK_MENU", "Y");
  folders_.Installed("Client.ini", "TREE", "USE_CUSTOM_TREE_VIEW", "Y");
  ClearIniValueCache();
  CUTreeView& tree = MakeBuddyList();
  // Only the note block, kind "M", is stored for lee. The note item therefore offers to lift a
  // block while the chat item still offers to set one, which shows that the two kinds are looked
  // up separately.
  store_->InsertBlockUser("M", {"lee"}, {"이서연"});
  tree.SelectRow(Row(tree, "lee"));
  // The mode is set before the menu is built, because the tick is decided while building.
  tree.MenuSteps().SetUserShowType(32855);
  const std::vector<MenuItemState> items = UserMenu(tree, "lee");
  ASSERT_NE(Find(items, treemenu::kBlockNote), nullptr);
  EXPECT_EQ(Find(items, treemenu::kBlockNote)->text, QStringLiteral(u"쪽지 차단 해제"));
  EXPECT_EQ(Find(items, treemenu::kBlockChat)->text, QStringLiteral(u"대화 차단"));
  // The site's empty display list leaves the two modes every site knows; the mode in use is ticked.
  ASSERT_NE(Find(items, 40016), nullptr);
  EXPECT_EQ(Find(items, 32857), nullptr);
  EXPECT_TRUE(Find(items, 32855)->checked);
  EXPECT_TRUE(Find(items, treemenu::kSortDefault)->checked);
}

TEST_F(TreeMenusTest, AGroupMenuEndsWithItsLinksAndLosesWhatIsNotGranted) {
  CUTreeView& tree = MakeBuddyList();
  // A link value has three parts divided by "!!": caption, address and question. The caption
  // becomes the item's text and the address is kept with its bracketed placeholders unfilled, as
  // the last check of this test shows.
  store_->SetConfigValue("LINK_A", QStringLiteral(u"결재!!https://example.com/[MYID]/[GROUPID]!![GROUPNAME] 열까요?"));
  store_->SetConfigValue("LINK_B", "no separator here");
  // FindGroup hands out a const record, so the cast lets the test plant the link keys in the
  // tree's own copy. The fields hold the name of a setting, not the link itself; the menu looks
  // the value up in the store.
  Part* group = const_cast<Part*>(tree.FindGroup("10"));
  group->lineText5 = "LINK_A";
  group->lineText6 = "LINK_B";
  // With the message grant alone, the chat with the whole group drops out and the note to all
  // remains.
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_EQ(tree.MenuSteps().BuildGroupMenu(&menu, Row(tree, "10")), QStringLiteral(u"자주 연락")) << "the group name is the title";
  std::vector<MenuItemState> items;
  CollectItems(&menu, items);
  EXPECT_EQ(Find(items, treemenu::kChatWithAll), nullptr);
  EXPECT_NE(Find(items, treemenu::kNoteToAll), nullptr);
  EXPECT_EQ(Find(items, treemenu::kAddTopGroup)->text, QStringLiteral(u"최상위 그룹 추가"));
  EXPECT_EQ(Find(items, treemenu::kGroupSms), nullptr) << "without SMS_SUPPORT";
  ASSERT_NE(Find(items, treemenu::kGroupLinkFirst), nullptr);
  EXPECT_EQ(Find(items, treemenu::kGroupLinkFirst)->text, QStringLiteral(u"결재"));
  EXPECT_EQ(Find(items, treemenu::kGroupLinkFirst + 1), nullptr) << "a value without \"!!\" gives no item";
  EXPECT_EQ(tree.GetMenuState().groupLinks[0].address, "https://example.com/[MYID]/[GROUPID]");
}

// The chart's department arrives in the organisation cache with its link keys; the
// department tree's own copy of it keeps them, so its menu offers the link.
TEST_F(TreeMenusTest, ADepartmentKeepsTheLinksItsCacheRecordArrivedWith) {
  store_->SetConfigValue("GROUP_LINK_HR", QStringLiteral(u"인사 요청!!$HTTP/url/request?dept=[GROUPID]!![GROUPNAME]에 요청하시겠습니까?"));
  Part department;
  department.id = "D110";
  department.parentId = "0";
  department.name = QStringLiteral(u"인사팀");
  department.lineText5 = "GROUP_LINK_HR";
  // The record has to be in the cache before the tree adds the department. AddGroup gets no link
  // key among its arguments, so the lineText5 found afterwards can only have come from this
  // record.
  store_->Directory().PutPart(department);
  CUTreeView& tree = MakeTree("part");
  tree.AddGroup("D110", "0", QStringLiteral(u"인사팀"), "1", "", 0, 1, FALSE);
  ASSERT_NE(tree.FindGroup("D110"), nullptr);
  EXPECT_EQ(tree.FindGroup("D110")->lineText5, "GROUP_LINK_HR");
  CMenu menu;
  menu.CreatePopupMenu();
  tree.MenuSteps().BuildGroupMenu(&menu, Row(tree, "D110"));
  std::vector<MenuItemState> items;
  CollectItems(&menu, items);
  ASSERT_NE(Find(items, treemenu::kGroupLinkFirst), nullptr);
  EXPECT_EQ(Find(items, treemenu::kGroupLinkFirst)->text, QStringLiteral(u"인사 요청"));
}

TEST_F(TreeMenusTest, AFavouriteRoomOffersNeitherPinningNorTheActionsItLacks) {
  CUTreeView& tree = MakeTree("group");
  tree.AddGroup("-1", "0", "즐겨찾기", "-1", "", 0, 1, FALSE);
  tree.AddGroup("10", "0", "자주 연락", "00010", "", 0, 1, FALSE);
  tree.AddUser("R1", "-1", "프로젝트방", "0", "", "-1", "", "", "", "", "", "");
  tree.ExpandGroup(tree.FindRowById("-1"), "-1");
  const int row = Row(tree, "R1");
  ASSERT_TRUE(tree.IsRoomRow(row));
  // The room is also put into the store and marked as favourite there, since the menu's wording
  // and ticks follow the room's stored state: a favourite offers its removal, and notification
  // starts out ticked as off.
  ASSERT_TRUE(store_->InsertChatRoomInfo("R1", "kim,lee", "김민수,이서연", QStringLiteral(u"프로젝트방"), "", false, false, "N"));
  ASSERT_TRUE(store_->SetRoomFavorite("R1", true));
  CMenu menu;
  menu.CreatePopupMenu();
  tree.MenuSteps().BuildFavoriteRoomMenu(&menu, row);
  std::vector<MenuItemState> items;
  CollectItems(&menu, items);
  for (UINT gone : {treemenu::kPinRoom, treemenu::kExportRoom, treemenu::kDeleteRoom}) {
    EXPECT_EQ(Find(items, gone), nullptr) << gone;
  }
  EXPECT_EQ(Find(items, treemenu::kFavouriteRoom)->text, QStringLiteral(u"즐겨찾기 해제"));
  EXPECT_TRUE(Find(items, treemenu::kNotifyOff)->checked);
  EXPECT_FALSE(Find(items, treemenu::kNotifyOn)->checked);
  // The favourite command is a toggle: R1 is a favourite, so it stops being one. The notification
  // command sets the state it names. A menu already built does not change, so a second one is
  // built to see the result.
  tree.GroupCommands().RunRoomCommand(treemenu::kFavouriteRoom, row);
  tree.GroupCommands().RunRoomCommand(treemenu::kNotifyOn, row);
  EXPECT_FALSE(store_->GetRoomFavorite("R1"));
  CMenu again;
  again.CreatePopupMenu();
  tree.MenuSteps().BuildFavoriteRoomMenu(&again, row);
  // CollectItems appends and Find returns the first match. Without this the checks below would
  // read the first menu's items again.
  items.clear();
  CollectItems(&again, items);
  EXPECT_TRUE(Find(items, treemenu::kNotifyOn)->checked);
  EXPECT_EQ(Find(items, treemenu::kFavouriteRoom)->text, QStringLiteral(u"즐겨찾기 등록"));
}

// A right click outside a larger selection selects the row alone; inside, the
// selection stays.
TEST_F(TreeMenusTest, ARightClickKeepsOnlyASelectionItFallsIn) {
  CUTreeView& tree = MakeBuddyList();
  tree.SelectRow(Row(tree, "lee"));
  tree.AddToSelection(Row(tree, "park"));
  std::vector<UINT> ids;
  // park is one of the two selected rows, so both stay selected. kim, clicked next, lies outside
  // the selection and replaces it as the single record.
  ASSERT_TRUE(RightClick(tree, Row(tree, "park"), ids));
  EXPECT_EQ(tree.GetSelectionRecords().size(), 2u);
  EXPECT_NE(std::find(ids.begin(), ids.end(), treemenu::kChat), ids.end()) << "the user menu opened";
  ids.clear();
  ASSERT_TRUE(RightClick(tree, Row(tree, "kim"), ids));
  ASSERT_EQ(tree.GetSelectionRecords().size(), 1u);
  EXPECT_EQ(tree.GetSelectionRecords()[0]->id, "kim");
}

TEST_F(TreeMenusTest, AMixedSelectionOffersOnlyTheNoteAndNothingWithoutNotes) {
  folders_.Installed("Client.ini", "TREE", "GROUP_MULTI_SELECT", "Y");
  ClearIniValueCache();
  CUTreeView& tree = MakeBuddyList();
  // One group row and two users from the other folder make three records of mixed kind.
  // GROUP_MULTI_SELECT was set and the cache emptied before the tree was made.
  tree.SelectRow(Row(tree, "11"));
  tree.AddToSelection(Row(tree, "lee"));
  tree.AddToSelection(Row(tree, "park"));
  ASSERT_EQ(tree.GetSelectionRecords().size(), 3u);
  std::vector<UINT> ids;
  ASSERT_TRUE(RightClick(tree, Row(tree, "11"), ids));
  EXPECT_EQ(ids, std::vector<UINT>{treemenu::kNoteToAll});
  // The note was the one item a mixed selection had. Without the message grant there is nothing
  // left to offer, so no menu opens at all and RightClick returns false.
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT);
  ids.clear();
  EXPECT_FALSE(RightClick(tree, Row(tree, "11"), ids));
}

TEST_F(TreeMenusTest, TheEmptyAreaHasAMenuInTheBuddyListOnly) {
  for (const char* kind : {"group", "part"}) {
    SCOPED_TRACE(kind);
    trees_.clear();
    CUTreeView& tree = MakeTree(kind);
    bool opened = false;
    std::vector<UINT> ids;
    qv::SetPopupMenuHook([&](QMenu* menu) {
      opened = true;
      // Separators are not filtered out here. One would be recorded as 0, because an action
      // without data converts to 0, so the comparison below also shows that the menu holds the
      // single item and nothing else.
      for (QAction* action : menu->actions()) ids.push_back(action->data().toUInt());
      menu->close();
    });
    tree.SendMessage(UM_LIST_BELOW_RCLICK, 0, 0);
    qv::SetPopupMenuHook(nullptr);
    EXPECT_EQ(opened, QString(kind) == "group");
    if (opened) {
      EXPECT_EQ(ids, std::vector<UINT>{treemenu::kAddTopGroup});
    }
  }
}

// Over an own presence icon a right click opens the status menu, ticked at the
// current status, never the user menu.
TEST_F(TreeMenusTest, TheOwnPresenceIconOpensTheStatusMenu) {
  // The labels start with offline, whereas the menu expected below ends with it: the menu keeps an
  // order of its own and does not follow this array.
  qv::SiteProfile().Set(&SiteProfileValues::presenceStatusLabels,
                        CStringArray{"오프라인", "온라인", "자리비움", "다른용무", "통화중", "회의중"});
  parent_.ShowWindow(SW_SHOW);
  CUTreeView& tree = MakeBuddyList();
  tree.ShowWindow(SW_SHOW);
  // The painter records where it drew the signed-in user's presence icon.
  tree.redraw();
  const std::vector<TreeHitArea> hits = tree.HitAreas().OwnPresenceHits();
  ASSERT_FALSE(hits.empty()) << "no own presence icon was drawn";
  const CRect icon = hits.front().rect;
  // The recorded rectangle is in the scroll view's client coordinates and the cursor is placed in
  // screen coordinates, hence the conversion. The click message carries just the row, so the
  // cursor has to be on the icon before it is sent.
  POINT on = icon.CenterPoint();
  tree.GetScrollView()->ClientToScreen(&on);
  QCursor::setPos(on.x, on.y);
  std::vector<UINT> ids;
  ASSERT_TRUE(RightClick(tree, Row(tree, "kim"), ids));
  EXPECT_EQ(ids, (std::vector<UINT>{treemenu::kStatusOnline, treemenu::kStatusAway, treemenu::kStatusMeeting,
                                    treemenu::kStatusBusy, treemenu::kStatusPhone, treemenu::kStatusOffline}));
  EXPECT_EQ(tree.GetMenuState().row, -1) << "the row's menu was not opened";
  // Moved 200 pixels right and down, the cursor is off the icon, and ShowStatusMenu answers 0
  // without a choice.
  POINT off{on.x + 200, on.y + 200};
  QCursor::setPos(off.x, off.y);
  EXPECT_EQ(tree.ShowStatusMenu(), 0);
  // A left click on the icon takes the same menu; elsewhere the click goes on.
  bool opened = false;
  qv::SetPopupMenuHook([&](QMenu* menu) {
    opened = true;
    menu->close();
  });
  // The left click is judged by the client point passed in, not by the cursor, which is still away
  // from the icon at this moment. True means the click was used up by the menu; false lets it go
  // on.
  EXPECT_TRUE(tree.CallSteps().HandleOwnStatusClick(icon.CenterPoint()));
  EXPECT_TRUE(opened);
  opened = false;
  EXPECT_FALSE(tree.CallSteps().HandleOwnStatusClick(CPoint(icon.right + 150, icon.bottom + 150)));
  EXPECT_FALSE(opened);
  // The hook refers to the local variable opened and must not outlive the test body.
  qv::SetPopupMenuHook(nullptr);
}

TEST_F(TreeMenusTest, TheBarrierRefusesRemoteControlOnlyWhereTheUserLacksIt) {
  store_->SetConfigValue("CHINESS_WALL", "");
  EXPECT_EQ(IsChineseWallCleared("lee", kContactRemoteControl), 1) << "switch off";
  store_->SetConfigValue("CHINESS_WALL", "Y");
  User lee;
  lee.id = "lee";
  lee.partId = "D100";
  lee.info = QStringLiteral(u"이서연#본부장");
  lee.remoteAvailability = 0;
  store_->Directory().PutUser(lee);
  // park is a copy of lee that differs in id and remoteAvailability alone, so the different
  // answers below can only come from that availability: 0 is refused, 1 is cleared.
  User park = lee;
  park.id = "park";
  park.remoteAvailability = 1;
  store_->Directory().PutUser(park);
  EXPECT_EQ(IsChineseWallCleared("lee", kContactRemoteControl), 0);
  EXPECT_EQ(IsChineseWallCleared("park", kContactRemoteControl), 1);
  EXPECT_EQ(IsChineseWallCleared("lee", kContactTalk), 1) << "only remote control asks";
}

// The text module's rules for the buddy list's user menu: a rule asking for a
// context bit the selection lacks is left out; the chosen rule item runs the same
// command as the built-in one (here the nickname question).
TEST_F(TreeMenusTest, RuleMenusKeepTheRulesTheSelectionAllowsAndRunTheirCommands) {
  const QString path = folders_.ProgramDir() + "ResourceDll.ini";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // With lee alone selected, the rules carrying 8 and 5 come through and those carrying 2 and 128
  // are left out, so four rules yield two items, in the order of the file.
  file.write("[RClickMenu GROUP_USER_MENU]\r\n"
             "rule=0|대화하기||8|32802|0||\r\n"
             "rule=0|쪽지전송||2|32803|0||\r\n"
             "rule=0|별칭설정||5|32934|0||\r\n"
             "rule=0|그룹 쪽지||128|40028|0||\r\n");
  // Closing writes the buffered text out; the module is loaded from the same path on the next
  // line.
  file.close();
  CResourceMgr::GetInstance().SetTextModule(LoadTextModuleFile(path));
  SetRClickRuleChecks(&CRClickMenuRules::GetInstance());
  CustomNickQuestion asked;
  TreeMenuServices services;
  // Stands in for the nickname dialog: it keeps the question for the checks below, fills in the
  // answer and returns true for a confirmed entry, so the command goes on to store the nickname.
  services.askCustomNickname = [&](const CustomNickQuestion& question, CString& text) {
    asked = question;
    text = QStringLiteral(u"서연씨");
    return true;
  };
  InstallTreeMenuServices(services);
  CUTreeView& tree = MakeBuddyList();
  std::vector<UINT> ids;
  ASSERT_TRUE(RightClick(tree, Row(tree, "lee"), ids, treemenu::kCustomNickname));
  EXPECT_EQ(ids, (std::vector<UINT>{treemenu::kChat, treemenu::kCustomNickname}));
  EXPECT_EQ(asked.title, QStringLiteral(u"별칭설정"));
  EXPECT_EQ(asked.hint, QStringLiteral(u"공백 입력 시 별칭이 제거됩니다."));
  CStringTable rows;
  ASSERT_TRUE(store_->SelectCustomNicknames(rows));
  ASSERT_EQ(rows.GetSize(), 1);
  EXPECT_EQ(rows.GetCell(0, 1), QStringLiteral(u"서연씨"));
  // The service holds a reference to the local variable asked, and the text module would keep its
  // rules in force for later tests, so both are taken back before the test ends.
  InstallTreeMenuServices({});
  CResourceMgr::GetInstance().SetTextModule(nullptr);
}

// A chat or note with blocked users in it asks first and opens nothing yet; without
// any, it opens at once with everybody.
TEST_F(TreeMenusTest, BlockedUsersMakeTheGroupChatAndTheNoteAskFirst) {
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  // The questions belong to the main window, so the fixture's parent takes that part and
  // FindAlertBox can look them up by its handle.
  CMessengerMgr::GetInstance().SetMainWnd(parent_.GetSafeHwnd());
  std::vector<CString> chats, notes;
  WindowOpeners openers;
  // Both openers only note the ids they were asked for and return no window, so a recorded entry
  // means that a chat or note would have opened at once.
  openers.openTalkWithUsers = [&](const CString& ids, const CString&, int) {
    chats.push_back(ids);
    return HWND(0);
  };
  openers.openNoteWindow = [&](const OPEN_MESSAGE_PARAM& note) {
    notes.push_back(note.recipientIds.join(','));
    return HWND(0);
  };
  InstallWindowOpeners(openers);
  folders_.Installed("Client.ini", "CLIENT", "USE_BLOCK_MENU", "Y");
  ClearIniValueCache();
  CUTreeView& tree = MakeBuddyList();
  tree.GroupCommands().RunGroupCommand(treemenu::kChatWithAll, Row(tree, "10"));
  // Both members of group 10 are passed in one call. park comes first although lee was added
  // first, so the comparison depends on this order as well.
  EXPECT_EQ(chats, std::vector<CString>{"park,lee"});

  // Kind "T" blocks chats and kind "M" notes. park gets both, so that the group chat and the note
  // each meet a blocked user.
  store_->InsertBlockUser("T", {"park"}, {QStringLiteral(u"박지훈")});
  store_->InsertBlockUser("M", {"park"}, {QStringLiteral(u"박지훈")});
  tree.GroupCommands().RunGroupCommand(treemenu::kChatWithAll, Row(tree, "10"));
  EXPECT_NE(FindAlertBox(QStringLiteral(u"차단된 사용자를 제외하고 대화창을 여시겠습니까?"), parent_.GetSafeHwnd()), nullptr);
  // The command is given lee's id, yet it is park's block that raises the question: the note goes
  // to the whole selection, so both rows must be selected first.
  tree.SelectRow(Row(tree, "lee"));
  tree.AddToSelection(Row(tree, "park"));
  tree.UserCommands().RunUserCommand(treemenu::kNote, "lee", CString());
  EXPECT_NE(FindAlertBox(QStringLiteral(u"차단된 사용자를 제외하고 쪽지창을 여시겠습니까?"), parent_.GetSafeHwnd()), nullptr);
  // The one chat is the call made before the blocks were stored. Both later commands are still
  // waiting for an answer and have opened nothing.
  EXPECT_EQ(chats.size(), 1u);
  EXPECT_TRUE(notes.empty());

  // The unanswered questions are closed first. After that the openers, which refer to the local
  // vectors, the main window handle and the alert creator are withdrawn from their global places.
  for (IOpenFrame* box : OpenFrameWindows()) ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
  InstallWindowOpeners({});
  CMessengerMgr::GetInstance().SetMainWnd(0);
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
}

// The notes of a user: the note tab is told its list by code, which the first generation
// reads, and by a caption the second reads while the send lasts; nothing is left on the heap.
class NoteTabRecorder : public CWnd {
 public:
  std::vector<std::pair<CString, LPARAM>> lists;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The caption is a pointer to the sender's string and is valid only during the send, so a copy
    // is stored together with the list code from lParam.
    if (message == UM_NOTE_TAB_SELECT_LIST) lists.emplace_back(*reinterpret_cast<const CString*>(wParam), lParam);
    if (message == UM_NOTE_TAB_SEARCH_SENDER) qv::TakePosted<UserIdsAndNames>(wParam);  // the user, the tab's to take
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(TreeMenusTest, NotesOfAUserTellTheNoteTabItsListByCodeAndCaption) {
  NoteTabRecorder notes;
  ASSERT_TRUE(notes.CreateEx(0, QStringLiteral("QvNoteTabRecorder"), QStringLiteral("notes"), WS_POPUP,
                             CRect(0, 0, 10, 10), nullptr, 0));
  // Registers the recorder as the note tab, so the commands below send their messages to it. It is
  // unregistered again before its window is destroyed, so no handle to a dead window stays behind.
  SetNoteTabWindow(notes.GetSafeHwnd());
  CUTreeView& tree = MakeBuddyList();
  tree.SelectRow(Row(tree, "lee"));
  tree.UserCommands().RunUserCommand(treemenu::kNotesFromUser, "lee", CString());
  tree.UserCommands().RunUserCommand(treemenu::kNotesToUser, "lee", CString());
  // Each command must tell the tab exactly once. The size is asserted before the entries are
  // indexed; received notes come with code 4 and sent notes with code 8.
  ASSERT_EQ(notes.lists.size(), 2u);
  EXPECT_EQ(notes.lists[0], std::make_pair(CString(QStringLiteral(u"받은쪽지")), LPARAM(4)));
  EXPECT_EQ(notes.lists[1], std::make_pair(CString(QStringLiteral(u"보낸쪽지")), LPARAM(8)));
  SetNoteTabWindow(0);
  notes.DestroyWindow();
}

}  // namespace
