#pragma once
// What every conference tab does with rooms alike: opening the window of a room the
// server opened for this user, and adding a page of stored rooms to a list.
// User-interface thread.
#include "conference/rooms/conference_list.h"

struct CONFERENCE_ROOM_PARAM;

inline constexpr int kStoredRoomPage = 10;

// A room whose window is open is raised and given the members rather than opened twice.
void OpenServerConferenceRoom(const CONFERENCE_ROOM_PARAM& room);
// Up to a page of stored rooms from offset, appended as rows; the number read.
int AddStoredConferenceRooms(CConferenceList& list, int offset);
