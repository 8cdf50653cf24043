#include "common/virtual_screen_clamp.h"

#include "platform/window/system_metrics.h"

void ClampRectToScreen(RECT* rect, const RECT& screen) {
  if (rect == nullptr) return;
  if (rect->left < screen.left) rect->left = screen.left;
  if (rect->top < screen.top) rect->top = screen.top;
  if (rect->right > screen.right) {
    rect->left -= rect->right - screen.right;
    rect->right = screen.right;
  }
  if (rect->bottom > screen.bottom) {
    rect->top -= rect->bottom - screen.bottom;
    rect->bottom = screen.bottom;
  }
}

void ClampRectToVirtualScreen(RECT* rect) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const RECT screen{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  ClampRectToScreen(rect, screen);
}
