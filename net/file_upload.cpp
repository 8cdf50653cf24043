/*
 * Runs one upload job on its worker thread: it tells the owner of the start, waits for the
 * single-upload lock, sends the thumbnail and then the main file, and reports the end. Each file
 * goes through SendFile on a connection of its own, while the byte count behind the percentage
 * runs on across both. The job's cancel flag and owner window are looked at between the steps, so
 * a cancel or a closed window ends the work at the next look.
 */
#include "net/file_upload.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <QFile>
#include <mutex>

#include "common/server_addresses.h"
#include "common/text_convert.h"
#include "net/file_server_connection.h"
#include "net/file_transfer_messages.h"
#include "net/tcp_connect.h"
#include "net/transfer_done_message.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

// Size of the content pieces and of the buffer for the server's first reply.
constexpr int kPieceBytes = 131072;
// As for downloads: the protocol has no time-out, a silent server would hold the job.

// Single uploads go one at a time, in the order they take it.
std::mutex& SingleUploadLock() {
  static std::mutex lock;
  return lock;
}

// Read again before each announcement and after each file's content.
bool LengthForm() {
  return CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("FILE_PROTOCOL_TYPE")) == QLatin1String("LENGTH");
}

// An empty path or a file that cannot be opened counts as 0 bytes.
std::int64_t FileLength(const CString& path) {
  if (path.isEmpty()) return 0;
  QFile file(qv::NativePath(path));
  return file.open(QIODevice::ReadOnly) ? file.size() : 0;
}


class SingleUpload {
 public:
  explicit SingleUpload(FileUploadJob& job) : job_(job), addresses_(qv::GetServerAddresses()) {}

  // True only when the main file's "ok" came back.
  bool Run() {
    // Both files are measured before anything is sent, so the percentage has its full total from
    // the first piece on.
    const std::int64_t mainSize = FileLength(job_.localPath);
    const std::int64_t thumbnailSize = FileLength(job_.thumbnailPath);
    total_ = static_cast<std::uint64_t>(mainSize + thumbnailSize);
    if (Stopped()) return false;
    // Only a thumbnail that does not open is passed over; a failed connection, send or answer for
    // it ends the job before the main file.
    if (!job_.thumbnailPath.isEmpty() && SendFile(job_.thumbnailPath, thumbnailSize, true) == Result::kJobFails)
      return false;
    return SendFile(job_.localPath, mainSize, false) == Result::kConfirmed;
  }

 private:
  enum class Result { kConfirmed, kSkipped, kJobFails };

  HWND Owner() const {
    const HWND owner = job_.owner.load();
    return owner != 0 && IsWindow(owner) ? owner : 0;
  }
  // Read afresh at each call, because other threads set the flag and clear the owner. A detached
  // job counts as stopped.
  bool Stopped() const { return job_.cancel.load() != 0 || Owner() == 0; }

  Result SendFile(const CString& path, std::int64_t size, bool thumbnail) {
    FileServerConnection connection(job_.socket);
    // Stopped is asked again after Open, since a cancel may arrive while the connection is being
    // made.
    if (!connection.Open(addresses_, [this] { return Stopped(); }) || Stopped()) return Result::kJobFails;
    // Size -1 makes the line without a size field; the server then learns the end of the content
    // from "finish\f".
    if (!connection.Send(BuildSingleUploadLine(job_.key, job_.remoteName, LengthForm() ? size : -1, thumbnail)))
      return Result::kJobFails;
    QByteArray reply(kPieceBytes, Qt::Uninitialized);
    if (connection.ReadFirstReply(reply) <= 0 || Stopped()) return Result::kJobFails;
    QFile file(qv::NativePath(path));
    // A thumbnail that no longer opens is left out; the main file must open.
    if (!file.open(QIODevice::ReadOnly)) return thumbnail ? Result::kSkipped : Result::kJobFails;
    std::uint64_t sent = 0;
    if (!SendContent(connection, file, sent)) return Result::kJobFails;
    if (!LengthForm() && !connection.Send(QByteArrayLiteral("finish\f"))) return Result::kJobFails;
    // The answer is compared with the bytes really sent, not the size measured earlier: after
    // 300000 bytes it is "ok\t300000\f".
    const QByteArray expected = "ok\t" + QByteArray::number(static_cast<qulonglong>(sent)) + "\f";
    return connection.WaitForAnswer(expected, [this] { return Stopped(); }) && !Stopped() ? Result::kConfirmed
                                                                                          : Result::kJobFails;
  }

