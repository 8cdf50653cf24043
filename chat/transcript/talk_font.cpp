// The user's talk font: built from the per-user settings when the site measures and
// draws message texts in it, and rebuilt when the user picks another one.
#include "chat/transcript/talk_view.h"

void CUTalkView::LoadTalkFont() { fonts_.LoadTalkFont(); }

void CUTalkView::ReloadTalkFont() {
  LoadTalkFont();
  InvalidateRowLayouts();
}

// Every row is measured again at the next pass.
void CUTalkView::InvalidateRowLayouts() {
  std::lock_guard<std::recursive_mutex> inserting(measureLock_);
  for (int i = 0; i < rows_.GetSize(); ++i) {
    ULRow* cells = rows_.GetAt(i);
    for (int column : {kTalkSenderName, kTalkContent}) {
      CellOf(cells, column)->value1 = 0;
      CellOf(cells, column)->value2 = 0;
    }
  }
  fonts_.NextGeneration();
  ForgetKeptHeights();  // every row measured again (the list keeps the heights between changes)
}
