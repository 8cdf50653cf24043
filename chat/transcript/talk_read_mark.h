#pragma once
// The user's read mark of the room: the key read up to when the window opened, the
// mark of the opening waiting to be stored while the user pages (its row is written
// once paging settles, on the transcript's timer, and at the latest when the view
// goes), and whether the unread marker row is still to be placed (once per window).
#include <utility>

#include "platform/win_types.h"

class CWnd;

class TalkReadMark {
 public:
  // The transcript's timer that ends the wait.
  static constexpr UINT_PTR kSettleTimer = 1998;

  CString LastReadKey() const { return lastReadKey_; }
  void SetLastReadKey(const CString& key) { lastReadKey_ = key; }

  bool IsWaiting() const { return !waiting_.isEmpty(); }
  // The mark of the opening waits until paging settles on the window's timer.
  void HoldUntilSettled(CWnd& window, const CString& timeKey);
  // Each page load starts the wait anew (setting a running timer again restarts it).
  void Postpone(CWnd& window) const;
  // The waiting mark goes to the store, which keeps the later of it and any mark
  // raised meanwhile; the timer stops.
  void HandOver(CWnd& window, const CString& roomId);

  // True the first time only: the unread marker is placed once.
  bool TakeMarkerTurn() { return std::exchange(markerPending_, false); }

 private:
  CString lastReadKey_;
  CString waiting_;
  bool markerPending_ = true;
};
