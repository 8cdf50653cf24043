#pragma once
// The message map: each window class lists the messages it handles and the member
// that handles each, and a class's map chains to its base class's map. WindowProc
// looks a message up from the most derived map to CWnd's; a message that no map
// handles goes to DefWindowProc.
//
//   class CMyWnd : public CWnd {
//     DECLARE_MESSAGE_MAP()
//     void OnPaint();
//     LRESULT OnLoginResult(WPARAM, LPARAM);
//   };
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//     ON_WM_PAINT()
//     ON_MESSAGE(UM_LOGIN_RESULT, &CMyWnd::OnLoginResult)
//   END_MESSAGE_MAP()
//
// Handlers have the usual signatures (OnLButtonDown(UINT nFlags, CPoint point) and so
// on). A handler that wants the default behaviour as well calls Default() or the
// base class's handler of the same name.
#include <vector>

#include "platform/window/messages.h"

namespace qv {

// Reflected messages: a control gets its parent's WM_COMMAND, WM_NOTIFY, WM_DRAWITEM
// and scroll messages about itself under this offset first (ON_..._REFLECT).
constexpr UINT kReflectBase = 0xBC00;

// Handler thunk: the window, the message's parameters, and a flag a handler clears
// when it declines the message (the _EX forms), so that the search goes on.
using MessageThunk = LRESULT (*)(CWnd* self, WPARAM wParam, LPARAM lParam, BOOL* handled);

struct MessageMapEntry {
  UINT message = 0;
  UINT code = 0;     // notification code of WM_COMMAND / WM_NOTIFY entries
  UINT idFirst = 0;  // control id range of WM_COMMAND / WM_NOTIFY entries
  UINT idLast = 0;
  bool anyId = false;    // ON_..._REFLECT entries match whatever id the control has
  const UINT* registered = nullptr;  // ON_REGISTERED_MESSAGE: the variable holding the number
  MessageThunk thunk = nullptr;
};

struct MessageMap {
  const MessageMap* base = nullptr;
  std::vector<MessageMapEntry> entries;
};

// The first entry of `map` or its bases that matches, or null.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT code, UINT id);

}  // namespace qv

#define DECLARE_MESSAGE_MAP()                                     \
 protected:                                                       \
  const ::qv::MessageMap* GetMessageMap() const override;         \
  static const ::qv::MessageMap* GetThisMessageMap();             \
                                                                  \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                          \
  const ::qv::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const ::qv::MessageMap* theClass::GetThisMessageMap() {                               \
    using ThisClass = theClass;                                                         \
    static const ::qv::MessageMap map{baseClass::GetThisMessageMap(), {
#define END_MESSAGE_MAP() \
  }};                     \
  return &map;            \
  }

// Entry builders. `QV_MSG_ENTRY` takes the message number and a body that may use
// `self` (the window as ThisClass*), wParam and lParam, and yields the result.
#define QV_MSG_ENTRY(msg, body)                                                          \
  ::qv::MessageMapEntry{(msg), 0, 0, 0, false, nullptr,                                  \
                        [](CWnd* w, WPARAM wParam, LPARAM lParam, BOOL*) -> LRESULT {    \
                          [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(w); \
                          (void)wParam; (void)lParam;                                    \
                          body                                                           \
                        }},

#define QV_POINT_OF(lp) CPoint(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))

#define ON_MESSAGE(msg, fn) QV_MSG_ENTRY(msg, return (self->*(fn))(wParam, lParam);)
#define ON_REGISTERED_MESSAGE(var, fn)                                                   \
  ::qv::MessageMapEntry{0, 0, 0, 0, false, &(var),                                       \
                        [](CWnd* w, WPARAM wParam, LPARAM lParam, BOOL*) -> LRESULT {    \
                          return (static_cast<ThisClass*>(w)->*(fn))(wParam, lParam);    \
                        }},
#define ON_WM_CREATE() QV_MSG_ENTRY(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() QV_MSG_ENTRY(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() QV_MSG_ENTRY(WM_NCDESTROY, self->OnNcDestroy(); return 0;)
#define ON_WM_PAINT() QV_MSG_ENTRY(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_ERASEBKGND() QV_MSG_ENTRY(WM_ERASEBKGND, return self->OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));)
#define ON_WM_SIZE() \
  QV_MSG_ENTRY(WM_SIZE, self->OnSize(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam))); return 0;)
#define ON_WM_MOVE() QV_MSG_ENTRY(WM_MOVE, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;)
#define ON_WM_SHOWWINDOW() \
  QV_MSG_ENTRY(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return 0;)
#define ON_WM_ACTIVATE()                                                                            \
  QV_MSG_ENTRY(WM_ACTIVATE, self->OnActivate(LOWORD(wParam), CWnd::FromHandle(static_cast<HWND>(lParam)), \
                                             static_cast<BOOL>(HIWORD(wParam))); return 0;)
#define ON_WM_SETFOCUS() QV_MSG_ENTRY(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(static_cast<HWND>(wParam))); return 0;)
#define ON_WM_KILLFOCUS() QV_MSG_ENTRY(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(static_cast<HWND>(wParam))); return 0;)
#define ON_WM_ENABLE() QV_MSG_ENTRY(WM_ENABLE, self->OnEnable(static_cast<BOOL>(wParam)); return 0;)
#define ON_WM_CLOSE() QV_MSG_ENTRY(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_TIMER() QV_MSG_ENTRY(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;)
#define ON_WM_GETMINMAXINFO() QV_MSG_ENTRY(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;)
#define ON_WM_SETCURSOR()                                                                       \
  QV_MSG_ENTRY(WM_SETCURSOR, return self->OnSetCursor(CWnd::FromHandle(static_cast<HWND>(wParam)), \
                                                      LOWORD(static_cast<WPARAM>(lParam)), HIWORD(static_cast<WPARAM>(lParam)));)
