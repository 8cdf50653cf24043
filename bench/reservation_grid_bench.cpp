// The reservation status grid filled from a reply of 200 weekly bookings over 26
// weeks: the 17-field lines through the grid's row model (expanded by weekday, merged
// by room and day, sorted once) into the grid and its first paint, beside the same
// lines split, expanded and merged into the same 19-cell rows of a bare list, sorted
// and painted once with the same lines, blocks and date a row.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <algorithm>
#include <map>
#include <vector>

#include "reservation/conference_status_list.h"
#include "reservation/reserve_grid_page.h"
#include "reservation/status_rows.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr int kBookings = 200;
constexpr int kWidth = 800;
constexpr int kPage = 600;

// "ROW\t" and the 17 fields of booking i: weekly on one weekday, 26 weeks from a Monday.
CStringArray ReplyLines() {
  CStringArray lines;
  const QDate first(2027, 1, 4);
  for (int i = 0; i < kBookings; ++i) {
    const QString start = first.toString("yyyyMMdd") + QStringLiteral("%1%2").arg(8 + i % 11, 2, 10, QChar('0')).arg((i % 2) * 30, 2, 10, QChar('0'));
    const QString end = first.addDays(26 * 7 - 1).toString("yyyyMMdd") + QStringLiteral("%1%2").arg(9 + i % 11, 2, 10, QChar('0')).arg((i % 2) * 30, 2, 10, QChar('0'));
    lines << QStringLiteral("ROW\tR301\tA\tRoom\t%1|%2\t%3\t\tY\t\t\tsubject %4\tkimms\\Kim\tkimms\\Kim\tlee\\Lee\t1\t\t0\tRSV%4")
                 .arg(start)
                 .arg(1 << (i % 5))
                 .arg(end)
                 .arg(i);
  }
  lines << "OK";
  return lines;
}

// The bare list: the same 34-pixel rows with the day's label, the axis lines and the
// blocks, drawn straight.
class BareStatusList : public CUListCtrl {
 public:
  int GetRowHeight(CDC*, int) override { return 34; }
  int DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom, BOOL, BOOL,
              BOOL) override {
    const int gridLeft = 73, gridRight = left + width - 24, w = (gridRight - gridLeft) / 13;
    CRect date(left, top + 10, left + 72, top + 26);
    dc->DrawText(GetItemText(row, kStatusStart).mid(4, 4), &date, DT_LEFT | DT_SINGLELINE);
    CPen* previous = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, RGB(221, 221, 221)));
    for (int j = 1; j <= 12; ++j) {
      dc->MoveTo(gridLeft + j * w, top);
      dc->LineTo(gridLeft + j * w, bottom - 1);
    }
    dc->SelectObject(previous);
    const CStringArray starts = GetItemText(row, kStatusStart).split(','), ends = GetItemText(row, kStatusEnd).split(',');
    for (int k = 0; k < starts.size() && k < ends.size(); ++k) {
      const CRect block(TimeToX(starts[k], w, CString()) + 75, top + 8, TimeToX(ends[k], w, CString()) + 72, bottom - 9);
      dc->FillRect(&block, GETSINGLE(CGdiMgr).GetBrush(1, RGB(0x5E, 0x97, 0xCD)));
    }
    return 34;
  }
};

struct Parent {
  CWnd window;
  Parent() {
    window.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, kWidth, kPage), nullptr, 0);
  }
  ~Parent() { window.DestroyWindow(); }
};

void BM_StatusGridFill(benchmark::State& state) {
  Parent parent;
  CConferenceStatusList list;
  list.CreateList(CRect(0, 0, kWidth, kPage), &parent.window, 1, RGB(255, 255, 255), "scrollbar_alpha.png", TRUE);
  list.OnInitialUpdate();
  const CStringArray lines = ReplyLines();
  for (auto _ : state) {
    StatusRowTable table;
    for (const ReserveReplyRow& row : ParseReserveRows(lines, 17)) table.AddReservation(CReserveGridPage::GridTexts(row.fields));
    table.SortByDate();
    list.SetRows(table.Rows());
    benchmark::DoNotOptimize(list.redraw());
  }
  state.counters["rows"] = list.GetRowCount();
  list.DestroyWindow();
}

void BM_BareStatusRows(benchmark::State& state) {
  Parent parent;
  BareStatusList list;
  list.Create("bench", CRect(0, 0, kWidth, kPage), &parent.window, 1, RGB(255, 255, 255), "scrollbar_alpha.png", TRUE,
              FALSE, FALSE, FALSE, 16);
  const CStringArray lines = ReplyLines();
  for (auto _ : state) {
    std::map<CString, CStringArray> days;  // by day: the 19 cells
    for (const CString& line : lines) {
      const CStringArray f = line.split('\t');
      if (f.size() != 18) continue;
      const CStringArray start = f[4].split('|');
      const QDate first = QDate::fromString(start[0].left(8), "yyyyMMdd"), last = QDate::fromString(f[5].left(8), "yyyyMMdd");
      const int mask = start.size() > 1 ? start[1].toInt() : 31;
      for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (d.dayOfWeek() > 6 || (mask & (1 << (d.dayOfWeek() - 1))) == 0) continue;
        const CString key = d.toString("yyyyMMdd");
        CStringArray& row = days[key];
        if (row.isEmpty()) {
          row = f.mid(1, 17);
          row.insert(15, CString());
          row << CString();
          row[kStatusStart] = key + start[0].mid(8, 4);
          row[kStatusEnd] = key + f[5].mid(8, 4);
        } else {
          row[kStatusStart] += "," + key + start[0].mid(8, 4);
          row[kStatusEnd] += "," + key + f[5].mid(8, 4);
        }
      }
    }
    list.ClearAllItems(FALSE);
    for (const auto& [key, row] : days) list.AddRowCells(-1, row);
    benchmark::DoNotOptimize(list.redraw());
  }
  state.counters["rows"] = list.GetRowCount();
  list.DestroyWindow();
}

}  // namespace

BENCHMARK(BM_StatusGridFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareStatusRows)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
