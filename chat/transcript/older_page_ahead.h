#pragma once
// The transcript's next page of older lines, made ready before the user scrolls to
// the top: where in the store it was read from and for which view it was measured
// (so the frame that reaches the top can tell whether it still holds), and its
// rows, owned here until they go into the list.
#include <vector>

#include "platform/win_types.h"
#include "ui/list/list_cell.h"

struct OlderLineAhead {
  ULRow* row = nullptr;
  CString chatId;
  CString replyReference;  // the quoted line's key of a reply, else empty
  CString speech;          // what a screen reader says as it goes in, else empty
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

  bool ready = false;
  // Read from: the paging position and the oldest line read before it.
  int offset = -1;
  int count = 0;
  CString olderKey;
  CString olderRowid;
  long long storeChanges = -1;  // the store's change count when it was read
  // Measured for.
  int width = 0;
  int height = 0;
  int fontGeneration = 0;
  // Found: the lines read (before any was dropped) and the oldest of them.
  int read = 0;
  CString oldestKey;
  CString oldestRowid;
  std::vector<OlderLineAhead> lines;  // newest first, as the store gives them
};
