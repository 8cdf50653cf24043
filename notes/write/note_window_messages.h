#pragma once
// The messages of the note windows, their views and their pop-ups (relative to
// WM_USER). A number another header already names keeps that header's constant:
// UM_CHILD_CLOSED (main_window_messages.h), UM_ALERT_CLOSED (window_factory.h),
// UM_TRANSFER_DONE, UM_NOTICE_TEXT, UM_NOTE_READ_BY (the intake's read receipt),
// UM_ADD_FILE (the shell-file target) and UM_DATE_PICKED (the calendar).
#include "platform/win_types.h"

inline constexpr UINT UM_ADD_RECIPIENTS = WM_USER + 66;
inline constexpr UINT UM_CAPTURE_READY = WM_USER + 72;      // wParam the owned path of the capture (CString)
inline constexpr UINT UM_EMOTICON_PICKED = WM_USER + 104;
inline constexpr UINT UM_RELAYOUT_POPUPS = WM_USER + 295;
inline constexpr UINT UM_INPUT_FONT_CHANGED = WM_USER + 296;
inline constexpr UINT UM_RESERVED_TIME = WM_USER + 342;     // wParam owned "yyyymmddhhmm", lParam the check state
inline constexpr UINT UM_NOTE_RESERVE_HINT = WM_USER + 400; // wParam owned display text
inline constexpr UINT UM_CLOSE_REQUEST = WM_USER + 631;
inline constexpr UINT UM_RELAYOUT = WM_USER + 661;
inline constexpr UINT UM_NOTE_KIND_CHOSEN = WM_USER + 771;  // wParam 0 ordinary, 1 notice, 2 product information
inline constexpr UINT UM_MARK_NOTE_READ = WM_USER + 805;
inline constexpr UINT UM_ADD_GROUP_RECIPIENTS = WM_USER + 820;
// The co-editing document thread's file list (net/cowrix_thread.h's UM_COWRIX_FILE_LIST,
// whose header clashes with the transfer messages the note windows include), handed on
// by the frame to its view.
inline constexpr UINT UM_COEDIT_FILE_LIST = WM_USER + 1029;
inline constexpr UINT UM_FILE_UPLOADED = WM_USER + 869;
