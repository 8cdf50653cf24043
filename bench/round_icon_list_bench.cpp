// The round-icon list with 1,000 entries (500 users, 500 files) painted until its flow
// has settled (the end hook's follow-up included), beside the bare owner-drawn list
// painting 1,000 one-cell rows once. Both sides then run what their paint posted.
// The skin images (capsules, photo, buttons) come from the built program folder.
//
// Closing note (release build, 5-7 interleaved repetitions on the shared build machine
// under a load of 20-30, CPU-time medians): with the skin, 1.5 ms beside 0.55 ms for the
// base list, about 2.8 times (it was 2.7 ms beside 0.44 ms, about 6 times: two passes
// each drawing the entries 150 pixels below the view too); without the skin images
// about 1.8 times. The rest is the entries' texts: every label and size is measured for
// its ellipsis and drawn with its own shaping, two texts per file against one per base
// row, and the view holds about twice the base's rows (two or three capsules a line).
// Later (load 24, three repetitions, CPU medians): the settled paint 1.11-1.20 ms, the
// repaint of a settled flow 0.93 ms, the base 0.27-0.34 ms; a profile of the repaint
// gives the labels' text about a third of it, the capsule and photo pictures a sixth,
// the window system's paint of the widgets a sixth, the walk over every row's height
// for the range a twentieth.
// With each entry's finished picture kept and copied while its look and neighbours
// stay the same (CPU medians of five repetitions, three runs interleaved with the
// build without it, twice; load 10-14): the settled paint 0.47-0.51 ms beside
// 0.22-0.27 ms for the base list, 1.9-2.2 times (at load 20-27: 1.8-2.1 times);
// without it 0.98-1.08 ms, 4.1-4.6 times. The repaint 0.29-0.31 ms, 1.1-1.4 times
// (drawing every entry anew, Repaint/0: 0.78-0.86 ms, about 3.4 times; the build
// without: 0.77-0.79 ms).
// All 30 entries in view are copied ("copied" and "drawn" count the last paint).
// Left in the repaint: the walk over every row's height (a locked array and three
// pointers a row, twice a paint) about a fifth, the window system's paint of the
// widgets a fifth, the paint's own image and background a tenth, the copies a
// tenth; in the settled paint also the scroll bar's repaint, about a seventh, as
// resetting every entry's line moves its range twice an iteration, and two more
// walks over the heights.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include "bench/bare_text_list.h"
#include "notes/lists/round_icon_list.h"

namespace {

constexpr int kEntries = 1000;
constexpr int kWidth = 600;
constexpr int kHeight = 400;

struct Host {
  CWnd parent;
  Host() {
    parent.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, kWidth, kHeight), nullptr, 0);
  }
  ~Host() { parent.DestroyWindow(); }
};

void BM_RoundIconListSettledPaint(benchmark::State& state) {
  Host host;
  CURoundIconList list;
  list.Create("bench", CRect(0, 0, kWidth, kHeight), &host.parent, 1, RGB(255, 255, 255), "scrollbar_white.png", TRUE,
              FALSE, FALSE, FALSE, 16);
  list.OnInitialUpdate();
  for (int i = 0; i < kEntries / 2; ++i) {
    list.AddEntry(QStringLiteral("user%1").arg(i), QStringLiteral("Kim Minjun %1").arg(i), 1, i % 7 == 0, -1, 0);
    list.AddFileEntry(QStringLiteral("/nowhere/report%1.pdf").arg(i), QStringLiteral("report%1.pdf").arg(i),
                      QString::number(1000 * i + 17), "key", 0, "", "", "");
  }
  const int passesBefore = list.CountPasses();
  for (auto _ : state) {
    for (int row = 0; row < list.GetRowCount(); ++row) list.GetCell(row, 0)->value1 = 0;
    // The pass lays the entries out; its posted follow-up settles the content height.
    benchmark::DoNotOptimize(list.redraw());
    QCoreApplication::processEvents();
  }
  state.counters["passes"] = benchmark::Counter(list.CountPasses() - passesBefore, benchmark::Counter::kAvgIterations);
  state.counters["copied"] = list.EntryPictures().CopiedLastPaint();
  state.counters["drawn"] = list.EntryPictures().DrawnLastPaint();
  list.DestroyWindow();
}

// The same list painted again with its flow settled: what drawing the entries costs,
// without laying them out anew and moving the scroll range each time. The argument
// 0 draws every entry anew instead of copying its kept picture.
void BM_RoundIconListRepaint(benchmark::State& state) {
  Host host;
  CURoundIconList list;
  list.Create("bench", CRect(0, 0, kWidth, kHeight), &host.parent, 1, RGB(255, 255, 255), "scrollbar_white.png", TRUE,
              FALSE, FALSE, FALSE, 16);
  list.OnInitialUpdate();
  list.SetEntryPicturesKept(state.range(0) != 0 ? TRUE : FALSE);
  for (int i = 0; i < kEntries / 2; ++i) {
    list.AddEntry(QStringLiteral("user%1").arg(i), QStringLiteral("Kim Minjun %1").arg(i), 1, i % 7 == 0, -1, 0);
    list.AddFileEntry(QStringLiteral("/nowhere/report%1.pdf").arg(i), QStringLiteral("report%1.pdf").arg(i),
                      QString::number(1000 * i + 17), "key", 0, "", "", "");
  }
  list.redraw();
  QCoreApplication::processEvents();
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.redraw());
    QCoreApplication::processEvents();
  }
  state.counters["copied"] = list.EntryPictures().CopiedLastPaint();
  state.counters["drawn"] = list.EntryPictures().DrawnLastPaint();
  list.DestroyWindow();
}

void BM_BaseListOneCellRows(benchmark::State& state) {
  Host host;
  BareTextList<34> list;
  list.Create("bench", CRect(0, 0, kWidth, kHeight), &host.parent, 1, RGB(255, 255, 255), "scrollbar_white.png", TRUE,
              FALSE, FALSE, FALSE, 16);
  for (int i = 0; i < kEntries; ++i) list.AddRow(-1, 1, QStringLiteral("Kim Minjun %1").arg(i).utf16());
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.redraw());
    QCoreApplication::processEvents();
  }
  list.DestroyWindow();
}

BENCHMARK(BM_RoundIconListSettledPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundIconListRepaint)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaseListOneCellRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The skin of the built client, whichever folder the benchmark is started from.
  if (qEnvironmentVariableIsEmpty("QV_PROGRAM_DIR")) {
    const QString program = QDir(QString::fromLocal8Bit(argv[0])).absoluteFilePath("../../bin/");
    qputenv("QV_PROGRAM_DIR", QDir::cleanPath(program).toUtf8() + "/");
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
