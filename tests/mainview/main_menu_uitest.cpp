// The main view's menu: the standard menu's entries for a table of settings and
// editions, the SITE11 menu, and what some commands reach (the exit, the sticky-note
// program's window).
#include <gtest/gtest.h>

#include "support/config_table.h"

#include <QCoreApplication>
#include <QFile>
#include <functional>
#include <memory>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "mainview/main_menu.h"
#include "mainview/main_view.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skinned_test.h"

namespace {

// A menu as a line of ids: "-" a separator, "[...]" a sub-menu's ids, "g" after a
// greyed entry and "c" after a checked one.
QString Ids(CMenu& menu) {
  QStringList items;
  // Entries are read by position, since ids can't address them all: separators and the application
  // name's entry share id 0, and a sub-menu has no id of its own.
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    const UINT id = menu.GetMenuItemID(i);
    const CString text = menu.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION);
    // GetMenuItemID gives -1 for an entry that opens a sub-menu. The recursion puts that menu's
    // own line in brackets, so a sub-menu of 1 and a checked 2 reads "[1 2c]".
    if (id == static_cast<UINT>(-1)) {
      items << "[" + Ids(*menu.GetSubMenu(i)) + "]";
    } else if (id == 0 && text.isEmpty()) {
      // Id 0 alone does not make a separator: the entry from PrependApplicationName has id 0 too,
      // but it has a text and so is listed as "0".
      items << "-";
    } else {
      const UINT state = menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
      QString item = QString::number(id);
      // The order of the marks is fixed, so an entry both greyed and checked ends in "gc".
      if ((state & MF_GRAYED) != 0) item += "g";
      if ((state & MF_CHECKED) != 0) item += "c";
      items << item;
    }
  }
  return items.join(' ');
}

// Puts the settings files, site profile, site code, status and config table into a known state
// around each menu. The first two members are public because the case lambdas reach them through a
// MainMenuTest reference, which protected access would not allow from a derived test class.
class MainMenuTest : public qvtest::SkinnedUiTest {
 public:
  std::map<CString, CString> config_;  // the local store's settings table
  void Installed(const char* file, const char* section, const char* key, const QString& value) {
    folders_.Installed(file, section, key, value);
    // Settings are cached once read, so a value written in the middle of a test needs the cache
    // emptied to be seen.
    ClearIniValueCache();
  }

 protected:
  void SetUp() override {
    // The table test calls SetUp again for each case, so files written for the case before must
    // go, or their keys would add entries to the next menu.
    for (const char* file : {"Client.ini", "OtherList.ini", "Tab.ini"}) QFile::remove(folders_.ProgramDir() + file);
    ClearIniValueCache();
    qv::SiteProfile().Set(SiteProfileValues());
    SetSiteCode(CString());
    // Status 1 is what puts the "c" after 32845 in the expected presence lists.
    SetMyStatus(1);
    SetConfigTableAccess(qvtest::MapConfigTable(config_));
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
  }
  void TearDown() override {
    // The table access goes before the map behind it is emptied.
    SetConfigTableAccess({});
    config_.clear();
    qv::SiteProfile().Set(SiteProfileValues());
    SetSiteCode(CString());
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }
  static QString Standard(bool topmost = false) {
    CMenu menu;
    BuildStandardMainMenu(menu, topmost);
    return Ids(menu);
  }
};

// The presence sub-menu without a STATUS setting; its first entry is checked for the status set in
// SetUp.
const QString kPresence = "[32845c 32846 32847 32848 32851 32850]";

