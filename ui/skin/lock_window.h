#pragma once
// The wait overlay of a frame: a pop-up of the frame's size in one colour with a
// text and a smaller second line, shown while the connection is re-established.
// Clicks and commands on it go to its target window; the windows on its clickable
// list are left uncovered so that they keep working. WM_USER+321 makes it fade out
// and destroy itself; it deletes itself when its window is gone.
#include <vector>

#include "platform/window/wnd.h"

constexpr UINT UM_CLOSE_LOCK_WINDOW = WM_USER + 321;

class CLockWindow : public CWnd {
 public:
  CLockWindow(const CString& text, const CString& subText, COLORREF backColour, COLORREF textColour);

  // A pop-up over the owner's window rectangle titled "<application> Wait Window".
  BOOL CreateOver(CWnd* owner);
  void SetTargetWindow(CWnd* target) { target_ = qv::SafeHwnd(target); }
  HWND TargetWindow() const { return target_; }
  void AddClickableWindow(CWnd* window);
  // Covers the owner's rectangle again, leaving the clickable windows free.
  void FollowOwner();

  const CString& Text() const { return text_; }
  const CString& SubText() const { return subText_; }
  bool IsFading() const { return fading_; }

  static constexpr UINT_PTR kFadeTimer = 1;
  static constexpr int kFadeStep = 51;  // five steps from opaque to gone

 protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnTimer(UINT_PTR id);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  LRESULT OnCloseRequest(WPARAM, LPARAM);
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  void ForwardClick(UINT message, UINT flags, CPoint point);
  void ApplyClickableHoles();

  CString text_;
  CString subText_;
  COLORREF backColour_;
  COLORREF textColour_;
  HWND owner_ = 0;
  HWND target_ = 0;
  std::vector<HWND> clickable_;
  bool fading_ = false;
  int alpha_ = 255;
};
