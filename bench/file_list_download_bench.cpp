// Twenty 8 MiB files of one job fetched through the list download (its worker thread,
// one connection per file, the whole list's progress sent to an owner window and
// handled there, the target names chosen), beside the same twenty GETA dialogues over
// plain sockets writing the same files, both from the development server's file port
// over loopback, into a folder emptied before each round.
//
// Run from the build tree (it finds bin/quorvex-devserver beside bench/, or QV_DEVSERVER).
#include <benchmark/benchmark.h>
#include <sys/socket.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "common/server_addresses.h"
#include "net/file_server_download.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "net/tcp_connect.h"
#include "platform/window/wnd.h"
#include "dev_server_bench_support.h"

namespace {

constexpr int kFiles = 20;
constexpr qint64 kFileBytes = 8LL * 1024 * 1024;
// The receive buffer of the bare loop, 128 KiB: an 8 MiB file needs at least 64 reads.
constexpr int kPieceBytes = 131072;

using benchsupport::DevServerPath;
using benchsupport::WriteFile;

// The server's files, the requests and the saved files share these names, f0.bin to f19.bin.
QString FileName(int i) { return QString("f%1.bin").arg(i); }

// One development server holding the twenty files for the whole run.
struct Server {
  QTemporaryDir dir;
  QProcess process;
  QString host;
  int filePort = 0;

