// The emoticon picker of a second-generation note frame (the picker keeper both
// generations share).
#include "chat/window/emoticon_window.h"
#include "notes/write/message_window2.h"

void CMessageWindow2::ShowEmoticonWindow() { emoticons_.Show(this); }

void CMessageWindow2::FollowWithEmoticonWindow() { emoticons_.Follow(this); }

LRESULT CMessageWindow2::OnPopupClosed(WPARAM wParam, LPARAM) {
  emoticons_.Forget(reinterpret_cast<CWnd*>(wParam));
  return 0;
}

void CMessageWindow2::CloseEmoticonWindow() { emoticons_.Close(); }
