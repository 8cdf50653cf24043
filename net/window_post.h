#pragma once
// Posting to the client's windows from the connection's threads. A text travels as an
// owned CString (PostOwnedText; the handler takes it with qv::TakePosted<CString>).
// When the message cannot be delivered (no such window, or it goes away first) the
// copy is freed here.
#include "platform/win_types.h"

BOOL PostPlain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// wParam an owned copy of the text.
BOOL PostOwnedText(HWND hwnd, UINT message, const CString& text, LPARAM lParam = 0);
// lParam an owned copy of the text beside the message's own wParam.
BOOL PostOwnedTextInLParam(HWND hwnd, UINT message, WPARAM wParam, const CString& text);
