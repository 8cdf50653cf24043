#pragma once
// The programs a benchmark starts (the development server, a client, a child of its
// own) end when the benchmark ends, however it ends: at its normal close each bench
// stops them itself, and when it is stopped early (a signal, a crash, a failed step
// that leaves before the stop) the kernel sends them SIGTERM as their parent goes.
// Without it a stopped directory_load_bench left its server running for good.
//
// The parent-death signal follows the thread that started the child; the benchmarks
// start their children from the main thread, which lives as long as the process.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QProcess>

namespace benchsupport {

// In a forked child, before exec: SIGTERM when `parent` goes, and an end at once when it
// has gone already (between the fork and this call).
inline void EndWithParent(pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(1);
}

// Before process.start(): the started program ends with the benchmark.
inline void EndWithBenchmark(QProcess& process) {
  const pid_t parent = getpid();
  process.setChildProcessModifier([parent] { EndWithParent(parent); });
}

}  // namespace benchsupport