TEST_F(MainMenuTest, TheStandardMenuFollowsTheSettings) {
  const CStringArray captions = {"L0", "L1", "L2", "L3", "L4", "L5"};
  struct Case {
    const char* name;
    std::function<void(MainMenuTest&)> set;
    QString ids;
  };
  // The two separators in a row enclose the place of the manual, backup and restore entries, which
  // is empty by default. Cases that change something in this part spell their whole line out.
  const QString tail = "- 32792 32793 - 32794 32795 - 32797 - - 32874 32799";
  const Case cases[] = {
      {"defaults: no sticky notes, no about, no hide", [](MainMenuTest&) {},
       "32790g 32791 - " + kPresence + " " + tail},
      {"the newer sticky-note program",
       [](MainMenuTest& t) {
         t.Installed("Client.ini", "CLIENT", "USE_STICKVO", "Y");
         // USE_STICKVO alone gives the sub-menu of the next case; generation 2 turns it into the
         // single entry 40025.
         qv::SiteProfile().Set(&SiteProfileValues::stickyNoteGeneration, 2);
       },
       "32790g 32791 - " + kPresence + " 40025 " + tail},
      {"the older sticky-note program", [](MainMenuTest& t) { t.Installed("Client.ini", "CLIENT", "USE_STICKVO", "Y"); },
       "32790g 32791 - " + kPresence + " [32867 - 32870 32871 - 32869] " + tail},
      {"the logout-menu option",
       [](MainMenuTest&) { qv::SiteProfile().Set(&SiteProfileValues::logoutOptionBits, LOGOUT_OPTION_MENU); },
       "32790g - " + kPresence + " " + tail},
      {"directory sign-in", [](MainMenuTest&) { qv::SiteProfile().Set(&SiteProfileValues::windowsUserLogin, 1); },
       "32790g - " + kPresence + " " + tail},
      {"STATUS slots 2,0,1 list the second entry first",
       [&captions](MainMenuTest& t) {
         // The middle number is the position and the last the status: b (0, status 3) gives 32848,
         // c (1, status 5) gives 32847, and a (2, status 1) gives 32845, checked as the current
         // status.
         t.Installed("Client.ini", "CLIENT", "STATUS", "a|2|1,b|0|3,c|1|5");
         qv::SiteProfile().Set(&SiteProfileValues::presenceStatusLabels, captions);
       },
       "32790g 32791 - [32848 32847 32845c] " + tail},
      {"my information, password and administrator page in the order 60005, 60003, 60002",
       [](MainMenuTest& t) {
         t.Installed("Client.ini", "CLIENT", "USE_MOD_USER_INFO", "Y");
         t.Installed("Client.ini", "CLIENT", "USE_CHANGE_PWD", "Y");
         t.Installed("Client.ini", "CLIENT", "USE_ADMIN_PAGE", "Y");
         t.Installed("Client.ini", "CLIENT", "ISADMIN", "Y");
       },
       "32790g 32791 - " + kPresence + " 60005 60003 60002 " + tail},
      {"no lock", [](MainMenuTest& t) { t.Installed("Client.ini", "CLIENT", "NOT_USE_LOCK", "Y"); },
       "32790g 32791 - " + kPresence + " - 32792 32793 - 32794 32795 - 32797 - - 32799"},
      {"no attachments", [](MainMenuTest& t) { t.Installed("Client.ini", "CLIENT", "USE_ADD_FILE", "N"); },
       "32790g 32791 - " + kPresence + " - 32792 32793 - - 32797 - - 32874 32799"},
      {"no more tab: the manual, backup and restore in the list's order",
       [](MainMenuTest& t) {
         // The three entries follow this order: restore 40006, manual 40002, backup 40005. NOTICE
         // and MESSENGERINFO add nothing to that group.
         t.Installed("OtherList.ini", "LIST", "ORDER", "RESTORE,NOTICE,MANUAL,BACKUP,MESSENGERINFO");
         t.Installed("OtherList.ini", "BACKUP", "TEXT", "Backup<BR>now");
       },
       "32790g 32791 - " + kPresence + " - 32792 32793 - 32794 32795 - 32796 32797 - 40006 40002 40005 - 32874 32799"},
      {"a more tab keeps them out",
       [](MainMenuTest& t) {
         t.Installed("OtherList.ini", "LIST", "ORDER", "MANUAL,BACKUP,RESTORE");
         // With TAB_MORE among the tabs the whole group is left out with one of its separators, so
         // a single "-" stands between 32797 and 32874.
         t.Installed("Tab.ini", "TAB", "TAB_ORDER", "TAB_CHAT,TAB_MORE");
       },
       "32790g 32791 - " + kPresence + " - 32792 32793 - 32794 32795 - 32797 - 32874 32799"},
      {"SITE38 hides the folders and the line above them", [](MainMenuTest&) { SetSiteCode("SITE38"); },
       "32790g 32791 - " + kPresence + " - 32792 32793 - 32797 - - 32874 32799"},
      {"SITE23 synchronises data before the folder entries", [](MainMenuTest&) { SetSiteCode("SITE23"); },
       "32790g 32791 - " + kPresence + " - 32792 32793 - 40035 32794 32795 - 32797 - - 32874 32799"},
      {"the reservation server's address adds the meeting-room reservation after the settings",
       [](MainMenuTest& t) { t.config_["CALLLOG_IP"] = "10.1.1.1"; },
       "32790g 32791 - " + kPresence + " - 32792 32793 40036 - 32794 32795 - 32797 - - 32874 32799"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the defaults, so its settings can't leak into the next one.
    SetUp();
    c.set(*this);
    EXPECT_EQ(Standard().toStdString(), c.ids.toStdString());
    TearDown();
  }
  // The loop leaves the fixture torn down; this sets it up again for the last check and for the
  // TearDown that gtest runs after the test.
  SetUp();
  // The spaces around the ids make the match exact: 32792 must carry the check mark and 32793 must
  // not.
  EXPECT_TRUE(Standard(true).contains(" 32792c 32793 "));
}

TEST_F(MainMenuTest, TheSite11MenuIsFixedAndTheOthersCarryTheApplicationNameFirst) {
  CMenu site11;
  BuildSite11MainMenu(site11);
  // Unlike the standard menu, the presence entries carry no check mark here, although the status
  // is 1.
  EXPECT_EQ(Ids(site11).toStdString(),
            "[32845 32848 32846 32850] - [32795 32794] - 40005 40006 - 32792 32874 40009 32793 - 32939 - "
            "32796 - 40010 32791 32799");
  EXPECT_EQ(site11.GetSubMenu(0)->GetMenuString(0, MF_BYPOSITION), QStringLiteral(u"!IMG:icon_status_online.png! 온라인"));
  CMenu standard;
  BuildStandardMainMenu(standard, false);
  PrependApplicationName(standard, MainMenuApplicationName());
  EXPECT_EQ(standard.GetMenuItemID(0), 0u);
  EXPECT_EQ(standard.GetMenuString(0, MF_BYPOSITION), "Quorvex7");
  // The second argument asks for a position, so 0 means the first entry is the default one;
  // without a default the result would be -1.
  EXPECT_EQ(standard.GetDefaultItem(0, TRUE), 0u);
}

// A window that keeps the messages from WM_USER on, and the reply lists of the
// confirm boxes' answers (which it frees).
class CRecordingWindow : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_PEER_ANSWER) {
      // TakePosted takes over the list behind lParam, so it may be called once per message. The
      // list is copied into answers and freed at the end of the block.
      std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
      answers.emplace_back(wParam, *replies);
      return 0;
    }
    // Kept as offsets from WM_USER, so they compare directly with numbers such as 5416. Lower
    // messages, such as those of the creation, are left out but still handled by the base.
    if (message >= WM_USER) received.push_back(message - WM_USER);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> received;
  std::vector<std::pair<WPARAM, CStringArray>> answers;
};

