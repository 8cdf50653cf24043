// A request from another process to the running client: the probe (WM_COPYDATA 1158)
// sent to the real main window of a client process and answered, one connection per
// request as the companion programs send them; beside it a bare local-socket echo of
// the same 24 bytes in a process of its own, as the floor to compare with.
//
// The floor makes the checks the client makes on every request: the sender looks
// that the socket's folder is still the user's own and private and that the answering
// process is the user's, and the echo takes requests only from the user's processes
// and keeps each connection until the sender ends it, as the client's listener must
// (a sender may put several requests on one connection). Without them the floor had
// one wake of the echo per request where the listener has two.
//
// The listener's side of one request (callgrind of the client process over a run):
// 23.6 K instructions when each connection had a notifier of its own (made, switched
// off and destroyed through the event loop, each step rebuilding the loop's poll set
// and waking it), 3.9 K since waiting connections sit in one kernel watch set; its
// system calls per request went from 17 to 13 (strace), against the echo's 7.
//
// Run from the build tree (it finds tests/qv_request_client beside bench/, or
// QV_REQUEST_CLIENT).
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>

#include "bench/child_process_cleanup.h"
#include "platform/window/copy_data.h"
#include "platform/window/window_api.h"

namespace {

QString ClientPath() {
  const QString fromEnv = qEnvironmentVariable("QV_REQUEST_CLIENT");
  if (!fromEnv.isEmpty()) return fromEnv;
  return QCoreApplication::applicationDirPath() + "/../tests/qv_request_client";
}

bool IsPrivateFolder(const QByteArray& path) {
  struct stat st {};
  return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

bool PeerIsSameUser(int fd) {
  struct ucred cred {};
  socklen_t length = sizeof(cred);
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && cred.uid == ::getuid();
}

bool WaitReady(QProcess& process) {
  QDeadlineTimer deadline(15000);
  while (!process.canReadLine() && !deadline.hasExpired()) process.waitForReadyRead(50);
  return process.readLine().trimmed() == "READY";
}

void BM_ProbeFromAnotherProcess(benchmark::State& state) {
  QProcess client;
  const QString className = QStringLiteral("QvBenchClient%1").arg(QCoreApplication::applicationPid());
  benchsupport::EndWithBenchmark(client);
  client.start(ClientPath(), {className});
  if (!client.waitForStarted(10000) || !WaitReady(client)) {
    state.SkipWithError("the client did not start");
    return;
  }
  const HWND target = FindWindow(className);
  for (auto _ : state) {
    COPYDATASTRUCT data{1158, 0, nullptr};
    LRESULT result = -1;
    if (qv::SendCopyData(target, 0, &data, &result) != qv::CopyDataStatus::kDelivered) {
      state.SkipWithError("the probe was not delivered");
      break;
    }
    benchmark::DoNotOptimize(result);
  }
  client.closeWriteChannel();
  if (!client.waitForFinished(10000)) client.kill();
}
BENCHMARK(BM_ProbeFromAnotherProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BareLocalSocketEcho(benchmark::State& state) {
  QTemporaryDir dir;
  const QByteArray path = dir.filePath("echo.sock").toUtf8();
  QProcess echo;
  benchsupport::EndWithBenchmark(echo);
  echo.start(ClientPath(), {"--echo", QString::fromUtf8(path)});
  if (!echo.waitForStarted(10000) || !WaitReady(echo)) {
    state.SkipWithError("the echo did not start");
    return;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
  char request[24] = "QVCD";
  char reply[24];
  const QByteArray folder = QFile::encodeName(dir.path());
  for (auto _ : state) {
    if (!IsPrivateFolder(folder)) {
      state.SkipWithError("the folder is not private");
      break;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || !PeerIsSameUser(fd)) {
      ::close(fd);
      state.SkipWithError("no echo");
      break;
    }
    (void)!::write(fd, request, sizeof(request));
    std::size_t got = 0;
    while (got < sizeof(reply)) {
      const ssize_t n = ::read(fd, reply + got, sizeof(reply) - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(reply);
  }
  echo.kill();
  echo.waitForFinished(5000);
}
BENCHMARK(BM_BareLocalSocketEcho)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
