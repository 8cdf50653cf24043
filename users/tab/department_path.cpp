/*
 * Keeps a list of department ids and opens them one at a time as their rows appear in the chart.
 */
#include "users/tab/department_path.h"

#include "org/tree_view.h"

void CDepartmentPath::Assign(const CString& pathText) {
  entries_ = pathText.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

CString CDepartmentPath::OpenFirstLoaded(CUTreeView& chart) {
  for (qsizetype i = 0; i < entries_.size(); ++i) {
    const int row = chart.FindRowById(entries_[i]);
    if (row < 0) continue;
    // Copied because the erase below removes the entry that the caller still gets back.
    const CString opened = entries_[i];
    if (!chart.IsGroupExpanded(opened)) chart.ExpandGroup(row, opened);
    entries_.erase(entries_.begin(), entries_.begin() + i + 1);
    return opened;
  }
  return CString();
}
