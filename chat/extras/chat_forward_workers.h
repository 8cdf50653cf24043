#pragma once
// The forward workers of the running client: the target room's chat window is
// opened through the openers (a target of users first through OpenTalkWithUsers)
// and the item goes in as the user would send it: a chat line's stored content
// unchanged, a local file as an attachment. A room that cannot be opened shows
// "대화 전달에 실패하였습니다." to the user. User-interface thread.
#include "chat/extras/chat_forward.h"

ChatForwardWorkers MakeChatForwardWorkers();
// The text and second text the chat view is given for the item (UM_SEND_TALK).
void ForwardedLine(const CHAT_FORWARD_JOB& job, CString& line, CString& second, LPARAM& number);
