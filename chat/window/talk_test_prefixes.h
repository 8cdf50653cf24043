#pragma once
// The hidden test prefixes of the chat input: texts that start one of these workers in
// place of a send. Each worker runs on its own thread and reaches the chat view only
// through its window handle, so a view closed meanwhile gets nothing.
#include "platform/win_types.h"

// "VORNEL_DEBUG:count:interval:body": count times, after interval milliseconds each,
// "(n/count)body" to the view as UM_SEND_TALK.
void StartRepeatedLineWorker(HWND chatView, int count, int intervalMs, const CString& body);
// "NICK_TEST:count": count nickname changes, 100 ms apart.
void StartNicknameTestWorker(int count);
// "ICON_TEST:count": count presence-icon changes of the own id, 100 ms apart.
void StartIconTestWorker(int count, const CString& ownId);

// C's decimal reading: leading digits (after blanks and a sign), 0 without any.
int LeadingNumber(const CString& text);
