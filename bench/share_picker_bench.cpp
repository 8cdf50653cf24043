// Opening the share-target picker over a users tab whose chart holds 3,000 users in
// 300 departments: the picker copies the chart into its organisation tree (and links
// it), makes the controls of the tab it opens on, lays them out, paints the lists that
// show, and is closed again. Beside it the bare floors: the same 3,300 records copied
// into two bare vectors, and that copy with a plain window of as many plain child
// widgets as the open picker has (which draw nothing).
//
// Figures (release, medians of 5 interleaved, load 20-30): opening took 4.34 ms
// against 0.38 ms for the bare window with the copy (11x); with the trees' rows built
// and the room tab made when first shown, hidden lists painted when shown, the skin
// look-ups of one opening made once and the list pictures decoded once, 1.4-1.6 ms
// against 0.38-0.40 ms (3.7-4x). With one look at each INI file and at the custom
// skin folder per opening, the strip's and the results' pictures read at their first
// row, the rows' tip windows made for the first tip, and the buddy tree, the department
// input and the second search button made when first needed (26 -> 20 widgets, the bare
// window following): 1.00-1.05 ms against 0.35-0.37 ms (2.8-2.9x; load 15-24, medians of
// 5 interleaved, same session as 1.43 against 0.365 ms before). Of the rest, the copy
// and the freeing of the 3,300 records are a third (as on the bare side); the results
// and the strip paint their first picture at the layout before the window shows, and
// the skinned buttons, edits and the combo make their Qt widgets and read their skin
// files once each. With the results' tick sprite and default photo read at their
// first row: 0.874 ms against 0.350 ms (2.5x; before 0.896 against 0.342 ms, 2.6x;
// load 4.5-4.8, medians of 3 runs of 5 interleaved). With the trees' bulk copies placed
// in blocks the record arrays own and keep for the next picker (the heap no longer gives
// a closed picker's pages back to the system only to fault them in again), empty lists
// measuring nothing, and windows keeping their widget's handle in a table instead of a
// Qt dynamic property: 0.73-0.79 ms against 0.34-0.35 ms (2.15-2.3x; before, in the
// same runs, 0.90-0.96 against 0.35-0.37 ms, 2.6x; load 6.7-9.5, medians of 5 runs of 5
// interleaved, old and new alternately). Where it goes now: the copy and the freeing of
// the 3,300 records a quarter (0.2 ms, less than the bare side's 0.29 ms for the same
// records: every text copied and freed bumps a shared count, as on the bare side);
// making the controls a third (the two line edits, the six buttons' Qt widgets, their
// texts' layout and accessibility updates, one look at each of the dozen skin files);
// the three lists an eighth; the widgets' teardown a tenth. The bare copy on its own
// swings between 0.3 and 1.05 ms with the heap's state (freed at once, its 1.3 MB go back
// to the system and fault in again unless other allocations hold the heap's top); the
// bare window with the copy stayed at 0.34-0.36 ms alone, with the opening and with all
// four, in both builds. With children's Qt titles left unset (only a window shows one),
// a new edit not handed an empty text, and a look-up batch looking at the skin files
// relative to the Skins folder it opens once, reading the program folder once and the
// Custom folder with one stat: 0.726-0.761 ms against 0.749-0.784 ms before in runs of
// one second each, old and new alternately (3 pairs, the new 0.02-0.03 ms faster each);
// in medians of 5-9 interleaved the two sit within the load's noise (0.73-0.75 against
// 0.74-0.75 ms, bare 0.34-0.35 ms: 2.1-2.2x; load 4-10). In the profile the Qt titles
// went from 1.1% of the opening to 0.1%, the skin files' looks from 5.5% to 5.1%
// (the stats from 4.9% to 3.6%, less the folder's open and close). What is left of the controls is
// mostly Qt's: a button's or an edit's first text change builds its accessibility
// interface even with no client (this Qt resolves the interface before it asks whether
// accessibility is active), each widget posts its polish request and wakes the event
// loop with a write, and each stat of a skin file is a system call. With what a batch
// found under the Skins folder kept for the next batches while the folder's watch
// hears nothing (one stat of the folder and one read of the watch an opening in place
// of the dozen looks at the skin files): 0.663-0.670 ms against 0.340-0.344 ms
// (1.95-1.97x; before, in the same session, 0.710-0.715 against 0.338-0.346 ms, 2.1x;
// load 6, medians of 5).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "chat/rooms/share_picker_window.h"
#include "org/picker_tree.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/server_database_commands.h"
#include "org/tree_view.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"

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
    InstallSharePickerCreator();
  }
  ~Fixture() {
    RegisterWindowHandle(RegisteredWindow::kOrganizationTree, 0);
    chart.DestroyWindow();
    parent.DestroyWindow();
    SetServerDatabaseStore(nullptr);
  }
};

