/*
 * Exports PostMessageW with C linkage and default visibility, forwarding its four arguments
 * unchanged to PostMessage.
 */
#include "platform/window/outside_module_api.h"

#include "platform/window/window_api.h"

extern "C" __attribute__((visibility("default"))) BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam,
                                                                     LPARAM lParam) {
  return PostMessage(hwnd, message, wParam, lParam);
}
