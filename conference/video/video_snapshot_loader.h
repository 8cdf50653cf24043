#pragma once
// CVideoSnapshotLoader: one video room's 50 x 50 picture. A thread of its own takes
// the cached file <PhotoTemp>/MCU/<room code>.jpg when it reads as a picture, else asks
// the snapshot server for "/<code without {MCU}_>.jpg" over plain HTTP, keeps the
// answer as the cache file and rounds it. When it is done it posts UM_SNAPSHOT_READY
// to the owner window once.
//
// Only an answer of status 200 whose body is all of its Content-Length (at most
// 8 MiB, the head at most 64 KiB) and decodes as a picture is kept; anything else (an
// error page, no length, a length of 0, a short body, an unreachable server) gives the
// default picture and leaves no cache file. A room code holding "\", "/", ".." or a
// control character names no file and no request: the default picture at once.
//
// The picture is written once by the thread, before it posts; the list reads it on
// the user-interface thread. Destroy wakes the thread wherever it waits and joins it,
// so nothing the thread uses goes before it has ended.
#include <QImage>
#include <atomic>
#include <mutex>
#include <thread>

#include "conference/video/worker_wake_pipe.h"
#include "platform/win_types.h"

struct VideoSnapshotReady {
  CString roomCode;
  bool gotPicture = false;  // false: the default picture stays
};

class CVideoSnapshotLoader {
 public:
  static constexpr int kPictureSize = 50;
  static constexpr qint64 kBodyLimit = 8LL * 1024 * 1024;
  static constexpr qsizetype kHeadLimit = 64 * 1024;

  CVideoSnapshotLoader(const CString& roomCode, const CString& folder, HWND owner, const CString& host, int port);
  ~CVideoSnapshotLoader();
  CVideoSnapshotLoader(const CVideoSnapshotLoader&) = delete;
  CVideoSnapshotLoader& operator=(const CVideoSnapshotLoader&) = delete;

  void Destroy();
  // Whether the thread has finished, and its picture (null: the default one).
  bool IsDone() const { return done_.load(); }
  QImage Picture() const;

  static bool IsUsableRoomCode(const CString& roomCode);
  // "/" + the code without a leading "{MCU}_" + ".jpg".
  static CString RequestPath(const CString& roomCode);
  CString CacheFile() const;

 private:
  void ThreadProc();
  bool LoadCachedFile();
  QByteArray Download();
  void Finish(const QImage& picture);

  CString roomCode_;
  CString folder_;
  HWND owner_;
  CString host_;
  int port_;
  mutable std::mutex pictureLock_;
  QImage picture_;
  std::atomic<bool> done_{false};
  std::atomic<bool> stop_{false};
  CWorkerWakePipe wake_;
  std::thread thread_;
};
