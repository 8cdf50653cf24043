#pragma once
// A message whose wParam and lParam are both heap texts (NewHeapStringCopy) that the
// receiving handler takes, passed on by a window that is not their receiver: when no
// handler takes them (no such window, or one destroyed before it handles the message,
// or the program ending first), they are freed here instead of being lost.
#include "platform/win_types.h"

void PostHeapTextPairOrFree(HWND target, UINT message, WPARAM first, LPARAM second);
