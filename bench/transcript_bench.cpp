// The chat transcript on a room of 100,000 stored lines (emoticons, font tags,
// replies, files, pictures, system lines, some 300 days) in a real SQLCipher store,
// a 600 x 800 view, each figure beside its bare baseline in the same run:
// - opening the room in a window made hidden and shown once the transcript has its
//   first page, to the end of the first pass that shows the last screen, beside a
//   bare SELECT of the newest 30 lines laid out and their last screen painted in
//   plain Qt on one picture with what the transcript's rows show (date row, photo,
//   name, balloon, wrapped text, read count, time) in a window made hidden and shown
//   once painted (QV_BENCH_OPENING_PICTURES=folder saves both sides' pictures once);
// - one pass at the top, the middle and the end with every line loaded in the room's
//   order as the transcript pages them in (the screen standing: the same screen
//   painted again), beside the bare list of
//   bare_talk_list.h over the same 100,000 lines and their date rows, which draws on
//   each row in plain Qt what the transcript's row of that line shows (photo, name,
//   the balloon stretched around the text, the text with its emoticons and
//   addresses, the lone emoticon, the picture placeholder, the file card, the quote
//   box, read count, time, the date and system rows) from texts it shaped once, into
//   the picture the pass before last showed (QV_BENCH_PASS_PICTURES=folder saves
//   both sides' three screens once);
// - from the end to the first line one page a frame, older pages loading on the
//   way, the event loop turning between frames as it does for a user, then a new
//   line at the end: the worst frame, beside the bare list scrolled a screen a frame
//   for as many frames (its own worst frame and 99th percentile).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "chat/transcript/talk_view.h"
#include "common/emoticon_table.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "offline_bench_support.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/scheme_version.h"
#include "storage/talk_record.h"
#include "bench/bare_talk_list.h"
#include "bench/bare_talk_page.h"
#include "bench/bare_text_list.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/gdi_mgr.h"
#include "platform/window/owned_post.h"
#include "storage/chat_line_notice.h"

namespace {

constexpr int kLines = 100000;
constexpr int kWidth = 600;
constexpr int kHeight = 800;
constexpr int kBareRowHeight = 46;
const char* const kRoom = "GROUP_bench";

CString TimeKey(int i) {
  // About 334 lines a day from 1 February 2026: some 300 days.
  const QDate day = QDate(2026, 2, 1).addDays(i / 334);
  const int second = (i % 334) * 200;
  return day.toString("yyyyMMdd") + QStringLiteral("%1%2%3").arg(second / 3600, 2, 10, QChar('0'))
                                        .arg(second / 60 % 60, 2, 10, QChar('0'))
                                        .arg(second % 60, 2, 10, QChar('0')) +
         "000";
}

const char* Sender(int i) { return i % 3 == 0 ? "kim" : (i % 3 == 1 ? "lee" : "park"); }

CString Content(int i) {
  switch (i % 20) {
    case 0: return "/smile/";
    case 1: return "<FONT 1&0&0&0&DejaVu Sans>a line in its own font, long enough to wrap once in the view " + QString::number(i);
    case 2: return QStringLiteral("<REPLY lee_%1|lee|%1^lee^the line quoted!#%>and the answer").arg(TimeKey(i - 1));
    case 3: return "ATTACH://1500000/C:\\docs\\report" + QString::number(i) + ".pdf";
    case 4: return "ATTACH://320:200/C:\\pictures\\p" + QString::number(i) + ".png";
    case 5: return QStringLiteral(u"박지훈님이 나갔습니다.");
    case 6: return "we meet at /wink/ three, bring the draft www.example.co.kr";
    default: return QStringLiteral(u"회의 자료를 확인해 주세요. line ") + QString::number(i);
  }
}

// The store of the run: one room of kLines lines, written once in one transaction.
void FillStore() {
  DatabaseInterface& db = DatabaseInterface::GetInstance();
  UpgradeSchema(db);
  db.BeginTransaction();
  for (int i = 0; i < kLines; ++i) {
    const CString key = TimeKey(i);
    const bool system = i % 20 == 5;
    const CString sender = system ? CString("%system%") : CString(Sender(i));
    db.Execute("INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, sTalkDate, "
               "sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId, sDeleted) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
               {sender + "_" + key, kRoom, sender, sender + " name", "", key, Content(i), "Y",
                i > kLines - 50 ? "[lee][park]" : "", "kim", "N"});
  }
  db.EndTransaction();
}

// Shown at once, or (as the chat window opens a room) made hidden and shown once its
// transcript has its first page.
struct Window {
  CWnd parent;
  std::unique_ptr<CUTalkView> view;
  explicit Window(bool shown = true) {
    parent.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | (shown ? WS_VISIBLE : 0),
                    CRect(0, 0, kWidth, kHeight), nullptr, 0);
  }
  ~Window() {
    if (view) view->StopAnimationWorker();
    view.reset();
    parent.DestroyWindow();
  }
  // As the chat view opens a room: created, placed, first update.
  CUTalkView& Open() {
    view = std::make_unique<CUTalkView>();
    view->CreateTranscript(&parent, CRect(0, 0, kWidth, kHeight), 100, RGB(186, 206, 224), kRoom, "kim,lee,park",
                           "room", CString(), false, 0);
    view->MoveWindow(0, 0, kWidth, kHeight);
    view->OnInitialUpdate();
    return *view;
  }
};

