// Two users signed in to the development server at once: this process's client
// ("kim") and another user's client in a process of its own ("lee", the peer client
// program), each with its real main window, sign-in and TLS connection. What one
// asks or changes reaches the other through the server.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QWidget>

#include "alerts/alert_window.h"
#include "alerts/notice_window.h"
#include "app/connection_messages.h"
#include "app/service_messages.h"
#include "org/tree_messages.h"
#include "org/tree_view.h"
#include "app/main_window_services.h"
#include "app/remote_programs.h"
#include "app/signin_fixture.h"
#include "common/broadcaster.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/server_addresses.h"
#include "common/startup_switches.h"
#include "common/window_openers.h"
#include "mainview/lock_view.h"
#include "notes/write/message_window2.h"
#include "net/phone_actions.h"
#include "net/server_database_commands.h"
#include "net/tls_request_channel.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "net/directory_messages.h"
#include "net/processor.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/server_database_sender.h"
#include "support/message_counter.h"
#include "support/recording_database_sender.h"

namespace {

using qvtest::PumpUntil;
using qvtest::RemoteProgramPath;

const std::string kAskedForControl = "BOX 김민수 과장 님으로부터 원격제어 요청이 도착했습니다.\\n수락하시겠습니까?";

// The users tab's tree as the organisation replies and the observer hub see it: it
// loads a department and keeps the presence changes delivered to it.
class CUsersTree : public CWnd {
 public:
  CUsersTree() {
    CreateEx(0, "QvTestUsersTree", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
    CBroadCaster::GetInstance().RegisterWindow(this);
  }
  ~CUsersTree() override {
    CBroadCaster::GetInstance().UnregisterWindow(this);
    DestroyWindow();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_ORG_USER) users.push_back(reinterpret_cast<User*>(wParam)->id);
    if (message == UM_ORG_LOAD_DONE) qv::TakePosted<CString>(wParam);
    if (message != UM_PRESENCE_CHANGED) return CWnd::WindowProc(message, wParam, lParam);
    const UserChange change = qv::TakePostedValue<UserChange>(wParam);
    changes.push_back(change.id + "=" + change.text);
    return 0;
  }
  bool Has(const std::vector<CString>& list, const CString& item) const {
    return std::find(list.begin(), list.end(), item) != list.end();
  }
  std::vector<CString> users;
  std::vector<CString> changes;
};

// This process's client and the peer client program, started for a user of its own.
// A buddy tree window: hands out group ids from 1005 and takes the names as wanted.
class CBuddyTree : public CWnd {
 public:
  CBuddyTree() { CreateEx(0, "QvTestBuddyTree", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CBuddyTree() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    auto* buffer = reinterpret_cast<char16_t*>(wParam);
    if (message == UM_QUERY_NEXT_GROUP_ID) {
      std::u16string id = u"1005";
      std::copy(id.begin(), id.end(), buffer);
      buffer[id.size()] = 0;
      return 0;
    }
    if (message == UM_QUERY_UNIQUE_GROUP_NAME) {
      const std::u16string name = reinterpret_cast<const CString*>(lParam)->toStdU16String();
      std::copy(name.begin(), name.end(), buffer);
      buffer[name.size()] = 0;
      return 0;
    }
    if (message == UM_GROUP_ADDED) groups.push_back(reinterpret_cast<Part*>(wParam)->id);
    if (message == UM_TREE_USER_ADDED) users.push_back(reinterpret_cast<User*>(wParam)->id);
    if (message == UM_TREE_REFRESH) ++refreshes;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<CString> groups;
  std::vector<CString> users;
  int refreshes = 0;
};

class PeerClientFixture : public qvtest::SignInFixture {
 protected:
  void TearDown() override {
    peer_.closeWriteChannel();
    if (!peer_.waitForFinished(10000)) peer_.kill();
    for (CNoticeWindow* open : CNoticeWindow::OpenNotices()) open->DestroyWindow();
    SignInFixture::TearDown();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
  }
  // Starts the peer client signed in as `id`; `settings` are File.ini:SECTION:KEY=VALUE.
  void StartPeer(const QString& id, const QString& password, const QStringList& settings = {}) {
    const QString className = QStringLiteral("QvPeerClient%1").arg(QCoreApplication::applicationPid());
    peer_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer_.start(QStringLiteral(QV_PEER_CLIENT_PATH),
                QStringList{className, server_.Host(), QString::number(server_.Port()), server_.CaFile(), id, password} +
                    settings);
    ASSERT_TRUE(peer_.waitForStarted(10000));
    const std::string ready = PeerLine(30000);
    ASSERT_EQ(ready.rfind("READY ", 0), 0u) << ready;
    peerProgramDir_ = QString::fromStdString(ready.substr(6));
  }
  // The next line the peer client reports (this client's events run meanwhile).
  std::string PeerLine(int timeoutMs = 15000) {
    PumpUntil([this] { return peer_.canReadLine() || peer_.state() != QProcess::Running; }, timeoutMs);
    return peer_.readLine().trimmed().toStdString();
  }
  void TellPeer(const QString& command) {
    peer_.write(command.toUtf8());
    peer_.write("\n");
  }

  QProcess peer_;
  QString peerProgramDir_;
};

class TwoClientsNetTest : public PeerClientFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignInFixture::SetUp());
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& param) {
      (param.kind == ALERT_KIND_CONFIRM ? boxes_ : alerts_).push_back(param.text);
      IOpenFrame* box = CreatePlainAlertWindow(param);
      if (param.kind == ALERT_KIND_CONFIRM && box != nullptr) question_ = box->GetFrameHwnd();
      return box;
    });
    ASSERT_NO_FATAL_FAILURE(StartServer({"--file-port", "0"}));
    filePort_ = server_.ServicePort("file");
    ASSERT_GT(filePort_, 0);
    ASSERT_TRUE(qvtest::InstallRemotePrograms(folders_->ProgramDir()));
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    SignInBy("kim", "pass1234");
    ASSERT_TRUE(MainViewShown());
    ASSERT_NO_FATAL_FAILURE(StartLee());
  }
  // lee's client, signed in; started again it finds the store it left.
  void StartLee() {
    StartPeer("lee", "pass5678", {"--keep", folders_->Path("lee"), "--file-port", QString::number(filePort_)});
  }

  // What a remote-control program was started with, once it has run.
  static QString ArgumentsOf(const QString& program) {
    QFile file(program + ".args");
    PumpUntil([&file] { return file.exists() && file.size() > 0; }, 10000);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // The user chose to ask lee for remote control (the local question's accept).
  void AskLeeForRemoteControl() {
    qv::SendOwnedInLParam(window_->GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(CStringArray{"REMOTECONTROL_REQUESTER", "lee", QStringLiteral(u"이서연")}));
  }
  bool NoticeSays(const CString& text) {
    return PumpUntil([&] {
      for (CNoticeWindow* open : CNoticeWindow::OpenNotices()) {
        if (open->Param().d == text || open->Param().a == text) return true;
      }
      return false;
    }, 10000);
  }

  bool AlertShown(const CString& text) {
    return PumpUntil([&] { return std::find(alerts_.begin(), alerts_.end(), text) != alerts_.end(); }, 10000);
  }

  // How many times lee's store holds the line.
  int PeerStoredLines(const QString& chatId) {
    TellPeer("LINES " + chatId);
    // Other reports may come first; an empty line is the wait running out.
    for (std::string line = PeerLine(); !line.empty(); line = PeerLine()) {
      if (line.rfind("LINES ", 0) == 0) return std::stoi(line.substr(6));
    }
    return -1;
  }
  int Acknowledgements(const std::string& key) const {
    int n = 0;
    for (const std::string& line : server_.ReceivedLines()) n += line == "SUCCESS\t" + key ? 1 : 0;
    return n;
  }

  // Attachments go to the development server's file port.
  void UseTheServersFilePort() {
    ServerAddresses addresses = qv::GetServerAddresses();
    addresses.proxyHost = server_.Host();
    addresses.proxyPort = filePort_;
    qv::SetServerAddresses(addresses);
  }

  int filePort_ = 0;
  std::vector<CString> boxes_;
  std::vector<CString> alerts_;
  HWND question_ = 0;  // the newest question box
};

