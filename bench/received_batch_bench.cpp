// 10,000 waiting notes delivered to the client in one stored-delivery batch, as at a
// sign-in after a long absence (RESERVED_START, one NOTIFY note record each,
// RESERVED_END, handled by the processor's intake into the store), beside bare
// SQLCipher work of the same rows in one transaction: the look-up that tells a note
// the server delivers again (the intake must make it for every note, to acknowledge a
// stored one without storing it twice) and the insert.
//
// A batch ends when the store's follow-up work (the one recount after the commit, the
// batch end's notices) has run, so that it never spills into the next batch's time.
// Both sides run the same number of batches: the table grows by one batch each time,
// and the first batch of each is its coldest.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <memory>
#include <thread>

#include "common/session_state.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"

namespace {

constexpr int kNotes = 10000;

CString NoteRecord(int round, int i) {
  const CString id = QString("n%1_%2").arg(round).arg(i);
  return "NOTIFY\t" + id + "\tlee<BR>이영희<BR>개발팀\t20261219100000000\t부재 중 쪽지 " + QString::number(i) + "\t" + id +
         "<BR><BR><BR>bench\\성능<BR>본문 첫 줄<BR>둘째 줄\t[MESSAGE]";
}

void WaitForStoreJobs(CDBEmulator& store) {
  while (store.PendingComplexJobs() > 0 || store.IsComplexJobRunning()) std::this_thread::yield();
}

void BM_WaitingNotesInOneBatch(benchmark::State& state) {
  QTemporaryDir dir;
  DatabaseInterface db(dir.filePath("client.db"), DatabaseInterface::OpenOptions{false, false});
  UpgradeSchema(db);
  CDBEmulator store(db);
  SetServerDatabaseStore(&store);
  SetMyUserId("bench");
  SetMyOwnerIds({"bench"});
  CProcessor& processor = CProcessor::GetInstance();
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<CString> lines;
    lines.reserve(kNotes);
    for (int i = 0; i < kNotes; ++i) lines.push_back(NoteRecord(round, i));
    state.ResumeTiming();
    processor.ReceiveProcess("RESERVED_START");
    for (const CString& line : lines) processor.ReceiveProcess(line);
    processor.ReceiveProcess("RESERVED_END");
    WaitForStoreJobs(store);
    ++round;
  }
  SetServerDatabaseStore(nullptr);
  state.SetItemsProcessed(state.iterations() * kNotes);
}

void BM_BareNoteInsertsInOneTransaction(benchmark::State& state) {
  QTemporaryDir dir;
  DatabaseInterface db(dir.filePath("bare.db"), DatabaseInterface::OpenOptions{false, false});
  UpgradeSchema(db);
  const CString insert =
      "INSERT INTO tblMessage (sMsgId, sSenderId, sSenderName, sSenderPart, sDate, cIsSend, sSubject, sImage, cRead, "
      "sContent, sAttach, sReceivers, sReceiverNames, sReservedDate, sAttachOriginal, sOwnerId, sGroup, sBookMark, "
      "sUrlInclude, sReadComplete, sHiddenReceivers) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  const CString stored = "SELECT cRead FROM tblMessage WHERE sMsgId=? AND sOwnerId=? LIMIT 1";
  int round = 0;
  for (auto _ : state) {
    db.BeginTransaction();
    for (int i = 0; i < kNotes; ++i) {
      CStringTable found;
      db.QueryBound(stored, {QString("n%1_%2").arg(round).arg(i), "bench"}, found);
      benchmark::DoNotOptimize(found.GetSize());
      db.Execute(insert, {QString("n%1_%2").arg(round).arg(i), "lee", "이영희", "개발팀", "20261219100000000", "N",
                          "부재 중 쪽지 " + QString::number(i), "", "N", "본문 첫 줄\n둘째 줄", "", "bench\\성능", "성능",
                          "", "", "bench", "", "N", "N", "N", "N"});
    }
    db.EndTransaction();
    ++round;
  }
  state.SetItemsProcessed(state.iterations() * kNotes);
}

}  // namespace

constexpr int kBatches = 6;
BENCHMARK(BM_WaitingNotesInOneBatch)->Unit(benchmark::kMillisecond)->Iterations(kBatches);
BENCHMARK(BM_BareNoteInsertsInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(kBatches);
BENCHMARK_MAIN();
