// Opening a department of 3,000 users in the organisation tree (online users first):
// the members collected in display order, the place of the first found and their
// rows inserted one below the other. Beside it the bare floor: the same records
// stable-sorted once and inserted one after another into a bare list.
//
// Figures (release, loaded shared machine, medians of 3, two interleaved rounds): 3.1
// and 3.5 ms against 4.6 and 4.3 ms for the bare floor (0.7 and 0.8x); before, 12.2 ms
// against 4.8 and 4.1 ms (2.5 and 3.0x). The members are put in order by one stable
// sort, their rows made at once with cells sharing the records' texts and put in as
// one block; before, each row was converted from texts and inserted on its own (82% of
// the time under callgrind).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/bare_text_list.h"
#include "net/server_database_commands.h"
#include "org/tree_records.h"
#include "org/tree_view.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"

namespace {

constexpr int kMembers = 3000;

CString MemberId(int i) { return QStringLiteral("u%1").arg(i, 5, 10, QLatin1Char('0')); }
CString MemberOrder(int i) { return QStringLiteral("%1").arg((i * 7919) % kMembers, 5, 10, QLatin1Char('0')); }
CString MemberPresence(int i) { return i % 3 == 0 ? QStringLiteral("0") : QStringLiteral("1"); }
CString MemberInfo(int i) { return QStringLiteral("사용자%1#사원#개발팀").arg(i); }

struct Fixture {
  QTemporaryDir folder;
  std::unique_ptr<DatabaseInterface> db;
  std::unique_ptr<CDBEmulator> store;
  CWnd parent;
  CUTreeView tree;
  BareTextList<50> bare;

  Fixture() {
    db = std::make_unique<DatabaseInterface>(QDir(folder.path()).filePath("bench.db"));
    UpgradeSchema(*db);
    store = std::make_unique<CDBEmulator>(*db);
    SetServerDatabaseStore(store.get());
    store->SetConfigValue("partONLINE_TOP", "1");
    parent.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP, CRect(0, 0, 320, 600),
                    nullptr, 0);
    tree.CreateTree(CRect(0, 0, 320, 600), &parent, 1009, RGB(255, 255, 255), CString(), FALSE, "part", CString(),
                    "part");
    tree.OnInitialUpdate();
    tree.AddGroup("G", "0", "전사", "1", "", 0, 1, FALSE);
    for (int i = 0; i < kMembers; ++i) {
      tree.AddUser(MemberId(i), "G", MemberInfo(i), MemberOrder(i), "", MemberPresence(i), "", "", "", "", "", "");
    }
    bare.Create("bare", CRect(0, 0, 320, 600), &parent, 2, RGB(255, 255, 255), CString(), FALSE, FALSE, FALSE,
                FALSE, 16);
  }
  ~Fixture() {
    bare.DestroyWindow();
    tree.DestroyWindow();
    parent.DestroyWindow();
    SetServerDatabaseStore(nullptr);
  }
};

Fixture* g_fixture = nullptr;

void BM_TreeExpandDepartment(benchmark::State& state) {
  CUTreeView& tree = g_fixture->tree;
  for (auto _ : state) {
    tree.ExpandGroup(0, "G");
    state.PauseTiming();
    if (tree.GetRowCount() != kMembers + 1) state.SkipWithError("the department did not open whole");
    tree.RemoveGroupRows(0, "G", 1);
    state.ResumeTiming();
  }
}

struct BareRow {
  CString id, info, presence, order;
};

void BM_BareStableSortAndInsert(benchmark::State& state) {
  std::vector<BareRow> source;
  for (int i = 0; i < kMembers; ++i) source.push_back({MemberId(i), MemberInfo(i), MemberPresence(i), MemberOrder(i)});
  BareTextList<50>& list = g_fixture->bare;
  for (auto _ : state) {
    state.PauseTiming();
    list.ClearAllItems(FALSE);
    state.ResumeTiming();
    std::vector<BareRow> rows = source;
    std::stable_sort(rows.begin(), rows.end(), [](const BareRow& a, const BareRow& b) {
      const bool aOnline = a.presence != QLatin1String("0");
      const bool bOnline = b.presence != QLatin1String("0");
      if (aOnline != bOnline) return aOnline;
      const int byOrder = a.order.compare(b.order);
      return byOrder < 0 || (byOrder == 0 && a.info.compare(b.info) < 0);
    });
    int index = 0;
    for (const BareRow& row : rows) {
      const std::vector<const char16_t*> cells{reinterpret_cast<const char16_t*>(row.id.utf16()), u"G",
                                               reinterpret_cast<const char16_t*>(row.info.utf16()), u"",
                                               reinterpret_cast<const char16_t*>(row.presence.utf16()),
                                               reinterpret_cast<const char16_t*>(row.order.utf16()), u"1", u"",
                                               u"", u"", u""};
      list.AddRowTexts(++index, cells);
    }
  }
}

BENCHMARK(BM_TreeExpandDepartment)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareStableSortAndInsert)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  {
    Fixture fixture;
    g_fixture = &fixture;
    benchmark::RunSpecifiedBenchmarks();
    g_fixture = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
