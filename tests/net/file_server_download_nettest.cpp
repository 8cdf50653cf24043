// Downloads from the development server's file server: what the owner window hears,
// where the file lands, a missing file, a queued request and a cancelled one.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>
#include <mutex>
#include <thread>

#include "common/server_addresses.h"
#include "common/text_convert.h"
#include "net/file_server_download.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "net/tcp_connect.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/scripted_file_server.h"
#include "support/temp_dir.h"

namespace {

struct OwnerMessage {
  UINT message = 0;
  WPARAM value = 0;    // percent or wait count
  CString text;        // the done message's path ("" on failure)
  CString key;         // the owned key, when the message carried one
  LPARAM userData = 0;
};

// A caller's record the end's receiver takes over; counts its destruction.
struct OwnedUserData {
  explicit OwnedUserData(std::atomic<int>* freed) : freed(freed) {}
  ~OwnedUserData() { ++*freed; }
  std::atomic<int>* freed;
};

// The owner of the downloads: records what it is sent and takes the owned payloads.
class DownloadOwner : public CWnd {
 public:
  DownloadOwner() { CreateEx(0, "QvDownloadOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~DownloadOwner() override { DestroyWindow(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    OwnerMessage m{message, wParam, {}, {}, 0};
    switch (message) {
      case UM_DOWNLOAD_CREATED:
        m.key = qv::TakePostedValue<CString>(lParam);
        break;
      case UM_DOWNLOAD_PROGRESS:
        KeyOrUserData(m, lParam);
        break;
      case UM_DOWNLOAD_DONE: {
        const TransferEnd end = qv::TakePostedValue<TransferEnd>(wParam);
        m.value = end.result.isEmpty() ? 0 : 1;
        m.text = end.result;
        if (withUserData) {
          m.userData = lParam;
          if (takesOwnedUserData) delete reinterpret_cast<OwnedUserData*>(lParam);
        } else {
          m.key = end.key;
        }
        break;
      }
      case UM_DOWNLOAD_WAIT:
        break;
      default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
    seen.push_back(m);
    return 0;
  }

  bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    return qvtest::PumpUntil(done, timeoutMs);
  }
  int Count(UINT message) const {
    int n = 0;
    for (const OwnerMessage& m : seen) n += m.message == message ? 1 : 0;
    return n;
  }
  const OwnerMessage* Last(UINT message) const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
      if (it->message == message) return &*it;
    return nullptr;
  }

  bool withUserData = false;
  bool takesOwnedUserData = false;  // the done message's user data is an OwnedUserData it frees
  std::vector<OwnerMessage> seen;

 private:
  void KeyOrUserData(OwnerMessage& m, LPARAM lParam) const {
    if (withUserData) {
      m.userData = lParam;
    } else {
      m.key = qv::TakePostedValue<CString>(lParam);
    }
  }
};

// A client that asks for a file and then holds the server's only slot.
class SlotHolder {
 public:
  bool Take(const QString& host, int port, const QByteArray& request) {
    in_addr address{};
    int error = 0;
    if (!qv::net::ResolveLastIPv4(host.toStdString(), &address, &error)) return false;
    fd_ = qv::net::ConnectTcp(address, port, nullptr, &error);
    if (fd_ < 0 || send(fd_, request.constData(), static_cast<size_t>(request.size()), MSG_NOSIGNAL) <= 0) return false;
    char reply[256] = {};
    return recv(fd_, reply, sizeof(reply) - 1, 0) > 0 && QByteArray(reply).startsWith("ready\t");
  }
  void Release() {
    qv::net::CloseSocket(fd_);
    fd_ = -1;
  }
  ~SlotHolder() { Release(); }

 private:
  int fd_ = -1;
};

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class FileServerDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = temp_.File("data");
    ASSERT_TRUE(QDir().mkpath(data_));
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0", "--file-slots", "1"})) << server_.Error().toStdString();
    filePort_ = server_.ServicePort("file");
    ASSERT_GT(filePort_, 0);
    saved_ = qv::GetServerAddresses();
    ServerAddresses addresses = saved_;
    addresses.proxyHost = server_.Host();
    addresses.proxyPort = filePort_;
    qv::SetServerAddresses(addresses);
    folder_ = temp_.File("downloads");
  }
  void TearDown() override { qv::SetServerAddresses(saved_); }

  QByteArray StoreFile(const QString& key, const QString& name, qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    QDir().mkpath(data_ + "/files/" + key);
    QFile file(data_ + "/files/" + key + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return bytes;
  }
  bool WaitForDone() {
    return owner_.PumpUntil([&] { return owner_.Count(UM_DOWNLOAD_DONE) > 0; });
  }

  qvtest::TempDir temp_;
  QString data_;
  QString folder_;
  qvtest::DevServerProcess server_;
  int filePort_ = 0;
  ServerAddresses saved_;
  DownloadOwner owner_;
};

