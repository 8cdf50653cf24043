// The phone-book download worker and the profile-picture downloader against the
// development server's files and pictures.
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <QFileInfo>
#include <atomic>
#include <thread>

#include "common/user_folders.h"
#include "net/file_downloader.h"
#include "net/image_downloader.h"
#include "support/loopback_listener.h"
#include "web_test_fixture.h"

namespace {

using webtest::CWebRecordingWindow;
using webtest::LoggedRequest;
using webtest::Message;
using webtest::PumpUntil;
using webtest::WebServerTest;

QByteArray Pattern(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  return bytes;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture server played by the test, one connection at a time: it answers every
// request with a picture head without a length, then either sends bytes as fast as
// the client takes them, without end, or one byte a second.
class HostilePictureServer {
 public:
  enum class Pace { Flood, OneByteASecond };
  explicit HostilePictureServer(Pace pace) : pace_(pace), listener_(qvtest::ListenOnLoopback(4)) {
    thread_ = std::thread([this] { Serve(); });
  }
  ~HostilePictureServer() {
    stop_ = true;
    thread_.join();
    close(listener_.fd);
  }
  QString Url(const QString& path) const { return "http://127.0.0.1:" + QString::number(listener_.port) + path; }
  int Accepted() const { return accepted_.load(); }

 private:
  void Serve() {
    while (!stop_) {
      pollfd listening{listener_.fd, POLLIN, 0};
      if (poll(&listening, 1, 100) <= 0) continue;
      const int client = accept(listener_.fd, nullptr, nullptr);
      if (client < 0) continue;
      ++accepted_;
      timeval limit{1, 0};
      setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
      ReadRequestHead(client);
      const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n";
      if (send(client, head.data(), head.size(), MSG_NOSIGNAL) > 0) {
        pace_ == Pace::Flood ? Flood(client) : Trickle(client);
      }
      close(client);
    }
  }
  static void ReadRequestHead(int client) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
      if (n <= 0) return;
      request.append(buffer, static_cast<size_t>(n));
    }
  }
  void Flood(int client) {
    const std::string bytes(65536, 'p');
    while (!stop_ && send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0) {
    }
  }
  // Until the client closes the connection (its side readable) or the server stops.
  void Trickle(int client) {
    while (!stop_) {
      pollfd closing{client, POLLIN, 0};
      if (poll(&closing, 1, 1000) != 0 || send(client, "p", 1, MSG_NOSIGNAL) <= 0) return;
    }
  }

  Pace pace_;
  qvtest::LoopbackListener listener_;
  std::atomic<bool> stop_ = false;
  std::atomic<int> accepted_ = 0;
  std::thread thread_;
};

class DownloadTest : public WebServerTest {
 protected:
  void StartWithFiles() {
    StartServer([](const QString& dir) {
      WriteFile(QDir(dir).filePath("files/phonebook.csv"), Pattern(100000));
      WriteFile(QDir(dir).filePath("photos/kim.png"), "\x89PNG-kim");
      WriteFile(QDir(dir).filePath("photos/lee.png"), "\x89PNG-lee");
      WriteFile(QDir(dir).filePath("photos/empty.png"), "");
      WriteFile(QDir(dir).filePath("photos/a&b&c&d"), "\x89PNG-four");
    });
  }

  // Runs the download worker as the dialog's thread would; the window stands in for the dialog.
  std::vector<Message> Download(const QString& url, const QString& target) {
    dialog_.messages.clear();
    FileDownloadWorker(UrlDownloadJob{dialog_.GetSafeHwnd(), target, url, nullptr});
    return dialog_.messages;
  }

  std::vector<int> Positions() const {
    std::vector<int> positions;
    for (const Message& m : dialog_.Of(UM_DOWNLOAD_PROGRESS)) positions.push_back(static_cast<int>(m.wParam));
    return positions;
  }

  WPARAM Finished() const {
    const auto finished = dialog_.Of(UM_DOWNLOAD_FINISHED);
    return finished.size() == 1 ? finished[0].wParam : 99;
  }

  // Starts a picture download and waits for the window's answer.
  Message Picture(const CString& key, const CString& url, CWebRecordingWindow& window) {
    window.messages.clear();
    CUImageDownloader d{url, key, "kim", window.GetSafeHwnd()};
    d.Start();
    PumpUntil([&] { return !window.Of(UM_PROFILE_IMAGE_READY).empty(); });
    const auto answers = window.Of(UM_PROFILE_IMAGE_READY);
    return answers.empty() ? Message{} : answers.back();
  }

  CWebRecordingWindow dialog_;
};

