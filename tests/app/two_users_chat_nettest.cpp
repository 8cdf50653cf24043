// Two people chatting end to end: two whole clients in processes of their own (the
// peer client program), kimms's and leesy's, signed in to the development server
// seeded with the demo organisation; parkjh, the group room's third member, stays
// offline. The test works their chat windows as the users would and reads what the
// windows' transcripts show.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include <gtest/gtest.h>

#include "app/peer_client_process.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/temp_dir.h"

namespace {

using qvtest::PeerClientProcess;
using qvtest::ReportedLine;

const QString kPassword = QStringLiteral("demo1234");

class TwoUsersChatNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first start seeds the empty folder with the demo; the room rename's notice
    // needs the mobile push count of the server's configuration.
    ASSERT_TRUE(server_.Start(Data())) << server_.Error().toStdString();
    server_.Stop();
    ASSERT_NO_FATAL_FAILURE(SetServerConfig("USE_MOBILE_PUSH_COUNT", "Y"));
    ASSERT_TRUE(server_.Start(Data(), {"--file-port", "0"})) << server_.Error().toStdString();
    filePort_ = server_.ServicePort("file");
    ASSERT_GT(filePort_, 0);
    ASSERT_TRUE(StartClient(kimms_, "kimms")) << kimms_.ReadyLine();
    ASSERT_TRUE(StartClient(leesy_, "leesy")) << leesy_.ReadyLine();
  }
  void TearDown() override {
    if (HasFailure()) {
      std::printf("kimms reported:\n%s\nleesy reported:\n%s\n", kimms_.Transcript().c_str(), leesy_.Transcript().c_str());
    }
    kimms_.Stop();
    leesy_.Stop();
    server_.Stop();
  }

  QString Data() const { return temp_.File("server"); }
  QString Folder(const QString& user) const { return temp_.File(user); }
  void SetServerConfig(const QString& key, const QString& value) {
    QFile file(Data() + "/settings.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonObject config = settings.value("config").toObject();
    config.insert(key, value);
    settings.insert("config", config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(settings).toJson());
  }
  // The user's client on its own folder (its store, settings and documents), so that
  // a client started again finds its store.
  bool StartClient(PeerClientProcess& client, const QString& user,
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    const QString className = QStringLiteral("QvPeer%1%2").arg(user).arg(QCoreApplication::applicationPid());
    return client.Start({className, server_.Host(), QString::number(server_.Port()), server_.CaFile(), user, kPassword,
                         "--keep", Folder(user), "--file-port", QString::number(filePort_)},
                        environment);
  }

  // The room the user opened with the others and brought to the front.
  static QString Open(PeerClientProcess& client, const QString& ids, const QString& names) {
    client.Tell("OPEN " + ids + " " + names);
    const std::string answer = client.Answer("OPEN");
    if (answer.rfind("OPENED ", 0) != 0) return QString();
    const QString room = QString::fromStdString(answer.substr(7));
    return Activate(client, room) ? room : QString();
  }
  // The user brings the room's window to the front (opening the stored room first).
  static bool Activate(PeerClientProcess& client, const QString& room) {
    client.Tell("ACTIVATE " + room);
    return client.Answer("ACTIVATE") == "ACTIVATED " + room.toStdString();
  }
  // The row the sender's own window shows for what it just sent: the newest of its own
  // lines not seen before.
  static ReportedLine Sent(PeerClientProcess& client, const QString& room, const QString& user,
                           std::vector<QString>& seen) {
    const ReportedLine line = client.WaitForLine(room, [&](const ReportedLine& l) {
      return l.sender == user && std::find(seen.begin(), seen.end(), l.chatId) == seen.end();
    });
    if (!line.chatId.isEmpty()) seen.push_back(line.chatId);
    return line;
  }
  static ReportedLine Shown(PeerClientProcess& client, const QString& room, const QString& chatId,
                            const std::function<bool(const ReportedLine&)>& also = {}) {
    return client.WaitForLine(room, [&](const ReportedLine& l) { return l.chatId == chatId && (!also || also(l)); });
  }
  static QStringList Rows(PeerClientProcess& client, const QString& room) {
    client.Tell("ROWS " + room);
    const std::string answer = client.Answer("ROWS " + room.toStdString());
    return QString::fromStdString(answer).section(' ', 2).split(',', Qt::SkipEmptyParts);
  }
  // A file of the user's to send.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = temp_.File("outbox/" + name);
    QDir().mkpath(temp_.File("outbox"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
  }
  // Every file of the user's store (with its journal), read whole.
  QByteArray StoreBytes(const QString& user) const {
    QByteArray bytes;
    QDirIterator files(Folder(user) + "/local", {"*.db", "*.db-*"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      QFile file(files.next());
      if (file.open(QIODevice::ReadOnly)) bytes += file.readAll();
    }
    return bytes;
  }

  qvtest::TempDir temp_;
  qvtest::DevServerProcess server_;
  int filePort_ = 0;
  PeerClientProcess kimms_;
  PeerClientProcess leesy_;
};

// The local file a saved attachment's line names: "ATTACH://<key>/<absolute path>"
// (before the download the name alone follows the key).
QString SavedPath(const QString& text) {
  if (!text.startsWith("ATTACH://")) return QString();
  const QString rest = text.mid(9);
  const QString path = rest.mid(rest.indexOf('/') + 1);
  return path.startsWith('/') ? path : QString();
}

// The time key after the sender's id.
bool ByTime(const QString& a, const QString& b) { return a.section('_', 1) < b.section('_', 1); }

// What one user sends into a room, in order, and what the other sees of it.
struct Sending {
  QString text;
  QString tokenText;
  QString emoticon;
  QString replyText;
  QString fileName;
  QByteArray fileBytes;
};

TEST_F(TwoUsersChatNetTest, TwoUsersTalkInAOneToOneAndAGroupRoomWithEmoticonsRepliesAndFiles) {
  struct Room {
    QString id;
    QString othersOfKimms;
    QString namesOfKimms;
    QString unreadAtFirst;  // kimms's first line before leesy's window is active
  };
  std::vector<Room> rooms = {{QString(), "leesy", QStringLiteral(u"이서연"), "1"},
                             {QString(), "leesy,parkjh", QStringLiteral(u"이서연,박지훈"), "2"}};
  const Sending kimmsSends{QStringLiteral(u"서연씨 안녕하세요"), QStringLiteral(u"좋은 아침 /smile/"), "laugh",
                           QStringLiteral(u"네 알겠습니다"), "plan.txt", QByteArray("kimms's plan\n") + QByteArray(5000, 'k')};
  const Sending leesySends{QStringLiteral(u"민수님 반가워요"), QStringLiteral(u"오늘도 화이팅 /love/"), "wink",
                           QStringLiteral(u"감사합니다"), "notes.bin", QByteArray(70000, 'l')};
  QStringList allTexts;
  for (const Sending* s : {&kimmsSends, &leesySends})
    allTexts << s->text << s->tokenText << s->replyText;

  std::vector<QString> kimmsSeen, leesySeen;
  for (Room& room : rooms) {
    room.id = Open(kimms_, room.othersOfKimms, room.namesOfKimms);
    ASSERT_FALSE(room.id.isEmpty()) << room.othersOfKimms.toStdString();
    // kimms's first line is stored on leesy's side with no window open: unread there.
    kimms_.Tell("SAY " + room.id + " " + kimmsSends.text);
    const ReportedLine first = Sent(kimms_, room.id, "kimms", kimmsSeen);
    ASSERT_FALSE(first.chatId.isEmpty());
    ASSERT_TRUE(qvtest::PumpUntil([&] { return leesy_.StoredLines(first.chatId) == 1; }, 15000));
    EXPECT_EQ(Shown(kimms_, room.id, first.chatId).readCount, room.unreadAtFirst);
    ASSERT_TRUE(Activate(leesy_, room.id));
    EXPECT_EQ(Shown(leesy_, room.id, first.chatId).text, kimmsSends.text);
    const QString readOnce = QString::number(room.unreadAtFirst.toInt() - 1);
    EXPECT_EQ(Shown(kimms_, room.id, first.chatId, [&](const ReportedLine& l) { return l.readCount == readOnce; })
                  .readCount,
              readOnce)
        << "leesy's active window reads the line";

    leesy_.Tell("SAY " + room.id + " " + leesySends.text);
    const ReportedLine leesyFirst = Sent(leesy_, room.id, "leesy", leesySeen);
    ASSERT_EQ(Shown(kimms_, room.id, leesyFirst.chatId).text, leesySends.text);

    // Each sends the rest: a token in a text, a lone emoticon from the picker, a reply to
    // the other's first line and a file; the other sees each with its kind.
    struct Side {
      PeerClientProcess& from;
      PeerClientProcess& to;
      QString user;
      const Sending& sends;
      QString otherFirst;
      std::vector<QString>& seen;
    };
    for (Side side : {Side{kimms_, leesy_, "kimms", kimmsSends, leesyFirst.chatId, kimmsSeen},
                      Side{leesy_, kimms_, "leesy", leesySends, first.chatId, leesySeen}}) {
      const QString path = WriteFile(side.user + "_" + side.sends.fileName, side.sends.fileBytes);
      const QString commands[] = {"SAY " + room.id + " " + side.sends.tokenText,
                                  "EMOTICON " + room.id + " " + side.sends.emoticon,
                                  "REPLY " + room.id + " " + side.otherFirst + " " + side.sends.replyText,
                                  "FILE " + room.id + " " + path};
      const char* kinds[] = {"0", "0", "3", "2"};
      for (int i = 0; i < 4; ++i) {
        side.from.Tell(commands[i]);
        const ReportedLine own = Sent(side.from, room.id, side.user, side.seen);
        ASSERT_FALSE(own.chatId.isEmpty()) << commands[i].toStdString();
        // A file's line reaches the other once it is up on the file server.
        const ReportedLine seen = Shown(side.to, room.id, own.chatId, [&](const ReportedLine& l) {
          return i < 3 || l.text.startsWith("ATTACH://");
        });
        EXPECT_EQ(seen.kind, kinds[i]) << commands[i].toStdString() << ": " << seen.text.toStdString();
        // A reply's text follows its quote of the other's line.
        const QString texts[] = {side.sends.tokenText, "/" + side.sends.emoticon + "/", side.sends.replyText};
        if (i < 3) {
          EXPECT_TRUE(i == 2 ? seen.text.endsWith(texts[i]) : seen.text == texts[i]) << seen.text.toStdString();
          continue;
        }
        // Down by 저장: the saved file has the sent bytes.
        side.to.Tell("SAVE " + room.id + " " + own.chatId);
        const ReportedLine saved = Shown(side.to, room.id, own.chatId,
                                         [](const ReportedLine& l) { return !SavedPath(l.text).isEmpty(); });
        QFile file(SavedPath(saved.text));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << saved.text.toStdString();
        EXPECT_EQ(file.readAll(), side.sends.fileBytes);
      }
    }

    // Both windows show the room's ten lines once each in time order (two clients' keys
    // of one second may tie), and both stores hold each once.
    std::vector<QString> ids;
    for (const auto& [id, line] : kimms_.Lines(room.id)) ids.push_back(id);
    ASSERT_EQ(ids.size(), 10u);
    std::sort(ids.begin(), ids.end());
    for (PeerClientProcess* client : {&kimms_, &leesy_}) {
      QStringList shown = Rows(*client, room.id);
      shown.erase(std::remove_if(shown.begin(), shown.end(),
                                 [&](const QString& id) { return !std::binary_search(ids.begin(), ids.end(), id); }),
                  shown.end());
      EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), ByTime)) << shown.join(',').toStdString();
      QStringList sorted = shown;
      std::sort(sorted.begin(), sorted.end());
      EXPECT_EQ(sorted.join(',').toStdString(), QStringList(ids.begin(), ids.end()).join(',').toStdString());
      for (const QString& id : ids) EXPECT_EQ(client->StoredLines(id), 1) << id.toStdString();
    }
  }

  // kimms renames the group room; leesy's store takes the new name.
  const QString newName = QStringLiteral(u"개발 논의방");
  kimms_.Tell("RENAME " + rooms[1].id + " " + newName);
  EXPECT_TRUE(qvtest::PumpUntil([&] {
    leesy_.Tell("ROOMNAME " + rooms[1].id);
    return QString::fromStdString(leesy_.Answer("ROOMNAME ")).section(' ', 2) == newName;
  }, 15000));

  // Every line is kept enciphered: no sent text in either store's bytes.
  for (const QString& user : {QStringLiteral("kimms"), QStringLiteral("leesy")}) {
    const QByteArray bytes = StoreBytes(user);
    ASSERT_FALSE(bytes.isEmpty()) << user.toStdString();
    for (const QString& text : allTexts) EXPECT_FALSE(bytes.contains(text.toUtf8())) << text.toStdString();
  }
}