bool ShowsTheEnd(CUTalkView& view) {
  return view.GetRowCount() > 0 && view.GetLastVisibleRow() == view.GetRowCount() - 1 &&
         view.GetScrollOffset() > 0;
}

void PumpUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// ---- opening ----

void WaitForStoreJobs() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  PumpUntil([&] { return store.PendingComplexJobs() == 0 && !store.IsComplexJobRunning(); });
}

void BM_OpenToTheLastScreen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CDBEmulator::GetInstance().ForgetRoomCacheEntry(kRoom);
    auto window = std::make_unique<Window>(false);
    state.ResumeTiming();
    // The chat window makes its transcript while it is hidden, then shows: the list
    // paints no empty picture on its own show.
    CUTalkView& view = window->Open();
    window->parent.ShowWindow(SW_SHOW);
    view.RequestRedraw(TRUE);
    // The transcript opens held at its bottom: its first pass paints the last screen.
    // Only when it did not, the posted scroll to the end and the pass that shows it
    // (not the list's coalesced repaint 100 ms later).
    if (!ShowsTheEnd(view)) {
      PumpUntil([&] { return view.GetScrollOffset() > 0; });
      view.redraw();
    }
    state.PauseTiming();
    state.counters["passes"] = view.CountPasses();
    if (!ShowsTheEnd(view)) {
      state.SkipWithError("the last screen was not shown");
      break;
    }
    window.reset();
    // The closed window's read mark is written on the store's job thread: the next
    // opening starts once it is written, not while it holds the store.
    WaitForStoreJobs();
    state.ResumeTiming();
  }
}

// The bare list the scroll's frames stand beside: rows of one fixed height, each
// drawing its text; its height is settled without a pass, as a list whose row heights
// are known. It keeps its row heights as the transcript does, so that a pass walks the
// rows on screen, not all of them three times: the transcript's frames stand beside
// the painting of a screen, not beside the summing of 100,000 heights.
class BareList : public BareTextList<kBareRowHeight> {
 public:
  BareList() { KeepRowHeights(TRUE); }
  using CUListCtrl::SettleContentHeight;
};

// Shown at once, or made hidden like the transcript's window and shown once filled.
struct BareWindow {
  CWnd parent;
  BareList list;
  explicit BareWindow(bool shown = true) {
    parent.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bare"), WS_POPUP | (shown ? WS_VISIBLE : 0),
                    CRect(0, 0, kWidth, kHeight), nullptr, 0);
    list.Create("bare", CRect(0, 0, kWidth, kHeight), &parent, 1, RGB(255, 255, 255), "scrollbar_white.png", TRUE,
                FALSE, FALSE, FALSE, 16);
    list.MoveWindow(0, 0, kWidth, kHeight);
  }
  ~BareWindow() {
    list.DestroyWindow();
    parent.DestroyWindow();
  }
};

