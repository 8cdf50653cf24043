#pragma once
// Deleting chat rooms after the user confirms: the question (refused without the
// permission) and, on the answer, each room closed for its members and taken out of
// the local store with its lines and files.
#include "platform/win_types.h"

class CWnd;

// The blocked-permission bit (chat kind) that forbids deleting rooms.
inline constexpr int kNoRoomDeletePermission = 0x800;

// Asks to delete the rooms. The lists are the room ids, their member-id lists and
// their escaped member-name lists, each joined by "/"; the answer ("DELETEROOM" and
// the three lists) reaches answerWindow as UM_PEER_ANSWER.
void DeleteRoomConfirm(const CString& roomIds, const CString& memberIds, const CString& memberNames, CWnd* parent,
                       CWnd* answerWindow);
// Runs a "DELETEROOM" answer: nothing unless it has its four fields.
void DeleteRoom(const CStringArray& answer);
