/*
 * Reads a GIF's frame delays once, when the image is loaded, then steps through the frames in two
 * separate loops. ImageEx re-arms a single-shot QTimer after each frame, while CLoading resets a
 * window timer and also cuts its window region anew for the frame. In both loops a tick moves the
 * frame index first and looks up the delay last, so the wait belongs to the frame now on view.
 * CLoading gets its image, size and delays in OnCreate, so Create has to come before Show.
 */
#include "ui/skin/animated_image.h"

#include "common/site_values.h"
#include "platform/draw/window_dc.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/mem_dc.h"

namespace {

// The fill in OnPaint, the layered-window attribute and the region mask all use this one value. If
// they differed, the background would show around the picture.
constexpr COLORREF kColourKey = RGB(255, 255, 255);

// Turns a frame's delay from hundredths of a second into milliseconds, so 10 becomes 100. An index
// past the end of the list gets the default delay instead of reading out of bounds.
int DelayMs(const std::vector<int>& delays, size_t frame) {
  const int hundredths = frame < delays.size() ? delays[frame] : kDefaultFrameDelayHundredths;
  return hundredths * 10;
}

// The lambda runs on the first call only, so the class is registered once and later calls just
// return its name.
CString LoadingClassName() {
  static const CString name = [] {
    WNDCLASS wc;
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = QStringLiteral("QvLoadingIndicator");
    RegisterWindowClass(wc);
    return wc.lpszClassName;
  }();
  return name;
}

}  // namespace

std::vector<int> ReadFrameDelays(const Gdiplus::Image& image) {
  const UINT frames = image.GetFrameCount(&Gdiplus::FrameDimensionTime);
  // The list starts out full of defaults, so both early returns and a property with too few values
  // still give one usable delay per frame.
  std::vector<int> delays(frames, kDefaultFrameDelayHundredths);
  const UINT size = image.GetPropertyItemSize(Gdiplus::PropertyTagFrameDelay);
  if (size < sizeof(Gdiplus::PropertyItem)) return delays;
  // The property item is a header followed by its values, so the buffer takes the size the image
  // reported rather than the size of the struct. The values pointer leads into this buffer and is
  // valid only while it lives.
  std::vector<unsigned char> buffer(size);
  auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
  if (image.GetPropertyItem(Gdiplus::PropertyTagFrameDelay, size, item) != Gdiplus::Ok) return delays;
  const auto* values = static_cast<const LONG*>(item->value);
  // Takes the smaller of the two counts: extra values would overrun the list, and missing ones
  // must not be read.
  const size_t count = std::min<size_t>(frames, item->length / sizeof(LONG));
  for (size_t k = 0; k < count; ++k)
    if (values[k] > 0) delays[k] = static_cast<int>(values[k]);
  return delays;
}

// Builds the region row by row from horizontal runs of visible pixels, each added as a rectangle
// one pixel high. A pixel is left out when it is fully transparent or has the key colour.
QRegion OpaqueRegionOf(const QImage& picture, COLORREF key) {
  const QRgb keyPixel = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
  QRegion region;
  for (int y = 0; y < picture.height(); ++y) {
    int runStart = -1;
    // The loop goes one step past the last pixel, where opaque is false, to close a run that
    // touches the right edge. In a row 5 wide with pixels 3 and 4 visible, the run opens at 3 and
    // closes at x = 5 as a rectangle 2 wide.
    for (int x = 0; x <= picture.width(); ++x) {
      const bool opaque = x < picture.width() && qAlpha(picture.pixel(x, y)) != 0 &&
                          (picture.pixel(x, y) | 0xFF000000u) != keyPixel;
      if (opaque && runStart < 0) runStart = x;
      if (!opaque && runStart >= 0) {
        region += QRect(runStart, y, x - runStart, 1);
        runStart = -1;
      }
    }
  }
  return region;
}

// ---- ImageEx ----

