#pragma once
// Stands where a chat window would: counts WM_CLOSE without closing.
#include "platform/window/window_api.h"

namespace qvtest {

class CloseRecorder : public CWnd {
 public:
  CloseRecorder() { CreateEx(0, "QvCloseRecorder", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CloseRecorder() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) {
      ++closes;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int closes = 0;
};

}  // namespace qvtest
