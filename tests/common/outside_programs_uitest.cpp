// The family's outside programs as the client drives them: which program starts
// with which arguments and working folder, and what a running one is told. The
// programs are copies of one fake that records its starts and the messages that
// reach its window.
#include <QDesktopServices>
#include <QUrl>
#include <csignal>
#include <functional>
#include <vector>

#include "common/alert_box.h"
#include "common/call_controller.h"
#include "common/crateview_launcher.h"
#include "common/installed_extras.h"
#include "common/link_notices.h"
#include "common/old_note_box.h"
#include "common/outside_program_windows.h"
#include "common/remote_control.h"
#include "common/ring_ledger.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "net/sms_sender.h"
#include "outside_program_fixture.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/text_codec.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

using outsidetest::ProgramStart;
using outsidetest::WaitFor;

class CLinkCatcher : public QObject {
  Q_OBJECT
 public:
  CLinkCatcher() {
    for (const char* scheme : {"http", "https", "file"}) QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~CLinkCatcher() override {
    for (const char* scheme : {"http", "https", "file"}) QDesktopServices::unsetUrlHandler(scheme);
  }
  QStringList opened;
 public slots:
  void Open(const QUrl& url) { opened << url.toString(); }
};

// "#"-separated details: name, position, department, extension, -, mobile.
CString Details(const CString& name, const CString& extension, const CString& mobile) {
  return QStringList{name, "", "", extension, "", mobile}.join('#');
}

void CacheUser(const CString& id, const CString& info) {
  User user;
  user.id = id;
  user.info = info;
  CDBEmulator::GetInstance().Directory().PutUser(user);
}

class OutsideProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMyUserId("kim");
    SetMyName(QStringLiteral(u"김민수"));
    SetMyPosition(QStringLiteral(u"수석 연구원"));
    CUWindowFactory::GetInstance().SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& param) -> IOpenFrame* {
      alerts_ << param.text;
      return nullptr;
    });
    SetLinkNoticeHook([this](LinkNoticeKind, const CString& text, const CString&) { notices_ << text; });
    // Each remote-control start is far from the one before.
    qv::SetRemoteControlClock([this] { return clock_ += 10000; });
  }
  void TearDown() override {
    SetLinkNoticeHook({});
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    qv::SetRemoteControlClock({});
    qv::SiteProfile().Set(SiteProfileValues{});
    SetSite11Edition(false);
    CDBEmulator::GetInstance().Directory().Clear();
    SetMyUserId("");
  }

  CString& Table(const CString& key) { return world_.Sandbox().Table()[key]; }
  void RegisterFolder(const QString& key, const QString& folder) {
    world_.Sandbox().Installed("Client.ini", "CLIENT", "OLD_MESSENGER_REGISTRY_NAME", key);
    ASSERT_TRUE(qv::WriteRegistryString(HKEY_CURRENT_USER, key, "ProgramFolder", folder));
  }

  outsidetest::OutsideProgramWorld world_;
  QStringList alerts_;
  QStringList notices_;
  qint64 clock_ = 0;
};

struct StartCase {
  const char* what;
  std::function<void()> act;
  QString program;  // relative to the program folder
  QStringList args;
  QString cwd;      // relative to the program folder
};

