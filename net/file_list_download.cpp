#include "net/file_list_download.h"

#include <algorithm>

#include "common/browser_open.h"
#include "common/server_addresses.h"
#include "common/user_folders.h"
#include "net/file_server_connection.h"
#include "net/file_server_download.h"
#include "net/file_transfer_messages.h"
#include "net/part_file.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kPieceBytes = 131072;

// What the first reply of one file said.
struct SizeReply {
  enum Kind {
    kOnlyWaits,   // nothing but whole "wait" lines so far: read on
    kNoFormFeed,  // text that is no whole line: the list ends
    kSize,        // a line other than "wait": its last field is the size
  } kind = kOnlyWaits;
  std::uint64_t size = 0;
  qsizetype consumed = 0;  // bytes of whole wait lines, to drop before reading on
};

// A queued request is answered "wait\t<count>\f" first, any number of times; the first
// other line gives the size after its last TAB.
SizeReply ReadSizeReply(const QByteArray& text) {
  SizeReply reply;
  for (;;) {
    const qsizetype end = text.indexOf('\f', reply.consumed);
    if (end < 0) {
      reply.kind = reply.consumed == text.size() ? SizeReply::kOnlyWaits : SizeReply::kNoFormFeed;
      return reply;
    }
    const QByteArray line = text.mid(reply.consumed, end - reply.consumed);
    if (line.split('\t').value(0) == "wait") {
      reply.consumed = end + 1;
      continue;
    }
    reply.kind = SizeReply::kSize;
    reply.size = LeadingDecimal(line.mid(line.lastIndexOf('\t') + 1));
    return reply;
  }
}

class ListDownload {
 public:
  explicit ListDownload(MultiFileDownloadJob& job) : job_(job), addresses_(qv::GetServerAddresses()) {
    for (const std::uint64_t size : job_.sizes) total_ += size;
  }

  // True when at least one file arrived.
  bool Run() {
    CreateFolderPath(job_.folder);
    for (qsizetype i = 0; i < job_.serverKeys.size(); ++i) {
      if (Fetch(i) == Outcome::kListEnds) break;
    }
    return done_;
  }

  const QByteArray& LastReply() const { return lastReply_; }

 private:
  enum class Outcome { kArrived, kSkipped, kListEnds };

  bool Cancelled() const { return job_.cancel.load() != 0; }

  Outcome Fetch(qsizetype i) {
    FileServerConnection connection(job_.socket);
    if (!connection.Open(addresses_, [this] { return Cancelled(); }) || Cancelled()) return Outcome::kListEnds;
    const CString serverName = job_.serverNames.value(i);
    if (!connection.Send(BuildGetaLine(job_.serverKeys[i], serverName, false))) return Outcome::kListEnds;
    std::uint64_t size = 0;
    const Outcome asked = AskSize(connection, size);
    if (asked != Outcome::kArrived) return asked;
    const CString path = ChooseDownloadTarget(job_.folder, job_.localNames.value(i));
    if (path.isEmpty()) return Outcome::kListEnds;
    PartFile file(path);
    if (!file.Open()) return Outcome::kListEnds;
    if (!connection.Send(QByteArrayLiteral("ok\t0\f")) || !ReceiveInto(connection, file, size, serverName) ||
        !file.Place(static_cast<qint64>(size)))
      return Outcome::kListEnds;
    done_ = true;
    Drain(connection);
    if (job_.openWhenDone) ShellOpenPathAsync(path);
    return Outcome::kArrived;
  }

  // kArrived with the size; kSkipped when the server said nothing about the file.
  Outcome AskSize(FileServerConnection& connection, std::uint64_t& size) {
    QByteArray text;
    QByteArray piece(kPieceBytes, Qt::Uninitialized);
    for (;;) {
      const int n = connection.Read(piece);
      if (n <= 0) return Outcome::kSkipped;
      if (Cancelled()) return Outcome::kListEnds;
      text.append(piece.constData(), n);
      lastReply_ = text;
      const SizeReply reply = ReadSizeReply(text);
      if (reply.kind == SizeReply::kNoFormFeed) return Outcome::kListEnds;
      if (reply.kind == SizeReply::kSize) {
        size = reply.size;
        return size > 0 ? Outcome::kArrived : Outcome::kListEnds;
      }
      text.remove(0, reply.consumed);
    }
  }

  bool ReceiveInto(FileServerConnection& connection, PartFile& file, std::uint64_t size, const CString& serverName) {
    QByteArray buffer(kPieceBytes, Qt::Uninitialized);
    std::uint64_t received = 0;
    while (received < size) {
      if (Cancelled()) return false;
      // The last piece asks for exactly what remains: no byte after the file is taken.
      const int most = static_cast<int>(std::min<std::uint64_t>(kPieceBytes, size - received));
      const int n = connection.Read(buffer.data(), most);
      if (n <= 0 || !file.Write(buffer.constData(), n)) return false;
      received += static_cast<std::uint64_t>(n);
      overall_ += static_cast<std::uint64_t>(n);
      ReportPercent(serverName);
    }
    return true;
  }

  // The given sizes may be short of what the server sends: never above 100.
  void ReportPercent(const CString& serverName) {
    if (total_ == 0) return;
    const int percent = std::min(100, TransferPercent(overall_, total_));
    if (percent == percent_) return;
    percent_ = percent;
    if (const HWND owner = job_.owner.load())
      SendMessage(owner, UM_DOWNLOAD_PROGRESS, static_cast<WPARAM>(percent),
                  reinterpret_cast<LPARAM>(serverName.utf16()));
  }

  // Whatever the server sends after the file (or its close) ends the dialogue.
  void Drain(FileServerConnection& connection) {
    QByteArray buffer(kPieceBytes, Qt::Uninitialized);
    const int n = connection.Read(buffer);
    if (n > 0) lastReply_ = buffer.left(n);
  }

  MultiFileDownloadJob& job_;
  const ServerAddresses addresses_;
  std::uint64_t total_ = 0;
  std::uint64_t overall_ = 0;
  int percent_ = 0;
  bool done_ = false;
  QByteArray lastReply_;
};

void SendListDone(const MultiFileDownloadJob& job, bool done, bool serverSaidNothing) {
  const HWND owner = job.owner.load();
  if (owner == 0) return;
  const LPARAM text = !done && serverSaidNothing ? reinterpret_cast<LPARAM>(NoFileOnServerText()) : 0;
  SendMessage(owner, UM_DOWNLOAD_DONE, done ? 1 : 0, text);
}

}  // namespace

const char16_t* NoFileOnServerText() {
  static const char16_t kText[] = u"서버에 파일이 존재하지 않습니다";
  return kText;
}

void RunMultiFileDownloadThread(std::unique_ptr<MultiFileDownloadJob> job) {
  CFileTransferMgr& manager = CFileTransferMgr::GetInstance();
  manager.RegisterListDownload(job.get());
  bool done = false;
  bool serverSaidNothing = true;
  {
    ListDownload download(*job);
    done = download.Run();
    serverSaidNothing = download.LastReply().isEmpty();
  }
  // Told before the job leaves the register, so the exit sweep's wait covers the message.
  SendListDone(*job, done, serverSaidNothing);
  manager.RemoveListDownload(job.get());
}
