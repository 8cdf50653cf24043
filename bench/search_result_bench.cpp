// The first-generation search result list filled with 1,000 cached users: the rows
// added (each from the user's record by the SEARCH layout, one per id), their texts
// measured, sorted by the owner's sort key (column 14) and the first page painted at
// 800 x 600. Beside it the bare floor: the same sixteen-cell rows in a bare list, the
// layout's texts measured in the same fonts, the same stable sort, and the visible rows
// painted as text lines, each with the same 40 x 40 picture.
//
//
// The second-generation list offered 2,000 cached users with a keyword half of them
// hold (the rows made for the 1,000 that do, the first 800 x 600 painted), beside the
// same 2,000 records tested for the keyword over the same nine pieces, the 1,000 kept
// as thirteen-cell rows of a bare list, the visible rows painted as text lines with
// the same 40 x 40 picture. The floor also does two things the list must do and it
// once skipped: it takes each offered id's record from the cache (the list is given
// ids), and asks whether each kept user's details are public (a row shows "****"
// otherwise).
//
// Both sides run with the heap the program sets up at its start (every block of a
// quarter megabyte or more mapped alone and given back when freed), so each new list's
// two 800 x 600 pictures are fresh pages on both, as in the program. Without it the
// heap's layout decided it: the first-generation list's pictures were given back at
// the end of each pass and faulted in again on the next (about 1,200 page faults a
// pass, a quarter of its time in the kernel: perf, 10.9 ms against 7.2 ms, 1.5x),
// the floor's stayed in the heap and were reused (20 a pass).
//
// Figures with it (release, load 60-80, three runs): first generation 11.6, 11.4 and
// 10.8 ms against 10.6, 10.2 and 10.5 ms (1.03-1.12x); second 9.26, 9.73 and 9.66 ms
// against 8.69, 8.75 and 8.09 ms (1.07-1.19x).
//
// Earlier figures (release, load 30-32, medians of 5 interleaved): 6.62 ms against 6.02 ms for
// the bare rows (1.1x). Before the list kept its rows' ids in a set, the one-row-per-id
// look read every row's id cell under the row lock for each added user: 31.1 ms
// against 6.4 ms (4.9x), two thirds of it that look. Second generation (load 40,
// medians of 5 interleaved): 6.38 ms against 3.61 ms (1.8x); before, the same id look
// (51.5 against 3.5 ms, 15x), then every record split into copies of its 25 pieces
// and every row measured on each pass (8.6 against 3.9 ms, 2.2x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "bench/offline_bench_support.h"
#include "common/site_values.h"
#include "platform/draw/dc.h"
#include "platform/draw/memory_dc.h"
#include "platform/heap_release.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/gdi_mgr.h"
#include "users/pickers/search_result.h"
#include "users/pickers/search_result2.h"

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

constexpr int kUsers2 = 2000;

// Every second user holds the keyword "찾음" in his duty piece.
User BenchUser2(int i) {
  User user;
  user.id = QStringLiteral("v%1").arg(i, 4, 10, QLatin1Char('0'));
  QStringList pieces{QStringLiteral(u"사용자%1").arg(i), QStringLiteral(u"사원"), QStringLiteral(u"개발%1팀").arg(i % 30),
                     QStringLiteral("02-3456-%1").arg(i), QString(), QStringLiteral("010-2000-%1").arg(i)};
  while (pieces.size() < 25) pieces << QString();
  pieces[10] = i % 2 == 0 ? QStringLiteral(u"찾음 업무") : QStringLiteral(u"업무");
  pieces[22] = QStringLiteral("345%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
  user.info = pieces.join('#');
  user.partId = QStringLiteral("D%1").arg(i % 30);
  user.tooltip = pieces[0];
  return user;
}

const CString kKeyword2 = QStringLiteral(u"찾음");

// The bare second-generation list: thirteen cells a row, the picture and two lines.
class BareSearchList2 : public BareSearchList {
 public:
  int GetRowHeight(CDC*, int) override { return 78; }
};

struct Fixture {
  CWnd parent;
  std::vector<User> users;
  std::vector<User> users2;
  Fixture() {
    parent.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, kWidth, kHeight), nullptr, 0);
    for (int i = 0; i < kUsers; ++i) {
      users.push_back(BenchUser(i));
      CDBEmulator::GetInstance().Directory().PutUser(users.back());
    }
    for (int i = 0; i < kUsers2; ++i) {
      users2.push_back(BenchUser2(i));
      CDBEmulator::GetInstance().Directory().PutUser(users2.back());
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

void BM_SearchResult2Fill(benchmark::State& state) {
  for (auto _ : state) {
    CSearchResult2 list;
    list.CreateResultList(CRect(0, 0, kWidth, kHeight), &g_fixture->parent, 1, FALSE);
    list.MoveWindow(0, 0, kWidth, kHeight);
    list.OnInitialUpdate();
    list.SetSearchKeyword(kKeyword2);
    for (const User& user : g_fixture->users2)
      list.AddUserRow(user.id, user.info.section(QLatin1Char('#'), 0, 1), user.tooltip, "", "", kKeyword2);
    list.redraw();
    if (list.GetRowCount() != kUsers2 / 2) state.SkipWithError("not half of the users listed");
    state.counters["rows drawn"] = list.GetLastVisibleRow() - list.GetFirstVisibleRow() + 1;
    list.DestroyWindow();
  }
}

void BM_BareSearchRows2(benchmark::State& state) {
  for (auto _ : state) {
    BareSearchList2 list;
    list.Create("bench", CRect(0, 0, kWidth, kHeight), &g_fixture->parent, 1, RGB(255, 255, 255), CString(), TRUE,
                FALSE, FALSE, TRUE, 16);
    list.MoveWindow(0, 0, kWidth, kHeight);
    list.picture.fill(Qt::gray);
    for (const User& offered : g_fixture->users2) {
      const User* found = CDBEmulator::GetInstance().FindUser(offered.id);
      if (found == nullptr) continue;
      const User& user = *found;
      const QStringList parts = user.info.split(QLatin1Char('#'));
      bool held = false;
      for (int piece : {0, 1, 2, 10, 5, 22, 23, 24, 12}) held = held || parts.value(piece).contains(kKeyword2);
      if (!held) continue;
      const bool open = CDBEmulator::GetInstance().GetUserInfoPublic(user.id) != 0;
      CStringArray cells(13);
      cells[0] = user.id;
      cells[1] = parts.value(0) + "#" + parts.value(1);
      cells[2] = user.tooltip;
      cells[5] = open ? parts.value(2) : CString("****");
      cells[6] = open ? parts.value(1) : CString("****");
      cells[7] = open ? parts.value(22) + "," + parts.value(23) + "," + parts.value(24) : CString("****");
      cells[8] = open ? parts.value(5) : CString("****");
      cells[10] = user.info;
      cells[12] = user.partId;
      list.AddRowCells(-1, cells);
    }
    list.redraw();
    state.counters["rows drawn"] = list.GetLastVisibleRow() - list.GetFirstVisibleRow() + 1;
    list.DestroyWindow();
  }
}

BENCHMARK(BM_SearchResultFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchResult2Fill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSearchRows2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSearchRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The heap as the program sets it up, for both sides (see the opening comment).
  qv::SetUpHeapForFewThreads();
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
