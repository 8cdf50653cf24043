/*
 * Implements the Win32-style window functions by looking up the handle and choosing a route.
 * Windows of this process are reached through the registry: a send dispatches directly or crosses
 * to the window's thread, while a post queues an event on the window's sink. Handles of other
 * processes go through the remote calls, where an ordinary message carries numbers only. A payload
 * attached to a message travels with it, and one that reaches no window is still released or
 * marked unhandled. The later functions mostly forward to the CWnd behind the handle.
 */
#include "platform/window/window_api.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QHash>
#include <QMetaObject>
#include <QWidget>
#include <memory>
#include <mutex>

#include "platform/window/copy_data.h"
#include "platform/window/message_sink.h"
#include "platform/window/window_registry.h"
#include "platform/window/wnd_access.h"
#include "platform/window/wnd_bridge.h"

using qv::WindowRegistry;

namespace qv {

// A handler that sends on the parameters it was given also hands over their payload, which
// PassedOnPayload looks up.
LRESULT SendMessageDirect(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageUnder(hwnd, message, wParam, lParam, PassedOnPayload(wParam, lParam));
}

LRESULT SendMessageUnder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, CarriedPayload payload) {
  if (!payload) return SendMessageCarried(hwnd, message, wParam, lParam, {}, nullptr);
  // This extra hold is taken before payload is moved away, so the ownership can still be marked
  // once the send has returned.
  const std::shared_ptr<PayloadOwnership> held = payload.ownership;  // the last hold is this thread's
  bool delivered = false;
  const LRESULT result = SendMessageCarried(hwnd, message, wParam, lParam, std::move(payload), &delivered);
  if (!delivered) held->MarkUnhandled();  // it reached no window
  return result;
}

LRESULT SendMessageCarried(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, CarriedPayload payload,
                           bool* delivered) {
  // Direct dispatch runs on the caller's stack; a handle that yields no window here goes to
  // SendAcrossThreads, which is given delivered to report through.
  if (CWnd* local = WindowRegistry::Instance().LocalWindow(hwnd)) {
    if (delivered != nullptr) *delivered = true;
    const PayloadDeliveryScope delivery(hwnd, message, std::move(payload));
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = MessageTimeNow();
    // A message sent while another is handled must not change whether that one
    // goes on to the control's own Qt handling.
    const bool outer = WindowAccess::TakeNativeDefault();
    const LRESULT result = WindowAccess::Dispatch(local, msg);
    WindowAccess::RestoreNativeDefault(outer);
    return result;
  }
  return SendAcrossThreads(hwnd, message, wParam, lParam, delivered, std::move(payload));
}

namespace {

// Posts the event (made by the caller, so that the registry's lock is held only for the
// queueing) to a window of this process; false when there is no such window (any
// more), and the event is deleted, which frees what it carries.
bool PostToLocal(HWND hwnd, std::unique_ptr<PostedMessageEvent> event) {
  bool posted = false;
  WindowRegistry::Instance().With(hwnd, [&](const WindowRecord& record) {
    if (record.remote || record.sink == nullptr) return;
    std::unique_ptr<QEvent> refused = record.sink->Post(std::move(event));
    posted = refused == nullptr;
    // Taking the refused event back into the outer pointer delays its deletion, and the release
    // function it may run, until With has returned.
    if (refused != nullptr) event.reset(static_cast<PostedMessageEvent*>(refused.release()));
  });
  return posted;  // a refused event goes here, outside the registry's lock
}

// Posts to a window of this process with the payload the copy carries; a payload
// that reaches no window counts as unhandled (the event's deletion marks it so).
bool PostToLocalUnder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, CarriedPayload payload) {
  return PostToLocal(hwnd, std::make_unique<PostedMessageEvent>(message, wParam, lParam, std::move(payload)));
}

}  // namespace

}  // namespace qv

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageOwned(hwnd, message, wParam, lParam, nullptr);
}

BOOL PostMessageOwned(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, std::function<void()> release) {
  if (qv::IsRemoteWindow(hwnd)) {
    // Only the numbers travel: a payload stays here and is released at once.
    LRESULT ignored = 0;
    const bool sent = qv::SendRemoteMessage(hwnd, message, wParam, lParam, true, &ignored) ==
                      qv::CopyDataStatus::kDelivered;
    if (release) release();
    return sent ? TRUE : FALSE;
  }
  bool posted = false;
  if (release) {
    // Refused, the event's deletion runs the release.
    posted = qv::PostToLocal(hwnd, std::make_unique<qv::PostedMessageEvent>(message, wParam, lParam, std::move(release)));
  } else {
    // A handler passing on the parameter it was given passes on its payload.
    posted = qv::PostToLocalUnder(hwnd, message, wParam, lParam, qv::PassedOnPayload(wParam, lParam));
  }
  return posted ? TRUE : FALSE;
}

