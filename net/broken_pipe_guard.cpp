#include "net/broken_pipe_guard.h"

#include <pthread.h>

#include <ctime>

namespace qv::net {

namespace {

sigset_t BrokenPipeSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  return set;
}

bool BrokenPipePending() {
  sigset_t pending;
  sigemptyset(&pending);
  return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

CBrokenPipeGuard::CBrokenPipeGuard() {
  pendingBefore_ = BrokenPipePending();
  const sigset_t set = BrokenPipeSet();
  pthread_sigmask(SIG_BLOCK, &set, &previousMask_);
}

CBrokenPipeGuard::~CBrokenPipeGuard() {
  // Only a signal this call raised is taken; one that was already waiting stays.
  if (!pendingBefore_ && BrokenPipePending()) {
    const sigset_t set = BrokenPipeSet();
    const timespec noWait{0, 0};
    sigtimedwait(&set, nullptr, &noWait);
  }
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

}  // namespace qv::net