// The bare opening: the same SELECT of the newest page on a connection of its own, the
// page laid out and its last screen painted with plain Qt on one picture of the view's
// size, with the elements the transcript's rows show, in a window made hidden and shown
// once painted.
class BarePictureWindow : public QWidget {
 public:
  BarePictureWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) { resize(kWidth, kHeight); }
  QImage picture;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture); }
};

const QColor kTranscriptColour(186, 206, 224);
constexpr int kTranscriptScrollBar = 14;

// The rows laid out: the page's lines and its date row.
int PaintBareOpening(benchsupport::BareNewestPageReader& reader, BarePictureWindow& window) {
  const benchsupport::BareTalkPage page(reader.Read(), QStringLiteral("kim"), kWidth, kHeight, kTranscriptScrollBar);
  window.picture = QImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  page.PaintEnd(window.picture, kTranscriptColour);
  return page.RowCount();
}

void BM_BareNewestPageSelectAndPaint(benchmark::State& state) {
  benchsupport::BareNewestPageReader reader(kRoom, "kim", kTalkPageSize);
  benchsupport::BareTalkLook::Get();  // the skin pictures and fonts, as the transcript's are kept
  for (auto _ : state) {
    auto window = std::make_unique<BarePictureWindow>();
    const int rows = PaintBareOpening(reader, *window);
    window->show();
    state.PauseTiming();
    state.counters["rows"] = rows;
    if (rows != kTalkPageSize + 1) {
      state.SkipWithError("the bare opening did not lay out the page and its date row");
      break;
    }
    window.reset();
    state.ResumeTiming();
  }
}

// Both openings' last screens saved once as PNG files in a folder, outside any timing,
// to look at side by side: the bare side must show the same elements in the same places.
void SaveOpeningPictures(const QString& folder) {
  CDBEmulator::GetInstance().ForgetRoomCacheEntry(kRoom);
  {
    Window window(false);
    CUTalkView& view = window.Open();
    window.parent.ShowWindow(SW_SHOW);
    view.RequestRedraw(TRUE);
    if (!ShowsTheEnd(view)) {
      PumpUntil([&] { return view.GetScrollOffset() > 0; });
      view.redraw();
    }
    window.parent.GetWidget()->grab().save(folder + "/transcript_open_client.png");
  }
  WaitForStoreJobs();
  benchsupport::BareNewestPageReader reader(kRoom, "kim", kTalkPageSize);
  BarePictureWindow bare;
  PaintBareOpening(reader, bare);
  bare.picture.save(folder + "/transcript_open_bare.png");
}

// ---- passes with every line loaded ----

Window* g_loaded = nullptr;
BareWindow* g_bare = nullptr;
benchsupport::BareTalkList* g_bareTalk = nullptr;

// The room's lines as the store holds them, oldest first.
std::vector<benchsupport::BareStoredLine> StoredLines() {
  std::vector<benchsupport::BareStoredLine> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    const bool system = i % 20 == 5;
    const QString sender = system ? QStringLiteral("%system%") : QString::fromLatin1(Sender(i));
    lines.push_back({sender, sender + " name", TimeKey(i), Content(i), i > kLines - 50 ? "[lee][park]" : ""});
  }
  return lines;
}

// The emoticons the room's lines hold, from the files the transcript draws them
// from, scaled once to the size inside a text and to the lone size.
std::map<QString, std::pair<QImage, QImage>> RoomEmoticons() {
  std::map<QString, std::pair<QImage, QImage>> emoticons;
  for (const QString& name : {QStringLiteral("smile"), QStringLiteral("wink")}) {
    CString path = EmoticonIndexPath(name);
    if (path.isEmpty()) path = FindImageFileIfExists(name);
    const QImage picture(path);
    if (picture.isNull()) continue;
    auto scaled = [&](int edge) {
      QImage out(edge, edge, QImage::Format_ARGB32_Premultiplied);
      out.fill(Qt::transparent);
      QPainter painter(&out);
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRect(0, 0, edge, edge), picture);
      return out;
    };
    emoticons[name] = {scaled(30), scaled(100)};
  }
  return emoticons;
}

