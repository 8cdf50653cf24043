// The owner-drawn list with 100,000 two-line text rows: one painting pass over a full
// 800-pixel page at the top, the middle and the end (measuring every row, and with
// the heights kept), beside drawing the same visible
// texts with a bare QPainter into an image; rows added by a worker while passes run
// back to back, with the longest gap the user-interface thread saw between two of its
// turns, beside a plain list doing the same: the worker makes each row (a vector of
// cells) of its text and
// appends it to a vector under a mutex, asking for a pass every 1,000 rows, while the
// user-interface thread keeps painting it (under the lock only the count is read and
// the texts of the rows in view copied; they are then drawn, two lines a row, into an
// image of the page, the content height following the count). Both run on the heap
// as the program sets it up, except that its freed pages are kept between rounds:
// given back, a round's time holds the page faults of growing the heap again, and
// which side pays them depends on where the other side's rounds left their last block.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/bare_text_list.h"
#include "platform/heap_release.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr int kRows = 100000;
constexpr int kRowHeight = 46;  // two lines of 20 pixels and the layer's 3-pixel gap, plus 3
constexpr int kPage = 800;
constexpr int kWidth = 600;
constexpr int kKeptHeapBytes = 1 << 30;  // more than both sides' rows

QString RowText(int i) {
  return QStringLiteral("Kim Minjun %1: the meeting moved to three\nplease bring the draft www.example.co.kr").arg(i);
}

using BenchList = BareTextList<kRowHeight>;

struct Fixture {
  CWnd parent;
  BenchList list;
  explicit Fixture(int rows, BOOL keepHeights = FALSE) {
    parent.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, kWidth + 14, kPage), nullptr, 0);
    list.Create("bench", CRect(0, 0, kWidth + 14, kPage), &parent, 1, RGB(255, 255, 255), "scrollbar_white.png",
                TRUE, FALSE, FALSE, FALSE, 16);
    list.MoveWindow(0, 0, kWidth + 14, kPage);
    list.KeepRowHeights(keepHeights);
    for (int i = 0; i < rows; ++i) list.AddRow(-1, 1, RowText(i).utf16());
    list.redraw();
  }
  ~Fixture() {
    list.DestroyWindow();
    parent.DestroyWindow();
  }
};

Fixture* g_full = nullptr;
Fixture* g_kept = nullptr;  // the same rows, their heights kept

void PassOf(Fixture& f, benchmark::State& state, double where) {
  const int offset = static_cast<int>((static_cast<double>(kRows) * kRowHeight - kPage) * where);
  f.list.GetScrollView()->ScrollTo(0, offset);
  f.list.redraw();
  for (auto _ : state) benchmark::DoNotOptimize(f.list.redraw());
  state.counters["rows drawn"] = f.list.GetLastVisibleRow() - f.list.GetFirstVisibleRow() + 1;
}

void PassAt(benchmark::State& state, double where) { PassOf(*g_full, state, where); }
void KeptPassAt(benchmark::State& state, double where) { PassOf(*g_kept, state, where); }

void BM_PassAtTop(benchmark::State& state) { PassAt(state, 0.0); }
void BM_PassInTheMiddle(benchmark::State& state) { PassAt(state, 0.5); }
void BM_PassAtTheEnd(benchmark::State& state) { PassAt(state, 1.0); }
void BM_KeptHeightsPassAtTop(benchmark::State& state) { KeptPassAt(state, 0.0); }
void BM_KeptHeightsPassInTheMiddle(benchmark::State& state) { KeptPassAt(state, 0.5); }
void BM_KeptHeightsPassAtTheEnd(benchmark::State& state) { KeptPassAt(state, 1.0); }

// The same visible texts, two lines a row, drawn straight into an image.
void BM_BareQPainterPage(benchmark::State& state) {
  QImage image(kWidth, kPage, QImage::Format_ARGB32_Premultiplied);
  const QFont font = BareTextFont()->ToQFont();
  const int first = kRows / 2;
  const int count = kPage / kRowHeight + 1;
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    for (int i = 0; i < count; ++i) {
      const QStringList lines = RowText(first + i).split('\n');
      for (int l = 0; l < lines.size(); ++l) {
        painter.drawText(QRect(8, i * kRowHeight + 3 + l * 23, kWidth - 16, 20), Qt::TextSingleLine, lines[l]);
      }
    }
  }
}

// One round: a worker adds every row while the user-interface thread keeps painting;
// the longest gap the thread saw between two of its turns, and its passes.
struct RoundTurns {
  qint64 longestGap = 0;
  int passes = 0;
};

