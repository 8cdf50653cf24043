#pragma once
// The skinned track bar (the chat window's transparency): channel and thumb drawn
// from skin images through the track bar's custom draw, and every newly drawn
// thumb position posted to the parent as UM_SLIDER_POSITION.
#include <memory>

#include "platform/draw/graphics.h"
#include "platform/window/track_bar.h"
#include "ui/skin/parent_background.h"

// Posted to the parent: wParam the new position, lParam the slider's control id.
constexpr UINT UM_SLIDER_POSITION = WM_USER + 100;
// Posted to itself after a background capture, to paint again over it.
constexpr UINT UM_SLIDER_REDRAW_NUDGE = WM_USER + 358;

class CUSliderCtrl : public CSliderCtrl {
 public:
  CUSliderCtrl() = default;
  ~CUSliderCtrl() override;

  void SetSkin(const CString& thumbImagePath, const CString& channelImagePath, COLORREF backColour);
  void SetPosition(int position);
  int ReportedPosition() const { return position_; }

 protected:
  // Creates the window under the slider's own class, a copy of the track bar's.
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnCustomDraw(NMHDR* header, LRESULT* result);
  LRESULT OnParentBackground(WPARAM wParam, LPARAM lParam);
  LRESULT OnRedrawNudge(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawChannel(NMCUSTOMDRAW* draw);
  void DrawThumb(NMCUSTOMDRAW* draw);
  void ReportPosition();

  std::unique_ptr<Gdiplus::Image> thumb_;
  std::unique_ptr<Gdiplus::Image> channel_;
  CBrush* backBrush_ = nullptr;
  int position_ = 0;
  CParentBackground background_;
};
