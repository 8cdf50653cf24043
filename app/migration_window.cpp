#include "app/migration_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/messenger_mgr.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/animated_image.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr UINT UM_MIGRATION_FINISH = UM_MIGRATION_PROGRESS + 1;
const CString kPictureName = QStringLiteral("loading_new_white.gif");

CString MigrationWindowClass() {
  static const CString name = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(0, IDC_ARROW),
                                                  GetStockObject(WHITE_BRUSH), 0);
  return name;
}

void EnableMainWindow(BOOL enable) {
  if (CWnd* main = CWnd::FromHandle(CMessengerMgr::GetInstance().GetMainWnd())) {
    if (enable) main->ShowWindow(SW_SHOW);
    main->EnableWindow(enable);
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CMigrationWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_MESSAGE(UM_MIGRATION_PROGRESS, &CMigrationWnd::OnMigrationProgress)
  ON_MESSAGE(UM_MIGRATION_FINISH, &CMigrationWnd::OnMigrationFinish)
  ON_WM_ERASEBKGND()
  ON_WM_PAINT()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMigrationWnd::~CMigrationWnd() {
  DestroyWindow();
  if (worker_.IsStarted()) worker_.Join();
}

BOOL CMigrationWnd::CreateMigrationWindow() {
  CWnd* main = CWnd::FromHandle(CMessengerMgr::GetInstance().GetMainWnd());
  CRect area;
  if (main != nullptr) {
    main->GetWindowRect(&area);
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect geometry = screen->geometry();
    area = CRect(geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                 geometry.top() + geometry.height());
  }
  const int left = area.left + area.Width() / 2 - kWidth / 2;
  const int top = area.top + area.Height() / 2 - 50;
  return CreateEx(WS_EX_TOOLWINDOW, MigrationWindowClass(), QStringLiteral("QuorvexDesk Migration Window"),
                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(left, top, left + kWidth, top + kHeight), main,
                  0);
}

int CMigrationWnd::OnCreate(LPCREATESTRUCT cs) {
  const int result = CWnd::OnCreate(cs);
  font_.CreateScaledFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, QStringLiteral(u"맑은 고딕"));
  // A skin without the picture shows the text alone.
  if (qv::SkinImageExists(kPictureName)) {
    image_ = qv::LoadSkinImage(kPictureName);
    frameCount_ = static_cast<int>(image_->GetFrameCount(&Gdiplus::FrameDimensionTime));
    delays_ = ReadFrameDelays(*image_);
    imageWidth_ = static_cast<int>(image_->GetWidth());
    imageHeight_ = static_cast<int>(image_->GetHeight());
  }
  SetTimer(kFrameTimer, static_cast<UINT>(FramePeriodMs()), nullptr);
  SetTimer(kStartTimer, 100, nullptr);
  return result;
}

int CMigrationWnd::FramePeriodMs() const {
  // Each frame keeps the delay the picture gives it (hundredths of a second).
  if (delays_.empty()) return kDefaultFrameDelayHundredths * 10;
  return delays_[static_cast<size_t>(frame_) % delays_.size()] * 10;
}

void CMigrationWnd::OnTimer(UINT_PTR id) {
  switch (id) {
    case kCloseTimer:
      KillTimer(kCloseTimer);
      PostMessage(WM_CLOSE);
      return;
    case kFrameTimer:
      if (frameCount_ > 0) frame_ = (frame_ + 1) % frameCount_;
      Invalidate(FALSE);
      SetTimer(kFrameTimer, static_cast<UINT>(FramePeriodMs()), nullptr);
      return;
    case kStartTimer:
      KillTimer(kStartTimer);
      if (list_ != nullptr) worker_ = DataMigrationThreadProc(*list_);
      return;
    default:
      CWnd::OnTimer(id);
  }
}

void CMigrationWnd::SetTitle(const CString& title) {
  // The frame timer repaints the window; the worker does not draw.
  std::lock_guard<std::mutex> hold(lock_);
  title_ = title;
}

void CMigrationWnd::SetTotal(int total) {
  std::lock_guard<std::mutex> hold(lock_);
  total_ = total;
}

void CMigrationWnd::AddDone(int units) {
  std::lock_guard<std::mutex> hold(lock_);
  doneBefore_ += units;
}

void CMigrationWnd::Finish() { ::PostMessage(GetSafeHwnd(), UM_MIGRATION_FINISH, 0, 0); }

LRESULT CMigrationWnd::OnMigrationProgress(WPARAM done, LPARAM) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    done_ = doneBefore_ + static_cast<int>(done);
  }
  Invalidate(FALSE);
  if (shownObserver_) shownObserver_(ProgressText());
  return 0;
}

LRESULT CMigrationWnd::OnMigrationFinish(WPARAM, LPARAM) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    done_ = total_;
  }
  Invalidate(FALSE);
  SetTimer(kCloseTimer, 1000, nullptr);
  if (shownObserver_) shownObserver_(ProgressText());
  return 0;
}

CString CMigrationWnd::ProgressText() const {
  std::lock_guard<std::mutex> hold(lock_);
  // Nothing left to count (every total 0 or less) shows as finished.
  const double share = total_ > 0 ? static_cast<double>(done_) / total_ * 100.0 : 100.0;
  const float shown = static_cast<float>(share);
  return title_ + "\n" + QString::asprintf("%03.1f", static_cast<double>(shown)) +
         QStringLiteral(u"% 완료\n잠시 기다려 주십시오");
}

void CMigrationWnd::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC dc(&paint, &client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
  {
    Gdiplus::Graphics graphics(&dc);
    Gdiplus::Font font(&dc, &font_);
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentFar);
    Gdiplus::SolidBrush brush(Gdiplus::Color(0xFF054A97));
    const CString text = ProgressText();
    graphics.DrawString(text, static_cast<Gdiplus::INT>(text.size()), &font,
                        Gdiplus::RectF(0, 55, static_cast<Gdiplus::REAL>(client.Width()),
                                       static_cast<Gdiplus::REAL>(client.Height() - 70)),
                        &format, &brush);
    if (image_) {
      image_->SelectActiveFrame(&Gdiplus::FrameDimensionTime, static_cast<UINT>(frame_));
      graphics.DrawImage(image_.get(), client.Width() / 2 - 25, 20, 50, 50);
    }
  }
  dc.CopyToTarget();
}

void CMigrationWnd::OnClose() {
  EnableMainWindow(TRUE);
  CWnd::OnClose();
}

void CMigrationWnd::OnDestroy() {
  KillTimer(kFrameTimer);
  font_.DeleteObject();
  CWnd::OnDestroy();
}

std::unique_ptr<CMigrationWnd> StartDataMigrations(CDataMigrationList& list, CDBEmulator& store) {
  if (!list.DropDoneMigrations(store)) return nullptr;
  EnableMainWindow(FALSE);
  auto window = std::make_unique<CMigrationWnd>();
  list.SetWindow(window.get());
  window->SetMigrationList(&list);
  if (!window->CreateMigrationWindow()) {
    list.SetWindow(nullptr);
    EnableMainWindow(TRUE);
    return nullptr;
  }
  window->ShowWindow(SW_SHOW);
  return window;
}
