#include "common/main_window_messages.h"
#include "app/startup_services.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/connection_messages.h"
#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/server_command.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/upward_hooks.h"
#include "login/login_module.h"
#include "net/connection_services.h"
#include "net/processor.h"
#include "platform/window/owned_post.h"
#include "storage/server_database_sender.h"
#include "storage/database_recovery.h"
#include "platform/window/wnd.h"
#include "support/event_pump.h"
#include "support/program_folders.h"

namespace {

QByteArray DebugLogBytes() {
  QFile f(CurrentDebugLogPath());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The main window as the second factor's request reaches it.
class CSecondFactorWindow : public CWnd {
 public:
  CSecondFactorWindow() { CreateEx(0, "QvSecondFactorWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CSecondFactorWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != UM_START_SECOND_FACTOR) return CWnd::WindowProc(message, wParam, lParam);
    userIds.append(qv::TakePostedValue<CString>(wParam));
    return 0;
  }
  CStringArray userIds;
};

class StartupServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { Switches().networkLog = 1; }
  void TearDown() override {
    CloseDebugLog();
    Switches().networkLog = 0;
  }
  qvtest::ProgramFolders folders;
};

TEST_F(StartupServicesTest, AnEmptyHookIsNamedInTheDebugLog) {
  SetRepairPrompts(RepairPrompts{});
  SetServerDatabaseSender(nullptr);
  const CStringArray empty = ReportEmptyStartupServices();
  EXPECT_TRUE(empty.contains("RepairPrompts"));
  EXPECT_TRUE(empty.contains("ServerDatabaseSender"));
  const QByteArray log = DebugLogBytes();
  EXPECT_TRUE(log.contains("service RepairPrompts is empty")) << log.toStdString();
  EXPECT_TRUE(log.contains("service ServerDatabaseSender is empty"));
}

// The registry is what the lower layers declare, not a list kept here: the hooks
// that were never checked before are in it.
TEST_F(StartupServicesTest, EveryDeclaredHookIsFilledByTheProgramsServiceSet) {
  InstallStartupServices();
  const std::vector<StartupServiceState> states = StartupServiceStates();
  CStringArray names;
  for (const StartupServiceState& state : states) {
    names.append(state.name);
    EXPECT_TRUE(state.installed) << state.name.toStdString();
  }
  for (const char* declared : {"WindowOpeners.openTalkWindow", "RClickMenuTrees", "CMessengerMgr.ReloadTabOrder",
                               "ProcessorServices.startSecondFactor", "NotifyIntakeServices.isLockMode",
                               "StoreServerNotices", "RecordToastClosers"})
    EXPECT_TRUE(names.contains(declared)) << declared;
  EXPECT_TRUE(ReportEmptyStartupServices().isEmpty());
  EXPECT_FALSE(DebugLogBytes().contains("is empty"));
}

// The stand-in list names exactly what has no owner yet, each also in the log, written
// when the start-up knows the log's switch (the services come before it).
TEST_F(StartupServicesTest, TheStandInListIsExactlyWhatIsStillAStandIn) {
  Switches().networkLog = 0;
  InstallStartupServices();
  Switches().networkLog = 1;
  LogStartupServiceNotes();
  CStringArray standIns = StandInStartupServices();
  std::sort(standIns.begin(), standIns.end());
  const CStringArray expected{"CRichTextViewer", "DrmAutomation", "PasteWindows"};
  EXPECT_EQ(standIns, expected);
  const QByteArray log = DebugLogBytes();
  for (const CString& name : expected)
    EXPECT_TRUE(log.contains((name + " is a stand-in").toUtf8())) << name.toStdString();
}

TEST_F(StartupServicesTest, CommandsFromBelowGoThroughTheProcessor) {
  InstallStartupServices();
  EXPECT_EQ(GetServerCommandSink(), &ProcessorCommandSink());
  // No connection is bound: the command is refused, not silently taken.
  ASSERT_EQ(CProcessor::GetInstance().BoundSocket(), nullptr);
  EXPECT_FALSE(SendServerCommand("SDBUPDATEC\tSET_DATABASE_VERSION\t{}"));
  // tblConfig reads go to the store: the settings readers no longer see "absent".
  EXPECT_TRUE(HasConfigTableAccess());
}

// The processor's services whose owners exist reach them: the second factor goes to
// the main window, unknown words to the outside login module.
TEST_F(StartupServicesTest, TheProcessorServicesWithOwnersReachThem) {
  InstallStartupServices();
  const ProcessorServices services = CProcessor::GetInstance().Services();

  CSecondFactorWindow mainWindow;
  GETSINGLE(CMessengerMgr).SetMainWnd(mainWindow.GetSafeHwnd());
  services.startSecondFactor("kim");
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !mainWindow.userIds.isEmpty(); }));
  EXPECT_EQ(mainWindow.userIds, CStringArray{"kim"});
  GETSINGLE(CMessengerMgr).SetMainWnd(0);

  QFile::copy(QStringLiteral(QV_FAKE_LOGIN_MODULE_PATH), folders.ProgramDir() + "fake_login_module.so");
  const QString calls = folders.Path("module.json") + ".calls";
  qputenv("QV_FAKE_LOGIN_MODULE", folders.Path("module.json").toUtf8());
  LoginModule::Instance().ForgetForTests();
  ASSERT_TRUE(LoginModule::Instance().Load("fake_login_module.so"));
  CProcessor::GetInstance().Dispatch("SITE_WORD", {"one", "two"});
  QFile recorded(calls);
  ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
  EXPECT_EQ(recorded.readAll(), "ProcessCustom\tSITE_WORD\tone\ttwo\n");
  LoginModule::Instance().ForgetForTests();
  qunsetenv("QV_FAKE_LOGIN_MODULE");
}

}  // namespace
