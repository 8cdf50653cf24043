/*
 * Turns the recipient list into chip rectangles and translates between caret points and entry
 * indexes. LayOut comes first: it writes each entry's rect and returns the row lists, which the
 * caret functions then read. They hold true only for the list as it was laid out, so adding,
 * removing or scrolling calls for a new layout before the next caret question. A caret is a point
 * two pixels beside a chip at its row's top, and EntryBeforeCaret and EntryAfterCaret find the
 * neighbouring entry from that point alone.
 */
#include "notes/lists/recipients_layout.h"

#include "common/message_markup.h"

namespace recipients {

namespace {
constexpr int kAllReserved = ESCAPE_SLASH | ESCAPE_COMMA | ESCAPE_BACKSLASH | ESCAPE_AMPERSAND;
}  // namespace

CString MakeLabel(const CString& name, bool cutAtHash) {
  CString label = name;
  const qsizetype hash = label.indexOf(QLatin1Char('#'));
  if (cutAtHash && hash > 0) label = label.left(hash);
  return EscapeReservedChars(label, kAllReserved, false);
}

// Any key without the two special prefixes gives 1, with "{GROUP}" or bare. The function never
// returns 0, so it is not for user keys.
int GroupKindOf(const CString& key) {
  if (key.startsWith(QLatin1String("{GROUP_EXCLUDE}"))) return 3;
  if (key.startsWith(QLatin1String("{GROUP_MY}"))) return 2;
  return 1;
}

Layout LayOut(RecipientEntries& entries, int width, int margin, int firstVisibleRow, int moreIconWidth) {
  Layout layout;
  int x = 0;
  int row = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    USERTYPEIDNAME& e = *entries[i];
    // Leaves a gap on both sides, so a clamped chip fits a row of its own: width 200 and margin 16
    // allow a label of 176, and the chip runs from 4 to 196. The stored width only shrinks here;
    // after widening, labels must be measured again.
    e.labelWidth = std::max(0, std::min(e.labelWidth, width - margin - 8));
    x += kGap;
    // With width 200, margin 16 and labels of 60, chips start at 4 and 84; the third would run
    // from 164 to 240 and wraps. The first entry never wraps, which would leave row 0 empty.
    if (i > 0 && width <= e.labelWidth + margin + x) {
      ++row;
      x = kGap;
    }
    const int top = row == firstVisibleRow ? kRowATop : row == firstVisibleRow + 1 ? kRowBTop : -1;
    if (top >= 0) {
      e.rect = CRect(x, top, x + e.labelWidth + margin, top + kRowHeight);
      (row == firstVisibleRow ? layout.rowA : layout.rowB).push_back(static_cast<int>(i));
    } else {
      e.rect = CRect();
    }
    x += e.labelWidth + margin;
  }
  layout.lastRow = row;
  // Keeps two rows in view at the end of the list: if the last row is 2 and the view starts at 2,
  // it should start at 1.
  if (row >= 1 && firstVisibleRow >= row) layout.newFirstVisibleRow = row - 1;
  if (row == 0 && firstVisibleRow > 0) layout.newFirstVisibleRow = 0;

  // The more-marker: unless the last entry is in a visible row, room is made for the icon.
  const int last = static_cast<int>(entries.size()) - 1;
  const bool allShown = last < 0 || (!layout.rowA.empty() && layout.rowA.back() == last) ||
                        (!layout.rowB.empty() && layout.rowB.back() == last);
  if (!allShown) {
    int rowBWidth = 0;
    for (const int i : layout.rowB) rowBWidth += kGap + entries[static_cast<size_t>(i)]->labelWidth + margin;
    // At most one chip gives way to the icon. With width 200, icon 20 and two chips of 86, the
    // need is 20 + 8 + 180 = 208, so the second is hidden.
    if (!layout.rowB.empty() && width < moreIconWidth + kGap + kGap + rowBWidth) {
      entries[static_cast<size_t>(layout.rowB.back())]->rect = CRect();
      layout.rowB.pop_back();
    }
    const std::vector<int>& shownLast = layout.rowB.empty() ? layout.rowA : layout.rowB;
    layout.firstHidden = shownLast.empty() ? 0 : shownLast.back() + 1;
  }
  return layout;
}

