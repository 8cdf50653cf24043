/*
 * Fetches files and folders from the cloud server, each download on a detached thread with a
 * connection of its own. The Start functions copy the server addresses, open the connection and
 * run one of three dialogues: a single file, a folder tree or a selection of both. In each, the
 * server announces a size, the client answers that it is ready, and the content follows on the
 * same connection, so the order of reads and sends must not change. Contents go through a
 * PartFile, and progress goes through DownloadReports to an owner window or a pop-up.
 */
#include "net/cloud_download.h"

#include <QDir>
#include <functional>
#include <thread>

#include "common/server_addresses.h"
#include "common/text_convert.h"
#include "common/browser_open.h"
#include "net/cloud_connection.h"
#include "net/cloud_drag_downloads.h"
#include "net/cloud_messages.h"
#include "net/cloud_progress_service.h"
#include "net/cloud_protocol.h"
#include "net/file_server_download.h"
#include "net/file_transfer_messages.h"
#include "net/part_file.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

const QByteArray kReady("READY\r\n");
const QByteArray kThanks("THANKS\r\n");

// Refuses the parts of a path that could change its meaning: "a//b" fails at its empty segment and
// "a/../b" at "..". The backslash is refused too, as some platforms take it for a separator.
bool IsPlainSegment(const CString& segment) {
  if (segment.isEmpty() || segment == "." || segment == ".." || segment.contains('\\')) return false;
  for (const QChar c : segment)
    if (c.category() == QChar::Other_Control) return false;
  return true;
}

// The number after "<word>\t" at the start of line, or -1 when the line is not that.
qint64 SizeAfter(const QByteArray& line, const QByteArray& word) {
  // The tab belongs to the match. An empty line, which ReadLine returns when the connection ends,
  // gives -1 too, so callers need only one test for failure.
  if (!line.startsWith(word + "\t")) return -1;
  return static_cast<qint64>(LeadingDecimal(line.mid(word.size() + 1)));
}

// Where a download's progress goes: to an owner window, or to the pop-up.
class DownloadReports {
 public:
  virtual ~DownloadReports() = default;
  virtual void Created() {}
  virtual void Started() = 0;
  // Only on a changed percent, never while the total is 0.
  void Progress(std::uint64_t done, std::uint64_t total) {
    if (total == 0) return;
    // Capped because a folder's files may add up to more than the announced total.
    const int percent = std::min(100, TransferPercent(done, total));
    // Reads come in pieces of at most 4,096 bytes, so without this test a large file would send
    // the same percent many times.
    if (percent == percent_) return;
    percent_ = percent;
    Percent(percent);
  }

 protected:
  virtual void Percent(int percent) = 0;
  int percent_ = -1;
};

// Owner mode: the key and the end travel owned, freed here when the owner never handles the send.
class OwnerReports : public DownloadReports {
 public:
  OwnerReports(HWND owner, const CString& key) : owner_(owner), key_(key) {}

  void Created() override { SendKeyed(UM_DOWNLOAD_CREATED, 0); }
  void Started() override {
    // Set along with the message for 0, so that Progress does not send 0 a second time.
    percent_ = 0;
    SendKeyed(UM_DOWNLOAD_PROGRESS, 0);
  }
  void Done(const CString& path) {
    if (owner_ == 0) return;
    // An empty path tells the owner that the download failed.
    qv::SendOwned(owner_, UM_DOWNLOAD_DONE, std::make_unique<TransferEnd>(TransferEnd{path, key_}));
  }

 protected:
  void Percent(int percent) override { SendKeyed(UM_DOWNLOAD_PROGRESS, static_cast<WPARAM>(percent)); }

 private:
  void SendKeyed(UINT message, WPARAM wParam) {
    if (owner_ == 0) return;
    // Each message carries its own copy of the key, since ownership goes along with it.
    qv::SendOwnedInLParam(owner_, message, wParam, std::make_unique<CString>(key_));
  }

  HWND owner_;
  CString key_;
};

// With the pop-up: made at the start, fed percentages, closed at the end.
class PopupReports : public DownloadReports {
 public:
  PopupReports() : popup_(OpenCloudProgress(0)) {}
  // Closing in the destructor covers each way out of a download, early returns included.
  ~PopupReports() override { CloseCloudProgress(popup_); }
  // No message goes out here; the first one follows when the percent leaves 0.
  void Started() override { percent_ = 0; }

