#include "app/main_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "app/talk_preview.h"
#include "common/explorer_entries.h"
#include "common/launch_values.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/text_convert.h"
#include "common/site_profile_values.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "mainview/lock_view.h"
#include "net/file_transfer_messages.h"
#include "net/peer_messages.h"
#include "net/signin_values.h"
#include "platform/window/keyboard_hook.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "common/session_state.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/local_database_startup.h"
#include "storage/room_info.h"
#include "storage/store_messages.h"
#include "ui/skinned_test.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"

namespace {

using qvtest::PumpFor;

QImage IconPicture(const QIcon& icon) { return icon.pixmap(32, 32).toImage(); }
QImage SkinIconPicture(const char* name) { return IconPicture(QIcon(GetSkinImagePath(name))); }

class MainWindowTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    qv::SiteProfile().Set(SiteProfileValues());
    SetSignedInFlag(false);
    window_ = std::make_unique<CMainWindow>();
    ASSERT_TRUE(window_->CreateMainFrame(CRect(100, 100, 450, 700)));
  }
  void TearDown() override {
    window_.reset();
    // The window went with the process's session: the next case starts signed out.
    ResetSessionForLogout();
    SetSignedInFlag(false);
    SetMainViewShownFlag(false);
    EXPECT_TRUE(folders_->Misses().empty());
  }
  HWND Hwnd() const { return window_->m_hWnd; }
  std::optional<qv::TrayIconSnapshot> Tray() const { return qv::TrayIconState(Hwnd(), kTrayIconId); }

  std::unique_ptr<CMainWindow> window_;
};

TEST_F(MainWindowTest, TheHiddenFrameIsFoundByClassAndShowsTheOfflineTray) {
  EXPECT_EQ(GetClassName(Hwnd()), "Quorvex7_MainWnd");
  EXPECT_EQ(FindWindow("Quorvex7_MainWnd"), Hwnd());
  EXPECT_EQ(CMessengerMgr::GetInstance().GetMainWnd(), Hwnd());
  EXPECT_FALSE(window_->IsWindowVisible());
  EXPECT_EQ(window_->GetWindowText(), "Quorvex7 Main Window");
  EXPECT_FALSE(window_->LoginView().GetWidget()->isHidden());
  EXPECT_TRUE(window_->MainView().GetWidget()->isHidden());
  const auto tray = Tray();
  ASSERT_TRUE(tray.has_value());
  EXPECT_EQ(tray->tip, QStringLiteral(u"Quorvex7 - 오프라인 표시"));
  EXPECT_EQ(tray->callbackMessage, UM_TRAY_NOTIFY);
  EXPECT_EQ(tray->version, NOTIFYICON_VERSION_4);
  EXPECT_EQ(IconPicture(tray->icon), SkinIconPicture("icon_offline.ico"));

  // Switching views changes the tray's status; an unknown status shows offline.
  window_->SendMessage(UM_SWITCH_VIEW, 1, 0);
  EXPECT_FALSE(window_->MainView().GetWidget()->isHidden());
  EXPECT_TRUE(window_->LoginView().GetWidget()->isHidden());
  EXPECT_EQ(Tray()->tip, QStringLiteral(u"Quorvex7 - 온라인"));
  EXPECT_EQ(IconPicture(Tray()->icon), SkinIconPicture("icon_online.ico"));
  EXPECT_EQ(window_->MainView().VisibleNotices(), 1);
  window_->UpdateTrayIcon(7);
  EXPECT_EQ(Tray()->tip, QStringLiteral(u"Quorvex7 - 오프라인 표시"));
  EXPECT_EQ(IconPicture(Tray()->icon), SkinIconPicture("icon_offline.ico"));
}

// Lock mode hides every open frame but the main window, which shows the lock page.
TEST_F(MainWindowTest, LockModeLeavesTheMainWindowShown) {
  window_->ShowWindow(SW_SHOW);
  window_->SendMessage(UM_SWITCH_VIEW, 1, 0);
  window_->SendMessage(UM_SET_LOCK_MODE, 1, 0);
  ASSERT_TRUE(window_->MainView().IsLockMode());
  EXPECT_TRUE(window_->IsWindowVisible());
  EXPECT_TRUE(window_->MainView().LockPage()->IsWindowVisible());
  window_->SendMessage(UM_SET_LOCK_MODE, 0, 0);
  EXPECT_FALSE(window_->MainView().IsLockMode());
  EXPECT_TRUE(window_->IsWindowVisible());
}

