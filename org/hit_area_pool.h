#pragma once
// The click areas a tree's painter records for its click tests. A pool hands out
// its records in order during one paint and starts again at its first record with
// the next paint, so a paint allocates only what goes beyond the busiest paint
// before it.
#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/win_types.h"

// An area that belongs to a row: a check box, a group's tick box.
struct TreeHitArea {
  CString id;
  int row = -1;
  int kind = 0;  // the record flag of the row's copy (user or group)
  CRect rect;
};

// A plain area with two numbers (the own edit mark: row and kind).
struct TreeMarkArea {
  int row = -1;
  int kind = 0;
  CRect rect;
};

// An area that belongs to a user: the phone mark, the mobile-line mark. A phone mark
// also names the number it calls and which of the user's three lines it stands for
// (0 for the office line; SITE11 rows show up to three).
struct TreeUserArea {
  CString id;
  CRect rect;
  CString number;
  int line = 0;
};

// A text the tooltip shows over a part of a row (a cut name, a group's tooltip). The
// tree's own tooltip window shows it beside the anchor, or beside the mouse when the
// area has none.
struct TreeTooltipArea {
  CString text;
  int row = -1;
  CRect rect;
  int visibleWidth = 0;
  bool hasAnchor = false;
  CPoint anchor;
};

template <class Record>
class CHitAreaPool {
 public:
  void Restart() { used_ = 0; }
  // The next free record, emptied; a new one only when every record is in use.
  Record* Acquire() {
    if (used_ == records_.size()) records_.push_back(std::make_unique<Record>());
    Record* record = records_[used_++].get();
    *record = Record();
    return record;
  }
  size_t UsedCount() const { return used_; }
  size_t AllocatedCount() const { return records_.size(); }
  const Record& At(size_t index) const { return *records_[index]; }

 private:
  std::vector<std::unique_ptr<Record>> records_;
  size_t used_ = 0;
};
