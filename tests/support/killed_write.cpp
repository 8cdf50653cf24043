/*
 * Forks, runs the write in the child under a file-size limit, and turns the child's wait status
 * into the result.
 */
#include "support/killed_write.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qvtest {

KilledWriteEnd RunWriteKilledPast(long long limit, const std::function<void()>& write) {
  const pid_t child = ::fork();
  if (child == 0) {
    // Set after the fork, so the limit binds the child alone and the parent can still write larger
    // files.
    const rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    ::setrlimit(RLIMIT_FSIZE, &size);
    ::signal(SIGXFSZ, SIG_DFL);
    write();
    ::_exit(0);
  }
  if (child < 0) return KilledWriteEnd::Other;
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return KilledWriteEnd::Other;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return KilledWriteEnd::Finished;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) return KilledWriteEnd::Killed;
  return KilledWriteEnd::Other;
}

}  // namespace qvtest