ImageEx::ImageEx(const CString& path, BOOL useColourManagement) : Gdiplus::Image(path, useColourManagement) {
  frameCount_ = GetFrameDimensionsCount() > 0 ? GetFrameCount(&Gdiplus::FrameDimensionTime) : 0;
  delays_ = ReadFrameDelays(*this);
  initialised_ = true;
}

ImageEx::~ImageEx() { StopAnimation(); }

BOOL ImageEx::StartAnimation(HWND window, int x, int y) {
  // The window and position are stored before the guard, so a call during a running animation
  // still moves the picture, though it requests no repaint.
  window_ = window;
  x_ = x;
  y_ = y;
  if (!initialised_ || frameCount_ <= 1 || timer_) return FALSE;
  timer_ = std::make_unique<QTimer>();
  timer_->setSingleShot(true);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { AdvanceFrame(); });
  // The frame index is not reset here, so an animation started again after StopAnimation goes on
  // from the frame where it stopped.
  SelectActiveFrame(&Gdiplus::FrameDimensionTime, framePosition_);
  InvalidateArea();
  ScheduleNextFrame();
  return timer_->isActive() ? FALSE : TRUE;
}

void ImageEx::StopAnimation() {
  if (!timer_) return;
  // Clears the paused flag, which would otherwise keep ScheduleNextFrame from arming the timer
  // after a later start. Resuming may restart the timer, so the stop has to come after it.
  if (paused_) SetPaused(false);
  timer_->stop();
  timer_.reset();
}

void ImageEx::SetPaused(bool paused) {
  paused_ = paused;
  if (!timer_) return;
  if (paused)
    timer_->stop();
  else if (!timer_->isActive())
    ScheduleNextFrame();
}

int ImageEx::CurrentDelayMs() const { return DelayMs(delays_, framePosition_); }

void ImageEx::ScheduleNextFrame() {
  if (timer_ && !paused_) timer_->start(CurrentDelayMs());
}

void ImageEx::AdvanceFrame() {
  if (frameCount_ == 0) return;
  // Wraps round to the first frame: with 3 frames, 2 is followed by 0.
  framePosition_ = (framePosition_ + 1) % frameCount_;
  SelectActiveFrame(&Gdiplus::FrameDimensionTime, framePosition_);
  InvalidateArea();
  ScheduleNextFrame();
}

void ImageEx::InvalidateArea() const {
  CWnd* window = CWnd::FromHandle(window_);
  if (window == nullptr) return;
  const CRect area(x_, y_, x_ + static_cast<int>(GetWidth()), y_ + static_cast<int>(GetHeight()));
  window->InvalidateRect(&area, FALSE);
}

void ImageEx::Draw(Gdiplus::Graphics& graphics) {
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics.SetCompositingQuality(2);
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeBicubic);
  graphics.DrawImage(this, x_, y_, static_cast<int>(GetWidth()), static_cast<int>(GetHeight()));
}

// ---- CLoading ----

BEGIN_MESSAGE_MAP(CLoading, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CLoading::~CLoading() { DestroyWindow(); }

BOOL CLoading::Create(CWnd* owner) {
  owner_ = owner;
  return CreateEx(WS_EX_TOOLWINDOW, LoadingClassName(), QStringLiteral("QuorvexDesk Loading"),
                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), owner, 0);
}

int CLoading::OnCreate(LPCREATESTRUCT cs) {
  // The base class handles the message first, and its result is what gets returned at the end.
  const int result = CWnd::OnCreate(cs);
  image_ = qv::LoadSkinImage(QStringLiteral("loading_new_white.gif"));
  frameCount_ = static_cast<int>(image_->GetFrameCount(&Gdiplus::FrameDimensionTime));
  delays_ = ReadFrameDelays(*image_);
  imageWidth_ = static_cast<int>(image_->GetWidth());
  imageHeight_ = static_cast<int>(image_->GetHeight());
  // The layered style has to be on the window before its colour key and opacity can be set.
  ModifyStyleEx(0, WS_EX_LAYERED);
  // Under the no-animation edition the window draws nothing and must not show its white.
  const bool hidden = qv::SiteValues().Get(&SiteEditionValues::noLoadingAnimation) != 0;
  SetLayeredWindowAttributes(kColourKey, hidden ? 0 : 255, LWA_ALPHA | LWA_COLORKEY);
  return result;
}

