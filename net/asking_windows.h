#pragma once
// The windows that sent a request whose reply names its window by number (searches,
// department availability). A reply goes only to a live window that asked for such
// a reply, so a number from the wire can never address another window of the client.
#include "platform/win_types.h"

enum class AskKind { Search, PartAvailable, UserCount };

void NoteAskingWindow(AskKind kind, HWND window);
// True when the window asked for this kind of reply and still exists.
bool IsAskingWindow(AskKind kind, HWND window);
void ForgetAskingWindows();
