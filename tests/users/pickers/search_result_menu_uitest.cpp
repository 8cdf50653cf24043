// The check-box search result lists' row menus and what their items start: the first
// generation's items by the client's and the server's switches, each item's effect on
// a recording parent, main window, main view and note tab, on the block list and at a
// telephony service on loopback; the ClickToCall key by both phone states; the second
// generation's menu (no right-click menu, the call sub-menu's order, its calls and
// their answers); and files dropped onto a user row.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <functional>
#include <memory>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/chat_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/note_tab_messages.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/tab_menu_records.h"
#include "common/tree_menu_services.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "mainview/main_view_messages.h"
#include "org/tree_messages.h"
#include "platform/menu.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "storage/scheme_version.h"
#include "support/call_service_fixture.h"
#include "support/config_table.h"
#include "support/files_taking_chat.h"
#include "support/fixed_font.h"
#include "ui/list/list_drop_target.h"
#include "ui/list/list_fixture.h"
#include "ui/list/list_scroll_view.h"
#include "platform/draw/memory_dc.h"
#include "users/pickers/search_result2.h"
#include "users/pickers/search_result_check_box.h"
#include "users/pickers/search_result_menu_items.h"

namespace {

using namespace searchmenu;

// What a shown menu offered: the command ids in order (sub-menus' items in place) and
// the greyed ones.
struct ShownMenu {
  std::vector<UINT> items;
  std::vector<UINT> greyed;
};

// Walks the actions depth first. An action that holds a sub-menu is not recorded itself; its items
// are appended where it stands, so one flat list shows the whole order.
void ReadMenu(QMenu* menu, ShownMenu& shown) {
  for (QAction* action : menu->actions()) {
    if (action->menu() != nullptr) {
      ReadMenu(action->menu(), shown);
      continue;
    }
    // An action without data gives 0 here, because toUInt of an empty QVariant is 0; a command id
    // must therefore be nonzero to be seen.
    const UINT id = action->data().toUInt();
    if (id == 0) continue;  // the title or a line
    shown.items.push_back(id);
    if (!action->isEnabled()) shown.greyed.push_back(id);
  }
}

// Replaces what a menu item can reach with something that records: the openers and services push a
// line into done_, the calls go to calls_ on loopback, and four RecordingParent windows keep the
// messages sent to them. A case sets its switches with Settings, builds a list with MakeList,
// opens a menu with RowMenu and then reads those records.
class SearchMenuTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    savedSite_ = qv::SiteValues().Get();
    savedProfile_ = qv::SiteProfile().Get();
    qv::SiteValues().With([](SiteEditionValues& v) { v.defaultFontFace = qvtest::kFixedFace; });
    SetMyUserId("kim");
    SetSiteCode(CString());
    ClearIniValueCache();
    ASSERT_TRUE(UpgradeSchema(DatabaseInterface::GetInstance()));
    InstallConfigTableAccess(Store());
    Switches().useUc.store(0);
    functionBits_ = CMessengerMgr::GetInstance().GetMainFunctionBits();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    // Names and positions; pieces 3 the office number, 4 the e-mail, 5 the mobile,
    // 22 to 24 the three phones of the second generation.
    Know("kim", u"김민수#과장#개발팀#1001#kim@q.kr#01011110000", "1");
    Know("lee", u"이서연#대리#개발팀#1002#lee@q.kr#01022220000", "1");
    Know("park", u"박지훈#사원#개발팀#1003#park@q.kr#01033330000", "1");
    ASSERT_TRUE(parent_.Make(400, 400));
    ASSERT_TRUE(mainWindow_.Make(10, 10));
    ASSERT_TRUE(mainView_.Make(10, 10));
    ASSERT_TRUE(noteTab_.Make(10, 10));
    CMessengerMgr::GetInstance().SetMainWnd(mainWindow_.GetSafeHwnd());
    SetMainViewWindow(mainView_.GetSafeHwnd());
    SetNoteTabWindow(noteTab_.GetSafeHwnd());
    // Questions come up as plain alert windows, which the tests find with FindAlertBox by their
    // text and owner and answer with a WM_COMMAND.
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    WindowOpeners openers;
    // No window is opened and a null handle is returned; the line in done_ is the evidence, such
    // as "chat kim,lee" for two users.
    openers.openTalkWithUsers = [this](const CString& ids, const CString&, int) {
      done_.push_back("chat " + ids);
      return HWND(0);
    };
    openers.openNoteWindow = [this](const OPEN_MESSAGE_PARAM& note) {
      done_.push_back("note " + note.recipientIds.join(',') + " kind " + QString::number(note.ModeValue()) + " files " +
                      QString::number(note.attachPaths.size()));
      // The whole parameter is kept besides the line, because the drop test compares the paths
      // themselves, of which the line gives only the number.
      notes_.push_back(note);
      return HWND(0);
    };
    openers.showUserDetail = [this](const CString& id) {
      done_.push_back("details " + id);
      return HWND(0);
    };
    InstallWindowOpeners(openers);
    TreeMenuServices services;
    services.createConference = [this](HWND, const CStringArray& ids, int layout) {
      done_.push_back("conference " + ids.join(',') + " layout " + QString::number(layout));
      return HWND(0);
    };
    InstallTreeMenuServices(services);
    // The arg call puts the port of calls_ into %1; the fields in angle brackets are filled when a
    // call is made, so one from kim to lee arrives as called=1002&calling=1001.
    Store().SetConfigValue("CALLING_URL",
                           QStringLiteral("http://127.0.0.1:%1/uc/call?called=<CALLED>&calling=<CALLING>")
                               .arg(calls_.Port()));
    Store().SetConfigValue("TRANSFER_URL",
                           QStringLiteral("http://127.0.0.1:%1/uc/transfer?todevice=<TODEVICE>&fromdevice=<FROMDEVICE>")
                               .arg(calls_.Port()));
  }
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    qv::ResetKeyStates();
    // Boxes a case left unanswered are closed while the list and main window that own them still
    // exist; the pump then lets work posted by the closing run.
    for (IOpenFrame* box : OpenFrameWindows()) ::SendMessage(box->GetFrameHwnd(), WM_CLOSE, 0, 0);
    listtest::PumpFor(10);
    // The openers and services capture this, so they must be uninstalled before the fixture goes
    // away.
    InstallWindowOpeners({});
    InstallTreeMenuServices({});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    list_.reset();
    list2_.reset();
    listtest::PumpFor(10);
    ForgetSent();
    SetMainViewWindow(0);
    SetNoteTabWindow(0);
    CMessengerMgr::GetInstance().SetMainWnd(0);
    CMessengerMgr::GetInstance().SetMainFunctionBits(functionBits_);
    Switches().useUc.store(0);
    SetConfigTableAccess(ConfigTableAccess{});
    ClearIniValueCache();
    qv::SiteValues().Set(savedSite_);
    qv::SiteProfile().Set(savedProfile_);
    qvtest::SkinnedUiTest::TearDown();
  }
  static CDBEmulator& Store() { return CDBEmulator::GetInstance(); }
  static void Know(const char* id, const char16_t* info, const char* phone) {
    User user;
    user.id = id;
    user.partId = "D100";
    user.info = QString::fromUtf16(info);
    user.status = "1";
    user.phoneStatus = phone;
    user.tooltip = QStringLiteral("tip");
    Store().Directory().PutUser(user);
  }
  // Gives the cached user itself, not a copy, so a case can change a phone state in place. The id
  // must have been put in with Know, because the found pointer is dereferenced.
  static User& Cached(const char* id) { return *Store().FindUser(id); }
  // The recording windows store wParam and lParam as plain numbers, while some messages carry an
  // object the receiver must take over. TakePosted takes those objects back before the records are
  // dropped. A pointer read from a Sent copied earlier is invalid after this call, so tests look
  // at payloads first.
  void ForgetSent() {
    for (listtest::RecordingParent* window : {&parent_, &noteTab_, &mainView_}) {
      for (const listtest::Sent& s : window->Of(UM_USER_CHECK_CHANGED)) qv::TakePosted<CString>(s.wParam);
      for (const listtest::Sent& s : window->Of(UM_SET_CURRENT_USER)) qv::TakePosted<CString>(s.wParam);
      for (const listtest::Sent& s : window->Of(UM_TREE_ADD_USERS)) qv::TakePosted<UserIdsAndNames>(s.wParam);
      // The main view's rooms search and the note tab's sender search share the number.
      static_assert(UM_SEARCH_ROOMS_WITH_USER == UM_NOTE_TAB_SEARCH_SENDER);
      // One line serves both windows because the two numbers are equal; if they differed, the
      // assert above would stop the build rather than let the main view's payloads stay untaken.
      for (const listtest::Sent& s : window->Of(UM_NOTE_TAB_SEARCH_SENDER)) qv::TakePosted<UserIdsAndNames>(s.wParam);
      window->Forget();
    }
    // The remote-control boxes answer the main window, which owns the reply lists.
    for (const listtest::Sent& s : mainWindow_.Of(UM_PEER_ANSWER))
      qv::TakePosted<CStringArray>(s.lParam);
    mainWindow_.Forget();
  }
  // The settings a case starts from: every switch the menus read at its default.
  void Settings(const std::vector<std::pair<const char*, const char*>>& client,
                const std::vector<std::pair<const char*, const char*>>& config) {
    // Defaults are written first and the case's values over them, so a CALL_QUESTION given as N
    // replaces the Y from here and does not leak into the next call of Settings. useUc, the
    // function bits and the site profile are not touched; a test sets those itself.
    for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{{"USE_MAIL_MENU", "N"},
                                                                                      {"USE_VIDEO", "N"},
                                                                                      {"USE_BLOCK_MENU", "N"},
                                                                                      {"USE_REMOTE", ""},
                                                                                      {"USE_TRANSFER", "Y"},
                                                                                      {"CALL_QUESTION", "Y"}})
      folders_.Installed("Client.ini", "CLIENT", key, value);
    for (const char* key : {"SMS_SUPPORT", "SMS_SELECT_TYPE", "USE_UC_MOBILE", "USE_CRATEVIEW", "REMOTE_MANAGER_LIST",
                            "USE_DIVERTCALL", "PHONELABEL", "USE_CALL_PHONE_WITHOUT_CONDITIONS"})
      Store().SetConfigValue(key, CString());
    for (const auto& [key, value] : client) folders_.Installed("Client.ini", "CLIENT", key, value);
    for (const auto& [key, value] : config) Store().SetConfigValue(key, value);
    ClearIniValueCache();
  }
  // A file of the size given in the test's folder, for the drops' size checks.
  CString FileOfSize(const char* name, qint64 size) {
    const CString path = folders_.Path(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.resize(size);
    return path;
  }

  // A second call destroys the list made before, so a reference returned earlier is dead from then
  // on. Rows are kim 0, lee 1 and park 2, the numbers the tests pass to RowMenu.
  CSearchResultCheckBox& MakeList(BOOL dropTarget = FALSE) {
    list_ = std::make_unique<CSearchResultCheckBox>();
    EXPECT_TRUE(list_->Create(QStringLiteral(u"검색 결과 리스트"), CRect(0, 0, 400, 300), &parent_, 1007,
                              RGB(255, 255, 255), CString(), TRUE, dropTarget, FALSE, TRUE, 16));
    list_->OnInitialUpdate();
    for (const char* id : {"kim", "lee", "park"}) list_->AddUserRow(Cached(id), id);
    return *list_;
  }
  // The menu of the row, shown through the skinned menu; `choose` 0 closes it.
  ShownMenu RowMenu(CCheckedSearchList& list, int row, UINT choose, bool byKey = false) {
    ShownMenu shown;
    // The hook stands in for the user: it reads the menu and then triggers the chosen item or
    // closes the menu. An id that is not in the menu leaves chosen null and just closes it, so the
    // caller's own expectation has to catch that.
    qv::SetPopupMenuHook([&](QMenu* menu) {
      ReadMenu(menu, shown);
      QAction* chosen = choose != 0 ? qv::FindMenuAction(menu, choose) : nullptr;
      // A greyed item fails the test without ending it and the menu is closed, so no case passes
      // by choosing something the user could not.
      if (chosen != nullptr && !chosen->isEnabled()) {
        ADD_FAILURE() << "item " << choose << " is greyed";
        chosen = nullptr;
      }
      if (chosen != nullptr) {
        chosen->trigger();
      } else {
        menu->close();
      }
    });
    // The second generation shows its menu by key, not by right click. The key acts on the current
    // row, which is why the row is set first; the right click names its row in wParam.
    if (byKey) {
      list.SetCurrentRow(row);
      list.OnListKeyDown(93);  // the Applications key
    } else {
      list.SendMessage(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), MAKELPARAM(10, 10));
    }
    listtest::PumpFor(20);
    // The hook refers to locals and parameters of this call, so it must not stay installed after
    // the return.
    qv::SetPopupMenuHook(nullptr);
    return shown;
  }
  // Each call returns the requests that came in since the last one and moves the mark, so a call
  // whose result is ignored discards what is pending. The line is cut at &date= because the rest
  // would differ from run to run; a line without it stays whole, as find gives npos.
  std::vector<std::string> NewCallLines() {
    const std::vector<std::string> all = calls_.Lines();
    std::vector<std::string> fresh;
    for (size_t i = calls_seen_; i < all.size(); ++i) fresh.push_back(all[i].substr(0, all[i].find("&date=")));
    calls_seen_ = all.size();
    return fresh;
  }

  qvtest::FakeCallService calls_;
  size_t calls_seen_ = 0;
  listtest::RecordingParent parent_, mainWindow_, mainView_, noteTab_;
  std::unique_ptr<CSearchResultCheckBox> list_;
  std::unique_ptr<CSearchResultCheckBox2> list2_;
  std::vector<CString> done_;
  std::vector<OPEN_MESSAGE_PARAM> notes_;
  SiteEditionValues savedSite_;
  SiteProfileValues savedProfile_;
  int functionBits_ = 0;
};

