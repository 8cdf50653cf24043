#include "chat/window/talk_search_state.h"

bool TalkSearchState::TakeKeyword(const CString& keyword) {
  if (keyword == lastKeyword) return false;
  ResetCount();
  return true;
}

void TalkSearchState::ResetCount() {
  steps = 0;
  total = -1;
}
