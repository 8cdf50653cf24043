#pragma once
// The user's read mark of the room: the key read up to when the window opened, the
// mark of the opening waiting to be stored while the user pages, and whether the
// unread marker row is still to be placed (once per window).
#include <utility>

#include "platform/win_types.h"

class TalkReadMark {
 public:
  CString LastReadKey() const { return lastReadKey_; }
  void SetLastReadKey(const CString& key) { lastReadKey_ = key; }

  bool IsWaiting() const { return !waiting_.isEmpty(); }
  void Hold(const CString& timeKey) { waiting_ = timeKey; }
  // The waiting mark, no longer waiting; empty when none was.
  CString TakeWaiting() { return std::exchange(waiting_, CString()); }

  // True the first time only: the unread marker is placed once.
  bool TakeMarkerTurn() { return std::exchange(markerPending_, false); }

 private:
  CString lastReadKey_;
  CString waiting_;
  bool markerPending_ = true;
};