TEST_F(MainWindowTest, CloseByHandHidesAndTheTrayStays) {
  window_->ShowWindow(SW_SHOW);
  window_->SendMessage(WM_CLOSE);
  PumpFor(20);
  EXPECT_TRUE(IsWindow(Hwnd()));
  EXPECT_FALSE(window_->IsWindowVisible());
  EXPECT_TRUE(Tray().has_value());
}

TEST_F(MainWindowTest, ActivationStopsTheBlinkAndRestoresThePresenceIcon) {
  window_.reset();
  qv::SiteProfile().Set(&SiteProfileValues::trayBlinkIcon, 1);
  window_ = std::make_unique<CMainWindow>();
  ASSERT_TRUE(window_->CreateMainFrame(CRect(100, 100, 450, 700)));
  const QImage offline = SkinIconPicture("icon_offline.ico");
  const QImage message = SkinIconPicture("icon_recvMsg.ico");

  window_->StartTrayBlink();
  bool sawMessageIcon = false;
  QDeadlineTimer deadline(2000);
  while (!deadline.hasExpired() && !sawMessageIcon) {
    PumpFor(20);
    sawMessageIcon = IconPicture(Tray()->icon) == message;
  }
  EXPECT_TRUE(sawMessageIcon);
  EXPECT_TRUE(window_->IsTrayBlinking());

  window_->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_FALSE(window_->IsTrayBlinking());
  PumpFor(CMainWindow::kBlinkIntervalMs + 100);
  EXPECT_EQ(IconPicture(Tray()->icon), offline);
  PumpFor(CMainWindow::kBlinkIntervalMs + 100);
  EXPECT_EQ(IconPicture(Tray()->icon), offline);
}

