#include "net/file_server_download.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <QFileInfo>
#include <memory>

#include "common/server_addresses.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "net/file_server_connection.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "net/part_file.h"
#include "net/tcp_connect.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kPieceBytes = 131072;

constexpr char kFormFeed = '\f';

// The part of a path after its last "/".
qsizetype FileNameStart(const CString& path) { return path.lastIndexOf(QLatin1Char('/')) + 1; }

CString NumberedPath(const CString& path, int n) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  // A name without a dot (a dot in a folder name does not count) takes the number at its end.
  if (dot < FileNameStart(path)) return path + "(" + QString::number(n) + ")";
  return path.left(dot) + "(" + QString::number(n) + ")" + path.mid(dot);
}

// A name is taken by a file, and by a download still writing its part beside it: two
// downloads of one name at once take two names, as they did when a download wrote
// straight under its name.
bool IsTaken(const CString& path) {
  return QFileInfo::exists(qv::NativePath(path)) || QFileInfo::exists(qv::NativePath(PartFile::PartPath(path)));
}

// ---- the owner's messages ----

HWND ReachableOwner(const FileDownloadJob& job) {
  const HWND owner = job.owner.load();
  return owner != 0 && IsWindow(owner) ? owner : 0;
}

// The caller's value when the job carries one, else the key, owned by the message;
// the send frees it when the owner never handles it (it may be destroyed while the
// send waits).
void SendKeyed(const FileDownloadJob& job, HWND owner, UINT message, WPARAM wParam) {
  if (job.userData != 0) {
    SendMessage(owner, message, wParam, static_cast<LPARAM>(job.userData));
    return;
  }
  qv::SendOwnedInLParam(owner, message, wParam, std::make_unique<CString>(job.key));
}

void SendProgress(FileDownloadJob& job, int percent) {
  job.percent = percent;
  if (const HWND owner = ReachableOwner(job)) SendKeyed(job, owner, UM_DOWNLOAD_PROGRESS, static_cast<WPARAM>(percent));
}

void SendWait(const FileDownloadJob& job, int count) {
  if (const HWND owner = ReachableOwner(job)) SendMessage(owner, UM_DOWNLOAD_WAIT, static_cast<WPARAM>(count), 0);
}

void SendCreated(const FileDownloadJob& job) {
  if (!job.notifyCreated) return;
  if (const HWND owner = ReachableOwner(job))
    qv::SendOwnedInLParam(owner, UM_DOWNLOAD_CREATED, 0, std::make_unique<CString>(job.key));
}

// An owned user data goes with the end: the handler that takes the end takes both, and
// an owner that has gone or does not take the end has both freed.
void SendDone(FileDownloadJob& job, const CString& path, bool done) {
  auto end = std::make_unique<TransferEnd>(TransferEnd{done ? path : CString(), job.key});
  std::function<void()> releaseUserData = std::move(job.releaseUserData);
  const HWND owner = ReachableOwner(job);
  if (owner == 0) {
    if (releaseUserData) releaseUserData();
    return;
  }
  if (!releaseUserData) {
    qv::SendOwned(owner, UM_DOWNLOAD_DONE, std::move(end), static_cast<LPARAM>(job.userData));
    return;
  }
  TransferEnd* raw = end.release();
  SendMessageCarrying(owner, UM_DOWNLOAD_DONE, reinterpret_cast<WPARAM>(raw), static_cast<LPARAM>(job.userData),
                      qv::PayloadSlot::kWParam, [raw, release = std::move(releaseUserData)] {
                        delete raw;
                        release();
                      });
}

// ---- one download ----

class FileDownload {
 public:
  explicit FileDownload(FileDownloadJob& job) : job_(job) {}
  ~FileDownload() {
    if (fd_ >= 0) CFileTransferMgr::GetInstance().CloseJobSocket(job_.socket);
  }

