/*
 * Sends a new profile picture to the file server, or asks it to drop the current one, as one
 * blocking exchange. RunPhotoPutThread registers the job, lets a PhotoPut carry out the exchange
 * over the job's socket, tells the owner the outcome and takes the job off the register. The job's
 * cancel flag is looked at between the steps, so another thread can end the exchange early.
 */
#include "net/photo_put.h"

#include <QFile>

#include "common/server_addresses.h"
#include "common/text_convert.h"
#include "net/file_server_connection.h"
#include "net/transfer_done_message.h"
#include "platform/path_util.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kPieceBytes = 131072;

std::uint64_t PictureLength(const CString& path) {
  if (path.isEmpty()) return 0;
  QFile file(qv::NativePath(path));
  return file.open(QIODevice::ReadOnly) ? static_cast<std::uint64_t>(file.size()) : 0;
}

class PhotoPut {
 public:
  explicit PhotoPut(PhotoPutJob& job) : job_(job), connection_(job.socket) {}

  bool Run() {
    const std::uint64_t length = PictureLength(job_.path);
    if (Cancelled()) return false;
    if (!connection_.Open(qv::GetServerAddresses(), [this] { return Cancelled(); }) || Cancelled()) return false;
    const bool remove = job_.path.isEmpty();
    if (!connection_.Send(BuildPhotoPutLine(job_.key, length, remove))) return false;
    // For a removal, success means only that the line was sent.
    if (remove) return true;
    QByteArray reply(kPieceBytes, Qt::Uninitialized);
    if (connection_.Read(reply) <= 0 || Cancelled()) return false;
    QFile file(qv::NativePath(job_.path));
    if (!file.open(QIODevice::ReadOnly) || !SendContent(file)) return false;
    file.close();
    return ServerClosedInOrder(reply);
  }

 private:
  bool Cancelled() const { return job_.cancel.load() != 0; }

  bool SendContent(QFile& file) {
    QByteArray piece(kPieceBytes, Qt::Uninitialized);
    for (;;) {
      const qint64 n = file.read(piece.data(), kPieceBytes);
      if (n <= 0) return true;
      // A 300000-byte picture goes out as 131072, 131072 and 37856 bytes, with the cancel flag
      // looked at before each piece.
      if (Cancelled() || !connection_.Send(piece.constData(), n)) return false;
    }
  }

  // The server closes once it holds the whole picture. A read that fails or times out
  // is no such close: a refused or lost picture must not be announced as changed.
  bool ServerClosedInOrder(QByteArray& buffer) {
    for (;;) {
      // Bytes that still arrive are dropped; the loop only waits for the 0 that marks the close.
      const int n = connection_.Read(buffer);
      if (n == 0) return true;
      if (n < 0) return false;
    }
  }

  PhotoPutJob& job_;
  FileServerConnection connection_;
};

}  // namespace

QByteArray BuildPhotoPutLine(const CString& userId, std::uint64_t length, bool remove) {
  const CString line = remove ? "putP\t" + userId + "\t0" : "puts\t" + userId + "\t" + QString::number(length);
  return CStringToMultiByte(line, true);
}

void RunPhotoPutThread(std::unique_ptr<PhotoPutJob> job) {
  CFileTransferMgr& manager = CFileTransferMgr::GetInstance();
  manager.RegisterPhotoPut(job.get());
  bool done = false;
  {
    PhotoPut put(*job);
    done = put.Run();
  }
  // Told before the job leaves the register, so the exit sweep's wait covers the message.
  if (const HWND owner = job->owner.load()) SendMessage(owner, UM_TRANSFER_DONE, done ? 1 : 0, 0);
  // The register holds a bare pointer, so it must let go before the job is freed on return.
  manager.RemovePhotoPut(job.get());
}