// leesy's client dies with three of kimms's lines stored and not read; kimms sends two
// more; leesy's client starts again on its folder, signs in and opens the room: each of
// kimms's lines shows once and in order, and leesy's lines from before show once on
// kimms's side.
TEST_F(TwoUsersChatNetTest, NoLineIsLostOrDoubledWhenTheReceiversClientDies) {
  // leesy starts the chat: no line of kimms's is there to be read yet.
  const QString room = Open(leesy_, "kimms", QStringLiteral(u"김민수"));
  ASSERT_FALSE(room.isEmpty());
  std::vector<QString> kimmsSent, leesySent;
  for (const QString& text : {QStringLiteral(u"서연 하나"), QStringLiteral(u"서연 둘")}) {
    leesy_.Tell("SAY " + room + " " + text);
    ASSERT_FALSE(Sent(leesy_, room, "leesy", leesySent).chatId.isEmpty()) << text.toStdString();
  }
  ASSERT_TRUE(qvtest::PumpUntil([&] { return kimms_.StoredLines(leesySent.back()) == 1; }, 15000));
  ASSERT_TRUE(Activate(kimms_, room));
  const auto kimmsSays = [&](const QString& text) {
    kimms_.Tell("SAY " + room + " " + text);
    return Sent(kimms_, room, "kimms", kimmsSent).chatId;
  };
  // leesy turns to another room: the chat with kimms stays open behind it, unread.
  ASSERT_FALSE(Open(leesy_, "parkjh", QStringLiteral(u"박지훈")).isEmpty());
  // (Their read counts are not asked: a line's read state compares the two clients'
  // clocks, which the server's whole-second time leaves up to a second apart.)
  for (int i = 1; i <= 3; ++i) {
    const QString id = kimmsSays(QStringLiteral(u"안 읽은 줄 %1").arg(i));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return leesy_.StoredLines(id) == 1; }, 15000)) << i;
  }

  leesy_.Kill();
  for (int i = 4; i <= 5; ++i) ASSERT_FALSE(kimmsSays(QStringLiteral(u"죽은 뒤의 줄 %1").arg(i)).isEmpty());
  ASSERT_TRUE(StartClient(leesy_, "leesy")) << leesy_.ReadyLine();
  ASSERT_TRUE(Activate(leesy_, room));
  ASSERT_FALSE(Shown(leesy_, room, kimmsSent.back()).chatId.isEmpty()) << "the lines sent while leesy was away";
  const auto kimmsRows = [&](PeerClientProcess& client, const std::vector<QString>& of) {
    QStringList rows = Rows(client, room);
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const QString& id) { return std::find(of.begin(), of.end(), id) == of.end(); }),
               rows.end());
    return rows;
  };
  EXPECT_EQ(kimmsRows(leesy_, kimmsSent).join(',').toStdString(),
            QStringList(kimmsSent.begin(), kimmsSent.end()).join(',').toStdString());
  for (const QString& id : kimmsSent) EXPECT_EQ(leesy_.StoredLines(id), 1) << id.toStdString();
  EXPECT_EQ(kimmsRows(kimms_, leesySent).join(',').toStdString(),
            QStringList(leesySent.begin(), leesySent.end()).join(',').toStdString());
  for (const QString& id : leesySent) EXPECT_EQ(kimms_.StoredLines(id), 1) << id.toStdString();
}

