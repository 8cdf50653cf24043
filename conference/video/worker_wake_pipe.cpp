#include "conference/video/worker_wake_pipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

CWorkerWakePipe::CWorkerWakePipe() {
  if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) fds_[0] = fds_[1] = -1;
}

CWorkerWakePipe::~CWorkerWakePipe() {
  for (int fd : fds_)
    if (fd >= 0) close(fd);
}

void CWorkerWakePipe::Wake() {
  if (fds_[1] < 0) return;
  const char wake = 1;
  [[maybe_unused]] const ssize_t written = write(fds_[1], &wake, 1);
}

void CWorkerWakePipe::Drain() {
  if (fds_[0] < 0) return;
  char bytes[64];
  while (read(fds_[0], bytes, sizeof(bytes)) > 0) {
  }
}

void CWorkerWakePipe::WaitForWake(int timeoutMs) {
  if (fds_[0] < 0) return;
  pollfd wake{fds_[0], POLLIN, 0};
  poll(&wake, 1, timeoutMs);
}