TEST_F(OutsideProgramsTest, EachProgramStartsWithItsArgumentListAndFolder) {
  const QString fileBox = world_.Sandbox().Path("file box");
  RegisterFolder("SOFTWARE\\QuorvexFamily", fileBox);
  Table("CALLLOG_IP") = "10.1.1.1";
  Table("CALLLOG_PORT") = "7000";
  Table("CRATEVIEW_IP") = "10.2.2.2";
  Table("CRATEVIEW_PORT") = "8080";
  Table("REMOTECONTROL_IP") = "10.3.3.3";
  Table("REMOTECONTROL_PORT") = "5500";
  const std::vector<StartCase> cases = {
      {"call log, SITE11", [] { SetSite11Edition(true); OpenRingLedger("kim", 1, false); },
       "RingLedger/RingLedger.exe", {"10.1.1.1", "7000", "kim"}, "RingLedger"},
      {"file box: blanks stay inside their argument",
       [] { OpenCrateview("/home/kim/My Files \"x\""); }, "../file box/Crateview.exe",
       {"/arg:kim", QStringLiteral(u"/arg:김민수"), "/arg:10.2.2.2", "/arg:8080", "/arg:/home/kim/My Files \"x\""}, ""},
      {"remote viewer", [] { SetMyUserId("kim@^^@2"); StartRemoteControl("lee@^^@3", true); },
       "Remote/DezavizUzidazAviziz.exe", {"10.3.3.3:5500:lee"}, "Remote"},
      {"remote server", [] { SetMyUserId("kim@^^@2"); StartRemoteControl("lee@^^@3", false); },
       "Remote/RovovizUvavirEravor.exe", {"10.3.3.3:5500:kim"}, "Remote"},
      {"remote server, space-separated sites",
       [] {
         qv::SiteProfile().Set(&SiteProfileValues::remoteSessionKey, 1);
         StartRemoteControl("lee", false);
       },
       "Remote/RovovizUvavirEravor.exe", {"10.3.3.3", "5500", "lee"}, "Remote"},
      {"old note box", [] { OpenOldNoteBox(); }, "Quorvex6/OldMessageBox.exe",
       {"/arg:kim", QStringLiteral(u"/arg:김민수"), QStringLiteral(u"수석 연구원"), "/arg:0"}, "Quorvex6"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QString fileName = QFileInfo(c.program).fileName();
    const QString installed = world_.Install(c.program);
    ASSERT_FALSE(installed.isEmpty());
    const size_t before = world_.Starts(fileName).size();
    c.act();
    const std::vector<ProgramStart> starts = world_.WaitForStarts(fileName, before + 1);
    ASSERT_EQ(starts.size(), before + 1);
    EXPECT_EQ(starts.back().args, c.args);
    EXPECT_EQ(QDir(starts.back().cwd).canonicalPath(), QDir(world_.ProgramDir() + c.cwd).canonicalPath());
    qv::SiteProfile().Set(SiteProfileValues{});
    SetSite11Edition(false);
    SetMyUserId("kim");
    QFile::remove(installed);
  }
}

TEST_F(OutsideProgramsTest, TheCallLogViewerGetsOneJsonArgumentWithOnlyTheAddressesThatAreSet) {
  Table("CALLLOG_IP") = "10.1.1.1";
  Table("CALLLOG_PORT") = "7000";
  Table("CALLING_URL") = "http://uc/call?to=<CALLED>";
  Table("PHONEBOOK_WIDTH") = "640";
  SetCallState(2);
  world_.Install("RingLedger/RingLedger.exe");
  OpenRingLedger("kim", 3, true);
  const auto starts = world_.WaitForStarts("RingLedger.exe");
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(starts[0].args.size(), 1);
  const QJsonObject json = QJsonDocument::fromJson(starts[0].args[0].toUtf8()).object();
  EXPECT_EQ(json["ip"].toString(), "10.1.1.1");
  EXPECT_EQ(json["port"].toString(), "7000");
  EXPECT_EQ(json["user_id"].toString(), "kim");
  EXPECT_EQ(json["first_tab"].toInt(), 3);
  EXPECT_EQ(json["call_status"].toString(), "2");
  EXPECT_EQ(json["calling_url"].toString(), QByteArray("http://uc/call?to=<CALLED>").toBase64());
  EXPECT_EQ(json["phonebook_width"].toString(), "NjQw");
  EXPECT_FALSE(json.contains("phonebook_url"));
  EXPECT_FALSE(json.contains("cleared_url"));
  EXPECT_EQ(json["isActionAtUser"].toString(), "Y");
  SetCallState(0);
}

TEST_F(OutsideProgramsTest, TheOldNoteBoxIsFoundThroughTheKeyStoreOrReportedMissing) {
  OpenOldNoteBox();
  EXPECT_EQ(alerts_, QStringList{QStringLiteral(u"(구)메시지 사서함의 경로를 찾지 못했습니다.")});

  const QString folder = world_.Sandbox().Path("old version");
  RegisterFolder("SOFTWARE\\OldQuorvex", folder);
  world_.Install(folder + "/OldMessageBox.exe");
  OpenOldNoteBox();
  const auto starts = world_.WaitForStarts("OldMessageBox.exe");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].args.value(0), "/arg:kim");
  EXPECT_EQ(QDir(starts[0].cwd).canonicalPath(), QDir(folder).canonicalPath());
  EXPECT_EQ(alerts_.size(), 1);
}

