// The quick-menu actions that reach outside programs: the telephony agent's
// commands (data codes with no data) and the argument vectors the SMS agent, the
// file box and the program launcher start with, for values holding blanks and
// quotes. The programs are copies of the recording stand-in.
#include <gtest/gtest.h>

#include "common/outside_program_windows.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "login/login_module.h"
#include "mainview/quick_menu_actions.h"
#include "net/call_events.h"
#include "common/outside_program_fixture.h"
#include "platform/registry.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

// Listens under the telephony agent's name and keeps every data code with its size.
class CAgentListener : public CWnd {
 public:
  CAgentListener() {
    CreateEx(0, kTelephonyAgentWindow, kTelephonyAgentWindow, 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
    AcceptCopyDataCodes({2042, 2043, 2044, 2045});
  }
  ~CAgentListener() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_COPYDATA) return CWnd::WindowProc(message, wParam, lParam);
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    received.push_back({data->dwData, data->cbData});
    return 1;
  }
  std::vector<std::pair<UINT_PTR, DWORD>> received;
};

class QuickMenuProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMyUserId("kim");
    SetMyName(QStringLiteral(u"김 \"민수\""));
    ClearIniValueCache();
  }
  void TearDown() override {
    CDBEmulator::GetInstance().Directory().Clear();
    SetMyUserId("");
    SetMyName("");
    ClearIniValueCache();
  }
  void Run(const CString& action, const CString& key = "K") { actions_.Run({key, action, false, true, true, ""}); }
  CString& Table(const CString& key) { return world_.Sandbox().Table()[key]; }
  static void CacheOwnRecord(const CString& info) {
    User user;
    user.id = "kim";
    user.info = info;
    CDBEmulator::GetInstance().Directory().PutUser(user);
  }

  outsidetest::OutsideProgramWorld world_;
  CQuickMenuServices services_{0};
  CQuickMenuActions actions_{services_};
};

TEST_F(QuickMenuProgramsTest, TheAgentHearsEachCommandWithoutData) {
  CAgentListener agent;
  for (const char* action : {"1009", "1010", "1011", "1014"}) Run(action);
  EXPECT_EQ(agent.received, (std::vector<std::pair<UINT_PTR, DWORD>>{{2042, 0}, {2043, 0}, {2044, 0}, {2045, 0}}));
}

TEST_F(QuickMenuProgramsTest, TheLoginModulesAgentEntryTakesTheTelephonyButton) {
  const QString module = world_.ProgramDir() + "fake_login_module.so";
  ASSERT_TRUE(QFile::copy(QStringLiteral(QV_FAKE_LOGIN_MODULE_PATH), module));
  const QString config = world_.Sandbox().Path("module.json");
  qputenv("QV_FAKE_LOGIN_MODULE", config.toUtf8());
  ASSERT_TRUE(LoginModule::Instance().Load("fake_login_module.so"));
  Run("1008");
  LoginModule::Instance().ForgetForTests();
  QFile calls(config + ".calls");
  ASSERT_TRUE(calls.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(calls.readAll()).trimmed(), "RunAgentActionFnc");
}

TEST_F(QuickMenuProgramsTest, WithoutTheAgentNothingIsSent) {
  Run("1009");  // no listener: nothing to reach, nothing breaks
  SUCCEED();
}

TEST_F(QuickMenuProgramsTest, TheSmsAgentGetsOneArgumentPerValue) {
  world_.Sandbox().Installed("Client.ini", "SMS", "SMS_TYPE", "CS");
  ClearIniValueCache();
  Table("SMS_IP") = "10.5.5.5";
  Table("SMS_PORT") = "9000";
  CacheOwnRecord(QStringLiteral(u"김민수#과장#개발팀#1234##010 1234 \"5678\""));
  ASSERT_FALSE(world_.Install(outside::kSmsAgentFile).isEmpty());
  Run("1013");
  const std::vector<outsidetest::ProgramStart> starts = world_.WaitForStarts("QuorvexTextCourier.exe");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].args, (QStringList{"kim", "10.5.5.5", "9000", "010 1234 \"5678\""}));
  EXPECT_EQ(QDir(starts[0].cwd).dirName(), "SMS");
}

TEST_F(QuickMenuProgramsTest, TheFileBoxStartsFromItsRegisteredFolder) {
  const QString folder = world_.Sandbox().Path("file box");
  world_.Sandbox().Installed("Client.ini", "CLIENT", "OLD_MESSENGER_REGISTRY_NAME", "SOFTWARE\\QuorvexFamily");
  ClearIniValueCache();
  ASSERT_TRUE(qv::WriteRegistryString(HKEY_CURRENT_USER, "SOFTWARE\\QuorvexFamily", "ProgramFolder", folder));
  Table("CRATEVIEW_IP") = "10.2.2.2";
  Table("CRATEVIEW_PORT") = "8080";
  ASSERT_FALSE(world_.Install(folder + "/Crateview.exe").isEmpty());
  Run("1012");
  const std::vector<outsidetest::ProgramStart> starts = world_.WaitForStarts("Crateview.exe");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].args,
            (QStringList{"/arg:kim", QStringLiteral(u"/arg:김 \"민수\""), "/arg:10.2.2.2", "/arg:8080"}));
  EXPECT_EQ(QDir(starts[0].cwd).canonicalPath(), QDir(folder).canonicalPath());
}

TEST_F(QuickMenuProgramsTest, TheLauncherFillsEachWordAfterTheSplit) {
  const QString program = world_.Install(world_.Sandbox().Path("hr tools") + "/hr-tool");
  ASSERT_FALSE(program.isEmpty());
  world_.Sandbox().Installed("QuickMenu.ini", "HR", "EXE_PATH", program);
  world_.Sandbox().Installed("QuickMenu.ini", "HR", "EXE_ARG", R"(--title "Quarter report" --user <USER_ID>)");
  ClearIniValueCache();
  SetMyUserId("kim \"q\" lee");
  Run("1045", "HR");
  const std::vector<outsidetest::ProgramStart> starts = world_.WaitForStarts("hr-tool");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].args, (QStringList{"--title", "Quarter report", "--user", "kim \"q\" lee"}));
  EXPECT_EQ(QDir(starts[0].cwd).canonicalPath(), QDir(world_.Sandbox().Path("hr tools")).canonicalPath());
}

}  // namespace
