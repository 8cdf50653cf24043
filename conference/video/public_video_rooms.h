#pragma once
// The public rooms the video server announces, kept in memory in arrival order and
// shown above the user's own rooms. The synchroniser's thread changes them and the
// user-interface thread reads them, both under the one lock.
#include <mutex>
#include <vector>

#include "platform/win_types.h"

struct PublicVideoRoom {
  CString roomCode;
  CString typeCode;
  CString name;  // without a "{P:" prefix
  CString creatorName;
  int joinerCount = 0;
  CString createTime;
  CString secretCode;
  bool record = false;
};

class CPublicVideoRooms {
 public:
  // Nothing when a room of that code is held already.
  void Add(const PublicVideoRoom& room);
  // The first room of that code; false when none.
  bool Remove(const CString& roomCode);
  bool Contains(const CString& roomCode) const;
  void Clear();
  std::vector<PublicVideoRoom> Rooms() const;

 private:
  mutable std::mutex lock_;
  std::vector<PublicVideoRoom> rooms_;
};
