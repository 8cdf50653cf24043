#pragma once
// New buddy groups: the next free group id and a group name no buddy group has yet,
// both from the local store's buddy-group list.
#include "platform/win_types.h"

class CUTreeView;
class DirectoryCache;

// One more than the largest numeric id of an ordinary buddy group (never below 3).
// Groups in the chains of the roots ("1", "9999") or of the server's folders ("-1",
// "-2", "-3"), followed through the tree's groups, do not count.
CString GetNextBuddyGroupId(const CUTreeView& tree, const DirectoryCache& directory);
// The wanted name when no buddy group has it, else "name(n)" with the first n that
// none has. Every candidate is checked against the whole list again.
CString MakeUniqueGroupName(const CString& wanted, const DirectoryCache& directory);
