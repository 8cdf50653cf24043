// The quick-menu dispatcher: every numbered action and every prefix against
// recording services, the conditional link's rule, the launcher's argument vectors
// and the composite actions' refusals.
#include <gtest/gtest.h>

#include <map>

#include "common/search_selection.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/web_link_values.h"
#include "mainview/quick_menu_actions.h"
#include "net/quick_menu_tokens.h"
#include "storage/db_emulator.h"
#include "support/config_table.h"
#include "support/program_folders.h"
#include "tests/mainview/recording_quick_menu_services.h"

namespace {

class QuickMenuActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
    SetMyUserId("kim");
    SetMyNameRecord("김민수#과장#경영지원팀");
    SetUcSwitch(false);
    SearchSelectedUsers().clear();
    EndSignOnTokenRequest();
  }
  void TearDown() override {
    EndSignOnTokenRequest();
    CancelPortalTokenRequest();
    SearchSelectedUsers().clear();
    SetConfigTableAccess(ConfigTableAccess{});
    CDBEmulator::GetInstance().Directory().Clear();
    SetMyUserId("");
    SetMyNameRecord("");
    ClearIniValueCache();
  }

  QStringList Run(const CString& action, const CString& key = "K") {
    services_.calls.clear();
    CQuickMenuActions actions(services_);
    actions.Run({key, action, false, true, true, "SYS"});
    return services_.calls;
  }

  qvtest::ProgramFolders folders_;
  std::map<CString, CString> table_;
  qvtest::RecordingQuickMenuServices services_;
};

TEST_F(QuickMenuActionsTest, EveryActionAsksForItsOwnEffect) {
  const QString noChat = QString::fromUtf8("Alert 대화 상대를 선택하세요");
  const std::vector<std::pair<CString, QStringList>> cases = {
      {"1000", {"ShowUsersTab", noChat}},
      {"1001", {"ShowUsersTab", QString::fromUtf8("Alert 쪽지를 전송할 사용자를 선택하세요")}},
      {"1002", {"OpenOldNoteBox"}},
      {"1003", {"ShowConfiguration 1"}},
      {"1004", {}},  // no groupware tab and no DeskURL
      {"1005", {"ShowUsersTab", QString::fromUtf8("Alert 사용자를 선택하세요")}},
      {"1006", {"SelectTab 1017", "PostToUsersPage 32 0 1"}},
      {"1007", {"SelectTab 1011", "PostToUsersPage 32 1 1"}},
      {"1008", {"RunAgentAction", "StartCallController"}},
      {"1009", {"SendAgentCommand 2042"}},
      {"1010", {"StartCallController", "SendAgentCommand 2043"}},
      {"1011", {"StartCallController", "SendAgentCommand 2044"}},
      {"1014", {"StartCallController", "SendAgentCommand 2045"}},
      {"1015", {"SelectTab 1018"}},
      {"1016", {"OpenForwardWindow"}},
      {"1017", {"DivertCall"}},
      {"1020", {}},
      {"1021", {"SelectTab 1019"}},
      {"1022", {"ShowConfiguration 4"}},
      {"1023", {"SelectTab 1022"}},
      {"1024", {}},  // no ERP client configured
      {"1025", {"OpenApprovalPage"}},
      {"1027", {}},  // the tab order has no chat tab
      {"1028", {}},
      {"1029", {QString::fromUtf8("Alert 준비중입니다.")}},
      {"1030", {"SelectTab 1023"}},
      {"1031", {"Send PORTAL_LINKAGE_TOKEN"}},
      {"1032", {}},
      {"1033", {}},
      {"1035", {}},  // not an emergency operator
      {"1036", {}},
      {"1037", {}},  // no VIDEO_KEY_URL
      {"1038", {}},  // no IDENTIFICATION_URL
      {"1039", {"OpenCallPhoneWindow"}},
      {"1040", {QString::fromUtf8("Alert 지금은 통화중이 아닙니다.")}},
      {"1041", {"SelectTab 1026"}},
      {"1042", {}},  // no SITE22_AUTHKEY_URL
      {"1043", {QString::fromUtf8("Alert 내 정보가 존재하지 않아\r\n해당 기능을 사용할 수 없습니다.")}},
      {"1044", {}},  // the entry names no tab
      {"1045", {QString::fromUtf8("Alert 프로그램이 설치되지 않았습니다.")}},
      {"1046", {"OpenWebLink K -MR "}},
      {"1047", {"PostToMainView 1081"}},
      {"HTTP_", {"OpenWebLink P_ -MR SYS"}},
      {"HTTP_MAIL", {"StartUrlRequest MAIL"}},
      {"TMT_", {"OpenSsoLink  -MR"}},
      {"TMT_HR", {"OpenSsoLink HR -MR"}},
      {"CALL_", {"StartPhoneUrlRequest "}},
      {"CALL_PICKUP", {"StartPhoneUrlRequest PICKUP"}},
      {"SITE73_", {"OpenWebLink E73_ -MR SYS"}},
      {"SITE73_BOARD", {"StartSite73Link SITE73_BOARD "}},
      {"URL_", {"OpenWebLink _ -MR SYS"}},
      {"URL_https://x.example/<USER_ID>", {"OpenUrlAsync https://x.example/kim"}},
      {"SSO_", {"OpenWebLink _ -MR SYS"}},
      {"SSO_MAIL", {"Send RequestToken\t{\"key\":\"MAIL\",\"user_id\":\"kim\"}"}},
      {"WEBUCMAIN", {QString::fromUtf8("Alert 사용 권한이 없는 메뉴입니다.")}},
      {"WEBPORTAL", {"OpenWebLink PORTAL -MR SYS"}},
      {"10470", {"OpenWebLink 70 -MR SYS"}},  // five digits: no number of the table
  };
  for (const auto& [action, expected] : cases) {
    EndSignOnTokenRequest();
    EXPECT_EQ(Run(action), expected) << action.toStdString();
  }
}

