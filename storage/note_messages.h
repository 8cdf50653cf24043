#pragma once
// Window messages that the note, alarm, conference and team-line stores send. The
// numbers are the receiving windows' own; each receiver takes the owned texts and
// records it is given (platform/window/owned_post.h), as noted per message.
#include "common/toast_notification.h"  // UM_SHOW_TOAST, UM_FLASH_WINDOW
#include "platform/win_types.h"

// To the note tab, alarm tab and notes box: wParam unread notes, lParam unread alarms.
constexpr UINT UM_NOTE_UNREAD_COUNTS = WM_USER + 19;
// To the main window (0, 0): reload every room and note list.
constexpr UINT UM_REFRESH_ALL = WM_USER + 71;
// To a chat window, its chat view and its transcript: wParam an owned ChatLineNotice
// (storage/chat_line_notice.h).
constexpr UINT UM_NOTIFY_NEW_TALK = WM_USER + 73;
// To the note lists: wParam one list bit to reload, lParam 0 or an owned CString note id.
constexpr UINT UM_NOTE_LIST_CHANGED = WM_USER + 113;
// To the note lists: wParam 1 read or 0 unread, lParam an owned CString note id.
constexpr UINT UM_NOTE_ROW_CHANGED = WM_USER + 119;
// To the main window: wParam an owned TALK_RECORD whose room id is the team-room or
// channel id.
constexpr UINT UM_NEW_TEAM_TALK = WM_USER + 594;
constexpr UINT UM_NEW_BROADCAST_TALK = WM_USER + 595;
// To the notes box: wParam an owned CString, the folder id or "%ALLGROUP%", lParam the
// folder's unread count.
constexpr UINT UM_FOLDER_COUNTS_CHANGED = WM_USER + 836;
