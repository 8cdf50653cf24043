// Opening a chat room of 100,000 stored lines through OpenTalkWindow, to the chat
// view's first paint (its header and the transcript's first screen), beside a bare Qt
// window of the same widgets made and laid out, with the newest 30 lines read, its
// header and its page of lines painted (BM_BareQtWindowToTheFirstPaint); and the same
// opening with the whole window painted, beside that bare window painted whole once.
// The bare skinned frame holding one owner-drawn list of the same lines (made, filled
// and painted), the first paint's floor before, stays for comparison. The frame the
// opener makes here is a plain popup holding the chat view; the chat window's own
// frame installs its creator in the client.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>
#include <QWidget>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "bench/bare_talk_page.h"
#include "bench/bare_text_list.h"
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_openers.h"
#include "chat/window/talk_view.h"
#include "common/emoticon_table.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/tab_menu_records.h"
#include "common/talk_frame_creator.h"
#include "common/window_kinds.h"
#include "offline_bench_support.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "ui/skin/skin_frame_wnd.h"
#include "common/user_folders.h"

namespace {

constexpr int kLines = 100000;
constexpr int kWidth = 400;
constexpr int kHeight = 700;
constexpr int kBareRowHeight = 46;
const char* const kRoom = "GROUP_open_bench";

CString TimeKey(int i) {
  const QDate day = QDate(2026, 2, 1).addDays(i / 334);
  const int second = (i % 334) * 200;
  return day.toString("yyyyMMdd") + QStringLiteral("%1%2%3").arg(second / 3600, 2, 10, QChar('0'))
                                        .arg(second / 60 % 60, 2, 10, QChar('0'))
                                        .arg(second % 60, 2, 10, QChar('0')) +
         "000";
}

CString Content(int i) {
  switch (i % 10) {
    case 0: return "/smile/";
    case 1: return "<FONT 1&0&0&0&DejaVu Sans>a line in its own font, long enough to wrap once " + QString::number(i);
    default: return QStringLiteral(u"회의 자료를 확인해 주세요. line ") + QString::number(i);
  }
}

void FillStore() {
  DatabaseInterface& db = DatabaseInterface::GetInstance();
  UpgradeSchema(db);
  db.BeginTransaction();
  for (int i = 0; i < kLines; ++i) {
    const CString sender = i % 2 == 0 ? "kim" : "lee";
    const CString key = TimeKey(i);
    db.Execute("INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, sTalkDate, "
               "sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId, sDeleted) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
               {sender + "_" + key, kRoom, sender, sender + " name", "", key, Content(i), "Y", "", "kim", "N"});
  }
  db.EndTransaction();
  CDBEmulator::GetInstance().InsertChatRoomInfo(kRoom, "kim,lee,park", "kim,lee,park", CString(), CString(), true,
                                                false, "N");
}

// The frame the opener makes: a popup of the chat kind holding the chat view.
class BenchFrame : public CWnd, public IOpenFrame {
 public:
  ~BenchFrame() override {
    UnregisterFrameWindow(this);
    if (view.Transcript() != nullptr) view.Transcript()->StopAnimationWorker();
    DestroyWindow();
  }
  BOOL Open(const TALK_FRAME_OPEN& open) {
    roomId_ = open.roomId;
    if (!CreateEx(0, QStringLiteral("QvBenchTalkFrame"), open.title, WS_POPUP, open.rect, nullptr, 0)) return FALSE;
    RegisterFrameWindow(this);
    if (!view.SetRoomInfo(CRect(0, 0, open.rect.Width(), open.rect.Height()), this, 0, open.roomId, open.memberIds,
                          open.memberNames, open.title, 1, 1, 0, open.newRoom, open.roomOptions, 0))
      return FALSE;
    view.MoveWindow(0, 0, open.rect.Width(), open.rect.Height(), TRUE);
    view.ShowWindow(SW_SHOW);  // as the chat window shows its view once made
    return TRUE;
  }
  HWND GetFrameHwnd() const override { return m_hWnd; }
  WORD GetWindowKind() const override { return WINDOW_KIND_TALK; }
  CStringArray GetWindowKeys() const override { return {roomId_, "0"}; }
  CTalkView view;