TEST_F(FileServerDownloadTest, AStoredFileArrivesUnderTheFirstFreeNameWithRisingProgressAndOneDone) {
  const QByteArray bytes = StoreFile("k1", "report.txt", 300000);
  ASSERT_TRUE(QDir().mkpath(folder_));
  for (const char* taken : {"report.txt", "report(1).txt"}) {
    QFile file(folder_ + "/" + taken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  CFileTransferMgr::GetInstance().StartFileDownload("k1", "report.txt", owner_.GetSafeHwnd(), folder_, "", 0, TRUE,
                                                    FALSE);
  ASSERT_TRUE(WaitForDone());

  const QString path = folder_ + "/report(2).txt";
  const OwnerMessage* done = owner_.Last(UM_DOWNLOAD_DONE);
  EXPECT_EQ(done->text, path);
  EXPECT_EQ(done->key, "k1");
  EXPECT_EQ(Contents(path), bytes);
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files, QDir::Name),
            QStringList({"report(1).txt", "report(2).txt", "report.txt"}));
  EXPECT_EQ(owner_.Count(UM_DOWNLOAD_DONE), 1);
  // The owner hears 0 %, the file's creation, rising percentages to 100, then the end.
  ASSERT_GE(owner_.seen.size(), 4u);
  EXPECT_EQ(owner_.seen[0].message, UM_DOWNLOAD_PROGRESS);
  EXPECT_EQ(owner_.seen[0].value, 0u);
  EXPECT_EQ(owner_.seen[1].message, UM_DOWNLOAD_CREATED);
  EXPECT_EQ(owner_.seen[1].key, "k1");
  WPARAM lastPercent = 0;
  for (size_t i = 2; i + 1 < owner_.seen.size(); ++i) {
    EXPECT_EQ(owner_.seen[i].message, UM_DOWNLOAD_PROGRESS);
    EXPECT_GT(owner_.seen[i].value, lastPercent);
    EXPECT_EQ(owner_.seen[i].key, "k1");
    lastPercent = owner_.seen[i].value;
  }
  EXPECT_EQ(lastPercent, 100u);
  EXPECT_FALSE(CFileTransferMgr::GetInstance().IsDownloadRunning("k1"));
}

TEST_F(FileServerDownloadTest, WithUserDataEveryMessageCarriesItAndAOneByteFileGoesStraightTo100) {
  StoreFile("k2", "one.bin", 1);
  owner_.withUserData = true;
  const std::uintptr_t userData = 0x5eed;
  // With the Y flag and user data the first 0 % is still sent.
  CFileTransferMgr::GetInstance().StartFileDownload("k2", "one.bin", owner_.GetSafeHwnd(), folder_, "mine.bin",
                                                    userData, FALSE, TRUE);
  ASSERT_TRUE(WaitForDone());

  std::vector<WPARAM> percents;
  for (const OwnerMessage& m : owner_.seen) {
    EXPECT_EQ(m.userData, static_cast<LPARAM>(userData));
    EXPECT_TRUE(m.key.isEmpty());
    if (m.message == UM_DOWNLOAD_PROGRESS) percents.push_back(m.value);
  }
  EXPECT_EQ(percents, (std::vector<WPARAM>{0, 100}));
  EXPECT_EQ(owner_.Count(UM_DOWNLOAD_CREATED), 0);
  EXPECT_EQ(owner_.Last(UM_DOWNLOAD_DONE)->text, folder_ + "/mine.bin");
}