 protected:
  void Percent(int percent) override {
    if (popup_ != 0) PostMessage(popup_, UM_CLOUD_DOWNLOAD_PROGRESS, static_cast<WPARAM>(percent), 0);
  }

 private:
  HWND popup_;
};

// Exactly size bytes into the file, counted into done; false when the connection ended first.
bool ReceiveExactly(CloudConnection& connection, PartFile& file, qint64 size, std::uint64_t& done,
                    std::uint64_t total, DownloadReports& reports) {
  // Never asks for more than the file still lacks, because the next control line may follow
  // directly on the same connection. A size of 5,000 is read as at most 4,096 and then the
  // remainder; a size of 0 reads nothing.
  while (file.Written() < size) {
    const QByteArray piece = connection.ReadPiece(
        static_cast<int>(std::min<qint64>(CloudConnection::kPieceBytes, size - file.Written())));
    if (piece.isEmpty() || !file.Write(piece)) return false;
    done += static_cast<std::uint64_t>(piece.size());
    reports.Progress(done, total);
  }
  return true;
}

// DOWNLOAD: true when exactly the announced bytes came and the file took its name.
bool DownloadFile(CloudConnection& connection, const CString& remote, const CString& target, DownloadReports& owner) {
  PartFile file(target);
  // Opened before the request is sent, so the server is not asked for a file that cannot be
  // written here.
  if (!file.Open()) return false;
  // A failed send and a bad answer both end up as -1.
  const qint64 size = connection.Send(CloudDownloadLine(remote)) ? SizeAfter(connection.ReadLine(), "LENGTH") : -1;
  if (size < 0) return false;
  owner.Created();
  if (!connection.Send(kReady)) return false;
  owner.Started();
  // Reads until the server closes, as the connection serves just this one file. A transfer cut
  // short leaves the loop in the same way as a complete one, which is why Place is given the
  // announced size.
  for (QByteArray piece = connection.ReadPiece(); !piece.isEmpty(); piece = connection.ReadPiece()) {
    // Bytes past the announced size are no part of the file.
    if (file.Written() + piece.size() > size || !file.Write(piece)) return false;
    owner.Progress(static_cast<std::uint64_t>(file.Written()), static_cast<std::uint64_t>(size));
  }
  return file.Place(size);
}

// FILEINFO: the file replaced by exactly size bytes; false ends the folder.
bool ReceiveFolderFile(CloudConnection& connection, const CString& path, qint64 size, std::uint64_t& done,
                       std::uint64_t total, DownloadReports& owner) {
  PartFile file(path);
  // The file must be open before READY goes out, because the content follows that answer.
  if (!file.Open() || !connection.Send(kReady)) return false;
  // The order matters: THANKS is sent only once the file has its final name, and a failure at one
  // step skips the rest.
  return ReceiveExactly(connection, file, size, done, total, owner) && file.Place(size) && connection.Send(kThanks);
}

// The control lines of a folder's tree, each answered, until the server closes (or, in a
// selection, until "FINISHFOLDER"); false at a bad line.
bool ReceiveTree(CloudConnection& connection, const CString& target, std::uint64_t& done, std::uint64_t total,
                 DownloadReports& reports, bool untilFinishFolder) {
  for (QByteArray line = connection.ReadLine(); !line.isEmpty(); line = connection.ReadLine()) {
    const QStringList fields = QString::fromUtf8(line).split('\t');
    // Outside a selection this word has no meaning and the line is passed over like other unknown
    // lines.
    if (line.startsWith("FINISHFOLDER") && untilFinishFolder) return true;
    if (line.startsWith("CREATEFOLDER")) {
      // The server names the path, so it goes through CloudLocalPath; an empty result ends the
      // whole tree before a folder is made.
      const CString path = fields.size() >= 2 ? CloudLocalPath(target, fields[1]) : CString();
      if (path.isEmpty() || !QDir().mkpath(qv::NativePath(path)) || !connection.Send(kThanks)) return false;
    } else if (line.startsWith("FILEINFO")) {
      // For example, "FILEINFO\tdocs/a.txt\t120" announces 120 bytes for docs/a.txt below the
      // target. Fewer than three fields give an empty path and end the tree.
      const CString path = fields.size() >= 3 ? CloudLocalPath(target, fields[1]) : CString();
      if (path.isEmpty() || !ReceiveFolderFile(connection, path, fields[2].toLongLong(), done, total, reports))
        return false;
    }
  }
  // The server's orderly close ends a folder download; in a selection it comes too
  // early, and a reset or a failed read cuts either short.
  return !untilFinishFolder && !connection.ReadFailed();
}

