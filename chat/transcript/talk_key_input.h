#pragma once
// TalkKeyInput: the transcript's keys. It owns what a key-down does: Ctrl+V pastes
// into the chat (unless the room is read-only), Up and Down walk a reading cursor
// through the lines and speak them, Left, Right and Enter walk and press the buttons
// of the selected file line. It moves the cursor in the key cursor it is handed,
// finds a line's buttons among the last paint's click areas and acts on the rows
// through the transcript.
#include <vector>

#include "chat/transcript/talk_key_cursor.h"
#include "chat/transcript/talk_paint_areas.h"
#include "chat/transcript/talk_room_state.h"

class CUTalkView;

class TalkKeyInput {
 public:
  TalkKeyInput(CUTalkView& view, const TalkRoomState& room, const TalkPaintAreas& areas, TalkKeyCursor& cursor)
      : view_(view), room_(room), areas_(areas), cursor_(cursor) {}

  // A key went down: true when the transcript ate it (the list never sees it).
  bool EatsKeyDown(UINT key);
  // UM_TALK_SCROLL_PENDING_ROW: the row the cursor left pending is scrolled to.
  LRESULT OnPendingScroll(WPARAM, LPARAM);

 private:
  void ReadRowAloud(int row);
  bool MoveReadingCursor(bool up);
  std::vector<const ClickArea*> FileButtonsOf(int row) const;
  bool SelectedFileRow(int* row) const;

  CUTalkView& view_;
  const TalkRoomState& room_;
  const TalkPaintAreas& areas_;
  TalkKeyCursor& cursor_;
};
