#include "platform/window/send_owned.h"

#include "platform/window/message_sink.h"
#include "platform/window/copy_data.h"
#include "platform/window/window_api.h"
#include "platform/window/window_registry.h"
#include "platform/window/wnd_access.h"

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

LRESULT SendMessageCarrying(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, qv::PayloadSlot slot,
                            std::function<void()> release) {
  if (qv::IsRemoteWindow(hwnd)) return SendMessageOwned(hwnd, message, wParam, lParam, release);
  return qv::SendMessageUnder(hwnd, message, wParam, lParam,
                              qv::MakeCarriedPayload(wParam, lParam, slot, std::move(release)));
}
