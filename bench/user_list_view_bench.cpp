// The users tab's split pane: a department of 2,000 users made the chart tree's current
// group, its rows going into the user list beside the tree in the tree's order, and the
// list's first paint at 480 x 600, with photos hidden (compact rows) and shown (the
// cached default photo in each row). Beside it the bare floor: the same 2,000
// eleven-cell rows sorted in the tree's order (order key, then name) into a bare list,
// and the visible rows painted as two text lines, each with the same 40 x 40 picture.
//
// The run's Client.ini is written while the panes are made, and the timed passes start
// only once it has settled (see WaitUntilSettled): begun at once, every setting a drawn
// row reads parsed the file again, three reads a row (perf: 30% of a pass, 3.4 ms
// against 1.9 ms for the bare rows on a load of 60), where the installed file a user's
// client reads is parsed once.
//
// Figures (release, load 60-80, one run each): photos hidden 1.92 and 1.97 ms against
// 1.85 and 3.80 ms for the bare rows, shown 1.97 and 1.73 ms against 2.20 and 1.76 ms
// (0.5-1.1x). Earlier (load 17-21, medians of 5): hidden 2.49 ms against 1.78 ms, shown
// 2.16 ms against 1.74 ms. Before the tree sorted the group's users once and appended
// them together, each user was placed by a walk over the rows already listed: 363 ms
// against 1.74 ms (209x).
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

#include "bench/offline_bench_support.h"
#include "common/settings_reader.h"
#include "platform/profile_file.h"
#include "org/only_group_tree_view.h"
#include "platform/draw/dc.h"
#include "storage/db_emulator.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/gdi_mgr.h"
#include "users/user_list_view.h"