TEST_F(SearchMenuTest, TheFirstGenerationsItemsFollowTheSwitchesAndTheUsers) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> client, config;
    std::function<void()> more;
    int row;
    bool twoChecked;
    std::vector<UINT> items, greyed;
  };
  // The default menu for one user. With two users checked, the rooms and notes searches drop out
  // and remote control stays but is greyed.
  const std::vector<UINT> one{kTalk, kNote, kRemoteControl, kDetails, kAddToBuddies, kSelectAll, kRoomsWithUser,
                              kNotesFromUser};
  const Case cases[] = {
      {"defaults, one user", {}, {}, {}, 1, false, one, {}},
      {"defaults, the row among two checked users",
       {},
       {},
       {},
       1,
       true,
       {kTalk, kNote, kRemoteControl, kDetails, kAddToBuddies, kSelectAll},
       {kRemoteControl}},
      {"every item switched on",
       {{"USE_MAIL_MENU", "Y"}, {"USE_VIDEO", "Y"}, {"USE_BLOCK_MENU", "Y"}},
       {{"SMS_SUPPORT", "Y"}, {"USE_CRATEVIEW", "Y"}},
       [] {
         qv::SiteProfile().With([](SiteProfileValues& v) { v.treeRemoteSupport = 1; });
         CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE |
                                                          MAIN_FUNCTION_VIDEO);
       },
       1,
       false,
       {kTalk, kNote, kMail, kSms, kVideoChat, kRemoteSupport, kRemoteControl, kDetails, kAddToBuddies, kBlockChat,
        kBlockNote, kSelectAll, kCrateview, kVideoConference, kAudioConference, kRoomsWithUser, kNotesFromUser},
       {}},
      {"SMS for one user at a time",
       {},
       {{"SMS_SUPPORT", "Y"}, {"SMS_SELECT_TYPE", "SINGLE"}},
       {},
       1,
       true,
       {kTalk, kNote, kSms, kRemoteControl, kDetails, kAddToBuddies, kSelectAll},
       {kSms, kRemoteControl}},
      {"telephony: the office call and transfer items, both phones free",
       {},
       {},
       [] { Switches().useUc.store(1); },
       1,
       false,
       {kTalk, kNote, kRemoteControl, kOfficeCall, kTransferOffice, kDetails, kAddToBuddies, kSelectAll, kRoomsWithUser,
        kNotesFromUser},
       {kTransferOffice}},
      {"telephony with mobiles: both sub-menus, the own phone busy",
       {},
       {{"USE_UC_MOBILE", "Y"}},
       [] {
         // With the own phone at 3 the greying turns round: both call items are greyed, while the
         // transfer items can be chosen. In the case before, with the phone free, it was the
         // office transfer that was greyed.
         Switches().useUc.store(1);
         Cached("kim").phoneStatus = "3";
       },
       1,
       false,
       {kTalk, kNote, kRemoteControl, kOfficeCall, kMobileCall, kTransferOffice, kTransferMobile, kDetails,
        kAddToBuddies, kSelectAll, kRoomsWithUser, kNotesFromUser},
       {kOfficeCall, kMobileCall}},
      {"telephony, the other phone busy and no transfers",
       {{"USE_TRANSFER", "N"}},
       {{"USE_UC_MOBILE", "Y"}},
       [] {
         Switches().useUc.store(1);
         // A busy phone at the other end greys both calls as well, and USE_TRANSFER N removes the
         // transfer items instead of greying them.
         Cached("lee").phoneStatus = "2";
       },
       1,
       false,
       {kTalk, kNote, kRemoteControl, kOfficeCall, kMobileCall, kDetails, kAddToBuddies, kSelectAll, kRoomsWithUser,
        kNotesFromUser},
       {kOfficeCall, kMobileCall}},
      {"no remote control, no chats or notes",
       {{"USE_REMOTE", "N"}},
       {},
       [] { CMessengerMgr::GetInstance().SetMainFunctionBits(0); },
       1,
       false,
       {kDetails, kAddToBuddies, kSelectAll, kRoomsWithUser, kNotesFromUser},
       {}},
      {"remote control only for the listed managers", {}, {{"REMOTE_MANAGER_LIST", "choi,jung"}}, {}, 1, false,
       {kTalk, kNote, kDetails, kAddToBuddies, kSelectAll, kRoomsWithUser, kNotesFromUser}, {}},
      {"the own row: no blocking and no calls",
       {{"USE_BLOCK_MENU", "Y"}},
       {},
       [] { Switches().useUc.store(1); },
       0,
       false,
       {kTalk, kNote, kRemoteControl, kOfficeCall, kTransferOffice, kDetails, kAddToBuddies, kBlockChat, kBlockNote,
        kSelectAll, kRoomsWithUser, kNotesFromUser},
       {kOfficeCall, kTransferOffice, kBlockChat, kBlockNote}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings(c.client, c.config);
    // These lines undo what an earlier case's more changed, so one case does not colour the next.
    // The case's own more has to run after them, or they would wipe out its changes.
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    qv::SiteProfile().Set(savedProfile_);
    Switches().useUc.store(0);
    for (const char* id : {"kim", "lee"}) Cached(id).phoneStatus = "1";
    if (c.more) c.more();
    CSearchResultCheckBox& list = MakeList();
    if (c.twoChecked) {
      list.AddPresetChecked("lee", "lee", FALSE);
      list.AddPresetChecked("park", "park", FALSE);
    }
    const ShownMenu shown = RowMenu(list, c.row, 0);
    EXPECT_EQ(shown.items, c.items);
    EXPECT_EQ(shown.greyed, c.greyed);
  }
}