// User data that the end's receiver takes over (a chat line waiting for its preview)
// is freed once: by the owner that takes the end, else by the download when the owner
// has no handler for the end or is gone by then.
TEST_F(FileServerDownloadTest, OwnedUserDataIsFreedOnceWhoeverEndsUpWithIt) {
  enum class Owner { kTakesTheEnd, kNoHandler, kGone };
  const struct {
    const char* key;
    Owner owner;
  } cases[] = {{"own1", Owner::kTakesTheEnd}, {"own2", Owner::kNoHandler}, {"own3", Owner::kGone}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    StoreFile(c.key, "one.bin", 1);
    owner_.withUserData = owner_.takesOwnedUserData = true;
    owner_.seen.clear();
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, "QvPlainDownloadOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0));
    const HWND owner = c.owner == Owner::kTakesTheEnd ? owner_.GetSafeHwnd() : plain.GetSafeHwnd();
    if (c.owner == Owner::kGone) plain.DestroyWindow();
    std::atomic<int> freed{0};
    auto* record = new OwnedUserData(&freed);
    CFileTransferMgr::GetInstance().StartFileDownload(c.key, "one.bin", owner, folder_, CString(c.key) + ".bin",
                                                      reinterpret_cast<std::uintptr_t>(record), FALSE, FALSE,
                                                      [record] { delete record; });
    ASSERT_TRUE(owner_.PumpUntil([&] { return freed == 1; }));
    qvtest::PumpFor(20);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(owner_.Count(UM_DOWNLOAD_DONE), c.owner == Owner::kTakesTheEnd ? 1 : 0);
  }
}

TEST_F(FileServerDownloadTest, AFileTheServerDoesNotHoldEndsAsAFailureWithoutAFile) {
  StoreFile("k3", "empty.txt", 0);
  StoreFile("k3", "kept.txt", 10);
  struct Case {
    const char* key;
    const char* name;
  };
  const Case cases[] = {
      {"nokey", "small_nokey"},  // nothing stored under the key
      {"k3", "empty.txt"},       // a file of no bytes: a ready line with size 0
      {"..", "k3"},              // not plain names: never outside the file store
      {"k3/..", "k3"},
  };
  for (const Case& c : cases) {
    owner_.seen.clear();
    CFileTransferMgr::GetInstance().StartFileDownload(c.key, c.name, owner_.GetSafeHwnd(), folder_, "", 0, TRUE,
                                                      FALSE);
    ASSERT_TRUE(WaitForDone()) << c.key;
    EXPECT_EQ(owner_.Last(UM_DOWNLOAD_DONE)->value, 0u) << c.key;
    EXPECT_EQ(owner_.Last(UM_DOWNLOAD_DONE)->key, c.key) << c.key;
    EXPECT_EQ(owner_.Count(UM_DOWNLOAD_CREATED), 0) << c.key;
  }
  EXPECT_TRUE(QDir(folder_).entryList(QDir::Files).isEmpty());
}

TEST_F(FileServerDownloadTest, AQueuedRequestIsToldItsPlaceAndCanBeCancelledWhileItWaits) {
  const QByteArray bytes = StoreFile("big", "held.bin", 5000);
  SlotHolder holder;
  ASSERT_TRUE(holder.Take(server_.Host(), filePort_, BuildGetaLine("big", "held.bin", false)));

  CFileTransferMgr& manager = CFileTransferMgr::GetInstance();
  manager.StartFileDownload("big", "held.bin", owner_.GetSafeHwnd(), folder_, "", 0, FALSE, FALSE);
  ASSERT_TRUE(owner_.PumpUntil([&] { return owner_.Count(UM_DOWNLOAD_WAIT) > 0; }));
  EXPECT_EQ(owner_.Last(UM_DOWNLOAD_WAIT)->value, 1u);
  holder.Release();
  ASSERT_TRUE(WaitForDone());
  EXPECT_EQ(Contents(owner_.Last(UM_DOWNLOAD_DONE)->text), bytes);

  // Cancelled while queued: the end comes with the next reply, as a failure; a
  // detached job ends without a word.
  for (const bool detach : {false, true}) {
    owner_.seen.clear();
    ASSERT_TRUE(holder.Take(server_.Host(), filePort_, BuildGetaLine("big", "held.bin", false)));
    const CString key = detach ? "detached" : "cancelled";
    QDir().mkpath(data_ + "/files/" + key);
    QFile::copy(data_ + "/files/big/held.bin", data_ + "/files/" + key + "/held.bin");
    manager.StartFileDownload(key, "held.bin", owner_.GetSafeHwnd(), folder_, key + ".bin", 0, FALSE, FALSE);
    ASSERT_TRUE(owner_.PumpUntil([&] { return owner_.Count(UM_DOWNLOAD_WAIT) > 0; })) << detach;
    manager.CancelFileTransfer(key, detach ? TRUE : FALSE);
    manager.CancelFileTransfer("no such key", TRUE);
    holder.Release();
    ASSERT_TRUE(owner_.PumpUntil([&] { return !manager.IsDownloadRunning(key); })) << detach;
    qvtest::PumpFor(50);
    EXPECT_EQ(owner_.Count(UM_DOWNLOAD_DONE), detach ? 0 : 1) << detach;
    if (!detach) {
      EXPECT_EQ(owner_.Last(UM_DOWNLOAD_DONE)->value, 0u);
    }
    EXPECT_FALSE(QFile::exists(folder_ + "/" + key + ".bin")) << detach;
  }
}

