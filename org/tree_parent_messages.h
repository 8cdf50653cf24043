#pragma once
// The messages an organisation tree posts to its parent (the users tab or a picker):
// the parent's numbers, which mean something else to the tree itself (+66 and +67
// among them). Texts and records are owned (qv::PostOwned): the parent takes them.
#include "platform/win_types.h"

constexpr UINT UM_TREE_ROW_CLICKED = WM_USER + 3;           // row index, the tree's handle
constexpr UINT UM_LOAD_SUB_ORGANIZATION = WM_USER + 51;     // owned department or group id, 0
constexpr UINT UM_TREE_GROUP_PICKED = WM_USER + 66;         // owned "id\ttext", the tree
constexpr UINT UM_TREE_GROUP_UNPICKED = WM_USER + 67;       // owned id, the tree
constexpr UINT UM_TREE_GROUP_CLICKED = WM_USER + 263;       // owned "id\ttext", the tree
constexpr UINT UM_TREE_SHOW_TYPE_CHANGED = WM_USER + 273;   // the tree (CUTreeView*), 0
constexpr UINT UM_TREE_ADD_USERS = WM_USER + 277;           // owned UserIdsAndNames, 0
constexpr UINT UM_GROUP_MEMBERS_CHAT = WM_USER + 599;       // owned group ids, request flags
constexpr UINT UM_LOAD_COMMON_GROUP = WM_USER + 837;        // owned group id, 0
constexpr UINT UM_LOAD_AGENCY_GROUP = WM_USER + 838;        // owned group id, 0
constexpr UINT UM_AGENCY_GROUP_ACTION = WM_USER + 839;      // owned "KIND||ids", request flags
constexpr UINT UM_COMMON_GROUP_ACTION = WM_USER + 857;      // owned "KIND||ids", request flags