TEST_F(DownloadTest, PhoneBookArrivesWithTheProgressMoving) {
  StartWithFiles();
  const QString target = folders_.Path("내 문서/phonebook.csv");
  QDir().mkpath(QFileInfo(target).absolutePath());
  Download(Http() + "/files/phonebook.csv?dept=D100&kind=all", target);
  EXPECT_EQ(Finished(), 1u);
  EXPECT_EQ(ReadAll(target), Pattern(100000));
  // 2,048-byte chunks of 100,000 bytes: the position climbs by 2 or 3 to 100.
  const std::vector<int> positions = Positions();
  ASSERT_FALSE(positions.empty());
  EXPECT_EQ(positions.back(), 100);
  for (std::size_t i = 1; i < positions.size(); ++i) {
    EXPECT_GE(positions[i] - positions[i - 1], 2);
    EXPECT_LE(positions[i] - positions[i - 1], 3);
  }
  const LoggedRequest sent = WaitForRequest();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.target, "/files/phonebook.csv");
  EXPECT_EQ(sent.body, "dept=D100&kind=all");
  EXPECT_EQ(sent.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(sent.Header("Host"), "127.0.0.1");

  // Over HTTPS, and from a URL without "?" (requested all the same).
  const QString second = folders_.Path("second.csv");
  Download(Https() + "/files/phonebook.csv", second);
  EXPECT_EQ(Finished(), 1u);
  EXPECT_EQ(ReadAll(second), Pattern(100000));
  EXPECT_EQ(WaitForRequest(2).body, "");
  EXPECT_EQ(WaitForRequest(2).Header("Content-Type"), "text/plain");
}

TEST_F(DownloadTest, FailedDownloadsEndWithZeroAndLeaveNoFile) {
  StartWithFiles();
  const QString kept = folders_.Path("kept.csv");
  WriteFile(kept, "the old phone book");
  struct Case {
    QString url;
    QString target;
  };
  const Case cases[] = {
      {Http() + "/status/500?a=1", kept},                       // an error status
      {Http() + "/files/missing.csv?a=1", kept},                // the not-found page
      {Http() + "/files/phonebook.csv?a=1", folders_.Path("no/such/folder/x.csv")},  // cannot be created
      {"phonebook.csv", folders_.Path("x.csv")},                // no server named
      {"http://127.0.0.1:1/files/phonebook.csv?a=1", folders_.Path("x.csv")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.toStdString());
    Download(c.url, c.target);
    EXPECT_EQ(Finished(), 0u);
    EXPECT_FALSE(QFile::exists(c.target) && c.target != kept);
  }
  EXPECT_EQ(ReadAll(kept), "the old phone book");
  EXPECT_EQ(Positions(), std::vector<int>{});
  Download(cases[2].url, cases[2].target);
  EXPECT_EQ(Positions(), std::vector<int>{0});  // the file could not be created
  EXPECT_TRUE(QDir(folders_.Path("")).entryList({"*.csv*"}, QDir::Files).size() == 1);  // no leftovers beside kept
}

TEST_F(DownloadTest, PicturesArriveInThePictureFolder) {
  StartWithFiles();
  CWebRecordingWindow window;
  const Message kim = Picture("kim.png", Http() + "/photos/kim.png", window);
  EXPECT_EQ(kim.text, "kim.png");
  EXPECT_EQ(kim.second, GetPhotoTempFilePath("kim.png"));
  EXPECT_EQ(ReadAll(kim.second), "\x89PNG-kim");
  const LoggedRequest sent = WaitForRequest();
  EXPECT_EQ(sent.method, "GET");
  for (const auto& [name, value] : {std::pair<std::string, std::string>{"userId", "kim"},
                                    {"width", "40"}, {"height", "40"}, {"clientType", "PC"}}) {
    EXPECT_EQ(sent.Header(name), value) << name;
  }

  // A key of five "&" pieces keeps four: in the file name and in the answer.
  const Message four = Picture("a&b&c&d&e", Http() + "/photos/a%26b%26c%26d", window);
  EXPECT_EQ(four.text, "a&b&c&d");
  EXPECT_EQ(four.second, GetPhotoTempFilePath("a&b&c&d"));
  EXPECT_EQ(ReadAll(four.second), "\x89PNG-four");

  // Two at once take turns; neither leaves its temporary file.
  CWebRecordingWindow first;
  CWebRecordingWindow second;
  CUImageDownloader{Http() + "/photos/kim.png", "kim2.png", "kim", first.GetSafeHwnd()}.Start();
  CUImageDownloader{Https() + "/photos/lee.png", "lee.png", "kim", second.GetSafeHwnd()}.Start();
  ASSERT_TRUE(PumpUntil([&] { return !first.messages.empty() && !second.messages.empty(); }));
  EXPECT_EQ(ReadAll(first.messages[0].second), "\x89PNG-kim");
  EXPECT_EQ(ReadAll(second.messages[0].second), "\x89PNG-lee");
  const QDir photos(QFileInfo(GetPhotoTempFilePath("x")).absolutePath());
  EXPECT_TRUE(photos.entryList({"*.tmp"}, QDir::Files).isEmpty());
}

