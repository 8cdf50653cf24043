#pragma once
// What a tree keeps of the organisation: its own copies of the cache's Part and User
// records (one User copy per row a user has), the rows' eleven cells, and the records
// of a multiple selection. A tree copy of a Part uses three of its integer fields as
// the tree's flags and its field 6 as the member count shown in the group row.
#include "storage/org_records.h"

// The cells of a tree row.
enum TreeCell : int {
  kCellId = 0,
  kCellParent = 1,
  kCellName = 2,      // group name, or the user's "#"-separated directory text
  kCellText = 3,      // member count of a group, nickname of a user
  kCellKind = 4,      // presence "0".."5" of a user, kind "6".."8" of a group
  kCellOrder = 5,
  kCellDepth = 6,
  kCellTooltip = 7,
  kCellMobile = 8,
  kCellExtra = 9,
  kCellLines = 10,
  kTreeCellCount = 11
};

// One selected row of a multiple selection.
struct TREE_ITEM {
  CString id;
  CString parentId;  // "0" when the row has no parent row
  int isUser = 0;    // 1 for a user row, 0 for a group or department row
  int addedHere = 0; // 1 for a pick of the tree's companion user list (parentId: the user's group)
};

// A row kind cell of "6" or above (as text) is a group or department row.
inline bool IsGroupKind(const CString& kind) { return kind.compare(QLatin1String("6")) >= 0; }
// Below "0" as text: a chat-room row.
inline bool IsRoomKind(const CString& kind) { return kind.compare(QLatin1String("0")) < 0; }

// The tree's flags on its own Part copies.
inline int& GroupExpanded(Part& group) { return group.state; }
inline int& GroupLoaded(Part& group) { return group.childrenLoaded; }
inline int& GroupMarked(Part& group) { return group.flags; }
inline CString& GroupMemberCount(Part& group) { return group.text6; }
inline int& UserMarked(User& user) { return user.flags; }
// A department's home page, which the row painter marks when the tree's copy of the
// group has one. The server's department lines name no home-page address among their
// fields, so the tree takes none from them and draws no mark for them.
inline CString& GroupHomeLink(Part& group) { return group.lineText8; }
inline const CString& GroupHomeLink(const Part& group) { return group.lineText8; }

// The reserved ids of the buddy list: the two root groups and the server's folders.
inline bool IsRootGroupId(const CString& id) { return id == QLatin1String("1") || id == QLatin1String("9999"); }
inline bool IsReservedGroupId(const CString& id) {
  return id == QLatin1String("-1") || id == QLatin1String("-2") || id == QLatin1String("-3");
}
