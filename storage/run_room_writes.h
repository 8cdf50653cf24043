#pragma once
// While the job thread stores a run of chat lines in one transaction, the rows that
// every line moves (its room's last line and unread counter, the talker's read mark)
// are written once per run, with the values they hold when the run ends, instead of
// once per line. The room list and the read-mark cache still change with each line,
// so the windows and each line's unread members see every step; only the table rows
// wait until just before the commit. Any other thread writes at once.
#include <map>
#include <thread>

#include "platform/win_types.h"

struct RunReadMark {
  CString roomId;
  CString member;  // the id as stored (suffix stripped)
  CString own;
};

struct RunRoomWrites {
  std::thread::id storingThread;              // the thread storing the run, if any
  std::map<CString, bool> rooms;              // room id -> a line of the run wrote its counter
  std::map<CString, RunReadMark> readMarks;   // "room/user" -> the row that mark goes to

  bool DefersHere() const { return storingThread == std::this_thread::get_id(); }
};
