#pragma once
// The messages of the tree's keyboard, mouse and group actions (WM_USER + n): those
// the users tab sends a tree and those a tree posts to the users tab. Owned records
// (qv::PostOwned) are the receiver's to take.
#include "org/tree_messages.h"
#include "platform/win_types.h"

// ---- handled by a tree ----
constexpr UINT UM_NOTE_TO_SELECTION = WM_USER + 1047;    // 0, 0: a note to the selection
constexpr UINT UM_CHAT_WITH_SELECTION = WM_USER + 1048;  // 0, 0: a chat with the selection

// ---- posted by a tree to its parent ----
// An owned OpenedRow (qv::PostOwned), 0. The users tab's lists post their
// UM_SEARCH_USER_OPEN, the same number, with the same record.
constexpr UINT UM_TREE_ROW_OPEN = WM_USER + 17;
constexpr UINT UM_SWITCH_USER_TREE = WM_USER + 32;        // 0, 0: the first header button
constexpr UINT UM_TOGGLE_USER_SIDE_PANEL = WM_USER + 65;  // 0, 0: the second header button

// A row opened by a double click or Enter: the user id (or a group's "id`name") and
// the user's display name or directory text (or the tree kind).
struct OpenedRow {
  CString id;
  CString text;
};

// The notice while a group action waits for its members.
inline constexpr char16_t kGroupActionWaitText[] = u"대화방 생성 중입니다.\n잠시 후 다시 시도해주세요.";
// What a group action start returns when it does not start (0 when it does).
inline constexpr int kGroupActionRefused = static_cast<int>(0x80004005);