TEST_F(SearchMenuTest, EachFirstGenerationItemDoesWhatItSays) {
  Settings({{"USE_BLOCK_MENU", "Y"}, {"CALL_QUESTION", "N"}}, {});
  Switches().useUc.store(1);
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE | MAIN_FUNCTION_VIDEO);
  struct Case {
    UINT item;
    std::vector<CString> done;      // openers and services
    std::vector<std::string> calls; // the telephony service's requests
    const char* myPhone = "1";      // a call is passed on only while the own phone is busy
  };
  // The numbers come from piece 3 of the info strings: 1002 is lee's, 1001 kim's. For a transfer
  // the same pair travels as todevice and fromdevice, and the own phone must be at 3, since
  // RowMenu fails on a greyed item.
  const Case cases[] = {
      {kTalk, {"chat lee"}, {}},
      {kNote, {"note lee kind 2 files 0"}, {}},
      {kDetails, {"details lee"}, {}},
      {kOfficeCall, {}, {"GET /uc/call?called=1002&calling=1001"}},
      {kTransferOffice, {}, {"GET /uc/transfer?todevice=1002&fromdevice=1001"}, "3"},
      {kVideoConference, {"conference lee layout 1"}, {}},
      {kAudioConference, {"conference lee layout 4"}, {}},
  };
  CSearchResultCheckBox& list = MakeList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // Changed on the cached user while the list stays the same; the menu goes by the state at the
    // time it opens, so the list need not be built again.
    Cached("kim").phoneStatus = c.myPhone;
    done_.clear();
    NewCallLines();
    RowMenu(list, 1, c.item);
    EXPECT_EQ(done_, c.done);
    EXPECT_EQ(NewCallLines(), c.calls);
  }
  Cached("kim").phoneStatus = "1";

  // Adding to the buddy list asks the parent; the user's lists go to the main view
  // and the note tab.
  ForgetSent();
  RowMenu(list, 1, kAddToBuddies);
  // A copy of the records; their wParam still points at the payload, which lives until the next
  // ForgetSent.
  std::vector<listtest::Sent> added = parent_.Of(UM_TREE_ADD_USERS);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(reinterpret_cast<const UserIdsAndNames*>(added[0].wParam)->ids, "lee");
  RowMenu(list, 1, kRoomsWithUser);
  ASSERT_EQ(mainView_.Of(UM_SEARCH_ROOMS_WITH_USER).size(), 1u) << "the chat tab's search goes through the main view";
  EXPECT_EQ(reinterpret_cast<const UserIdsAndNames*>(mainView_.Of(UM_SEARCH_ROOMS_WITH_USER)[0].wParam)->ids, "lee");
  ASSERT_EQ(mainView_.Of(UM_SELECT_TAB).size(), 1u);
  EXPECT_EQ(mainView_.Of(UM_SELECT_TAB)[0].wParam, 1010u);
  // The notes search selects a main tab too, so without this the count of UM_SELECT_TAB would be
  // two.
  ForgetSent();
  RowMenu(list, 1, kNotesFromUser);
  ASSERT_EQ(mainView_.Of(UM_SELECT_TAB).size(), 1u);
  EXPECT_EQ(mainView_.Of(UM_SELECT_TAB)[0].wParam, 1012u);
  ASSERT_EQ(noteTab_.Of(UM_SELECT_TAB).size(), 1u);
  EXPECT_EQ(noteTab_.Of(UM_SELECT_TAB)[0].lParam, 4) << "the received notes";
  ASSERT_EQ(noteTab_.Of(UM_NOTE_TAB_SEARCH_SENDER).size(), 1u);
  EXPECT_EQ(reinterpret_cast<const UserIdsAndNames*>(noteTab_.Of(UM_NOTE_TAB_SEARCH_SENDER)[0].wParam)->ids, "lee");
  ForgetSent();

  // Remote control asks in a box of the main window, whose answer goes there.
  RowMenu(list, 1, kRemoteControl);
  EXPECT_NE(FindAlertBox(QStringLiteral(u"대상자 : 이서연 [대리]\t상대방에게\n원격제어를 요청하시겠습니까?"),
                         mainWindow_.GetSafeHwnd()),
            nullptr);
  // Row 0 is kim himself: the item can be chosen, but a notice comes up in place of the question.
  RowMenu(list, 0, kRemoteControl);
  EXPECT_NE(FindAlertBox(QStringLiteral(u"내 자신에게는 사용할 수 없습니다."), mainWindow_.GetSafeHwnd()), nullptr);

  // Blocking, then unblocking the one blocked user.
  RowMenu(list, 1, kBlockChat);
  EXPECT_TRUE(Store().IsBlockedUser("T", "lee"));
  EXPECT_FALSE(Store().IsBlockedUser("M", "lee"));
  // The same command toggles: lee is now blocked for chats, so the second run lifts the block. T
  // marks chat blocks and M note blocks; the check of M after the first run shows that the two are
  // kept apart.
  RowMenu(list, 1, kBlockChat);
  EXPECT_FALSE(Store().IsBlockedUser("T", "lee"));
  // Several users: each not yet blocked, never oneself.
  list.AddPresetChecked("lee", "lee", FALSE);  // the first one is not oneself: the items stay
  list.AddPresetChecked("kim", "kim", FALSE);
  list.AddPresetChecked("park", "park", FALSE);
  // Park is blocked already, so the selection is mixed. With a mixed selection the command blocks
  // rather than toggles: lee is added, park stays blocked and kim is passed over.
  Store().InsertBlockUser("M", {"park"}, {"park"});
  RowMenu(list, 1, kBlockNote);
  EXPECT_FALSE(Store().IsBlockedUser("M", "kim"));
  EXPECT_TRUE(Store().IsBlockedUser("M", "lee"));
  EXPECT_TRUE(Store().IsBlockedUser("M", "park"));
  list.ClearChecked();

  // Select all checks every row.
  RowMenu(list, 1, kSelectAll);
  EXPECT_EQ(list.CheckedIds(), (CStringArray{"kim", "lee", "park"}));
}

