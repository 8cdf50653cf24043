#pragma once
// Where the chat view's conversation search stands: whether its row is made and shown,
// the keyword last searched, the steps taken from the newest match and the count of
// stored matches, and the step that loads older stored lines up to the next match.
// The view's search commands move it; the controls live with the view.
#include "platform/win_types.h"

class CUTalkView;
class CUSearchTextInput;

struct TalkSearchState {
  bool barShown = false;
  bool rowMade = false;
  COLORREF rowBackColour = 0;  // the view's colour when the row was made, as its buttons take it
  bool resultsMode = false;
  bool focused = false;
  int steps = 0;   // steps towards older matches less steps towards newer ones
  int total = -1;  // SITE11: the stored lines that match; -1 not counted
  CString lastKeyword;

  // A keyword other than the last one is counted afresh (no steps, no total); true then.
  bool TakeKeyword(const CString& keyword);
  void ResetCount();
  // Loads the room's older lines up to the next stored match of the last keyword and
  // steps to it; false when the store holds no older match.
  bool StepToOlderStoredMatch(CUTalkView& transcript, const CString& roomId, bool conference);
  // The SITE11 look shows where the search stands in the box: the step over the total.
  void ShowPosition(CUSearchTextInput* box, int current) const;
};
