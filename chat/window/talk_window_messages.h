#pragma once
// The messages the chat window frame takes from its side windows, its chat view and
// the main window, beyond those of the input (talk_input_messages.h) and of the
// skinned frame (UM_SET_OPACITY, UM_OWNER_MOVED).
#include "common/chat_window_messages.h"  // UM_SEND_TALK, UM_TALK_SEND_FILES: from lower windows too
#include "platform/window/messages.h"
// UM_CHAT_SYNC_DONE: room settings -> chat window -> chat view, the settings changed.
#include "storage/server_database_messages.h"
#include "storage/note_messages.h"  // UM_NOTIFY_NEW_TALK: main window -> chat window -> chat view

// Side window -> chat window, posted as it goes: wParam the closing window (CWnd*).
inline constexpr UINT UM_FRAME_CLOSED = WM_USER + 102;
// Chat view -> chat window: open the room settings (or a conference's edit window).
inline constexpr UINT UM_OPEN_ROOM_SETTINGS = WM_USER + 105;
// Chat window -> chat view after every move.
inline constexpr UINT UM_TALK_FRAME_MOVED = WM_USER + 295;
// Room list -> chat window -> chat view: refresh.
inline constexpr UINT UM_REFRESH_TALK_VIEW = WM_USER + 281;
// Chat window -> chat view: the staged Escape (reply mode, then search, then close).
inline constexpr UINT UM_STAGED_ESCAPE = WM_USER + 631;
// Chat view's command that closes its frame.
inline constexpr UINT ID_TALK_CLOSE_FRAME = 1009;
// Chat view -> chat window: the consultation-record window.
inline constexpr UINT UM_OPEN_CONSULT_WINDOW = WM_USER + 1088;
// Member list, transcript menus -> chat window: wParam the user id, an owned
// CString.
inline constexpr UINT UM_SHOW_MEMBER_DETAIL = WM_USER + 917;
// Participant menu -> chat window: start the video panel with the partner.
inline constexpr UINT UM_START_VIDEO_PANEL = WM_USER + 528;
// Member list -> chat window: one more (empty) joiner row.
inline constexpr UINT UM_ADD_EMPTY_JOINER = WM_USER + 616;
// The end of a conference line's preview download (the file server's UM_DOWNLOAD_DONE)
// -> chat window: wParam an owned TransferEnd (the local file, empty when it failed),
// lParam the line's TALK_RECORD, the download's user data, which the window frees.
inline constexpr UINT UM_CONFERENCE_FILE_DONE = WM_USER + 87;
// Posted on to the chat view as they came (the view's numbers): a member's away
// answer, users to invite, a room notice registered or deleted (the deletion without
// its lParam), the members' change.
inline constexpr UINT UM_TALK_AWAY_REPLY = WM_USER + 133;
inline constexpr UINT UM_TALK_INVITE_USERS = WM_USER + 608;
inline constexpr UINT UM_TALK_ROOM_NOTICE_RESULT = WM_USER + 1064;
inline constexpr UINT UM_TALK_ROOM_NOTICE_DELETED = WM_USER + 1073;
inline constexpr UINT UM_TALK_MEMBERS_CHANGED = WM_USER + 2007;
// Sent on to the chat view: files for the room (UM_TALK_SEND_FILES, in
// common/chat_window_messages.h), the read-only switch (both 0) and a day's export as
// it came.
inline constexpr UINT UM_TALK_READ_ONLY = WM_USER + 552;
inline constexpr UINT UM_TALK_EXPORT_DAY = WM_USER + 1089;
// Chat window -> transcript: redraw.
inline constexpr UINT UM_TRANSCRIPT_REDRAW = WM_USER + 368;
// To the chat window: WM_USER+768 with an owned CString (the member pop-up's choice,
// handed on to the chat view); WM_USER+341 another chat view's font change, wParam a
// TALK_FONT_DATA lent for the send, which the window's view applies.
inline constexpr UINT UM_TALK_HEAP_TEXT = WM_USER + 768;
inline constexpr UINT UM_TALK_FONT_CHANGE = WM_USER + 341;
