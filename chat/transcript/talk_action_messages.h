#pragma once
// The messages of the transcript's clicks and transfers: what it posts to itself and
// to the chat view (its parent), and what the transfer workers tell it. Raw records
// are the receiver's to free; owned payloads travel through qv::PostOwned and are
// taken with qv::TakePosted.
#include "common/main_window_messages.h"
#include "net/cowrix_thread.h"
#include "net/transfer_done_message.h"
#include "platform/window/messages.h"

// Transcript -> itself: wParam the line id, an owned CString; lParam the click kind
// (low 16 bits).
inline constexpr UINT UM_LINE_ACTION = WM_USER + 38;
// Transcript -> chat view, posted: wParam an owned LineDownloadRequest.
inline constexpr UINT UM_START_LINE_DOWNLOAD = WM_USER + 85;
// The line whose file the chat view downloads, and the folder it goes into (empty for
// the download folder).
struct LineDownloadRequest {
  CString chatId;
  CString content;
  CString folder;
};
// Transcript -> chat view, posted: wParam 0, lParam the line id whose file-server jobs
// are cancelled, an owned CString.
inline constexpr UINT UM_CANCEL_LINE_TRANSFER = WM_USER + 88;
// Transcript -> chat view, posted: wParam an owned TALK_RECORD (line id, content, and
// the downloaded file's local path as originalFileName), lParam 1 when the download
// arrived.
inline constexpr UINT UM_LINE_FILE_DOWNLOADED = WM_USER + 87;
// Transcript -> chat view, sent: wParam the user ids, lParam the names
// (CStringArray*, the sender's).
inline constexpr UINT UM_INVITE_USERS = WM_USER + 49;
// Transcript -> chat view, posted: an owned LinePictureClick.
inline constexpr UINT UM_OPEN_LINE_PICTURE = WM_USER + 130;
// The clicked picture: its line, and the file its link names (empty for a received
// picture whose line shows the preview fetched for it).
struct LinePictureClick {
  CString chatId;
  CString localPath;
};
// Transcript -> chat window (two levels up), posted: wParam the user id, an owned
// CString (the window's UM_SHOW_MEMBER_DETAIL).
inline constexpr UINT UM_SHOW_ROW_MEMBER_DETAIL = WM_USER + 917;

// The menus, drops and keys of the transcript. To the chat view, posted unless said:
// wParam first row, lParam last row to print.
inline constexpr UINT UM_PRINT_LINES = WM_USER + 359;
// wParam an owned CString "sender id\tsender name\ttime key\tquoted text\tline id"
// (the chat view's UM_START_REPLY).
inline constexpr UINT UM_REPLY_TO_LINE = WM_USER + 592;
// wParam an owned LineDeletion (the chat view's UM_SEND_DELETE_CHAT).
inline constexpr UINT UM_LINE_DELETED_FOR_ALL = WM_USER + 513;
// A line the user deleted for everyone, to announce to the room.
struct LineDeletion {
  CString chatId;
  CString deletedAt;  // the deletion's time key
};
// Sent to the room's chat window in the SITE13 edition: wParam an owned UserIdsAndNames.
inline constexpr UINT UM_INVITE_USER_TEXT = WM_USER + 608;
// Posted to the main window in the SITE13 edition: an owned DepartmentInvite.
inline constexpr UINT UM_INVITE_DEPARTMENT = UM_FORWARD_1625;
// User picker -> transcript: wParam an owned UserIdsForKey (the picked ids and the
// request text the picker was opened with).
inline constexpr UINT UM_FILE_TARGETS_CHOSEN = WM_USER + 309;
// Sent to the chat window: 1 when the user may remove participants of the conference.
inline constexpr UINT UM_QUERY_REMOVE_RIGHT = WM_USER + 1074;
// Posted to the transcript itself: the last row is shown at the next redraw.
inline constexpr UINT UM_TALK_SHOW_LAST_ROW = 0x581;
// Hides the thumb's date tip.
inline constexpr UINT UM_TALK_HIDE_DATE_TIP = 0x527;
// Scrolls the pending row to the top.
inline constexpr UINT UM_TALK_SCROLL_PENDING_ROW = 0x673;
// Posted to the transcript itself after a pass near the top: the next older page is
// read and measured in the idle turn that follows.
inline constexpr UINT UM_TALK_READ_AHEAD = WM_USER + 2671;
