#pragma once
// Animated GIFs. Both classes advance their frames on a user-interface timer that
// follows the GIF's own frame delays; nothing paints from another thread. ImageEx
// is an image that, once started, asks its window to repaint its rectangle at
// every frame (the window paints it with Draw in its own paint); CLoading is the
// busy indicator, a borderless pop-up over an owner window whose white pixels are
// transparent.
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/draw/graphics.h"
#include "platform/window/wnd.h"

// The delay a frame is shown, in hundredths of a second, for frames that give none
// or give 0: without it a GIF of 0-delay frames would spin the timer.
constexpr int kDefaultFrameDelayHundredths = 10;

// The frame delays of an image in hundredths of a second (its frame-delay
// property), one per frame; 0 and missing delays read as the default.
std::vector<int> ReadFrameDelays(const Gdiplus::Image& image);

class ImageEx : public Gdiplus::Image {
 public:
  explicit ImageEx(const CString& path, BOOL useColourManagement = FALSE);
  ~ImageEx() override;

  // Starts the animation in the window at (x, y). FALSE when it started, when it
  // already runs (then only the position moves) or when the image has at most one
  // frame; TRUE only when the timer could not be started.
  BOOL StartAnimation(HWND window, int x, int y);
  // Stops for good (a paused animation is resumed first, as the owner expects).
  void StopAnimation();
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  bool IsAnimating() const { return timer_ != nullptr; }

  // Draws the active frame at the stored position, for the window's paint.
  void Draw(Gdiplus::Graphics& graphics);
  UINT FramePosition() const { return framePosition_; }
  UINT FrameCount() const { return frameCount_; }
  CPoint Position() const { return CPoint(x_, y_); }
  // The current frame's delay in milliseconds (what the next tick waits).
  int CurrentDelayMs() const;
  // One timer tick: the next frame, the window asked to repaint.
  void AdvanceFrame();

 private:
  void ScheduleNextFrame();
  void InvalidateArea() const;

  std::unique_ptr<QTimer> timer_;
  HWND window_ = 0;
  UINT frameCount_ = 0;
  UINT framePosition_ = 0;
  bool initialised_ = false;
  bool paused_ = false;
  std::vector<int> delays_;
  int x_ = 0;
  int y_ = 0;
};

class CLoading : public CWnd {
 public:
  static constexpr UINT_PTR kFrameTimer = 1000;
  // How far above the owner's centre the indicator sits.
  static constexpr int kRaise = 20;

  CLoading() = default;
  ~CLoading() override;
  BOOL Create(CWnd* owner);
  // Shows the indicator over the owner; 0 and nothing while the owner is not visible.
  int Show();
  void Hide();

  int Frame() const { return frame_; }
  int FrameCount() const { return frameCount_; }
  // The timer period: the current frame's delay in milliseconds.
  int AdvancePeriodMs() const;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnTimer(UINT_PTR id);
  void OnKillFocus(CWnd* next);
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyColourKeyMask();

  CWnd* owner_ = nullptr;
  int imageWidth_ = 0;
  int imageHeight_ = 0;
  std::unique_ptr<Gdiplus::Image> image_;
  int frame_ = 0;
  int frameCount_ = 0;
  std::vector<int> delays_;
  BOOL closing_ = FALSE;
};

// The window mask of a colour-keyed picture: every pixel that is not the key.
QRegion OpaqueRegionOf(const QImage& picture, COLORREF key);
