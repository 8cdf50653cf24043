// A 50 MB phone book downloaded through the download dialog (modal, with its worker
// thread, progress messages and the file written beside the target and moved into
// place), beside a bare libcurl download of the same file straight to disk, both
// from the development server's HTTP service over loopback.
//
// Run from the build tree (it finds bin/quorvex-devserver beside bench/, or QV_DEVSERVER).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "net/file_downloader.h"
#include "platform/window/wnd.h"
#include "dev_server_bench_support.h"

namespace {

// The written book, the size check and the throughput figure all use this number: 50 * 1024 * 1024
// = 52,428,800 bytes, which still fits the int casts in Start().
constexpr qint64 kBookBytes = 50LL * 1024 * 1024;

using benchsupport::DevServerPath;
using benchsupport::WriteFile;

// One development server with the phone book for the whole run.
struct Server {
  // Declared before the process, so it is destroyed after it: the folder is removed only once the
  // QProcess object is gone.
  QTemporaryDir dir;
  QProcess process;
  int httpPort = 0;

  bool Start() {
    const QString data = dir.filePath("data");
    WriteFile(data + "/departments.json", R"({"departments":[{"id":"D1","name":"개발팀","parent":""}]})");
    WriteFile(data + "/users.json",
              R"({"users":[{"id":"kim","name":"김민수","department":"D1","position":"","password":"pw"}]})");
    QByteArray book(static_cast<int>(kBookBytes), '\0');
    // The digits repeat every ten bytes with no line break: index 12 holds '2' and the last index,
    // 52,428,799, holds '9'.
    for (qint64 i = 0; i < kBookBytes; ++i) book[static_cast<int>(i)] = static_cast<char>('0' + i % 10);
    WriteFile(data + "/files/book.csv", book);
    QString host;
    if (!benchsupport::StartDevServerService(process, data, {}, "http", host, httpPort)) return false;
    return httpPort != 0;
  }
  ~Server() {
    process.terminate();
    process.waitForFinished(5000);
  }
  QString Url() const { return "http://127.0.0.1:" + QString::number(httpPort) + "/files/book.csv"; }
};

// The server starts on the first call. A failed start is remembered, not tried again, and the
// server object is returned all the same.
Server& TheServer() {
  static Server server;
  static const bool started = server.Start();
  if (!started) fprintf(stderr, "the development server did not start\n");
  return server;
}

// Compares the size alone, not the contents. A missing file has size 0 in QFileInfo, so it fails
// here too.
void CheckSize(benchmark::State& state, const QString& path) {
  if (QFileInfo(path).size() != kBookBytes) state.SkipWithError("the download is not complete");
}

void BM_DownloadDialog(benchmark::State& state) {
  Server& server = TheServer();
  QTemporaryDir target;
  CWnd owner;
  owner.CreateEx(0, "QvBenchOwner", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0);
  const QString path = target.filePath("book.csv");
  for (auto _ : state) {
    // Built anew in each round, so the time includes making and destroying the dialog as well as
    // the transfer.
    CFileDownloader dialog(&owner, server.Url() + "?dept=D1", path);
    if (dialog.DoModal() != 1) state.SkipWithError("the dialog did not end with 1");
  }
  CheckSize(state, path);
  state.SetBytesProcessed(state.iterations() * kBookBytes);
  owner.DestroyWindow();
}

// libcurl always passes size 1, so the item count from fwrite equals the bytes written. A smaller
// return value than it handed over makes libcurl abort the transfer.
size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
  return fwrite(data, size, count, static_cast<FILE*>(file));
}

void BM_BareCurlDownload(benchmark::State& state) {
  Server& server = TheServer();
  QTemporaryDir target;
  const QString path = target.filePath("book.csv");
  const QByteArray url = server.Url().toUtf8();
  for (auto _ : state) {
    FILE* file = fopen(QFile::encodeName(path).constData(), "wb");
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Turns the request into a POST. libcurl keeps this pointer without copying the body, which a
    // string literal outlives.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "dept=D1");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("the bare download failed");
    curl_easy_cleanup(curl);
    // Closing flushes what stdio still buffers, so that cost is timed and CheckSize sees the full
    // length.
    fclose(file);
  }
  CheckSize(state, path);
  state.SetBytesProcessed(state.iterations() * kBookBytes);
}

// Wall time is reported because the benchmark thread's CPU time would leave out work done on other
// threads and in the server process.
BENCHMARK(BM_DownloadDialog)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_BareCurlDownload)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Has to precede QApplication, which picks its platform plugin while being constructed. A value
  // already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  curl_global_init(CURL_GLOBAL_DEFAULT);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
