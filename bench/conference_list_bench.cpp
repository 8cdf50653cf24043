// The conference room list filling from the server: 1,000 CFRCLIST lines and the
// CFRCLISTEND handed to the conference parser on a second thread (as the receive thread
// hands them), through the first-generation tab into its list, until the list's first
// paint after the end; beside a bare loop that posts the same lines and an end from a
// second thread to a window adding them to the same 11 cells of a bare owner-drawn list
// (five texts and four images a row) and asking it for one paint at the end. The rooms
// have three members, or ten (whose names the tab cuts at the row's middle).
//
// Both sides start from a shown list that has painted its empty picture (the tab is
// entered when shown, before the server answers) and end at the paint the list's
// coalesced redraw runs after the end. They wait for it on the event loop as the program
// does, so the redraw's 100 ms delay passes idle on both: the wall figures are what the
// user waits for, the CPU figures (the whole process: the parser runs on the second
// thread) the work. The figure to watch is the ratio of the CPU figures.
//
// Closing note (release build, medians of five interleaved repetitions, three runs on
// the shared build machine at a load average of 22-23): rooms of three members, the tab
// 105, 106 and 105 ms wall (6.9, 6.7, 7.0 ms CPU) beside the bare list's 104, 105 and
// 102 ms (5.9, 5.6, 5.2 ms): 1.01-1.03 times wall, 1.17-1.34 CPU; rooms of ten, 107, 105
// and 107 ms (7.2, 7.3, 7.7 ms) beside 107, 105 and 106 ms (5.8, 6.4, 6.2 ms): 1.00-1.01
// wall, 1.14-1.25 CPU. The target is 1.5 times. Most of either side is the paint's
// measuring and shaping of texts it has not drawn before; the tab's rows measure their
// title and names whole and cut, which the bare rows do not (the cut's search measures
// two or three beginnings; cutting a character at a time made the ten members' rooms
// 1.6-2.2 times the bare list's CPU).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "bench/dev_server_bench_support.h"
#include "common/session_state.h"
#include "conference/rooms/cfrc_parser.h"
#include "net/processor.h"
#include "net/ssl_socket.h"
#include "conference/rooms/sub_conference_view.h"
#include "page_bench_support.h"
#include "platform/window/owned_post.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr int kLines = 1000;
constexpr UINT kBareLine = WM_USER + 1;
constexpr UINT kBareEnd = WM_USER + 2;

using benchsupport::AwaitPaintAfter;
using benchsupport::AwaitUntil;

// The first paint after `passes` that shows every room. On a loaded machine the
// coalesced redraw can come while the lines are still arriving; the user waits for the
// paint after the last of them.
template <class List>
void AwaitPaintHolding(const List& list, int passes) {
  AwaitUntil([&] {
    if (list.CountPasses() == passes) return false;
    passes = list.CountPasses();
    return list.GetRowCount() == kLines;
  });
}

// The line of room `serial` with `members` members. Every pass lists rooms of its own
// (titles and member names no earlier pass drew), as the user's first look at the list
// draws texts it has not measured or drawn before.
CStringArray ListFields(int serial, int members) {
  static const char* const kIds[] = {"lee", "kim", "park", "choi", "jung", "kang", "cho", "yoon", "jang", "lim"};
  static const char16_t* const kNames[] = {u"이서연 대리", u"김민수 과장", u"박지훈 사원", u"최유진 차장", u"정다현 부장",
                                           u"강민호 대리", u"조은비 사원", u"윤서준 과장", u"장하늘 차장", u"임도윤 사원"};
  CStringArray ids;
  CStringArray names;
  for (int m = 0; m < members; ++m) {
    ids << QString::fromLatin1(kIds[m]);
    names << QString::fromUtf16(kNames[m]);
  }
  names.front() += QStringLiteral(" %1").arg(serial);
  const CString id = QStringLiteral("lee_2026121809%1").arg(serial, 8, 10, QLatin1Char('0'));
  return {id, QStringLiteral(u"주간 회의 %1").arg(serial), QStringLiteral(u"이번 주 안건"), serial % 3 == 0 ? "S" : "N",
          "202612180900000001", "lee", QStringLiteral(u"이서연 대리"), "0", "10", ids.join(QLatin1Char(',')),
          names.join(QLatin1Char(','))};
}

// The lines of the next pass, made before its clock runs: the receive thread hands the
// parser fields it has split, which costs little beside making these texts.
std::vector<CStringArray> NextPassLines(int members) {
  static int passes = 0;
  const int first = kLines * passes++;
  std::vector<CStringArray> lines;
  lines.reserve(kLines);
  for (int i = 0; i < kLines; ++i) lines.push_back(ListFields(first + i, members));
  return lines;
}

struct Parent {
  CWnd window;
  Parent() {
    window.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, 400, 700), nullptr, 0);
  }
  ~Parent() { window.DestroyWindow(); }
};

// The tab shown (and so entered) with its empty list painted.
std::unique_ptr<CSubConferenceView> ShownTab(Parent& parent) {
  std::unique_ptr<CSubConferenceView> page(dynamic_cast<CSubConferenceView*>(CreateConferencePage(&parent.window)));
  page->MoveWindow(0, 0, 400, 700, FALSE);
  page->ShowWindow(SW_SHOW);
  AwaitPaintAfter(page->List(), 0);
  return page;
}

// The list's rectangle inside the shown tab, for the bare list to be of the same size.
CRect TabListRect() {
  Parent parent;
  std::unique_ptr<CSubConferenceView> page = ShownTab(parent);
  CRect rect;
  page->List().GetWindowRect(&rect);
  page->ScreenToClient(&rect);
  page->DestroyWindow();
  return rect;
}