using qvtest::FileServerPointedAt;
using qvtest::ScriptedFileServer;

// A file cut short leaves nothing that could pass for it: no file under its name, no
// ".part", and a picture path it would have overwritten keeps the old picture.
TEST(FileServerScriptedDownloadTest, AWaitThenAFileCutShortAt60PercentEndsAsAFailureAndLeavesNoFile) {
  for (const char* name : {"part.bin", "(그림1).png"}) {
    SCOPED_TRACE(name);
    qvtest::TempDir temp;
    const bool replaces = QString::fromUtf8(name).contains(QStringLiteral("(그림"));
    if (replaces) {
      QFile old(temp.File(QString::fromUtf8(name)));
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old picture");
    }
    ScriptedFileServer server({"wait\t3\f", "ready\tpart.bin\t1000\f", "<read>", QByteArray(600, 'x')});
    const FileServerPointedAt pointed(server.Port());
    DownloadOwner owner;

    CFileTransferMgr::GetInstance().StartFileDownload("cut", "part.bin", owner.GetSafeHwnd(), temp.Path(),
                                                      QString::fromUtf8(name), 0, FALSE, FALSE);
    ASSERT_TRUE(owner.PumpUntil([&] { return owner.Count(UM_DOWNLOAD_DONE) > 0; }));

    // The request went alone and unterminated, then the go-ahead.
    EXPECT_EQ(server.Received(), QByteArray("GETA\tcut\tpart.bin\tMok\t0\f"));
    EXPECT_EQ(owner.Count(UM_DOWNLOAD_WAIT), 1);
    EXPECT_EQ(owner.Last(UM_DOWNLOAD_WAIT)->value, 3u);
    EXPECT_EQ(owner.Last(UM_DOWNLOAD_PROGRESS)->value, 60u);
    EXPECT_EQ(owner.Last(UM_DOWNLOAD_DONE)->value, 0u);
    EXPECT_EQ(QDir(temp.Path()).entryList(QDir::Files), replaces ? QStringList{QString::fromUtf8(name)} : QStringList{});
    if (replaces) {
      EXPECT_EQ(Contents(temp.File(QString::fromUtf8(name))), "old picture");
    }
  }
}

// A server whose reply line never ends: the client gives up past the line bound instead
// of keeping (and rescanning) the line until the read time-out.
TEST(FileServerScriptedDownloadTest, AReplyLineThatNeverEndsEndsTheDownloadAsAFailure) {
  qvtest::TempDir temp;
  ScriptedFileServer server({"wait\t1\f", QByteArray(FileServerReplyScanner::kMaxLineBytes + 1, 'x'), "<hold>"});
  const FileServerPointedAt pointed(server.Port());
  DownloadOwner owner;

  CFileTransferMgr::GetInstance().StartFileDownload("endless", "x.bin", owner.GetSafeHwnd(), temp.Path(), "", 0,
                                                    FALSE, FALSE);
  ASSERT_TRUE(owner.PumpUntil([&] { return owner.Count(UM_DOWNLOAD_DONE) > 0; }));
  EXPECT_EQ(owner.Count(UM_DOWNLOAD_WAIT), 1);
  EXPECT_EQ(owner.Last(UM_DOWNLOAD_DONE)->value, 0u);
  EXPECT_EQ(owner.Count(UM_DOWNLOAD_CREATED), 0);
  EXPECT_TRUE(QDir(temp.Path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
