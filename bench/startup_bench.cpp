// From the start of the process to the login view shown, beside a bare Qt program that
// opens the same SQLCipher file and shows one window with a line of text. Both run as fresh processes in one
// sandbox (the benchmark runs itself as the bare child); each is ready when its local
// socket answers: the client's main window listens once it is created and shown, the
// bare child once its window is shown.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <string>
#include <thread>

#include "bench/child_process_cleanup.h"
#include "platform/window/copy_data.h"
#include "storage/database_key.h"

namespace {

std::string g_self;
std::string g_program;
std::unique_ptr<QTemporaryDir> g_sandbox;

// The children find the sandbox through the environment.
QString Sandbox(const QString& name) { return qEnvironmentVariable("QV_BENCH_SANDBOX") + "/" + name; }
QString DatabasePath() { return Sandbox("data/Quorvex/QuorvexChat.db"); }
QString BareSocketPath() { return Sandbox("runtime/bare-ready"); }

int BareChild(int argc, char** argv) {
  QApplication app(argc, argv);
  sqlite3* db = nullptr;
  if (sqlite3_open(DatabasePath().toUtf8().constData(), &db) != SQLITE_OK) return 1;
  const std::string key = qv::kDefaultDatabaseKey;
  sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  if (sqlite3_exec(db, "SELECT count(*) FROM tblConfig", nullptr, nullptr, nullptr) != SQLITE_OK) return 2;
  // The least a login view shows is a line of text: the window holds one, measured as
  // the client measures its labels, so the bare start loads the font database too.
  QWidget window;
  window.resize(350, 600);
  QLabel label(QStringLiteral(u"아이디와 비밀번호를 입력하세요."), &window);
  label.adjustSize();
  window.show();
  QLocalServer server;
  QLocalServer::removeServer(BareSocketPath());
  if (!server.listen(BareSocketPath())) return 3;
  const int result = app.exec();
  sqlite3_close(db);
  return result;
}

bool Answers(const QString& path) {
  QLocalSocket socket;
  socket.connectToServer(path);
  return socket.waitForConnected(50);
}

void SetSandboxEnvironment() {
  qputenv("QV_PROGRAM_DIR", QFile::encodeName(Sandbox("program/")));
  qputenv("XDG_DATA_HOME", QFile::encodeName(Sandbox("data")));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(Sandbox("config")));
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Sandbox("runtime")));
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Starts the child, times until its socket answers, then ends it outside the timing.
void TimeStart(benchmark::State& state, const std::string& program, const char* mode, const QString& socket) {
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
      benchsupport::EndWithParent(parent);
      execl(program.c_str(), program.c_str(), mode, static_cast<char*>(nullptr));  // mode null: no argument
      _exit(127);
    }
    while (!Answers(socket)) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        state.SkipWithError("the child ended before it was ready");
        break;
      }
    }
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
  }
}

void BM_ClientStartToLoginViewShown(benchmark::State& state) {
  TimeStart(state, g_program, nullptr, qv::CopyDataSocketPath("Quorvex7_MainWnd"));
}
void BM_BareQtStartOpeningTheStoreAndShowingAWindow(benchmark::State& state) {
  TimeStart(state, g_self, "--bare-child", BareSocketPath());
}

BENCHMARK(BM_ClientStartToLoginViewShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareQtStartOpeningTheStoreAndShowingAWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The sandbox: the client's program folder and one first start that creates the store.
bool PrepareSandbox() {
  g_sandbox = std::make_unique<QTemporaryDir>();
  qputenv("QV_BENCH_SANDBOX", QFile::encodeName(g_sandbox->path()));
  const QString bin = QFileInfo(QString::fromStdString(g_program)).absolutePath();
  QDir().mkpath(Sandbox("program"));
  QDir().mkpath(Sandbox("runtime"));
  QFile::setPermissions(Sandbox("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  for (const QString& entry : QDir(bin).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
    QFile::link(bin + "/" + entry, Sandbox("program/" + entry));
  SetSandboxEnvironment();
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    benchsupport::EndWithParent(parent);
    execl(g_program.c_str(), g_program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const QString socket = qv::CopyDataSocketPath("Quorvex7_MainWnd");
  for (int i = 0; i < 600 && !Answers(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  return QFile::exists(DatabasePath());
}

}  // namespace

int main(int argc, char** argv) {
  g_self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
  if (argc > 1 && std::string(argv[1]) == "--bare-child") return BareChild(argc, argv);
  g_program = (QFileInfo(QString::fromStdString(g_self)).absolutePath() + "/../bin/QuorvexDesk").toStdString();
  if (!PrepareSandbox()) {
    std::fprintf(stderr, "the first start made no store in the sandbox\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
