#pragma once
// Posting to the client's windows from the connection's threads. A text travels as an
// owned CString (PostOwnedText; the handler takes it with qv::TakePosted<CString>), or,
// for the messages not yet moved to it, as a heap copy (NewHeapStringCopy) that the
// receiving window frees. When the message cannot be delivered (no such window, or it
// goes away first) the copy is freed here.
#include "platform/win_types.h"

BOOL PostPlain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// wParam an owned copy of the text.
BOOL PostOwnedText(HWND hwnd, UINT message, const CString& text, LPARAM lParam = 0);
// lParam an owned copy of the text beside the message's own wParam.
BOOL PostOwnedTextInLParam(HWND hwnd, UINT message, WPARAM wParam, const CString& text);
// wParam a heap copy of the text, lParam 0.
BOOL PostHeapTextInWParam(HWND hwnd, UINT message, const CString& text);
// wParam and lParam heap copies of the two texts.
BOOL PostHeapTextPair(HWND hwnd, UINT message, const CString& first, const CString& second);
