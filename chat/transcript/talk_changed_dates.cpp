/*
 * Inserts widen one range of rows, a rebuild request reads it against the list's real row count,
 * and a finished rebuild resets both.
 */
#include "chat/transcript/talk_changed_dates.h"

#include <algorithm>

void TalkChangedDates::NoteInserted(int at, int count) {
  rowCount_ += count;
  if (first_ < 0) {
    first_ = at;
    last_ = at + count - 1;
    return;
  }
  // Rows already noted at or after the insert moved down.
  if (first_ >= at) first_ += count;
  // Tested apart from first_: with rows 2 to 5 noted, one row inserted at 4 gives 2 to 6.
  if (last_ >= at) last_ += count;
  first_ = std::min(first_, at);
  last_ = std::max(last_, at + count - 1);
}

TalkDateSpan TalkChangedDates::ToRebuild(int rowCount) const {
  if (all_ || rowCount != rowCount_) return {0, rowCount - 1};
  if (first_ < 0) return {};
  return {first_, std::min(last_, rowCount - 1)};
}

void TalkChangedDates::NoteRebuilt(int rowCount) {
  all_ = false;
  first_ = last_ = -1;
  rowCount_ = rowCount;
}