TEST_F(OutsideProgramsTest, TheOldNoteBoxIdFollowsTheSiteSwitchesAndTheTwoSettings) {
  struct Case {
    const char* id;
    const char* split;
    const char* replace;
    const char* expected;
  };
  const Case cases[] = {
      {"kim-lee@corp", "Y", "N", "kim-lee"},
      {"kim-lee@corp", "N", "Y", "kim@lee@corp"},
      {"kim-lee@corp", "Y", "Y", "kim@lee"},
      {"-kim", "N", "Y", "-kim"},
      {"kim@corp", "N", "N", "kim@corp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ClearIniValueCache();
    world_.Sandbox().Installed("Client.ini", "CLIENT", "USE_SPLIT_ID", c.split);
    world_.Sandbox().Installed("Client.ini", "CLIENT", "USE_OLD_MESSENGER_REPLACE_PARAM", c.replace);
    SetMyUserId(c.id);
    EXPECT_EQ(OldNoteBoxUserId(), c.expected);
  }
  SetMyUserId("kim");
  qv::SiteProfile().Set(&SiteProfileValues::encipheredUserId, 1);
  EXPECT_EQ(OldNoteBoxUserId(), "");  // no outside cipher module here
  qv::SiteProfile().Set(&SiteProfileValues::userIdMode, 0);
  SetLoginEmpCode("E-77");
  EXPECT_EQ(OldNoteBoxUserId(), "E-77");
  SetLoginEmpCode("");
}

TEST_F(OutsideProgramsTest, TheRepeatGuardStartsOneRemoteProgramForCallsUnderThreeSeconds) {
  Table("REMOTECONTROL_IP") = "10.3.3.3";
  Table("REMOTECONTROL_PORT") = "5500";
  qint64 now = 100000;
  qv::SetRemoteControlClock([&now] { return now; });
  world_.Install("Remote/DezavizUzidazAviziz.exe");
  EXPECT_TRUE(StartRemoteControl("lee", true));
  now += 2000;
  EXPECT_FALSE(StartRemoteControl("lee", true));
  now += 4000;
  EXPECT_TRUE(StartRemoteControl("lee", true));
  world_.WaitForStarts("DezavizUzidazAviziz.exe", 2);
  outsidetest::WaitFor([] { return false; }, 300);  // a third start would show by now
  EXPECT_EQ(world_.Starts("DezavizUzidazAviziz.exe").size(), 2u);
}

// The name comes from a peer: only what an id or an id with a time key is made of
// reaches the program, and the caller learns whether a program started.
TEST_F(OutsideProgramsTest, ARemoteProgramStartsOnlyForANameItMayTake) {
  world_.Install("Remote/DezavizUzidazAviziz.exe");
  const struct {
    const char* peer;
    bool started;
  } cases[] = {
      {"lee", true},           {"lee.kim-2@corp", true}, {"lee_202612191230000001", true},
      {"lee@^^@3", true},      {"-lee", false},          {"lee kim", false},
      {"lee;reboot", false},   {"", false},              {"이서연", false},
  };
  for (const auto& c : cases) EXPECT_EQ(StartRemoteControl(c.peer, true), c.started) << c.peer;
  world_.WaitForStarts("DezavizUzidazAviziz.exe", 4);
  QStringList started;
  for (const ProgramStart& start : world_.Starts("DezavizUzidazAviziz.exe")) started << start.args;
  started.sort();
  // The separator's suffix is cut; the settings, empty here, keep their places.
  EXPECT_EQ(started, (QStringList{"::lee", "::lee", "::lee.kim-2@corp", "::lee_202612191230000001"}));
  EXPECT_FALSE(StartRemoteControl("lee", false)) << "no server program installed";
}

TEST_F(OutsideProgramsTest, AMissingProgramSimplyDoesNotStart) {
  OpenRingLedger("kim", 1, false);
  StartRemoteControl("lee", true);
  OpenCrateview("/tmp");
  EXPECT_TRUE(world_.Starts("RingLedger.exe").empty());
  EXPECT_TRUE(alerts_.isEmpty());
  EXPECT_TRUE(notices_.isEmpty());
}

TEST_F(OutsideProgramsTest, RunningProgramsAreRaisedInsteadOfStartedAgain) {
  world_.RunListening("RingLedger/RingLedger.exe", outside::kRingLedgerClass);
  world_.RunListening("Crate/Crateview.exe", outside::kCrateviewClass);
  world_.RunListening("SMS/QuorvexTextCourier.exe", outside::kSmsAgentClass);
  CacheUser("kim", Details(QStringLiteral(u"김민수"), "2001", "010-1111-2222"));
  CacheUser("lee", Details(QStringLiteral(u"이서연"), "2002", "010-3333-4444"));

  OpenRingLedger("kim", 1, false);
  OpenCrateview("/tmp");
  OpenSmsSender("lee");
  EXPECT_TRUE(WaitFor([&] { return world_.Messages("RingLedger.exe").contains("RESTORED"); }));
  EXPECT_TRUE(WaitFor([&] { return world_.Messages("Crateview.exe").contains("RESTORED"); }));
  EXPECT_TRUE(WaitFor([&] { return world_.Messages("QuorvexTextCourier.exe").contains("TOPMOST"); }));
  EXPECT_EQ(world_.Starts("RingLedger.exe").size(), 1u);  // the test's own start only
  EXPECT_EQ(world_.Starts("QuorvexTextCourier.exe").size(), 1u);
  CloseRingLedger();
  ::PostMessage(::FindWindow(outside::kCrateviewClass), WM_CLOSE, 0, 0);
  ::PostMessage(::FindWindow(outside::kSmsAgentClass), WM_CLOSE, 0, 0);
}

TEST_F(OutsideProgramsTest, RunningProgramsAreToldOfCallsAndClosed) {
  world_.RunListening("RingLedger/RingLedger.exe", outside::kRingLedgerClass);
  world_.RunListening("Quorvex6/OldMessageBox.exe", outside::kOldNoteBoxClass);
  world_.RunListening("Remote/Session.exe", outside::kRemoteSessionTitle);
  for (const std::int16_t state : {1, 2, 7}) {
    SetCallState(state);
    NotifyRingLedger();
  }
  SetCallState(0);
  const QString ledger = "RingLedger.exe";
  EXPECT_TRUE(WaitFor([&] { return world_.Messages(ledger).size() >= 4; }));
  EXPECT_EQ(world_.Messages(ledger).mid(1), (QStringList{"2083", "2084", "2085"}));
  // A message the window did not list is refused at its door.
  EXPECT_FALSE(::PostMessage(::FindWindow(outside::kRingLedgerClass), WM_USER + 1, 0, 0));

  CloseRingLedger();
  CloseOldNoteBox();
  StopRemoteControl();
  for (const QString& name : {ledger, QString("OldMessageBox.exe"), QString("Session.exe")}) {
    EXPECT_TRUE(WaitFor([&] { return world_.Messages(name).contains("16"); })) << name.toStdString();
  }
  EXPECT_TRUE(WaitFor([] { return ::FindWindow(outside::kRingLedgerClass) == 0; }));
}

TEST_F(OutsideProgramsTest, TheRemoteControlServerWindowRefusesANewSession) {
  EXPECT_EQ(CanStartRemoteControl(true), 1);
  world_.RunListening("Remote/Server.exe", outside::kRemoteServerClass);
  EXPECT_EQ(CanStartRemoteControl(false), 0);
  EXPECT_TRUE(alerts_.isEmpty());
  EXPECT_EQ(CanStartRemoteControl(true), 0);
  EXPECT_EQ(alerts_, QStringList{QStringLiteral(u"다른 사용자가 원격제어 중입니다.")});
  ::PostMessage(::FindWindow(outside::kRemoteServerClass), WM_CLOSE, 0, 0);
}

// Only this test runs the telephony controller, which StopCallController ends by its
// name: the first process of that name, whoever started it, so the test holds the name.
TEST_F(OutsideProgramsTest, TheCallControllerStartsIsRaisedAskedToEndAndThenEnded) {
  const QString controller = "UCAgent/VerazazUdezIzuroravud.exe";
  const QString name = "VerazazUdezIzuroravud.exe";
  const outsidetest::ProgramNameLock held(name);
  ASSERT_TRUE(held.Held());
  Table("UCURL") = "http://uc.example/agent?a=1 b";
  world_.Install(controller);
  EXPECT_TRUE(StartCallController());
  auto starts = world_.WaitForStarts(name);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].args, (QStringList{"kim", "http://uc.example/agent?a=1 b"}));
  EXPECT_EQ(QDir(starts[0].cwd).canonicalPath(), QDir(world_.ProgramDir()).canonicalPath());

  // A running agent is raised; asked to end, it ends by itself.
  world_.RunListening(controller, outside::kCallAgentWindow);
  EXPECT_TRUE(StartCallController());
  EXPECT_TRUE(WaitFor([&] { return world_.Messages(name).contains("RESTORED"); }));
  EXPECT_EQ(world_.Starts(name).size(), 2u);
  StopCallController();
  EXPECT_TRUE(world_.Messages(name).contains("1653"));
  EXPECT_TRUE(WaitFor([] { return ::FindWindow(outside::kCallAgentWindow) == 0; }));

  // One that stays is asked, then ended once the checks give up on it. The end takes
  // the first process of the name, so the agents before it have left first.
  const auto running = [&name] {
    std::vector<qint64> pids;
    for (const qv::RunningProcess& process : qv::UserProcesses())
      if (process.fileName == name) pids.push_back(process.pid);
    return pids;
  };
  ASSERT_TRUE(WaitFor([&] { return running().empty(); }));
  QFile::remove(world_.RecordDir() + "/" + name + ".messages");
  qint64 staying = 0;
  world_.RunListening(controller, outside::kCallAgentWindow, true, &staying);
  ASSERT_EQ(running(), std::vector<qint64>{staying});
  StopCallController();
  EXPECT_TRUE(world_.Messages(name).contains("1653"));
  EXPECT_TRUE(WaitFor([] { return ::FindWindow(outside::kCallAgentWindow) == 0; }));
  // Its window goes before the killed process has left the process list.
  EXPECT_TRUE(WaitFor([&] { return running().empty(); }));

  StopCallController();  // no agent: nothing to wait for
}