#define ON_WM_COPYDATA()                                                                        \
  QV_MSG_ENTRY(WM_COPYDATA, return self->OnCopyData(CWnd::FromHandle(static_cast<HWND>(wParam)), \
                                                    reinterpret_cast<COPYDATASTRUCT*>(lParam));)
#define ON_WM_DRAWITEM() \
  QV_MSG_ENTRY(WM_DRAWITEM, self->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;)
#define QV_MOUSE_ENTRY(msg, fn) QV_MSG_ENTRY(msg, self->fn(static_cast<UINT>(wParam), QV_POINT_OF(lParam)); return 0;)
#define ON_WM_MOUSEMOVE() QV_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() QV_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() QV_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() QV_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() QV_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() QV_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() QV_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() QV_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() QV_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEHOVER() QV_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() QV_MSG_ENTRY(WM_MOUSELEAVE, self->OnMouseLeave(); return 0;)
// The wheel's point is in screen coordinates, as on Windows.
#define ON_WM_MOUSEWHEEL()                                                                         \
  QV_MSG_ENTRY(WM_MOUSEWHEEL, return self->OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), \
                                                        QV_POINT_OF(lParam));)
#define QV_KEY_ENTRY(msg, fn)                                                                          \
  QV_MSG_ENTRY(msg, self->fn(static_cast<UINT>(wParam), LOWORD(static_cast<WPARAM>(lParam)),           \
                             HIWORD(static_cast<WPARAM>(lParam))); return 0;)
#define ON_WM_KEYDOWN() QV_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() QV_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() QV_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() QV_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_CHAR() QV_KEY_ENTRY(WM_CHAR, OnChar)
#define QV_SCROLL_ENTRY(msg, fn)                                                                      \
  QV_MSG_ENTRY(msg, self->fn(LOWORD(wParam), HIWORD(wParam),                                          \
                             reinterpret_cast<CScrollBar*>(CWnd::FromHandle(static_cast<HWND>(lParam)))); return 0;)
#define ON_WM_HSCROLL() QV_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() QV_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)

// Commands and notifications from child controls, by control id (and code).
#define QV_ID_ENTRY(msg, code, first, last, body)                                        \
  ::qv::MessageMapEntry{(msg), static_cast<UINT>(code), static_cast<UINT>(first),        \
                        static_cast<UINT>(last), false, nullptr,                         \
                        [](CWnd* w, WPARAM wParam, LPARAM lParam, BOOL* handled) -> LRESULT { \
                          [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(w); \
                          (void)wParam; (void)lParam; (void)handled;                     \
                          body                                                           \
                        }},
#define ON_COMMAND(id, fn) QV_ID_ENTRY(WM_COMMAND, 0, id, id, (self->*(fn))(); return 0;)
#define ON_COMMAND_RANGE(first, last, fn) \
  QV_ID_ENTRY(WM_COMMAND, 0, first, last, (self->*(fn))(LOWORD(wParam)); return 0;)
#define ON_CONTROL(code, id, fn) QV_ID_ENTRY(WM_COMMAND, code, id, id, (self->*(fn))(); return 0;)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_NOTIFY(code, id, fn) \
  QV_ID_ENTRY(WM_NOTIFY, code, id, id, LRESULT r = 0; (self->*(fn))(reinterpret_cast<NMHDR*>(lParam), &r); return r;)
#define ON_NOTIFY_RANGE(code, first, last, fn)                                                       \
  QV_ID_ENTRY(WM_NOTIFY, code, first, last, LRESULT r = 0;                                           \
              (self->*(fn))(static_cast<UINT>(wParam), reinterpret_cast<NMHDR*>(lParam), &r); return r;)

// Reflected notifications, handled by the control itself. The _EX forms return BOOL:
// FALSE lets the parent see the notification too.
#define QV_REFLECT_ENTRY(msg, code, body)                                                 \
  ::qv::MessageMapEntry{::qv::kReflectBase + (msg), static_cast<UINT>(code), 0, 0, true, nullptr, \
                        [](CWnd* w, WPARAM wParam, LPARAM lParam, BOOL* handled) -> LRESULT { \
                          [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(w);  \
                          (void)wParam; (void)lParam; (void)handled;                      \
                          body                                                            \
                        }},
#define ON_CONTROL_REFLECT(code, fn) QV_REFLECT_ENTRY(WM_COMMAND, code, (self->*(fn))(); return 0;)
#define ON_CONTROL_REFLECT_EX(code, fn) QV_REFLECT_ENTRY(WM_COMMAND, code, *handled = (self->*(fn))(); return 0;)
#define ON_NOTIFY_REFLECT(code, fn) \
  QV_REFLECT_ENTRY(WM_NOTIFY, code, LRESULT r = 0; (self->*(fn))(reinterpret_cast<NMHDR*>(lParam), &r); return r;)
#define ON_NOTIFY_REFLECT_EX(code, fn) \
  QV_REFLECT_ENTRY(WM_NOTIFY, code, LRESULT r = 0; *handled = (self->*(fn))(reinterpret_cast<NMHDR*>(lParam), &r); return r;)
#define ON_BN_CLICKED_REFLECT(fn) ON_CONTROL_REFLECT(BN_CLICKED, fn)
