#pragma once
// The wake-up of a worker thread that waits in poll() on its socket: the worker polls
// ReadEnd() beside the socket, and Wake() from another thread makes that poll return at
// once, so stopping never waits out a connect or a reply. Without a pipe (pipe2 failed)
// ReadEnd() is -1, which poll() skips: the worker then only stops at its own timeouts.
class CWorkerWakePipe {
 public:
  CWorkerWakePipe();
  ~CWorkerWakePipe();
  CWorkerWakePipe(const CWorkerWakePipe&) = delete;
  CWorkerWakePipe& operator=(const CWorkerWakePipe&) = delete;

  int ReadEnd() const { return fds_[0]; }
  void Wake();
  // Empties the pipe, so that a worker started again does not see the last stop's wake.
  void Drain();
  // Waits at most timeoutMs for a wake (returns at once without a pipe).
  void WaitForWake(int timeoutMs);

 private:
  int fds_[2] = {-1, -1};
};
