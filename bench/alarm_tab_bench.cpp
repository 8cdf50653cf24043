// The alarm tab over 20,000 alarms: a search from its request to the first painted
// page, then on to row 200 by the next pages the list's last row asks for (the
// loader's path: the page's queries, the row texts and the posted redraws), beside
// the bare path of the same pages: SelectAlarms with the same words and one AddRow
// of the same fourteen cells per alarm into a plain list, its first page painted.
//
// Closing note (release build, five repetitions each, on the shared build machine at
// a load of 20 to 60 while other builds ran): the tab's medians came to 1.0 to 1.35
// times the bare pages in wall time in the runs without a build of this tree beside
// them (2.7 times with one), and 1.1 to 1.45 times in CPU time; the target is 1.5
// times. The tab's path hands each page between two threads, which a loaded machine
// delays, where the bare path runs on one.
//
// The window thread waits for events while the loader works, as the program's loop
// does (each step posts to the window when its page is in). A spinning wait held a
// core of its own against the loader thread that does the work measured (its CPU
// time, 190 to 250 ms a pass, was more than the whole bare path's). The run's length
// follows the clock, since the work is on another thread.
//
// Where the rest of the clock goes on a loaded machine (load 28-32 on 15 cores; the
// threads' run and run-queue times from /proc/<pid>/task/<tid>/schedstat over four
// seconds of passes, per pass): the tab's loader runs 165 ms and waits 171 ms for a
// processor, its window thread runs 21 ms and waits 49 ms; the bare path runs 176 ms
// and waits 95 ms. The work is nearly the same (callgrind, one pass: the loader's
// 1,213 M instructions, 1,208 M of them the page queries, and the window thread's 115 M
// of events and painting, against the bare path's 1,271 M, 1,207 M of them the same
// queries); the tab's pages change threads twice each, and each hand-over waits in the
// run queue again, which an overloaded machine makes long.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "alerts/sub_alarm_view.h"
#include "bare_text_list.h"
#include "common/messenger_mgr.h"
#include "common/tab_menu_records.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "net/signin_values.h"
#include "offline_bench_support.h"
#include "page_bench_support.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "storage/scheme_version.h"
#include "ui/list/list_messages.h"

namespace {

constexpr int kAlarms = 20000;
constexpr int kRowsWanted = 200;
const char kWords[] = "결재";

void FillAlarms() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  SetReservedSyncActive(true);  // a batch announces nothing
  store.Database().BeginTransaction();
  for (int i = 0; i < kAlarms; ++i)
    store.InsertAlarm(QStringLiteral("a%1").arg(i), "kim", i % 2 == 0 ? "전자결재" : "인사시스템",
                      QStringLiteral("2026%1").arg(1200000000LL + i) + QStringLiteral("0001"),
                      i % 2 == 0 ? QStringLiteral("결재 요청 %1").arg(i) : QStringLiteral("인사 안내 %1").arg(i),
                      QStringLiteral("본문 %1").arg(i), QStringLiteral("http://example.test/%1").arg(i), "", "");
  store.Database().EndTransaction();
  SetReservedSyncActive(false);
}

using benchsupport::PageParent;
using benchsupport::AwaitUntil;
using benchsupport::PumpUntil;

void BM_AlarmTabSearchPages(benchmark::State& state) {
  PageParent parent;
  CSubAlarmView* page = CreateAlarmPage(&parent.window);
  page->MoveWindow(0, 0, 480, 800);
  page->ShowWindow(SW_SHOW);
  CUMessageList& list = page->List();
  page->SearchTypeBox().SetText(QStringLiteral("제목"));
  page->SearchBox().SetText(QString::fromUtf8(kWords));
  for (auto _ : state) {
    const int passes = list.CountPasses();
    page->RunSearch();
    AwaitUntil([&] { return page->LoadedCount() == 20 && list.GetRowCount() >= 20 && list.CountPasses() > passes; });
    while (page->LoadedCount() < kRowsWanted) {
      const int loaded = page->LoadedCount();
      page->SendMessage(UM_LIST_LAST_ROW_DRAWN, 0, 0);
      AwaitUntil([&] { return page->LoadedCount() > loaded; });
    }
    state.PauseTiming();
    PumpUntil([&] { return page->IsLoaderIdle(); });
    list.ClearAllItems(FALSE);
    state.ResumeTiming();
  }
  page->DestroyWindow();
  delete page;
}
BENCHMARK(BM_AlarmTabSearchPages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareAlarmPages(benchmark::State& state) {
  PageParent parent;
  BareTextList<70> list;
  list.Create(QStringLiteral("bare"), CRect(0, 0, 480, 800), &parent.window, 1, RGB(255, 255, 255),
              QStringLiteral("scrollbar_white.png"), TRUE, FALSE, FALSE, TRUE, 16);
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (auto _ : state) {
    list.ClearAllItems(FALSE);
    for (int offset = 0; offset < kRowsWanted; offset += CSubAlarmView::kPageSize) {
      CStringTable rows;
      store.SelectAlarms(rows, offset, CSubAlarmView::kPageSize, QStringLiteral("sMsgTitle"), QString::fromUtf8(kWords),
                         QStringLiteral("sDate"), 0, CString(), 0, 0, CString(), CString());
      for (int r = 0; r < rows.GetSize(); ++r) {
        CStringArray cells;
        for (int c : {4, 0, 2, 3, 0, 7, 0, 0, 5, 8, 0, 0, 9, 0}) cells << rows.GetCell(r, c);
        list.AddRowCells(-1, cells);
      }
      if (offset == 0) {
        const int passes = list.CountPasses();
        list.redraw();
        AwaitUntil([&] { return list.CountPasses() > passes; });
      }
    }
  }
}
BENCHMARK(BM_BareAlarmPages)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchsupport::OfflineBenchmarkRun run(argc, argv);
  SetMyName("김철수");
  UpgradeSchema(DatabaseInterface::GetInstance());
  InstallConfigTableAccess(CDBEmulator::GetInstance());
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_ALARM);
  FillAlarms();
  SetSignedInFlag(true);
  const int result = run.Run();
  SetSignedInFlag(false);
  return result;
}