TEST_F(OutsideProgramsTest, TheSmsAgentGetsTheSenderAndTheRecipientsWithAMobileNumber) {
  Table("SMS_IP") = "10.4.4.4";
  Table("SMS_PORT") = "9000";
  CacheUser("kim", Details(QStringLiteral(u"김민수"), "2001", "010-1111-2222"));
  CacheUser("lee", Details(QStringLiteral(u"이서연"), "2002", "010 3333 4444"));
  world_.Install("SMS/QuorvexTextCourier.exe");

  OpenSmsSender("lee:nobody");
  auto starts = world_.WaitForStarts("QuorvexTextCourier.exe");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].args, (QStringList{"kim", "10.4.4.4", "9000", "010-1111-2222", QStringLiteral(u"이서연:"),
                                         "010 3333 4444:"}));
  EXPECT_EQ(QDir(starts[0].cwd).canonicalPath(), QDir(world_.ProgramDir() + "SMS").canonicalPath());

  world_.Sandbox().Installed("Client.ini", "SMS", "SMS_DEFAULT_NUMBER", "02-555-");
  ClearIniValueCache();
  OpenSmsSender("lee");
  starts = world_.WaitForStarts("QuorvexTextCourier.exe", 2);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[1].args.mid(3), (QStringList{"02-555-2001", QStringLiteral(u"이서연"), "010 3333 4444"}));

  OpenSmsSender("nobody");
  EXPECT_EQ(notices_, QStringList{QStringLiteral(u"해당 사용자는 핸드폰 번호가 없습니다.")});
}

