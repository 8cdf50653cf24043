// Opening the user picker over a users tab whose chart holds 3,000 users in 300
// departments: the picker copies the chart into its organisation tree (and links it),
// makes its controls, enters no presets, opens on the search tab, paints once and is
// closed again. Beside it the bare floor: the same 3,300 records copied into two
// vectors, with the picker's checks on each (folders and records without a name text
// stay out), and a plain window holding the controls the open picker holds, of the
// same Qt kinds (push buttons, line edits, plain panes), shown and hidden as the
// picker's are. The floor once made 25 plain panes and no button or line edit, which
// the picker cannot open without (its floor took 2.98 M instructions, now 3.16 M).
//
// Figures (release, load 60-80, one run each): opening, first paint and closing 1.02,
// 1.04 and 1.05 ms against 0.64, 0.62 and 0.65 ms for the bare window with the copy
// (1.6-1.7x by the clock; 25 widgets each). Counted instructions of a steady pass
// (callgrind): 3.55 M against 3.16 M for the floor (1.12x). Of the opening: the
// controls 0.97 M (line edits, buttons, the type box), the lists and trees 0.48 M,
// copying the 3,300 records 0.71 M, the show 0.24 M, closing about 1 M (of which the
// copied records' release 0.33 M); of the floor: copying and releasing the records
// 2.2 M, the controls 0.96 M. The records' copy and release take the same time on both
// sides (perf: 0.29 against 0.33 ms); the rest of the clock is the window layer's
// work for each of the 25 controls (its window registry, the bridge to each widget,
// the message maps, the skin images), spread over many small steps, none above a
// twentieth of the opening.
//
// What the window layer does for each control was then taken down where it was spent
// (callgrind with its cache and branch models, steady passes, per opening; the floor
// does the same work as before): handles found by a binary search instead of a scan
// through a std::function, and ending a window reading the live windows once to find
// its dependents instead of looking every handle up again (about 1,300 look-ups per
// closing); class names looked up without lowering them; a new widget not re-enabled
// nor unmasked; the bridge's hover timer made at the first hover tracking; an edit's
// text, length limit, frame and alignment not set again to what they already are (a
// length limit set again sets the whole text again, and every layout clears its
// edits' captions); children ending with their parent not hidden one by one first;
// sent messages not asking the screen for the cursor. Instructions 3.69 M -> 3.26 M
// (floor 3.16 M), first-level instruction-cache misses 64.7 K -> 56.6 K (floor 22.6 K),
// mispredicted conditional branches 29.4 K -> 25.1 K (floor 8.9 K), indirect 13.0 K ->
// 11.1 K (floor 6.2 K). By the clock (release, load 20-40 on 15 cores, three runs of
// each build, old and new alternately): before 0.876, 0.938 and 0.892 ms against
// 0.557, 0.553 and 0.544 ms (1.57-1.70x); after 0.825, 0.834 and 0.805 ms against
// 0.550, 0.545 and 0.559 ms (1.44-1.53x).
//
// What stays is the price of a window over a Qt widget, spread thin: each control
// made through the window layer costs about 11 K instructions and 480 first-level
// instruction-cache misses more than a plain widget (a message sink and a bridge
// object, the event filter, the registry, WM_CREATE, WM_MOVE and WM_SIZE sent through
// the message maps), and the picker's own steps (the skinned edits' frames, the
// lists' view and scroll-bar windows, the skin look-ups) add the rest; no step is
// above a twentieth of the opening.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <iterator>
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
// picker's size holding the controls the open picker holds, of the same Qt kinds and
// shown or hidden as the picker's are: six push buttons with the picker's captions
// (one hidden), three line edits with their hints (the search word, the department
// input, hidden, and the type box's edit) and sixteen plain panes (the edits' frames,
// the lists, the trees and their scroll bars; seven hidden), shown, painted and
// destroyed. A floor of 25 plain panes made no button or line edit, which the picker
// cannot open without.
struct BareControl {
  enum Kind { kPane, kButton, kEdit } kind;
  const char16_t* text;
  QRect box;
  bool shown;
};
constexpr BareControl kPickerControls[] = {
    {BareControl::kPane, u"", {1, 1, 602, 498}, true},
    {BareControl::kButton, u"", {576, 8, 20, 20}, true},
    {BareControl::kButton, u"확인", {236, 455, 60, 30}, true},
    {BareControl::kButton, u"취소", {306, 455, 60, 30}, true},
    {BareControl::kButton, u"", {570, 82, 18, 18}, true},
    {BareControl::kPane, u"", {15, 80, 271, 26}, true},
    {BareControl::kEdit, u"검색어 입력", {20, 85, 261, 15}, true},
    {BareControl::kPane, u"", {15, 110, 0, 30}, false},
    {BareControl::kEdit, u"부서 입력", {20, 115, 0, 15}, false},
    {BareControl::kButton, u"검색", {290, 80, 41, 26}, true},
    {BareControl::kButton, u"검색", {290, 80, 41, 26}, false},
    {BareControl::kPane, u"", {335, 80, 100, 26}, true},
    {BareControl::kEdit, u"", {340, 86, 65, 14}, true},
    {BareControl::kPane, u"", {15, 112, 441, 333}, true},
    {BareControl::kPane, u"", {15, 112, 427, 333}, true},
    {BareControl::kPane, u"", {442, 112, 14, 333}, true},
    {BareControl::kPane, u"", {440, 74, 159, 371}, true},
    {BareControl::kPane, u"", {440, 74, 145, 371}, true},
    {BareControl::kPane, u"", {585, 74, 14, 371}, true},
    {BareControl::kPane, u"", {15, 74, 441, 374}, false},
    {BareControl::kPane, u"", {15, 74, 427, 374}, false},
    {BareControl::kPane, u"", {442, 74, 14, 374}, false},
    {BareControl::kPane, u"", {15, 74, 441, 374}, false},
    {BareControl::kPane, u"", {15, 74, 427, 374}, false},
    {BareControl::kPane, u"", {442, 74, 14, 374}, false},
};

void MakeBareControls(QWidget* window) {
  for (const BareControl& control : kPickerControls) {
    QWidget* made = nullptr;
    if (control.kind == BareControl::kButton) {
      made = new QPushButton(QString::fromUtf16(control.text), window);
    } else if (control.kind == BareControl::kEdit) {
      auto* edit = new QLineEdit(window);
      edit->setFrame(false);
      edit->setPlaceholderText(QString::fromUtf16(control.text));
      made = edit;
    } else {
      made = new QWidget(window);
    }
    made->setGeometry(control.box);
    if (!control.shown) made->hide();
  }
}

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
    MakeBareControls(window.get());
    window->show();
    window->repaint();
    benchmark::DoNotOptimize(users.data());
    state.counters["widgets"] = static_cast<double>(window->findChildren<QWidget*>().size());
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