TEST_F(TwoClientsNetTest, ARemoteControlRequestAcceptedStartsBothPrograms) {
  AskLeeForRemoteControl();
  ASSERT_EQ(PeerLine(), kAskedForControl);
  TellPeer("ACCEPT");
  // lee lets kim in: lee's server program gets lee's name, kim's viewer connects to it.
  // Both start the same way: one "address:port:name" argument.
  EXPECT_TRUE(ArgumentsOf(RemoteProgramPath(peerProgramDir_, outside::kRemoteServerFile)).endsWith(":lee\n"));
  EXPECT_TRUE(ArgumentsOf(RemoteProgramPath(folders_->ProgramDir(), outside::kRemoteViewerFile)).endsWith(":lee\n"));
  EXPECT_TRUE(server_.WaitForReceived("RELAY_COMMAND\tREMOTECONTROL_ACCEPT\tkim\tlee\t이서연 대리", 1000));
}

TEST_F(TwoClientsNetTest, ADeclinedRequestIsToldAndAnAnsweredOneIsNotCancelledOrAskedOnceOnly) {
  AskLeeForRemoteControl();
  ASSERT_EQ(PeerLine(), kAskedForControl);
  TellPeer("DECLINE");
  EXPECT_TRUE(NoticeSays(QStringLiteral(u"이서연 대리님이 원격제어 요청을 거절하였습니다.")));
  EXPECT_FALSE(QFile::exists(RemoteProgramPath(peerProgramDir_, outside::kRemoteServerFile) + ".args"));

  // lee answered: kim's cancel no longer reaches a question, and a new request is asked.
  CProcessor::GetInstance().SendRelay("REMOTECONTROL_CANCEL\t%s\t%s\t%s", "lee", "kim", QStringLiteral(u"김민수"));
  AskLeeForRemoteControl();
  EXPECT_EQ(PeerLine(), kAskedForControl);
  TellPeer("DECLINE");
  EXPECT_TRUE(server_.WaitForReceived("RELAY_COMMAND\tREMOTECONTROL_DECLINE\tkim\tlee", 10000));
}

