#pragma once
// The transcript's read-ahead: its next page of older lines, made ready before the
// user scrolls to the top: where in the store it was read from and for which view it
// was measured (so the frame that reaches the top can tell whether it still holds),
// its rows, owned here until they go into the list, and the pace of the asks (the
// scroll offset of the last pass, and whether an ask is on its way).
#include <vector>

#include "platform/win_types.h"
#include "ui/list/list_cell.h"

struct OlderLineAhead {
  ULRow* row = nullptr;
  CString chatId;
  CString replyReference;  // the quoted line's key of a reply, else empty
  CString speech;          // what a screen reader says as it goes in, else empty
};

// What a page was read and measured for: the paging position and the oldest line
// read before it, the view's size and its font generation.
struct AheadBasis {
  int offset = -1;
  int count = 0;
  CString olderKey;
  CString olderRowid;
  int width = 0;
  int height = 0;
  int fontGeneration = 0;
  bool operator==(const AheadBasis&) const = default;
};

class OlderPageAhead {
 public:
  OlderPageAhead() = default;
  OlderPageAhead(const OlderPageAhead&) = delete;
  OlderPageAhead& operator=(const OlderPageAhead&) = delete;
  ~OlderPageAhead() { Clear(); }

  void Clear() {
    for (OlderLineAhead& line : lines) DeleteListRow(line.row);
    lines.clear();
    ready = false;
  }
  // The rows go to the list: the page no longer owns them.
  std::vector<OlderLineAhead> Take() {
    std::vector<OlderLineAhead> taken;
    taken.swap(lines);
    ready = false;
    return taken;
  }

  // The page is ready and holds for a view in the state now, while the store took no
  // change since it was read (its change count is asked last, once the rest holds).
  template <class ChangeCount>
  bool Fits(const AheadBasis& now, ChangeCount storeChangesNow) const {
    return ready && basis == now && storeChanges == storeChangesNow();
  }
  // A pass at this scroll offset: true when the view moved up since the last pass.
  bool ScrolledUp(int scrollOffset) {
    const bool upward = scrollOffset < lastPassOffset;
    lastPassOffset = scrollOffset;
    return upward;
  }

  bool ready = false;
  AheadBasis basis;
  long long storeChanges = -1;  // the store's change count when it was read
  // Found: the lines read (before any was dropped) and the oldest of them.
  int read = 0;
  CString oldestKey;
  CString oldestRowid;
  std::vector<OlderLineAhead> lines;  // newest first, as the store gives them
  // An ask for the page is posted and not handled yet.
  bool posted = false;
  int lastPassOffset = 0;
};