TEST_F(SearchMenuTest, TheClickToCallKeyCallsOrPassesTheCallOnByBothPhones) {
  Settings({{"CALL_QUESTION", "N"}}, {});
  struct Case {
    const char* what;
    const char* mine;
    const char* theirs;
    int useUc;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"both free: a call", "1", "1", 1, {"GET /uc/call?called=1002&calling=1001"}},
      {"own phone busy: the call passed on", "3", "1", 1, {"GET /uc/transfer?todevice=1002&fromdevice=1001"}},
      {"the other phone busy: nothing", "1", "2", 1, {}},
      {"without telephony the key is not bound", "1", "1", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before the list is made, so that the list has this case's value from the start,
    // including whether the key is bound.
    Switches().useUc.store(c.useUc);
    Cached("kim").phoneStatus = c.mine;
    Cached("lee").phoneStatus = c.theirs;
    CSearchResultCheckBox& list = MakeList();
    list.SetCurrentRow(1);
    NewCallLines();
    // The list reads Ctrl from the noted key states, so the key is put down by hand before C is
    // delivered. It is reset right after, or Ctrl would still count as held in the next case.
    qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
    list.OnListKeyDown('C');
    qv::ResetKeyStates();
    EXPECT_EQ(NewCallLines(), c.calls);
  }
}

