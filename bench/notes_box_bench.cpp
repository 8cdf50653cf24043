// The notes box over 50,000 notes: choosing the received box to its first painted
// page of 20 rows, and a search over all notes to its first page, each beside the
// bare SelectBoxMessages of the same page. Run by hand; the target is 1.5 times the
// bare cost.
//
// Closing note (release build, medians of 3 interleaved runs, load 17-18 on the shared
// build machine): the received box's first painted page 155 ms beside 130 ms bare
// (1.19x), the search's first page 149 ms beside 134 ms bare (1.11x). The page query
// over 50,000 notes is nearly all of it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "net/signin_values.h"
#include "notes/box/message_box_window.h"
#include "offline_bench_support.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "storage/scheme_version.h"

namespace {

constexpr int kNotes = 50000;
const char16_t* const kSearchWords = u"회의 안내 4999";

CString NoteDate(int i) { return QStringLiteral("2026%1").arg(1200000000LL + i) + QStringLiteral("0001"); }

void FillNotes() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  SetReservedSyncActive(true);  // a batch announces nothing
  store.Database().BeginTransaction();
  for (int i = 0; i < kNotes; ++i)
    store.InsertMessage(QStringLiteral("n%1").arg(i), i % 3 == 0 ? "park" : "lee", i % 3 == 0 ? "박지훈" : "이서연",
                        "개발팀", NoteDate(i), 0, QStringLiteral("회의 안내 %1").arg(i), "",
                        QStringLiteral("회의 안내 %1 다음 주 회의 자료입니다{RTF}rtf").arg(i),
                        i % 5 == 0 ? "a.txt\\1" : "", "kim\\김철수", "", "", 0, 0, 0, i % 2, 0);
  store.Database().EndTransaction();
  SetReservedSyncActive(false);
}

void PumpUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

struct Box {
  CMessageBoxWindow* window = new CMessageBoxWindow();
  Box() {
    window->CreateDefaultFrame(CRect(0, 0, 1300, 760));
    window->ShowWindow(SW_SHOW);
    PumpUntil([this] { return View().CurrentList()->GetRowCount() == 20; });
  }
  ~Box() { window->DestroyWindow(); }
  CMessageBoxView& View() { return window->View(); }
  MSGBOXTREEITEM* Folder(const char* id) { return View().Tree().FindFolder(QLatin1String(id)); }
};

void BM_NotesBoxReceivedFirstPaintedPage(benchmark::State& state) {
  Box box;
  CMessageBoxView& view = box.View();
  for (auto _ : state) {
    state.PauseTiming();
    // The sent box (empty) has finished its own page before the timing goes on.
    view.ChooseFolder(box.Folder("SendMessage"), box.Folder("Message"));
    PumpUntil([&] { return view.CurrentList()->PageOffset() == -1; });
    state.ResumeTiming();
    view.ChooseFolder(box.Folder("ReceiveMessage"), box.Folder("Message"));
    PumpUntil([&] { return view.CurrentList()->GetRowCount() == 20; });
    view.CurrentList()->UpdateWindow();
  }
}
BENCHMARK(BM_NotesBoxReceivedFirstPaintedPage)->Unit(benchmark::kMillisecond);

void BM_NotesBoxSearchFirstPage(benchmark::State& state) {
  Box box;
  CMessageBoxView& view = box.View();
  for (auto _ : state) {
    view.Search(QString::fromUtf16(kSearchWords));
    PumpUntil([&] { return view.CurrentList()->GetRowCount() > 0; });
    view.CurrentList()->UpdateWindow();
    state.PauseTiming();
    view.ChooseFolder(box.Folder("SendMessage"), box.Folder("Message"));
    view.CurrentList()->SetSearchText(CString(), false);
    view.List(CMessageBoxView::kAllNotes).SetSearchText(CString(), false);
    PumpUntil([&] { return view.CurrentList()->PageOffset() == -1; });
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NotesBoxSearchFirstPage)->Unit(benchmark::kMillisecond);

void BM_BareReceivedPage(benchmark::State& state) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (auto _ : state) {
    CStringTable rows;
    store.SelectBoxMessages(rows, CMessageBoxList::kPageSize, QStringLiteral("ReceiveMessage"), CString(), CString(),
                            15, 0, QStringLiteral("sDate"), 0, 0, 1, CString(), CString());
    benchmark::DoNotOptimize(rows.GetSize());
  }
}
BENCHMARK(BM_BareReceivedPage)->Unit(benchmark::kMillisecond);

void BM_BareSearchPage(benchmark::State& state) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (auto _ : state) {
    CStringTable rows;
    store.SelectBoxMessages(rows, CMessageBoxList::kPageSize, CString(), CString(), QString::fromUtf16(kSearchWords),
                            15, 0, QStringLiteral("sDate"), 0, 0, 1, CString(), CString());
    benchmark::DoNotOptimize(rows.GetSize());
  }
}
BENCHMARK(BM_BareSearchPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::OfflineBenchmarkRun run(argc, argv);
  SetMyName("김철수");
  Switches().useMessageBox = 1;
  UpgradeSchema(DatabaseInterface::GetInstance());
  InstallConfigTableAccess(CDBEmulator::GetInstance());
  FillNotes();
  SetSignedInFlag(true);
  const int result = run.Run();
  SetSignedInFlag(false);
  return result;
}
