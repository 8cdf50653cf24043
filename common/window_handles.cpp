#include "common/window_handles.h"

#include <atomic>

namespace {
std::atomic<HWND> g_noteTab{0};
std::atomic<HWND> g_noteBox{0};
std::atomic<HWND> g_alarmTab{0};
std::atomic<HWND> g_usersTab{0};
}  // namespace

HWND GetNoteTabWindow() { return g_noteTab.load(); }
void SetNoteTabWindow(HWND hwnd) { g_noteTab.store(hwnd); }
HWND GetNoteBoxWindow() { return g_noteBox.load(); }
void SetNoteBoxWindow(HWND hwnd) { g_noteBox.store(hwnd); }
HWND GetAlarmTabWindow() { return g_alarmTab.load(); }
void SetAlarmTabWindow(HWND hwnd) { g_alarmTab.store(hwnd); }
HWND GetUsersTabWindow() { return g_usersTab.load(); }
void SetUsersTabWindow(HWND hwnd) { g_usersTab.store(hwnd); }

namespace {
std::atomic<HWND> g_videoTab{0};
std::atomic<HWND> g_groupwareWebView{0};
std::atomic<HWND> g_mainView{0};
}  // namespace

HWND GetVideoTabWindow() { return g_videoTab.load(); }
void SetVideoTabWindow(HWND hwnd) { g_videoTab.store(hwnd); }
HWND GetGroupwareWebViewWindow() { return g_groupwareWebView.load(); }
void SetGroupwareWebViewWindow(HWND hwnd) { g_groupwareWebView.store(hwnd); }
HWND GetMainViewWindow() { return g_mainView.load(); }
void SetMainViewWindow(HWND hwnd) { g_mainView.store(hwnd); }
