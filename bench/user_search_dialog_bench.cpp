// The user search dialog given an answer of 1,000 cached users: the rows made (the
// name, the presence image, the id and two extra columns from the record), sorted by
// name and the first page of the list painted with its marked cells. Beside it the
// bare floor: the same 1,000 rows of texts and images put into a bare sorting report
// list, the same sort by name and the same first paint.
//
// Figures (release, cores 8-14 of a shared machine, medians of 3): 10.7 ms against
// 10.1 ms for the bare rows (1.06x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

#include "bench/offline_bench_support.h"
#include "platform/window/owned_post.h"
#include "net/directory_messages.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "ui/skin/sort_list_ctrl.h"
#include "users/search/user_search_dialog.h"

namespace {

constexpr int kUsers = 1000;
const CString kExtraColumns = QStringLiteral(u"소속|2|120#메일|4|160");

User BenchUser(int i) {
  User user;
  user.id = QStringLiteral("s%1").arg(i, 4, 10, QLatin1Char('0'));
  user.info = QStringLiteral(u"사용자%1#사원#개발%2팀#02-3456-%1#s%1@example.com#010-2000-%1")
                  .arg((i * 7919) % kUsers)
                  .arg(i % 30);
  user.status = QString::number(i % 6);
  return user;
}

void PaintFirstPage(CListCtrl& list) {
  auto* tree = qobject_cast<QTreeWidget*>(list.GetWidget());
  if (tree != nullptr) benchmark::DoNotOptimize(tree->viewport()->grab());
}

struct Fixture {
  CStringArray ids;
  std::vector<User> users;
  CImageList images;
  std::unique_ptr<CUserSearchDialog> dialog;
  CWnd parent;
  Fixture() {
    UpgradeSchema(DatabaseInterface::GetInstance());
    CDBEmulator& store = CDBEmulator::GetInstance();
    store.SetConfigValue("ADD_SEARCH_COLUMN_USE", "Y");
    store.SetConfigValue("ADD_SEARCH_COLUMN", kExtraColumns);
    for (int i = 0; i < kUsers; ++i) {
      users.push_back(BenchUser(i));
      store.Directory().PutUser(users.back());
      ids.push_back(users.back().id);
    }
    images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 6, 0);
    for (int i = 0; i < 6; ++i) {
      QImage dot(16, 16, QImage::Format_ARGB32);
      dot.fill(QColor::fromHsv(i * 50, 200, 200));
      images.Add(dot, CLR_DEFAULT);
    }
    UserSearchDialogOptions options;
    options.size = CSize(930, 500);
    options.title = QStringLiteral(u"직원 검색");
    dialog = std::make_unique<CUserSearchDialog>(options);
    dialog->CreateAndShow();
    // The cells the answer marks: the department term in its own column.
    dialog->List().SetSearchTerms({"", "", "", QStringLiteral(u"개발1"), "", "", ""});
    parent.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, 930, 500), nullptr, 0);
  }
  ~Fixture() {
    dialog.reset();
    parent.DestroyWindow();
  }
};

Fixture* g_fixture = nullptr;

void BM_UnifiedSearchRows(benchmark::State& state) {
  CUserSearchDialog& dialog = *g_fixture->dialog;
  for (auto _ : state) {
    qv::SendOwned(dialog.GetSafeHwnd(), UM_UNIFIED_SEARCH_RESULT, std::make_unique<CStringArray>(g_fixture->ids));
    PaintFirstPage(dialog.List());
    if (dialog.List().GetItemCount() != kUsers) state.SkipWithError("not every user listed");
  }
}

void BM_BareReportRows(benchmark::State& state) {
  CSortListCtrl list;
  list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(13, 123, 917, 430), &g_fixture->parent, 1);
  const CString titles[] = {QStringLiteral(u"이름"), QStringLiteral(u"아이디"), QStringLiteral(u"소속"),
                            QStringLiteral(u"메일")};
  const int widths[] = {80, 0, 120, 160};
  for (int c = 0; c < 4; ++c) list.InsertColumn(c, titles[c], LVCFMT_LEFT, widths[c]);
  list.SetImageList(&g_fixture->images, LVSIL_SMALL);
  for (auto _ : state) {
    list.DeleteAllItems();
    for (const User& user : g_fixture->users) {
      const QStringList record = user.info.split(QLatin1Char('#'));
      const int row = list.InsertItem(list.GetItemCount(), record[0], user.status.toInt());
      list.SetItemText(row, 1, user.id);
      list.SetItemText(row, 2, record[2]);
      list.SetItemText(row, 3, record[4]);
    }
    list.SortColumn(0, TRUE, TRUE);
    PaintFirstPage(list);
  }
  list.DestroyWindow();
}

BENCHMARK(BM_UnifiedSearchRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReportRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir data;
  benchsupport::UseBuildProgramFolder(argv[0], data);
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