// Lines kimms sends while leesy is signed out wait at the server and come at leesy's
// next sign-in; once leesy opens the room they read as read on kimms's side, in a room
// leesy knew before and in one that is new to leesy.
TEST_F(TwoUsersChatNetTest, LinesDeliveredWhileThePeerWasAwayReadAsReadOnceThePeerOpensTheRoom) {
  const QString known = Open(kimms_, "leesy", QStringLiteral(u"이서연"));
  ASSERT_FALSE(known.isEmpty());
  std::vector<QString> kimmsSent;
  kimms_.Tell("SAY " + known + " " + QStringLiteral(u"먼저 한 줄"));
  const QString before = Sent(kimms_, known, "kimms", kimmsSent).chatId;
  ASSERT_TRUE(qvtest::PumpUntil([&] { return leesy_.StoredLines(before) == 1; }, 15000));
  ASSERT_TRUE(Activate(leesy_, known));
  ASSERT_FALSE(Shown(kimms_, known, before, [](const ReportedLine& l) { return l.readCount == "0"; }).chatId.isEmpty());

  leesy_.Stop();
  const QString fresh = Open(kimms_, "leesy,parkjh", QStringLiteral(u"이서연,박지훈"));
  ASSERT_FALSE(fresh.isEmpty());
  struct Away {
    QString room;
    QString readBefore;  // parkjh stays offline: in the group room one reader is left
    std::vector<QString> lines;
  };
  std::vector<Away> away = {{known, "1", {}}, {fresh, "2", {}}};
  for (Away& room : away) {
    for (const QString& text : {QStringLiteral(u"자리 비운 사이 하나"), QStringLiteral(u"자리 비운 사이 둘")}) {
      kimms_.Tell("SAY " + room.room + " " + text);
      const ReportedLine line = Sent(kimms_, room.room, "kimms", kimmsSent);
      ASSERT_FALSE(line.chatId.isEmpty()) << text.toStdString();
      room.lines.push_back(line.chatId);
    }
    EXPECT_EQ(Shown(kimms_, room.room, room.lines.back()).readCount, room.readBefore);
  }
  ASSERT_TRUE(StartClient(leesy_, "leesy")) << leesy_.ReadyLine();
  for (const Away& room : away) {
    ASSERT_TRUE(qvtest::PumpUntil([&] { return leesy_.StoredLines(room.lines.back()) == 1; }, 15000));
    ASSERT_TRUE(Activate(leesy_, room.room));
    const QString read = QString::number(room.readBefore.toInt() - 1);
    for (const QString& id : room.lines) {
      EXPECT_EQ(Shown(kimms_, room.room, id, [&](const ReportedLine& l) { return l.readCount == read; }).readCount, read)
          << room.room.toStdString() << " " << id.toStdString();
    }
  }
}

