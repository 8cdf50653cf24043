#pragma once
// What a picker tree posts to its owner (the picker window that embeds it) about the
// users ticked in it. Heap texts (NewHeapStringCopy) are the owner's to free.
#include "platform/win_types.h"

constexpr UINT UM_PICKER_TICKED = WM_USER + 114;             // heap "id\tname", 1 ticked / 0 unticked
constexpr UINT UM_PICKER_GROUP_TICKED = WM_USER + 902;       // heap "id/name\id/name...", 1 ticked / 0 unticked
constexpr UINT UM_PICKER_SELECTION_CHANGED = WM_USER + 340;  // the picker (CUTreeCtrl*), 0
