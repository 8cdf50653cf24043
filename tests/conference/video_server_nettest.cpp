// The video tab's two connections of its own: the synchroniser against a peer the test
// plays (LOBBY after each connect, again after the 2-second pause, Stop during the
// pause), the snapshot loader against the development server's snapshot port and a
// scripted one (a picture kept and then taken from the cache without a request, and
// the answers that leave no file), and the receiver table against the development
// server's video port with the program's real store.
#include <gtest/gtest.h>

#include <poll.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <thread>

#include "conference/video/mcu_synchronizer.h"
#include "conference/video/video_list_messages.h"
#include "conference/video/video_room_replies.h"
#include "conference/video/video_snapshot_loader.h"
#include "conference_fixture.h"
#include "support/devserver_process.h"
#include "support/loopback_listener.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

using conferencetest::ConferenceTest;

// Gives all bytes read so far, even when the peer closes or nothing comes for 10 seconds, so a
// failed comparison shows what did arrive. The search covers the whole text each time, which finds
// an end mark split over two reads.
std::string ReadUntil(int fd, const std::string& end) {
  std::string got;
  char block[512];
  while (got.find(end) == std::string::npos) {
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, 10000) <= 0) break;
    const ssize_t n = recv(fd, block, sizeof(block), 0);
    if (n <= 0) break;
    got.append(block, static_cast<std::size_t>(n));
  }
  return got;
}

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// "push --mcu": the line to every connection of the video port.
bool PushMcu(const QString& dataDir, const QString& line) {
  // The line is passed with "\\t" for each TAB, the same spelling the server uses in its log.
  QProcess push;
  push.start(qvtest::DevServerPath(), QStringList{"push", "--data", dataDir, "--mcu", line});
  // The exit status and code mean something only once the process has finished, so waitForFinished
  // has to come first.
  return push.waitForFinished(10000) && push.exitStatus() == QProcess::NormalExit && push.exitCode() == 0;
}

// Gives -1 when nobody connects in time. One test relies on exactly that to prove that no further
// attempt is made.
int AcceptWithin(int listenFd, int timeoutMs) {
  pollfd wait{listenFd, POLLIN, 0};
  if (poll(&wait, 1, timeoutMs) <= 0) return -1;
  return accept(listenFd, nullptr, nullptr);
}

// The lock allows lines to be added on another thread while the test polls. Lines() returns a copy
// made under the lock, so the test never holds a reference into a list that is changing.
struct LineRecorder : CMCUSynchronizerReceiver {
  void OnMcuMessage(const CString& word, const CStringArray& fields) override {
    std::lock_guard<std::mutex> hold(lock);
    lines << word + "|" + fields.join(',');
  }
  CStringArray Lines() {
    std::lock_guard<std::mutex> hold(lock);
    return lines;
  }
  std::mutex lock;
  CStringArray lines;
};

TEST(McuSynchronizer, AnnouncesItselfAfterEveryConnectAndStopsDuringThePause) {
  qvtest::LoopbackListener listener = qvtest::ListenOnLoopback(4);
  ASSERT_GE(listener.fd, 0);
  LineRecorder receiver;
  CMCUSynchronizer sync;
  sync.Start("127.0.0.1", listener.port, &receiver);
  // Had this call taken effect, the connection would go to another address and the lines to no
  // receiver. The LOBBY and the recorded lines below show that the first values still hold.
  sync.Start("127.0.0.2", 1, nullptr);  // running: changes nothing

  const int first = AcceptWithin(listener.fd, 10000);
  ASSERT_GE(first, 0);
  EXPECT_EQ(ReadUntil(first, "\f"), "LOBBY\f");
  // Three lines go out and two are expected, because the framer drops "noop" before the receiver
  // sees it.
  const std::string lines = "ready\fnoop\fRoomInfoEnd\f";
  ASSERT_EQ(send(first, lines.data(), lines.size(), 0), static_cast<ssize_t>(lines.size()));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return receiver.Lines().size() == 2; }));
  EXPECT_EQ(receiver.Lines(), (CStringArray{"ready|", "RoomInfoEnd|"}));
  // The caller supplies the form feed; SendLine passes the text on as given.
  sync.SendLine("RoomJoin\tr1\f");
  EXPECT_EQ(ReadUntil(first, "r1\f"), "RoomJoin\tr1\f");

  QElapsedTimer sinceClose;
  close(first);
  // The clock starts after close(), so the pause may already have begun a moment earlier. The 100
  // ms taken off the expected pause below allow for that.
  sinceClose.start();
  const int second = AcceptWithin(listener.fd, 10000);
  ASSERT_GE(second, 0);
  EXPECT_GE(sinceClose.elapsed(), CMCUSynchronizer::kRetryPauseMs - 100);  // not before its pause
  EXPECT_EQ(ReadUntil(second, "\f"), "LOBBY\f");
  close(second);
  // Being no longer connected means that the pause has started, which is the state Stop has to be
  // tried in.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !sync.IsConnected(); }));

  sync.Stop();  // inside the pause: returns at once, no further attempt
  EXPECT_FALSE(sync.IsRunning());
  // Waits half a second longer than the pause, so an attempt still pending after Stop would be
  // caught here.
  EXPECT_LT(AcceptWithin(listener.fd, CMCUSynchronizer::kRetryPauseMs + 500), 0);
  close(listener.fd);
}

