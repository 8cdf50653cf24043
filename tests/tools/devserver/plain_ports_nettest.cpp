// The development server's plain-TCP ports as the real process, spoken to over plain
// sockets. The file port: how many downloads it serves at once (settings.json, the
// command line first), and the picture lines' refusals and their keeping of the old
// picture until a new one is whole. The cloud port: which requests it closes unanswered.
// The snapshot port: a new room's thumbnail kept only whole and under a plain name.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <QDir>
#include <QFile>

#include "net/tcp_connect.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

// One plain connection to the file port.
class RawClient {
 public:
  RawClient(const QString& host, int port) {
    in_addr address{};
    int error = 0;
    if (qv::net::ResolveLastIPv4(host.toStdString(), &address, &error))
      fd_ = qv::net::ConnectTcp(address, port, nullptr, &error);
  }
  ~RawClient() { qv::net::CloseSocket(fd_); }
  bool Send(const QByteArray& bytes) {
    return fd_ >= 0 && qv::net::SendAll(fd_, bytes.constData(), static_cast<size_t>(bytes.size()));
  }
  // The first piece the server sends; "" when it closes without a word.
  QByteArray FirstReply() {
    char piece[4096];
    const ssize_t n = fd_ >= 0 ? recv(fd_, piece, sizeof(piece), 0) : -1;
    return n > 0 ? QByteArray(piece, static_cast<qsizetype>(n)) : QByteArray();
  }
  // Nothing more will come from this side (the server sees the end of the stream).
  void EndSending() { shutdown(fd_, SHUT_WR); }
  // Everything until the server closes.
  QByteArray AllReplies() {
    QByteArray all;
    for (QByteArray piece = FirstReply(); !piece.isEmpty(); piece = FirstReply()) all += piece;
    return all;
  }

 private:
  int fd_ = -1;
};

class FilePortTest : public ::testing::Test {
 protected:
  void Start(const QStringList& args, const char* settings) {
    data_ = temp_.File("data");
    ASSERT_TRUE(QDir().mkpath(data_ + "/files/k"));
    qvtest::DevServerProcess::WriteSampleData(data_);
    qvtest::WriteText(data_ + "/settings.json", settings);
    qvtest::WriteText(data_ + "/files/k/a.bin", "0123456789");
    ASSERT_TRUE(server_.Start(data_, QStringList{"--file-port", "0"} + args)) << server_.Error().toStdString();
    port_ = server_.ServicePort("file");
  }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  int port_ = 0;
};

TEST_F(FilePortTest, TheSlotCountComesFromTheCommandLineElseFromTheSettings) {
  struct Case {
    const char* name;
    QStringList args;
    const char* settings;
    const char* second;  // how the second of two requests at once begins
  };
  const Case cases[] = {
      {"one slot in the settings", {}, R"({"file_slots": 1})", "wait\t1\f"},
      {"two slots in the settings", {}, R"({"file_slots": 2})", "ready\t"},
      {"the command line wins", {"--file-slots", "1"}, R"({"file_slots": 2})", "wait\t1\f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Stop();
    Start(c.args, c.settings);
    RawClient first(server_.Host(), port_);
    ASSERT_TRUE(first.Send("GETA\tk\ta.bin\tM"));
    EXPECT_TRUE(first.FirstReply().startsWith("ready\t"));
    RawClient second(server_.Host(), port_);
    ASSERT_TRUE(second.Send("GETA\tk\ta.bin\tM"));
    EXPECT_TRUE(second.FirstReply().startsWith(c.second));
  }
}

TEST_F(FilePortTest, APictureLineWithAnIdThatIsNoFileNameOrACutPictureLeavesThePicturesAsTheyWere) {
  Start({}, "{}");
  ASSERT_TRUE(QDir().mkpath(data_ + "/photos"));
  qvtest::WriteText(data_ + "/photos/bob.jpg", "old picture");
  for (const char* line : {"puts\t../bob\t5", "putP\t..\t0", "puts\tbob\tmany"}) {
    SCOPED_TRACE(line);
    RawClient client(server_.Host(), port_);
    ASSERT_TRUE(client.Send(line));
    EXPECT_EQ(client.FirstReply(), QByteArray());
  }
  {
    // The client goes after three of five bytes.
    RawClient client(server_.Host(), port_);
    ASSERT_TRUE(client.Send("puts\tbob\t5"));
    ASSERT_EQ(client.FirstReply(), QByteArray("ready\f"));
    ASSERT_TRUE(client.Send("new"));
  }
  // A whole picture is stored; the cut one never replaced the old.
  RawClient whole(server_.Host(), port_);
  ASSERT_TRUE(whole.Send("puts\tcarl\t3"));
  ASSERT_EQ(whole.FirstReply(), QByteArray("ready\f"));
  ASSERT_TRUE(whole.Send("abc"));
  EXPECT_EQ(whole.FirstReply(), QByteArray());
  QFile old(data_ + "/photos/bob.jpg");
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("old picture"));
  QFile carl(data_ + "/photos/carl.jpg");
  ASSERT_TRUE(carl.open(QIODevice::ReadOnly));
  EXPECT_EQ(carl.readAll(), QByteArray("abc"));
}

