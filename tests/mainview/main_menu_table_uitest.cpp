// The main menu walked through its command table: every command runs on a main view
// under a main window and says what a user would see (the settings page, the window a
// service opens, the page a link opens, the question asked, the message the main
// window or the sticky-note program takes). A table entry without an expectation here
// fails the walk; the presence entries have their own test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <map>

#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "login/login_messages.h"
#include "mainview/main_menu.h"
#include "mainview/main_menu_services.h"
#include "mainview/main_view.h"
#include "support/link_catcher.h"
#include "support/menu_walk.h"
#include "ui/skinned_test.h"

namespace {

const std::map<UINT, qvtest::WalkMessage> kMainWindowMessages = {
    {UM_EXIT_PROGRAM, {"exit"}}, {UM_OPEN_RESERVATION, {"reservation"}}, {UM_SHOW_AUTHENTICATION_VIEW, {"login view"}}};

class MainMenuTableTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    qv::SiteProfile().Set(SiteProfileValues());
    SetSiteCode(CString());
    folders_.Installed("Client.ini", "CLIENT", "USE_CHANGE_PWD_TYPE", "WEB");
    folders_.Installed("Client.ini", "CLIENT", "MOD_USER_INFO_TYPE", "CS");
    ClearIniValueCache();
    walk_.Install();
    MainMenuServices services;
    services.showMessengerInfo = [this] { walk_.See("about window"); };
    services.startUpdateCheck = [this] { walk_.See("update check"); };
    services.runInstallerDownload = [this](CWnd*) {
      walk_.See("installer download");
      return 0;
    };
    services.openProfileChange = [this] { walk_.See("profile change"); };
    services.openCoworkerRegistration = [this](CWnd*) { walk_.See("co-worker registration"); };
    services.showProfileEditor = [this](const RECT&) { walk_.See("profile editor"); };
    InstallMainMenuServices(services);
    ASSERT_TRUE(main_.Make());
    ASSERT_TRUE(notes_.Make());
    CMessengerMgr::GetInstance().SetMainWnd(main_.m_hWnd);
  }
  void TearDown() override {
    CMessengerMgr::GetInstance().SetMainWnd(0);
    notes_.DestroyWindow();
    main_.DestroyWindow();
    InstallMainMenuServices(MainMenuServices{});
    walk_.Uninstall();
    qv::SiteProfile().Set(SiteProfileValues());
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }

  qvtest::MenuWalk walk_;
  qvtest::NamingWindow main_{walk_, "main", kMainWindowMessages};
  // Found by its title.
  qvtest::NamingWindow notes_{walk_, "Quorvex Stickvo", {}};
};

TEST_F(MainMenuTableTest, EveryMainMenuCommandReachesWhatItOpens) {
  CLinkCatcher links({"http", "https", "file"});
  CMainView view;
  const qvtest::MenuWalk::Expected expected = {
      {ID_MAIN_MENU_LOGOUT, {}},
      {ID_MAIN_MENU_EXIT, {"main takes exit"}},
      {ID_MAIN_MENU_HIDE, {}},
      {ID_MAIN_MENU_LOCK, {}},
      {ID_MAIN_MENU_TOPMOST, {}},
      {ID_MAIN_MENU_SETTINGS, {"settings page -1"}},
      {ID_MAIN_MENU_RESERVATION, {"main takes reservation"}},
      {ID_MAIN_MENU_NOTIFY_SETTINGS, {"settings page 3"}},
      {ID_MAIN_MENU_TALK_FOLDER, {"opens Quorvex7/Talk 받은 파일"}},
      {ID_MAIN_MENU_NOTE_FOLDER, {"opens Quorvex7/Message 받은 파일"}},
      {ID_MAIN_MENU_ABOUT, {"about window"}},
      {ID_MAIN_MENU_RULE_ABOUT, {"about window"}},
      {ID_MAIN_MENU_UPDATE, {"update check"}},
      {ID_MAIN_MENU_RULE_UPDATE, {"update check"}},
      {ID_MAIN_MENU_FULL_UPDATE, {"main takes exit"}},
      {ID_MAIN_MENU_STICKY_PROGRAM, {}},
      {ID_MAIN_MENU_NEW_NOTE, {"Quorvex Stickvo takes WM_USER+5414"}},
      {ID_MAIN_MENU_SHOW_NOTES, {"Quorvex Stickvo takes WM_USER+5416"}},
      {ID_MAIN_MENU_HIDE_NOTES, {"Quorvex Stickvo takes WM_USER+5415"}},
      {ID_MAIN_MENU_NOTE_SETTINGS, {"Quorvex Stickvo takes WM_USER+5412"}},
      {ID_MAIN_MENU_MY_INFO, {"profile change"}},
      {ID_MAIN_MENU_CHANGE_PASSWORD, {}},
      {ID_MAIN_MENU_ADMIN_PAGE, {}},
      {ID_MAIN_MENU_COWORKER, {"co-worker registration"}},
      {ID_MAIN_MENU_CERTIFICATE, {}},
      {ID_MAIN_MENU_MANUAL, {}},
      {ID_MAIN_MENU_BACKUP, {"file dialog"}},
      {ID_MAIN_MENU_RESTORE, {"file dialog"}},
      // No old note box is installed here.
      {ID_MAIN_MENU_OLD_NOTE_BOX, {"alert (구)메시지 사서함의 경로를 찾지 못했습니다."}},
      {ID_MAIN_MENU_INSTALLER, {"installer download"}},
      {ID_MAIN_MENU_OTHER_ACCOUNT, {}},
      {ID_MAIN_MENU_PROFILE_EDIT, {"profile editor"}},
      {ID_MAIN_MENU_RESET_DB, {"confirm DB 리셋시 기존 데이터는 사라집니다."}},
      {ID_MAIN_MENU_DATA_SYNC, {"question 대화/쪽지 내용을 동기화 하시겠습니까?"}},
  };
  // The logouts end the session the rest of the walk runs in; the logout test has them.
  walk_.WalkTable(
      CMainView::MainMenuCommandTable(), expected,
      [&](UINT id) {
        const qsizetype before = links.opened.size();
        view.RunMainMenuCommand(id);
        QCoreApplication::sendPostedEvents();
        for (qsizetype i = before; i < links.opened.size(); ++i)
          walk_.See("opens " + QUrl(links.opened[i]).path().section('/', -2));
      },
      [](UINT id) { return id == ID_MAIN_MENU_LOGOUT || id == ID_MAIN_MENU_OTHER_ACCOUNT; });
}

}  // namespace
