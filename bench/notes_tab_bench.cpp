// The second-generation note tab over 50,000 received notes: from the refresh to the
// first page of 20 rows in the received list, through the tab's worker (the page
// query, the row cells, the posted scroll and redraw), beside the bare
// SelectBoxMessages of the same page. Run by hand; the target is 1.5 times the bare
// cost.
//
// Closing note (release build, one run on the shared build machine while other builds
// ran): the tab's first page in about 139 ms beside 127 ms for the bare query, 1.09
// times the bare cost. The store's page query over 50,000 notes is nearly all of it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "mainview/tab_page_messages.h"
#include "net/signin_values.h"
#include "notes/box/sub_message_view2.h"
#include "offline_bench_support.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "storage/scheme_version.h"

namespace {

constexpr int kNotes = 50000;

CString NoteDate(int i) { return QStringLiteral("2026%1").arg(1200000000LL + i) + QStringLiteral("0001"); }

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

void BM_NoteTab2FirstPage(benchmark::State& state) {
  Parent parent;
  CSubMessageView2* page = CreateNotePage2(&parent.window);
  page->MoveWindow(0, 0, 480, 800);
  page->ShowWindow(SW_SHOW);
  CUMessageList2& list = page->List(CSubMessageView2::kReceived);
  for (auto _ : state) {
    page->ReloadReceivedList();
    PumpUntil([&] { return page->LoadedRows(CSubMessageView2::kReceived) == 20 && page->IsWorkerIdle(); });
    state.PauseTiming();
    benchmark::DoNotOptimize(list.GetRowCount());
    // The next reload starts from an empty list, as a refresh does.
    page->SendMessage(UM_PAGE_RESET, 0, 0);
    PumpUntil([&] { return page->LoadedRows(CSubMessageView2::kReceived) == 0 && page->IsWorkerIdle(); });
    state.ResumeTiming();
  }
  page->DestroyWindow();
  delete page;
}
BENCHMARK(BM_NoteTab2FirstPage)->Unit(benchmark::kMillisecond);

void BM_BareSelectBoxMessagesFirstPage(benchmark::State& state) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (auto _ : state) {
    CStringTable rows;
    store.SelectBoxMessages(rows, CSubMessageView2::kPageSize, QStringLiteral("ReceiveMessage"), CString(), CString(),
                            15, 0, QStringLiteral("sDate"), 0, 0, 0, CString(), CString());
    benchmark::DoNotOptimize(rows.GetSize());
  }
}
BENCHMARK(BM_BareSelectBoxMessagesFirstPage)->Unit(benchmark::kMillisecond);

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
