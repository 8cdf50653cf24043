// Three 64 MiB note attachments sent through the file-transfer manager's list upload
// (its worker, the owner window's messages, one connection per file) beside a bare
// send of the same three files with the same dialogue over plain sockets, both to the
// development server's file port over loopback.
//
// Run from the build tree (it finds bin/quorvex-devserver beside bench/, or QV_DEVSERVER).
#include <benchmark/benchmark.h>
#include <sys/socket.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "common/server_addresses.h"
#include "dev_server_bench_support.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "net/tcp_connect.h"
#include "net/transfer_done_message.h"
#include "platform/window/owned_post.h"
#include "platform/window/wnd.h"

namespace {

// 64 MiB is 67,108,864 bytes, so a file's size still fits the int casts in Server::Start, and
// BareSend reads each file in 512 pieces of kPiece.
constexpr qint64 kFileBytes = 64LL * 1024 * 1024;
constexpr int kFiles = 3;
constexpr int kPiece = 131072;

using benchsupport::DevServerPath;
using benchsupport::WriteFile;

// The members are destroyed in reverse order after the destructor body has stopped the process, so
// the folder is removed only when the server no longer works in it.
struct Server {
  QTemporaryDir dir;
  QProcess process;
  QString host;
  int filePort = 0;
  QStringList paths;

  bool Start() {
    const QString data = dir.filePath("data");
    WriteFile(data + "/departments.json", benchsupport::kOneDepartment);
    WriteFile(data + "/users.json", benchsupport::kBenchUser);
    QByteArray bytes(static_cast<int>(kFileBytes), '\0');
    // The bytes repeat every 251 positions (0, 131, 11, ...), and the one buffer fills all three
    // files, which differ only in name.
    for (qint64 i = 0; i < kFileBytes; ++i) bytes[static_cast<int>(i)] = static_cast<char>(i * 131 % 251);
    for (int i = 0; i < kFiles; ++i) {
      paths << dir.filePath(QStringLiteral("local/part%1.bin").arg(i));
      WriteFile(paths.back(), bytes);
    }
    // Port 0 leaves the choice of port to the start; host and filePort are filled in by this call,
    // so neither is usable before it succeeds.
    if (!benchsupport::StartDevServerService(process, data, {"--file-port", "0"}, "file", host, filePort)) return false;
    return filePort != 0;
  }
  ~Server() {
    process.terminate();
    process.waitForFinished(5000);
  }
};

// Both benchmarks share one server: the function's statics start it on the first call only, and
// that call also writes the files, outside either timed loop.
Server& TheServer() {
  static Server server;
  static const bool started = server.Start();
  if (!started) fprintf(stderr, "the development server did not start\n");
  return server;
}

// Turns the manager's messages into two flags that the benchmark's event loop polls. Progress and
// done messages carry a posted string that is taken over here even though its text is unused.
class DoneWindow : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_TRANSFER_DONE) {
      qv::TakePosted<CString>(lParam);
      done = true;
      ok = wParam != 0;
      return 0;
    }
    if (message == UM_UPLOAD_PROGRESS) {
      qv::TakePosted<CString>(lParam);
      return 0;
    }
    // Each file's start lends its path for the call.
    if (message == UM_UPLOAD_STARTED) return 0;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  bool done = false;
  bool ok = false;
};

void BM_ListUpload(benchmark::State& state) {
  Server& server = TheServer();
  // The current addresses are copied and only the proxy host and port replaced, so every other
  // address stays as it was.
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.proxyHost = server.host;
  addresses.proxyPort = server.filePort;
  qv::SetServerAddresses(addresses);
  DoneWindow owner;
  owner.CreateEx(0, "QvBenchUploadOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
  for (auto _ : state) {
    // Without this reset the flag left by the previous iteration would end the wait at once.
    owner.done = false;
    CFileTransferMgr::GetInstance().StartFileListUpload(server.paths, owner.GetSafeHwnd(), "bench");
    while (!owner.done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!owner.ok) state.SkipWithError("the upload failed");
  }
  state.SetBytesProcessed(state.iterations() * kFiles * kFileBytes);
  owner.DestroyWindow();
}

bool BareSend(const Server& server, const QString& path, const QByteArray& name) {
  in_addr address{};
  int error = 0;
  if (!qv::net::ResolveLastIPv4(server.host.toStdString(), &address, &error)) return false;
  const int fd = qv::net::ConnectTcp(address, server.filePort, nullptr, &error);
  if (fd < 0) return false;
  // For the first file this is "PUTA", "bare", "part0.bin" and "M" with tabs between; the bytes
  // follow only after a reply has come.
  const QByteArray line = "PUTA\tbare\t" + name + "\tM";
  char reply[256];
  bool ok = qv::net::SendAll(fd, line.constData(), static_cast<size_t>(line.size())) && recv(fd, reply, sizeof reply, 0) > 0;
  QFile file(path);
  ok = ok && file.open(QIODevice::ReadOnly);
  QByteArray piece(kPiece, Qt::Uninitialized);
  qint64 n = 0;
  while (ok && (n = file.read(piece.data(), kPiece)) > 0) ok = qv::net::SendAll(fd, piece.constData(), static_cast<size_t>(n));
  // The 7 bytes are the six letters and the form feed, without the terminating zero. Waiting for
  // the last reply keeps the server's answer inside the timed span.
  ok = ok && qv::net::SendAll(fd, "finish\f", 7) && recv(fd, reply, sizeof reply, 0) > 0;
  // Failures after the connect only clear ok, so every path from there reaches this close.
  qv::net::CloseSocket(fd);
  return ok;
}

void BM_BareTcpSend(benchmark::State& state) {
  Server& server = TheServer();
  for (auto _ : state) {
    for (int i = 0; i < kFiles; ++i) {
      if (!BareSend(server, server.paths[i], QByteArray("part") + QByteArray::number(i) + ".bin"))
        state.SkipWithError("the bare send failed");
    }
  }
  // Three iterations of three files make 576 MiB, counted as in BM_ListUpload so that the two
  // rates compare directly.
  state.SetBytesProcessed(state.iterations() * kFiles * kFileBytes);
}

// Wall time is measured because the worker and the server process do much of the work outside the
// benchmark's own thread.
BENCHMARK(BM_ListUpload)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_BareTcpSend)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Must precede the QApplication, which picks its platform plugin when constructed; a value
  // already set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