// Every line in the room's order, as a user who scrolled to the first line has them:
// the newest page, then what is older read from the store as the transcript pages.
void LoadEveryLine(Window& window) {
  CUTalkView& view = window.Open();
  view.RequestRedraw(TRUE);
  for (int page = 0; page < kLines && view.GetOlderOffset() >= 0; ++page) view.LoadOlderPage(kLines);
  view.RebuildDateRows();
  view.redraw();
}

void TalkPassAt(benchmark::State& state, double where) {
  CUTalkView& view = *g_loaded->view;
  view.redraw();
  const int offset = static_cast<int>((view.GetCachedHeight() - kHeight) * where);
  view.GetScrollView()->ScrollTo(0, offset);
  view.redraw();
  for (auto _ : state) benchmark::DoNotOptimize(view.redraw());
  state.counters["rows"] = view.GetRowCount();
  state.counters["rows drawn"] = view.GetLastVisibleRow() - view.GetFirstVisibleRow() + 1;
}

void BM_TalkPassAtTop(benchmark::State& state) { TalkPassAt(state, 0.0); }
void BM_TalkPassInTheMiddle(benchmark::State& state) { TalkPassAt(state, 0.5); }
void BM_TalkPassAtTheEnd(benchmark::State& state) { TalkPassAt(state, 1.0); }

int BareOffsetAt(double where) {
  return static_cast<int>((g_bareTalk->ContentHeight() + 5 - kHeight) * where);
}

void BarePassAt(benchmark::State& state, double where) {
  benchsupport::BareTalkList& list = *g_bareTalk;
  list.ScrollTo(BareOffsetAt(where));
  list.Pass();
  for (auto _ : state) benchmark::DoNotOptimize(list.Pass());
  state.counters["rows"] = list.RowCount();
  state.counters["rows drawn"] = list.RowsDrawn();
}

// Both sides' three screens saved once as PNG files, outside any timing.
void SavePassPictures(const QString& folder) {
  CUTalkView& view = *g_loaded->view;
  for (const auto& [where, name] : {std::pair{0.0, "top"}, std::pair{0.5, "middle"}, std::pair{1.0, "end"}}) {
    view.redraw();
    view.GetScrollView()->ScrollTo(0, static_cast<int>((view.GetCachedHeight() - kHeight) * where));
    view.redraw();
    g_loaded->parent.GetWidget()->grab().save(folder + "/transcript_pass_" + name + "_client.png");
    g_bareTalk->ScrollTo(BareOffsetAt(where));
    g_bareTalk->Pass();
    g_bareTalk->Shown().save(folder + "/transcript_pass_" + name + "_bare.png");
  }
}

void BM_PassAtTop(benchmark::State& state) { BarePassAt(state, 0.0); }
void BM_PassInTheMiddle(benchmark::State& state) { BarePassAt(state, 0.5); }
void BM_PassAtTheEnd(benchmark::State& state) { BarePassAt(state, 1.0); }

// ---- from the end to the first line ----

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