// Each cached user's office phone state follows the first line of his row; the hand
// shows over one that can be called, and a click on it calls (never the own one).
TEST_F(SearchMenuTest, ThePhoneStatesAfterTheFirstLineAreHitTestedAndCalled) {
  Settings({{"CALL_QUESTION", "N"}}, {});
  Switches().useUc.store(1);
  Cached("park").phoneStatus = "2";
  CSearchResultCheckBox& list = MakeList();
  // Areas are recorded while the rows are drawn, which is why a redraw comes before each look at
  // them.
  list.redraw();
  EXPECT_TRUE(list.PhoneAreas().empty()) << "without the phone-presence flag";
  list.SetPhonePresence(TRUE);
  list.redraw();
  const std::vector<CSearchResultCheckBox::PHONE_AREA> areas = list.PhoneAreas();
  ASSERT_EQ(areas.size(), 3u);
  const CRect checks = list.CheckAreas()[1].rect;
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(areas[row].id, list.RowUserId(row));
    EXPECT_GE(areas[row].rect.top, row * 50);
    EXPECT_LE(areas[row].rect.bottom, row * 50 + 50);
    EXPECT_GT(areas[row].rect.left, 60) << "after the photo and the text";
    EXPECT_LT(areas[row].rect.right, checks.left);
  }
  const CRect lee = areas[1].rect;
  struct Hit {
    CPoint point;
    const char* user;
  };
  // The area takes in its left and top edges but not the right one, as CRect does: a point at
  // lee.right misses, and so does one a pixel above the top.
  const Hit hits[] = {{lee.CenterPoint(), "lee"},
                      {CPoint(lee.left, lee.top), "lee"},
                      {CPoint(lee.right, lee.CenterPoint().y), ""},
                      {CPoint(lee.CenterPoint().x, lee.top - 1), ""},
                      {CPoint(20, lee.CenterPoint().y), ""}};
  for (const Hit& h : hits) EXPECT_EQ(list.PhoneAreaUserAt(h.point), h.user) << h.point.x << "," << h.point.y;

  // The hand over a free phone, not over a busy one.
  const HCURSOR hand = LoadCursor(nullptr, IDC_HAND);
  for (const auto& [area, handShown] : {std::pair{areas[1].rect, true}, std::pair{areas[2].rect, false}}) {
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    list.SendMessage(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(area.CenterPoint().x),
                     static_cast<LPARAM>(area.CenterPoint().y));
    EXPECT_EQ(::GetCursor() == hand, handShown);
  }
  // Clicks: lee is called; park (busy) and the own phone are not.
  NewCallLines();
  // The own phone comes last. One request after three clicks, the one to 1002, shows that the
  // other two sent none. The message takes x in wParam and y in lParam, not a packed point.
  for (int row : {1, 2, 0})
    list.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(areas[row].rect.CenterPoint().x),
                     static_cast<LPARAM>(areas[row].rect.CenterPoint().y));
  EXPECT_EQ(NewCallLines(), std::vector<std::string>{"GET /uc/call?called=1002&calling=1001"});
  EXPECT_TRUE(list.CheckedIds().isEmpty()) << "a phone's click checks nobody";
}

