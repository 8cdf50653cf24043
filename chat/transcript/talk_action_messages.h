#pragma once
// The messages of the transcript's clicks and transfers: what it posts to itself and
// to the chat view (its parent), and what the transfer workers tell it. Heap texts
// (NewHeapStringCopy) and records are the receiver's to free.
#include "net/cowrix_thread.h"
#include "net/transfer_done_message.h"
#include "platform/window/messages.h"

// Transcript -> itself: wParam a heap line id, lParam the click kind (low 16 bits).
inline constexpr UINT UM_LINE_ACTION = WM_USER + 38;
// Transcript -> chat view, posted: wParam a new TALK_RECORD (line id, text), lParam a
// heap text with the target folder, empty for the download folder.
inline constexpr UINT UM_START_LINE_DOWNLOAD = WM_USER + 85;
// Transcript -> chat view, posted: wParam 0, lParam a heap line id whose file-server
// jobs are cancelled.
inline constexpr UINT UM_CANCEL_LINE_TRANSFER = WM_USER + 88;
// Transcript -> chat view, posted: wParam a new TALK_RECORD (line id, content, and the
// downloaded file's local path as talkerNickName), lParam 1 when the download arrived.
inline constexpr UINT UM_LINE_FILE_DOWNLOADED = WM_USER + 87;
// Transcript -> chat view, sent: wParam the user ids, lParam the names
// (CStringArray*, the sender's).
inline constexpr UINT UM_INVITE_USERS = WM_USER + 49;
// Transcript -> chat view, posted: wParam a heap copy of a picture's link, lParam 0.
inline constexpr UINT UM_OPEN_LINE_PICTURE = WM_USER + 130;
// Transcript -> chat window (two levels up), posted: wParam a heap user id.
inline constexpr UINT UM_SHOW_ROW_MEMBER_DETAIL = WM_USER + 917;