TEST_F(DownloadTest, FailedPicturesGetTheDefaultPicture) {
  StartWithFiles();
  CWebRecordingWindow window;
  struct Case {
    CString key;
    QString url;
  };
  const Case cases[] = {
      {"nobody.png", Http() + "/photos/nobody.png"},  // an HTML not-found page (a text type)
      {"empty.png", Http() + "/photos/empty.png"},    // 0 bytes
      {"err.png", Http() + "/status/500"},
      {"far.png", "http://127.0.0.1:1/photos/kim.png"},
      {"../escape.png", Http() + "/photos/kim.png"},   // keys that would leave the folder
      {"sub/kim.png", Http() + "/photos/kim.png"},
      {"c:kim.png", Http() + "/photos/kim.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    const Message answer = Picture(c.key, c.url, window);
    EXPECT_EQ(answer.text, c.key);
    EXPECT_EQ(answer.second, DefaultProfilePicturePath());
    EXPECT_TRUE(answer.second.endsWith("Skins/img_profile50.png"));
  }
  const QDir photos(QFileInfo(GetPhotoTempFilePath("x")).absolutePath());
  EXPECT_TRUE(photos.entryList(QDir::Files).isEmpty()) << photos.entryList(QDir::Files).join(",").toStdString();
  // The unsafe keys were never requested.
  EXPECT_EQ(LoggedRequests().size(), 3u);

  // A window that is gone gets nothing (and nothing breaks).
  HWND gone = 0;
  {
    CWebRecordingWindow shortLived;
    gone = shortLived.GetSafeHwnd();
  }
  CUImageDownloader{Http() + "/photos/kim.png", "kim.png", "kim", gone}.OnRunDownload();
  EXPECT_EQ(ReadAll(GetPhotoTempFilePath("kim.png")), "\x89PNG-kim");
}

TEST_F(DownloadTest, APictureLargerThanTheCapFailsWhetherOrNotItsLengthIsSent) {
  StartWithFiles();
  WriteFile(DataFile("photos/large.png"), Pattern(70000));
  CWebRecordingWindow window;
  const QDir photos(QFileInfo(GetPhotoTempFilePath("x")).absolutePath());

  // A reply without a length that never ends stops at the default cap of 10 MiB.
  HostilePictureServer flood(HostilePictureServer::Pace::Flood);
  EXPECT_EQ(Picture("flood.png", flood.Url("/photos/flood.png"), window).second, DefaultProfilePicturePath());
  EXPECT_TRUE(photos.entryList(QDir::Files).isEmpty()) << photos.entryList(QDir::Files).join(",").toStdString();

  // A setting lowers the cap; a picture with its length is refused past it too.
  folders_.Installed("Client.ini", "SETTING", "PROFILE_PICTURE_MAX_BYTES", "65536");
  EXPECT_EQ(Picture("large.png", Http() + "/photos/large.png", window).second, DefaultProfilePicturePath());
  EXPECT_EQ(Picture("flood2.png", flood.Url("/photos/flood.png"), window).second, DefaultProfilePicturePath());
  EXPECT_TRUE(photos.entryList(QDir::Files).isEmpty()) << photos.entryList(QDir::Files).join(",").toStdString();
  const Message small = Picture("kim.png", Http() + "/photos/kim.png", window);
  EXPECT_EQ(ReadAll(small.second), "\x89PNG-kim");
  folders_.Installed("Client.ini", "SETTING", "PROFILE_PICTURE_MAX_BYTES", "80000");
  EXPECT_EQ(ReadAll(Picture("large.png", Http() + "/photos/large.png", window).second), Pattern(70000));
}

TEST_F(DownloadTest, APictureThatTricklesIsCutAtTheTimeBoundAndTheNextPictureGoesAhead) {
  StartWithFiles();
  folders_.Installed("Client.ini", "SETTING", "PROFILE_PICTURE_TIMEOUT_MS", "1000");
  HostilePictureServer trickle(HostilePictureServer::Pace::OneByteASecond);
  CWebRecordingWindow slow;
  CWebRecordingWindow next;
  CUImageDownloader{trickle.Url("/photos/slow.png"), "slow.png", "kim", slow.GetSafeHwnd()}.Start();
  // The slow picture holds the picture lock once its server has the connection.
  ASSERT_TRUE(PumpUntil([&] { return trickle.Accepted() == 1; }));
  CUImageDownloader{Http() + "/photos/kim.png", "kim.png", "kim", next.GetSafeHwnd()}.Start();
  ASSERT_TRUE(PumpUntil([&] { return !slow.messages.empty() && !next.messages.empty(); }));
  EXPECT_EQ(slow.messages[0].second, DefaultProfilePicturePath());
  EXPECT_EQ(ReadAll(next.messages[0].second), "\x89PNG-kim");
  EXPECT_FALSE(QFile::exists(GetPhotoTempFilePath("slow.png") + ".tmp"));
}

}  // namespace