TEST_F(SearchMenuTest, TheSecondGenerationsMenuComesWithTheKeysAndCallsTheChosenNumber) {
  // Phones 1 and 2 of ten digits and phone 3 of seven: one pass puts phone 3 second.
  User& lee = Cached("lee");
  // Lee's info has six pieces, so it is padded with empty ones up to 25 to make index 24 valid
  // before the three phones are set.
  QStringList pieces = lee.info.split('#');
  while (pieces.size() < 25) pieces << CString();
  pieces[22] = "0255501002";
  pieces[23] = "0255502002";
  pieces[24] = "5553002";
  lee.info = pieces.join('#');
  lee.phoneStatus3 = "2";
  Settings({}, {});
  list2_ = std::make_unique<CSearchResultCheckBox2>();
  ASSERT_TRUE(list2_->Create(QStringLiteral(u"검색 결과 리스트"), CRect(0, 0, 400, 300), &parent_, 1007,
                             RGB(255, 255, 255), CString(), TRUE, FALSE, FALSE, TRUE, 16));
  list2_->OnInitialUpdate();
  // Rows are added after lee.info has been changed, because the list is handed the info string
  // here and not the cached user.
  for (const char* id : {"kim", "lee"}) list2_->AddUserRow(id, Cached(id).info, "tip", "", "", "");
  CSearchResultCheckBox2& list = *list2_;

  EXPECT_TRUE(RowMenu(list, 1, 0).items.empty()) << "a right click opens no menu";
  ForgetSent();
  const ShownMenu shown = RowMenu(list, 1, 0, true);
  // 90000 to 90002 stand for phones 1 to 3 and 90003 for the mobile, so this order reads phone 1,
  // phone 3, phone 2, mobile.
  EXPECT_EQ(shown.items, (std::vector<UINT>{90000, 90002, 90001, 90003, kNote, kTalk, kDetails, kRemoteControl,
                                            kAddToBuddies}));
  EXPECT_EQ(parent_.Of(UM_SET_CURRENT_USER).size(), 1u) << "fewer than two checked: the row becomes current";

  // A seven-digit line that is not free is refused; another asks first, and OK dials.
  RowMenu(list, 1, 90002, true);
  EXPECT_NE(FindAlertBox(QStringLiteral(u"사용 가능한 상태가 아닙니다."), list.GetSafeHwnd()), nullptr);
  NewCallLines();
  RowMenu(list, 1, 90000, true);
  const CString question = QStringLiteral(u"대상자 : 이서연 [대리]\t상대방에게\n전화를 거시겠습니까?");
  // The question is owned by the list, which acts on the answer; the click on OK is imitated with
  // the button's WM_COMMAND to the box.
  IOpenFrame* box = FindAlertBox(question, list.GetSafeHwnd());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(NewCallLines().empty()) << "nothing dialled before the answer";
  ::SendMessage(box->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), BN_CLICKED), 0);
  listtest::PumpFor(20);
  EXPECT_EQ(NewCallLines(), std::vector<std::string>{"GET /uc/call?called=0255501002&calling=1001"});
  // Answers that are not OK, or not of three fields, dial nothing.
  qv::SendOwnedInLParam(list.GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(CStringArray{"Call", "lee", "0255501002"}));
  // The two answers try one guard each: the first has all three fields but wParam 0 for not OK,
  // the second is OK but lacks the number. The arrays are handed over to the list.
  qv::SendOwnedInLParam(list.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"Call", "lee"}));
  EXPECT_TRUE(NewCallLines().empty());

  // CALL_QUESTION "N" dials the mobile at once; "사용자 추가" names the user with his position.
  Settings({{"CALL_QUESTION", "N"}}, {});
  RowMenu(list, 1, 90003, true);
  EXPECT_EQ(NewCallLines(), std::vector<std::string>{"GET /uc/call?called=01022220000&calling=1001"});
  ForgetSent();
  RowMenu(list, 1, kAddToBuddies, true);
  const std::vector<listtest::Sent> added = parent_.Of(UM_TREE_ADD_USERS);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(reinterpret_cast<const UserIdsAndNames*>(added[0].wParam)->names, QStringLiteral(u"이서연 대리"));

  // With two checked users the remote-control item goes and the row is not made current.
  list.AddPresetChecked("kim", "kim", FALSE);
  list.AddPresetChecked("lee", "lee", FALSE);
  ForgetSent();
  const ShownMenu two = RowMenu(list, 1, kTalk, true);
  EXPECT_EQ(std::count(two.items.begin(), two.items.end(), kRemoteControl), 0);
  EXPECT_TRUE(parent_.Of(UM_SET_CURRENT_USER).empty());
  EXPECT_EQ(done_, std::vector<CString>{"chat kim,lee"});
}