  // One 8 MiB buffer is filled once and written under all twenty names. False means the service
  // did not start or gave no port.
  bool Start() {
    const QString data = dir.filePath("data");
    WriteFile(data + "/departments.json", benchsupport::kOneDepartment);
    WriteFile(data + "/users.json", benchsupport::kBenchUser);
    QByteArray bytes(static_cast<qsizetype>(kFileBytes), Qt::Uninitialized);
    // Values run from 0 to 250 and start again, a period that does not divide the piece size: the
    // byte at offset 131,072 is 50, not 0.
    for (qint64 i = 0; i < kFileBytes; ++i) bytes[static_cast<qsizetype>(i)] = static_cast<char>(i % 251);
    for (int i = 0; i < kFiles; ++i) WriteFile(data + "/files/job/" + FileName(i), bytes);
    if (!benchsupport::StartDevServerService(process, data, {"--file-port", "0"}, "file", host, filePort)) return false;
    return filePort != 0;
  }
  // Stops the server and waits up to five seconds for it before the members, its data folder among
  // them, are destroyed.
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

// Changes only the host and port in a copy of the current addresses and stores it back, so the
// other addresses keep their values. It must run after the server has started, when filePort is
// known, and before the list download begins.
void PointClientAt(const Server& server) {
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.proxyHost = server.host;
  addresses.proxyPort = server.filePort;
  qv::SetServerAddresses(addresses);
}

// On the first round the folder does not exist yet; the removal then does nothing and mkpath
// creates it.
void EmptyFolder(const QString& folder) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
}

// Since the folder is emptied before each round, this sees the files of the last round only.
void CheckFiles(benchmark::State& state, const QString& folder) {
  for (int i = 0; i < kFiles; ++i)
    if (QFileInfo(folder + "/" + FileName(i)).size() != kFileBytes) state.SkipWithError("a file is not complete");
}

// Hears the list's progress and its end, as an owner window does.
class ListOwner : public CWnd {
 public:
  // HWND_MESSAGE makes a message-only window: it is never shown but has a handle that the download
  // can send its messages to.
  ListOwner() { CreateEx(0, "QvBenchListOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~ListOwner() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_DOWNLOAD_PROGRESS) {
      lastPercent = static_cast<int>(wParam);
      return 0;
    }
    if (message == UM_DOWNLOAD_DONE) {
      done = true;
      result = static_cast<int>(wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // The wait loop in BM_ListDownload ends on this flag, so it must be cleared before each download
  // starts.
  bool done = false;
  int result = 0;
  int lastPercent = 0;
};

void BM_ListDownload(benchmark::State& state) {
  Server& server = TheServer();
  PointClientAt(server);
  QTemporaryDir target;
  const QString folder = target.filePath("down");
  // Parallel arrays: index i describes the same file in each. The sizes travel as decimal text,
  // here "8388608".
  CStringArray keys, names, sizes;
  for (int i = 0; i < kFiles; ++i) {
    keys << "job";
    names << FileName(i);
    sizes << QString::number(kFileBytes);
  }
  ListOwner owner;
  for (auto _ : state) {
    // Emptying the folder is kept out of the measured time, and the flag is cleared while no
    // download of this loop is running.
    state.PauseTiming();
    EmptyFolder(folder);
    owner.done = false;
    state.ResumeTiming();
    // The end arrives as a window message, so the loop after this call keeps processing events
    // until the owner sets done. WaitForMoreEvents lets the thread sleep between events instead of
    // spinning.
    CFileTransferMgr::GetInstance().StartMultiFileDownload(keys, names, names, folder, owner.GetSafeHwnd(), "bench",
                                                           FALSE, &sizes);
    while (!owner.done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (owner.result != 1 || owner.lastPercent != 100) state.SkipWithError("the list did not arrive whole");
  }
  CheckFiles(state, folder);
  // One round counts 20 * 8,388,608 = 167,772,160 bytes.
  state.SetBytesProcessed(state.iterations() * kFiles * kFileBytes);
}

// One GETA dialogue over a plain socket: the request, the ready line, "ok", the bytes.
bool BareGeta(const Server& server, const QString& name, const QString& path) {
  in_addr address{};
  int error = 0;
  if (!qv::net::ResolveLastIPv4(server.host.toStdString(), &address, &error)) return false;
  const int fd = qv::net::ConnectTcp(address, server.filePort, nullptr, &error);
  if (fd < 0) return false;
  const QByteArray request = BuildGetaLine("job", name, false);
  QByteArray piece(kPieceBytes, Qt::Uninitialized);
  // From here on there is no early return: ok carries a failure past the remaining steps, so the
  // file and the socket are still closed at the end.
  bool ok = qv::net::SendAll(fd, request.constData(), static_cast<size_t>(request.size()));
  const ssize_t n = ok ? recv(fd, piece.data(), kPieceBytes, 0) : -1;
  const QByteArray reply = n > 0 ? piece.left(n) : QByteArray();
  // The size is the third tab-separated field before the form feed: "a\tb\t8388608\f" gives
  // 8388608. A missing or non-numeric field gives 0, which the next check rejects.
  const qint64 size = reply.left(reply.indexOf('\f')).split('\t').value(2).toLongLong();
  FILE* file = fopen(QFile::encodeName(path).constData(), "wb");
  // The && order matters: the go-ahead is sent only once the size is positive and the file is
  // open. Its length, 5, counts o, k, tab, 0 and form feed, without the terminating null.
  ok = ok && size > 0 && file != nullptr && qv::net::SendAll(fd, "ok\t0\f", 5);
  qint64 received = 0;
  while (ok && received < size) {
    // The request is capped at what is left, so with 100 bytes missing it asks for 100. A closed
    // connection (0), an error (-1) or a short write clears ok and ends the loop.
    const ssize_t got = recv(fd, piece.data(), static_cast<size_t>(std::min<qint64>(kPieceBytes, size - received)), 0);
    ok = got > 0 && fwrite(piece.constData(), 1, static_cast<size_t>(got), file) == static_cast<size_t>(got);
    received += got > 0 ? got : 0;
  }
  if (file != nullptr) fclose(file);
  qv::net::CloseSocket(fd);
  return ok;
}

void BM_BareGetaLoop(benchmark::State& state) {
  Server& server = TheServer();
  QTemporaryDir target;
  const QString folder = target.filePath("down");
  for (auto _ : state) {
    state.PauseTiming();
    EmptyFolder(folder);
    state.ResumeTiming();
    // The files are fetched strictly one after another, each over its own connection, which
    // BareGeta opens and closes within the measured time.
    for (int i = 0; i < kFiles; ++i)
      if (!BareGeta(server, FileName(i), folder + "/" + FileName(i))) state.SkipWithError("a bare download failed");
  }
  CheckFiles(state, folder);
  state.SetBytesProcessed(state.iterations() * kFiles * kFileBytes);
}

// Wall time is needed here because the thread mostly waits, for messages or for socket data, and
// its CPU time would not show that.
BENCHMARK(BM_ListDownload)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BareGetaLoop)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
