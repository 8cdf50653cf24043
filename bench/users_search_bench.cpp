// The users tab's search results: 2,000 found users posted to the page with the
// keyword they answer, then the server's end, until the sorted result list has
// painted (the page's path: each row checked against the keyword, copied from the
// directory and added by the SEARCH style, then the end's sort, text measuring and
// redraw), beside a bare window taking the same 2,000 posts into a result list of
// the same size with the same AddUserRow, MeasureRowTexts, sort and paint.
//
// Both wait for the paint sleeping on the event loop, as the program does, so the
// list's 100 ms redraw delay passes idle: the CPU figures (the whole process's) are
// the work, the wall figures what the user waits, that delay included.
//
// Closing note (release build, medians of five interleaved repetitions, three runs
// on the shared build machine at a load average of 13 to 14 while other builds
// ran): the page 123, 124 and 124 ms wall (25.5, 24.5 and 24.6 ms CPU), the bare
// window 120, 120 and 123 ms (23.1, 23.6 and 23.0 ms): 1.01 to 1.03 times wall,
// 1.04 to 1.10 CPU; the target is 1.2 times. Counted by callgrind over 17 searches
// a side, a search takes the page about 140 million instructions and the bare
// window 134 million (1.05 times); both spend over half of it in the list's sort.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <vector>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "net/directory_messages.h"
#include "net/server_database_commands.h"
#include "offline_bench_support.h"
#include "users_page_bench_support.h"
#include "platform/window/owned_post.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"

namespace {

constexpr int kFound = 2000;
constexpr int kWidth = 480;
constexpr int kHeight = 800;
const char16_t kKeyword[] = u"김";

using benchsupport::PageParent;
using benchsupport::ShownUsersPage;
using benchsupport::AwaitPaintAfter;
using benchsupport::AwaitUntil;

std::vector<User*>& FoundUsers() {
  static std::vector<User*> users;
  return users;
}

void FillDirectory() {
  static const char16_t* kPositions[] = {u"사원", u"대리", u"과장", u"차장", u"부장"};
  for (int i = 0; i < kFound; ++i) {
    User user;
    user.id = QStringLiteral("u%1").arg(i, 4, 10, QLatin1Char('0'));
    user.partId = QStringLiteral("D%1").arg(i % 40);
    user.status = QStringLiteral("1");
    user.info = QStringLiteral(u"김%1#%2#개발%3팀").arg((i * 7919) % kFound).arg(QString::fromUtf16(kPositions[i % 5])).arg(i % 40);
    user.order = QStringLiteral("%1").arg((i * 104729) % 100000, 5, 10, QLatin1Char('0'));
    FoundUsers().push_back(ServerDatabaseStore().Directory().PutUser(user));
  }
}

// The server's rows as the processor posts them: the cached user, an owned keyword.
void PostFoundUsers(HWND window) {
  for (User* user : FoundUsers()) {
    qv::PostOwnedInLParam(window, UM_SEARCH_USER, reinterpret_cast<WPARAM>(user),
                          std::make_unique<CString>(QString::fromUtf16(kKeyword)));
  }
  qv::PostOwnedInLParam(window, UM_SEARCH_END, 0, std::make_unique<CString>(QString::number(kFound)));
}

// The list painted as it stands, so that no redraw of it is pending when a pass starts.
void PaintNow(CSearchResult& list) {
  const int passes = list.CountPasses();
  list.RequestRedraw(FALSE);
  AwaitPaintAfter(list, passes);
}

void BM_UsersTabSearch(benchmark::State& state) {
  PageParent parent;
  CSubUserView* page = ShownUsersPage(parent, CSubUserView::kResultsPage);
  page->SearchRow().SearchBox().SetText(QString::fromUtf16(kKeyword));
  CSearchResult& list = page->GetSearchResult();
  PaintNow(list);
  for (auto _ : state) {
    const int passes = list.CountPasses();
    PostFoundUsers(page->GetSafeHwnd());
    AwaitUntil([&] { return page->ResultCount() == kFound && list.CountPasses() > passes; });
    state.PauseTiming();
    page->ClearSearchResult();
    PaintNow(list);
    state.ResumeTiming();
  }
  page->DestroyWindow();
  delete page;
}
BENCHMARK(BM_UsersTabSearch)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same posts to a plain window whose own list takes them as the page's does.
class BareResultWindow : public CWnd {
 public:
  CSearchResult list;
  int ended = 0;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_SEARCH_USER) {
      const CString keyword = qv::TakePostedValue<CString>(lParam);
      User user;
      {
        auto read = ServerDatabaseStore().Directory().ReadLock();
        user = *reinterpret_cast<const User*>(wParam);
      }
      list.AddUserRow(user, user.order);
      return 0;
    }
    if (message == UM_SEARCH_END) {
      qv::TakePosted<CString>(lParam);
      list.Sort(CSearchResult::kSortKey, FALSE);
      list.RequestRedraw(FALSE);
      list.MeasureRowTexts();
      ++ended;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

void BM_BareResultFill(benchmark::State& state) {
  PageParent parent;
  BareResultWindow bare;
  bare.CreateEx(0, QStringLiteral("QvBareResults"), QStringLiteral("bare"), WS_CHILD | WS_VISIBLE,
                CRect(0, 0, kWidth, kHeight), &parent.window, 0);
  // The page's list stands below its two search rows.
  bare.list.CreateResultList(CRect(0, 88, kWidth, kHeight), &bare, 1007, FALSE);
  bare.list.OnInitialUpdate();
  bare.list.ShowWindow(SW_SHOW);
  PaintNow(bare.list);
  for (auto _ : state) {
    const int passes = bare.list.CountPasses();
    const int ends = bare.ended;
    PostFoundUsers(bare.GetSafeHwnd());
    AwaitUntil([&] { return bare.ended > ends && bare.list.CountPasses() > passes; });
    state.PauseTiming();
    bare.list.ClearRows();
    PaintNow(bare.list);
    state.ResumeTiming();
  }
  bare.list.DestroyWindow();
  bare.DestroyWindow();
}
BENCHMARK(BM_BareResultFill)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::OfflineBenchmarkRun run(argc, argv);
  UpgradeSchema(DatabaseInterface::GetInstance());
  FillDirectory();
  return run.Run();
}
