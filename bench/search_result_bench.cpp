// The first-generation search result list filled with 1,000 cached users: the rows
// added (each from the user's record by the SEARCH layout, one per id), their texts
// measured, sorted by the owner's sort key (column 14) and the first page painted at
// 800 x 600. Beside it the bare floor: the same sixteen-cell rows in a bare list, the
// layout's texts measured in the same fonts, the same stable sort, and the visible rows
// painted as text lines, each with the same 40 x 40 picture.
//
// Figures (release, load 30-32, medians of 5 interleaved): 6.62 ms against 6.02 ms for
// the bare rows (1.1x). Before the list kept its rows' ids in a set, the one-row-per-id
// look read every row's id cell under the row lock for each added user: 31.1 ms
// against 6.4 ms (4.9x), two thirds of it that look.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "bench/offline_bench_support.h"
#include "common/site_values.h"
#include "platform/draw/dc.h"
#include "platform/draw/memory_dc.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/gdi_mgr.h"
#include "users/pickers/search_result.h"

namespace {

constexpr int kUsers = 1000;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kRowHeight = 50;

CUFont* Font(int size, int weight) {
  return GETSINGLE(CGdiMgr).GetFont(size, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0x20, "DejaVu Sans");
}

User BenchUser(int i) {
  User user;
  user.id = QStringLiteral("u%1").arg(i, 4, 10, QLatin1Char('0'));
  user.info = QStringLiteral(u"사용자%1#사원#개발%2팀#02-3456-%1#u%1@example.com#010-2000-%1").arg(i).arg(i % 30);
  user.tooltip = user.info.section(QLatin1Char('#'), 0, 2);
  user.status = QString::number(i % 6);
  return user;
}

CString SortKey(int i) { return QString::number((i * 7919) % kUsers); }

// The bare list: sixteen cells a row, the picture and the two layout lines drawn as
// plain text.
class BareSearchList : public CUListCtrl {
 public:
  QImage picture{40, 40, QImage::Format_ARGB32};
  int GetRowHeight(CDC*, int) override { return kRowHeight; }
  int DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom, BOOL, BOOL,
              BOOL) override {
    dc->FillSolidRect(CRect(left, top, left + width, bottom), RGB(255, 255, 255));
    dc->DrawQImage(CRect(left + 10, top + 5, left + 50, top + 45), picture, picture.rect());
    CRect first(left + 60, top + 6, left + width - 10, top + 24);
    CFont* previous = dc->SelectObject(Font(16, 700));
    dc->DrawText(GetItemText(row, 0) + " " + GetItemText(row, 1), &first, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    CRect second(left + 60, top + 28, left + width - 10, top + 46);
    dc->SelectObject(Font(14, 400));
    dc->DrawText(GetItemText(row, 2), &second, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(previous);
    return bottom - top;
  }
};

struct Fixture {
  CWnd parent;
  std::vector<User> users;
  Fixture() {
    parent.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, kWidth, kHeight), nullptr, 0);
    for (int i = 0; i < kUsers; ++i) {
      users.push_back(BenchUser(i));
      CDBEmulator::GetInstance().Directory().PutUser(users.back());
    }
  }
  ~Fixture() { parent.DestroyWindow(); }
};

Fixture* g_fixture = nullptr;

void BM_SearchResultFill(benchmark::State& state) {
  for (auto _ : state) {
    CSearchResult list;
    list.CreateResultList(CRect(0, 0, kWidth, kHeight), &g_fixture->parent, 1, FALSE);
    list.MoveWindow(0, 0, kWidth, kHeight);
    list.OnInitialUpdate();
    for (int i = 0; i < kUsers; ++i) list.AddUserRow(g_fixture->users[static_cast<size_t>(i)], SortKey(i));
    list.MeasureRowTexts();
    list.Sort(CSearchResult::kSortKey, FALSE);
    list.redraw();
    state.counters["rows drawn"] = list.GetLastVisibleRow() - list.GetFirstVisibleRow() + 1;
    list.DestroyWindow();
  }
}

void BM_BareSearchRows(benchmark::State& state) {
  for (auto _ : state) {
    BareSearchList list;
    list.Create("bench", CRect(0, 0, kWidth, kHeight), &g_fixture->parent, 1, RGB(255, 255, 255), CString(), TRUE,
                FALSE, FALSE, TRUE, 16);
    list.MoveWindow(0, 0, kWidth, kHeight);
    list.picture.fill(Qt::gray);
    CImageDC measuring(1, 1);
    CDC* dc = &measuring;
    for (int i = 0; i < kUsers; ++i) {
      const User& user = g_fixture->users[static_cast<size_t>(i)];
      const QStringList parts = user.info.split(QLatin1Char('#'));
      CStringArray cells(16);
      for (int c = 0; c < 9 && c < parts.size(); ++c) cells[c] = parts[c];
      cells[3] = user.id;
      cells[9] = user.tooltip;
      cells[12] = user.info;
      cells[13] = "0";
      cells[14] = SortKey(i);
      ULRow* row = list.AddRowCells(-1, cells);
      // The three layout texts measured in their fonts, kept as the real list keeps them.
      const int fonts[] = {16, 16, 14};
      for (int c = 0; c < 3 && dc != nullptr; ++c) {
        CFont* previous = dc->SelectObject(Font(fonts[c], c < 2 ? 700 : 400));
        const CSize size = dc->GetTextExtent(cells[c]);
        dc->SelectObject(previous);
        (*row)[static_cast<size_t>(c)]->value1 = static_cast<int>(size.cx);
        (*row)[static_cast<size_t>(c)]->value2 = static_cast<int>(size.cy);
      }
    }
    list.Sort(14, FALSE);
    list.redraw();
    state.counters["rows drawn"] = list.GetLastVisibleRow() - list.GetFirstVisibleRow() + 1;
    list.DestroyWindow();
  }
}

BENCHMARK(BM_SearchResultFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSearchRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir data;
  benchsupport::UseBuildProgramFolder(argv[0], data);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchsupport::SignInOffline();
  Fixture fixture;
  g_fixture = &fixture;
  benchmark::RunSpecifiedBenchmarks();
  g_fixture = nullptr;
  benchmark::Shutdown();
  return 0;
}