 private:
  CString roomId_;
};

std::unique_ptr<BenchFrame> g_frame;

// The read mark of the room just closed is written on the store's job thread: the next
// opening starts once it is written, not while that write holds the store.
void WaitForStoreJobs() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  while (store.PendingComplexJobs() > 0 || store.IsComplexJobRunning()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
}

// Opens the room as a user does, its paging bound forgotten first (outside the timing).
bool OpenTheRoom(benchmark::State& state) {
  state.PauseTiming();
  CDBEmulator::GetInstance().ForgetRoomCacheEntry(kRoom);
  WaitForStoreJobs();
  state.ResumeTiming();
  TALK_WINDOW_REQUEST request;
  request.roomId = kRoom;
  request.memberIds = "kim,lee,park";
  request.memberNames = "kim,lee,park";
  if (OpenTalkWindowChecked(request) != 0 && g_frame) return true;
  state.SkipWithError("no window opened");
  return false;
}

void BM_OpenTalkWindowToTheFirstPaint(benchmark::State& state) {
  for (auto _ : state) {
    if (!OpenTheRoom(state)) break;
    g_frame->view.UpdateWindow();
    g_frame->view.Transcript()->redraw();
    state.PauseTiming();
    state.counters["widgets"] = static_cast<double>(g_frame->GetWidget()->findChildren<QWidget*>().size());
    g_frame.reset();
    state.ResumeTiming();
  }
}

// The same opening, painted as the desktop paints a window it shows: the frame and
// every control in it once (the view's header and tool row, the transcript's first
// screen, the input panel and its buttons), here into a picture of the frame's size,
// since an offscreen window is not exposed before the event loop runs. The benchmark
// above paints only what is invalid in the view, which after its creation is nothing,
// and the transcript.
void BM_OpenTalkWindowToTheWholeWindowPainted(benchmark::State& state) {
  for (auto _ : state) {
    if (!OpenTheRoom(state)) break;
    benchmark::DoNotOptimize(g_frame->GetWidget()->grab());
    state.PauseTiming();
    g_frame.reset();
    state.ResumeTiming();
  }
}

using BareList = BareTextList<kBareRowHeight>;

void BM_BareFrameWithTheFirstPage(benchmark::State& state) {
  CStringTable lines;
  CDBEmulator::GetInstance().Database().Query(
      QStringLiteral("SELECT sTalkerContent FROM tblChatContent WHERE sRoomId='%1' ORDER BY sTalkDate DESC LIMIT 30")
          .arg(kRoom),
      lines);
  for (auto _ : state) {
    auto* frame = new CUSkinFrameWnd();  // deletes itself with its window
    const CRect rect(0, 0, kWidth, kHeight);
    frame->CreateFrame(&rect, TRUE, TRUE, 0, nullptr);
    auto list = std::make_unique<BareList>();
    list->Create("bare", CRect(0, 0, kWidth, kHeight), frame, 1, RGB(255, 255, 255), "scrollbar_white.png",
                 TRUE, FALSE, FALSE, FALSE, 16);
    for (int i = 0; i < lines.GetSize(); ++i) list->AddRow(0, 1, lines.GetCell(i, 0).utf16());
    list->redraw();
    state.PauseTiming();
    list->DestroyWindow();
    list.reset();
    frame->DestroyWindow();
    state.ResumeTiming();
  }
}

// ---- the bare Qt window of the same widgets ----

QPixmap SkinPicture(const char* name) { return QPixmap(GetSkinImagePath(QString::fromLatin1(name))); }

QPushButton* PictureButton(QWidget* parent, const char* picture, int side) {
  auto* button = new QPushButton(parent);
  button->setFlat(true);
  button->setFixedSize(side, side);
  button->setIcon(QIcon(SkinPicture(picture)));
  button->setIconSize(QSize(side, side));
  return button;
}

// One stored line as the bare page draws it: the talker's picture and name beside a
// balloon of the wrapped text, and the time.
struct BareLine {
  QString talker;
  QString name;
  QString text;
  QString time;
  QRect textRect;  // the wrapped text's size
};

// The page of lines, measured whole (the scroll range needs every line's height) and
// drawn at its end, where a room opens.
class BarePage : public QWidget {
 public:
  BarePage(QWidget* parent, std::vector<BareLine> lines) : QWidget(parent), lines_(std::move(lines)) {
    photo_ = SkinPicture("img_profile40.png");
    QFontMetrics metrics(font());
    for (BareLine& line : lines_) {
      line.textRect = metrics.boundingRect(QRect(0, 0, kBalloonWidth, 100000), Qt::TextWordWrap, line.text);
      height_ += RowHeight(line);
    }
  }
  int ContentHeight() const { return height_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(186, 206, 224));
    int y = height() - height_;
    for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {  // the newest at the bottom
      const int rowHeight = RowHeight(*line);
      if (y + rowHeight > 0) DrawLine(painter, *line, y);
      y += rowHeight;
    }
  }

