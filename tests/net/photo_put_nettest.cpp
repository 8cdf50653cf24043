// The profile-picture put: a picture replaced on the development server's file port is
// what its picture address serves, a removed one is gone; peers that refuse a picture
// (closing without reading it, or never closing) end it as a failure.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <QDir>
#include <QFile>
#include <chrono>

#include "common/server_addresses.h"
#include "common/session_state.h"
#include "net/file_server_connection.h"
#include "net/file_transfer_mgr.h"
#include "net/photo_put.h"
#include "net/tcp_connect.h"
#include "net/transfer_done_message.h"
#include "platform/window/window_api.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/file_port_addresses.h"
#include "support/scripted_file_server.h"
#include "support/temp_dir.h"

namespace {

class PhotoOwner : public CWnd {
 public:
  PhotoOwner() { CreateEx(0, "QvPhotoPutOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~PhotoOwner() override { DestroyWindow(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != UM_TRANSFER_DONE) return CWnd::WindowProc(message, wParam, lParam);
    ends.push_back({wParam, lParam});
    return 0;
  }
  // The end of the next put.
  std::pair<WPARAM, LPARAM> PutAndWait(const CString& path) {
    ends.clear();
    CFileTransferMgr::GetInstance().StartPhotoPut(path, GetSafeHwnd());
    EXPECT_TRUE(qvtest::PumpUntil([&] {
      return !ends.empty() && !CFileTransferMgr::GetInstance().IsPhotoPutRunning(GetMyUserId());
    }));
    return ends.empty() ? std::pair<WPARAM, LPARAM>{99, 99} : ends[0];
  }

  std::vector<std::pair<WPARAM, LPARAM>> ends;
};

QByteArray Pattern(qsizetype size) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 37 + 11) % 253);
  return bytes;
}

QString WritePicture(const qvtest::TempDir& temp, const QByteArray& bytes) {
  const QString path = temp.File("me.jpg");
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

// What the file port's picture address answers: the body of a 200, or "" otherwise.
QByteArray FetchPicture(const QString& host, int port, const QString& id) {
  in_addr address{};
  int error = 0;
  if (!qv::net::ResolveLastIPv4(host.toStdString(), &address, &error)) return {};
  const int fd = qv::net::ConnectTcp(address, port, nullptr, &error);
  if (fd < 0) return {};
  const QByteArray request = "GET /" + id.toUtf8() + ".jpg HTTP/1.0\r\nHost: files\r\n\r\n";
  qv::net::SendAll(fd, request.constData(), static_cast<size_t>(request.size()));
  QByteArray answer;
  char piece[65536];
  for (ssize_t n; (n = recv(fd, piece, sizeof(piece), 0)) > 0;) answer.append(piece, n);
  qv::net::CloseSocket(fd);
  const qsizetype body = answer.indexOf("\r\n\r\n");
  return answer.startsWith("HTTP/1.1 200") && body >= 0 ? answer.mid(body + 4) : QByteArray();
}

class PhotoPutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedId_ = GetMyUserId();
    SetMyUserId("kimms");
  }
  void TearDown() override { SetMyUserId(savedId_); }

  qvtest::TempDir temp_;
  PhotoOwner owner_;
  CString savedId_;
};

TEST_F(PhotoPutTest, AReplacedPictureIsWhatThePictureAddressServesAndARemovedOneIsGone) {
  const QString data = temp_.File("data");
  ASSERT_TRUE(QDir().mkpath(data));
  qvtest::DevServerProcess::WriteSampleData(data);
  qvtest::DevServerProcess server;
  ASSERT_TRUE(server.Start(data, {"--file-port", "0"})) << server.Error().toStdString();
  const ServerAddresses saved = qvtest::PointFileServerAt(server);
  const int port = server.ServicePort("file");

  // Over two pieces of content, so the server must take the whole length.
  const QByteArray picture = Pattern(300000);
  EXPECT_EQ(owner_.PutAndWait(WritePicture(temp_, picture)), (std::pair<WPARAM, LPARAM>{1, 0}));
  EXPECT_EQ(FetchPicture(server.Host(), port, "kimms"), picture);

  // The remove reads no answer: it is done once sent, and the server acts on it after.
  EXPECT_EQ(owner_.PutAndWait(""), (std::pair<WPARAM, LPARAM>{1, 0}));
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !QFile::exists(data + "/photos/kimms.jpg"); }));
  EXPECT_TRUE(FetchPicture(server.Host(), port, "kimms").isEmpty());
  qv::SetServerAddresses(saved);
}

// Only the server's close after the whole picture is success: a peer that drops the
// picture unread (the sends fail) or holds on without closing (the read times out)
// has not stored it.
TEST_F(PhotoPutTest, APeerThatClosesWithoutReadingOrNeverClosesEndsThePutAsAFailure) {
  SetFileServerReadTimeout(std::chrono::milliseconds(300));
  const QString path = WritePicture(temp_, Pattern(4 * 1024 * 1024));
  struct Case {
    const char* name;
    std::vector<QByteArray> script;
  };
  const Case cases[] = {
      {"closes without reading", {"ready\f"}},
      {"never closes", {"ready\f", "<hold>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::ScriptedFileServer peer(c.script);
    const qvtest::FileServerPointedAt pointed(peer.Port());
    EXPECT_EQ(owner_.PutAndWait(path), (std::pair<WPARAM, LPARAM>{0, 0}));
    EXPECT_EQ(peer.Received(), QByteArray("puts\tkimms\t4194304"));
  }
  SetFileServerReadTimeout(std::chrono::milliseconds(60000));
}

}  // namespace