TEST_F(OutsideProgramsTest, TheManualOpensTheHelpFolderOnlyWhenItIsThere) {
  CLinkCatcher links;
  Table("MANUAL") = "https://manual.example/messenger";
  world_.Sandbox().Installed("Client.ini", "LOGINVIEW", "MANUAL_LINK", "<HELP>");
  OpenManual();
  EXPECT_TRUE(WaitFor([&] { return !links.opened.isEmpty(); }));
  EXPECT_EQ(links.opened, QStringList{"https://manual.example/messenger"});

  const QString index = world_.ProgramDir() + "help/messenger_html/index.html";
  QDir().mkpath(QFileInfo(index).absolutePath());
  QFile page(index);
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.close();
  links.opened.clear();
  OpenManual();
  EXPECT_TRUE(WaitFor([&] { return !links.opened.isEmpty(); }));
  EXPECT_EQ(links.opened, QStringList{QUrl::fromLocalFile(QFileInfo(index).absoluteFilePath()).toString()});
}

TEST_F(OutsideProgramsTest, TheFullUpdateDeletesTheStartChainsVersionList) {
  QFile versions(world_.ProgramDir() + "FileVersionInfo.txt");
  ASSERT_TRUE(versions.open(QIODevice::WriteOnly));
  versions.close();
  ForceFullUpdate();
  EXPECT_FALSE(QFile::exists(world_.ProgramDir() + "FileVersionInfo.txt"));
  EXPECT_TRUE(qv::SiteValues().Get(&SiteEditionValues::restartRequested));
}

TEST_F(OutsideProgramsTest, TheStickyNoteClassFollowsItsGeneration) {
  EXPECT_EQ(GetStickyNoteWindowClass(), "Quorvex Stickvo");
  qv::SiteProfile().Set(&SiteProfileValues::stickyNoteGeneration, 2);
  EXPECT_EQ(GetStickyNoteWindowClass(), "Stickvo7 Main Window Class");
}

}  // namespace

#include "outside_programs_uitest.moc"