TEST_F(TwoClientsNetTest, APresenceChosenFromTheMenuReachesTheOtherUsersTreeAndStore) {
  CUsersTree tree;
  CProcessor::GetInstance().RequestSubOrganization("D200", tree.GetSafeHwnd());
  ASSERT_TRUE(PumpUntil([&tree] { return tree.Has(tree.users, "lee"); }, 10000));
  TellPeer("STATUS 2");
  EXPECT_TRUE(server_.WaitForReceived("ICN\tlee\t2", 10000));
  EXPECT_TRUE(PumpUntil([&tree] { return tree.Has(tree.changes, "lee=2"); }, 10000));
  const User* lee = CDBEmulator::GetInstance().FindUser("lee");
  ASSERT_NE(lee, nullptr);
  EXPECT_EQ(lee->status, "2");
}

// kim's chart ordered online first: lee's presence chosen in lee's client reaches the
// row, the open department is rebuilt 100 ms later with lee among the online users,
// and lee's new nickname reaches the row and every copy.
TEST_F(TwoClientsNetTest, APeersPresenceAndNicknameReachTheOpenChartInItsOrder) {
  CUTreeView* chart = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    chart = dynamic_cast<CUTreeView*>(CWnd::FromHandle(RegisteredWindowHandle(RegisteredWindow::kOrganizationTree)));
    return chart != nullptr && chart->FindGroup("D200") != nullptr;
  }, 15000));
  chart->SetOnlineTopMode(1, TRUE);
  chart->ExpandGroup(chart->FindRowById("D200"), "D200");
  const auto leeRow = [&] {
    for (int row = 0; row < chart->GetRowCount(); ++row) {
      if (chart->GetItemText(row, kCellId) == "lee" && !chart->IsGroupRow(row)) return row;
    }
    return -1;
  };
  ASSERT_TRUE(PumpUntil([&] { return leeRow() >= 0; }, 15000));
  TellPeer("STATUS 2");
  ASSERT_TRUE(PumpUntil([&] { return leeRow() >= 0 && chart->GetItemText(leeRow(), kCellKind) == "2"; }, 10000));
  // The re-sort runs on its timer after the change: waited for as its outcome, lee
  // above every offline user of the department (a loaded machine runs it late).
  const auto leeAboveTheOffline = [&] {
    const int lee = leeRow();
    for (int row = 0; row < chart->GetRowCount(); ++row) {
      if (chart->GetItemText(row, kCellParent) != "D200" || chart->IsGroupRow(row)) continue;
      if (chart->GetItemText(row, kCellKind) == "0" && row < lee) return false;
    }
    return lee >= 0;
  };
  EXPECT_TRUE(PumpUntil(leeAboveTheOffline, 10000)) << "lee is below an offline user";
  EXPECT_EQ(chart->GetOnlineTopMode(), 1);
  TellPeer(QStringLiteral(u"SEND Nick\\tlee\\t외근 중"));
  ASSERT_TRUE(PumpUntil([&] { return leeRow() >= 0 && chart->GetItemText(leeRow(), kCellText) == QStringLiteral(u"외근 중"); },
                        10000));
  std::vector<User*> copies;
  chart->FindUsers("lee", &copies);
  for (const User* copy : copies) EXPECT_EQ(copy->nickname, QStringLiteral(u"외근 중"));
}

