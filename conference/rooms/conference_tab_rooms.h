#pragma once
// What every conference tab does with rooms alike: opening the window of a room the
// server opened for this user, and listing the stored rooms a page at a time.
// User-interface thread.
#include "conference/rooms/conference_list.h"

struct CONFERENCE_ROOM_PARAM;

inline constexpr int kStoredRoomPage = 10;

// A room whose window is open is raised and given the members rather than opened twice.
void OpenServerConferenceRoom(const CONFERENCE_ROOM_PARAM& room);
// Up to a page of stored rooms from offset, appended as rows; the number read.
int AddStoredConferenceRooms(CConferenceList& list, int offset);

// The stored rooms a tab lists: the first page on Restart, the next each time the
// list's last row comes into view, none after a page that came back short.
class CStoredRoomPages {
 public:
  // From the first page again (the caller has emptied the list).
  void Restart(CConferenceList& list);
  void LoadNext(CConferenceList& list);

 private:
  int loaded_ = 0;
  bool endReached_ = false;
};
