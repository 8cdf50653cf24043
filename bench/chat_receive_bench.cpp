// 1,000 lines of another member arriving in an open chat room, beside the same lines
// stored by the local store alone, in the same run over a real SQLCipher store:
// - the room: each line stored as the store's worker stores a received line, then
//   handed to the chat view as its frame hands it (UM_NOTIFY_NEW_TALK), which reads it
//   (the read mark) and passes it to the transcript; timed until the transcript shows
//   the last line;
// - the floor: the same 1,000 lines stored the same way, and shown in a plain Qt list
//   of the transcript's look (bench/bare_talk_page.h): every line laid out once
//   (wrapped at the transcript's width, for the scroll range) and the last screen,
//   with its newest line, painted on a picture of the transcript's size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "bench/bare_talk_page.h"
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_view.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "offline_bench_support.h"
#include "platform/window/wnd.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/room_info.h"
#include "storage/scheme_version.h"
#include "storage/talk_record.h"
#include "platform/window/owned_post.h"
#include "storage/chat_line_notice.h"

namespace {

constexpr int kLines = 1000;
const char* const kRoom = "kim_lee";
int g_run = 0;

CString LineId(int run, int i) { return QStringLiteral("lee_2026%1%2").arg(run, 6, 10, QChar('0')).arg(i, 6, 10, QChar('0')); }

CString LineDate(int i) {
  return QStringLiteral("2026122710%1%200").arg(i / 60 % 60, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0'));
}

void StoreLine(const CString& id, int i) {
  CDBEmulator::GetInstance().InsertChatWithThread(id, kRoom, "lee", QStringLiteral(u"이서연"), CString(), LineDate(i),
                                                  QStringLiteral(u"회의 자료를 확인해 주세요. line ") + QString::number(i),
                                                  "N", "Y", 1);
}

void PumpUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

struct Room {
  CWnd frame;
  CTalkView view;
  Room() {
    frame.CreateEx(0, QStringLiteral("QvBenchTalkFrame"), QStringLiteral("frame"), WS_POPUP, CRect(0, 0, 400, 700),
                   nullptr, 0);
    view.SetRoomInfo(CRect(0, 0, 400, 700), &frame, 0, kRoom, "kim,lee", QStringLiteral(u"김민수,이서연"), CString(),
                     1, 1, 0, 0, 0, 0);
    view.MoveWindow(0, 0, 400, 700, TRUE);
    frame.ShowWindow(SW_SHOW);
    view.ShowWindow(SW_SHOW);
    QCoreApplication::processEvents();
  }
  ~Room() {
    view.DestroyWindow();
    frame.DestroyWindow();
  }
};

void BM_LinesIntoTheOpenRoom(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto room = std::make_unique<Room>();
    const int run = ++g_run;
    state.ResumeTiming();
    for (int i = 0; i < kLines; ++i) {
      const CString id = LineId(run, i);
      StoreLine(id, i);
      auto notice = std::make_unique<ChatLineNotice>();
      TALK_RECORD* line = &notice->line;
      line->chatId = id;
      line->talkerId = "lee";
      line->talkerName = QStringLiteral(u"이서연");
      line->talkDate = LineDate(i);
      line->content = QStringLiteral(u"회의 자료를 확인해 주세요. line ") + QString::number(i);
      line->roomId = kRoom;
      qv::PostOwned(room->view.GetSafeHwnd(), UM_NOTIFY_NEW_TALK, std::move(notice));
    }
    const CString last = LineId(run, kLines - 1);
    PumpUntil([&] {
      CUTalkView* transcript = room->view.Transcript();
      return transcript != nullptr && transcript->FindLineRow(last) >= 0 && transcript->IsLastRowShown();
    });
    state.PauseTiming();
    room.reset();
    state.ResumeTiming();
  }
}

// The transcript's place in the open room's 400 x 700 frame, and its scroll bar.
constexpr int kTranscriptWidth = 398;
constexpr int kTranscriptHeight = 507;
constexpr int kScrollBarWidth = 14;

void BM_SameLinesStoredAndDrawn(benchmark::State& state) {
  QImage picture(kTranscriptWidth, kTranscriptHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    const int run = ++g_run;
    std::vector<benchsupport::BareStoredLine> newestFirst;
    newestFirst.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
      const CString id = LineId(run, i);
      StoreLine(id, i);
      benchsupport::BareStoredLine line;
      line.talker = "lee";
      line.name = QStringLiteral(u"이서연");
      line.timeKey = LineDate(i);
      line.text = QStringLiteral(u"회의 자료를 확인해 주세요. line ") + QString::number(i);
      newestFirst.insert(newestFirst.begin(), std::move(line));
    }
    const benchsupport::BareTalkPage page(newestFirst, "kim", kTranscriptWidth, kTranscriptHeight, kScrollBarWidth);
    page.PaintEnd(picture, QColor(186, 206, 224));
    benchmark::DoNotOptimize(picture.bits());
  }
}

BENCHMARK(BM_LinesIntoTheOpenRoom)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SameLinesStoredAndDrawn)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir data;
  benchsupport::UseBuildProgramFolder(argv[0], data);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchsupport::SignInOffline();
  UpgradeSchema(DatabaseInterface::GetInstance());
  CDBEmulator::GetInstance().InsertChatRoomInfo(kRoom, "kim,lee", QStringLiteral(u"김민수,이서연"), CString(), CString(),
                                                true, false, "N");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