TEST_F(TwoClientsNetTest, EachLockedClientIsOpenedOnlyByTheServersCheckOfItsOwnUser) {
  CDBEmulator::GetInstance().SetConfigValue("UNLOCK_AUTHENTICATION", "SERVER");
  window_->MainView().SetLockMode(true);
  // lee opens its own lock with its password; the answer is lee's alone.
  TellPeer("LOCK");
  TellPeer("UNLOCK pass5678");
  ASSERT_EQ(PeerLine(), "UNLOCKED");
  EXPECT_TRUE(window_->MainView().IsLockMode());
  // Only an exact "Success" opens it; lee's password does not: the server checks the
  // asking user's own.
  ASSERT_TRUE(server_.Push("kim", "UNLOCK_AUTHENTICATION\\tsuccess"));
  CSubLockInterface& page = *window_->MainView().LockPage();
  page.SetTypedPassword("pass5678");
  page.TryUnlock();
  ASSERT_TRUE(AlertShown(QStringLiteral(u"비밀번호가 올바르지 않습니다")));
  EXPECT_TRUE(window_->MainView().IsLockMode());
  page.SetTypedPassword("pass1234");
  page.TryUnlock();
  EXPECT_TRUE(PumpUntil([this] { return !window_->MainView().IsLockMode(); }, 10000));
  // The server keeps its log free of the password.
  EXPECT_TRUE(server_.WaitForReceived("UNLOCK_AUTHENTICATION\tlee\t******", 1000));
  CDBEmulator::GetInstance().SetConfigValue("UNLOCK_AUTHENTICATION", "");
}

TEST_F(TwoClientsNetTest, ABuddyListLeeSendsIsAskedImportedIntoKimsTreeAndKeptInKimsFolders) {
  CBuddyTree tree;
  RegisterWindowHandle(RegisteredWindow::kBuddyTree, tree.GetSafeHwnd());
  const QString sep = QString(QChar(0x0F));
  const QString entries = "77\\\\Team" + sep + "u0\\99\\Early\\U" + sep + "78\\77\\Sub\\G" + sep + "u1\\78\\One\\U";
  TellPeer(QStringLiteral(u"SEND RELAY_COMMAND\\tBUDDYLIST\\tkim\\tlee\\t대리\\t이서연\\t") + entries);
  ASSERT_TRUE(PumpUntil([this] { return question_ != 0; }, 10000));
  EXPECT_EQ(boxes_.back(), QStringLiteral(u"대리 이서연 님으로부터 내목록을 수신하였습니다.\n추가하시겠습니까?"));
  ::SendMessage(question_, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), BN_CLICKED), 0);
  EXPECT_TRUE(server_.WaitForReceived("GroupAdd\tkim\t1005\t0\tTeam\t6", 10000));
  EXPECT_TRUE(server_.WaitForReceived("GroupAdd\tkim\t1006\t1005\tSub\t6", 10000));
  EXPECT_TRUE(server_.WaitForReceived("UserAdd\tkim\tu1\t1006\tOne\t0", 10000));
  EXPECT_TRUE(PumpUntil([&tree] { return tree.refreshes == 1; }, 10000));
  EXPECT_EQ(tree.groups, (std::vector<CString>{"1005", "1006"}));
  EXPECT_EQ(tree.users, std::vector<CString>{"u1"});
  // The server keeps them in kim's buddy folders (it writes them after it took the line).
  const auto keptFolders = [this] {
    QFile folders(QDir(Data()).filePath("folders.json"));
    return folders.open(QIODevice::ReadOnly) ? QString::fromUtf8(folders.readAll()) : QString();
  };
  EXPECT_TRUE(PumpUntil([&] { return keptFolders().contains("\"u1\""); }, 10000)) << keptFolders().toStdString();
  EXPECT_TRUE(keptFolders().contains("\"1006\""));
  EXPECT_EQ(server_.CountReceived("UserAdd\t"), 1u);  // the user listed before its group was skipped
  RegisterWindowHandle(RegisteredWindow::kBuddyTree, 0);
}

TEST_F(TwoClientsNetTest, ACallToLeeFromKimsMainWindowRingsLeesTelephonyController) {
  TellPeer("AGENT");
  ASSERT_EQ(PeerLine(), "AGENT READY");
  SetTlsChannelAddress(server_.Host(), server_.ServicePort("oneshot"));
  RequestPhoneCall("lee", 2);
  // Line values, call id, calling and called device, one space between them.
  const std::string delivered = PeerLine();
  EXPECT_EQ(delivered.rfind("AGENT 2038 lee kim ", 0), 0u) << delivered;
  EXPECT_TRUE(delivered.ends_with(" kim lee")) << delivered;
  EXPECT_TRUE(server_.WaitForReceived("MakeCallById2Id\tkim\tlee", 1000));
}

