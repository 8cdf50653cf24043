#pragma once
// What a picker tree posts to its owner (the picker window that embeds it) about the
// users ticked in it. Texts are owned CStrings (qv::PostOwned) the owner takes.
#include "platform/win_types.h"

constexpr UINT UM_PICKER_TICKED = WM_USER + 114;             // owned "id\tname", 1 ticked / 0 unticked
constexpr UINT UM_PICKER_GROUP_TICKED = WM_USER + 902;       // owned "id/name\id/name...", 1 ticked / 0 unticked
constexpr UINT UM_PICKER_SELECTION_CHANGED = WM_USER + 340;  // the picker (CUTreeCtrl*), 0
