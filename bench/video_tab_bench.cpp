// The video tab filling from the video server: 500 "RoomInfo" rows sent by a peer on
// loopback, through the synchroniser's thread, the receiver table's store writes and
// the tab's posted reload, until page 1 shows the newest room; beside a bare loop
// doing the same 500 SaveMcuRoom into the same SQLCipher file, one 30-row page read,
// the tab's count of rooms without a size, and 30 rows into a bare owner-drawn list,
// painted once. The figure to watch is the ratio of the two.
//
// The floor paints what the user looks at: each visible row of the bare list draws
// the room's two pictures, its title, time and second line ("개설자 : ... | 참여자 :
// ...명" beside the file size) in the tab's fonts, as the tab's rows do (a plain list
// row draws nothing, which left the floor without the rows' text layout). It draws the
// stored time as it stands, without the tab's time formatting.
//
// Both sides commit each of the 500 rows on its own (one disk sync each, counted
// alike with strace); the tab reads page 1 again after each block the synchroniser
// stores, as rows arrive, which the floor does once.
//
// Counted instructions of one pass (callgrind, all threads): the 500 inserts 76 M on
// each side (about 150 K each, most of it the pages' encryption); the tab's page-1
// reads 18 M (about 12 of them, 1.5 M each) against the floor's one 2.5 M; the tab's
// repaints 18 M (about 6) against the floor's one 5 M. By the clock the disk syncs
// lead both sides, and the ratio moves with the machine's load (medians of 5: 0.9-2.5x
// over seven runs here, 1.2x in the middle).
#include <benchmark/benchmark.h>
#include <poll.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <thread>

#include "common/date_display.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "conference/video/sub_video_view.h"
#include "mainview/main_view.h"
#include "offline_bench_support.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "tests/support/loopback_listener.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"
#include "ui/list/list_ctrl.h"

namespace {

constexpr int kRows = 500;

CStringArray Row(int i) {
  return {QStringLiteral("{MCU}_kim_2026122%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral(u"주간 회의 %1").arg(i),
          QStringLiteral(u"김민수"), QStringLiteral("2026122%1").arg(i, 7, 10, QLatin1Char('0')), "3", "4", "N",
          "1048576", "Y"};
}
CString Newest() { return Row(kRows - 1)[0]; }

// Waits for the next event as the program's loop does: a spinning wait would take a
// core from the synchroniser's thread that does the work measured.
void Pump() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

struct Parent {
  CWnd window;
  Parent() {
    window.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, 400, 700), nullptr, 0);
  }
  ~Parent() { window.DestroyWindow(); }
};

// The video server's side: LOBBY in, "ready" out; RoomList in, the rows and
// "RoomBackupEnd" out.
void PlayServer(int listenFd) {
  pollfd wait{listenFd, POLLIN, 0};
  if (poll(&wait, 1, 10000) <= 0) return;
  const int fd = accept(listenFd, nullptr, nullptr);
  if (fd < 0) return;
  std::string got;
  char block[512];
  const auto readUntil = [&](const char* text) {
    while (got.find(text) == std::string::npos) {
      const ssize_t n = recv(fd, block, sizeof(block), 0);
      if (n <= 0) return;
      got.append(block, static_cast<std::size_t>(n));
    }
  };
  readUntil("LOBBY\f");
  send(fd, "ready\f", 6, MSG_NOSIGNAL);
  readUntil("RoomList");
  std::string rows;
  for (int i = 0; i < kRows; ++i) rows += ("RoomInfo\t" + Row(i).join('\t') + "\f").toStdString();
  rows += "RoomBackupEnd\f";
  send(fd, rows.data(), rows.size(), MSG_NOSIGNAL);
  readUntil("never");  // until the client goes
  close(fd);
}

void ClearRooms() { DatabaseInterface::GetInstance().ExecuteSql("DELETE FROM tblMCU"); }

void BM_PeerRowsThroughTheTabToPageOne(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ClearRooms();
    qvtest::LoopbackListener listener = qvtest::ListenOnLoopback(1);
    ServerAddresses addresses = qv::GetServerAddresses();
    addresses.videoHost = "127.0.0.1";
    addresses.videoPort = listener.port;
    qv::SetServerAddresses(addresses);
    Parent parent;
    auto* page = dynamic_cast<CSubVideoView*>(CreateVideoTabPage(&parent.window));
    page->MoveWindow(0, 0, 400, 700, FALSE);
    page->ShowWindow(SW_SHOW);
    state.ResumeTiming();
    std::thread server([fd = listener.fd] { PlayServer(fd); });
    page->SendMessage(UM_TAB_VIDEO_START_SYNC, 0, 0);
    const CString newest = Newest();
    while (page->List().GetRowCount() == 0 || page->List().GetItemText(0, kVideoCellCode) != newest) Pump();
    page->List().redraw();
    state.PauseTiming();
    page->Synchronizer().Stop();
    server.join();
    close(listener.fd);
    page->DestroyWindow();
    delete page;
    state.ResumeTiming();
  }
}