TEST(CloudPortTest, ARequestForAPathThatNamesNothingOrABoxTheUserMayNotSeeIsClosedUnanswered) {
  qvtest::TempDir temp;
  const QString data = temp.File("data");
  qvtest::DevServerProcess::WriteSampleData(data);
  ASSERT_TRUE(QDir().mkpath(data + "/cloud/USER_kim/문서"));
  ASSERT_TRUE(QDir().mkpath(data + "/cloud/USER_lee/공유자료"));
  qvtest::WriteText(data + "/cloud/shares.json", R"([{"owner": "lee", "folder": "USER_lee/공유자료", "members": ["kim"]}])");
  qvtest::DevServerProcess server;
  ASSERT_TRUE(server.Start(data, {"--cloud-port", "0"})) << server.Error().toStdString();
  const int port = server.ServicePort("cloud");
  struct Case {
    const char* line;
    bool answered;
  };
  const Case cases[] = {
      {"SUBLIST\tUSER_kim/문서\tkim\r\n", true},
      {"SUBLIST\t.link.0\tkim\r\n", true},           // a member of the share
      {"SUBLIST\t.link.0\tpark\r\n", false},         // not one
      {"SUBLIST\tUSER_lee\tkim\r\n", false},         // another user's box
      {"SUBLIST\tUSER_kim/../USER_lee\tkim\r\n", false},
      {"SUBLIST\tUSER_kim//문서\tkim\r\n", false},
      {"SUBLIST\t/etc\tkim\r\n", false},
      {"CREATE\tUSER_lee/x\tkim\t김민수 과장\r\n", false},
      {"DELETE\tkim\tUSER_kim\r\n", false},          // never a box itself
      {"LIST\tnobody\r\n", false},
      {"LIST\tkim", false},                            // no line end: no request
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RawClient client(server.Host(), port);
    ASSERT_TRUE(client.Send(c.line));
    client.EndSending();
    EXPECT_EQ(!client.AllReplies().isEmpty(), c.answered);
  }
  EXPECT_TRUE(QFileInfo(data + "/cloud/USER_kim").isDir());
  EXPECT_FALSE(QFileInfo::exists(data + "/cloud/USER_lee/x"));
}

TEST(SnapshotPortTest, AThumbnailIsKeptOnlyWholeAndUnderAPlainName) {
  qvtest::TempDir temp;
  const QString data = temp.File("data");
  ASSERT_TRUE(QDir().mkpath(data));
  qvtest::DevServerProcess::WriteSampleData(data);
  qvtest::DevServerProcess server;
  ASSERT_TRUE(server.Start(data, {"--snapshot-port", "0"})) << server.Error().toStdString();
  const int port = server.ServicePort("snapshot");
  for (const char* line : {"puts\t../kim_1\t5", "puts\tkim_1\tmany", "puts\tkim\x01_1\t5", "puts\tkim_1\t99999999999"}) {
    SCOPED_TRACE(line);
    RawClient client(server.Host(), port);
    ASSERT_TRUE(client.Send(line));
    EXPECT_EQ(client.FirstReply(), QByteArray());
  }
  {
    RawClient cut(server.Host(), port);
    ASSERT_TRUE(cut.Send("puts\tkim_2\t5"));
    ASSERT_EQ(cut.FirstReply(), QByteArray("ok"));
    ASSERT_TRUE(cut.Send("abc"));
    cut.EndSending();
    EXPECT_EQ(cut.AllReplies(), QByteArray());
  }
  RawClient whole(server.Host(), port);
  ASSERT_TRUE(whole.Send("puts\tkim_3\t4"));
  ASSERT_EQ(whole.FirstReply(), QByteArray("ok"));
  ASSERT_TRUE(whole.Send("wxyz"));
  EXPECT_EQ(whole.FirstReply(), QByteArray("ok"));
  QFile kept(data + "/snapshots/kim_3.jpg");
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("wxyz"));
  const QStringList left = QDir(data + "/snapshots").entryList({"kim_*"}, QDir::Files);
  EXPECT_EQ(left, QStringList{"kim_3.jpg"});
}

}  // namespace
