#pragma once
// The messages between an owner-drawn list, its scroll view, its scroll bar, its drop
// target and its parent (WM_USER = 0x400; other classes reuse these numbers).
#include "platform/window/messages.h"
#include "ui/skin/modal_state_messages.h"

inline constexpr UINT UM_LIST_SCROLL_CHANGED = WM_USER + 2;  // view/bar -> list; list -> bar (offset, total)
inline constexpr UINT UM_LIST_SELECT = WM_USER + 3;          // view -> list (first, last); list -> parent (row, hwnd)
inline constexpr UINT UM_LIST_HOVER = WM_USER + 4;           // row or -1
inline constexpr UINT UM_LIST_REDRAW = WM_USER + 5;          // deferred redraw
inline constexpr UINT UM_LIST_SETTLED_REDRAW = WM_USER + 7;
inline constexpr UINT UM_LIST_BUTTON_TEST = WM_USER + 9;     // x, y: overlay-button hover test
inline constexpr UINT UM_LIST_BUTTON_HOVER = WM_USER + 16;   // x, y: every handled left release
inline constexpr UINT UM_LIST_DOUBLE_CLICK = WM_USER + 17;   // row
inline constexpr UINT UM_LIST_GO_BOTTOM = WM_USER + 18;      // to the scroll bar
inline constexpr UINT UM_LIST_ROW_RCLICK = WM_USER + 54;     // row, point
inline constexpr UINT UM_LIST_BUTTON_PRESS = WM_USER + 55;   // x, y
inline constexpr UINT UM_LIST_ROW_DRAG = WM_USER + 89;       // pressed row, press point
inline constexpr UINT UM_LIST_FOCUS = WM_USER + 97;          // to the parent: list hwnd, 1 gained / 0 lost
inline constexpr UINT UM_LIST_TOP_REACHED = WM_USER + 98;
inline constexpr UINT UM_LIST_LAST_ROW_DRAWN = WM_USER + 99;
inline constexpr UINT UM_LIST_CONTEXT_MENU = WM_USER + 120;  // first, last, or -1 and an owned CString
inline constexpr UINT UM_LIST_COPY = WM_USER + 121;          // first, last, or -1 and an owned CString
inline constexpr UINT UM_LIST_BELOW_RCLICK = WM_USER + 278;  // 0, point
inline constexpr UINT UM_LIST_MOUSE_MOVE = WM_USER + 280;    // x, y
inline constexpr UINT UM_LIST_WHEEL_SCROLLED = WM_USER + 292;
inline constexpr UINT UM_LIST_MOUSE_LEFT = WM_USER + 311;

// Drag and drop, from the drop target to its owner (all sent).
inline constexpr UINT UM_DROP_ENTER = WM_USER + 297;  // key state, point
inline constexpr UINT UM_DROP_OVER = WM_USER + 304;   // key state, point; answer 2 copy, 3 move
inline constexpr UINT UM_DROP_LEAVE = WM_USER + 305;
inline constexpr UINT UM_DROP_DROP = WM_USER + 306;   // drop effect, point; answer = success
