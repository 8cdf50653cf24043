#pragma once
// The recipients box's entries and the geometry it works out for them: the chip
// flow in at most two visible rows, the more-marker, and where the caret goes for a
// point and which entry stands before or after it. Pure computation over the entry
// list; the box (recipients_box.h) paints and edits with it.
#include <memory>
#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "platform/win_types.h"

// One recipient. key: a user id; for a department its key, possibly with "{GROUP}",
// "{GROUP_MY}" or "{GROUP_EXCLUDE}" in front, or the department key, "|" and a
// position code.
struct USERTYPEIDNAME {
  int isUser = 0;
  CString key;
  CString name;   // as given
  CString label;  // what is drawn
  int marked = 0;      // individual read receipt asked for
  int labelWidth = 0;  // in the box font; 0 = not measured yet
  CRect rect;          // the chip of the last layout; empty when not in a visible row
  int selected = 0;
  int groupKind = 0;   // 0 user; departments 1 plain, 2 "{GROUP_MY}", 3 "{GROUP_EXCLUDE}"
};

using RecipientEntries = std::vector<std::unique_ptr<USERTYPEIDNAME>>;

namespace recipients {

inline constexpr int kChipMargin = 16;   // inner margin of chips
inline constexpr int kPlainMargin = 5;   // of the plain comma-separated style
inline constexpr int kGap = 4;
inline constexpr int kRowATop = 4;
inline constexpr int kRowBTop = 30;
inline constexpr int kRowHeight = 22;
inline constexpr int kCaretHeight = 22;

// The name up to its first "#" when that is not the first character (cutAtHash), with
// the reserved-character tokens turned back into their characters.
CString MakeLabel(const CString& name, bool cutAtHash);
int GroupKindOf(const CString& key);

struct Layout {
  std::vector<int> rowA;  // entry indexes of the first visible row
  std::vector<int> rowB;  // of the second
  int lastRow = 0;        // index of the last layout row
  int firstHidden = -1;   // first entry behind the more-marker, -1 when all are shown
  std::optional<int> newFirstVisibleRow;  // the view's first row must change (then lay out again)
};

// Lays the entries out for a client width and margin from the first visible row:
// clamps and stores label widths, and sets every entry's rect (empty off the rows).
Layout LayOut(RecipientEntries& entries, int width, int margin, int firstVisibleRow, int moreIconWidth);

// Where a click or a row move at (x, y) puts the caret; none when nowhere.
std::optional<CPoint> CaretFromPoint(const RecipientEntries& entries, int firstHidden, CPoint point);
// The entry before the caret (Left, Backspace) and after it (Right, Delete); -1 for none.
int EntryBeforeCaret(const RecipientEntries& entries, const Layout& layout, CPoint caret);
int EntryAfterCaret(const RecipientEntries& entries, const Layout& layout, CPoint caret);

}  // namespace recipients
