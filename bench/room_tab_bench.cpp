// The chat page with 5,000 rooms: a full rebuild of the rows (search mode 0, no
// keyword) beside a bare loop that makes the same eleven cells of every room into a
// vector; and 1,000 queued refreshes (kind 4) of rows on show, from the page's queue
// through its worker to the rows.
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
#include <array>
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

void BM_BareElevenCellsIntoAVector(benchmark::State& state) {
  std::vector<CRoomInfo*> rooms;
  CRoomInfoMgr::GetInstance().CopyTo(rooms);
  for (auto _ : state) {
    std::vector<std::array<CString, 11>> rows;
    rows.reserve(rooms.size());
    for (const CRoomInfo* room : rooms) {
      rows.push_back({room->GetUserIds(), room->GetRoomName() + room->GetUserNames(), room->GetLastTalkContent(),
                      QString::number(room->GetUserIds().count(QLatin1Char(','))), room->GetLastTalkDate(),
                      QString::number(room->GetUnreadCount()), room->GetRoomId(), room->GetUserIds(),
                      room->GetUserNames(), room->GetPicturePath(), room->IsDeleted() ? "Y" : "N"});
    }
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_BareElevenCellsIntoAVector)->Unit(benchmark::kMillisecond);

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
