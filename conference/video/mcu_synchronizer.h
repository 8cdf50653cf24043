#pragma once
// CMCUSynchronizer: the client's own plain TCP connection to the video (MCU) server.
// A worker thread connects to a dotted IPv4 address (no name lookup), sends "LOBBY"
// after every connect, hands each received line but "noop" to the receiver on that
// thread, and after a lost or failed connection pauses 2 seconds and tries again,
// until Stop.
//
// Lines out are converted to the ANSI code page and written with one send each, under
// one lock, from any thread; a line sent while no connection is open is lost. Stop
// wakes the thread wherever it waits (connecting, reading or pausing) and joins it, so
// that the object may go as soon as Stop returns.
#include <atomic>
#include <mutex>
#include <thread>

#include "conference/video/mcu_line_framer.h"
#include "conference/video/worker_wake_pipe.h"

class CMCUSynchronizerReceiver {
 public:
  virtual ~CMCUSynchronizerReceiver() = default;
  virtual void OnMcuMessage(const CString& word, const CStringArray& fields) = 0;
  // After the lines of one received block: what they changed can be shown once.
  virtual void OnMcuLinesDelivered() {}
};

class CMCUSynchronizer {
 public:
  static constexpr int kRetryPauseMs = 2000;

  CMCUSynchronizer();
  virtual ~CMCUSynchronizer();
  CMCUSynchronizer(const CMCUSynchronizer&) = delete;
  CMCUSynchronizer& operator=(const CMCUSynchronizer&) = delete;

  // Nothing while the thread runs (its address and receiver stay).
  void Start(const CString& host, int port, CMCUSynchronizerReceiver* receiver);
  void Stop();
  // The whole line, form feed included.
  void SendLine(const CString& line);
  bool IsRunning() const { return worker_.joinable(); }
  bool IsConnected() const { return connected_.load(); }

 private:
  void ThreadProc();
  int Connect();  // the connected socket, -1 on failure or stop
  void ReadUntilClosed(int fd);
  void CloseSocket();
  bool WaitForStop(int timeoutMs);  // true when asked to stop
  void DeliverLines(std::vector<McuLine>& lines);

  CMcuLineFramer framer_;
  CMCUSynchronizerReceiver* receiver_ = nullptr;
  std::thread worker_;
  std::atomic<bool> connected_{false};
  std::atomic<bool> stop_{false};
  CString host_;
  int port_ = 0;
  std::mutex socketLock_;
  int socket_ = -1;  // under socketLock_
  CWorkerWakePipe wake_;
};