// Two devices of one user with the notes mirrored in the server database: this
// process's client first, then the peer client program as the same user.
// kim sends lee a picture; lee's client ends while the preview download is held at
// the file server. The line was never acknowledged, so the server delivers it again
// at lee's next sign-in, and lee's store holds it once.
TEST_F(TwoClientsNetTest, APictureLineWhoseReceiverEndsDuringThePreviewIsStoredOnceAfterTheRestart) {
  const QString chatId = "kim_pic_restart";
  const QString folder = Data() + "/files/" + chatId + "/";
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const QString& name : {"small_" + chatId, "small_" + chatId + ".stall"}) {
    QFile file(folder + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("preview");
  }
  const std::string key = chatId.toStdString();
  CProcessor::GetInstance().SendString(QString::fromStdString(
      "NOTIFY\t" + key + "\tkim\t김민수 과장\t민수\tkim,lee\tkim_lee\nkim,lee\n김민수,이서연\n" + key +
      "\n{\"RoomName\":\"\"}\t20261219100000000\tATTACH://2048:1/photo.jpg"));
  QString held;
  ASSERT_TRUE(PumpUntil([&] { return (held += server_.TakeErrorOutput()).contains("holding small_" + chatId); },
                        15000))
      << held.toStdString();
  EXPECT_EQ(PeerStoredLines(chatId), 0);

  peer_.kill();
  ASSERT_TRUE(peer_.waitForFinished(10000));
  EXPECT_EQ(Acknowledgements(key), 0);
  QFile::remove(folder + "small_" + chatId + ".stall");

  ASSERT_NO_FATAL_FAILURE(StartLee());
  ASSERT_TRUE(PumpUntil([&] { return Acknowledgements(key) > 0; }, 15000));
  EXPECT_EQ(PeerStoredLines(chatId), 1);
  EXPECT_EQ(Acknowledgements(key), 1);
}

// The note authority, the second-generation note window and the file server's
// address for one test; the notes kim's store took in go with the test.
class NoteWritingSwitches {
 public:
  NoteWritingSwitches()
      : bits_(CMessengerMgr::GetInstance().GetMainFunctionBits()),
        generation_(CUWindowFactory::GetInstance().GetNoteGeneration()),
        addresses_(qv::GetServerAddresses()) {
    CMessengerMgr::GetInstance().SetMainFunctionBits(bits_ | MAIN_FUNCTION_MESSAGE);
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
  }
  ~NoteWritingSwitches() {
    DatabaseInterface::GetInstance().ExecuteSql("DELETE FROM tblMessage");
    qv::SetServerAddresses(addresses_);
    CUWindowFactory::GetInstance().SetNoteGeneration(generation_);
    CMessengerMgr::GetInstance().SetMainFunctionBits(bits_);
  }

 private:
  int bits_;
  int generation_;
  ServerAddresses addresses_;
};

// kim writes lee a note with two attachments in a real writing window: the files go
// to the file server under the note's id, the note's rich text names them by it, and
// lee's store takes the note in.
TEST_F(TwoClientsNetTest, ANoteWithTwoAttachmentsReachesLeeWithItsFilesOnTheFileServer) {
  const NoteWritingSwitches switches;
  UseTheServersFilePort();
  const QString local = folders_->Path("attach");
  ASSERT_TRUE(QDir().mkpath(local));
  const QByteArray contents[] = {QByteArray("first file\n"), QByteArray(70000, 'x')};
  const QString names[] = {"plan.txt", "data.bin"};
  for (int i = 0; i < 2; ++i) {
    QFile file(local + "/" + names[i]);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents[i]);
  }
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  request.recipientIds = {"lee"};
  request.recipientNames = {QStringLiteral(u"이서연")};
  auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(OpenNoteWindow(request)));
  ASSERT_NE(frame, nullptr);
  CMessageView2& view = frame->View();
  view.Body().ReplaceSel(QStringLiteral(u"자료 보냅니다"));
  for (const QString& name : names) ASSERT_TRUE(view.AttachFile(local + "/" + name));
  view.SendMessage(WM_COMMAND, CMessageView2::kSend, 0);
  const CString id = view.NoteKey();
  ASSERT_TRUE(id.startsWith("kim_"));
  std::string line;
  for (line = PeerLine(); !line.empty() && line.rfind("NOTE ", 0) != 0; line = PeerLine()) {
  }
  EXPECT_EQ(line.rfind("NOTE " + id.toStdString() + " kim 자료 보냅니다", 0), 0u) << line;
  EXPECT_EQ(line.find("/tmp"), std::string::npos) << line;
  for (int i = 0; i < 2; ++i) {
    QFile stored(Data() + "/files/" + id + "/" + names[i]);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << names[i].toStdString();
    EXPECT_EQ(stored.readAll(), contents[i]);
  }
  bool named = false;
  for (const std::string& received : server_.ReceivedLines())
    if (received.rfind("MESSAGEFROMPC\t", 0) == 0)
      named = received.find("/FILE:" + id.toStdString() + ":plan.txt/") != std::string::npos &&
              received.find("/FILE:" + id.toStdString() + ":data.bin/") != std::string::npos;
  EXPECT_TRUE(named);
}

