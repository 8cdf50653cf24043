// Painting and opening the settings pages' second-generation choice boxes.
#include "settings/choice_boxes.h"

#include "platform/draw/dc.h"
#include "platform/draw/draw_text.h"
#include "ui/list/popup_list.h"
#include "ui/skin/skin_button.h"

// An empty box is dropped first, because a zero-wide rectangle 20 pixels high would still paint
// its two 1-pixel side strips.
void DrawChoiceBox(CDC* dc, const CRect& box, const CString& text) {
  if (box.IsRectEmpty()) return;
  constexpr COLORREF kEdge = RGB(0xDD, 0xDD, 0xDD);
  dc->FillSolidRect(box.left, box.top, box.Width(), 1, kEdge);
  dc->FillSolidRect(box.left, box.bottom - 1, box.Width(), 1, kEdge);
  dc->FillSolidRect(box.left, box.top, 1, box.Height(), kEdge);
  dc->FillSolidRect(box.right - 1, box.top, 1, box.Height(), kEdge);
  CRect inner(box.left + 10, box.top + 1, box.right - 30, box.bottom);
  dc->DrawText(text, &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

// False means *text is unchanged: an index outside items, negative or too large, is refused before
// the assignment.
bool TrackChoiceList(CWnd* owner, CUSkinButton& arrow, int widenLeft, const CStringArray& items, CString* text) {
  CRect anchor;
  arrow.GetWindowRect(&anchor);
  anchor = CRect(anchor.left - widenLeft, anchor.top - 6, anchor.right + 6, anchor.bottom + 4);
  // The arrow stays flipped only while TrackList runs. Flipping back before the range check
  // restores it on both return paths.
  arrow.FlipImage(TRUE);
  const int chosen = CPopupList::TrackList(items, 3, owner, 25, &anchor, *text, 7, 16);
  arrow.FlipImage(FALSE);
  if (chosen < 0 || chosen >= items.size()) return false;
  *text = items.at(chosen);
  return true;
}