 private:
  static constexpr int kBalloonWidth = 250;
  static int RowHeight(const BareLine& line) { return std::max(46, line.textRect.height() + 34); }
  void DrawLine(QPainter& painter, const BareLine& line, int top) {
    const bool own = line.talker == QLatin1String("kim");
    const int balloonWidth = line.textRect.width() + 16;
    const int left = own ? width() - balloonWidth - 10 : 56;
    if (!own) {
      painter.drawPixmap(8, top + 4, 40, 40, photo_);
      painter.drawText(QRect(56, top + 2, 200, 16), Qt::AlignLeft, line.name);
    }
    const QRect balloon(left, top + 20, balloonWidth, line.textRect.height() + 10);
    painter.setBrush(own ? QColor(255, 235, 51) : QColor(255, 255, 255));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(balloon, 6, 6);
    painter.setPen(Qt::black);
    painter.drawText(balloon.adjusted(8, 5, -8, -5), Qt::TextWordWrap, line.text);
    const int timeLeft = own ? left - 44 : balloon.right() + 4;
    painter.drawText(QRect(timeLeft, balloon.bottom() - 14, 40, 14), Qt::AlignLeft, line.time);
  }
  std::vector<BareLine> lines_;
  QPixmap photo_;
  int height_ = 0;
};

// The header the chat view paints: the room's picture and title on the header colour.
class BareHeader : public QWidget {
 public:
  BareHeader(QWidget* parent, QString title) : QWidget(parent), title_(std::move(title)) {
    picture_ = SkinPicture("img_profile50_1vsN.png");
    setFixedHeight(73);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(60, 80, 110));
    painter.drawPixmap(10, 5, 32, 32, picture_);
    painter.setPen(Qt::white);
    painter.drawText(QRect(50, 8, 230, 24), Qt::AlignVCenter | Qt::TextSingleLine, title_);
  }

 private:
  QString title_;
  QPixmap picture_;
};

// The newest 30 lines of the room, read with the transcript bench's bare SELECT of the
// newest page on a connection of the bare side's own, as the bare page draws them.
std::vector<BareLine> ReadBareLines(benchsupport::BareNewestPageReader& reader) {
  std::vector<BareLine> lines;
  for (benchsupport::BareStoredLine& stored : reader.Read()) {
    BareLine line;
    line.talker = std::move(stored.talker);
    line.name = std::move(stored.name);
    line.text = std::move(stored.text);
    line.time = stored.timeKey.mid(8, 2) + QLatin1Char(':') + stored.timeKey.mid(10, 2);
    lines.push_back(std::move(line));
  }
  return lines;
}