Fixture* g_fixture = nullptr;

void BM_OpenSharePicker(benchmark::State& state) {
  for (auto _ : state) {
    CWnd* window = CUWindowFactory::GetInstance().CreateSelectTalkUserWindow(
        std::any(CStringArray{"chat-1", "kim_lee", QStringLiteral(u"공유대상 선택"), "0"}));
    auto* frame = dynamic_cast<CSelectTalkUserWindowInterface*>(window);
    if (frame == nullptr) {
      state.SkipWithError("no picker");
      return;
    }
    if (frame->PickerView().OrgTree().GetUserArray().size() != static_cast<size_t>(kUsers))
      state.SkipWithError("the chart was not copied whole");
    state.counters["widgets"] = static_cast<double>(window->GetWidget()->findChildren<QWidget*>().size());
    frame->DestroyWindow();
  }
}

void BM_BareCopyIntoVectors(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::unique_ptr<Part>> groups;
    std::vector<std::unique_ptr<User>> users;
    for (const auto& group : g_fixture->chart.GetGroupArray()) groups.push_back(std::make_unique<Part>(*group));
    for (const auto& user : g_fixture->chart.GetUserArray()) users.push_back(std::make_unique<User>(*user));
    benchmark::DoNotOptimize(users.data());
  }
}

// The bare floor of the whole opening: the same records copied, and a plain top-level
// window of the picker's size with as many plain child widgets as the open picker has
// (the "widgets" counter of the opening), created and destroyed. It draws nothing.
constexpr int kPickerWidgets = 20;

void BM_BareWindowAndCopy(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::unique_ptr<Part>> groups;
    std::vector<std::unique_ptr<User>> users;
    for (const auto& group : g_fixture->chart.GetGroupArray()) groups.push_back(std::make_unique<Part>(*group));
    for (const auto& user : g_fixture->chart.GetUserArray()) users.push_back(std::make_unique<User>(*user));
    auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    window->resize(600, 500);
    for (int i = 0; i < kPickerWidgets; ++i) (new QWidget(window.get()))->setGeometry(10, 10 + i * 15, 580, 14);
    benchmark::DoNotOptimize(users.data());
  }
}

// The picker's own share of the opening: the copy into a picker tree and its build.
void BM_CopyIntoPickerTree(benchmark::State& state) {
  CStringArray ids, names, flags;
  for (auto _ : state) {
    CUTreeCtrl tree;
    tree.CreateTree(CRect(0, 0, 300, 400), &g_fixture->parent, 1009, RGB(255, 255, 255), CString(), FALSE, 0, "part",
                    TRUE);
    tree.SetOwnerLists(&ids, &names, &flags);
    tree.OnInitialUpdate();
    g_fixture->chart.CopyItemsForPicker(tree.GetPartArray(), tree.GetUserArray());
    tree.BuildTree();
    tree.DestroyWindow();
  }
}

BENCHMARK(BM_OpenSharePicker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyIntoPickerTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCopyIntoVectors)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowAndCopy)->Unit(benchmark::kMillisecond);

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
