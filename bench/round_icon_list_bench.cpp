// The round-icon list with 1,000 entries (500 users, 500 files) painted until its flow
// has settled (the end hook's follow-up included), beside a plain flow of the same
// entries painted with QPainter into an image of the list's size: each entry from the
// top measured (its label, and a file's size text) and placed in 34-pixel lines, left
// to right, until the lines pass the view (the entries further down each counted as a
// line of their own for the scroll range, as the list counts them until its flow
// reaches them), and every entry in view drawn as the list draws it: the capsule's
// three skin pieces, a user's photo and label, a file's type icon, name, size and
// download button, each text cut to its box with an ellipsis. The bare owner-drawn
// list painting 1,000 one-cell rows once stays beside them. Every side then runs what
// its paint posted. The skin images come from the built program folder.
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
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "bench/bare_text_list.h"
#include "common/file_types.h"
#include "common/site_values.h"
#include "common/user_folders.h"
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

// ---- the plain flow ----

struct PlainEntry {
  bool file = false;
  QString label;
  QString size;  // a file's size text
};

// The pictures and the font the list draws with, read once as the list reads them.
struct PlainFlowLook {
  QImage capsule[3];
  QImage photo;
  QImage download;
  QImage fileIcon;
  QFont font;
  PlainFlowLook() {
    const char* pieces[3] = {"img_profile24_bg_left.png", "img_profile24_bg_middle.png", "img_profile24_bg_right.png"};
    for (int i = 0; i < 3; ++i) capsule[i] = QImage(GetSkinImagePath(QLatin1String(pieces[i])));
    photo = QImage(GetSkinImagePath(QStringLiteral("img_profile24.png")));
    const QImage strip(GetSkinImagePath(QStringLiteral("btn_circle_download.png")));
    download = strip.copy(0, 0, strip.width() / 4, strip.height());
    fileIcon = GetFileTypeIcon(QStringLiteral("report.pdf"));
    font = GETSINGLE(CGdiMgr).GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x20,
                                      qv::SiteValues().Get(&SiteEditionValues::defaultFontFace))->ToQFont();
  }
};

class PlainFlow {
 public:
  static constexpr int kLine = 34;
  static constexpr int kDrawnBelow = 150;
  PlainFlow(std::vector<PlainEntry> entries, const PlainFlowLook& look) : entries_(std::move(entries)), look_(look) {}

  // Lays the entries out from the top and paints those in view; returns the content height.
  int Paint(QImage& picture) {
    const int width = picture.width() - 14;  // the scroll bar's column
    const int bottom = picture.height() + kDrawnBelow;
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(look_.font);
    const QFontMetrics metrics(look_.font);
    int x = 0;
    int top = 0;
    size_t placed = 0;
    for (; placed < entries_.size() && top <= bottom; ++placed) {
      const PlainEntry& entry = entries_[placed];
      const int extra = entry.file ? metrics.horizontalAdvance(entry.size) + 100 : 100;
      const int entryWidth = std::min(metrics.horizontalAdvance(entry.label) + extra, width - 10);
      if (x > 0 && x + entryWidth >= width) {
        x = 0;
        top += kLine;
      }
      const QRect rect(x, top, entryWidth, kLine);
      if (top <= bottom) DrawEntry(painter, metrics, entry, rect);
      x += entryWidth;
    }
    return top + kLine + static_cast<int>(entries_.size() - placed) * kLine;
  }

 private:
  void Text(QPainter& painter, const QFontMetrics& metrics, const QString& text, const QRect& box, QColor colour,
            Qt::Alignment align) {
    painter.setPen(colour);
    painter.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine, metrics.elidedText(text, Qt::ElideRight, box.width()));
  }
  void DrawEntry(QPainter& painter, const QFontMetrics& metrics, const PlainEntry& entry, const QRect& rect) {
    const int leftWidth = look_.capsule[0].width();
    const int rightWidth = look_.capsule[2].width();
    const int middle = rect.width() - leftWidth - rightWidth - 24;
    const int x = rect.left() + 5;
    const int y = rect.top() + 5;
    const int height = look_.capsule[0].height();
    painter.drawImage(QRect(x, y, leftWidth, height), look_.capsule[0]);
    if (middle > 0)
      painter.drawImage(QRect(x + leftWidth, y, middle, height), look_.capsule[1],
                        QRect(2, 0, std::max(look_.capsule[1].width() - 4, 1), look_.capsule[1].height()));
    painter.drawImage(QRect(x + leftWidth + middle - 1, y, rightWidth, height), look_.capsule[2]);
    const QColor label(0x33, 0x33, 0x33);
    if (entry.file) {
      Text(painter, metrics, entry.label, QRect(rect.left() + 35, rect.top() + 13, rect.width() - 115, 14), label,
           Qt::AlignLeft);
      Text(painter, metrics, entry.size, QRect(rect.right() - 100, rect.top() + 13, 60, 14), QColor(0x99, 0x99, 0x99),
           Qt::AlignRight);
      painter.drawImage(QRect(rect.left() + 10, rect.top() + 8, 24, 24), look_.fileIcon);
      painter.drawImage(QPoint(rect.right() - 32, rect.top() + 10), look_.download);
    } else {
      Text(painter, metrics, entry.label, QRect(rect.left() + 35, rect.top() + 13, rect.width() - 70, 14), label,
           Qt::AlignLeft);
      painter.drawImage(QPoint(rect.left() + 10, rect.top() + 8), look_.photo);
    }
  }
  std::vector<PlainEntry> entries_;
  const PlainFlowLook& look_;
};

void BM_PlainFlowOfTheSameEntries(benchmark::State& state) {
  const PlainFlowLook look;
  std::vector<PlainEntry> entries;
  for (int i = 0; i < kEntries / 2; ++i) {
    entries.push_back({false, QStringLiteral("Kim Minjun %1").arg(i), QString()});
    entries.push_back({true, QStringLiteral("report%1.pdf").arg(i), CURoundIconList::FormatFileSize(QString::number(1000 * i + 17))});
  }
  PlainFlow flow(std::move(entries), look);
  QImage picture(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    benchmark::DoNotOptimize(flow.Paint(picture));
    QCoreApplication::processEvents();
  }
}

BENCHMARK(BM_RoundIconListSettledPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFlowOfTheSameEntries)->Unit(benchmark::kMillisecond);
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