// lee writes kim a note in lee's own writing window: lee reports it sent, and kim's
// store takes it in under the same id.
TEST_F(TwoClientsNetTest, ANoteLeeWritesReachesKimsStore) {
  const NoteWritingSwitches switches;
  TellPeer(QStringLiteral(u"WRITE kim\\t안녕하세요"));
  std::string line;
  for (line = PeerLine(); !line.empty() && line.rfind("SENT ", 0) != 0; line = PeerLine()) {
  }
  ASSERT_EQ(line.rfind("SENT lee_", 0), 0u) << line;
  const CString id = QString::fromStdString(line.substr(5));
  EXPECT_TRUE(PumpUntil([&] {
    CStringTable rows;
    DatabaseInterface::GetInstance().QueryBound("SELECT sSenderId FROM tblMessage WHERE sMsgId=?", {id}, rows);
    return rows.GetSize() == 1 && rows.GetCell(0, 0) == "lee";
  }, 15000));
}

// lee opens kim's note from its reading window: one MESSAGE_READ reaches the server,
// kim's store keeps lee as its reader with a time, kim's sent reader offers no recall
// any more and its read-receipt list shows lee as the note named him, with the time.
TEST_F(TwoClientsNetTest, ANoteLeeOpensIsReportedReadToKim) {
  const NoteWritingSwitches switches;
  // The writer names a receiver the directory knows by the directory's display name;
  // lee is known here whichever test ran before.
  CProcessor::GetInstance().RequestUserInfo({"lee"});
  ASSERT_TRUE(PumpUntil([] { return CDBEmulator::GetInstance().FindUser("lee") != nullptr; }, 10000));
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  request.recipientIds = {"lee"};
  request.recipientNames = {QStringLiteral(u"이서연")};
  auto* writer = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(OpenNoteWindow(request)));
  ASSERT_NE(writer, nullptr);
  writer->View().Body().ReplaceSel(QStringLiteral(u"읽어 주세요"));
  writer->View().SendMessage(WM_COMMAND, CMessageView2::kSend, 0);
  const CString id = writer->View().NoteKey();
  std::string line;
  for (line = PeerLine(); !line.empty() && line.rfind("NOTE ", 0) != 0; line = PeerLine()) {
  }
  ASSERT_EQ(line.rfind("NOTE " + id.toStdString(), 0), 0u) << line;
  OPEN_MESSAGE_PARAM sent = OPEN_MESSAGE_PARAM::ReadSent(id);
  auto* reader = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(OpenNoteWindow(sent)));
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->View().RecallOffered());
  TellPeer("NOTEOPEN " + id);
  for (line = PeerLine(); !line.empty() && line.rfind("NOTEOPEN ", 0) != 0; line = PeerLine()) {
  }
  ASSERT_EQ(line, "NOTEOPEN OPENED");
  ASSERT_TRUE(PumpUntil([&] {
    CStringTable rows;
    DatabaseInterface::GetInstance().QueryBound("SELECT sReadDate FROM tblMessageRead WHERE sMsgId=? AND sUserId=?",
                                                {id, "lee"}, rows);
    return rows.GetSize() == 1 && !rows.GetCell(0, 0).isEmpty();
  }, 15000));
  EXPECT_EQ(server_.CountReceived("MESSAGE_READ\t"), 1u);
  EXPECT_TRUE(PumpUntil([&] { return !reader->View().RecallOffered(); }, 10000)) << "the recall link is gone";
  CStringArray names, dates;
  WindowOpeners openers = GetWindowOpeners();
  openers.showMessageResultDialog = [&](HWND, const CString&, const CStringArray& n, const CStringArray& d,
                                        const CStringArray&, bool) {
    names = n;
    dates = d;
    return HWND(0);
  };
  const WindowOpeners saved = GetWindowOpeners();
  InstallWindowOpeners(openers);
  reader->View().ShowReadStatus();
  InstallWindowOpeners(saved);
  ASSERT_EQ(names, CStringArray{QStringLiteral(u"이서연 대리(개발팀)")});
  EXPECT_FALSE(dates.value(0).isEmpty());
  ::DestroyWindow(reader->GetSafeHwnd());
}

