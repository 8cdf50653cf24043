#pragma once
// Internal to the window layer: dispatching a message to a window with the
// bookkeeping that Default(), PreTranslateMessage and deferred destruction need.
#include "platform/window/payload_delivery.h"
#include "platform/window/wnd.h"

namespace qv {

class MessageSink;
class PostedMessageEvent;
class WndBridge;

// Marks the thread as inside the delivery of a Qt event. A window destroyed while
// any delivery runs has its widget and receiver deleted once control is back in the
// event loop, since Qt may still touch them on the way out.
class DispatchScope {
 public:
  DispatchScope();
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
  static bool Active();
};

// Marks the thread as painting a window (UpdateWindow must not repaint then).
class PaintScope {
 public:
  PaintScope();
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
};

struct WindowAccess {
  // Runs WindowProc with `msg` as the current message (for Default()).
  static LRESULT Dispatch(CWnd* wnd, const MSG& msg);
  // The pump's path for queued and input messages: PreTranslateMessage from the
  // window up through its ancestors, then WindowProc. Returns whether a
  // PreTranslateMessage consumed it.
  static bool PumpMessage(CWnd* wnd, const MSG& msg, LRESULT* result);
  // Delivers a posted message, with the payload it carries (if any) on this thread's
  // delivery stack until it has been handled.
  static void DeliverPosted(MessageSink* sink, PostedMessageEvent& event, CarriedPayload payload);
  static void FireTimer(MessageSink* sink, int qtTimerId);
  static bool TakeNativeDefault();  // and clears the request
  static void ClearNativeDefault();
  // Puts back a request taken with TakeNativeDefault (around a nested dispatch that
  // must not change what the message being translated asked for).
  static void RestoreNativeDefault(bool wanted);
  static void SetPainting(CWnd* wnd, QPainter* painter, const CRect& rect);
  static bool Painting();
  static const MessageMap* MapOf(const CWnd* wnd) { return wnd->GetMessageMap(); }
  static UINT ClassStyle(const CWnd* wnd) { return wnd->classStyle_; }
  static bool IsControl(const CWnd* wnd);
  static bool PaintsItself(const CWnd* wnd) { return wnd->PaintsItself(); }
  static WndBridge* Bridge(const CWnd* wnd) { return wnd != nullptr ? wnd->bridge_ : nullptr; }
  static void WidgetLost(CWnd* wnd) { wnd->WidgetLost(); }
  static BOOL ChildNotify(CWnd* child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return child->OnChildNotify(message, wParam, lParam, result);
  }
};

DWORD MessageTimeNow();
void ClearCapture();
// SendMessage without the WM_COPYDATA copying (the copy is made by the caller). A
// parameter that is the payload of a delivery in progress is passed on with it.
LRESULT SendMessageDirect(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A send delivered under `payload` (payload_delivery.h), to this thread's window or
// across threads; `delivered` (may be null) tells whether a handler ran.
LRESULT SendMessageCarried(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, CarriedPayload payload,
                           bool* delivered);
// SendMessageCarried that counts a payload that reached no window as unhandled.
LRESULT SendMessageUnder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, CarriedPayload payload);
// The drawing layer's DC over a painter (null without its factory) and its release.
CDC* AttachPaintDc(QPainter* painter, CWnd* wnd);
void ReleasePaintDc(CDC* dc);

}  // namespace qv