template <class Paint, class Add>
RoundTurns RunRound(Paint paint, Add add) {
  std::atomic<bool> done{false};
  QElapsedTimer clock;
  clock.start();
  std::thread worker([&] {
    for (int i = 0; i < kRows; ++i) add(i);
    done = true;
  });
  RoundTurns turns;
  qint64 last = clock.elapsed();
  while (!done) {
    paint();
    ++turns.passes;
    QCoreApplication::processEvents();
    const qint64 now = clock.elapsed();
    turns.longestGap = std::max(turns.longestGap, now - last);
    last = now;
  }
  worker.join();
  return turns;
}

const std::vector<QString>& WorkerTexts() {
  static const std::vector<QString> texts = [] {
    std::vector<QString> out;
    out.reserve(kRows);
    for (int i = 0; i < kRows; ++i) out.push_back(RowText(i));
    return out;
  }();
  return texts;
}

RoundTurns AddRowsWhilePainting(Fixture& f) {
  const std::vector<QString>& texts = WorkerTexts();
  return RunRound([&] { f.list.redraw(); },
                  [&](int i) {
                    f.list.AddRow(-1, 1, texts[static_cast<size_t>(i)].utf16());
                    if (i % 1000 == 0) f.list.RequestRedraw(FALSE);
                  });
}

// Each side runs one round untimed first: the first round of a process grows the
// heap that the later rounds of either side reuse.
void BM_AddRowFromWorkerWhilePainting(benchmark::State& state) {
  AddRowsWhilePainting(*std::make_unique<Fixture>(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<Fixture>(0);
    state.ResumeTiming();
    const RoundTurns turns = AddRowsWhilePainting(*f);
    state.PauseTiming();
    state.counters["longest UI gap ms"] = static_cast<double>(turns.longestGap);
    state.counters["passes"] = turns.passes;
    state.counters["rows/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
    f.reset();
    state.ResumeTiming();
  }
}

// The floor's list: rows of cells (here one text each), in a vector under a mutex.
class PlainList {
 public:
  using Row = std::vector<QString>;
  void Append(const char16_t* text) {
    auto row = std::make_unique<Row>(Row{QString::fromUtf16(text)});
    std::lock_guard<std::mutex> hold(lock_);
    rows_.push_back(std::move(row));
  }
  // One pass at the top: the rows in view copied under the lock, then drawn.
  int Paint(QImage& image, const QFont& font) {
    QStringList inView;
    int count = 0;
    {
      std::lock_guard<std::mutex> hold(lock_);
      count = static_cast<int>(rows_.size());
      for (int i = 0; i < std::min(count, kPage / kRowHeight + 1); ++i) inView << rows_[static_cast<size_t>(i)]->front();
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    for (int i = 0; i < inView.size(); ++i) {
      const QStringList lines = inView[i].split('\n');
      for (int l = 0; l < lines.size(); ++l) {
        painter.drawText(QRect(8, i * kRowHeight + 3 + l * 23, kWidth - 16, 20), Qt::TextSingleLine, lines[l]);
      }
    }
    return count * kRowHeight;  // the content height, for the scroll range
  }
  void RequestPass() { passWanted_ = true; }

 private:
  std::mutex lock_;
  std::vector<std::unique_ptr<Row>> rows_;
  std::atomic<bool> passWanted_{false};
};

void BM_PlainListAddRowFromWorkerWhilePainting(benchmark::State& state) {
  const std::vector<QString>& texts = WorkerTexts();
  QImage image(kWidth, kPage, QImage::Format_ARGB32_Premultiplied);
  const QFont font = BareTextFont()->ToQFont();
  auto round = [&](PlainList& list) {
    return RunRound([&] { benchmark::DoNotOptimize(list.Paint(image, font)); },
                    [&](int i) {
                      list.Append(reinterpret_cast<const char16_t*>(texts[static_cast<size_t>(i)].utf16()));
                      if (i % 1000 == 0) list.RequestPass();
                    });
  };
  {
    PlainList warm;
    round(warm);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<PlainList>();
    state.ResumeTiming();
    const RoundTurns turns = round(*list);
    state.PauseTiming();
    state.counters["longest UI gap ms"] = static_cast<double>(turns.longestGap);
    state.counters["passes"] = turns.passes;
    state.counters["rows/s"] = benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate);
    list.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_PassAtTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassInTheMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassAtTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptHeightsPassAtTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptHeightsPassInTheMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeptHeightsPassAtTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareQPainterPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddRowFromWorkerWhilePainting)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainListAddRowFromWorkerWhilePainting)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  qv::SetUpHeapForFewThreads();
  mallopt(M_TRIM_THRESHOLD, kKeptHeapBytes);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture full(kRows);
  Fixture kept(kRows, TRUE);
  g_full = &full;
  g_kept = &kept;
  benchmark::RunSpecifiedBenchmarks();
  g_full = nullptr;
  g_kept = nullptr;
  benchmark::Shutdown();
  return 0;
}