  bool SendContent(FileServerConnection& connection, QFile& file, std::uint64_t& sent) {
    QByteArray piece(kPieceBytes, Qt::Uninitialized);
    for (;;) {
      const qint64 n = file.read(piece.data(), kPieceBytes);
      if (n <= 0) return true;
      // Asked before every piece, so a cancel takes effect within one piece. A file of 300000
      // bytes goes as 131072, 131072 and 37856.
      if (Stopped() || !connection.Send(piece.constData(), n)) return false;
      sent += static_cast<std::uint64_t>(n);
      overall_ += static_cast<std::uint64_t>(n);
      ReportPercent();
    }
  }

  void ReportPercent() {
    // With a thumbnail of 100000 bytes and a main file of 300000, the thumbnail's end gives 25 and
    // the main file's first piece 57 (231072 of 400000, truncated). The test for 0 avoids a
    // division by zero.
    const int percent =
        total_ == 0 ? 100 : static_cast<int>(static_cast<double>(overall_) / static_cast<double>(total_) * 100.0);
    // Pieces that leave the whole percent as it was send nothing. The job starts at 0, so 0 itself
    // is not announced.
    if (percent == job_.percent) return;
    job_.percent = percent;
    if (job_.userData != 0) return;
    if (const HWND owner = Owner()) {
      qv::SendOwnedInLParam(owner, UM_UPLOAD_PROGRESS, static_cast<WPARAM>(percent), std::make_unique<CString>(job_.key));
    }
  }

  FileUploadJob& job_;
  const ServerAddresses addresses_;
  std::uint64_t total_ = 0;
  std::uint64_t overall_ = 0;
};

void SendResult(const FileUploadJob& job, bool done) {
  const HWND owner = job.owner.load();
  // A detached owner is 0 here, so a job cancelled with detach ends without a message.
  if (owner == 0 || !IsWindow(owner)) return;
  if (job.userData != 0) {
    SendMessage(owner, UM_UPLOAD_RESULT, done ? 1 : 0, static_cast<LPARAM>(job.userData));
    return;
  }
  // The owner may go while the send waits: the record is freed when nobody took it.
  qv::SendOwned(owner, UM_TRANSFER_DONE,
                std::make_unique<TransferEnd>(TransferEnd{done ? job.localPath : CString(), job.key}));
}

}  // namespace

QByteArray BuildSingleUploadLine(const CString& key, const CString& remoteName, std::int64_t size, bool thumbnail) {
  const CString name = thumbnail ? QStringLiteral("small_") + remoteName : remoteName;
  // 0 is a real size and gives the field "\t0"; only a negative one leaves the field out.
  const CString sizeField = size >= 0 ? QStringLiteral("\t%1").arg(size) : CString();
  const CString line = "PUTA\t" + key + "\t" + name + sizeField + "\tM";
  return thumbnail ? CStringToUtf8(line) : CStringToMultiByte(line, true);
}

void RunFileUploadThread(std::unique_ptr<FileUploadJob> job) {
  if (job->userData == 0) {
    const HWND owner = job->owner.load();
    if (owner != 0 && IsWindow(owner)) {
      qv::SendOwnedInLParam(owner, UM_UPLOAD_STARTED, 0, std::make_unique<CString>(job->key));
    }
  }
  // Held until the function returns, SendResult included, so the next upload starts only after
  // this owner has handled the end. The start message goes out before it and does not hold up
  // other uploads.
  std::lock_guard<std::mutex> turn(SingleUploadLock());
  CFileTransferMgr& manager = CFileTransferMgr::GetInstance();
  bool done = false;
  {
    SingleUpload upload(*job);
    const bool stopped = job->cancel.load() != 0 || job->owner.load() == 0 || !IsWindow(job->owner.load());
    // Registered even when already stopped, so that RemoveUpload below has its entry on both
    // paths.
    manager.RegisterUpload(job.get());
    if (!stopped) done = upload.Run();
  }
  // The entry goes first: an owner told of the end finds no job under the key, and
  // may start the same upload again.
  manager.RemoveUpload(job.get());
  SendResult(*job, done);
}
