#include "net/cloud_upload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <mutex>
#include <thread>

#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/retention_limits.h"
#include "net/cloud_connection.h"
#include "net/cloud_messages.h"
#include "net/cloud_progress_service.h"
#include "net/file_server_download.h"
#include "net/cloud_upload_checks.h"
#include "platform/path_util.h"
#include "platform/window/window_api.h"

namespace {

std::mutex& DepartmentLock() {
  static std::mutex lock;
  return lock;
}

CloudQuota& DepartmentSizes() {
  static CloudQuota sizes;
  return sizes;
}

CloudQuota LastDepartmentSizes() {
  std::lock_guard<std::mutex> hold(DepartmentLock());
  return DepartmentSizes();
}

// The next answer: a piece equal to one of the words, or, when it is not, the piece.
// A piece that is only the start of a word is read on.
QByteArray ReadAnswer(CloudConnection& connection, std::initializer_list<const char*> words) {
  QByteArray answer;
  for (;;) {
    const QByteArray piece = connection.ReadPiece();
    if (piece.isEmpty()) return answer;
    answer += piece;
    bool prefix = false;
    for (const char* word : words) {
      const QByteArray w(word);
      if (answer == w) return answer;
      prefix = prefix || (w.startsWith(answer) && answer.size() < w.size());
    }
    if (!prefix) return answer;
  }
}

// A single file's upload has no answer of its own: the client's end of sending is the
// file's end, and the server ends the connection once the whole file is stored under its
// name. The list's refresh that follows must not outrun that, or the new file is missing
// from the list. What the server still sends is read and dropped, bounded, until it
// closes (or the connection's read time-out).
bool WaitForTheServersEnd(CloudConnection& connection) {
  connection.EndSending();
  constexpr qsizetype kMostToDrop = 64 * 1024;
  qsizetype dropped = 0;
  for (QByteArray piece = connection.ReadPiece(); !piece.isEmpty(); piece = connection.ReadPiece()) {
    dropped += piece.size();
    if (dropped > kMostToDrop) return false;
  }
  // Only an orderly close says the server kept the file; a reset or a read time-out does not.
  return !connection.ReadFailed();
}

// The upload's pop-up: shown once connected, fed the percent of the bytes offered,
// closed (with -1) at the end.
class UploadProgress {
 public:
  explicit UploadProgress(std::uint64_t total) : popup_(OpenCloudProgress(1)), total_(total) {}
  ~UploadProgress() {
    if (popup_ != 0) PostMessage(popup_, UM_CLOUD_UPLOAD_PROGRESS, static_cast<WPARAM>(-1), 0);
  }
  void Add(std::uint64_t bytes) {
    done_ += bytes;
    if (total_ == 0 || popup_ == 0) return;
    const int percent = std::min(100, TransferPercent(done_, total_));
    if (percent == percent_) return;
    percent_ = percent;
    PostMessage(popup_, UM_CLOUD_UPLOAD_PROGRESS, static_cast<WPARAM>(percent), 0);
  }