BOOL PostMessageCarrying(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, qv::PayloadSlot slot,
                         std::function<void()> release) {
  if (qv::IsRemoteWindow(hwnd)) return PostMessageOwned(hwnd, message, wParam, lParam, std::move(release));
  const bool posted = qv::PostToLocalUnder(hwnd, message, wParam, lParam,
                                          qv::MakeCarriedPayload(wParam, lParam, slot, std::move(release)));
  return posted ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Tested before the remote check, so WM_COPYDATA takes the same path for every handle. wParam is
  // the sending window and lParam the record; the result stays 0 unless the call fills it.
  if (message == WM_COPYDATA) {
    LRESULT result = 0;
    qv::SendCopyData(hwnd, static_cast<HWND>(wParam), reinterpret_cast<COPYDATASTRUCT*>(lParam), &result);
    return result;
  }
  if (qv::IsRemoteWindow(hwnd)) {
    LRESULT result = 0;
    qv::SendRemoteMessage(hwnd, message, wParam, lParam, false, &result);
    return result;
  }
  return qv::SendMessageDirect(hwnd, message, wParam, lParam);
}

BOOL IsWindow(HWND hwnd) {
  bool known = false;
  bool remote = false;
  QString className;
  // Only copies are taken inside the lookup; the listener check follows outside it, so the
  // registry's lock is not held meanwhile.
  known = WindowRegistry::Instance().With(hwnd, [&](const qv::WindowRecord& r) {
    remote = r.remote;
    className = r.className;
  });
  if (!known) return FALSE;
  // A registry entry is proof enough for a local window. A remote entry can outlive its process,
  // so its listener must also be alive.
  return !remote || qv::IsCopyDataListenerAlive(className) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    // Queued, so exit runs on the application's thread from its event loop, after the calling
    // handler has returned. QCoreApplication::exit has no effect before the loop starts, and
    // queuing covers that case too.
    QMetaObject::invokeMethod(app, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
  }
}

HWND FindWindow(const CString& className, const CString& windowName) {
  if (const HWND local = WindowRegistry::Instance().FindLocal(className, windowName)) return local;
  // Another process's window is known only by the name it listens under; a lookup
  // by title alone looks for a listener of that name.
  const CString listenerName = className.isEmpty() ? windowName : className;
  if (listenerName.isEmpty() || !qv::IsCopyDataListenerAlive(listenerName)) return 0;
  return WindowRegistry::Instance().AddRemote(listenerName);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  if (CWnd* local = CWnd::FromHandle(hwnd)) return local->SetWindowPos(insertAfter, x, y, cx, cy, flags);
  const UINT keepsPlace = SWP_NOMOVE | SWP_NOSIZE;
  // Both bits have to be set: SWP_NOMOVE alone leaves the size open and gives FALSE.
  if (insertAfter == HWND_TOPMOST && (flags & keepsPlace) == keepsPlace) {
    return qv::SetRemoteWindowTopmost(hwnd) ? TRUE : FALSE;
  }
  return FALSE;
}

CString GetClassName(HWND hwnd) {
  CString name;
  WindowRegistry::Instance().With(hwnd, [&name](const qv::WindowRecord& r) { name = r.className; });
  return name;
}