// The window of the opened room in plain Qt: the header with its picture, title and
// four caption buttons, the tool row of six picture buttons and the opacity slider,
// the page of lines with its scroll bar, and the input box with four picture buttons
// and the send button.
std::unique_ptr<QWidget> BareChatWindow(std::vector<BareLine> lines, QWidget** headerOut = nullptr,
                                        QWidget** pageOut = nullptr) {
  auto window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
  window->resize(kWidth, kHeight);
  auto* column = new QVBoxLayout(window.get());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new BareHeader(window.get(), QStringLiteral("kim,lee,park"));
  if (headerOut != nullptr) *headerOut = header;
  auto* captions = new QHBoxLayout(header);
  captions->setContentsMargins(0, 10, 10, 46);
  captions->addStretch();
  for (const char* picture : {"chat_icon_thumbtack.png", "btn_top_min.png", "btn_top_max.png", "btn_top_close.png"})
    captions->addWidget(PictureButton(header, picture, 17));
  column->addWidget(header);

  auto* tools = new QHBoxLayout;
  tools->setContentsMargins(78, 0, 10, 4);
  for (const char* picture : {"chat_btn_folder.png", "chat_btn_search.png", "chat_btn_adduser.png",
                              "chat_btn_font.png", "chat_btn_print.png", "chat_btn_saveastxt.png"})
    tools->addWidget(PictureButton(window.get(), picture, 28));
  auto* slider = new QSlider(Qt::Horizontal, window.get());
  slider->setRange(30, 100);
  slider->setValue(100);
  slider->setFixedWidth(70);
  tools->addStretch();
  tools->addWidget(slider);
  column->addLayout(tools);

  auto* transcript = new QHBoxLayout;
  transcript->setSpacing(0);
  auto* page = new BarePage(window.get(), std::move(lines));
  if (pageOut != nullptr) *pageOut = page;
  auto* scroll = new QScrollBar(Qt::Vertical, window.get());
  scroll->setFixedWidth(14);
  transcript->addWidget(page, 1);
  transcript->addWidget(scroll);
  column->addLayout(transcript, 1);

  auto* input = new QWidget(window.get());
  input->setFixedHeight(119);
  auto* inputRows = new QVBoxLayout(input);
  inputRows->setContentsMargins(10, 10, 10, 10);
  auto* boxRow = new QHBoxLayout;
  auto* box = new QTextEdit(input);
  box->setPlaceholderText(QStringLiteral(u"대화를 입력해주세요"));
  auto* send = new QPushButton(QStringLiteral(u"전송"), input);
  send->setFixedSize(72, 28);
  send->setIcon(QIcon(SkinPicture("form_btn_blue.png")));
  boxRow->addWidget(box, 1);
  boxRow->addWidget(send, 0, Qt::AlignTop);
  inputRows->addLayout(boxRow);
  auto* buttons = new QHBoxLayout;
  for (const char* picture : {"chat_btn_emoticon.png", "chat_btn_addfile.png", "chat_btn_addimg.png",
                              "chat_btn_captuedrag.png"})
    buttons->addWidget(PictureButton(input, picture, 20));
  buttons->addStretch();
  inputRows->addLayout(buttons);
  column->addWidget(input);

  window->show();
  column->activate();
  scroll->setRange(0, std::max(0, page->ContentHeight() - page->height()));
  scroll->setValue(scroll->maximum());
  return window;
}

void BM_BareQtWindowOfTheSameWidgets(benchmark::State& state) {
  benchsupport::BareNewestPageReader reader(kRoom, "kim", 30);
  for (auto _ : state) {
    std::unique_ptr<QWidget> window = BareChatWindow(ReadBareLines(reader));
    benchmark::DoNotOptimize(window->grab());
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
}

// The bare window made as above, with what the chat view's first paint shows of it
// painted: the header (with its caption buttons) and the page of lines.
void BM_BareQtWindowToTheFirstPaint(benchmark::State& state) {
  benchsupport::BareNewestPageReader reader(kRoom, "kim", 30);
  for (auto _ : state) {
    QWidget* header = nullptr;
    QWidget* page = nullptr;
    std::unique_ptr<QWidget> window = BareChatWindow(ReadBareLines(reader), &header, &page);
    benchmark::DoNotOptimize(header->grab());
    benchmark::DoNotOptimize(page->grab());
    state.PauseTiming();
    state.counters["widgets"] = static_cast<double>(window->findChildren<QWidget*>().size());
    window.reset();
    state.ResumeTiming();
  }
}

// One opening of each side before the timing: what a process does once (the font
// configuration read, the first fonts and skin pictures loaded) is already done in a
// client that shows its main window, and would otherwise fall on whichever row runs
// first.
void WarmUp() {
  TALK_WINDOW_REQUEST request;
  request.roomId = kRoom;
  request.memberIds = "kim,lee,park";
  request.memberNames = "kim,lee,park";
  if (OpenTalkWindowChecked(request) != 0 && g_frame) {
    benchmark::DoNotOptimize(g_frame->GetWidget()->grab());
    g_frame.reset();
  }
  CDBEmulator::GetInstance().ForgetRoomCacheEntry(kRoom);
  benchsupport::BareNewestPageReader reader(kRoom, "kim", 30);
  benchmark::DoNotOptimize(BareChatWindow(ReadBareLines(reader))->grab());
}

BENCHMARK(BM_OpenTalkWindowToTheFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareQtWindowToTheFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareFrameWithTheFirstPage)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenTalkWindowToTheWholeWindowPainted)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareQtWindowOfTheSameWidgets)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir data;
  benchsupport::UseBuildProgramFolder(argv[0], data);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchsupport::SignInOffline();
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT);
  LoadEmoticonIndex();
  FillStore();
  InstallTalkFrameCreator([](const TALK_FRAME_OPEN& open) -> CWnd* {
    g_frame = std::make_unique<BenchFrame>();
    if (!g_frame->Open(open)) {
      g_frame.reset();
      return nullptr;
    }
    return g_frame.get();
  });
  WarmUp();
  benchmark::RunSpecifiedBenchmarks();
  g_frame.reset();
  InstallTalkFrameCreator({});
  benchmark::Shutdown();
  return 0;
}