 private:
  HWND popup_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  int percent_ = 0;
};

bool SendFileContent(CloudConnection& connection, const CString& path, UploadProgress& progress) {
  QFile file(qv::NativePath(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  for (;;) {
    const QByteArray piece = file.read(CloudConnection::kPieceBytes);
    if (piece.isEmpty()) return file.atEnd();
    if (!connection.Send(piece)) return false;
    progress.Add(static_cast<std::uint64_t>(piece.size()));
  }
}

bool NameFits(const CString& name) { return !name.isEmpty() && IsCloudField(name); }

bool Refused(const CString& targetFolder, std::uint64_t size) {
  const CString refusal = CloudUploadRefusal(targetFolder, size, LastDepartmentSizes());
  if (refusal.isEmpty()) return false;
  ShowAlertBox(refusal, CMessengerMgr::GetInstance().GetMainWnd());
  return true;
}

void PostRefresh(HWND list) { PostMessage(list, UM_CLOUD_REFRESH, 0, 0); }

}  // namespace

void SetCloudDepartmentSizes(const CloudQuota& sizes) {
  std::lock_guard<std::mutex> hold(DepartmentLock());
  DepartmentSizes() = sizes;
}

bool RunCloudUpload(const CString& localPath, const CString& targetFolder, const CloudUser& user,
                    const ServerAddresses& addresses) {
  const QFileInfo info(qv::NativePath(localPath));
  const QByteArray line = CloudUploadLine(targetFolder, info.fileName(), user, static_cast<std::uint64_t>(info.size()));
  CloudConnection connection;
  if (line.isEmpty() || !info.isFile() || !connection.Open(addresses)) return false;
  UploadProgress progress(static_cast<std::uint64_t>(info.size()));
  if (!connection.Send(line) || ReadAnswer(connection, {"READY"}) != "READY") return false;
  return SendFileContent(connection, localPath, progress) && WaitForTheServersEnd(connection);
}

bool RunCloudFolderUpload(const CString& localFolder, const CString& targetFolder, const CloudUser& user,
                          const ServerAddresses& addresses) {
  const QString native = QDir::cleanPath(qv::NativePath(localFolder));
  const QString parent = QFileInfo(native).absolutePath();
  CStringArray entries;
  const std::int64_t total = SumFolderSize(native, &entries);
  CloudConnection connection;
  const QByteArray line = CloudUploadFolderLine(targetFolder, QFileInfo(native).fileName(), user);
  if (line.isEmpty() || !connection.Open(addresses)) return false;
  UploadProgress progress(static_cast<std::uint64_t>(total));
  if (!connection.Send(line) || ReadAnswer(connection, {"READY"}) != "READY") return false;
  for (const CString& entry : entries) {
    const QFileInfo item(entry);
    const CString relative = QDir(parent).relativeFilePath(item.absoluteFilePath());
    if (item.isDir()) {
      if (!connection.Send(CloudCreateFolderLine(targetFolder, relative)) ||
          ReadAnswer(connection, {"THANKS"}) != "THANKS")
        return false;
      continue;
    }
    const QByteArray info = CloudFileInfoLine(targetFolder, relative, static_cast<std::uint64_t>(item.size()));
    if (info.isEmpty() || !connection.Send(info)) return false;
    const QByteArray answer = ReadAnswer(connection, {"READY", "NOT AVAILABLE"});
    if (answer == "NOT AVAILABLE") {
      progress.Add(static_cast<std::uint64_t>(item.size()));
      continue;
    }
    if (answer != "READY" || !SendFileContent(connection, entry, progress) ||
        ReadAnswer(connection, {"THANKS"}) != "THANKS")
      return false;
  }
  return connection.Send("FINISH\r\n");
}

bool StartCloudUpload(const CString& localPath, const CString& targetFolder, HWND list) {
  const QFileInfo info(qv::NativePath(localPath));
  if (!NameFits(info.fileName())) {
    WriteDebugLog("cloud upload not started: the file name holds a TAB or a line break");
    return false;
  }
  if (Refused(targetFolder, static_cast<std::uint64_t>(info.size()))) return false;
  const CloudUser user = CurrentCloudUser();
  const ServerAddresses addresses = qv::GetServerAddresses();
  std::thread([localPath, targetFolder, list, user, addresses] {
    RunCloudUpload(localPath, targetFolder, user, addresses);
    PostRefresh(list);
  }).detach();
  return true;
}

bool StartCloudFolderUpload(const CString& localFolder, const CString& targetFolder, HWND list) {
  const std::int64_t size = SumFolderSize(qv::NativePath(localFolder));
  if (Refused(targetFolder, static_cast<std::uint64_t>(size))) return false;
  const CloudUser user = CurrentCloudUser();
  const ServerAddresses addresses = qv::GetServerAddresses();
  std::thread([localFolder, targetFolder, list, user, addresses] {
    RunCloudFolderUpload(localFolder, targetFolder, user, addresses);
    PostRefresh(list);
  }).detach();
  return true;
}
