// Opening the share-target picker over a users tab whose chart holds 3,000 users in
// 300 departments: the picker copies the chart into its organisation tree (and links
// it), makes the controls of the tab it opens on, lays them out, paints the lists that
// show, and is closed again. Beside it the floors, which do the same work in plain Qt:
// - the copy into a plain tree (BM_BareCopyIntoVectors beside BM_CopyIntoPickerTree):
//   a plain child widget made for the tree, the same 3,300 records copied into two
//   vectors (the folders' records left out, as the picker leaves them), both sorted by
//   their order text, a row for each department under the root, every user counted
//   into its department and the counts written into the department rows; the widget
//   then goes;
// - the opening (BM_BareWindowAndCopy beside BM_OpenSharePicker): that copy and tree,
//   and a plain window of the widgets the open picker has (the frame, the six buttons,
//   the two line edits in their boxes, the three lists with their scroll bars), laid
//   out, with the two lists that show painted (the tree's first screen of department
//   rows, name and count, and the empty list beside it) into pictures of their sizes,
//   as the picker's lists paint theirs; the window is not shown (nor is the picker's)
//   and goes again.
// The earlier floors (bare vectors, a window of plain widgets drawing nothing) did
// less than the picker: the figures below stood beside them.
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
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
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

// The floor's tree: the records and the rows the tree shows.
struct PlainTree {
  struct Row {
    const Part* part;
    QString count;
  };
  std::vector<std::unique_ptr<Part>> parts;
  std::vector<std::unique_ptr<User>> users;
  std::vector<Row> rows;
};

bool OutsideFolders(const CString& parentId) { return parentId != QLatin1String("-1") && parentId != QLatin1String("-3"); }

template <class Record>
void SortByOrderText(std::vector<std::unique_ptr<Record>>& records) {
  std::stable_sort(records.begin(), records.end(),
                   [](const std::unique_ptr<Record>& a, const std::unique_ptr<Record>& b) { return a->order.compare(b->order) < 0; });
}

void CopyIntoPlainTree(const CUTreeView& chart, PlainTree& tree) {
  for (const auto& group : chart.GetGroupArray())
    if (OutsideFolders(group->parentId)) tree.parts.push_back(std::make_unique<Part>(*group));
  for (const auto& user : chart.GetUserArray())
    if (OutsideFolders(user->partId) && user->info.contains(QLatin1Char('#'))) tree.users.push_back(std::make_unique<User>(*user));
  SortByOrderText(tree.parts);
  SortByOrderText(tree.users);
  QHash<QString, int> rowOf;
  for (const auto& part : tree.parts) {
    if (part->parentId != QLatin1String("0")) continue;
    rowOf.insert(part->id, static_cast<int>(tree.rows.size()));
    tree.rows.push_back({part.get(), QStringLiteral("0")});
  }
  QHash<QString, int> counts;
  for (const auto& user : tree.users) ++counts[user->partId];
  for (auto count = counts.constBegin(); count != counts.constEnd(); ++count) {
    const auto row = rowOf.constFind(count.key());
    if (row != rowOf.constEnd()) tree.rows[static_cast<size_t>(row.value())].count = QString::number(count.value());
  }
}

void BM_BareCopyIntoVectors(benchmark::State& state) {
  for (auto _ : state) {
    auto holder = std::make_unique<QWidget>(g_fixture->parent.GetWidget());
    holder->setGeometry(0, 0, 300, 400);
    PlainTree tree;
    CopyIntoPlainTree(g_fixture->chart, tree);
    benchmark::DoNotOptimize(tree.rows.data());
  }
}

// The tree's first screen: a row per department, its name and its count.
void PaintPlainTreeRows(const PlainTree& tree, QImage& picture) {
  constexpr int kRowHeight = 24;
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(QColor(0x33, 0x33, 0x33));
  const int shown = std::min(static_cast<int>(tree.rows.size()), picture.height() / kRowHeight + 1);
  for (int i = 0; i < shown; ++i) {
    const PlainTree::Row& row = tree.rows[static_cast<size_t>(i)];
    const QRect line(22, i * kRowHeight, picture.width() - 30, kRowHeight);
    painter.drawText(line, Qt::AlignVCenter | Qt::TextSingleLine, row.part->name);
    painter.drawText(line, Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, row.count);
  }
}

// A list area and its scroll bar, as the picker's lists are two plain widgets.
QWidget* PlainListArea(QWidget* parent, const QRect& place) {
  auto* area = new QWidget(parent);
  area->setGeometry(place);
  (new QWidget(area))->setGeometry(0, 0, place.width() - 14, place.height());
  (new QWidget(area))->setGeometry(place.width() - 14, 0, 14, place.height());
  return area;
}

QLineEdit* PlainEditInBox(QWidget* parent, const QRect& box) {
  auto* frame = new QWidget(parent);
  frame->setGeometry(box);
  auto* edit = new QLineEdit(frame);
  edit->setGeometry(5, 5, box.width() - 10, box.height() - 11);
  return edit;
}

// The window of the open picker in plain widgets, at the places the picker puts them.
std::unique_ptr<QWidget> PlainPickerWindow() {
  auto window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
  window->resize(600, 500);
  auto* frame = new QWidget(window.get());
  frame->setGeometry(1, 1, 598, 498);
  (new QPushButton(frame))->setGeometry(571, 7, 20, 20);
  const char16_t* answers[3] = {u"확인", u"취소", u"초기화"};
  for (int i = 0; i < 3; ++i) (new QPushButton(QString::fromUtf16(answers[i]), frame))->setGeometry(199 + 70 * i, 458, 60, 30);
  (new QPushButton(frame))->setGeometry(571, 86, 18, 18);
  PlainEditInBox(frame, QRect(85, 82, 302, 26))->setPlaceholderText(QStringLiteral(u"이름 검색"));
  (new QPushButton(QStringLiteral(u"검색"), frame))->setGeometry(387, 82, 71, 30);
  PlainEditInBox(frame, QRect(10, 82, 70, 26));
  PlainListArea(frame, QRect(0, 113, 438, 334));
  PlainListArea(frame, QRect(439, 113, 159, 334));
  PlainListArea(frame, QRect(0, 78, 438, 369))->hide();
  return window;
}

// The bare floor of the whole opening: the copy into the plain tree, and the picker's
// widgets in a plain window with the two lists that show painted once.
void BM_BareWindowAndCopy(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<QWidget> window = PlainPickerWindow();
    PlainTree tree;
    CopyIntoPlainTree(g_fixture->chart, tree);
    QImage treePicture(424, 334, QImage::Format_ARGB32_Premultiplied);
    PaintPlainTreeRows(tree, treePicture);
    QImage chosenPicture(145, 334, QImage::Format_ARGB32_Premultiplied);
    chosenPicture.fill(Qt::white);
    benchmark::DoNotOptimize(treePicture.bits());
    benchmark::DoNotOptimize(chosenPicture.bits());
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