  // True when the whole file is in; path_ then names it.
  bool Run() {
    if (!Connect()) return false;
    CreateFolderPath(job_.folder);
    if (job_.userData != 0 || !job_.yFlag) SendProgress(job_, 0);
    if (Cancelled()) return false;
    const int bufferBytes = kPieceBytes;
    setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bufferBytes, sizeof(bufferBytes));
    std::uint64_t size = 0;
    if (!SendAll(BuildGetaLine(job_.key, job_.serverName, job_.yFlag)) || !WaitUntilReady(size)) return false;
    path_ = ChooseDownloadTarget(job_.folder, job_.localName);
    if (path_.isEmpty()) return false;
    PartFile file(path_);
    if (!file.Open()) return false;
    SendCreated(job_);
    if (!SendAll(QByteArrayLiteral("ok\t0\f")) || !ReceiveInto(file, size)) return false;
    if (!file.Place(static_cast<qint64>(size))) return false;
    DrainOnce();
    return true;
  }

  const CString& Path() const { return path_; }

 private:
  bool Cancelled() const { return job_.cancel.load() != 0; }

  bool Connect() {
    const ServerAddresses addresses = qv::GetServerAddresses();
    in_addr address{};
    int error = 0;
    if (!qv::net::ResolveLastIPv4(CStringToUtf8(addresses.proxyHost).toStdString(), &address, &error)) return false;
    fd_ = CFileTransferMgr::GetInstance().OpenJobSocket(job_.socket, address, addresses.proxyPort,
                                                        [this] { return Cancelled(); });
    if (fd_ < 0) return false;
    ApplyFileServerReadTimeout(fd_);
    return true;
  }

  bool SendAll(const QByteArray& bytes) {
    return qv::net::SendAll(fd_, bytes.constData(), static_cast<size_t>(bytes.size()));
  }

  int Read(char* buffer, int most) { return static_cast<int>(recv(fd_, buffer, static_cast<size_t>(most), 0)); }

  bool WaitUntilReady(std::uint64_t& size) {
    FileServerReplyScanner scanner;
    QByteArray buffer(kPieceBytes, Qt::Uninitialized);
    for (;;) {
      const int n = Read(buffer.data(), kPieceBytes);
      if (n <= 0 || Cancelled()) return false;
      const FileServerReplyScanner::Result result = scanner.Feed(buffer.left(n));
      for (const int count : result.waits) SendWait(job_, count);
      if (result.overlong) return false;
      if (result.ready) {
        size = result.size;
        return size > 0;
      }
    }
  }

  bool ReceiveInto(PartFile& file, std::uint64_t size) {
    QByteArray buffer(kPieceBytes, Qt::Uninitialized);
    std::uint64_t received = 0;
    while (received < size) {
      if (Cancelled()) return false;
      // The last piece asks for exactly what remains: no byte after the file is taken.
      const int most = static_cast<int>(std::min<std::uint64_t>(kPieceBytes, size - received));
      const int n = Read(buffer.data(), most);
      if (n <= 0 || !file.Write(buffer.constData(), n)) return false;
      received += static_cast<std::uint64_t>(n);
      const int percent = TransferPercent(received, size);
      if (percent != job_.percent) SendProgress(job_, percent);
    }
    return true;
  }

  // Whatever the server sends after the file (or its close) ends the dialogue.
  void DrainOnce() {
    QByteArray buffer(kPieceBytes, Qt::Uninitialized);
    Read(buffer.data(), kPieceBytes);
  }

  FileDownloadJob& job_;
  int fd_ = -1;
  CString path_;
};

}  // namespace

std::uint64_t LeadingDecimal(const QByteArray& text) {
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

int TransferPercent(std::uint64_t done, std::uint64_t total) {
  return static_cast<int>(static_cast<double>(done) / static_cast<double>(total) * 100.0);
}

QByteArray BuildGetaLine(const CString& key, const CString& serverName, bool yFlag) {
  CString line = "GETA\t" + key + "\t" + serverName + "\tM";
  if (yFlag) line += "\tY";
  return CStringToMultiByte(line, true);
}

FileServerReplyScanner::Result FileServerReplyScanner::Feed(const QByteArray& piece) {
  Result result;
  for (const char c : piece) {
    if (++lineBytes_ > kMaxLineBytes) {
      result.overlong = true;
      return result;
    }
    if (c == '\t') {
      ++field_;
    } else if (c == kFormFeed) {
      if (fields_[0] == "wait") result.waits.push_back(static_cast<int>(LeadingDecimal(fields_[1])));
      if (fields_[0] == "ready") {
        result.ready = true;
        result.size = LeadingDecimal(fields_[2]);
        return result;
      }
      for (QByteArray& f : fields_) f.clear();
      field_ = 0;
      lineBytes_ = 0;
    } else if (field_ < 3) {
      fields_[field_] += c;
    }
  }
  return result;
}

CString ChooseDownloadTarget(const CString& folder, const CString& localName) {
  // The name comes from received text: only its plain file name is used, and the
  // joined path must still lie inside the folder.
  const CString name = qv::PlainFileName(localName);
  if (name.isEmpty()) return CString();
  const CString path = qv::JoinPath(folder, name);
  if (!qv::IsInsideFolder(folder, path)) return CString();
  if (path.contains(QStringLiteral("(그림"))) return path;
  CString candidate = path;
  for (int n = 1; IsTaken(candidate); ++n) candidate = NumberedPath(path, n);
  return candidate;
}

void RunFileDownloadThread(std::unique_ptr<FileDownloadJob> job) {
  CFileTransferMgr& manager = CFileTransferMgr::GetInstance();
  manager.RegisterDownload(job.get());
  bool done = false;
  CString path;
  {
    FileDownload download(*job);
    done = download.Run();
    path = download.Path();
  }
  // The entry goes first: an owner told of the end finds the key free, and may start
  // the same download again.
  manager.RemoveDownload(job.get());
  SendDone(*job, path, done);
}