// DOWNLOADFOLDER: true when the server closed after a dialogue without a bad line.
bool DownloadFolder(CloudConnection& connection, const CString& remote, const CString& target,
                    DownloadReports& reports) {
  if (!connection.Send(CloudDownloadFolderLine(remote))) return false;
  const qint64 total = SizeAfter(connection.ReadLine(), "LENGTH");
  if (total < 0) return false;
  reports.Created();
  if (!connection.Send(kReady)) return false;
  reports.Started();
  QDir().mkpath(qv::NativePath(target));
  // Runs on over all files of the tree, because the total covers the folder and not a single file.
  std::uint64_t done = 0;
  return ReceiveTree(connection, target, done, static_cast<std::uint64_t>(total), reports, false);
}

// One plain file of a selection: exactly size bytes (none for an empty file).
bool ReceiveSelectedFile(CloudConnection& connection, const CString& path, std::uint64_t& done, std::uint64_t total,
                         DownloadReports& reports) {
  PartFile file(path);
  if (!file.Open()) return false;
  // The line gives a size but no name, so the caller must ask for the files in the order in which
  // they were requested.
  const qint64 size = SizeAfter(connection.ReadLine(), "LENGTH");
  if (size < 0 || !connection.Send(kReady)) return false;
  return ReceiveExactly(connection, file, size, done, total, reports) && file.Place(size);
}

// DOWNLOADFILESANDFOLDERS: every file, then every folder; false at the first failure.
bool DownloadSelection(CloudConnection& connection, const CString& current, const QStringList& files,
                       const QStringList& folders, const CString& target, CloudExistingFiles existing,
                       DownloadReports& reports) {
  const QByteArray line = CloudDownloadSelectionLine(current, files, folders);
  // An empty line means that the request could not be built, and nothing is sent.
  if (line.isEmpty() || !connection.Send(line)) return false;
  const qint64 total = SizeAfter(connection.ReadLine(), "TOTAL_LENGTH");
  if (total < 0 || !connection.Send("ALL_READY\r\n")) return false;
  reports.Started();
  // Shared by files and folders: with a total of 200, a first file of 50 bytes ends at a quarter,
  // and the folders count on from there.
  std::uint64_t done = 0;
  for (const CString& name : files) {
    const CString plain = CloudLocalPath(target, name);
    // A name that CloudLocalPath refused stays empty here and is not passed to
    // ChooseDownloadTarget. In replace mode the plain path is used even if a file is already
    // there.
    const CString path =
        plain.isEmpty() || existing == CloudExistingFiles::kReplace ? plain : ChooseDownloadTarget(target, name);
    const bool arrived =
        !path.isEmpty() && ReceiveSelectedFile(connection, path, done, static_cast<std::uint64_t>(total), reports);
    // The entry goes whether or not the file arrived, so the result is kept aside and tested
    // afterwards.
    RemoveCloudDragDownload(name);
    if (!arrived) return false;
  }
  for (const CString& name : folders) {
    // Each folder has its own LENGTH and READY exchange. Its tree ends at FINISHFOLDER instead of
    // the server's close, which leaves the connection usable for the next folder.
    const bool arrived = SizeAfter(connection.ReadLine(), "LENGTH") >= 0 && connection.Send(kReady) &&
                         ReceiveTree(connection, target, done, static_cast<std::uint64_t>(total), reports, true);
    RemoveCloudDragDownload(name);
    if (!arrived) return false;
  }
  return true;
}

CString WithoutMarkers(CString reference) {
  reference.remove(QStringLiteral("[CLOUDFILE]"));
  reference.remove(QStringLiteral("[CLOUDFOLDER]"));
  return reference;
}

}  // namespace

