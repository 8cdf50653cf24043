#include "common/list_windows.h"

#include <algorithm>
#include <vector>

#include "platform/window/window_api.h"

namespace {
std::vector<HWND> g_listWindows;  // registration order
}  // namespace

void RegisterListWindow(HWND hwnd) {
  if (hwnd != 0) g_listWindows.push_back(hwnd);
}

void UnregisterListWindow(HWND hwnd) {
  auto it = std::find(g_listWindows.begin(), g_listWindows.end(), hwnd);
  if (it != g_listWindows.end()) g_listWindows.erase(it);
}

void NotifyRegisteredWindows(WPARAM wParam, LPARAM lParam) {
  // A list's handler may register or leave; walk a copy.
  const std::vector<HWND> lists = g_listWindows;
  for (HWND hwnd : lists) ::SendMessage(hwnd, UM_USER_PHOTO_CHANGED, wParam, lParam);
}