// An upload that fails leaves the window open with its note and says so.
TEST_F(TwoClientsNetTest, AFailedUploadLeavesTheNoteWindowOpen) {
  const NoteWritingSwitches switches;
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.proxyHost = server_.Host();
  addresses.proxyPort = 1;  // nothing listens there
  qv::SetServerAddresses(addresses);
  const QString path = folders_->Path("attach") + "/lost.txt";
  ASSERT_TRUE(QDir().mkpath(folders_->Path("attach")));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("lost");
  file.close();
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  request.recipientIds = {"lee"};
  request.recipientNames = {QStringLiteral(u"이서연")};
  auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(OpenNoteWindow(request)));
  ASSERT_NE(frame, nullptr);
  const HWND window = frame->GetSafeHwnd();
  frame->View().Body().ReplaceSel(QStringLiteral(u"못 가는 글"));
  ASSERT_TRUE(frame->View().AttachFile(path));
  frame->View().SendMessage(WM_COMMAND, CMessageView2::kSend, 0);
  EXPECT_TRUE(AlertShown(QStringLiteral(u"파일 전송을 실패하였습니다.")));
  EXPECT_TRUE(::IsWindow(window));
  EXPECT_FALSE(frame->View().IsSent());
  EXPECT_EQ(server_.CountReceived("MESSAGEFROMPC"), 0u);
  ::DestroyWindow(window);
}

// The window system gives key events to whichever window has the keyboard.
void KeyToTheKeyboardsWindow(QEvent::Type type, bool markedRepeat = false, quint64 time = 0) {
  QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : QApplication::activeWindow();
  if (target == nullptr) return;
  QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier, type == QEvent::KeyPress ? QStringLiteral("\x1b") : QString(),
                markedRepeat);
  key.setTimestamp(time);
  QApplication::sendEvent(target, &key);
}

// The window system repeats a held key as a release and a press of one time each,
// marked as a repeat or, when the press comes too late to be seen with the release,
// not. What a repeat set going (a close request, then the close it posts) has run once
// two marker posts behind it are handled.
void RepeatHeldEscape() {
  static quint64 time = 5000;
  qvtest::CMessageCounter marker(WM_USER + 1);
  for (const bool marked : {true, false, true, false}) {
    ++time;
    KeyToTheKeyboardsWindow(QEvent::KeyRelease, marked, time);
    KeyToTheKeyboardsWindow(QEvent::KeyPress, marked, time);
    for (int round = 0; round < 2; ++round) {
      const int expected = marker.count + 1;
      ::PostMessage(marker.GetSafeHwnd(), WM_USER + 1, 0, 0);
      ASSERT_TRUE(marker.WaitForCount(expected, 10000));
    }
  }
}

// Writing windows opened, moved, closed by Escape, opened at the kept place and closed
// again, with Escape held down the second time (a long press, or a release the window
// system lost): the repeats that reach the next windows close none of them, so the
// third writing window stays open and its note with an attachment goes out to lee
// while the key is still down.
TEST_F(TwoClientsNetTest, AHeldEscapeClosesOnlyTheWritingWindowItWasPressedIn) {
  const NoteWritingSwitches switches;
  UseTheServersFilePort();
  auto open = [] {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.recipientIds = {"lee"};
    request.recipientNames = {QStringLiteral(u"이서연")};
    auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(OpenNoteWindow(request)));
    if (frame != nullptr) PumpUntil([frame] { return QApplication::activeWindow() == frame->GetWidget(); }, 5000);
    return frame;
  };
  auto escapeCloses = [](CMessageWindow2* frame, bool released) {
    const HWND window = frame->GetSafeHwnd();
    KeyToTheKeyboardsWindow(QEvent::KeyPress);
    if (released) KeyToTheKeyboardsWindow(QEvent::KeyRelease);
    return PumpUntil([window] { return !::IsWindow(window); }, 10000);
  };
  CMessageWindow2* first = open();
  ASSERT_NE(first, nullptr);
  first->MoveWindow(120, 80, 520, 720);
  ASSERT_TRUE(escapeCloses(first, true));
  CMessageWindow2* second = open();
  ASSERT_NE(second, nullptr);
  CRect kept;
  second->GetWindowRect(&kept);
  EXPECT_EQ(kept.TopLeft(), CPoint(120, 80)) << "the second window opens at the kept place";
  ASSERT_TRUE(escapeCloses(second, false));
  ASSERT_NO_FATAL_FAILURE(RepeatHeldEscape());
  CMessageWindow2* third = open();
  ASSERT_NE(third, nullptr);
  const HWND window = third->GetSafeHwnd();
  ASSERT_NO_FATAL_FAILURE(RepeatHeldEscape());
  ASSERT_TRUE(::IsWindow(window)) << "the held Escape's repeats closed the next writing window";
  EXPECT_TRUE(third->IsWindowVisible());
  EXPECT_TRUE(window_->IsWindowVisible()) << "nor do they hide the main window";

  const QString path = folders_->Path("attach") + "/plan.txt";
  ASSERT_TRUE(QDir().mkpath(folders_->Path("attach")));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("first file\n");
  file.close();
  CMessageView2& view = third->View();
  view.Body().ReplaceSel(QStringLiteral(u"자료 보냅니다"));
  ASSERT_TRUE(view.AttachFile(path));
  view.SendMessage(WM_COMMAND, CMessageView2::kSend, 0);
  const CString id = view.NoteKey();
  ASSERT_NO_FATAL_FAILURE(RepeatHeldEscape());  // over the upload and its pop-up
  KeyToTheKeyboardsWindow(QEvent::KeyRelease);
  std::string line;
  for (line = PeerLine(); !line.empty() && line.rfind("NOTE ", 0) != 0; line = PeerLine()) {
  }
  EXPECT_EQ(line.rfind("NOTE " + id.toStdString() + " kim 자료 보냅니다", 0), 0u) << line;
  QFile stored(Data() + "/files/" + id + "/plan.txt");
  EXPECT_TRUE(stored.open(QIODevice::ReadOnly));
}

