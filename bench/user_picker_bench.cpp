// Opening the user picker over a users tab whose chart holds 3,000 users in 300
// departments: the picker copies the chart into its organisation tree (and links it),
// makes its controls, enters no presets, opens on the search tab, paints once and is
// closed again. Beside it the bare floor: the same 3,300 records copied into two
// vectors, with the picker's checks on each (folders and records without a name text
// stay out), and a plain window of as many plain child widgets as the open picker has
// (which draw nothing).
//
// Figures (release, loaded machine, medians of 5): opening, first paint and closing
// 0.87-1.21 ms against 0.61-0.68 ms for the bare window with the copy (1.3-1.8x by the
// clock, which the load moves; 25 widgets each). Counted instructions of a steady open
// (callgrind): 3.55 M against 2.98 M for the floor (1.19x). Of the open: making the
// frame and its controls 1.6 M (line edits, buttons, lists, trees), closing 1.05 M (of
// which the copied users' release 0.35 M), copying the 3,300 records 0.71 M; of the
// floor: copying and releasing the records 2.2 M, the plain widgets 0.73 M.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/server_database_commands.h"
#include "org/tree_view.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "users/pickers/user_picker_window.h"

namespace {

constexpr int kDepartments = 300;
constexpr int kUsers = 3000;

struct Fixture {
  QTemporaryDir folder;
  std::unique_ptr<DatabaseInterface> db;
  std::unique_ptr<CDBEmulator> store;
  CWnd parent;
  CUTreeView chart;

  Fixture() {
    db = std::make_unique<DatabaseInterface>(QDir(folder.path()).filePath("bench.db"));
    UpgradeSchema(*db);
    store = std::make_unique<CDBEmulator>(*db);
    SetServerDatabaseStore(store.get());
    parent.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP, CRect(0, 0, 320, 600),
                    nullptr, 0);
    chart.CreateTree(CRect(0, 0, 300, 600), &parent, 1001, RGB(255, 255, 255), CString(), FALSE, "part", CString(),
                     "part");
    chart.OnInitialUpdate();
    for (int d = 0; d < kDepartments; ++d)
      chart.AddGroup(QStringLiteral("D%1").arg(d), "0", QStringLiteral("부서%1").arg(d), QString::number(d), "6", 0,
                     1, FALSE);
    for (int u = 0; u < kUsers; ++u)
      chart.AddUser(QStringLiteral("u%1").arg(u), QStringLiteral("D%1").arg(u % kDepartments),
                    QStringLiteral("사용자%1#사원#부서%2").arg(u).arg(u % kDepartments), QString::number(u), CString(),
                    "1", CString(), "0", CString(), CString(), CString(), CString());
    RegisterWindowHandle(RegisteredWindow::kOrganizationTree, chart.GetSafeHwnd());
    InstallUserPickerCreator();
  }
  ~Fixture() {
    RegisterWindowHandle(RegisteredWindow::kOrganizationTree, 0);
    chart.DestroyWindow();
    parent.DestroyWindow();
    SetServerDatabaseStore(nullptr);
  }
};

Fixture* g_fixture = nullptr;

void BM_OpenUserPicker(benchmark::State& state) {
  for (auto _ : state) {
    CWnd* window = CUWindowFactory::GetInstance().CreateSelectUserWindow(
        CRect(0, 0, 800, 600), std::any(SELECT_USER_REQUEST::Plain(QStringLiteral(u"대화 사용자 초대"), 0, 0)));
    auto* frame = dynamic_cast<CSelectUserWindowInterface*>(window);
    if (frame == nullptr) {
      state.SkipWithError("no picker");
      return;
    }
    if (frame->PickerView().OrgTree().GetUserArray().size() != static_cast<size_t>(kUsers))
      state.SkipWithError("the chart was not copied whole");
    frame->ShowWindow(SW_SHOW);
    frame->GetWidget()->repaint();
    state.counters["widgets"] = static_cast<double>(window->GetWidget()->findChildren<QWidget*>().size());
    frame->DestroyWindow();
  }
}

// The bare floor: the same records copied, and a plain top-level window of the
// picker's size with as many plain child widgets as the open picker has (the
// "widgets" counter of the opening), shown, painted and destroyed.
constexpr int kPickerWidgets = 25;

// The picker leaves out what hangs under the chart's folders and users without a
// "name#grade#department" text; the floor makes the same checks on every record.
bool InFolder(const CString& parentId) { return parentId == QLatin1String("-1") || parentId == QLatin1String("-3"); }

void BM_BareUserPickerWindow(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::unique_ptr<Part>> groups;
    std::vector<std::unique_ptr<User>> users;
    for (const auto& group : g_fixture->chart.GetGroupArray()) {
      if (InFolder(group->parentId)) continue;
      groups.push_back(std::make_unique<Part>(*group));
    }
    for (const auto& user : g_fixture->chart.GetUserArray()) {
      if (InFolder(user->partId) || !user->info.contains(QLatin1Char('#'))) continue;
      users.push_back(std::make_unique<User>(*user));
    }
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    window->resize(604, 500);
    for (int i = 0; i < kPickerWidgets; ++i) (new QWidget(window.get()))->setGeometry(10, 10 + i * 15, 580, 14);
    window->show();
    window->repaint();
    benchmark::DoNotOptimize(users.data());
  }
}

BENCHMARK(BM_OpenUserPicker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUserPickerWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture fixture;
  g_fixture = &fixture;
  benchmark::RunSpecifiedBenchmarks();
  g_fixture = nullptr;
  benchmark::Shutdown();
  return 0;
}
