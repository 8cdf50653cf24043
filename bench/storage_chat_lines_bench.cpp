// The chat store under load:
// - 100,000 received lines through the store's job thread (each line also moves its
//   room, the talker's read mark and the unread list), beside bare SQLCipher inserts
//   of the same rows in one transaction;
// - the newest 100 lines of a 100,000-line room as the transcript asks for them,
//   beside a bare SELECT of those rows, their texts held as strings;
// - a 50,000-user, 3,000-department organisation loaded into the cache and users
//   found by id and by name, beside a plain std::unordered_map.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <array>
#include <memory>
#include <vector>
#include <unordered_map>

#include "common/session_state.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/directory_cache.h"
#include "storage/room_info.h"
#include "storage/scheme_version.h"

namespace {

// Both line benchmarks and the long room use this count, so a change here moves the write and the
// page figures together.
constexpr int kLines = 100000;
constexpr int kUsers = 50000;
constexpr int kDepartments = 3000;

CString ChatId(int i) { return QString("lee_%1").arg(i); }
CString TalkDate(int i) { return QString("20261219%1").arg(i, 9, 10, QChar('0')); }

// The schema is brought up before the database is handed out, so callers can write to its tables
// at once, even when the path named no file before.
std::unique_ptr<DatabaseInterface> OpenDatabase(const QString& path) {
  auto db = std::make_unique<DatabaseInterface>(path, DatabaseInterface::OpenOptions{false, false});
  UpgradeSchema(*db);
  return db;
}

void SignInAsKim() {
  SetMyUserId("kim");
  SetMyOwnerIds({"kim"});
}

void BM_LinesThroughJobThread(benchmark::State& state) {
  SignInAsKim();
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    auto db = OpenDatabase(QDir(dir.path()).filePath("lines.db"));
    // The room manager is a singleton that outlives each store, so rooms left by an earlier pass
    // or benchmark are cleared before this store adds its own.
    CRoomInfoMgr::GetInstance().RemoveAll();
    auto store = std::make_unique<CDBEmulator>(*db);
    store->InsertChatRoomInfo("GROUP_bench", "kim,lee,park", "Kim,Lee,Park", "", "", true, true, "N");
    state.ResumeTiming();
    for (int i = 0; i < kLines; ++i)
      store->QueueInsertChat(ChatId(i), "GROUP_bench", "lee", "Lee", "", TalkDate(i), "a line of chat", false, true,
                             false);
    store.reset();  // the store's end waits for the queue to drain
    state.PauseTiming();
    // The store was built on this database, so it has to be gone first. Closing the file is kept
    // out of the figure.
    db.reset();
    state.ResumeTiming();
  }
}