class NoteSyncTwoClientsNetTest : public PeerClientFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignInFixture::SetUp());
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    WriteData();
    ASSERT_NO_FATAL_FAILURE(SeedKimsNotes({"m1", "m2"}));
    ASSERT_NO_FATAL_FAILURE(StartServer());
    Setting("Client.ini", "CLIENT", "USE_SERVERDATABASE", "MESSAGE");
    // As the program's start-up installs them: the mirror's sender and the sign-in's sync.
    InstallServerDatabaseSender();
    ProcessorServices services;
    AddServerDatabaseServices(services);
    CProcessor::GetInstance().SetServices(std::move(services));
  }
  void TearDown() override {
    PeerClientFixture::TearDown();
    CProcessor::GetInstance().SetServices({});
    SetServerDatabaseSender(nullptr);
  }
  // kim's server database starts with these received notes.
  void SeedKimsNotes(const QStringList& ids) {
    QDir().mkpath(Data() + "/server_database_seed");
    QFile seed(Data() + "/server_database_seed/kim.json");
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    const QString date = QDateTime::currentDateTime().toString("yyyyMMddhhmmss") + "0000";
    QStringList rows;
    for (const QString& id : ids) {
      rows << QStringLiteral(R"(["%1", "lee", "이서연", "D200", "%2", "N", "쪽지 %1", "", "N", "N", "", "", "N", "N", "N",)"
                             R"( "본문 %1", "", "kim\\김민수", "김민수", "", "N"])")
                  .arg(id, date);
    }
    seed.write(("{\"tblMessage\": [" + rows.join(", ") + "]}").toUtf8());
  }
  static CString StoredNotes() {
    CStringTable rows;
    DatabaseInterface::GetInstance().Query("SELECT sMsgId FROM tblMessage ORDER BY sMsgId", rows);
    CStringArray ids;
    for (int i = 0; i < rows.GetSize(); ++i) ids << rows.GetCell(i, 0);
    return ids.join(',');
  }

  qvtest::MirrorSwitches mirror_{SDB_MESSAGE};
};

TEST_F(NoteSyncTwoClientsNetTest, ANoteDeletedOnOneDeviceIsNotBroughtToTheNextByTheSync) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  SignInBy("kim", "pass1234");
  ASSERT_TRUE(MainViewShown());
  ASSERT_TRUE(PumpUntil([] { return StoredNotes() == "m1,m2"; }, 15000)) << StoredNotes().toStdString();
  ASSERT_TRUE(CDBEmulator::GetInstance().DeleteMessage("m1", "ReceiveMessage", true));
  EXPECT_EQ(StoredNotes(), "m2");
  // The server handles a session's lines in order: once it has this one, it has
  // applied the delete before it.
  CProcessor::GetInstance().SendString("timeRequest\tafter the delete");
  ASSERT_TRUE(server_.WaitForReceived("timeRequest\tafter the delete", 10000));
  window_->SendMessage(WM_COMMAND, ID_MENU_LOGOUT, 0);
  ASSERT_TRUE(Disconnected());

  // kim's other device starts with an empty store: its sync brings what the server keeps.
  ASSERT_NO_FATAL_FAILURE(StartPeer("kim", "pass1234", {"Client.ini:CLIENT:USE_SERVERDATABASE=MESSAGE"}));
  TellPeer("NOTES");
  EXPECT_EQ(PeerLine(), "NOTES m2");
}

}  // namespace
