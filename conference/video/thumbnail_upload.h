#pragma once
// CThumbnailUpload: a new video room's thumbnail to the snapshot server, on a thread of
// its own. "puts\t<room code without {MCU}_>\t<size>" (ANSI, no terminator), one reply
// (not examined), the file in 4,096-byte blocks, one more reply; then UM_TRANSFER_DONE
// is posted to the owner: wParam 0 when the file could not be read or was empty, else
// 1, whatever the server did. The room is started either way.
//
// A silent server must not hold the room back: the connect and each reply wait at
// most kReplyWaitMs, after which the upload ends as after a failure. Destroy wakes the
// thread wherever it waits and joins it.
#include <atomic>
#include <cstdint>
#include <thread>

#include "conference/video/worker_wake_pipe.h"
#include "platform/win_types.h"

struct ThumbnailUploadJob {
  HWND owner = 0;
  CString path;
  CString host;
  int port = 0;
  CString roomCode;
};

class CThumbnailUpload {
 public:
  static constexpr int kReplyWaitMs = 10000;
  static constexpr int kBlockBytes = 4096;

  explicit CThumbnailUpload(ThumbnailUploadJob job);
  ~CThumbnailUpload();
  CThumbnailUpload(const CThumbnailUpload&) = delete;
  CThumbnailUpload& operator=(const CThumbnailUpload&) = delete;

  void Destroy();

  // "puts\t<name>\t<size>" in the ANSI code page, the room code's "{MCU}_" left off.
  static QByteArray PutLine(const CString& roomCode, std::uint64_t size);

 private:
  void ThreadProc();
  bool Send(int fd, const char* data, std::size_t size);
  bool WaitReply(int fd);
  int Connect();
  bool Wait(int fd, short events);

  ThumbnailUploadJob job_;
  std::atomic<bool> stop_{false};
  CWorkerWakePipe wake_;
  std::thread thread_;
};