int CLoading::AdvancePeriodMs() const { return DelayMs(delays_, static_cast<size_t>(frame_)); }

// Centres the indicator on the owner and starts the animation from frame 0. With an owner at left
// 100 and 800 wide and an image 60 wide, x is 100 + 370 = 470. An image without time frames is
// shown but gets no timer.
int CLoading::Show() {
  if (owner_ == nullptr || !owner_->IsWindowVisible() || owner_->IsIconic()) return 0;
  CRect owner;
  owner_->GetWindowRect(&owner);
  const int x = owner.left + (owner.Width() - imageWidth_) / 2;
  const int y = owner.top + (owner.Height() - imageHeight_) / 2 - kRaise;
  MoveWindow(x, y, imageWidth_, imageHeight_, TRUE);
  ShowWindow(SW_SHOW);
  frame_ = 0;
  ApplyColourKeyMask();
  if (frameCount_ != 0) SetTimer(kFrameTimer, static_cast<UINT>(AdvancePeriodMs()));
  return 1;
}

void CLoading::Hide() {
  // Once OnDestroy has set closing_, this does nothing, so a focus change during teardown cannot
  // act on the window.
  if (closing_ || GetSafeHwnd() == 0) return;
  KillTimer(kFrameTimer);
  ShowWindow(SW_HIDE);
}

// Shapes the window to the visible pixels of the current frame. It has to run again whenever
// frame_ changes, or the new picture would be cut to the old outline.
void CLoading::ApplyColourKeyMask() {
  if (!image_ || frameCount_ == 0 || qv::SiteValues().Get(&SiteEditionValues::noLoadingAnimation) != 0) return;
  image_->SelectActiveFrame(&Gdiplus::FrameDimensionTime, static_cast<UINT>(frame_));
  if (const QImage* pixels = image_->Pixels()) {
    const QRegion mask = OpaqueRegionOf(*pixels, kColourKey);
    // A frame that is all key colour keeps one pixel so the mask never reads as "no mask".
    SetWindowRgn(mask.isEmpty() ? QRegion(0, 0, 1, 1) : mask, TRUE);
  }
}

void CLoading::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // The whole client area is filled with the key colour first, which wipes the previous frame,
  // since OnEraseBkgnd draws nothing.
  dc.FillSolidRect(&client, kColourKey);
  if (qv::SiteValues().Get(&SiteEditionValues::noLoadingAnimation) != 0 || !image_) return;
  image_->SelectActiveFrame(&Gdiplus::FrameDimensionTime, static_cast<UINT>(frame_));
  Gdiplus::Graphics graphics(&dc);
  graphics.DrawImage(image_.get(), 0, 0, imageWidth_, imageHeight_);
}

void CLoading::OnTimer(UINT_PTR id) {
  if (id != kFrameTimer) {
    CWnd::OnTimer(id);
    return;
  }
  if (frameCount_ == 0) return;
  frame_ = (frame_ + 1) % frameCount_;
  ApplyColourKeyMask();
  Invalidate(FALSE);
  // Each frame keeps its own delay.
  SetTimer(kFrameTimer, static_cast<UINT>(AdvancePeriodMs()));
}

void CLoading::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  if (!closing_) Hide();
}

void CLoading::OnDestroy() {
  // Set before the rest of the teardown, because OnKillFocus and Hide both test it.
  closing_ = TRUE;
  KillTimer(kFrameTimer);
  image_.reset();
  CWnd::OnDestroy();
}
