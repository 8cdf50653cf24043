#pragma once
// New buddy groups and the look-ups on the local store's buddy lists: the next free
// group id, a group name no buddy group has yet, the group with the greatest order key
// and whether an entry files a user under a group. Every record is read under the
// list's lock.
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
// The id of the buddy group (under the parent scope, every group for an empty scope)
// whose order key is greatest by case-sensitive text comparison above "00000", so "9"
// ranks above "10"; empty when none is.
CString FindLastOrderedGroup(const CString& scope, const DirectoryCache& directory);
// Whether an entry of the buddy lists files the user under the group (exact ids).
bool IsBuddyInGroup(const CString& userId, const CString& groupId, const DirectoryCache& directory);
// The common group's membership as AddCommonGroupMember and DelCommonGroupMember carry
// it: {"groupId":...,"userId":...}, compact, on one line.
CString CommonGroupMemberJson(const CString& groupId, const CString& userId);