// A bare owner-drawn list whose rows draw what the tab's rows show: two pictures and
// four texts, in the tab's row height and fonts.
class BareRoomRows : public CUListCtrl {
 public:
  BareRoomRows()
      : titleFont_(SansSerif(16, 700)),
        lineFont_(SansSerif(16, 400)),
        dateFont_(SansSerif(14, 400)),
        picture_(qv::LoadSkinImage("..\\MCU\\Skins\\img_profile50_video_conference.png")),
        typeIcon_(qv::LoadSkinImage("..\\MCU\\Skins\\icon_video_conference_multicast.png")) {}

  int GetRowHeight(CDC*, int) override { return kVideoRowHeight; }

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL, BOOL,
              BOOL) override {
    const int right = left + width;
    dc->FillSolidRect(left, top, width, bottom - top, RGB(255, 255, 255));
    dc->FillSolidRect(left, bottom - 1, width, 1, RGB(230, 230, 230));
    dc->SetBkMode(TRANSPARENT);
    if (graphics != nullptr && picture_->GetWidth() > 0) graphics->DrawImage(picture_.get(), left + 15, top + 10, 50, 50);
    if (graphics != nullptr && typeIcon_->GetWidth() > 0) graphics->DrawImage(typeIcon_.get(), left + 15, top + 10, 26, 26);
    CFont* previous = dc->SelectObject(titleFont_);
    CRect titleBox(left + 75, top + 17, right - 150, top + 35);
    dc->DrawText(GetItemText(row, kVideoCellName), &titleBox, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc->SelectObject(dateFont_);
    CRect dateBox(right - 150, top + 19, right - 15, top + 35);
    dc->DrawText(GetItemText(row, kVideoCellCreateTime), &dateBox, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    dc->SelectObject(lineFont_);
    CRect line(left + 75, bottom - 40, right - 15, bottom - 17);
    const CString size = FormatFileSize(GetItemText(row, kVideoCellSize));
    CRect sizeBox = line;
    dc->DrawText(size, &sizeBox, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
    line.right -= dc->GetTextExtent(size).cx + 5;
    dc->DrawText(QStringLiteral(u"개설자 : %1 | 참여자 : %2명")
                     .arg(GetItemText(row, kVideoCellCreator), GetItemText(row, kVideoCellJoiners)),
                 &line, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc->SelectObject(previous);
    return kVideoRowHeight;
  }

 private:
  static CUFont* SansSerif(int height, int weight) {
    constexpr int kSwissPitch = 0x20;
    return GETSINGLE(CGdiMgr).GetFont(height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, kSwissPitch, CString());
  }

  CUFont* titleFont_;
  CUFont* lineFont_;
  CUFont* dateFont_;
  std::unique_ptr<Gdiplus::Image> picture_;
  std::unique_ptr<Gdiplus::Image> typeIcon_;
};

void BM_BareStoreAPageAndItsRows(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ClearRooms();
    Parent parent;
    BareRoomRows list;
    // Where the tab puts its list: under its 42-pixel header.
    list.Create("bench", CRect(0, 43, 400, 700), &parent.window, 1, RGB(255, 255, 255), "scrollbar_white.png", TRUE,
                FALSE, FALSE, FALSE, kVideoRowHeight);
    state.ResumeTiming();
    CDBEmulator& store = CDBEmulator::GetInstance();
    for (int i = 0; i < kRows; ++i) {
      const CStringArray row = Row(i);
      store.SaveMcuRoom(row[0], row[1], row[5], row[3], row[2], true, 3, 1048576, false);
    }
    CStringTable page;
    store.SelectMcuRooms(1, 30, CString(), page);
    for (int r = 0; r < page.GetSize(); ++r)
      list.AddRowCells(-1, CStringArray{page.GetCell(r, 0), page.GetCell(r, 2), page.GetCell(r, 1), page.GetCell(r, 3),
                                        page.GetCell(r, 6), page.GetCell(r, 4), page.GetCell(r, 7), CString(),
                                        page.GetCell(r, 5), "N"});
    benchmark::DoNotOptimize(store.CountMcuRoomsWithoutSize());
    list.redraw();
    state.PauseTiming();
    list.DestroyWindow();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_PeerRowsThroughTheTabToPageOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareStoreAPageAndItsRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir data;
  benchsupport::UseBuildProgramFolder(argv[0], data);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchsupport::SignInOffline();
  SetMyName(QStringLiteral(u"김민수"));
  UpgradeSchema(DatabaseInterface::GetInstance());
  InstallConfigTableAccess(CDBEmulator::GetInstance());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
