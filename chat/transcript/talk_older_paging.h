#pragma once
// Where the transcript stands in the room's stored lines: the paging offset (-1 when
// no older lines remain), the oldest line read so far (the next page starts below
// it), whether a load runs, the rows of a page on its way to the top, and the quiet
// start-up turn during which a top notice and redraws are held back.
#include <functional>
#include <vector>

#include "platform/win_types.h"
#include "ui/list/list_cell.h"

struct TalkOlderPaging {
  int offset = 0;
  bool loadBusy = false;
  CString oldestKey;
  CString oldestRowid;
  // While a page of older lines goes in: its rows for the top, in arrival order.
  std::vector<ULRow*>* topBatch = nullptr;
  // The first page, or a third-generation conference's request for its lines.
  std::function<void()> loader;
  bool firstTopNoticeSwallowed = false;
  bool startupQuiet = true;
};