TEST_F(MainMenuTest, CommandsReachTheMainWindowAndTheStickyNoteProgram) {
  CRecordingWindow main, notes;
  ASSERT_TRUE(main.CreateEx(0, "QvMenuMain", "main", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  ASSERT_TRUE(notes.CreateEx(0, "QvMenuNotes", "Quorvex Stickvo", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  // The manager is shared by all tests, so its window is put back at the end.
  const HWND oldMain = CMessengerMgr::GetInstance().GetMainWnd();
  CMessengerMgr::GetInstance().SetMainWnd(main.m_hWnd);
  CMainView view;
  for (UINT command : {ID_MAIN_MENU_SHOW_NOTES, ID_MAIN_MENU_HIDE_NOTES, ID_MAIN_MENU_NOTE_SETTINGS, ID_MAIN_MENU_NEW_NOTE})
    view.RunMainMenuCommand(command);
  // No posted events have been run yet, so the four messages must have arrived within the commands
  // themselves, in the order of the commands.
  EXPECT_EQ(notes.received, (std::vector<UINT>{5416, 5415, 5412, 5414}));
  // The exit command, and the logout when the logout option ends the program.
  view.RunMainMenuCommand(ID_MAIN_MENU_EXIT);
  qv::SiteProfile().Set(&SiteProfileValues::logoutOptionBits, LOGOUT_OPTION_EXITS);
  view.RunMainMenuCommand(ID_MAIN_MENU_LOGOUT);
  EXPECT_EQ(main.received, (std::vector<UINT>{UM_EXIT_PROGRAM - WM_USER, UM_EXIT_PROGRAM - WM_USER}));
  // The application name's entry does nothing.
  view.RunMainMenuCommand(0);
  // Runs what may still be posted, so a late message from the empty command would show in the
  // count.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(main.received.size(), 2u);
  // The database reset's confirm answers the main window with "RESET_DB".
  GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
  view.RunMainMenuCommand(ID_MAIN_MENU_RESET_DB);
  // The box is looked up by its exact text and its owner, so a change of the wording fails here.
  IOpenFrame* box = FindAlertBox(QStringLiteral(u"DB 리셋시 기존 데이터는 사라집니다.\n진행하시겠습니까?"), main.m_hWnd);
  ASSERT_NE(box, nullptr);
  ::SendMessage(box->GetFrameHwnd(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), BN_CLICKED), 0);
  ASSERT_EQ(main.answers.size(), 1u);
  // The first value is the button pressed, IDOK being 1; the list names the question it answers.
  EXPECT_EQ(main.answers[0].first, 1u);
  EXPECT_EQ(main.answers[0].second, CStringArray{"RESET_DB"});
  // The meeting-room reservation is the main window's to open.
  view.RunMainMenuCommand(ID_MAIN_MENU_RESERVATION);
  // This message is looked for after the posted events have run, as the last one received.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(main.received.back(), UM_OPEN_RESERVATION - WM_USER);
  // Done before the windows go, so the manager does not keep the handle of a destroyed one.
  CMessengerMgr::GetInstance().SetMainWnd(oldMain);
  notes.DestroyWindow();
  main.DestroyWindow();
}

}  // namespace