// kimms deletes the group room from its chat window's menu: leesy's window shows, and
// its store keeps, the line that kimms left.
TEST_F(TwoUsersChatNetTest, AGroupRoomOneMemberDeletesTellsTheOtherThatTheMemberLeft) {
  const QString room = Open(kimms_, "leesy,parkjh", QStringLiteral(u"이서연,박지훈"));
  ASSERT_FALSE(room.isEmpty());
  std::vector<QString> kimmsSent;
  kimms_.Tell("SAY " + room + " " + QStringLiteral(u"이 방은 곧 닫습니다"));
  const QString first = Sent(kimms_, room, "kimms", kimmsSent).chatId;
  ASSERT_TRUE(qvtest::PumpUntil([&] { return leesy_.StoredLines(first) == 1; }, 15000));
  ASSERT_TRUE(Activate(leesy_, room));
  kimms_.Tell("MENU " + room + " 32920");  // 대화창 삭제
  ASSERT_EQ(kimms_.Answer("BOX ").rfind("BOX ", 0), 0u) << "the question before the deletion";
  kimms_.Tell("ACCEPT");
  const ReportedLine left = leesy_.WaitForLine(
      room, [](const ReportedLine& l) { return l.sender == "%system%" && l.text.endsWith(QStringLiteral(u"님이 나갔습니다.")); });
  ASSERT_FALSE(left.chatId.isEmpty());
  EXPECT_TRUE(left.text.contains(QStringLiteral(u"김민수"))) << left.text.toStdString();
  EXPECT_EQ(leesy_.StoredLines(left.chatId), 1);
}

