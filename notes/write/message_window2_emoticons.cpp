// The emoticon picker of a second-generation note frame (the picker keeper both
// generations share).
#include "chat/window/emoticon_window.h"
#include "notes/write/message_window2.h"

void CMessageWindow2::ShowEmoticonWindow() { emoticons_.Show(this); }

void CMessageWindow2::FollowWithEmoticonWindow() { emoticons_.Follow(this); }

void CMessageWindow2::CloseEmoticonWindow() { emoticons_.Close(); }
