// StartAgent's update step as the user waits for it: a 64 MiB file from the development
// server's update service through the update window (signed list, fetch, SHA-256,
// rename over the target, FileVersionInfo.txt), beside one bare net/http_exchange GET of
// the same file to a file with its SHA-256 and the rename, over loopback.
//
// Run from the build tree (it finds bin/quorvex-devserver beside bench/, or QV_DEVSERVER).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "companions/startagent/launcher_window.h"
#include "dev_server_bench_support.h"
#include "net/http_exchange.h"
#include "platform/window/window_api.h"

namespace {

// 64 * 1024 * 1024 is 67,108,864 bytes. The served file, the size check and the throughput figure
// all use this one constant, so they must change together.
constexpr qint64 kFileBytes = 64LL * 1024 * 1024;

using benchsupport::DevServerPath;
using benchsupport::WriteFile;

struct Server {
  QTemporaryDir dir;
  QProcess process;
  int httpPort = 0;
  QString program;

  // The order matters: the data folder is filled before the service starts, and Launcher.xml is
  // written after it, because the port in its address is known only once StartDevServerService has
  // set httpPort.
  bool Start() {
    const QString data = dir.filePath("data");
    WriteFile(data + "/departments.json", benchsupport::kOneDepartment);
    WriteFile(data + "/users.json", benchsupport::kBenchUser);
    QByteArray bytes(static_cast<qsizetype>(kFileBytes), '\0');
    // The letters a to z repeat through the file: byte 25 is 'z' and byte 26 is 'a' again.
    for (qint64 i = 0; i < kFileBytes; ++i) bytes[static_cast<qsizetype>(i)] = static_cast<char>('a' + i % 26);
    WriteFile(data + "/update/files/big.bin", bytes);
    // The digest is taken from the same buffer that is written to big.bin, so the list entry and
    // the file agree.
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    WriteFile(data + "/update/list.txt", "download:$HTTP/update/files/big.bin\t.\t1.0.0\n#sha256:" + digest +
                                             "\t$HTTP/update/files/big.bin\n");
    QString host;
    if (!benchsupport::StartDevServerService(process, data, {}, "http", host, httpPort)) return false;
    program = dir.filePath("program");
    WriteFile(program + "/Client.ini", ("[SETTING]\nUPDATE_KEY_FILE=" + data + "/update_key.pub.pem\n").toUtf8());
    WriteFile(program + "/Launcher.xml",
              QStringLiteral("<item name=\"url\" value=\"http://127.0.0.1:%1/update/list.txt\"/>\n").arg(httpPort).toUtf8());
    qputenv("QV_PROGRAM_DIR", program.toUtf8());
    return httpPort != 0;
  }
  // This body runs before the members are destroyed, so the process gets up to five seconds to end
  // before dir removes the folder it serves from.
  ~Server() {
    process.terminate();
    process.waitForFinished(5000);
  }
  QString Url() const { return "http://127.0.0.1:" + QString::number(httpPort) + "/update/files/big.bin"; }
};

// Both benchmarks share one service. It starts at the first call, and a failed start is reported
// once and not tried again.
Server& TheServer() {
  static Server server;
  static const bool started = server.Start();
  if (!started) fprintf(stderr, "the development server did not start\n");
  return server;
}

// QFileInfo gives size 0 for a file that does not exist, so a missing download is caught here too.
void CheckSize(benchmark::State& state, const QString& path) {
  if (QFileInfo(path).size() != kFileBytes) state.SkipWithError("the download is not complete");
}

void BM_UpdateDownloadStep(benchmark::State& state) {
  Server& server = TheServer();
  for (auto _ : state) {
    // Each pass starts without the version record that the previous pass left behind.
    QFile::remove(server.program + "/FileVersionInfo.txt");
    // Declared before the window, which holds its address, so it is destroyed after it.
    UpdateOutcome outcome;
    CLauncherWindow window(&outcome);
    window.SetStartDelayMs(0);
    window.CreateLauncherWindow();
    // The handle is copied because the loop below needs it to notice that the window has ended.
    const HWND hwnd = window.m_hWnd;
    // As StartAgent's own loop: asleep until the next event.
    while (IsWindow(hwnd)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.StopUpdate();
    if (!window.ErrorText().isEmpty()) state.SkipWithError("the update step failed");
  }
  CheckSize(state, server.program + "/big.bin");
  // Five passes of 64 MiB count as 320 MiB.
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_BareDownloadWithDigest(benchmark::State& state) {
  Server& server = TheServer();
  QTemporaryDir target;
  const QString path = target.filePath("big.bin");
  for (auto _ : state) {
    QFile file(path + ".part");
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qv::net::HttpRequestSpec request;
    request.url = server.Url().toStdString();
    const qv::net::HttpOutcome outcome = qv::net::PerformHttp(
        request, [](const qv::net::HttpReplyHead&) { return true; },
        [&](const char* data, std::size_t size) {
          hash.addData(QByteArrayView(data, static_cast<qsizetype>(size)));
          return file.write(data, static_cast<qint64>(size)) == static_cast<qint64>(size);
        });
    // Closing flushes QFile's buffer, so the rename below moves a file with all its bytes.
    file.close();
    benchmark::DoNotOptimize(hash.result());
    // The rename is tried only after a completed exchange, and it replaces the previous pass's
    // file.
    if (!outcome.Completed() || std::rename(QFile::encodeName(path + ".part").constData(),
                                            QFile::encodeName(path).constData()) != 0) {
      state.SkipWithError("the bare download failed");
    }
  }
  CheckSize(state, path);
  state.SetBytesProcessed(state.iterations() * kFileBytes);
}

// Real time is measured because much of a pass is spent waiting on another process, which this
// process's CPU time would leave out.
BENCHMARK(BM_UpdateDownloadStep)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BareDownloadWithDigest)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication, which reads it when constructed; a platform chosen by the caller is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