void BM_ParserThroughTheTabToTheFirstPaint(benchmark::State& state) {
  Parent parent;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CSubConferenceView> page = ShownTab(parent);
    const CUListCtrl& list = page->List();
    const int passes = list.CountPasses();
    const std::vector<CStringArray> lines = NextPassLines(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    std::thread receive([&lines] {
      for (const CStringArray& fields : lines) ProcessCfrcCommand("CFRCLIST", fields);
      ProcessCfrcCommand("CFRCLISTEND", {});
    });
    AwaitPaintHolding(list, passes);
    receive.join();
    state.PauseTiming();
    const bool complete = list.GetRowCount() == kLines;
    page->DestroyWindow();
    page.reset();
    if (!complete) {
      state.SkipWithError("the list painted before it had every room");
      break;
    }
    state.ResumeTiming();
  }
}

// Five texts and four images a row, as the conference list's first generation draws.
class BareRoomList : public CUListCtrl {
 public:
  int GetRowHeight(CDC*, int) override { return 70; }
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL, BOOL,
              BOOL) override {
    if (!image_) image_.reset(Gdiplus::Image::FromFile(GetSkinFilePath("icon_lock.png")));
    dc->FillSolidRect(left, top, width, bottom - top, RGB(255, 255, 255));
    CFont* previous = dc->SelectObject(Font());
    for (int text = 0; text < 5; ++text) {
      CRect box(left + 10 + text * 70, top + 15, left + 75 + text * 70, top + 35);
      dc->DrawText(GetItemText(row, text), &box, DT_SINGLELINE | DT_NOPREFIX);
    }
    dc->SelectObject(previous);
    for (int image = 0; image < 4 && graphics != nullptr; ++image)
      graphics->DrawImage(image_.get(), left + width - 21 - image * 20, top + 40);
    return 70;
  }

 private:
  static CUFont* Font() { return GETSINGLE(CGdiMgr).GetFont(15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20, CString()); }
  std::unique_ptr<Gdiplus::Image> image_;
};

class BareReceiver : public CWnd {
 public:
  explicit BareReceiver(BareRoomList& list) : list_(list) {
    CreateEx(0, "QvBenchReceiver", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
  }
  ~BareReceiver() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kBareEnd) {
      list_.RequestRedraw(FALSE);
      return 0;
    }
    if (message != kBareLine) return CWnd::WindowProc(message, wParam, lParam);
    const std::unique_ptr<CStringArray> f = qv::TakePosted<CStringArray>(wParam);
    list_.AddRowCells(-1, CStringArray{(*f)[1], (*f)[6], (*f)[10], (*f)[4], (*f)[3], "N", (*f)[0], (*f)[9], (*f)[2],
                                       (*f)[5], (*f)[8]});
    return 0;
  }

 private:
  BareRoomList& list_;
};

void BM_BareListFromASecondThread(benchmark::State& state) {
  const CRect listRect = TabListRect();
  Parent parent;
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<BareRoomList>();
    list->Create("bench", listRect, &parent.window, 1, RGB(255, 255, 255), "scrollbar_white.png", TRUE,
                 FALSE, FALSE, FALSE, 16);
    AwaitPaintAfter(*list, 0);  // Create paints the empty list
    auto receiver = std::make_unique<BareReceiver>(*list);
    const HWND target = receiver->GetSafeHwnd();
    const int passes = list->CountPasses();
    const std::vector<CStringArray> lines = NextPassLines(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    std::thread sender([target, &lines] {
      for (const CStringArray& fields : lines) qv::PostOwned(target, kBareLine, std::make_unique<CStringArray>(fields));
      ::PostMessage(target, kBareEnd, 0, 0);
    });
    AwaitPaintHolding(*list, passes);
    sender.join();
    state.PauseTiming();
    const bool complete = list->GetRowCount() == kLines;
    receiver.reset();
    list->DestroyWindow();
    list.reset();
    if (!complete) {
      state.SkipWithError("the list painted before it had every room");
      break;
    }
    state.ResumeTiming();
  }
}

// The argument is the members of each room: three, and ten (names cut at the row's
// middle, as a full room's are).
BENCHMARK(BM_ParserThroughTheTabToTheFirstPaint)
    ->Arg(3)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_BareListFromASecondThread)
    ->Arg(3)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The tab enters the conference service only over a signed-in connection, so the run
// signs the bench user in to the development server first. The server's own (empty)
// listing reaches no tab: no conference handler is installed, and the benchmarks hand
// the parser the listing themselves.
struct SignedInSession {
  benchsupport::BenchDevServer server;
  CSSLSocket socket;
  bool Start() {
    if (!server.StartWithBenchUser()) return false;
    benchsupport::LinkBuildProgramFiles(
        benchsupport::MakeProgramFolder(server.dir.path(), server.DataDir() + "/ca.pem"));
    static std::atomic<bool> signedIn{false};
    CProcessor& processor = CProcessor::GetInstance();
    processor.RegisterHandler("CONFIG_END", [](CProcessor& p, const CStringArray&) {
      p.MarkPostLoginStarted();
      signedIn.store(true);
    });
    socket.Connect(server.host, server.port, 0);
    for (int i = 0; i < 1000 && !socket.IsConnected(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!socket.IsConnected()) return false;
    SetMyUserId("bench");
    SetLoginPassword("pw");
    processor.SendLogin(&socket, 0, 0);
    for (int i = 0; i < 1000 && !signedIn.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return signedIn.load();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SignedInSession session;
  if (!session.Start()) {
    fprintf(stderr, "the bench user could not sign in to the development server\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
