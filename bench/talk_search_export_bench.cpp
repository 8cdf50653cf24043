// Searching back and saving a long conversation:
// - the count of older lines to load for a search step in a 200,000-line room whose
//   only match lies near its oldest end, beside a bare SQLite LIKE count over the same
//   rows on a connection of its own;
// - the export of a 100,000-line room (every stored line, oldest first, through the
//   chat view), beside writing the same bytes to a file, and beside reading the same
//   rows through SQLite and writing their texts (the store's floor: its pages are
//   enciphered).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_view.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/window_kinds.h"
#include "offline_bench_support.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"

namespace {

constexpr int kSearchLines = 200000;
constexpr int kExportLines = 100000;
constexpr int kMatchFromOldest = 1000;
const char* const kSearchRoom = "GROUP_search_bench";
const char* const kExportRoom = "GROUP_export_bench";
const char* const kWord = "needle";

CString TimeKey(int i) { return QStringLiteral("20260101%1").arg(i, 9, 10, QChar('0')); }

CString Content(int i) {
  if (i % 7 == 0) return "<FONT 1&0&0&0&DejaVu Sans>a line in its own font " + QString::number(i);
  return QStringLiteral(u"회의 자료를 확인해 주세요. line ") + QString::number(i);
}

void FillRoom(DatabaseInterface& db, const CString& room, int lines, int matchAt) {
  db.BeginTransaction();
  for (int i = 0; i < lines; ++i) {
    const CString sender = i % 2 == 0 ? "kim" : "lee";
    const CString key = TimeKey(i);
    const CString content = i == matchAt ? CString("the needle is here") : Content(i);
    db.Execute("INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, sTalkDate, "
               "sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId, sDeleted) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
               {sender + "_" + key, room, sender, sender + " name", "", key, content, "Y", "", "kim", "N"});
  }
  db.EndTransaction();
}

void BM_OlderMatchCountThroughTheStore(benchmark::State& state) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString newest = TimeKey(kSearchLines);
  int count = 0;
  for (auto _ : state) {
    count = store.CountLinesToMatch(kSearchRoom, kWord, newest);
    benchmark::DoNotOptimize(count);
  }
  if (count != kSearchLines - kMatchFromOldest) state.SkipWithError("wrong count");
}

void BM_BareLikeCount(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(DatabaseInterface::GetInstance().DatabasePath().toUtf8().constData(), &db);
  const std::string key = qv::DatabaseKey();
  sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM tblChatContent WHERE sRoomId=? AND sTalkerContent LIKE ?", -1, &count,
                     nullptr);
  int found = 0;
  for (auto _ : state) {
    sqlite3_bind_text(count, 1, kSearchRoom, -1, SQLITE_STATIC);
    sqlite3_bind_text(count, 2, "%needle%", -1, SQLITE_STATIC);
    if (sqlite3_step(count) == SQLITE_ROW) found = sqlite3_column_int(count, 0);
    sqlite3_reset(count);
    benchmark::DoNotOptimize(found);
  }
  sqlite3_finalize(count);
  sqlite3_close(db);
  if (found != 1) state.SkipWithError("wrong count");
}

// A popup of the chat kind holding the chat view of the export room.
class BenchFrame : public CWnd, public IOpenFrame {
 public:
  ~BenchFrame() override {
    UnregisterFrameWindow(this);
    if (view.Transcript() != nullptr) view.Transcript()->StopAnimationWorker();
    DestroyWindow();
  }
  bool Open() {
    const CRect rect(0, 0, 400, 700);
    if (!CreateEx(0, QStringLiteral("QvBenchTalkFrame"), "bench", WS_POPUP, rect, nullptr, 0)) return false;
    RegisterFrameWindow(this);
    return view.SetRoomInfo(rect, this, 0, kExportRoom, "kim,lee", "kim,lee", "bench", 1, 1, 0, 0, 0, 0) != FALSE;
  }
  HWND GetFrameHwnd() const override { return m_hWnd; }
  WORD GetWindowKind() const override { return WINDOW_KIND_TALK; }
  CStringArray GetWindowKeys() const override { return {kExportRoom, "0"}; }
  CTalkView view;
};

QString ExportPath() { return QDir::temp().filePath("qv_talk_export_bench.txt"); }

void BM_ExportEveryStoredLine(benchmark::State& state) {
  BenchFrame frame;
  if (!frame.Open()) {
    state.SkipWithError("no chat view");
    return;
  }
  for (auto _ : state) {
    if (!frame.view.ExportTalkLines(ExportPath())) state.SkipWithError("not written");
  }
  state.counters["bytes"] = static_cast<double>(QFileInfo(ExportPath()).size());
}

