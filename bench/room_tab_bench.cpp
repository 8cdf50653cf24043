// The chat page with 5,000 rooms: a full rebuild of the rows (search mode 0, no
// keyword) beside a bare loop that makes the same eleven cells of every room into a
// plain list's rows; and 1,000 queued refreshes (kind 4) of rows on show, from the page's queue
// through its worker to the rows.
//
// The bare loop makes the cells a row shows and puts them into a plain list's rows, as
// the client must: the title is the room's name in brackets and the other members'
// labels (the signed-in user's entry left out, each member looked up in the
// organisation cache), the picture key the other members' ids, the count the other
// members'; the rows made are put into the list at once and its old rows freed. It
// used to make a vector of the cells, titled each room with its name and stored
// member list run together (which no row shows), read each value under a lock of
// its own, and put no row into any list.
//
// Closing note (release build, before and after binaries interleaved four times on the
// shared build machine under a load of 14-20, medians of five repetitions each): the
// full rebuild of 5,000 rows takes 3.5-3.9 ms beside 1.8-1.9 ms for the bare loop,
// 2.0-2.15 times (it was 5.4-6.8 ms, 3.0-3.4 times, in the same runs; the target is 3
// times). A rebuild writes its rows into the storage of the rows it cleared (no row
// is freed and made again), makes each room's list row as soon as its cells are known
// (no list of every room's cells in between), and makes each title in one text with
// the room name, looking member ids up where they lie in the member list. What is left
// is reading the rooms' values (as the bare loop does), the titles' user-cache look-ups
// and the picture keys. 1,000 queued kind-4 refreshes take 88-99 ms, about 0.09 ms each
// (they took 210-227 ms): a room's row is found through the list's room set rather
// than by comparing every row's id, and a queued change is compared with those
// waiting without making a string of each; most of what is left is the unread total
// the badge after each change counts over every room.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVarLengthArray>
#include <vector>

#include "chat/rooms/sub_talk_view.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "net/signin_values.h"
#include "offline_bench_support.h"
#include "platform/window/owned_post.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/directory_cache.h"
#include "ui/list/list_ctrl.h"
#include "storage/room_info.h"
#include "storage/scheme_version.h"
#include "storage/store_messages.h"

namespace {

constexpr int kRooms = 5000;
constexpr int kRefreshes = 1000;

CString RoomId(int i) { return QStringLiteral("GROUP_bench%1").arg(i, 5, 10, QLatin1Char('0')); }

void FillModel() {
  CRoomInfoMgr& rooms = CRoomInfoMgr::GetInstance();
  for (int i = 0; i < kRooms; ++i) {
    auto* room = new CRoomInfo;
    room->SetRoomId(RoomId(i));
    room->SetRoomName(i % 3 == 0 ? QStringLiteral(u"프로젝트 %1").arg(i) : CString());
    room->SetUserIds(QStringLiteral("kim,lee%1,park%1").arg(i));
    room->SetUserNames(QStringLiteral(u"김민수,이서연%1,박지훈%1").arg(i));
    room->SetLastTalkContent(QStringLiteral(u"회의 자료를 확인해 주세요 %1").arg(i));
    room->SetLastTalkDate(QStringLiteral("2024%1").arg(100000000 + kRooms - i));
    room->SetUnreadCount(i % 7);
    rooms.Add(room);
  }
}

struct Page {
  CWnd parent;
  CSubTalkView* page = nullptr;
  Page() {
    parent.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, 420, 800), nullptr, 0);
    page = CreateChatPage(&parent);
    page->MoveWindow(0, 0, 420, 800);
    page->ShowWindow(SW_SHOW);
  }
  ~Page() {
    page->DestroyWindow();
    delete page;
    parent.DestroyWindow();
  }
};

Page* g_page = nullptr;

void BM_FullRebuildOfTheRows(benchmark::State& state) {
  CSubTalkView& page = *g_page->page;
  for (auto _ : state) {
    page.RoomList().ClearRoomRows();
    page.BuildRoomRows(kSearchRoomName, CString());
  }
  state.counters["rows"] = page.RoomList().GetRowCount();
}
BENCHMARK(BM_FullRebuildOfTheRows)->Unit(benchmark::kMillisecond);

// A comma list's pieces, in place.
QVarLengthArray<QStringView, 8> CommaPieces(QStringView list) {
  QVarLengthArray<QStringView, 8> pieces;
  qsizetype from = 0;
  for (qsizetype at = 0; at < list.size(); ++at) {
    if (list[at] != u',') continue;
    pieces.push_back(list.mid(from, at - from));
    from = at + 1;
  }
  pieces.push_back(list.mid(from));
  return pieces;
}

