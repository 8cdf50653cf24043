#pragma once
// The Tab key for the client's pop-up frames, which get no dialog navigation of
// their own: Tab and Shift+Tab move the keyboard focus through the window's
// focusable controls in reading order (row by row, left to right, however deeply
// they are nested), wrapping at both ends. In the accessibility mode (Client.ini
// [CLIENT] USE_FOCUS_WND "Y") a dotted one-pixel outline marks the focused control.
#include <vector>

#include "platform/window/wnd.h"

class CPen;
class CTabFocusingWnd;

// Posted by the skinned view to its parent frame when it is shown or resized.
constexpr UINT UM_VIEW_SHOWN = WM_USER + 566;
constexpr UINT UM_VIEW_SIZED = WM_USER + 567;

// Class names the collection treats specially besides the platform's own: our rich
// edit registers as "RichEdit50W"; an embedded browser view registers under the
// first name here.
inline constexpr const char* kBrowserViewClass = "Internet Explorer_Server";
inline constexpr const char* kIndependentFrameClass = "Independent Frame";

// The outline drawn over the focused control.
class CFocusWnd : public CWnd {
 public:
  BOOL CreateOutline(CTabFocusingWnd* owner);
  // Stores the target (null keeps the stored one) and covers its window rectangle.
  void TrackWindow(HWND target);
  HWND Target() const { return target_; }

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  CPen* pen_ = nullptr;
  HWND target_ = 0;
  CTabFocusingWnd* owner_ = nullptr;
};

class CTabFocusingWnd : public CWnd {
 public:
  ~CTabFocusingWnd() override;

  // Appends the focusable controls under root in reading order.
  static void CollectTabStops(CWnd* root, std::vector<CWnd*>* stops);
  // Focuses the window (never this one itself) and puts the outline over it; a null
  // handle only hides the outline.
  void FocusControl(HWND target);
  void ShowFocusFrame(HWND target);
  void HideFocusFrame();
  CFocusWnd* FocusFrame() const { return focusFrame_; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy) { CWnd::OnSize(type, cx, cy); }
  LRESULT OnViewShownOrSized(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // TRUE when the Tab moved the focus.
  BOOL MoveFocusByTab(HWND messageWindow);
  CWnd* SearchRootFor(HWND messageWindow);
  void DestroyFocusFrame();

  CFocusWnd* focusFrame_ = nullptr;
};

namespace qv {
// The accessibility outline switch: off at start, on once a site or Client.ini asks.
bool FocusFrameSwitch();
void SetFocusFrameSwitch(bool on);
}  // namespace qv
