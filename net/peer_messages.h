#pragma once
// Window messages of the peer requests, away replies, chat starts, room-notice
// results, team lines and call events.
#include "common/main_window_messages.h"
#include "common/toast_notification.h"
#include "platform/win_types.h"

// Sent to the main window or a chat window: wParam const CString* question text,
// lParam const CStringArray* question record (the command word, the request's
// fields, then the button labels "수락" and "거절" as the last two entries); both are
// valid only during the call. The result is the question window's handle (0: none).
constexpr UINT UM_PEER_REQUEST = WM_USER + 401;
// Sent to the main window or a chat window: wParam const CString* notice text,
// lParam 0 or const CString* the command word that caused it (valid during the call).
constexpr UINT UM_PEER_RESULT = WM_USER + 402;

// To a chat window (its open-window key): wParam an owned MemberReadyAnswer.
constexpr UINT UM_AWAY_REPLY = WM_USER + 133;
// The answer to READY_CHAT: the member who answered and the text shown for them.
struct MemberReadyAnswer {
  CString userId;
  CString text;
};
// To a room's chat window: wParam the JSON text, an owned CString; lParam 0
// registered, 1 notice info.
constexpr UINT UM_ROOM_NOTICE_RESULT = WM_USER + 1064;
// To a room's chat window: wParam the JSON text, an owned CString; lParam 0.
constexpr UINT UM_ROOM_NOTICE_DELETED = WM_USER + 1073;

// To the main window: open a chat to the user (heap id, heap name; the user picker's
// answer shares the handler) / a note-writing window (wParam an owned UserIdsAndNames).
constexpr UINT UM_START_WHISPER = WM_USER + 841;
constexpr UINT UM_START_NOTE = WM_USER + 848;
// To the main window: one team-channel line (wParam an owned TALK_RECORD, its
// channel in the record's room id) and the end of a team list (wParam the list text, an owned CString,
// lParam the count of lines flagged "T").
constexpr UINT UM_TEAM_TALK_LINE = WM_USER + 596;
constexpr UINT UM_TEAM_LIST_END = WM_USER + 597;

// To an open missed-call toast (0, 0): one more missed call.
constexpr UINT UM_TOAST_MISSED_CALL = WM_USER + 407;

// The kinds of toast these replies raise or look for.
enum PeerToastKind : WORD {
  TOAST_INCOMING_CALL = 4,
  TOAST_LOGIN = 5,
  TOAST_REMOTE_REQUEST_SENT = 6,
  TOAST_MISSED_CALL = 8,
  TOAST_OUTGOING_CALL = 10,
  TOAST_VIDEO_REQUEST_SENT = 11,
  TOAST_CALL_POSSIBLE = 20,
  TOAST_CONNECTED_OUTGOING = 21,
  TOAST_CONNECTED_INCOMING = 22,
  TOAST_REMOTE_SUPPORT_SENT = 23,
};

// The data codes of the copy-data records to the telephony controller.
constexpr UINT_PTR kCallDeliveredCode = 2038;
constexpr UINT_PTR kCallEstablishedCode = 2039;
constexpr UINT_PTR kCallClearedCode = 2040;