// A member's label as a row shows it: the name and position of its information when
// the organisation knows the user, the stored name otherwise.
void AppendBareLabel(CString& out, QStringView id, QStringView storedName) {
  const DirectoryCache& directory = CDBEmulator::GetInstance().Directory();
  const User* user = directory.FindUser(QString::fromRawData(id.data(), id.size()));
  if (user == nullptr) {
    out += storedName;
    return;
  }
  CString info;
  {
    auto read = directory.ReadLock();
    info = user->info;
  }
  const CStringArray fields = info.split(QLatin1Char('#'));
  out += fields.size() >= 2 ? fields[0] + QLatin1Char(' ') + fields[1] : storedName.toString();
}

// A plain list that takes whole rows, as the page's list does.
class BareRowList : public CUListCtrl {
 public:
  using CUListCtrl::InsertRows;
};

// The same cells into the rows of a plain list: the rows made, the list's old rows
// freed and the new ones put in at once.
void BM_BareElevenCellsIntoAList(benchmark::State& state) {
  std::vector<CRoomInfo*> rooms;
  CRoomInfoMgr::GetInstance().CopyTo(rooms);
  BareRowList list;
  list.Create(QStringLiteral("bare"), CRect(0, 0, 420, 800), &g_page->parent, 2, RGB(255, 255, 255),
              QStringLiteral("scrollbar_white.png"), TRUE, FALSE, FALSE, FALSE, 16);
  const CString me = QStringLiteral("kim");
  for (auto _ : state) {
    std::vector<ULRow*> rows;
    rows.reserve(rooms.size());
    for (const CRoomInfo* room : rooms) {
      room->ReadTogether([&](const CRoomInfo::Held& r) {
        // The other members: the lists without the signed-in user's entry.
        const QVarLengthArray<QStringView, 8> ids = CommaPieces(r.GetUserIds());
        const QVarLengthArray<QStringView, 8> names = CommaPieces(r.GetUserNames());
        CString title;
        title.reserve(r.GetRoomName().size() + r.GetUserNames().size() + 2 * ids.size() + 3);
        if (!r.GetRoomName().isEmpty()) {
          title += QLatin1Char('[');
          title += r.GetRoomName();
          title += QLatin1String("] ");
        }
        const qsizetype labelsFrom = title.size();
        CString pictureKey;
        pictureKey.reserve(r.GetUserIds().size());
        for (qsizetype i = 0; i < ids.size(); ++i) {
          if (ids[i] == me) continue;
          if (title.size() > labelsFrom) title += QLatin1String(", ");
          AppendBareLabel(title, ids[i], i < names.size() ? names[i] : QStringView());
          if (!pictureKey.isEmpty()) pictureKey += QLatin1Char('&');
          pictureKey += ids[i];
        }
        ULRow* row = NewListRow(11);
        CString cells[11] = {std::move(pictureKey), std::move(title), r.GetLastTalkContent(),
                             QString::number(ids.size() - 1), r.GetLastTalkDate(),
                             QString::number(r.GetUnreadCount()), r.GetRoomId(), r.GetUserIds(), r.GetUserNames(),
                             r.GetPicturePath(), r.IsDeleted() ? QStringLiteral("Y") : QStringLiteral("N")};
        for (size_t c = 0; c < 11; ++c) (*row)[c]->text = std::move(cells[c]);
        rows.push_back(row);
      });
    }
    list.ClearAllItems(FALSE);
    list.InsertRows(-1, rows);
  }
  state.counters["rows"] = list.GetRowCount();
  list.DestroyWindow();
}
BENCHMARK(BM_BareElevenCellsIntoAList)->Unit(benchmark::kMillisecond);

void BM_QueuedRefreshes(benchmark::State& state) {
  CSubTalkView& page = *g_page->page;
  page.RoomList().ClearRoomRows();
  page.BuildRoomRows(kSearchRoomName, CString());
  for (auto _ : state) {
    for (int i = 0; i < kRefreshes; ++i)
      qv::PostOwned(page.GetSafeHwnd(), UM_ROOM_LIST_CHANGED, std::make_unique<CString>(RoomId(i)),
                    4);
    int calm = 0;
    while (calm < 3) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      calm = page.IsWorkerIdle() ? calm + 1 : 0;
    }
  }
}
BENCHMARK(BM_QueuedRefreshes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchsupport::OfflineBenchmarkRun run(argc, argv);
  UpgradeSchema(DatabaseInterface::GetInstance());
  FillModel();
  SetSignedInFlag(true);
  int result = 0;
  {
    Page page;
    g_page = &page;
    result = run.Run();
    g_page = nullptr;
  }
  SetSignedInFlag(false);
  return result;
}
