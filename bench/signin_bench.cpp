// From the login press to the main view shown, through the login view, the main window
// and the development server, beside a floor doing the same with the same server: a
// TLS connection, the sign-in command, the configuration to its end, and then a plain
// Qt main view made and shown (its header with the name and the presence choice, and
// five tab pages, a tree and four lists), painted once. The sign-in's own fixed waits
// (the view's 10 ms connect timer and the main window's 2 s before the sign-in
// command) are taken out of the first figure; the connection's TLS handshake runs
// inside that 2 s wait, so the floor leaves its handshake (the time until connected)
// out as well.
//
// Run from the build tree (it finds bin/quorvex-devserver beside bench/, or QV_DEVSERVER).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "app/connection_messages.h"
#include "app/main_window.h"
#include "bench/dev_server_bench_support.h"
#include "common/launch_values.h"
#include "common/main_window_messages.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "net/processor.h"
#include "net/signin_values.h"
#include "net/ssl_socket.h"
#include "storage/local_database_startup.h"

namespace {

constexpr double kFixedWaitsMs = 10 + kSendLoginDelayMs;

using benchsupport::WriteFile;

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// A sandboxed program folder and one development server for the whole run.
struct Server : benchsupport::BenchDevServer {
  bool Start() {
    if (!StartWithBenchUser()) return false;
    const QString data = DataDir();
    const QString program = benchsupport::MakeProgramFolder(dir.path(), data + "/ca.pem");
    WriteFile(program + "Server.ini", QString("[SERVER]\nIP=%1\nPORT=%2\n").arg(host).arg(port).toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("local").toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    ServerAddresses addresses;
    addresses.serverHost = host;
    addresses.serverPort = port;
    qv::SetServerAddresses(addresses);
    return OpenLocalDatabase();
  }
};

Server* g_server = nullptr;

void BM_LoginPressToMainView(benchmark::State& state) {
  CProcessor::GetInstance().ResetToStart();
  CString id = "bench";
  CString password = "pw";
  CMainWindow window;
  window.CreateMainFrame(CRect(100, 100, 450, 700));
  LoginFormFields form;
  form.idText = [&id] { return id; };
  form.passwordText = [&password] { return password; };
  window.LoginView().SetFormFields(form);
  window.ShowWindow(SW_SHOW);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    window.LoginView().OnLoginButton();
    if (!PumpUntil([&window] { return IsMainViewShownFlag() && window.MainView().IsWindowVisible(); }, 20000)) {
      state.SkipWithError("no main view");
      return;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime((ms - kFixedWaitsMs) / 1000.0);
    window.SendMessage(WM_COMMAND, ID_MENU_LOGOUT, 0);
    PumpUntil([&window] { return window.LoginView().IsWindowVisible() && !window.Socket().IsConnected(); }, 10000);
  }
}

std::atomic<bool> g_configEnded{false};

// The floor's main view: the header and the five tab pages, made, shown and painted.
std::unique_ptr<QWidget> ShowPlainMainView() {
  auto view = std::make_unique<QWidget>();
  view->resize(350, 600);
  auto* column = new QVBoxLayout(view.get());
  auto* name = new QLabel(QStringLiteral(u"벤치 사용자"), view.get());
  auto* presence = new QComboBox(view.get());
  presence->addItems({QStringLiteral(u"온라인"), QStringLiteral(u"자리비움"), QStringLiteral(u"회의중")});
  column->addWidget(name);
  column->addWidget(presence);
  auto* tabs = new QTabWidget(view.get());
  auto* tree = new QTreeWidget(tabs);
  tree->setHeaderHidden(true);
  auto* department = new QTreeWidgetItem(tree, {QStringLiteral(u"개발팀")});
  new QTreeWidgetItem(department, {QStringLiteral(u"벤치 사용자")});
  tree->expandAll();
  tabs->addTab(tree, QStringLiteral(u"조직도"));
  for (const char16_t* page : {u"대화", u"쪽지", u"알림", u"설정"}) tabs->addTab(new QListWidget(tabs), QString::fromUtf16(page));
  column->addWidget(tabs, 1);
  view->show();
  view->repaint();
  return view;
}

void BM_BareTlsSignIn(benchmark::State& state) {
  CProcessor& processor = CProcessor::GetInstance();
  processor.ResetToStart();
  processor.RegisterHandler("CONFIG_END", [](CProcessor& p, const CStringArray&) {
    p.MarkPostLoginStarted();
    g_configEnded.store(true);
  });
  for (auto _ : state) {
    g_configEnded.store(false);
    const auto start = std::chrono::steady_clock::now();
    CSSLSocket socket;
    socket.Connect(g_server->host, g_server->port, 0);
    while (!socket.IsConnected()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const auto connected = std::chrono::steady_clock::now();
    SetMyUserId("bench");
    SetLoginPassword("pw");
    processor.SendLogin(&socket, 0, 0);
    while (!g_configEnded.load()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::unique_ptr<QWidget> view = ShowPlainMainView();
    const auto shown = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(shown - connected).count());
    state.counters["handshake_ms"] +=
        std::chrono::duration<double, std::milli>(connected - start).count() / static_cast<double>(state.max_iterations);
    view.reset();
    socket.Close();
  }
  processor.ResetToStart();
}

BENCHMARK(BM_LoginPressToMainView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareTlsSignIn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Server server;
  if (!server.Start()) return 1;
  g_server = &server;
  benchmark::RunSpecifiedBenchmarks();
  g_server = nullptr;
  benchmark::Shutdown();
  return 0;
}