TEST_F(MainWindowTest, TheExitStoresTheRectangleOnlyWhenSignedInAtNormalSize) {
  const struct {
    const char* name;
    bool signedIn;
    bool maximised;
    bool stored;
  } cases[] = {
      {"at the login view", false, false, false},
      {"signed in, maximised", true, true, false},
      {"signed in, normal size", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteConfigTable("LASTPOS", "1,2,3,4");
    if (!window_) {
      window_ = std::make_unique<CMainWindow>();
      ASSERT_TRUE(window_->CreateMainFrame(CRect(100, 100, 450, 700)));
    }
    window_->MoveWindow(120, 130, 350, 600);
    window_->ShowWindow(c.maximised ? SW_MAXIMIZE : SW_SHOW);
    ASSERT_EQ(window_->IsZoomed() != FALSE, c.maximised);
    SetSignedInFlag(c.signedIn);
    const HWND hwnd = Hwnd();
    PostMessage(hwnd, UM_EXIT_PROGRAM, 0, 0);
    QDeadlineTimer deadline(3000);
    while (IsWindow(hwnd) && !deadline.hasExpired()) PumpFor(10);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(qv::TrayIconState(hwnd, kTrayIconId).has_value());
    EXPECT_EQ(ReadConfigTable("LASTPOS"), c.stored ? CString("120,130,470,730") : CString("1,2,3,4"));
    EXPECT_EQ(CMessengerMgr::GetInstance().GetMainWnd(), HWND(0));
    window_.reset();
  }
}

TEST_F(MainWindowTest, ItsEndDeletesTheRoomsThatNeverHadALine) {
  SetMyUserId("kim");
  SetMyOwnerIds({"kim"});
  CDBEmulator& store = CDBEmulator::GetInstance();
  ASSERT_TRUE(store.InsertChatRoomInfo("GROUP_quiet", "kim,lee", "Kim,Lee", "", "", true, true, "N"));
  ASSERT_TRUE(store.InsertChatRoomInfo("GROUP_talked", "kim,lee", "Kim,Lee", "", "", true, true, "N"));
  store.QueueInsertChat("c1", "GROUP_talked", "lee", "Lee", "", "20261219030000000", "hello", false, false, true);
  window_.reset();
  CStringTable rows;
  ASSERT_TRUE(DatabaseInterface::GetInstance().Query("SELECT sRoomId FROM tblChatRoomInfo WHERE sRoomId LIKE 'GROUP_%'", rows));
  ASSERT_EQ(rows.GetSize(), 1);
  EXPECT_EQ(rows.GetCell(0, 0), "GROUP_talked");
  EXPECT_EQ(CRoomInfoMgr::GetInstance().FindRoom("GROUP_quiet"), nullptr);
  CRoomInfoMgr::GetInstance().RemoveAll();
  SetMyOwnerIds({});
  SetMyUserId("");
}

TEST_F(MainWindowTest, LoginFieldsAreRestoredOnlyAfterTheMainView) {
  WriteConfigTable("AUTO_LOGIN", "N");
  WriteConfigTable("SAVE_PASSWORD", "N");
  window_->RestoreLoginFields();
  EXPECT_EQ(window_->LoginView().LastPasswordRestore(), -1);
  SetMainViewShownFlag(true);
  // The installed defaults: USE_SAVE_PASSWORD "Y", USE_SAVE_ID "N".
  window_->MainView().ResetForLogout();
  EXPECT_EQ(window_->LoginView().LastPasswordRestore(), 0);
  EXPECT_EQ(window_->LoginView().LastIdRestore(), 1);
}

// The telephony controller's agent window: it only records what it is told.
class CCallAgentStandIn : public CWnd {
 public:
  CCallAgentStandIn() { CreateEx(0, "Dirirov AR Izaza", "Dirirov AR Izaza", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CCallAgentStandIn() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER) told.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> told;
};

TEST_F(MainWindowTest, DesktopEntriesComeWithTheSignInAndGoWithTheLogout) {
  CMessengerMgr::GetInstance().SetMainFunctionBits(3);
  struct Case {
    const char* name;
    const char* useAddFile;
    int noEntries;
    bool written;
  };
  for (const Case& c : {Case{"default", "", 0, true}, Case{"USE_ADD_FILE N", "N", 0, false},
                        Case{"site without entries", "", 1, false}}) {
    WriteConfigTable("USE_ADD_FILE", c.useAddFile);
    qv::SiteProfile().Set(&SiteProfileValues::noExplorerEntries, c.noEntries);
    window_->StartAfterLogin();
    EXPECT_EQ(QFile::exists(TalkEntryPath()), c.written) << c.name;
    EXPECT_EQ(QFile::exists(MessageEntryPath()), c.written) << c.name;
    window_->MainView().ResetForLogout();
    EXPECT_FALSE(QFile::exists(TalkEntryPath())) << c.name;
  }
  WriteConfigTable("USE_ADD_FILE", CString());
  CMessengerMgr::GetInstance().SetMainFunctionBits(0);
  // The logout also asks a running telephony controller to end.
  CCallAgentStandIn agent;
  window_->MainView().ResetForLogout();
  PumpFor(20);
  EXPECT_EQ(agent.told, std::vector<UINT>{WM_USER + 629});
}

TEST_F(MainWindowTest, PayloadsOfMessagesThatGoNowhereAreFreed) {
  // Not signed in: the room change is dropped and its heap id freed (the sanitizer
  // build finds a leak otherwise).
  qv::PostOwned(Hwnd(), UM_ROOM_LIST_CHANGED, std::make_unique<CString>("room-1"), 1);
  qv::PostOwned(Hwnd(), UM_OPEN_TALK, std::make_unique<UserIdsAndNames>(UserIdsAndNames{"kim", QStringLiteral(u"김")}));
  SetSignedInFlag(true);
  qv::PostOwned(Hwnd(), UM_ROOM_LIST_CHANGED, std::make_unique<CString>("room-2"), 1);
  PumpFor(50);
  EXPECT_EQ(SendMessage(Hwnd(), UM_QUERY_PRESENCE, 1, 0), 0);
}

// The rebuilt tab and quick-menu records are the main view's to follow, each notice once.
TEST_F(MainWindowTest, RebuiltRecordsReachTheMainView) {
  PostMessage(Hwnd(), UM_TAB_CONFIG_CHANGED, 0, 0);
  PostMessage(Hwnd(), UM_QUICKMENU_CHANGED, 0, 0);
  PostMessage(Hwnd(), UM_QUICKMENU_CHANGED, 0, 0);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(window_->MainView().TabConfigChanges(), 1);
  EXPECT_EQ(window_->MainView().QuickMenuChanges(), 2);
}

TEST_F(MainWindowTest, AFinishedPreviewDownloadStoresItsLineWithOrWithoutThePreview) {
  SetMyUserId("kim");
  SetMyOwnerIds({"kim"});
  const auto line = [](const CString& chatId) {
    auto* record = new TALK_RECORD();
    record->chatId = chatId;
    record->talkerId = "lee";
    record->talkerName = "Lee";
    record->unreadUsers = "kim,lee";
    record->talkDate = "20261219040000000";
    record->content = "ATTACH://2048:1/photo.jpg";
    record->roomId = "kim_lee_preview";
    record->quiet = true;  // stored on this thread
    return reinterpret_cast<LPARAM>(record);
  };
  // As the download's worker sends its end: the local path (none on failure) and the line.
  qv::SendOwnedInLParam(Hwnd(), UM_DOWNLOAD_CREATED, 0, std::make_unique<CString>("p1"));
  qv::SendOwned(Hwnd(), UM_STORE_TRANSFER_TALK,
                std::make_unique<TransferEnd>(TransferEnd{"/tmp/t/[THUMBNAIL]p1.jpg", "p1"}), line("p1"));
  SendMessage(Hwnd(), UM_STORE_TRANSFER_TALK, 0, line("p2"));
  CDBEmulator& store = CDBEmulator::GetInstance();
  EXPECT_EQ(store.GetTalkContent("kim_lee_preview", "p1", false), "ATTACH://2048:1//tmp/t/[THUMBNAIL]p1.jpg");
  EXPECT_EQ(store.GetTalkContent("kim_lee_preview", "p2", false), "ATTACH://2048:1/photo.jpg");
  CRoomInfoMgr::GetInstance().RemoveAll();
  SetMyOwnerIds({});
  SetMyUserId("");
}

TEST_F(MainWindowTest, ANewTrayGetsTheIconAgain) {
  NOTIFYICONDATA balloon;
  balloon.hWnd = Hwnd();
  balloon.uID = kTrayIconId;
  balloon.uFlags = NIF_INFO;
  balloon.szInfo = "x";
  Shell_NotifyIcon(NIM_MODIFY, &balloon);
  ASSERT_EQ(Tray()->balloons, 1);
  qv::AnnounceTrayCreated();
  PumpFor(50);
  // Deleted and added again: a fresh icon with the current status.
  ASSERT_TRUE(Tray().has_value());
  EXPECT_EQ(Tray()->balloons, 0);
  EXPECT_EQ(Tray()->tip, QStringLiteral(u"Quorvex7 - 오프라인 표시"));
  EXPECT_EQ(Tray()->callbackMessage, UM_TRAY_NOTIFY);
}

TEST_F(MainWindowTest, TheLogoutResetLeavesNoPresenceForQuestionsOrANewTray) {
  SetMyUserId("kim");
  SetMyName(QStringLiteral(u"김민수"));
  window_->SendMessage(UM_SWITCH_VIEW, 1, 0);
  SetMyStatus(1);  // as the main view's set-up after sign-in sets it
  ASSERT_EQ(SendMessage(Hwnd(), UM_QUERY_PRESENCE, 1, 0), 100);
  window_->SendMessage(UM_SWITCH_VIEW, 0, 0);
  window_->MainView().ResetForLogout();
  EXPECT_EQ(SendMessage(Hwnd(), UM_QUERY_PRESENCE, 1, 0), 0);
  EXPECT_EQ(GetMyName(), "");
  window_->SendMessage(RegisterWindowMessage("TaskbarCreated"), 0, 0);
  EXPECT_EQ(Tray()->tip, QStringLiteral(u"Quorvex7 - 오프라인 표시"));
  EXPECT_EQ(IconPicture(Tray()->icon), SkinIconPicture("icon_offline.ico"));
}

TEST_F(MainWindowTest, WinArrowOverASkinnedFrameSnapsItAndWinCtrlArrowGoesOn) {
  window_->ShowWindow(SW_SHOW);
  window_->SetForegroundWindow();
  window_->LoginView().SetFocus();
  PumpFor(30);
  ASSERT_NE(CWnd::GetFocus(), nullptr);
  ASSERT_EQ(CWnd::GetFocus()->GetTopLevelParent(), window_.get());
  KBDLLHOOKSTRUCT key;
  key.vkCode = VK_LEFT;
  qv::NoteKeyDown(VK_LWIN, qv::KeySide::kLeft);
  EXPECT_TRUE(qv::RunKeyboardHooks(WM_KEYDOWN, key));
  qv::NoteKeyDown(VK_LCONTROL, qv::KeySide::kLeft);
  EXPECT_FALSE(qv::RunKeyboardHooks(WM_KEYDOWN, key));
  qv::ResetKeyStates();
  EXPECT_FALSE(qv::RunKeyboardHooks(WM_KEYDOWN, key));
}

}  // namespace