// Stands where the room list would: takes the loader's message.
class SnapshotOwner : public CWnd {
 public:
  SnapshotOwner() { CreateEx(0, "QvSnapshotOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~SnapshotOwner() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_SNAPSHOT_READY) {
      // TakePosted takes ownership of the object behind wParam, so it may be called only once per
      // message and the object is freed when this block ends.
      const auto ready = qv::TakePosted<VideoSnapshotReady>(wParam);
      answers.push_back(ready->roomCode + (ready->gotPicture ? "|picture" : "|default"));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<CString> answers;
};

class SnapshotLoaderTest : public ConferenceTest {
 protected:
  // The loader is declared after the owner and so destroyed before it, which keeps its target
  // window alive for as long as it runs. The answer arrives as a message, so the test has to pump
  // to get it.
  CString Load(const CString& code, const CString& host, int port) {
    SnapshotOwner owner;
    CVideoSnapshotLoader loader(code, folder_, owner.GetSafeHwnd(), host, port);
    EXPECT_TRUE(qvtest::PumpUntil([&] { return !owner.answers.empty(); }));
    return owner.answers.empty() ? CString() : owner.answers.front();
  }
  bool Cached(const CString& code) { return QFile::exists(QDir(folder_).filePath(code + ".jpg")); }
  qvtest::TempDir temp_;
  // Must stay below temp_, because members are initialised in the order of their declaration and
  // this one uses it.
  CString folder_ = temp_.File("MCU");
};

TEST_F(SnapshotLoaderTest, KeepsAPictureAndTakesItFromTheCacheNextTime) {
  const QString dir = temp_.File("server");
  qvtest::DevServerProcess::WriteSampleData(dir);
  QDir().mkpath(dir + "/snapshots");
  QImage picture(80, 60, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  // The server knows the picture without the "{MCU}_" in front, while the cache file keeps the
  // room's full code. Both names are needed to follow one picture.
  ASSERT_TRUE(picture.save(dir + "/snapshots/kim_20261228090000.jpg", "JPEG"));
  qvtest::DevServerProcess server;
  ASSERT_TRUE(server.Start(dir, {"--snapshot-port", "0"})) << server.Error().toStdString();
  const int port = server.ServicePort("snapshot");
  ASSERT_GT(port, 0);

  const CString code = "{MCU}_kim_20261228090000";
  EXPECT_EQ(Load(code, "127.0.0.1", port), code + "|picture");
  ASSERT_TRUE(Cached(code));
  QFile kept(QDir(folder_).filePath(code + ".jpg"));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  QFile served(dir + "/snapshots/kim_20261228090000.jpg");
  ASSERT_TRUE(served.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), served.readAll());
  EXPECT_EQ(Load(code, "127.0.0.1", port), code + "|picture");
  const QString log = ReadText(dir + "/http.log");
  // Two loads but one request in the log: the second answer came from the cache file.
  EXPECT_EQ(log.count("/kim_20261228090000.jpg"), 1) << log.toStdString();

  // The 404 page leaves no file; a code that names a path asks nothing.
  EXPECT_EQ(Load("{MCU}_missing", "127.0.0.1", port), "{MCU}_missing|default");
  EXPECT_FALSE(Cached("{MCU}_missing"));
  // Such a code would lead out of the cache folder if it were used as a file name, so it gets the
  // default picture without a request.
  EXPECT_EQ(Load("a/../b", "127.0.0.1", port), "a/../b|default");
  // One request for the picture and one for the missing room. The cached load and the code with a
  // path in it add none.
  EXPECT_EQ(ReadText(dir + "/http.log").count("GET"), 2);
}

TEST_F(SnapshotLoaderTest, AnswersWithoutAWholeBodyLeaveNoFile) {
  // A length of zero, a body of 5 bytes where 100 were announced, and no length at all. Each has
  // status 200, so the status alone must not decide that a picture came.
  const std::string answers[] = {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
                                 "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort",
                                 "HTTP/1.1 200 OK\r\n\r\nno length at all"};
  for (const std::string& answer : answers) {
    qvtest::LoopbackListener listener = qvtest::ListenOnLoopback(1);
    ASSERT_GE(listener.fd, 0);
    std::string request;
    // The peer needs a thread of its own because Load keeps the test's thread busy until the
    // answer is in.
    std::thread peer([&] {
      const int fd = AcceptWithin(listener.fd, 10000);
      if (fd < 0) return;
      request = ReadUntil(fd, "\r\n\r\n");
      // MSG_NOSIGNAL turns a write to a connection already closed into an error; without it
      // SIGPIPE would end the test program.
      send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
      close(fd);
    });
    EXPECT_EQ(Load("room7", "127.0.0.1", listener.port), "room7|default") << answer;
    // The peer writes "request", so it may be read only after the join.
    peer.join();
    close(listener.fd);
    // A code without "{MCU}_" is asked for unchanged, with ".jpg" added.
    EXPECT_EQ(request, "GET /room7.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_FALSE(Cached("room7")) << answer;
  }
}

// The receiver table over the development server's video port: what goes into the
// store, the public rooms and back to the server.
class VideoRepliesTest : public ConferenceTest {
 protected:
  void SetUp() override {
    ConferenceTest::SetUp();
    ASSERT_TRUE(store_->Database().ExecuteSql("DELETE FROM tblMCU"));
    const QString dir = temp_.File("server");
    dir_ = dir;
    qvtest::DevServerProcess::WriteSampleData(dir);
    // In each row the code, name, creator and time are followed by the joiner count, type, record
    // letter and file size. The user's first room has size 0 and so counts as incomplete; the
    // second has a size and needs no further question. The second public name opens "{P:" without
    // closing it.
    ASSERT_NO_FATAL_FAILURE(qvtest::WriteText(dir + "/mcu.json", R"({
      "public": [["pub1", "{P:77}공개", "이영희", "20261228080000", "4", "6", "Y", "0", "N"],
                 ["pub2", "{P:열림", "박지훈", "20261228070000", "1", "30", "Y", "0", "Y"]],
      "rooms": {"kim": [["{MCU}_kim_1", "주간 회의", "김민수", "20261228090000", "2", "4", "Y", "0", "Y"],
                        ["{MCU}_kim_2", "발표", "김민수", "20261227090000", "5", "4", "N", "1048576", "Y"]]}})"));
    ASSERT_TRUE(server_.Start(dir, {"--mcu-port", "0"})) << server_.Error().toStdString();
    port_ = server_.ServicePort("mcu");
    ASSERT_GT(port_, 0);
  }
  void TearDown() override {
    // The synchroniser calls into forward_ and replies_, which are declared after it and destroyed
    // before it. It must have stopped before the members go.
    sync_.Stop();
    ConferenceTest::TearDown();
  }
  QString McuLog() { return ReadText(dir_ + "/mcu.log"); }
  bool WaitForReloads(int count) { return qvtest::PumpUntil([&] { return reloads_.load() >= count; }); }

  qvtest::TempDir temp_;
  QString dir_;
  qvtest::DevServerProcess server_;
  int port_ = 0;
  CPublicVideoRooms publicRooms_;
  // Atomic because the count goes up in a callback while the test's thread reads it.
  std::atomic<int> reloads_{0};
  CMCUSynchronizer sync_;
  // Declared after the rooms, the counter and the synchroniser it refers to. Its first callback
  // sends a line back to the server, the second reports that the list should be read again.
  CVideoRoomReplies replies_{publicRooms_, {[this](const CString& line) { sync_.SendLine(line); },
                                            [this] { ++reloads_; }}};
  // Joins the two halves under test: what the synchroniser receives goes straight to the reply
  // table.
  struct Forward : CMCUSynchronizerReceiver {
    explicit Forward(CVideoRoomReplies& r) : replies(r) {}
    void OnMcuMessage(const CString& word, const CStringArray& fields) override { replies.Handle(word, fields); }
    CVideoRoomReplies& replies;
  } forward_{replies_};
};

TEST_F(VideoRepliesTest, AnEmptyStoreAsksForTheUsersRoomsThenForTheIncompleteOnes) {
  sync_.Start("127.0.0.1", port_, &forward_);
  ASSERT_TRUE(WaitForReloads(1));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return McuLog().contains("RoomInfo\\t{MCU}_kim_1"); }));
  // The order matters: the connection announces itself, and only then is the whole list asked for,
  // which happens because the store holds no room.
  EXPECT_TRUE(McuLog().startsWith("LOBBY\nRoomList\\tkim\n")) << McuLog().toStdString();
  EXPECT_EQ(One("SELECT fileSize || '|' || joinerCount || '|' || record FROM tblMCU WHERE roomId='{MCU}_kim_1'"),
            "0|2|Y");
  EXPECT_EQ(One("SELECT fileSize FROM tblMCU WHERE roomId='{MCU}_kim_2'"), "1048576");
  // The public rooms in arrival order, the "{P:" name split only when it closes.
  const std::vector<PublicVideoRoom> rooms = publicRooms_.Rooms();
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].secretCode + "|" + rooms[0].name, QStringLiteral(u"77|공개"));
  EXPECT_EQ(rooms[1].secretCode + "|" + rooms[1].name, QStringLiteral(u"|{P:열림"));
  EXPECT_TRUE(rooms[1].record);

  // The server's own lines: a wrong count changes nothing, a finished room without a
  // recording is stored "-1", a public room goes.
  ASSERT_TRUE(PushMcu(dir_, "RoomFinish\\t{MCU}_kim_2\\t7"));
  // The fields are code, size and joiner count. Size 0 becomes "-1" in the store, which tells a
  // finished room without a recording from one still running with 0. The push before it has one
  // field too few.
  ASSERT_TRUE(PushMcu(dir_, "RoomFinish\\t{MCU}_kim_1\\t0\\t3"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return One("SELECT fileSize FROM tblMCU WHERE roomId='{MCU}_kim_1'") == "-1"; }));
  EXPECT_EQ(One("SELECT joinerCount FROM tblMCU WHERE roomId='{MCU}_kim_1'"), "3");
  // Checked only after the later push has taken effect, so the faulty one was sent well before and
  // has had its chance to change the 5.
  EXPECT_EQ(One("SELECT joinerCount FROM tblMCU WHERE roomId='{MCU}_kim_2'"), "5");
  ASSERT_TRUE(PushMcu(dir_, "RemovePublicRoom\\tpub1"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !publicRooms_.Contains("pub1"); }));
}

