// The conference room list filling from the server: 1,000 CFRCLIST lines handed to the
// conference parser on a second thread (as the receive thread hands them), through the
// first-generation tab into its list, until the list's first paint; beside a bare loop
// that posts the same lines from a second thread to a window adding them to the same
// 11 cells of a bare owner-drawn list (five texts and four images a row), painted once.
// The figure to watch is the ratio of the two.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <thread>

#include "common/session_state.h"
#include "conference/rooms/cfrc_parser.h"
#include "conference/rooms/sub_conference_view.h"
#include "platform/window/owned_post.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr int kLines = 1000;
constexpr UINT kBareLine = WM_USER + 1;

CStringArray ListFields(int i) {
  const CString id = QStringLiteral("lee_2026121809%1").arg(i, 8, 10, QLatin1Char('0'));
  return {id, QStringLiteral(u"주간 회의 %1").arg(i), QStringLiteral(u"이번 주 안건"), i % 3 == 0 ? "S" : "N",
          "202612180900000001", "lee", QStringLiteral(u"이서연 대리"), "0", "10", "lee,kim,park",
          QStringLiteral(u"이서연 대리,김민수 과장,박지훈 사원")};
}

void Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

struct Parent {
  CWnd window;
  Parent() {
    window.CreateEx(0, QStringLiteral("QvBenchParent"), QStringLiteral("bench"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, 400, 700), nullptr, 0);
  }
  ~Parent() { window.DestroyWindow(); }
};

void BM_ParserThroughTheTabToTheFirstPaint(benchmark::State& state) {
  SetMyUserId("kim");
  for (auto _ : state) {
    Parent parent;
    auto* page = dynamic_cast<CSubConferenceView*>(CreateConferencePage(&parent.window));
    page->MoveWindow(0, 0, 400, 700, FALSE);
    page->ShowWindow(SW_SHOW);
    std::thread receive([] {
      for (int i = 0; i < kLines; ++i) ProcessCfrcCommand("CFRCLIST", ListFields(i));
      ProcessCfrcCommand("CFRCLISTEND", {});
    });
    while (page->List().GetRowCount() < kLines) Pump();
    receive.join();
    page->List().redraw();
    state.PauseTiming();
    page->DestroyWindow();
    delete page;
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
  for (auto _ : state) {
    Parent parent;
    BareRoomList list;
    list.Create("bench", CRect(0, 0, 400, 700), &parent.window, 1, RGB(255, 255, 255), "scrollbar_white.png", TRUE,
                FALSE, FALSE, FALSE, 16);
    BareReceiver receiver(list);
    const HWND target = receiver.GetSafeHwnd();
    std::thread sender([target] {
      for (int i = 0; i < kLines; ++i) qv::PostOwned(target, kBareLine, std::make_unique<CStringArray>(ListFields(i)));
    });
    while (list.GetRowCount() < kLines) Pump();
    sender.join();
    list.redraw();
    state.PauseTiming();
    list.DestroyWindow();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_ParserThroughTheTabToTheFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListFromASecondThread)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