namespace {

// The program folder: the build's skins, and a Client.ini of the run's own.
QString g_program;

constexpr int kUsers = 2000;
constexpr int kWidth = 480;
constexpr int kHeight = 600;

CUFont* Font(int size, int weight) {
  return GETSINGLE(CGdiMgr).GetFont(size, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0x20, "DejaVu Sans");
}

User BenchUser(int i) {
  User user;
  user.id = QStringLiteral("w%1").arg(i, 4, 10, QLatin1Char('0'));
  user.partId = "D1";
  user.info = QStringLiteral(u"사용자%1#사원#개발팀#02-3456-%1").arg((i * 7919) % kUsers);
  user.order = QString::number(i % 7);
  user.status = QString::number(i % 6);
  user.nickname = QStringLiteral(u"대화명%1").arg(i);
  return user;
}

// The bare list: eleven cells a row, the picture and two lines drawn as plain text.
class BareUserList : public CUListCtrl {
 public:
  QImage picture{40, 40, QImage::Format_ARGB32};
  int rowHeight = 50;
  int GetRowHeight(CDC*, int) override { return rowHeight; }
  int DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom, BOOL, BOOL,
              BOOL) override {
    dc->DrawQImage(CRect(left + 17, top + 5, left + 57, top + 45), picture, picture.rect());
    CFont* previous = dc->SelectObject(Font(14, 400));
    CRect first(left + 65, top, left + width - 16, top + (bottom - top) / 2);
    dc->DrawText(GetItemText(row, 2).section(QLatin1Char('#'), 0, 1), &first, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    CRect second(left + 65, top + (bottom - top) / 2, left + width - 16, bottom);
    dc->DrawText(GetItemText(row, 3), &second, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    dc->SelectObject(previous);
    return bottom - top;
  }
};

// A chart tree with its list: the big department D1 and a small one to switch from.
struct SplitPane {
  CUUserListView list;
  CUOnlyGroupTreeView tree;
  SplitPane(CWnd* parent, bool hidePhotos, const std::vector<User>& users) {
    WritePrivateProfileString("TREE", "HIDE_USER_PHOTO", hidePhotos ? "Y" : "N", g_program + "Client.ini");
    ClearIniValueCache();
    list.Create("bench", CRect(0, 0, kWidth, kHeight), parent, 1015, RGB(255, 255, 255), CString(), TRUE, FALSE, FALSE,
                FALSE, 16);
    tree.CreateWithUserList(CRect(0, 0, 10, 10), parent, 1000, RGB(255, 255, 255), CString(), FALSE, "part", CString(),
                            "part", &list);
    tree.OnInitialUpdate();
    list.MoveWindow(0, 0, kWidth, kHeight);
    tree.AddGroup("D1", "0", QStringLiteral(u"개발팀"), "1", "", 0, 1, FALSE);
    tree.AddGroup("D2", "0", QStringLiteral(u"기획팀"), "2", "", 0, 1, FALSE);
    tree.AddUser("x", "D2", QStringLiteral(u"홍길동#팀장"), "0", "", "1", "", "", "", "", "", "");
    for (const User& u : users) {
      tree.AddUser(u.id, u.partId, u.info, u.order, u.nickname, u.status, "", "", "", "", "", "");
    }
  }
  void Show(const CString& group) {
    const int row = tree.FindRowById(group);
    tree.OnSelecting(row, row);
  }
};

// Waits until the file's last change is older than the time within which the profile
// reader parses a changed file again at every read (a file touched in the last two
// seconds may change again unseen): the program's Client.ini is installed long before
// a group is shown, and one written just before the timed passes had each row's
// setting reads parse it anew.
void WaitUntilSettled(const QString& path) {
  constexpr time_t kSettledSeconds = 2;
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return;
  const time_t changed = std::max(st.st_mtim.tv_sec, st.st_ctim.tv_sec);
  while (::time(nullptr) <= changed + kSettledSeconds) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

struct Fixture {
  CWnd parent;
  std::vector<User> users;
  std::unique_ptr<SplitPane> compact, photos;
  Fixture() {
    parent.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, kWidth, kHeight), nullptr, 0);
    for (int i = 0; i < kUsers; ++i) users.push_back(BenchUser(i));
    compact = std::make_unique<SplitPane>(&parent, true, users);
    photos = std::make_unique<SplitPane>(&parent, false, users);
    WaitUntilSettled(g_program + "Client.ini");
  }
  ~Fixture() {
    compact.reset();
    photos.reset();
    parent.DestroyWindow();
  }
};

Fixture* g_fixture = nullptr;

void BM_ShowGroupInUserList(benchmark::State& state) {
  SplitPane& pane = state.range(0) != 0 ? *g_fixture->photos : *g_fixture->compact;
  for (auto _ : state) {
    state.PauseTiming();
    pane.Show("D2");
    state.ResumeTiming();
    pane.Show("D1");
    pane.list.redraw();
    if (pane.list.GetRowCount() != kUsers) state.SkipWithError("not every user listed");
  }
  state.counters["rows drawn"] = pane.list.GetLastVisibleRow() - pane.list.GetFirstVisibleRow() + 1;
}

void BM_BareUserRows(benchmark::State& state) {
  for (auto _ : state) {
    BareUserList list;
    list.rowHeight = state.range(0) != 0 ? 50 : 30;
    list.Create("bench", CRect(0, 0, kWidth, kHeight), &g_fixture->parent, 1, RGB(255, 255, 255), CString(), TRUE,
                FALSE, FALSE, FALSE, 16);
    list.MoveWindow(0, 0, kWidth, kHeight);
    list.picture.fill(Qt::gray);
    std::vector<const User*> sorted;
    for (const User& user : g_fixture->users) sorted.push_back(&user);
    std::stable_sort(sorted.begin(), sorted.end(), [](const User* a, const User* b) {
      const int byOrder = a->order.compare(b->order);
      return byOrder < 0 || (byOrder == 0 && a->info.compare(b->info) < 0);
    });
    for (const User* user : sorted) {
      list.AddRowCells(-1, {user->id, user->partId, user->info, user->nickname, user->status, user->order, "0", "",
                            "", "", ""});
    }
    list.redraw();
    state.counters["rows drawn"] = list.GetLastVisibleRow() - list.GetFirstVisibleRow() + 1;
    list.DestroyWindow();
  }
}

BENCHMARK(BM_ShowGroupInUserList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUserRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir data;
  benchsupport::UseBuildProgramFolder(argv[0], data);
  const QString built = qEnvironmentVariable("QV_PROGRAM_DIR");
  g_program = data.filePath("program") + "/";
  QDir().mkpath(g_program);
  QFile::link(built + "Skins", g_program + "Skins");
  qputenv("QV_PROGRAM_DIR", g_program.toUtf8());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchsupport::SignInOffline();
  Fixture fixture;
  g_fixture = &fixture;
  benchmark::RunSpecifiedBenchmarks();
  g_fixture = nullptr;
  benchmark::Shutdown();
  return 0;
}
