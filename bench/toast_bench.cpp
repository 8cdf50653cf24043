// A burst of 30 chat toasts: chat records of 30 rooms through the toast decision
// (sounds off), each toast to its first paint, then all closed; beside 30 bare
// frameless topmost windows of the same size, each with one skinned close button,
// loading the same picture through the skin loader and painting the band, two text
// lines in the same fonts and the edge, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "alerts/notice_choice.h"
#include "alerts/notice_window.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/user_folders.h"
#include "offline_bench_support.h"
#include "platform/draw/window_dc.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "ui/skin/draw_routines.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr int kToasts = 30;

// The window and its close button painted once, as the desktop paints a window it
// shows; into a picture, since an offscreen window is not exposed before the event
// loop runs (a repaint would paint nothing).
void PaintAsShown(CWnd* window) { benchmark::DoNotOptimize(window->GetWidget()->grab()); }

void BM_ToastBurst(benchmark::State& state) {
  WriteSetting("NOTIFY", "SOUND_TALK", "N");
  for (auto _ : state) {
    for (int i = 0; i < kToasts; ++i) {
      ShowAlertPopupAndSound(2, QStringLiteral(u"점심 어때요? %1").arg(i), QStringLiteral("room_%1").arg(i), "lee",
                             QStringLiteral(u"이서연"), CString(), CString(), 0, 0, 0, 1, 1, 0);
      CNoticeWindow* toast = CNoticeWindow::OpenNotices().back();
      PaintAsShown(toast);
    }
    for (CNoticeWindow* toast : CNoticeWindow::OpenNotices()) toast->DestroyWindow();
  }
}

// The floor: a window that paints what a toast paints (its band, white content,
// picture, two text lines and black edge), with nothing else.
class BareToast : public CWnd {
 public:
  BOOL Make(int index) {
    const CString windowClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW));
    const int y = 800 - 123 * (index % 6 + 1);
    const int x = 1000 - 280 * (index / 6);
    if (!CreateEx(WS_EX_NOACTIVATE | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, windowClass, QStringLiteral("bare"), WS_POPUP,
                  CRect(x, y, x + 280, y + 123), nullptr, 0))
      return FALSE;
    close_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(250, 10, 270, 30), this, 1000);
    close_.SetSkin(GetSkinImagePath(QStringLiteral("btn_top_close.png")), RGB(25, 118, 179), 0, 0, TRUE);
    picture_ = qv::LoadSkinImage(QStringLiteral("img_profile50_chat.png"));
    title_ = CGdiMgr::GetInstance().GetSizedFont(17, FALSE, TRUE, QStringLiteral(u"맑은 고딕"), 1);
    text_ = CGdiMgr::GetInstance().GetSizedFont(16, FALSE, FALSE, QStringLiteral(u"맑은 고딕"), 1);
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
  }

 protected:
  void OnPaint() {
    CPaintDC dc(this);
    Gdiplus::Graphics graphics(&dc);
    const Gdiplus::SolidBrush band(Gdiplus::Color(255, 25, 118, 179));
    const Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
    graphics.FillRectangle(&band, 0, 0, 280, 35);
    graphics.FillRectangle(&white, 0, 35, 280, 88);
    if (picture_) graphics.DrawImage(picture_.get(), 16, 51);
    const Gdiplus::SolidBrush grey(Gdiplus::Color(255, 51, 51, 51));
    Gdiplus::StringFormat format;
    DrawStringWithGdiInRect(&graphics, QStringLiteral("Quorvex7"), title_, CRect(10, 2, 200, 37), &format, &grey,
                            nullptr, true, false);
    DrawStringWithGdiInRect(&graphics, QStringLiteral(u"이서연님으로부터 대화가 도착하였습니다."), title_,
                            CRect(80, 51, 270, 95), &format, &grey, nullptr, true, false);
    // The 1-pixel black edge every toast ends its paint with, as the toast fills it.
    const Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    graphics.FillRectangle(&black, 0, 0, 280, 1);
    graphics.FillRectangle(&black, 0, 122, 280, 1);
    graphics.FillRectangle(&black, 0, 0, 1, 123);
    graphics.FillRectangle(&black, 279, 0, 1, 123);
  }
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  CUSkinButton close_;
  std::unique_ptr<Gdiplus::Image> picture_;
  CUFont* title_ = nullptr;
  CUFont* text_ = nullptr;
};

BEGIN_MESSAGE_MAP(BareToast, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void BM_BareToastBurst(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::unique_ptr<BareToast>> toasts;
    for (int i = 0; i < kToasts; ++i) {
      toasts.push_back(std::make_unique<BareToast>());
      toasts.back()->Make(i);
      PaintAsShown(toasts.back().get());
    }
    for (auto& toast : toasts) toast->DestroyWindow();
  }
}

BENCHMARK(BM_ToastBurst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareToastBurst)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir data;
  benchsupport::UseBuildProgramFolder(argv[0], data);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchsupport::SignInOffline();
  UpgradeSchema(DatabaseInterface::GetInstance());
  InstallConfigTableAccess(CDBEmulator::GetInstance());  // the per-user settings, as the program reads them
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
