#pragma once
// Getting rid of chat rooms after the user confirms. Deleting removes a room and its
// content from this client and tells the members that the user closed it; leaving
// keeps the room's row, marked deleted, tells the members that the user left and
// takes the user out of its member list. Each question is refused without its
// permission; the answer reaches the asking window as UM_PEER_ANSWER, whose handler
// calls DeleteRoom or LeaveRoom with the answer's fields.
#include "platform/win_types.h"

class CWnd;

// The blocked-permission bits (chat kind) that forbid deleting and leaving rooms.
inline constexpr int kNoRoomDeletePermission = 0x800;
inline constexpr int kNoRoomLeavePermission = 0x1000;

// The conference tab deletes a conference room itself: wParam the room id, an owned
// CString.
inline constexpr UINT UM_DELETE_CONFERENCE_ROOM = WM_USER + 773;
// To a left room's chat window (and on to its view): the room turns read-only.
inline constexpr UINT UM_TALK_ENTER_READ_ONLY = WM_USER + 552;

// Asks to delete every room; the answer "ALLROOMDELETE" reaches roomList.
void DeleteAllRoomsConfirm(CWnd* parent, CWnd* roomList);
// Asks to delete the rooms. The lists are the room ids, their member-id lists and
// their escaped member-name lists, each joined by "/"; the answer ("DELETEROOM" and
// the three lists) reaches answerWindow.
void DeleteRoomConfirm(const CString& roomIds, const CString& memberIds, const CString& memberNames, CWnd* parent,
                       CWnd* answerWindow);
void DeleteRoomConfirm(const CString& roomIds, const CString& memberIds, const CString& memberNames, HWND parent,
                       HWND answerWindow);
// Asks to leave the rooms; the three lists are joined by "||" (names not escaped).
void LeaveRoomConfirm(const CString& roomIds, const CString& memberIds, const CString& memberNames, CWnd* parent,
                      CWnd* answerWindow);

// Runs a "DELETEROOM" answer: nothing unless it has its four fields. With a
// conference tab each room goes to that tab instead.
void DeleteRoom(const CStringArray& answer, HWND conferenceTab = 0);
// Runs an "OUTROOM" answer: nothing unless it has its four fields. Conference rooms
// are only taken out of the store.
void LeaveRoom(const CStringArray& answer, bool conference = false);