// "box/docs/2020" gives "2020". A name without a slash, or with its first slash at the start,
// comes back unchanged; CloudLocalPath then refuses "/docs" for its empty first segment.
CString CloudFolderName(const CString& remoteFolder) {
  const qsizetype slash = remoteFolder.indexOf('/');
  if (slash <= 0) return remoteFolder;
  return remoteFolder.mid(remoteFolder.lastIndexOf('/') + 1);
}

// Maps a server path to a local one, or to an empty string that callers must treat as a refusal.
// With the target "/home/u/dl", "docs/a.txt" becomes "/home/u/dl/docs/a.txt", while "../a.txt"
// gives nothing.
CString CloudLocalPath(const CString& target, const CString& relativePath) {
  const QStringList segments = relativePath.split('/');
  for (const CString& segment : segments)
    if (!IsPlainSegment(segment)) return CString();
  const CString path = qv::JoinPath(target, segments.join('/'));
  // A second test on the joined path, independent of the one on the segments.
  return qv::IsInsideFolder(target, path) ? path : CString();
}

void StartCloudFileDownload(const CString& remoteFile, const CString& localFile, std::uintptr_t, bool openAfter) {
  if (localFile.isEmpty()) return;
  // Read before the thread starts, so a change of the settings afterwards does not affect this
  // download.
  const ServerAddresses addresses = qv::GetServerAddresses();
  std::thread([remoteFile, localFile, openAfter, addresses] {
    CloudConnection connection;
    if (connection.Open(addresses)) {
      PopupReports reports;
      // Opened only after DownloadFile has succeeded, when the file is complete and has its final
      // name.
      if (DownloadFile(connection, remoteFile, localFile, reports) && openAfter) ShellOpenPathAsync(localFile);
    }
    // Stands outside the branch so that the entry is also removed when no connection was made.
    RemoveCloudDragDownload(remoteFile);
  }).detach();
}

void StartCloudFolderDownload(const CString& remoteFolder, const CString& localTarget) {
  const ServerAddresses addresses = qv::GetServerAddresses();
  std::thread([remoteFolder, localTarget, addresses] {
    CloudConnection connection;
    if (connection.Open(addresses)) {
      PopupReports reports;
      DownloadFolder(connection, remoteFolder, localTarget, reports);
    }
    // Removed on failure as well, as for a single file.
    RemoveCloudDragDownload(remoteFolder);
  }).detach();
}

void StartCloudMultiDownload(const CString& currentFolder, const QStringList& files, const QStringList& folders,
                             const CString& localTarget, CloudExistingFiles existing) {
  if (files.isEmpty() && folders.isEmpty()) return;
  const ServerAddresses addresses = qv::GetServerAddresses();
  std::thread([currentFolder, files, folders, localTarget, existing, addresses] {
    // Made before the connection is tried, so here the pop-up is also there while connecting.
    // Being declared first, it closes after the connection does.
    PopupReports reports;
    CloudConnection connection;
    if (connection.Open(addresses))
      DownloadSelection(connection, currentFolder, files, folders, localTarget, existing, reports);
  }).detach();
}

// The owner variant: requestText returns with each message as the key by which the owner can tell
// its downloads apart. For a file, targetPath is the file itself; for a folder, it is the
// directory that receives the tree.
void StartCloudDownload(const CString& reference, const CString& targetPath, const CString& requestText, HWND owner,
                        bool folder) {
  const CString remote = WithoutMarkers(reference);
  const ServerAddresses addresses = qv::GetServerAddresses();
  std::thread([remote, targetPath, requestText, owner, folder, addresses] {
    OwnerReports reports(owner, requestText);
    CloudConnection connection;
    CString result;
    if (folder) {
      const CString name = CloudFolderName(remote);
      const CString local = CloudLocalPath(targetPath, name);
      // The local path is worked out first, so a folder name that is refused opens no connection.
      // The tree itself is unpacked against targetPath, while the owner is told the folder's own
      // path below it.
      if (!local.isEmpty() && connection.Open(addresses) && DownloadFolder(connection, remote, targetPath, reports))
        result = local;
    } else if (!targetPath.isEmpty() && connection.Open(addresses) &&
               DownloadFile(connection, remote, targetPath, reports)) {
      result = targetPath;
    }
    // Reached on success and failure alike, so the owner gets an end for each download; the result
    // is still empty if a step failed.
    reports.Done(result);
    RemoveCloudDragDownload(remote);
  }).detach();
}
