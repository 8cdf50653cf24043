// An open conference room between two users' clients, each in its own process: this
// process's client signed in as kimms and leesy's, the peer client program, both with
// the conference tab, against the development server seeded with the demo (its room
// "주간 회의" and its file server). Each enters the room from the tab as a user does;
// the test reads what each one's room window shows and what each one's store holds.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include "app/conference_user_actions.h"
#include "app/peer_client_process.h"
#include "app/signin_fixture.h"
#include "chat/transcript/talk_view.h"
#include "common/messenger_mgr.h"
#include "common/user_folders.h"
#include "storage/database_interface.h"
#include "support/file_bytes.h"

namespace {

using qvtest::PumpUntil;
using qvtest::ReportedLine;

const QString kRoom = QStringLiteral("parkjh_202612180900000001");  // the demo's "주간 회의"
const char kTabs[] = "TAB_ORGANIZATION,TAB_USER,TAB_CHAT,TAB_MESSAGE,TAB_CONFERENCE,TAB_MORE";
const QString kSystem = QStringLiteral("%system%");

// A row of a room window's transcript: its line, who wrote it and what it shows.
struct ShownRow {
  QString chatId;
  QString sender;
  QString text;
};

// The rows' text without the writer's leading font tag.
QString WithoutFontTag(QString text) {
  if (text.startsWith(QLatin1String("<FONT"))) text = text.mid(text.indexOf(QLatin1Char('>')) + 1);
  return text;
}

// What this process's window of the room shows, date rows left out.
std::vector<ShownRow> ShownRows(const CString& roomId) {
  std::vector<ShownRow> rows;
  CTalkWindow* window = qvtest::ConferenceWindowOf(roomId);
  CUTalkView* transcript = window != nullptr && window->View() != nullptr ? window->View()->Transcript() : nullptr;
  for (int row = 0; transcript != nullptr && row < transcript->GetRowCount(); ++row) {
    const QString sender = transcript->GetCellTextOrEmpty(row, kTalkSenderId);
    if (sender == kDateSender) continue;
    rows.push_back({transcript->GetCellTextOrEmpty(row, kTalkChatId), sender,
                    WithoutFontTag(transcript->GetCellTextOrEmpty(row, kTalkContent))});
  }
  return rows;
}

// Until this process's window shows a row that `wanted` accepts; that row, or an empty one.
ShownRow WaitForShown(const CString& roomId, const std::function<bool(const ShownRow&)>& wanted) {
  ShownRow found;
  PumpUntil([&] {
    for (const ShownRow& row : ShownRows(roomId))
      if (wanted(row)) {
        found = row;
        return true;
      }
    return false;
  });
  return found;
}

int StoredConferenceLines(const CString& chatId) {
  CStringTable rows;
  DatabaseInterface::GetInstance().QueryBound("SELECT COUNT(*) FROM tblConferenceContent WHERE sChatId=?", {chatId},
                                              rows);
  return rows.GetSize() == 1 ? rows.GetCell(0, 0).toInt() : -1;
}

class ConferenceRoomsPeerNetTest : public qvtest::SignInFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignInFixture::SetUp());
    savedBits_ = GETSINGLE(CMessengerMgr).GetMainFunctionBits();
  }
  void TearDown() override {
    if (HasFailure()) std::printf("leesy reported:\n%s\n", leesy_.Transcript().c_str());
    // The peer client's quit at the end of its input gives up while leesy's room window
    // is open; it would be killed after its wait.
    leesy_.Kill();
    SignInFixture::TearDown();
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(savedBits_);
  }

  // The server with its file server; this client signed in as kimms and leesy's beside
  // it, both with the conference tab and the file server.
  void StartBoth() {
    ASSERT_TRUE(server_.Start(Data(), {"--file-port", "0"})) << server_.Error().toStdString();
    const int filePort = server_.ServicePort("file");
    ASSERT_GT(filePort, 0);
    PointClientAt(server_.Host(), server_.Port(), true);
    ServerAddresses addresses = qv::GetServerAddresses();
    addresses.proxyHost = server_.Host();
    addresses.proxyPort = filePort;
    qv::SetServerAddresses(addresses);
    Setting("Tab.ini", "TAB", "TAB_ORDER", kTabs);
    GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    SignInBy("kimms", "demo1234");
    ASSERT_TRUE(MainViewShown());
    const QString className = QStringLiteral("QvConferencePeer%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(leesy_.Start({className, server_.Host(), QString::number(server_.Port()), server_.CaFile(), "leesy",
                              "demo1234", "--file-port", QString::number(filePort),
                              QStringLiteral("Tab.ini:TAB:TAB_ORDER=") + kTabs}))
        << leesy_.ReadyLine();
  }
  // The row leesy's window shows that `wanted` accepts.
  ReportedLine LeesySees(const std::function<bool(const ReportedLine&)>& wanted) {
    return leesy_.WaitForLine(kRoom, wanted);
  }

  int savedBits_ = 0;
  qvtest::PeerClientProcess leesy_;
};

