// Two users signed in to the development server at once: this process's client
// ("kim") and another user's client in a process of its own ("lee", the peer client
// program), each with its real main window, sign-in and TLS connection. What one
// asks or changes reaches the other through the server.
#include <QDir>
#include <QFile>
#include <QProcess>

#include "alerts/alert_window.h"
#include "alerts/notice_window.h"
#include "app/main_window_services.h"
#include "app/remote_programs.h"
#include "app/signin_fixture.h"
#include "common/broadcaster.h"
#include "net/directory_messages.h"
#include "net/processor.h"
#include "storage/db_emulator.h"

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
    if (message == UM_ORG_LOAD_DONE) delete[] reinterpret_cast<char16_t*>(wParam);
    if (message != UM_PRESENCE_CHANGED) return CWnd::WindowProc(message, wParam, lParam);
    auto* id = reinterpret_cast<char16_t*>(wParam);
    auto* code = reinterpret_cast<char16_t*>(lParam);
    changes.push_back(CString::fromUtf16(id) + "=" + (code != nullptr ? CString::fromUtf16(code) : CString()));
    delete[] id;
    delete[] code;
    return 0;
  }
  bool Has(const std::vector<CString>& list, const CString& item) const {
    return std::find(list.begin(), list.end(), item) != list.end();
  }
  std::vector<CString> users;
  std::vector<CString> changes;
};

class TwoClientsNetTest : public qvtest::SignInFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignInFixture::SetUp());
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& param) {
      (param.kind == ALERT_KIND_CONFIRM ? boxes_ : alerts_).push_back(param.text);
      return CreatePlainAlertWindow(param);
    });
    ASSERT_NO_FATAL_FAILURE(StartServer({"--file-port", "0"}));
    filePort_ = server_.ServicePort("file");
    ASSERT_GT(filePort_, 0);
    ASSERT_TRUE(qvtest::InstallRemotePrograms(folders_->ProgramDir()));
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    SignInBy("kim", "pass1234");
    ASSERT_TRUE(MainViewShown());

    ASSERT_NO_FATAL_FAILURE(StartPeer());
  }
  // lee's client, signed in; started again it finds the store it left.
  void StartPeer() {
    const QString className = QStringLiteral("QvPeerClient%1").arg(QCoreApplication::applicationPid());
    peer_.start(QStringLiteral(QV_PEER_CLIENT_PATH),
                {className, server_.Host(), QString::number(server_.Port()), server_.CaFile(), "lee", "pass5678",
                 "--keep", folders_->Path("lee"), "--file-port", QString::number(filePort_)});
    ASSERT_TRUE(peer_.waitForStarted(10000));
    const std::string ready = PeerLine(30000);
    ASSERT_EQ(ready.rfind("READY ", 0), 0u) << ready;
    peerProgramDir_ = QString::fromStdString(ready.substr(6));
  }
  void TearDown() override {
    peer_.closeWriteChannel();
    if (!peer_.waitForFinished(10000)) peer_.kill();
    for (CNoticeWindow* open : CNoticeWindow::OpenNotices()) open->DestroyWindow();
    SignInFixture::TearDown();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
  }

  // The next line the peer client reports (this client's events run meanwhile).
  std::string PeerLine(int timeoutMs = 15000) {
    PumpUntil([this] { return peer_.canReadLine() || peer_.state() != QProcess::Running; }, timeoutMs);
    return peer_.readLine().trimmed().toStdString();
  }
  void TellPeer(const char* command) {
    peer_.write(command);
    peer_.write("\n");
  }
  // What a remote-control program was started with, once it has run.
  static QString ArgumentsOf(const QString& program) {
    QFile file(program + ".args");
    PumpUntil([&file] { return file.exists() && file.size() > 0; }, 10000);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // The user chose to ask lee for remote control (the local question's accept).
  void AskLeeForRemoteControl() {
    window_->SendMessage(UM_PEER_ANSWER, 1,
                         reinterpret_cast<LPARAM>(new CStringArray{"REMOTECONTROL_REQUESTER", "lee", QStringLiteral(u"이서연")}));
  }
  bool NoticeSays(const CString& text) {
    return PumpUntil([&] {
      for (CNoticeWindow* open : CNoticeWindow::OpenNotices()) {
        if (open->Param().d == text || open->Param().a == text) return true;
      }
      return false;
    }, 10000);
  }

  // How many times lee's store holds the line.
  int PeerStoredLines(const QString& chatId) {
    TellPeer(("LINES " + chatId).toUtf8().constData());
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

  QProcess peer_;
  QString peerProgramDir_;
  int filePort_ = 0;
  std::vector<CString> boxes_;
  std::vector<CString> alerts_;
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

  ASSERT_NO_FATAL_FAILURE(StartPeer());
  ASSERT_TRUE(PumpUntil([&] { return Acknowledgements(key) > 0; }, 15000));
  EXPECT_EQ(PeerStoredLines(chatId), 1);
  EXPECT_EQ(Acknowledgements(key), 1);
}

}  // namespace