// A picture of the two one-to-one windows side by side, for the developer to look at:
// under a real display (xvfb-run) with QV_SCREENSHOT_DIR set, both clients on the xcb
// platform.
class TwoUsersChatPictureTest : public TwoUsersChatNetTest {
 protected:
  void SetUp() override {
    if (qEnvironmentVariable("QV_SCREENSHOT_DIR").isEmpty() || qEnvironmentVariable("DISPLAY").isEmpty())
      GTEST_SKIP() << "QV_SCREENSHOT_DIR and DISPLAY are not both set";
    TwoUsersChatNetTest::SetUp();
  }
};

TEST_F(TwoUsersChatPictureTest, TwoChatWindowsSideBySide) {
  QProcessEnvironment xcb = QProcessEnvironment::systemEnvironment();
  xcb.insert("QT_QPA_PLATFORM", "xcb");
  kimms_.Stop();
  leesy_.Stop();
  ASSERT_TRUE(StartClient(kimms_, "kimms", xcb)) << kimms_.ReadyLine();
  ASSERT_TRUE(StartClient(leesy_, "leesy", xcb)) << leesy_.ReadyLine();
  const QString room = Open(kimms_, "leesy", QStringLiteral(u"이서연"));
  ASSERT_FALSE(room.isEmpty());
  std::vector<QString> kimmsSent, leesySent;
  kimms_.Tell("MOVE " + room + " 20 20");
  kimms_.Tell("SAY " + room + " " + QStringLiteral(u"서연씨, 오후 회의 자료 보셨어요?"));
  const QString first = Sent(kimms_, room, "kimms", kimmsSent).chatId;
  ASSERT_TRUE(qvtest::PumpUntil([&] { return leesy_.StoredLines(first) == 1; }, 15000));
  ASSERT_TRUE(Activate(leesy_, room));
  leesy_.Tell("MOVE " + room + " 780 20");
  leesy_.Tell("SAY " + room + " " + QStringLiteral(u"네, 방금 봤습니다. 좋아요 /smile/"));
  const QString reply = Sent(leesy_, room, "leesy", leesySent).chatId;
  ASSERT_FALSE(Shown(kimms_, room, reply).chatId.isEmpty());
  leesy_.Tell("EMOTICON " + room + " laugh");
  const QString emoticon = Sent(leesy_, room, "leesy", leesySent).chatId;
  ASSERT_FALSE(Shown(kimms_, room, emoticon).chatId.isEmpty());
  const QString path = qEnvironmentVariable("QV_SCREENSHOT_DIR") + "/two-chat-windows.png";
  QFile::remove(path);
  kimms_.Tell("SHOT " + path);
  EXPECT_EQ(kimms_.Answer("SHOT"), "SHOT DONE");
  EXPECT_TRUE(QFile::exists(path));
}

}  // namespace
