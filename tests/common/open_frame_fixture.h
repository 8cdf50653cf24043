#pragma once
// A real top-level window that joins the open-window list as a skinned frame does:
// it registers once created and leaves when destroyed.
#include "common/open_window_list.h"
#include "platform/window/window_test_util.h"

class TestFrame : public wndtest::RecordingWnd, public IOpenFrame {
 public:
  TestFrame(WORD kind, CStringArray keys, const CString& title = QStringLiteral("frame"))
      : kind_(kind), keys_(std::move(keys)) {
    CreateEx(0, QStringLiteral("QvTestFrame"), title, WS_POPUP, CRect(10, 10, 110, 60), nullptr, 0);
    RegisterFrameWindow(this);
  }
  ~TestFrame() override {
    if (m_hWnd != 0) DestroyWindow();
  }
  HWND GetFrameHwnd() const override { return m_hWnd; }
  WORD GetWindowKind() const override { return kind_; }
  CStringArray GetWindowKeys() const override { return keys_; }
  void SetKeys(CStringArray keys) {
    keys_ = std::move(keys);
    UpdateFrameKeys(this);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DESTROY) UnregisterFrameWindow(this);
    return RecordingWnd::WindowProc(message, wParam, lParam);
  }

 private:
  WORD kind_;
  CStringArray keys_;
};
