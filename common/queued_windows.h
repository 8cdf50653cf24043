#pragma once
// Windows waiting for something named by a key (a user id whose information a note
// window asked for): the asker queues its handle, the reply takes every handle queued
// under the key. Any thread may queue and take.
#include <vector>

#include "platform/win_types.h"

void QueueWindowForKey(const CString& key, HWND window);
// Moves the handles queued under the key into `windows` (appended, in queue order),
// forgets the key and returns how many were moved.
int TakeQueuedItems(const CString& key, std::vector<HWND>& windows);
void ClearQueuedWindows();
