// The member lists' tooltips: the first record under the pointer decides, and a
// pointer that left the current record for no other hides the tooltip.
#include "chat/transcript/list_tooltip_records.h"

#include "ui/list/list_ctrl.h"

void CListTooltipRecords::Track(CUListCtrl& list, CPoint point) {
  for (const Record& record : records_) {
    if (!record.rect.PtInRect(point)) continue;
    if (record.truncated) {
      list.ShowTooltip(record.text, 0, -1, -1);
      shownText_ = record.text;
    } else {
      Hide(list);
    }
    current_ = record.rect;
    shown_ = TRUE;
    return;
  }
  if (shown_ && !current_.PtInRect(point)) {
    Hide(list);
    shown_ = FALSE;
    current_ = CRect();
  }
}

void CListTooltipRecords::Hide(CUListCtrl& list) {
  list.HideTooltip();
  shownText_.clear();
}