void BM_SameLinesBareSqlcipher(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("bare.db");
    // Opened and closed once only to create the tables; the raw connection below then finds
    // tblChatContent in place.
    OpenDatabase(path).reset();
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const std::string key = qv::kDefaultDatabaseKey;
    // SQLCipher needs the key before the first statement that touches the file; otherwise the
    // pages cannot be read.
    sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    // The journal mode cannot be switched to WAL inside a transaction, so this runs ahead of the
    // BEGIN.
    sqlite3_exec(db, "PRAGMA synchronous = FULL; PRAGMA journal_mode = WAL;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tblChatContent (sChatId, sOriginalFileName, sOwnerId, sRoomId, sSendComplete, "
                       "sTalkDate, sTalkerContent, sTalkerId, sTalkerName, sTalkerNickName, sUnReadUserIds) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    state.ResumeTiming();
    // One transaction means one commit for all the rows; without it each insert would commit, and
    // sync, on its own.
    sqlite3_exec(db, "BEGIN IMMEDIATE TRANSACTION;", nullptr, nullptr, nullptr);
    for (int i = 0; i < kLines; ++i) {
      // The byte arrays are named because values keeps bare pointers into them; temporaries would
      // be gone before the binds read them.
      const QByteArray id = ChatId(i).toUtf8(), date = TalkDate(i).toUtf8();
      const char* values[] = {id.constData(), "", "kim", "GROUP_bench", "Y", date.constData(), "a line of chat",
                              "lee", "Lee", "", "DEPRECATED"};
      // Parameters count from 1 and the array from 0, hence c + 1. The -1 makes SQLite measure up
      // to the terminator, and SQLITE_TRANSIENT makes it copy the text, as id and date end with
      // this pass.
      for (int c = 0; c < 11; ++c) sqlite3_bind_text(insert, c + 1, values[c], -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      // A stepped statement must be reset before it takes new values; binding without it fails
      // with SQLITE_MISUSE.
      sqlite3_reset(insert);
    }
    sqlite3_exec(db, "END TRANSACTION;", nullptr, nullptr, nullptr);
    state.PauseTiming();
    // The statement goes before the connection, since sqlite3_close refuses with SQLITE_BUSY while
    // one is open.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.ResumeTiming();
  }
}

// A database of one 100,000-line room, made once.
struct LongRoom {
  QTemporaryDir dir;
  // Members are initialised in declaration order, so dir must stay above path, which is built from
  // it.
  QString path = QDir(dir.path()).filePath("room.db");
  LongRoom() {
    auto db = OpenDatabase(path);
    db->BeginTransaction();
    for (int i = 0; i < kLines; ++i)
      db->Execute("INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, sTalkDate, "
                  "sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId) VALUES (?,?,?,?,?,?,?,?,?,?)",
                  {ChatId(i), "GROUP_bench", "lee", "Lee", "", TalkDate(i), "a line of chat", "Y", "DEPRECATED", "kim"});
    db->EndTransaction();
  }
};

// Built at the first call and kept until the program exits, so both page benchmarks read the same
// file and the fill is paid once, in their untimed set-up.
LongRoom& Room() {
  static LongRoom room;
  return room;
}

void BM_NewestPageThroughTheStore(benchmark::State& state) {
  SignInAsKim();
  auto db = OpenDatabase(Room().path);
  CRoomInfoMgr::GetInstance().RemoveAll();
  CDBEmulator store(*db);
  store.InsertChatRoomInfo("GROUP_bench", "kim,lee,park", "Kim,Lee,Park", "", "", true, true, "N");
  store.LoadRoomReadMarks("GROUP_bench");
  CStringTable table;
  for (auto _ : state) {
    store.SelectChatContents("GROUP_bench", table, 0, 100, "", "", false, false);
    benchmark::DoNotOptimize(table.GetSize());
  }
}

void BM_NewestPageBareSelect(benchmark::State& state) {
  Room();
  sqlite3* db = nullptr;
  sqlite3_open(Room().path.toUtf8().constData(), &db);
  const std::string key = qv::kDefaultDatabaseKey;
  sqlite3_key(db, key.data(), static_cast<int>(key.size()));
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT sChatId, sTalkerId, sTalkerName, sTalkerNickName, sTalkDate, sTalkerContent, "
                     "sSendComplete, sUnReadUserIds, sOriginalFileName, sDeleted, rowid FROM tblChatContent "
                     "WHERE sRoomId=? AND sOwnerId=? ORDER BY sTalkDate DESC LIMIT 100",
                     -1, &select, nullptr);
  // The page's texts are held as the program's strings, as any reader that keeps a
  // row past the statement's next step must: a column's text lives only until then.
  std::vector<std::array<QString, 11>> page;
  for (auto _ : state) {
    sqlite3_bind_text(select, 1, "GROUP_bench", -1, SQLITE_STATIC);
    sqlite3_bind_text(select, 2, "kim", -1, SQLITE_STATIC);
    // clear keeps the vector's capacity, so later passes allocate for the texts but not for the
    // rows.
    page.clear();
    while (sqlite3_step(select) == SQLITE_ROW) {
      std::array<QString, 11>& row = page.emplace_back();
      for (int c = 0; c < 11; ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, c));
        // The length is asked after the text, so it counts the UTF-8 bytes, also for rowid, which
        // is converted from a number. A NULL column gives a null pointer and length 0, which
        // becomes a null string.
        row[static_cast<size_t>(c)] = QString::fromUtf8(text, sqlite3_column_bytes(select, c));
      }
    }
    sqlite3_reset(select);
    benchmark::DoNotOptimize(page.data());
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
}

// Users are dealt round the departments: user 3001 lands in D1 with 부서1 in its info. 50,000 over
// 3,000 leaves D0 to D1999 with 17 users and the others with 16.
User OrgUser(int i) {
  User u;
  u.id = QString("user%1").arg(i);
  u.partId = QString("D%1").arg(i % kDepartments);
  u.status = "1";
  u.info = QString("이름%1#과장#부서%2").arg(i).arg(i % kDepartments);
  return u;
}

// Filling, both look-ups and freeing the cache are all inside the timed loop, as they are for the
// plain maps.
void BM_OrganisationCache(benchmark::State& state) {
  for (auto _ : state) {
    DirectoryCache cache;
    for (int d = 0; d < kDepartments; ++d) {
      Part p;
      p.id = QString("D%1").arg(d);
      p.name = QString("부서%1").arg(d);
      cache.PutPart(p);
    }
    for (int i = 0; i < kUsers; ++i) cache.PutUser(OrgUser(i));
    for (int i = 0; i < kUsers; ++i) {
      const CString id = QString("user%1").arg(i);
      benchmark::DoNotOptimize(cache.FindUser(id));
      benchmark::DoNotOptimize(cache.GetUserName(id, " "));
    }
  }
}

void BM_PlainUnorderedMap(benchmark::State& state) {
  for (auto _ : state) {
    std::unordered_map<QString, Part> parts;
    std::unordered_map<QString, User> users;
    for (int d = 0; d < kDepartments; ++d) {
      Part p;
      p.id = QString("D%1").arg(d);
      p.name = QString("부서%1").arg(d);
      parts[p.id] = p;
    }
    for (int i = 0; i < kUsers; ++i) {
      User u = OrgUser(i);
      users[u.id] = u;
    }
    for (int i = 0; i < kUsers; ++i) {
      const CString id = QString("user%1").arg(i);
      auto found = users.find(id);
      benchmark::DoNotOptimize(found);
      // The name is cut from the info text at each look-up: 이름7#과장#부서7 splits into three fields,
      // and the first two give 이름7 과장. The iterator needs no end check because every id was
      // inserted above.
      const CStringArray f = found->second.info.split('#');
      benchmark::DoNotOptimize(f[0] + " " + f[1]);
    }
  }
}

// A single pass, so the figure is the time for all 100,000 lines, not for one.
BENCHMARK(BM_LinesThroughJobThread)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SameLinesBareSqlcipher)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NewestPageThroughTheStore)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NewestPageBareSelect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrganisationCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainUnorderedMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
