#pragma once
// The wait overlay of a frame: a translucent pop-up over the frame's rectangle with
// two lines of text and a cancel button, shown while the client reconnects. It fades
// in to 85 % in steps of 5 every 100 ms; WM_USER+321 makes it fade out from where it
// is and close itself. WM_CLOSE from anyone else is ignored until it may close.
// Clicks on the listed buttons of the covered window are passed through to its
// receiver window as those buttons' commands; other presses reach the receiver as
// presses. The cancel button (1100) gives up the reconnect.
#include <vector>

#include "platform/window/wnd.h"
#include "ui/skin/skin_button.h"

constexpr UINT UM_CLOSE_LOCK_WINDOW = WM_USER + 321;
// The give-up reaches the main window as its UM_LOGOUT (wParam 1: the overlay closes
// itself), in common/main_window_messages.h.

class CLockWindow : public CWnd {
 public:
  CLockWindow(const CString& text, const CString& subText, COLORREF backColour, COLORREF textColour);

  // A pop-up over the owner's window rectangle titled "<application> Wait Window".
  BOOL CreateOver(CWnd* owner);
  void SetTargetWindow(CWnd* target) { target_ = qv::SafeHwnd(target); }
  HWND TargetWindow() const { return target_; }
  // A button of the covered window whose clicks are passed through.
  void AddClickableWindow(CWnd* window);
  // Covers the owner's rectangle again.
  void FollowOwner();

  const CString& Text() const { return text_; }
  const CString& SubText() const { return subText_; }
  bool IsFading() const { return !fadingIn_; }
  int Opacity() const { return opacity_; }
  bool IsCloseAllowed() const { return closeAllowed_; }
  CUSkinButton& CancelButton() { return cancel_; }

  // The layered alpha of an opacity in percent (85 % gives 216).
  static int AlphaForOpacity(int percent) { return percent * 255 / 100; }
  // One fade step: the next opacity, and whether the overlay is to close now.
  struct FadeStep {
    int opacity;
    bool stop;
    bool close;
  };
  static FadeStep NextFadeStep(int opacity, bool fadingIn);

  static constexpr UINT_PTR kFadeTimer = 1000;
  static constexpr UINT kFadeIntervalMs = 100;
  static constexpr UINT kCancelButtonId = 1100;
  static constexpr int kSteadyOpacity = 85;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnTimer(UINT_PTR id);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnCancelButton();
  LRESULT OnCloseRequest(WPARAM, LPARAM);
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  void ApplyOpacity();
  HWND PassThroughButtonAt(CPoint clientPoint) const;

  CString text_;
  CString subText_;
  COLORREF backColour_;
  COLORREF textColour_;
  HWND owner_ = 0;
  HWND target_ = 0;
  std::vector<HWND> passThrough_;
  HWND pressed_ = 0;
  bool fadingIn_ = true;
  int opacity_ = 0;
  bool closeAllowed_ = false;
  CUSkinButton cancel_;
};