void BM_ScrollToTheFirstLineAPageAFrame(benchmark::State& state) {
  for (auto _ : state) {
    CDBEmulator::GetInstance().ForgetRoomCacheEntry(kRoom);
    Window window;
    CUTalkView& view = window.Open();
    view.RequestRedraw(TRUE);
    PumpUntil([&] { return ShowsTheEnd(view); });
    double worst = 0;
    double worstPage = 0;
    double total = 0;
    double idle = 0;
    std::vector<double> frameTimes;
    std::vector<double> pageTimes;
    int frames = 0;
    int pages = 0;
    QElapsedTimer clock;
    while (view.GetScrollOffset() > 0 || view.GetOlderOffset() >= 0) {
      clock.restart();
      const bool atTop = view.GetScrollOffset() == 0;
      if (atTop) {  // what the scrolled-to-top notice does
        view.LoadOlderPage(kTalkPageSize);
        ++pages;
      } else {
        view.GetScrollView()->ScrollTo(0, std::max(0, view.GetScrollOffset() - kHeight));
      }
      view.redraw();
      const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      worst = std::max(worst, ms);
      frameTimes.push_back(ms);
      if (atTop) {
        worstPage = std::max(worstPage, ms);
        pageTimes.push_back(ms);
      }
      total += ms;
      ++frames;
      // The event loop's turn between two of the user's frames: what a view leaves
      // for idle time runs here, outside the frame.
      clock.restart();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      idle += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
    // A new line at the end.
    view.StickToBottom();
    view.redraw();
    clock.restart();
    auto notice = std::make_unique<ChatLineNotice>();
    TALK_RECORD* record = &notice->line;
    record->chatId = "lee_29991231235959000";
    record->talkerId = "lee";
    record->talkerName = "lee name";
    record->talkDate = "29991231235959000";
    record->content = "the newest line";
    qv::SendOwned(view.GetSafeHwnd(), UM_NOTIFY_NEW_TALK, std::move(notice));
    const double newLine = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    state.counters["worst frame ms"] = std::max(worst, newLine);
    state.counters["worst page frame ms"] = worstPage;
    // On a loaded machine the worst frame is often another process's turn: the
    // 99th percentile and the median page frame tell the transcript's own cost.
    state.counters["p99 frame ms"] = Percentile(frameTimes, 0.99);
    state.counters["median page frame ms"] = Percentile(pageTimes, 0.5);
    state.counters["mean frame ms"] = total / std::max(frames, 1);
    state.counters["new line ms"] = newLine;
    state.counters["idle ms per frame"] = idle / std::max(frames, 1);
    state.counters["frames"] = frames;
    state.counters["pages"] = pages;
    state.counters["rows"] = view.GetRowCount();
  }
}

// The bare list scrolled a screen a frame, the event loop turning between frames,
// for as many frames as the transcript's scroll takes (wrapping to the end at the
// top): its own worst frame and 99th percentile show how much of a worst frame the
// machine adds to any list's pass.
void BM_BareScrollAScreenAFrame(benchmark::State& state) {
  constexpr int kFrames = 15000;
  BareList& list = g_bare->list;
  const int end = kLines * kBareRowHeight - kHeight;
  for (auto _ : state) {
    list.GetScrollView()->ScrollTo(0, end);
    list.redraw();
    std::vector<double> frameTimes;
    frameTimes.reserve(kFrames);
    QElapsedTimer clock;
    int offset = end;
    for (int frame = 0; frame < kFrames; ++frame) {
      clock.restart();
      offset = offset == 0 ? end : std::max(0, offset - kHeight);
      list.GetScrollView()->ScrollTo(0, offset);
      list.redraw();
      frameTimes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    state.counters["worst frame ms"] = *std::max_element(frameTimes.begin(), frameTimes.end());
    state.counters["p99 frame ms"] = Percentile(frameTimes, 0.99);
    state.counters["median frame ms"] = Percentile(frameTimes, 0.5);
    state.counters["frames"] = kFrames;
  }
}

BENCHMARK(BM_OpenToTheLastScreen)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareNewestPageSelectAndPaint)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TalkPassAtTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TalkPassInTheMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TalkPassAtTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassAtTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassInTheMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassAtTheEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToTheFirstLineAPageAFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareScrollAScreenAFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir data;
  benchsupport::UseBuildProgramFolder(argv[0], data);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchsupport::SignInOffline();
  LoadEmoticonIndex();
  FillStore();
  if (const QString folder = qEnvironmentVariable("QV_BENCH_OPENING_PICTURES"); !folder.isEmpty())
    SaveOpeningPictures(folder);
  {
    Window loaded;
    LoadEveryLine(loaded);
    g_loaded = &loaded;
    BareWindow bare;
    for (int i = 0; i < kLines; ++i) bare.list.AddRow(-1, 1, Content(i).utf16());
    bare.list.redraw();
    g_bare = &bare;
    benchsupport::BareTalkList bareTalk(StoredLines(), QStringLiteral("kim"), kWidth, kHeight, kTranscriptScrollBar,
                                        RoomEmoticons(), QStringLiteral("1&0&0&0&DejaVu Sans"),
                                        QStringLiteral("report.pdf"));
    bareTalk.show();
    bareTalk.Pass();
    g_bareTalk = &bareTalk;
    if (const QString folder = qEnvironmentVariable("QV_BENCH_PASS_PICTURES"); !folder.isEmpty())
      SavePassPictures(folder);

    benchmark::RunSpecifiedBenchmarks();
    g_loaded = nullptr;
    g_bare = nullptr;
    g_bareTalk = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
