#include "net/file_list_upload.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <vector>

#include "common/server_addresses.h"
#include "common/text_convert.h"
#include "net/file_transfer_mgr.h"
#include "net/file_server_connection.h"
#include "net/file_transfer_messages.h"
#include "net/transfer_done_message.h"
#include "net/tcp_connect.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kPieceBytes = 131072;
// As for downloads: the protocol has no time-out, a silent server would hold the job.

struct UploadEntry {
  CString path;
  CString remoteName;
  std::uint64_t size = 0;
};

// The files that open, in order (the picture first as "default.png"), and their total;
// `missing` counts the listed ones that do not.
std::vector<UploadEntry> BuildSendList(const FileListUploadJob& job, std::uint64_t& total, int& missing) {
  std::vector<UploadEntry> entries;
  total = 0;
  missing = 0;
  auto add = [&](const CString& path, const CString& remoteName) {
    QFile file(qv::NativePath(path));
    if (!file.open(QIODevice::ReadOnly)) {
      ++missing;
      return;
    }
    const auto size = static_cast<std::uint64_t>(file.size());
    total += size;
    entries.push_back({path, remoteName, size});
  };
  if (!job.picturePath.isEmpty()) add(job.picturePath, QStringLiteral("default.png"));
  for (const CString& path : job.paths) add(path, qv::PlainFileName(path));
  return entries;
}

class ListUpload {
 public:
  explicit ListUpload(FileListUploadJob& job) : job_(job), addresses_(qv::GetServerAddresses()) {}

  // True when the whole list went, every listed file was there and at least one file
  // was confirmed.
  bool Run() {
    int missing = 0;
    const std::vector<UploadEntry> entries = BuildSendList(job_, total_, missing);
    if (Cancelled() || entries.empty()) return false;
    int confirmed = 0;
    for (const UploadEntry& entry : entries) {
      const int result = SendEntry(entry);
      if (result < 0) return false;
      if (result == 0) ++missing;
      confirmed += result;
    }
    return confirmed > 0 && missing == 0;
  }

 private:
  bool Cancelled() const { return job_.cancel.load() != 0; }
  HWND Owner() const { return job_.owner.load(); }

  // 1 confirmed, 0 skipped (the file no longer opens), -1 the job ends.
  int SendEntry(const UploadEntry& entry) {
    if (const HWND owner = Owner())
      SendMessage(owner, UM_UPLOAD_STARTED, 0, reinterpret_cast<LPARAM>(entry.path.utf16()));
    FileServerConnection connection(job_.socket);
    if (!connection.Open(addresses_, [this] { return Cancelled(); }) || Cancelled()) return -1;
    if (!connection.Send(BuildPutaLine(job_.key, entry.remoteName))) return -1;
    QByteArray reply(kPieceBytes, Qt::Uninitialized);
    if (connection.ReadFirstReply(reply) <= 0 || Cancelled()) return -1;
    QFile file(qv::NativePath(entry.path));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    std::uint64_t sent = 0;
    if (!SendContent(connection, file, sent) || !connection.Send(QByteArrayLiteral("finish\f")) || Cancelled())
      return -1;
    const QByteArray expected = "ok\t" + QByteArray::number(static_cast<qulonglong>(sent)) + "\f";
    return connection.WaitForAnswer(expected, [this] { return Cancelled(); }) && !Cancelled() ? 1 : -1;
  }


  bool SendContent(FileServerConnection& connection, QFile& file, std::uint64_t& sent) {
    QByteArray piece(kPieceBytes, Qt::Uninitialized);
    for (;;) {
      const qint64 n = file.read(piece.data(), kPieceBytes);
      if (n <= 0) return true;
      if (Cancelled() || !connection.Send(piece.constData(), n)) return false;
      sent += static_cast<std::uint64_t>(n);
      overall_ += static_cast<std::uint64_t>(n);
      ReportPercent();
    }
  }

  void ReportPercent() {
    const int percent = total_ == 0 ? 100 : static_cast<int>(overall_ * 100 / total_);
    if (percent == percent_) return;
    percent_ = percent;
    if (const HWND owner = Owner())
      qv::SendOwnedInLParam(owner, UM_UPLOAD_PROGRESS, static_cast<WPARAM>(percent), std::make_unique<CString>(job_.key));
  }

  FileListUploadJob& job_;
  const ServerAddresses addresses_;
  std::uint64_t total_ = 0;
  std::uint64_t overall_ = 0;
  int percent_ = -1;
};

}  // namespace

QByteArray BuildPutaLine(const CString& key, const CString& remoteName) {
  return CStringToMultiByte("PUTA\t" + key + "\t" + remoteName + "\tM", true);
}

void RunFileListUploadThread(std::unique_ptr<FileListUploadJob> job) {
  CFileTransferMgr& manager = CFileTransferMgr::GetInstance();
  manager.RegisterListUpload(job.get());
  bool done = false;
  {
    ListUpload upload(*job);
    done = upload.Run();
  }
  manager.RemoveListUpload(job.get());
  if (const HWND owner = job->owner.load())
    qv::SendOwnedInLParam(owner, UM_TRANSFER_DONE, done ? 1 : 0, std::make_unique<CString>(job->key));
}
