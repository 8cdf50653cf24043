// Notes as users feel them: a burst of 10,000 received notes stored in one batch
// transaction through the note store, beside bare SQLCipher inserts of the same rows;
// and one searched notes-box page of 50 out of 50,000 notes, beside the same SELECT
// run with bare SQLCipher calls.
//
// Both burst rows start from the same file: the shared file takes one burst and
// lets it go before either row is timed, so that neither pays alone for growing the
// database and its write-ahead log from empty (the row run first used to, which put
// one row's file extensions and their syncs against a floor that reused the space).
// Counted instructions of the five timed bursts (callgrind): the store's inserts and
// commits 3.36 G against the bare statements' 3.19 G (1.05x); the system calls
// (writes, reads, syncs) are the same in number on both sides.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "common/session_state.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "storage/scheme_version.h"

namespace {

constexpr int kBurst = 10000;
constexpr int kStoredNotes = 50000;

CString NoteId(int i) { return QStringLiteral("note%1").arg(i, 6, 10, QLatin1Char('0')); }
CString NoteDate(int i) { return QStringLiteral("20261218%1").arg(i, 10, 10, QLatin1Char('0')); }
CString NoteBody(int i) {
  return (i % 10 == 0 ? QStringLiteral("주간 회의 안내 %1") : QStringLiteral("일반 쪽지 %1")).arg(i) +
         QStringLiteral("{RTF}{\\rtf1 본문}");
}

struct Fixture {
  QTemporaryDir dir;
  QString path = QDir(dir.path()).filePath("QuorvexChat.db");
  std::unique_ptr<DatabaseInterface> db;
  std::unique_ptr<CDBEmulator> store;
  Fixture() {
    SetMyUserId("kim");
    SetMyOwnerIds({"kim"});
    db = std::make_unique<DatabaseInterface>(path, DatabaseInterface::OpenOptions{false, false});
    UpgradeSchema(*db);
    store = std::make_unique<CDBEmulator>(*db);
  }
  sqlite3* OpenBare() const {
    sqlite3* bare = nullptr;
    sqlite3_open(path.toUtf8().constData(), &bare);
    const std::string key = qv::kDefaultDatabaseKey;
    sqlite3_key(bare, key.data(), static_cast<int>(key.size()));
    // The store's connection settings, so that both sides read the same way.
    for (const char* pragma : {"PRAGMA synchronous = FULL", "PRAGMA cache_size = 10000", "PRAGMA temp_store = MEMORY"})
      sqlite3_exec(bare, pragma, nullptr, nullptr, nullptr);
    return bare;
  }
};

void StoreBurst(Fixture& f) {
  f.db->BeginTransaction();
  for (int i = 0; i < kBurst; ++i) {
    f.store->InsertMessage(NoteId(i), "lee", "이영희", "개발팀", NoteDate(i), 0, "제목", "", NoteBody(i), "",
                           "kim\\김철수", "", "", 0, 0, 0, 0, 0);
  }
  f.db->EndTransaction();
}

// The file grown to hold a burst, then emptied: the timed bursts reuse its pages.
void GrowForOneBurst(Fixture& f) {
  SetReservedSyncActive(true);
  StoreBurst(f);
  SetReservedSyncActive(false);
  f.db->ExecuteSql("DELETE FROM tblMessage");
}

Fixture& Shared() {
  static Fixture fixture;
  static const bool grown = (GrowForOneBurst(fixture), true);
  (void)grown;
  return fixture;
}

void BM_ReceivedNotesThroughTheStore(benchmark::State& state) {
  Fixture& f = Shared();
  SetReservedSyncActive(true);  // a stored-delivery batch announces nothing
  for (auto _ : state) {
    state.PauseTiming();
    f.db->ExecuteSql("DELETE FROM tblMessage");
    state.ResumeTiming();
    StoreBurst(f);
  }
  SetReservedSyncActive(false);
}

void BM_ReceivedNotesBareSqlcipher(benchmark::State& state) {
  Fixture& f = Shared();
  sqlite3* bare = f.OpenBare();
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(bare,
                     "INSERT INTO tblMessage (cIsSend, cRead, sAttach, sAttachOriginal, sBookMark, sContent, sDate, "
                     "sGroup, sHiddenReceivers, sImage, sMsgId, sOwnerId, sReadComplete, sReceiverNames, sReceivers, "
                     "sReservedDate, sSenderId, sSenderName, sSenderPart, sSubject, sUrlInclude) VALUES (?, ?, ?, ?, "
                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     -1, &insert, nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3_exec(bare, "DELETE FROM tblMessage", nullptr, nullptr, nullptr);
    state.ResumeTiming();
    sqlite3_exec(bare, "BEGIN IMMEDIATE TRANSACTION", nullptr, nullptr, nullptr);
    for (int i = 0; i < kBurst; ++i) {
      const std::string body = NoteBody(i).toStdString();
      const std::string id = NoteId(i).toStdString();
      const std::string date = NoteDate(i).toStdString();
      const char* values[] = {"N", "N", "", "", "N", body.c_str(), date.c_str(), "", "N", "", id.c_str(), "kim", "N",
                              "김철수", "kim\\김철수", "", "lee", "이영희", "개발팀", "제목", "N"};
      for (int v = 0; v < 21; ++v) sqlite3_bind_text(insert, v + 1, values[v], -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_exec(bare, "END TRANSACTION", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
  sqlite3_close(bare);
}

void FillStoredNotes(Fixture& f) {
  static bool filled = false;
  if (filled) return;
  filled = true;
  SetReservedSyncActive(true);
  f.db->ExecuteSql("DELETE FROM tblMessage");
  f.db->BeginTransaction();
  for (int i = 0; i < kStoredNotes; ++i) {
    f.store->InsertMessage(NoteId(i), i % 3 == 0 ? "park" : "lee", i % 3 == 0 ? "박민수" : "이영희", "개발팀",
                           NoteDate(i), 0, "제목", "", NoteBody(i), "", "kim\\김철수", "", "", 0, 0, 0, 0, 0);
  }
  f.db->EndTransaction();
  SetReservedSyncActive(false);
}

// The page the notes box asks for: received notes whose body holds the words,
// newest first, the third page of 50.
void BM_NotesBoxSearchPageThroughTheStore(benchmark::State& state) {
  Fixture& f = Shared();
  FillStoredNotes(f);
  for (auto _ : state) {
    CStringTable page;
    f.store->SelectBoxMessages(page, 50, "ReceiveMessage", "", "회의", 1, 100, "sDate", 0, 0, 0, "", "");
    benchmark::DoNotOptimize(page.GetSize());
  }
}

void BM_NotesBoxSearchPageBareSqlcipher(benchmark::State& state) {
  Fixture& f = Shared();
  FillStoredNotes(f);
  sqlite3* bare = f.OpenBare();
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(
      bare,
      "SELECT A.sMsgId, A.sSenderId, A.sSenderName, A.sDate, A.cIsSend, A.cRead, A.sContent, A.sAttach, "
      "A.sReceivers, A.sReceiverNames, A.sGroup, C.sGroupName, A.sBookMark, A.sUrlInclude, A.sReadComplete, "
      "A.sDeleted, A.sSubject, A.sImage, A.sReservedDate FROM tblMessage AS A JOIN (SELECT sMsgId, sOwnerId FROM "
      "tblMessage AS A WHERE (A.cIsSend='N' OR A.cIsSend='M') AND (A.sContent LIKE ?) AND (A.sOwnerId=?) ORDER BY "
      "A.sDate DESC LIMIT 50 OFFSET 100) B ON A.sMsgId = B.sMsgId AND A.sOwnerId = B.sOwnerId LEFT OUTER JOIN "
      "tblMessageBox AS C ON A.sGroup = C.sGroupId AND C.sOwnerId = A.sOwnerId ORDER BY A.sDate DESC",
      -1, &select, nullptr);
  for (auto _ : state) {
    sqlite3_bind_text(select, 1, "%회의%", -1, SQLITE_STATIC);
    sqlite3_bind_text(select, 2, "kim", -1, SQLITE_STATIC);
    int rows = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int c = 0; c < 19; ++c)
        benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, c))));
      ++rows;
    }
    sqlite3_reset(select);
    benchmark::DoNotOptimize(rows);
  }
  sqlite3_finalize(select);
  sqlite3_close(bare);
}

BENCHMARK(BM_ReceivedNotesThroughTheStore)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReceivedNotesBareSqlcipher)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NotesBoxSearchPageThroughTheStore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotesBoxSearchPageBareSqlcipher)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
