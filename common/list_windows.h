#pragma once
// The list windows that show users' pictures (organisation and picker trees, chat
// room lists, member lists) register here when created and leave when destroyed,
// so that a changed photo reaches all of them. User-interface thread only.
#include "platform/win_types.h"

// wParam: address of the user id text; lParam: address of the new photo file path.
// Each list reloads that user's picture from the file.
constexpr UINT UM_USER_PHOTO_CHANGED = WM_USER + 281;

void RegisterListWindow(HWND hwnd);
void UnregisterListWindow(HWND hwnd);
// Sends UM_USER_PHOTO_CHANGED with the two values to every registered list, in order.
void NotifyRegisteredWindows(WPARAM wParam, LPARAM lParam);
