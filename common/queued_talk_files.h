#pragma once
// Files waiting for a room's chat window: dropped on the room in the room list (or
// handed over otherwise) before the window is open, they are kept per room id and
// taken by the chat view when it opens, which sends them. Any thread.
#include "platform/win_types.h"

void QueueTalkFiles(const CString& roomId, const CStringArray& files);
// The room's waiting files, oldest first; the room's entry is gone afterwards.
CStringArray TakeQueuedTalkFiles(const CString& roomId);
CStringArray PeekQueuedTalkFiles(const CString& roomId);
void ClearQueuedTalkFiles();