TEST_F(QuickMenuActionsTest, StickyNotesAndFileBoxLookForTheirWindowsFirst) {
  const QStringList sticky = Run("1034");
  ASSERT_EQ(sticky.size(), 2);
  EXPECT_TRUE(sticky[0].startsWith("FindWindowOfClass "));
  EXPECT_EQ(sticky[1], "LaunchStickyNotes");
  const QStringList fileBox = Run("1012");
  ASSERT_EQ(fileBox.size(), 2);
  EXPECT_EQ(fileBox[0], "FindWindowOfClass Quorvex_Crateview");
  EXPECT_TRUE(fileBox[1].startsWith("MessageBox ")) << fileBox[1].toStdString();
}

TEST_F(QuickMenuActionsTest, ASecondSignOnClickWaitsForTheFirstAnswer) {
  EXPECT_EQ(Run("SSO_MAIL").size(), 1);
  EXPECT_EQ(Run("SSO_MAIL"), QStringList{QString::fromUtf8("Alert 인증 토큰을 생성 중입니다.")});
  EndSignOnTokenRequest();  // the answer
  EXPECT_EQ(Run("SSO_MAIL").size(), 1);
  // A request that could not be sent leaves nothing pending.
  EndSignOnTokenRequest();
  services_.sendAccepted = false;
  Run("SSO_MAIL");
  EXPECT_FALSE(IsSignOnTokenRequestPending());
}

TEST_F(QuickMenuActionsTest, ChatsNeedSomebodyAndLeaveTheUserOut) {
  services_.calls.clear();
  SearchSelectedUsers() = {{"lee", "이서연#대리#개발팀"}};
  EXPECT_EQ(Run("1000"), (QStringList{"ShowUsersTab", QString::fromUtf8("OpenTalkWithUsers lee 이서연 대리")}));
  // The user and a group entry beside one other user: a one-to-one chat.
  SearchSelectedUsers() = {{"kim", "김민수#과장"}, {"GROUP_7", "그룹"}, {"lee", "이서연#대리"}};
  EXPECT_EQ(Run("1000"), (QStringList{"ShowUsersTab", QString::fromUtf8("OpenTalkWithUsers lee 이서연 대리")}));
  // Only the user and a group entry: nothing opens.
  SearchSelectedUsers() = {{"kim", "김민수#과장"}, {"GROUP_7", "그룹"}};
  EXPECT_EQ(Run("1000"), QStringList{"ShowUsersTab"});
}

