// Opening the buddy-list editor (first generation, 480 x 500) over a buddy list of
// 500 groups (50 top groups of 9 sub-groups each) and 5,000 entries in the local
// store: the editor builds its controls, copies the lists into its group tree, is
// shown and painted once (its tree with it) and closed. Beside it the bare floor: a
// plain frame of the same size holding only a "buddyselect" tree, given the same
// groups and entries read from the same store lists under their lock, shown,
// painted and destroyed.
//
// Figures (release, medians of 5, one core, load about 50): opening 2,887 ms against
// 2,870 ms for the bare tree (1.01x). Nearly all of both is the tree's own filling:
// each added entry looks its group's row up by a walk over the rows so far.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "net/server_database_commands.h"
#include "org/tree_view.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "users/buddies/edit_buddy_tree.h"
#include "users/buddies/edit_buddy_window.h"

namespace {

constexpr int kTopGroups = 50;
constexpr int kSubGroupsEach = 9;
constexpr int kGroups = kTopGroups * (1 + kSubGroupsEach);
constexpr int kEntries = 5000;

struct Fixture {
  QTemporaryDir folder;
  std::unique_ptr<DatabaseInterface> db;
  std::unique_ptr<CDBEmulator> store;

  Fixture() {
    db = std::make_unique<DatabaseInterface>(QDir(folder.path()).filePath("bench.db"));
    UpgradeSchema(*db);
    store = std::make_unique<CDBEmulator>(*db);
    SetServerDatabaseStore(store.get());
    DirectoryCache& lists = store->Directory();
    int id = 100;
    for (int top = 0; top < kTopGroups; ++top) {
      const CString topId = QString::number(id++);
      lists.AddFolder(Group(topId, "0", QStringLiteral(u"그룹%1").arg(top)));
      for (int sub = 0; sub < kSubGroupsEach; ++sub)
        lists.AddFolder(Group(QString::number(id++), topId, QStringLiteral(u"하위%1-%2").arg(top).arg(sub)));
    }
    for (int e = 0; e < kEntries; ++e) {
      User entry;
      entry.id = QStringLiteral("u%1").arg(e);
      entry.partId = QString::number(100 + e % kGroups);
      entry.info = QStringLiteral(u"사용자%1#사원#개발팀").arg(e);
      entry.order = QString::number(e);
      entry.status = "1";
      lists.AddFolderUser(entry);
    }
  }
  ~Fixture() { SetServerDatabaseStore(nullptr); }

  static Part Group(const CString& id, const CString& parent, const CString& name) {
    Part group;
    group.id = id;
    group.parentId = parent;
    group.code = "6";
    group.name = name;
    group.order = id;
    return group;
  }
};

void BM_BuddyEditorOpen(benchmark::State& state) {
  for (auto _ : state) {
    auto* frame = new CEditBuddyWindow(1);
    if (!frame->Open(CRect(0, 0, 480, 500), nullptr, {"u1"}, {QStringLiteral(u"사용자1")})) {
      delete frame;
      state.SkipWithError("no editor");
      return;
    }
    if (frame->View().Tree().GetGroupArray().size() != static_cast<size_t>(kGroups) ||
        frame->View().Tree().GetUserArray().size() != static_cast<size_t>(kEntries))
      state.SkipWithError("the lists were not copied whole");
    frame->ShowWindow(SW_SHOW);
    frame->GetWidget()->repaint();
    frame->DestroyWindow();
  }
}

// The bare floor: a plain frame of the editor's size with one tree of the editor's
// kind, filled from the store's lists as the editor fills its own.
void BM_BareBuddyTree(benchmark::State& state) {
  DirectoryCache& lists = ServerDatabaseStore().Directory();
  for (auto _ : state) {
    CWnd frame;
    frame.CreateEx(0, QStringLiteral("QvBenchFrame"), QStringLiteral("bench"), WS_POPUP, CRect(0, 0, 480, 500), nullptr,
                   0);
    CUTreeView tree;
    // Where and how large the editor lays its tree out.
    tree.CreateTree(CRect(172, 114, 469, 448), &frame, 1000, RGB(255, 255, 255), "scrollbar_white.png", FALSE,
                    "buddyselect", CString(), "buddyselect");
    tree.OnInitialUpdate();
    std::vector<Part> groups;
    std::vector<User> entries;
    {
      const std::vector<Part*> folders = lists.Folders();
      const std::vector<User*> members = lists.FolderUsers();
      auto read = lists.ReadLock();
      for (const Part* group : folders) groups.push_back(*group);
      for (const User* member : members) entries.push_back(*member);
    }
    for (const Part& group : groups)
      tree.AddGroup(group.id, group.parentId, group.name, group.order, group.code, 1, 1, FALSE);
    for (const User& entry : entries) AddBuddyEntryRow(tree, entry, entry.partId);
    frame.ShowWindow(SW_SHOW);
    frame.GetWidget()->repaint();
    tree.DestroyWindow();
    frame.DestroyWindow();
  }
}

BENCHMARK(BM_BuddyEditorOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBuddyTree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture fixture;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
