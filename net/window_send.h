#pragma once
// Sending (not posting) to a window from a worker thread, with heap texts the
// receiving window frees. The send blocks until the window's thread has handled the
// message; a window that is already gone gets nothing and no copy is made.
#include "platform/win_types.h"

LRESULT SendPlain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// lParam a heap copy of the text.
LRESULT SendWithHeapText(HWND hwnd, UINT message, WPARAM wParam, const CString& text);
// wParam a heap copy of the text, lParam 0.
LRESULT SendHeapTextInWParam(HWND hwnd, UINT message, const CString& text);
// wParam and lParam heap copies of the two texts.
LRESULT SendHeapTextPair(HWND hwnd, UINT message, const CString& first, const CString& second);
