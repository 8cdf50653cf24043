#pragma once
// The Win32-style window functions of the client, by handle. PostMessage,
// SendMessage, IsWindow, FindWindow and the Post...Owned forms work from any thread.
//
// Posted messages with heap payloads. The receiver of a posted record frees it. When
// the message cannot be delivered, because the handle is unknown, the window is
// destroyed before the message is handled, or the program ends first, nobody would;
// PostMessageOwned takes a release function that runs exactly in that case (on the
// thread that finds out: the poster's for an unknown handle, the window's thread
// otherwise), so that nothing leaks:
//
//   auto* text = new CString(line);
//   PostMessageOwned(hwnd, UM_ADD_LINE, reinterpret_cast<WPARAM>(text), 0,
//                    [text] { delete text; });
//   // or, for one object in wParam:
//   PostMessageWithPayload(hwnd, UM_ADD_LINE, std::make_unique<CString>(line), 0);
//
// PostMessageCarrying, the typed posts' form (owned_post.h), also frees the payload
// when it reaches a live window that does not take it (payload_delivery.h).
//
// Cross-thread SendMessage blocks the sender until the window's thread has handled
// the message. While it waits, the sender's thread handles messages other threads
// send to its own windows (as Windows does), so two threads sending to each other,
// or a worker sending to a user-interface thread that is itself waiting in a send or
// in a modal loop, do not deadlock. A message sent to a window that is destroyed
// before it is handled returns 0.
#include <functional>
#include <memory>

#include "platform/window/payload_delivery.h"
#include "platform/window/wnd.h"

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageOwned(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, std::function<void()> release);
// `slot` names the parameter that holds the payload `release` frees.
BOOL PostMessageCarrying(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, qv::PayloadSlot slot,
                         std::function<void()> release);
template <class T>
BOOL PostMessageWithPayload(HWND hwnd, UINT message, std::unique_ptr<T> payload, LPARAM lParam) {
  T* raw = payload.release();
  return PostMessageCarrying(hwnd, message, reinterpret_cast<WPARAM>(raw), lParam, qv::PayloadSlot::kWParam,
                             [raw] { delete raw; });
}
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND hwnd);
// Ends the application's event loop with the exit code.
void PostQuitMessage(int exitCode);

// Windows of this process first, then a window of another process of the same
// user that listens under the class name (AcceptCopyDataCodes,
// AcceptRemoteMessages). windowName may be empty to match any title (for windows of
// other processes it is not compared); with an empty className a window of this
// process is found by its title, and another process's window by a listener under
// the title.
//
// PostMessage and SendMessage reach another process's window with the message
// number and both parameters as plain numbers (copy_data.h).
HWND FindWindow(const CString& className, const CString& windowName = CString());
// A window of this process as CWnd::SetWindowPos does it; another process's window
// can only be made topmost in place (HWND_TOPMOST with SWP_NOMOVE | SWP_NOSIZE).
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
CString GetClassName(HWND hwnd);

BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
HWND GetParent(HWND hwnd);
HWND GetFocus();
HWND SetFocus(HWND hwnd);
HWND GetCapture();
BOOL ReleaseCapture();
BOOL GetCursorPos(POINT* point);
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);
BOOL GetWindowRect(HWND hwnd, RECT* rect);
BOOL GetClientRect(HWND hwnd, RECT* rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL DestroyWindow(HWND hwnd);
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, void* unusedTimerProc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);
// Taskbar flashing: FLASHW_STOP ends it; any other flags ask for the desktop's
// attention until the window is activated (the desktop decides how it shows it).
constexpr DWORD FLASHW_STOP = 0;
constexpr DWORD FLASHW_CAPTION = 1;
constexpr DWORD FLASHW_TRAY = 2;
constexpr DWORD FLASHW_ALL = 3;
constexpr DWORD FLASHW_TIMER = 4;
constexpr DWORD FLASHW_TIMERNOFG = 12;
struct FLASHWINFO {
  UINT cbSize = sizeof(FLASHWINFO);
  HWND hwnd = 0;
  DWORD dwFlags = 0;
  UINT uCount = 0;
  DWORD dwTimeout = 0;
};
BOOL FlashWindowEx(FLASHWINFO* info);
// A process-wide message number for a name (the same name gives the same number).
UINT RegisterWindowMessage(const CString& name);
// Milliseconds since an arbitrary start, as the message time.
DWORD GetMessageTime();