TEST_F(QuickMenuActionsTest, ConditionsCompareTheFirstCharacterOnly) {
  struct Case {
    const char* condition;
    const char* userId;
    const char* empCode;
    bool admitted;
  };
  const Case cases[] = {
      {R"({"type":"emp_code","find_string":"E"})", "kim", "E1", true},
      {R"({"type":"emp_code","find_string":"E"})", "kim", "X1", false},
      {R"({"type":"emp_code","find_string":"E"})", "E1", "", false},
      {R"({"type":"emp_code","find_string":"EX"})", "kim", "EX1", false},
      {R"({"type":"user_id","not_find_string":"k"})", "kim", "E1", false},
      {R"({"type":"other","find_string":"k"})", "kim", "E1", true},
      {R"({"find_string":""})", "kim", "", true},
      {"", "kim", "", true},
      {"not json", "kim", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuickMenuConditionAdmits(c.condition, c.userId, c.empCode), c.admitted) << c.condition << " " << c.userId;
  }
}

TEST_F(QuickMenuActionsTest, ArgumentTextsSplitIntoWordsBeforeTheyAreFilled) {
  const std::vector<std::pair<CString, QStringList>> cases = {
      {"", {}},
      {"-u <USER_ID>", {"-u", "<USER_ID>"}},
      {R"("a b" c)", {"a b", "c"}},
      {R"(x"y z"w)", {"xy zw"}},
      {R"("" -e)", {"-e"}},
      {"  many   blanks ", {"many", "blanks"}},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(SplitProgramArguments(text), words) << text.toStdString();
}

TEST_F(QuickMenuActionsTest, TheLauncherNeverPutsThePasswordOnACommandLine) {
  folders_.Installed("QuickMenu.ini", "HR", "EXE_PATH", "/opt/hr/hr-tool");
  folders_.Installed("QuickMenu.ini", "HR", "EXE_ARG", "--user <USER_ID> --pass <PASSWORD>");
  ClearIniValueCache();
  services_.fileExists = [](const CString&) { return true; };
  EXPECT_EQ(Run("1045", "HR"), QStringList{QString::fromUtf8("Alert 해당 퀵메뉴는 현재 사용할 수 없는 기능입니다.")});
  folders_.Installed("QuickMenu.ini", "HR", "EXE_ARG", R"(--user <USER_ID> --title "a b")");
  ClearIniValueCache();
  EXPECT_EQ(Run("1045", "HR"), QStringList{"StartProgram /opt/hr/hr-tool /opt/hr --user kim --title a b"});
  table_["HR_URL"] = "ALERT";
  table_["HR_ALERT"] = "점검 중<BR>잠시 후";
  EXPECT_EQ(Run("1045", "HR"), QStringList{QString::fromUtf8("Alert 점검 중\n잠시 후")});
}

TEST_F(QuickMenuActionsTest, AnswersOfTheConfirmBoxes) {
  services_.calls.clear();
  CQuickMenuActions actions(services_);
  actions.OnPeerAnswer(true, {"EMERGENCY"});
  actions.OnPeerAnswer(false, {"EMERGENCY"});
  actions.OnPeerAnswer(true, {"EMERGENCY", "x"});
  actions.OnPeerAnswer(true, {"HELP"});
  EXPECT_EQ(services_.calls, (QStringList{"Send EMERGENCY\tkim", "MakePhoneCall  "}));
  folders_.Installed("Client.ini", "CLIENT", "EMERGENCY_OPERATORS", "lee, kim");
  ClearIniValueCache();
  EXPECT_EQ(Run("1035"),
            QStringList{QString::fromUtf8("Confirm 전 임직원에게 Tribune을 강제 실행합니다.\n계속 진행하시겠습니까? "
                                          "EMERGENCY")});
}

}  // namespace
