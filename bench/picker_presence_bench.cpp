// One presence change in a picker tree whose open group holds 2,000 members: the
// change reopens every open group, so all 2,000 rows are taken out and put in again
// at their sorted places. Beside it the bare floor: the same 2,000 rows stable-sorted
// once and inserted one after another into a bare list.
//
// Figures (release, loaded shared machine, medians of 3, two interleaved rounds): 2.0
// and 1.9 ms against 4.5 and 4.7 ms for the bare floor (0.5 and 0.4x); before, 22.6 and
// 24.5 ms against 3.5 and 4.1 ms (6.4 and 6.0x). Reopening a group sorts its users once
// (online first, order key, name, ties in record order) and puts their rows in as one
// block below the group's row; before, each user's place was found by halving and its
// row converted from texts and inserted on its own (80% of the time under callgrind).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/bare_text_list.h"
#include "common/broadcaster.h"
#include "common/text_convert.h"
#include "net/server_database_commands.h"
#include "org/picker_tree.h"
#include "org/tree_records.h"
#include "platform/window/owned_post.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"

namespace {

constexpr int kMembers = 2000;

CString MemberId(int i) { return QStringLiteral("u%1").arg(i, 5, 10, QLatin1Char('0')); }
CString MemberOrder(int i) { return QStringLiteral("%1").arg((i * 7919) % kMembers, 5, 10, QLatin1Char('0')); }
CString MemberPresence(int i) { return i % 3 == 0 ? QStringLiteral("0") : QStringLiteral("1"); }

struct Fixture {
  QTemporaryDir folder;
  std::unique_ptr<DatabaseInterface> db;
  std::unique_ptr<CDBEmulator> store;
  CWnd parent;
  CUTreeCtrl picker;
  BareTextList<50> bare;
  CStringArray ids, names, flags;

  Fixture() {
    db = std::make_unique<DatabaseInterface>(QDir(folder.path()).filePath("bench.db"));
    UpgradeSchema(*db);
    store = std::make_unique<CDBEmulator>(*db);
    SetServerDatabaseStore(store.get());
    store->SetConfigValue("partONLINE_TOP", "1");
    parent.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP, CRect(0, 0, 320, 600),
                    nullptr, 0);
    picker.CreateTree(CRect(0, 0, 320, 600), &parent, 1009, RGB(255, 255, 255), CString(), FALSE, 0, "part", TRUE);
    picker.SetOwnerLists(&ids, &names, &flags);
    picker.OnInitialUpdate();
    auto group = std::make_unique<Part>();
    group->id = "G";
    group->parentId = "0";
    group->name = "전사";
    group->order = "1";
    GroupLoaded(*group) = 1;
    picker.GetPartArray().push_back(std::move(group));
    for (int i = 0; i < kMembers; ++i) {
      auto user = std::make_unique<User>();
      user->id = MemberId(i);
      user->partId = "G";
      user->info = QStringLiteral("사용자%1#사원#개발팀").arg(i);
      user->order = MemberOrder(i);
      user->status = MemberPresence(i);
      picker.GetUserArray().push_back(std::move(user));
    }
    picker.BuildTree();
    picker.ExpandPart(0, "G");
    bare.Create("bare", CRect(0, 0, 320, 600), &parent, 2, RGB(255, 255, 255), CString(), FALSE, FALSE, FALSE,
                FALSE, 16);
  }
  ~Fixture() {
    bare.DestroyWindow();
    picker.DestroyWindow();
    parent.DestroyWindow();
    SetServerDatabaseStore(nullptr);
  }
};

Fixture* g_fixture = nullptr;

void BM_PickerPresenceChange(benchmark::State& state) {
  CUTreeCtrl& picker = g_fixture->picker;
  int flip = 0;
  for (auto _ : state) {
    const CString presence = (flip++ % 2 == 0) ? QStringLiteral("2") : QStringLiteral("0");
    qv::SendOwned(picker.GetSafeHwnd(), UM_PRESENCE_CHANGED,
                  std::make_unique<UserChange>(UserChange{MemberId(3), presence}));
  }
  if (picker.GetRowCount() != kMembers + 1) state.SkipWithError("the group did not reopen whole");
}

struct BareRow {
  CString id, info, presence, order;
};

void BM_BareStableSortAndInsert(benchmark::State& state) {
  std::vector<BareRow> source;
  for (int i = 0; i < kMembers; ++i) {
    source.push_back({MemberId(i), QStringLiteral("사용자%1#사원#개발팀").arg(i), MemberPresence(i), MemberOrder(i)});
  }
  BareTextList<50>& list = g_fixture->bare;
  for (auto _ : state) {
    list.ClearAllItems(FALSE);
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
                                               u"0", u"0"};
      list.AddRowTexts(++index, cells);
    }
  }
}

BENCHMARK(BM_PickerPresenceChange)->Unit(benchmark::kMillisecond);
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