// The plain second-generation list's buttons: a phone's button asks with CALLED_MESSAGE
// naming both extensions and OK dials it; a seven-digit line that is not free is
// refused; the own row's buttons call nobody; with telephony a mobile button dials
// the mobile (at once with CALL_QUESTION "N").
// The plain list's right click keeps a selection of several rows it hits and acts on
// those users; on a row outside it the row alone is selected. The check-box list's
// right click never changes the checks.
TEST_F(SearchMenuTest, APlainListsRightClickKeepsTheSelectionItHits) {
  // This list is a local, so the fixture's TearDown does not know it; it is destroyed at the end
  // of the test while parent_ still exists.
  CSearchResult list;
  ASSERT_TRUE(list.CreateResultList(CRect(0, 0, 400, 300), &parent_, 1007, FALSE));
  list.OnInitialUpdate();
  for (const char* id : {"kim", "lee", "park"}) list.AddUserRow(Cached(id), id);
  // With Ctrl held each UM_LIST_SELECT adds its row, so rows 0 and 1 end up selected together.
  for (int row : {0, 1}) {
    qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
    list.SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
    qv::NoteKeyUp(VK_CONTROL, qv::KeySide::kLeft);
  }
  RowMenu(list, 1, kTalk);
  EXPECT_EQ(list.GetSelectedRows().size(), 2u);
  EXPECT_EQ(done_, std::vector<CString>{"chat kim,lee"});
  // Park's row is outside the selection, so it replaces it; choosing nothing shows that the right
  // click itself does this, not a command.
  RowMenu(list, 2, 0);
  EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{2});
  EXPECT_EQ(list.CheckedIds(), CStringArray{"park"});

  CSearchResultCheckBox& boxes = MakeList();
  boxes.AddPresetChecked("lee", "lee", FALSE);
  RowMenu(boxes, 2, 0);
  EXPECT_EQ(boxes.CheckedIds(), CStringArray{"lee"});
  list.DestroyWindow();
}

TEST_F(SearchMenuTest, TheSecondGenerationsCallButtonsCallTheirNumbers) {
  User& lee = Cached("lee");
  QStringList pieces = lee.info.split('#');
  while (pieces.size() < 25) pieces << CString();
  // Piece 24 stays empty, so lee has two phone buttons: a ten-digit one, and a seven-digit one
  // that phoneStatus2 marks as not free.
  pieces[22] = "0255501002";
  pieces[23] = "5553002";
  lee.info = pieces.join('#');
  lee.phoneStatus2 = "2";
  // The placeholders become the two numbers and the BR mark a line break, which gives 1001 ->
  // 0255501002 and a question mark on the next line.
  Settings({{"CALLED_MESSAGE", "<CALLING_USER> -> <CALLED_USER><BR>?"}}, {});
  CSearchResult2 list;
  ASSERT_TRUE(list.CreateResultList(CRect(0, 0, 500, 300), &parent_, 1007, FALSE));
  list.OnInitialUpdate();
  for (const char* id : {"kim", "lee"}) ASSERT_TRUE(list.AddUserRow(id, Cached(id).info, "tip", "", "", ""));
  // The buttons' rectangles are recorded while a row is drawn, so both rows are painted into an
  // image to have something to click without waiting for a real paint.
  CImageDC dc(500, 100);
  list.BeginRedraw();
  for (int row = 0; row < 2; ++row) list.DrawRow(nullptr, &dc, row, 0, 0, 500, 100, FALSE, FALSE, FALSE);
  const auto release = [&list](const CRect& rect) {
    list.SendMessage(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(rect.CenterPoint().x),
                     static_cast<LPARAM>(rect.CenterPoint().y));
  };
  // Lee's buttons as the list holds them now: a paint of the list's own (its photo
  // timer, a second after a paint) records them again where it draws the rows.
  const auto lees = [&list] {
    std::vector<CRect> rects;
    for (const CSearchResult2::UC_RECT& button : list.CallButtons())
      if (button.id == "lee") rects.push_back(button.rect);
    return rects;
  };
  ASSERT_EQ(lees().size(), 2u);
  NewCallLines();
  // The call lines that come next (the own row's buttons add none before them).
  const auto NextCallLines = [this] {
    std::vector<std::string> lines;
    // The request may come in after the click returns, so the queue is pumped until one is there.
    // NewCallLines moves its mark at every look, so the result is kept in lines and the waiting
    // stops at the first one found.
    listtest::PumpUntil([&] {
      lines = NewCallLines();
      return !lines.empty();
    });
    return lines;
  };
  release(lees()[0]);
  IOpenFrame* box = FindAlertBox("1001 -> 0255501002\r\n?", list.GetSafeHwnd());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(NewCallLines().empty()) << "nothing dialled before the answer";
  ::SendMessage(box->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), BN_CLICKED), 0);
  EXPECT_EQ(NextCallLines(), std::vector<std::string>{"GET /uc/call?called=0255501002&calling=1001"});
  release(lees()[1]);
  EXPECT_NE(FindAlertBox(QStringLiteral(u"사용 가능한 상태가 아닙니다."), list.GetSafeHwnd()), nullptr);
  // Kim's own buttons must call nobody. Nothing is checked here; a request from them would turn up
  // in place of or beside the mobile call expected at the end.
  for (const CSearchResult2::UC_RECT& button : list.CallButtons())
    if (button.id == "kim") release(button.rect);
  Settings({{"CALL_QUESTION", "N"}}, {});
  Switches().useUc.store(1);
  for (const CSearchResult2::CELLPHONE_RECT2& button : list.MobileButtons())
    if (button.id == "lee") release(button.rect);
  EXPECT_EQ(NextCallLines(), std::vector<std::string>{"GET /uc/call?called=01022220000&calling=1001"});
  list.DestroyWindow();
}