namespace {
// Runs f on the window behind a handle of this process. Without one it returns a value-initialized
// result of f's own type, so BOOL functions give FALSE and handle functions 0. The null pointer in
// the return type is never passed, since decltype does not evaluate its operand.
template <class F>
auto WithLocal(HWND hwnd, F f) -> decltype(f(static_cast<CWnd*>(nullptr))) {
  CWnd* wnd = CWnd::FromHandle(hwnd);
  if (wnd == nullptr) return {};
  return f(wnd);
}
}  // namespace

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  // Only commands that bring a window up are carried out remotely; SW_HIDE for such a handle
  // reaches WithLocal and gives FALSE.
  if (CWnd::FromHandle(hwnd) == nullptr && (cmdShow == SW_RESTORE || cmdShow == SW_SHOW || cmdShow == SW_SHOWNORMAL))
    return qv::RaiseRemoteWindow(hwnd) ? TRUE : FALSE;
  return WithLocal(hwnd, [cmdShow](CWnd* w) { return w->ShowWindow(cmdShow); });
}
BOOL IsWindowVisible(HWND hwnd) { return WithLocal(hwnd, [](CWnd* w) { return w->IsWindowVisible(); }); }
BOOL IsIconic(HWND hwnd) { return WithLocal(hwnd, [](CWnd* w) { return w->IsIconic(); }); }
BOOL SetForegroundWindow(HWND hwnd) {
  if (CWnd::FromHandle(hwnd) == nullptr) return qv::RaiseRemoteWindow(hwnd) ? TRUE : FALSE;
  return WithLocal(hwnd, [](CWnd* w) { return w->SetForegroundWindow(); });
}
// Qt knows the active window of this application only, so another program's foreground window does
// not show up here.
HWND GetForegroundWindow() { return qv::SafeHwnd(CWnd::FromWidget(QApplication::activeWindow())); }
HWND GetParent(HWND hwnd) { return WithLocal(hwnd, [](CWnd* w) { return qv::SafeHwnd(w->GetParent()); }); }
HWND GetFocus() { return qv::SafeHwnd(CWnd::GetFocus()); }
HWND SetFocus(HWND hwnd) { return WithLocal(hwnd, [](CWnd* w) { return qv::SafeHwnd(w->SetFocus()); }); }
HWND GetCapture() { return qv::SafeHwnd(CWnd::GetCapture()); }

BOOL ReleaseCapture() {
  // Fetched before ClearCapture, since the pointer is still needed to address WM_CAPTURECHANGED.
  // Without a capture no message is sent and the result is still TRUE.
  CWnd* capture = CWnd::GetCapture();
  if (capture == nullptr) return TRUE;
  if (QWidget* w = capture->GetWidget(); w != nullptr && w->isVisible()) w->releaseMouse();
  qv::ClearCapture();
  ::SendMessage(capture->m_hWnd, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

BOOL GetCursorPos(POINT* point) {
  const QPoint p = QCursor::pos();
  *point = POINT{p.x(), p.y()};
  return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
  if (track == nullptr) return FALSE;
  qv::WndBridge* bridge = qv::WindowAccess::Bridge(CWnd::FromHandle(track->hwndTrack));
  if (bridge == nullptr) return FALSE;
  return bridge->Track(track->dwFlags, track->dwHoverTime) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  // TRUE says the window was found; otherwise rect is left untouched.
  return WithLocal(hwnd, [rect](CWnd* w) { w->GetWindowRect(rect); return TRUE; });
}
BOOL GetClientRect(HWND hwnd, RECT* rect) {
  return WithLocal(hwnd, [rect](CWnd* w) { w->GetClientRect(rect); return TRUE; });
}
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return WithLocal(hwnd, [=](CWnd* w) { w->MoveWindow(x, y, width, height, repaint); return TRUE; });
}
BOOL DestroyWindow(HWND hwnd) { return WithLocal(hwnd, [](CWnd* w) { return w->DestroyWindow(); }); }
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, void* proc) {
  return WithLocal(hwnd, [=](CWnd* w) { return w->SetTimer(id, elapseMs, proc); });
}
BOOL KillTimer(HWND hwnd, UINT_PTR id) { return WithLocal(hwnd, [id](CWnd* w) { return w->KillTimer(id); }); }

BOOL FlashWindowEx(FLASHWINFO* info) {
  if (info == nullptr) return FALSE;
  return WithLocal(info->hwnd, [info](CWnd* w) { return w->FlashWindowEx(info->dwFlags, info->uCount, info->dwTimeout); });
}

// Numbers are given out in order of first use: the first name gets 0xC000, the next 0xC001, and a
// repeated name its old number. Names are compared in lower case, so "TaskbarCreated" and
// "taskbarcreated" agree. Another process may number the same name differently.
UINT RegisterWindowMessage(const CString& name) {
  static std::mutex mutex;
  static auto* numbers = new QHash<QString, UINT>();
  static UINT next = 0xC000;  // the range Windows gives registered messages
  std::lock_guard<std::mutex> lock(mutex);
  const QString key = name.toLower();
  auto it = numbers->find(key);
  if (it != numbers->end()) return it.value();
  const UINT number = next++;
  numbers->insert(key, number);
  return number;
}

// Inside a handler this is the time stamped on the message, so repeated calls agree; outside one
// it is the current time.
DWORD GetMessageTime() {
  const MSG* msg = CWnd::GetCurrentMessage();
  return msg != nullptr ? msg->time : qv::MessageTimeNow();
}
