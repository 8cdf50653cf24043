// A 64 MiB file fetched from the development server's cloud port through the cloud list's
// download (its worker, the lock-step dialogue, the progress pop-up made on this thread and
// repainted at each new percent, the file written beside its target and renamed whole),
// beside the same DOWNLOAD over a plain socket with 4,096-byte reads writing the same file
// and repainting a plain window of the pop-up's size at each new percent.
//
// Run from the build tree (it finds bin/quorvex-devserver beside bench/, or QV_DEVSERVER).
#include <benchmark/benchmark.h>
#include <sys/socket.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "common/server_addresses.h"
#include "common/session_state.h"
#include "files/cloud/cloud_up_down_progress.h"
#include "net/cloud_download.h"
#include "net/cloud_progress_service.h"
#include "net/tcp_connect.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"
#include "dev_server_bench_support.h"

namespace {

constexpr qint64 kFileBytes = 64LL * 1024 * 1024;
// The most one read can take; recv may return less. In full pieces the file is 67,108,864 / 4,096
// = 16,384 reads.
constexpr int kPieceBytes = 4096;

using benchsupport::DevServerPath;
using benchsupport::WriteFile;

struct Server {
  QTemporaryDir dir;
  QProcess process;
  QString host;
  int cloudPort = 0;

  bool Start() {
    const QString data = dir.filePath("data");
    WriteFile(data + "/departments.json", benchsupport::kOneDepartment);
    WriteFile(data + "/users.json", benchsupport::kBenchUser);
    // Left uninitialized because the loop below writes every byte.
    QByteArray bytes(static_cast<qsizetype>(kFileBytes), Qt::Uninitialized);
    // The pattern repeats every 251 bytes, which does not divide 4,096, so neighbouring pieces
    // differ: the second starts at 4,096 % 251 = 80.
    for (qint64 i = 0; i < kFileBytes; ++i) bytes[static_cast<qsizetype>(i)] = static_cast<char>(i % 251);
    WriteFile(data + "/cloud/USER_bench/big.bin", bytes);
    if (!benchsupport::StartDevServerService(process, data, {"--cloud-port", "0"}, "cloud", host, cloudPort)) return false;
    return cloudPort != 0;
  }
  ~Server() {
    process.terminate();
    process.waitForFinished(5000);
  }
};

Server& TheServer() {
  static Server server;
  static const bool started = server.Start();
  if (!started) fprintf(stderr, "the development server did not start\n");
  return server;
}

// Compares the size only, not the contents. A missing file has size 0 and so fails too. Both
// benchmarks call it once, after the last pass.
void CheckFile(benchmark::State& state, const QString& path) {
  if (QFileInfo(path).size() != kFileBytes) state.SkipWithError("the file is not complete");
}

void BM_CloudFileDownload(benchmark::State& state) {
  Server& server = TheServer();
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.cloudHost = server.host;
  addresses.cloudPort = server.cloudPort;
  qv::SetServerAddresses(addresses);
  SetMyUserId("bench");
  HWND popup = 0;
  // The maker passes the pop-up's handle out to this function, which is how the wait below learns
  // of it. It captures a local by reference, so it must be removed before the function returns.
  SetCloudProgressMaker([&popup](int kind) { return popup = MakeCloudProgressPopup(kind); });
  QTemporaryDir target;
  const QString path = target.filePath("big.bin");
  for (auto _ : state) {
    // Without this reset the last pass's closed window would satisfy the wait at once. The wait
    // ends only when a new pop-up has been made and has gone again.
    popup = 0;
    StartCloudFileDownload("USER_bench/big.bin", path, 0, false);
    while (popup == 0 || IsWindow(popup)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  CheckFile(state, path);
  state.SetBytesProcessed(state.iterations() * kFileBytes);
  SetCloudProgressMaker(nullptr);
}

void BM_BareCloudDownload(benchmark::State& state) {
  Server& server = TheServer();
  QTemporaryDir target;
  const QString path = target.filePath("big.bin");
  CWnd window;
  window.CreateEx(0, "QvBenchCloudWindow", "", WS_POPUP, 0, 0, 380, 85, 0, 0);
  window.ShowWindow(SW_SHOW);
  for (auto _ : state) {
    in_addr address{};
    int error = 0;
    qv::net::ResolveLastIPv4(server.host.toStdString(), &address, &error);
    const int fd = qv::net::ConnectTcp(address, server.cloudPort, nullptr, &error);
    const QByteArray line = "DOWNLOAD\tUSER_bench/big.bin\r\n";
    qv::net::SendAll(fd, line.constData(), static_cast<size_t>(line.size()));
    char piece[kPieceBytes];
    const ssize_t n = recv(fd, piece, sizeof(piece), 0);
    // Skips the reply's first seven bytes and reads the rest as the size; trimmed() drops the line
    // ending. A shorter reply, or one that is not a number, gives 0.
    const qint64 size = n > 7 ? QByteArray(piece + 7, n - 7).trimmed().toLongLong() : 0;
    // The answer to the size line; the loop below takes everything received after it as file
    // content.
    qv::net::SendAll(fd, "READY\r\n", 7);
    FILE* file = fopen(QFile::encodeName(path).constData(), "wb");
    qint64 received = 0;
    // Starts below any real percentage, so that the first piece always causes a repaint, at 0.
    int percent = -1;
    for (ssize_t got; (got = recv(fd, piece, sizeof(piece), 0)) > 0;) {
      fwrite(piece, 1, static_cast<size_t>(got), file);
      received += got;
      // The fraction is cut off, so 1 is first reached at 671,089 bytes: with full pieces, the
      // 164th. A complete file gives 101 repaints, 0 to 100. An unknown size stays at 0 and
      // repaints once.
      const int now = size > 0 ? static_cast<int>(static_cast<double>(received) / static_cast<double>(size) * 100.0) : 0;
      if (now != percent) {
        percent = now;
        window.Invalidate(FALSE);
        // Paints now instead of at the next event, since this loop never returns to the event
        // loop; the repaint's cost thus falls inside the timed pass.
        window.UpdateWindow();
      }
    }
    // Writes out what is still buffered, so the size checked after the loop is the full one.
    fclose(file);
    qv::net::CloseSocket(fd);
  }
  CheckFile(state, path);
  state.SetBytesProcessed(state.iterations() * kFileBytes);
  window.DestroyWindow();
}

// Measured in real time, as the server's share of the work is not in this process's CPU time.
BENCHMARK(BM_CloudFileDownload)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BareCloudDownload)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