TEST_F(SearchMenuTest, FilesDroppedOnAUserRowGoToHimAfterTheQuestion) {
  // The limit is 1 MByte for the files together: report and slides have 600000 bytes each, so
  // either passes alone, but the 1200000 of both do not.
  Store().SetConfigValue("MAX_FILE", "1");
  Store().SetConfigValue("BLOCK_EXT_MSG", "exe");
  const CString empty = FileOfSize("empty.txt", 0);
  const CString report = FileOfSize("report.txt", 600000);
  const CString tool = FileOfSize("tool.exe", 10);
  const CString slides = FileOfSize("slides.pdf", 600000);
  CSearchResultCheckBox& list = MakeList(TRUE);
  CUOleDropTarget* target = list.GetScrollView()->GetDropTarget();
  const HWND hwnd = list.GetSafeHwnd();

  // Only a file list is taken.
  target->ReadDroppedFiles({});
  // y 60 lies in row 1, which runs from 50 to 99, so the point is on lee's row. The answer is 1
  // without files and 3 with them.
  EXPECT_EQ(list.SendMessage(UM_DROP_OVER, 0, MAKELPARAM(20, 60)), 1);
  target->ReadDroppedFiles({empty, report, tool});
  EXPECT_EQ(list.SendMessage(UM_DROP_OVER, 0, MAKELPARAM(20, 60)), 3);

  // The drop on lee's row asks; OK sends the files that may go and tells the others.
  list.SendMessage(UM_DROP_DROP, DROPEFFECT_COPY, MAKELPARAM(20, 60));
  IOpenFrame* box = FindAlertBox(QStringLiteral(u"선택한 사용자/부서에 파일을 전송하시겠습니까?"), hwnd);
  ASSERT_NE(box, nullptr);
  ::SendMessage(box->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), BN_CLICKED), 0);
  listtest::PumpFor(20);
  EXPECT_NE(FindAlertBox(QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다."), hwnd), nullptr);
  EXPECT_NE(FindAlertBox(QStringLiteral(u"전송할 수 없는 확장자가 포함되어 있습니다.\ntool.exe"), hwnd), nullptr);
  // Three files were dropped and one note opens, with report alone: the refused files are told
  // about but do not hold up the rest.
  ASSERT_EQ(notes_.size(), 1u);
  EXPECT_EQ(notes_[0].recipientIds, CStringArray{"lee"});
  EXPECT_EQ(notes_[0].mode, NoteWindowMode::kWrite);
  EXPECT_EQ(notes_[0].attachPaths, CStringArray{report});

  // Two files each under the limit pass it together: nothing goes.
  {
    // This notice is a message box, not an alert window, so an answer is laid ready before the
    // send below brings it up.
    qvtest::BoxAnswerer boxes({QMessageBox::Ok});
    qv::SendOwnedInLParam(list.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"DROPFILE", "lee", "x", report, slides}));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral(u"전체 첨부파일의 크기가 1 MByte를 초과하므로 전송하실 수 없습니다.")});
  }
  EXPECT_EQ(notes_.size(), 1u);
  // A cancelled question sends nothing.
  qv::SendOwnedInLParam(list.GetSafeHwnd(), UM_PEER_ANSWER, 0, std::make_unique<CStringArray>(CStringArray{"DROPFILE", "lee", "x", report}));
  EXPECT_EQ(notes_.size(), 1u);
  // Below the rows there is no user to send to.
  const size_t boxes = OpenFrameWindows().size();
  // With three rows of 50 the list ends at 150, so y 290 is below them. Boxes from earlier steps
  // may still be open, hence the comparison with the count taken before.
  list.SendMessage(UM_DROP_DROP, DROPEFFECT_COPY, MAKELPARAM(20, 290));
  EXPECT_EQ(OpenFrameWindows().size(), boxes);
}

// Where drops go into a chat, the files that may go reach the chat window opened with
// the row's user, and no note opens.
TEST_F(SearchMenuTest, FilesDroppedIntoAChatReachTheChatWindowOpenedWithTheUser) {
  // This key is in the TREE section, which Settings does not write; it is therefore set to MESSAGE
  // at the end of the test.
  folders_.Installed("Client.ini", "TREE", "TREE_DROP_FILE", "TALK");
  ClearIniValueCache();
  Store().SetConfigValue("MAX_FILE", "1");
  Store().SetConfigValue("BLOCK_EXT_CHAT", "exe");
  const CString report = FileOfSize("report.txt", 600000);
  const CString tool = FileOfSize("tool.exe", 10);
  qvtest::FilesTakingChat chat;
  ASSERT_TRUE(chat.Open());
  // Starts from the installed openers and replaces the talk one alone, so a note opened by mistake
  // would still land in notes_.
  WindowOpeners openers = GetWindowOpeners();
  // Holds the local chat by reference, so it may be called only while this test's body runs. The
  // handle it returns is where the files are sent.
  openers.openTalkWithUsers = [this, &chat](const CString& ids, const CString&, int) {
    done_.push_back("chat " + ids);
    return chat.GetSafeHwnd();
  };
  InstallWindowOpeners(openers);
  CSearchResultCheckBox& list = MakeList(TRUE);
  qv::SendOwnedInLParam(list.GetSafeHwnd(), UM_PEER_ANSWER, 1,
                        std::make_unique<CStringArray>(CStringArray{"DROPFILE", "lee", "x", report, tool}));
  EXPECT_EQ(done_, std::vector<CString>{"chat lee"});
  EXPECT_EQ(chat.files, CStringArray{report});
  EXPECT_TRUE(notes_.empty());
  folders_.Installed("Client.ini", "TREE", "TREE_DROP_FILE", "MESSAGE");
  ClearIniValueCache();
}

}  // namespace
