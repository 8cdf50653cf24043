#pragma once
// The tooltip records a member list's paint leaves, one per drawn row (its rectangle,
// the user id, the whole text and whether the row showed it cut), and the tooltip the
// pointer over them asks for: a row's whole text shows only where it was cut, and
// leaving every row hides it.
#include <vector>

#include "platform/geometry.h"
#include "platform/win_types.h"

class CUListCtrl;

class CListTooltipRecords {
 public:
  struct Record {
    CRect rect;
    CString id;
    CString text;
    BOOL truncated = FALSE;
  };

  void Clear() { records_.clear(); }
  void Add(Record record) { records_.push_back(std::move(record)); }
  const std::vector<Record>& Records() const { return records_; }

  // The pointer moved to the point (the list's view coordinates).
  void Track(CUListCtrl& list, CPoint point);
  // The pointer left the list: the next row it enters shows its tooltip afresh.
  void PointerLeft() { shown_ = FALSE; }

  BOOL IsShown() const { return shown_; }
  const CString& ShownText() const { return shownText_; }

 private:
  void Hide(CUListCtrl& list);

  std::vector<Record> records_;
  CRect current_;
  BOOL shown_ = FALSE;
  CString shownText_;
};