std::optional<CPoint> CaretFromPoint(const RecipientEntries& entries, int firstHidden, CPoint point) {
  int endOfRowA = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    const CRect& r = entries[i]->rect;
    // A chip at the left edge of the second row shows that the entry before it closes the first
    // row.
    if (r.left < 5 && r.top > 22 && i > 0) endOfRowA = static_cast<int>(i) - 1;
    if (!r.IsRectEmpty() && r.PtInRect(point)) {
      // The nearer edge wins: on a chip from 4 to 80, x 30 puts the caret at 2 and x 60 at 82.
      if (point.x - r.left <= r.right - point.x) return CPoint(r.left - 2, r.top);
      return CPoint(r.right + 2, r.top);
    }
    if (!r.IsRectEmpty() && r.left >= point.x && r.bottom >= point.y) return CPoint(r.left - 2, r.top);
  }
  if (entries.empty()) return std::nullopt;
  const int lastShown = firstHidden > 0 ? firstHidden - 1 : static_cast<int>(entries.size()) - 1;
  const CRect& last = entries[static_cast<size_t>(lastShown)]->rect;
  if (last.left < point.x) {
    if (endOfRowA >= 0) {
      const CRect& end = entries[static_cast<size_t>(endOfRowA)]->rect;
      if (point.y <= end.bottom) return CPoint(end.right + 2, end.top);
    }
    if (point.y <= last.bottom) return CPoint(last.right + 2, last.top);
  }
  return std::nullopt;
}

int EntryBeforeCaret(const RecipientEntries& entries, const Layout& layout, CPoint caret) {
  // Searching backwards finds the nearest chip on the caret's left. With chips 4 to 80 and 84 to
  // 160, a caret at 82 gives the first.
  for (int i = static_cast<int>(entries.size()) - 1; i >= 0; --i) {
    const CRect& r = entries[static_cast<size_t>(i)]->rect;
    if (r.IsRectEmpty()) continue;
    if (r.right <= caret.x && r.top >= caret.y && r.bottom <= caret.y + kCaretHeight) return i;
  }
  // At the left edge of the second row nothing stands to the left, so the previous entry is the
  // one closing the row above.
  if (caret.x < 4 && caret.y > 22) {
    const int firstB = layout.rowB.empty() ? -1 : layout.rowB.front();
    return firstB > 0 ? firstB - 1 : static_cast<int>(entries.size()) - 1;
  }
  const int firstA = layout.rowA.empty() ? -1 : layout.rowA.front();
  // At the start of the first visible row this is the last entry scrolled out above, or -1 when
  // the row begins with entry 0.
  return firstA > 0 ? firstA - 1 : -1;
}

int EntryAfterCaret(const RecipientEntries& entries, const Layout& layout, CPoint caret) {
  for (size_t i = 0; i < entries.size(); ++i) {
    const CRect& r = entries[i]->rect;
    if (r.IsRectEmpty()) continue;
    if (r.left >= caret.x && r.top >= caret.y && r.bottom <= caret.y + kCaretHeight) return static_cast<int>(i);
  }
  if (layout.rowB.empty()) return -1;
  if (caret.y < 22 && !layout.rowA.empty() &&
      caret.x > entries[static_cast<size_t>(layout.rowA.back())]->rect.right)
    return layout.rowB.front();
  // Past the end of the second row the next entry is the first one behind the more-marker, which
  // has no rectangle for the loop to find.
  if (caret.y > 22 && layout.firstHidden >= 0 &&
      caret.x > entries[static_cast<size_t>(layout.rowB.back())]->rect.right)
    return layout.firstHidden;
  return -1;
}

}  // namespace recipients