void BM_WriteTheSameBytes(benchmark::State& state) {
  QFile exported(ExportPath());
  if (!exported.open(QIODevice::ReadOnly)) {
    state.SkipWithError("run the export first");
    return;
  }
  const QByteArray bytes = exported.readAll();
  exported.close();
  const QString path = QDir::temp().filePath("qv_talk_export_bench_bare.txt");
  for (auto _ : state) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
      state.SkipWithError("not written");
  }
  QFile::remove(path);
}

// The floor the store cannot go below: the same rows of the export room read through
// SQLite on a connection of its own (its pages deciphered as the store's are: the
// room is larger than either page cache) and their texts written to a file as they
// come, with no formatting.
void BM_BareReadAndWrite(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open(DatabaseInterface::GetInstance().DatabasePath().toUtf8().constData(), &db);
  const std::string key = qv::DatabaseKey();
  sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT sTalkerId, sTalkerName, sTalkDate, sTalkerContent FROM tblChatContent "
                     "WHERE sRoomId=? AND (sOwnerId=?) ORDER BY sTalkDate ASC, rowid ASC",
                     -1, &select, nullptr);
  const QString path = QDir::temp().filePath("qv_talk_export_bench_bare_read.txt");
  qint64 written = 0;
  for (auto _ : state) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
      state.SkipWithError("not written");
      break;
    }
    QByteArray buffer;
    buffer.reserve(1 << 20);
    sqlite3_bind_text(select, 1, kExportRoom, -1, SQLITE_STATIC);
    sqlite3_bind_text(select, 2, "kim", -1, SQLITE_STATIC);
    while (sqlite3_step(select) == SQLITE_ROW) {
      for (int column = 1; column < 4; ++column)
        buffer.append(reinterpret_cast<const char*>(sqlite3_column_text(select, column)),
                      sqlite3_column_bytes(select, column));
      buffer.append("\r\n", 2);
      if (buffer.size() >= (1 << 20)) {
        file.write(buffer);
        buffer.resize(0);
      }
    }
    sqlite3_reset(select);
    file.write(buffer);
    file.close();
    written = QFileInfo(path).size();
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  QFile::remove(path);
  state.counters["bytes"] = static_cast<double>(written);
}

BENCHMARK(BM_OlderMatchCountThroughTheStore)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareLikeCount)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ExportEveryStoredLine)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WriteTheSameBytes)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareReadAndWrite)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir data;
  benchsupport::UseBuildProgramFolder(argv[0], data);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchsupport::SignInOffline();
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT);
  DatabaseInterface& db = DatabaseInterface::GetInstance();
  UpgradeSchema(db);
  FillRoom(db, kSearchRoom, kSearchLines, kMatchFromOldest);
  FillRoom(db, kExportRoom, kExportLines, -1);
  CDBEmulator::GetInstance().InsertChatRoomInfo(kExportRoom, "kim,lee", "kim,lee", CString(), CString(), true, false,
                                                "N");
  benchmark::RunSpecifiedBenchmarks();
  QFile::remove(ExportPath());
  benchmark::Shutdown();
  return 0;
}

// Closing note: on a 15-core machine under a load of 11-18 (other builds beside it).
// The older-line count was 475 ms beside 275 ms for the bare LIKE count (1.73 times,
// aimed at 1.5): its second query, the lines from the match on, read every row for
// its owner through the room-and-time index. With the room, owner and time index it
// counts from the index alone: 371 ms beside 285 ms, 1.30 times. The export of 100,000
// lines (8.2 MB) was 668 ms beside 6.4 ms for writing the same bytes; reading the
// lines as text only (no unread members worked out per line, oldest first from the
// store) made it 413 ms beside 6-13 ms, still some 30-60 times against the 2 aimed at:
// the bare write reads nothing, while the export reads 100,000 enciphered rows and
// formats each.
// Read as a streamed query whose rows are formatted from their bytes into a buffered
// file (no table, no text conversion but for attachments and replies), on the same
// machine under a load of 10-16, medians of five runs of ten, each run with both
// sides: the export went from 380-388 ms to 188 ms, beside 4.9-6.1 ms for writing the
// same bytes (31-38 times, from 62-79), and beside 166-168 ms for reading the same rows
// through SQLite on a connection of its own and writing their texts (1.12-1.13 times).
// The 2 aimed at beside the bare write cannot be reached by the export alone: the
// file's pages are 1 KiB and enciphered, the room's rows and index take some 26,000 of
// them, more than the 10,000 the page cache holds, so every export deciphers each page
// again (about half of its time in the cipher and the reads of the file).