// Closing note: on a 15-core machine under a load of about 15-25, five repetitions
// each, medians: 4.83 ms for opening the room to its first paint beside 1.90 ms for the
// bare frame with its list, 2.5 times (before the read mark went to the store's job
// thread and stretched one-colour samples became fills: 5.33 beside 2.47 ms with a quiet
// disk, 17-32 ms beside 2-6 ms while the disk was busy, the read mark's flush waited
// for on this thread). Where the rest goes, by instruction counts: the transcript's
// pass runs twice, once inside its WM_SIZE while the window is still hidden (the
// layout placing it at 398 x 507) and again for the first paint; a quarter is that
// pass, a fifth the skinned buttons and the input panel's children, a tenth fonts.
//
// Later, load about 14-15, five interleaved runs of both builds side by side, medians:
// a list sized inside a window not shown yet now waits for its first paint, the search
// row, reply bar, balloon and printable edit are made when first needed, the frame is
// made within one skin look-up batch and font keys are written in one buffer. Opening
// went from 3.53 to 2.41 ms (CPU 3.47 to 2.41). The bare side went from 1.69 to
// 0.46 ms by the same list change: its list, too, was sized inside its hidden frame and
// painted there once with no rows, and that empty pass cost more than a millisecond,
// most of it page faults on the pass's fresh 1 MB picture. The ratio is 5.2 times
// (2.41 against 0.46; against the bare side as it was, 1.43). The rest of the open is
// making widgets: the input box's rich edit and a dozen skinned buttons, the first
// page's query and the transcript's one pass.
//
// Later again, load about 8-9, old and new builds interleaved, three runs each, medians
// of five repetitions: the frame here now shows its view as the chat window does (before,
// the view stayed hidden, so none of it was ever painted and its showing was not
// counted), and a second variant paints the whole window once. With the view shown, the
// opening to the view's first paint went from 2.32 to 2.05 ms against the bare side's
// 0.43 (5.4 to 4.8 times; with the view left hidden as before, 2.21 ms); the whole
// window painted from 5.70 to 3.71 ms (13 to 8.7 times). The whole window's gain is a
// block copy between two pictures no longer copying its source out first (every
// buffered control ended its paint with a copy of its whole picture); the opening's
// gain is the hidden paste box made at the first plain paste, the other edition's input
// scroll bar made only by the layout that places it, the data folder worked out once a
// look-up batch, the batch spanning placing and showing, and the transcript's pictures
// looked at with one status call each. Where the opening's time goes now (samples, main
// thread): the transcript about 42 % (its first page read and rows 12 %, its one pass
// measuring 7 % and drawing 17 %, the list and its pictures 4 %), the input panel 15 %
// (the rich edit 7 %, its buttons 6 %), showing the window 9 % (each child's show,
// the input laying out its hint, the view laid out again for the input's height), the
// header's and tool row's buttons and slider 16 %; widget creation itself (a Qt widget,
// its bridge, a posted polish event waking the event loop) is most of every control's
// cost. The bare side makes one list and draws plain text; the transcript alone costs
// about twice what the whole bare side does.
//
// Later, load about 9-14, the builds interleaved, five runs of five repetitions each,
// medians, the whole window painted: 4.2-4.3 ms beside the bare window's 1.9-2.0 (2.1-2.2
// times) went to 2.9-3.0 ms (1.50-1.56 times). A view's memory picture is a kept one
// of its size instead of freshly mapped memory, a tall copy under a clip of several
// rectangles is drawn once per rectangle (Qt split it among pool threads this thread
// waited for), and the transcript's rows view paints every pixel of its own over its
// list's plain fill, so the frame, the view's copy and the list's fill skip the
// transcript's area (it was painted about ten times). Where the time went just before
// that last change (samples of the timed part): making the windows about 55 % (the
// transcript's first page read and rows 13 %, the input panel 10 %, buttons and the
// slider 10 %, showing 7 %), painting 45 % (the transcript's rows 13 %, the view's
// header, fills and copy 13 %, buttons 7 %).
