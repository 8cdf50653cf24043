// The note tab over 50,000 received notes: from the refresh to the first painted page,
// and on to row 1,000 by the appends the list's last row asks for (the worker's path:
// the page's queries, the row texts and the posted redraws), beside the bare path of
// the same 50 pages: SelectMessages and one AddRow of fourteen cells per note into a
// plain list.
//
// Closing note (release build, three repetitions on the shared build machine while
// other builds ran): the tab reaches row 1,000 in a median of about 18.4 s beside
// 16.7 s for the bare pages, 1.10 times the bare cost (the target is 1.5 times).
// Both sides are dominated by the store's page query, about 0.33 s for each page of
// 20 over 50,000 notes, which grows with the offset.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "bare_text_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "net/signin_values.h"
#include "notes/box/sub_message_view.h"
#include "offline_bench_support.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "storage/scheme_version.h"

namespace {

constexpr int kNotes = 50000;
constexpr int kRowsWanted = 1000;

CString NoteDate(int i) {
  return QStringLiteral("2026%1").arg(1200000000LL + i) + QStringLiteral("0001");
}

void FillNotes() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  SetReservedSyncActive(true);  // a batch announces nothing
  store.Database().BeginTransaction();
  for (int i = 0; i < kNotes; ++i)
    store.InsertMessage(QStringLiteral("n%1").arg(i), i % 3 == 0 ? "park" : "lee", i % 3 == 0 ? "박지훈" : "이서연",
                        "개발팀", NoteDate(i), 0, QStringLiteral("회의 안내 %1").arg(i), "",
                        QStringLiteral("다음 주 회의 자료입니다 %1{RTF}rtf").arg(i), i % 5 == 0 ? "a.txt\\1" : "",
                        "kim\\김철수", "", "", 0, 0, 0, i % 2, 0);
  store.Database().EndTransaction();
  SetReservedSyncActive(false);
}

void PumpUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

struct Parent {
  CWnd window;
  Parent() {
    window.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, 480, 800), nullptr, 0);
  }
  ~Parent() { window.DestroyWindow(); }
};

void BM_NoteTabFirstPageThenRow1000(benchmark::State& state) {
  Parent parent;
  for (auto _ : state) {
    CSubMessageView* page = CreateNotePage(&parent.window);
    page->MoveWindow(0, 0, 480, 800);
    page->ShowWindow(SW_SHOW);
    CUMessageList& list = page->List(CSubMessageView::kReceived);
    const int passes = list.CountPasses();
    page->RefreshCurrentList();
    PumpUntil([&] { return list.GetRowCount() >= 20 && list.CountPasses() > passes; });
    while (list.GetRowCount() < kRowsWanted) {
      const int rows = list.GetRowCount();
      page->SendMessage(UM_LIST_LAST_ROW_DRAWN, 0, 0);
      PumpUntil([&] { return list.GetRowCount() > rows; });
    }
    state.PauseTiming();
    page->DestroyWindow();
    delete page;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NoteTabFirstPageThenRow1000)->Unit(benchmark::kMillisecond);

void BM_BareSelectMessagesPagesAndAddRow(benchmark::State& state) {
  Parent parent;
  BareTextList<70> list;
  list.Create(QStringLiteral("bare"), CRect(0, 0, 480, 800), &parent.window, 1, RGB(255, 255, 255),
              QStringLiteral("scrollbar_white.png"), TRUE, FALSE, FALSE, TRUE, 16);
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (auto _ : state) {
    list.ClearAllItems(FALSE);
    for (int offset = 0; offset < kRowsWanted; offset += CSubMessageView::kPageSize) {
      CStringTable rows;
      store.SelectMessages(rows, 1, CString(), offset, CSubMessageView::kPageSize, 1, CString(), CString(), 0,
                           CString());
      for (int r = 0; r < rows.GetSize(); ++r) {
        CStringArray cells;
        for (int c : {6, 1, 2, 4, 10, 8, 0, 0, 9, 0, 20, 19, 15, 0}) cells << rows.GetCell(r, c);
        list.AddRowCells(-1, cells);
      }
      if (offset == 0) list.redraw();
    }
  }
}
BENCHMARK(BM_BareSelectMessagesPagesAndAddRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::OfflineBenchmarkRun run(argc, argv);
  SetMyName("김철수");
  UpgradeSchema(DatabaseInterface::GetInstance());
  InstallConfigTableAccess(CDBEmulator::GetInstance());
  FillNotes();
  SetSignedInFlag(true);
  const int result = run.Run();
  SetSignedInFlag(false);
  return result;
}
