#include "platform/window/send_owned.h"

#include "platform/window/message_sink.h"
#include "platform/window/copy_data.h"
#include "platform/window/window_api.h"
#include "platform/window/window_registry.h"

LRESULT SendMessageOwned(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const std::function<void()>& release) {
  if (qv::WindowRegistry::Instance().LocalWindow(hwnd) != nullptr) return ::SendMessage(hwnd, message, wParam, lParam);
  if (qv::IsRemoteWindow(hwnd)) {
    // Only the numbers reach another process: the payload stays here.
    const LRESULT result = ::SendMessage(hwnd, message, wParam, lParam);
    if (release) release();
    return result;
  }
  bool delivered = false;
  const LRESULT result = qv::SendAcrossThreads(hwnd, message, wParam, lParam, &delivered);
  if (!delivered && release) release();
  return result;
}
