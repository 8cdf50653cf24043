#pragma once
// Where the keyboard and the menus stand in the transcript: the row read aloud and
// the file button under the reading cursor, the row a right-click menu was opened
// on, and the row to scroll to once the list is laid out.
struct TalkKeyCursor {
  int readingRow = -1;
  int buttonCursor = 0;
  int menuTargetRow = -1;
  int pendingScrollRow = -1;
};