TEST_F(VideoRepliesTest, StoredRoomsAskOnlyForTheIncompleteOnesAndJoinsComeBackAsChanges) {
  // The last two numbers are the joiner count and the file size. This room has a size and is
  // complete; the next is saved with size 0 and is the only one to be asked about.
  ASSERT_TRUE(store_->SaveMcuRoom("{MCU}_kim_2", "발표", "4", "20261227090000", "김민수", true, 5, 1048576, false));
  ASSERT_TRUE(store_->SaveMcuRoom("{MCU}_kim_1", "주간 회의", "4", "20261228090000", "김민수", true, 1, 0, true));
  sync_.Start("127.0.0.1", port_, &forward_);
  // The line break right after the code proves that no second room was named in the request.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return McuLog().contains("RoomInfo\\t{MCU}_kim_1\n"); }));
  // The absence means something only because the RoomInfo request has already been logged by this
  // point.
  EXPECT_FALSE(McuLog().contains("RoomList"));
  ASSERT_TRUE(WaitForReloads(1));
  sync_.SendLine("RoomJoin\t{MCU}_kim_1\f");
  // The server's data has this room at 2 joiners, so one more join makes 3. The store began with
  // 1, so the new number must have come from the server.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return One("SELECT joinerCount FROM tblMCU WHERE roomId='{MCU}_kim_1'") == "3"; }));
}

}  // namespace