TEST_F(ConferenceRoomsPeerNetTest, KimmsEntersLeesyJoinsTalksSendsAPictureAndKimmsLeaves) {
  ASSERT_NO_FATAL_FAILURE(StartBoth());
  CTalkWindow* kimms = qvtest::EnterListedConferenceRoom(window_->MainView(), kRoom);
  ASSERT_NE(kimms, nullptr) << "kimms's window of 주간 회의";
  ASSERT_TRUE(server_.WaitForReceived("CFRCJOIN\t" + kRoom.toStdString(), 10000));

  leesy_.Tell("ENTER " + kRoom);
  ASSERT_EQ(leesy_.Answer("ENTER"), "ENTERED " + kRoom.toStdString());
  const ShownRow joined = WaitForShown(kRoom, [](const ShownRow& r) { return r.sender == kSystem; });
  EXPECT_EQ(joined.text, QStringLiteral(u"이서연 본부장님이 입장했습니다."));
  // The notice's chat id is leesy's id and a time key of kimms's client: its second
  // and a count of the keys drawn in it there. A line leesy's client keys in that
  // second may bear the same id, and then kimms's window does not show it (its
  // transcript shows one row an id). A user reads the notice before writing; here
  // leesy writes once both clients' clocks, which step apart by up to a second, have
  // left the notice's second.
  const QString noticeSecond = joined.chatId.section('_', 1).left(14);
  const auto secondBefore = [] { return QDateTime::currentDateTime().addSecs(-1).toString("yyyyMMddhhmmss"); };
  ASSERT_TRUE(PumpUntil([&] { return secondBefore() > noticeSecond; })) << joined.chatId.toStdString();

  // leesy's line: shown in both windows, stored on both sides.
  const QString hello = QStringLiteral(u"대표님 회의 자료 올렸습니다");
  leesy_.Tell("SAY " + kRoom + " " + hello);
  const ReportedLine said = LeesySees([](const ReportedLine& l) { return l.sender == "leesy"; });
  ASSERT_FALSE(said.chatId.isEmpty()) << "leesy's own row of her line";
  EXPECT_EQ(said.text, hello);
  EXPECT_EQ(WaitForShown(kRoom, [&](const ShownRow& r) { return r.chatId == said.chatId && r.sender == "leesy"; }).text,
            hello);
  EXPECT_EQ(StoredConferenceLines(said.chatId), 1);
  EXPECT_EQ(leesy_.StoredLines(said.chatId), 1);

  // leesy's picture: kimms stores its line once its preview has come.
  const QString picture = folders_->Path("whiteboard.png");
  QImage image(320, 200, QImage::Format_RGB32);
  image.fill(QColor(40, 120, 200));
  ASSERT_TRUE(image.save(picture, "PNG"));
  leesy_.Tell("FILE " + kRoom + " " + picture);
  const ReportedLine sent =
      LeesySees([&](const ReportedLine& l) { return l.sender == "leesy" && l.chatId != said.chatId; });
  ASSERT_FALSE(sent.chatId.isEmpty()) << "leesy's own row of her picture";
  ASSERT_TRUE(PumpUntil([&] { return StoredConferenceLines(sent.chatId) == 1; }, 20000));
  const QString preview = QDir(GetTalkTempFolder()).filePath("[THUMBNAIL]" + sent.chatId + ".png");
  EXPECT_TRUE(QFile::exists(preview)) << preview.toStdString();
  EXPECT_EQ(qvtest::ReadFileBytes(preview),
            qvtest::ReadFileBytes(Data() + "/files/" + sent.chatId + "/small_" + sent.chatId));
  EXPECT_TRUE(WaitForShown(kRoom, [&](const ShownRow& r) { return r.chatId == sent.chatId; })
                  .text.startsWith("ATTACH://"));
  EXPECT_EQ(leesy_.StoredLines(sent.chatId), 1);

  // kimms closes the window: the server hears the leave and leesy sees it.
  kimms->PostMessage(WM_CLOSE, 0, 0);
  EXPECT_TRUE(server_.WaitForReceived("CFRCOUT\t" + kRoom.toStdString(), 10000));
  const ReportedLine left = LeesySees([](const ReportedLine& l) { return l.sender == "%system%"; });
  EXPECT_EQ(left.text, QStringLiteral(u"김민수 대표이사님이 퇴장했습니다."));
}

}  // namespace
