#pragma once
// The messages of the organisation trees (WM_USER + n): those a tree handles and those
// it relays to its linked picker trees; those it posts to its parent (the users tab or
// a picker) are the parent's, in tree_parent_messages.h. Each number is its receiver's
// own; the same number means something else to other windows. Records in wParam stay
// their sender's unless marked owned; owned texts and records (qv::PostOwned,
// qv::SendOwned) are the receiver's to take.
#include "common/broadcaster.h"
#include "org/tree_parent_messages.h"
#include "platform/win_types.h"

// ---- handled by a tree ----
constexpr UINT UM_PHOTO_READY = WM_USER + 36;               // sent: text user id, text photo path
// From a tree to its linked trees (lParam kLinkedTreeCopy) the record is a copy the
// receiver owns: the tree may delete its own before the message is handled.
constexpr LPARAM kLinkedTreeCopy = 1;
constexpr UINT UM_TREE_PART_ADDED = WM_USER + 48;           // Part*, kLinkedTreeCopy
constexpr UINT UM_TREE_USER_ADDED = WM_USER + 49;           // User*, 0 (the store's record) or kLinkedTreeCopy
constexpr UINT UM_TREE_GROUP_REMOVED = WM_USER + 338;        // sent: the tree's Part* (valid during the call), redraw flag
constexpr UINT UM_TREE_USER_REMOVED = WM_USER + 339;         // sent: User* (id and parent used), redraw flag
constexpr UINT UM_CLEAR_TREE_SELECTION = WM_USER + 68;      // 0, the asking tree or 0
constexpr UINT UM_GROUP_ADDED = WM_USER + 148;              // Part* (kept by the cache), 0
constexpr UINT UM_GROUP_CHANGED = WM_USER + 149;            // Part* (the sender's), 0
constexpr UINT UM_GROUP_DELETED = WM_USER + 150;            // Part* whose id is the deleted group's, 0
constexpr UINT UM_USER_CHANGED = UM_CHANGE_USER;            // User* of the cache, 0
constexpr UINT UM_PHOTO_CHANGED = WM_USER + 281;            // sent: text user id, text photo path
constexpr UINT UM_QUERY_NEXT_GROUP_ID = WM_USER + 310;      // sent: char16_t[2048] buffer, 0
constexpr UINT UM_HIDE_TREE_TOOLTIP = WM_USER + 311;        // 0, 0
constexpr UINT UM_OPEN_CHAT = WM_USER + 617;                // owned UserIdsAndNames (ids or "room|value"), 0
constexpr UINT UM_QUERY_UNIQUE_GROUP_NAME = WM_USER + 870;  // sent: char16_t[2048] buffer, const CString* wanted
constexpr UINT UM_SET_ONLINE_FIRST = WM_USER + 1032;        // nonzero: online users first, 0
constexpr UINT UM_TREE_REDRAW = WM_USER + 368;              // 0, 0: draw again (a display setting changed)
constexpr UINT UM_PICKED_USERS = WM_USER + 66;              // owned UserIdsAndNames (from the picker)
constexpr UINT UM_SHARE_GROUP = WM_USER + 309;              // owned UserIdsForKey: the recipients and the group id
constexpr UINT UM_MOVE_TO_GROUP = WM_USER + 851;            // owned CString "<group>#<target>", 0 above 1 into 2 below
inline constexpr int kTreeQueryBufferChars = 2048;          // the callers' buffers: 4,096 bytes
// From the users tab, so that its trees agree on the selection; and the recounts.
constexpr UINT UM_UNSELECT_USER = WM_USER + 67;             // sent: owned user id, the sender
constexpr UINT UM_SELECT_USER_ID = WM_USER + 343;           // sent: owned user id, 0
constexpr UINT UM_CLEAR_CHECK_MARKS = WM_USER + 564;        // 0, 0: after a note to the checked entries
constexpr UINT UM_RECOUNT_GROUPS = WM_USER + 824;           // 0, 0: the buddy list changed on the server
// From the main window (a buddy-group shortcut's note): the users of a group and its
// sub-groups, the signed-in user among them. Sent, wParam BUDDY_GROUP_USERS*.
constexpr UINT UM_TREE_COLLECT_GROUP_USERS = WM_USER + 871;
struct BUDDY_GROUP_USERS {
  CString groupId;
  CStringArray ids;
  CStringArray names;
};

// Timers of a tree.
inline constexpr UINT_PTR kTreeOnlineTopTimer = 3333;  // applies the chosen user order
inline constexpr UINT_PTR kTreeResortTimer = 4444;     // reloads the stored order: after changes of users and groups
inline constexpr UINT kTreeResortDelayMs = 100;
inline constexpr UINT_PTR kTreeAutoScrollTimer = 1111;  // a drag near an edge scrolls the list
inline constexpr int kTreeAutoScrollStep = 30;
inline constexpr UINT_PTR kTreeRedrawTimer = 5555;      // a delayed redraw
