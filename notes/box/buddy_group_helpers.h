#pragma once
// The user's own buddy groups as the note menus and the note send roads see them:
// the groups listed, a membership, and the members a "{GROUP_MY}" key addresses.
#include "platform/win_types.h"

// Appends the groups in the store's order; topOnly skips groups under another,
// withGroupOne keeps the group "1".
void ListBuddyGroups(CStringArray& ids, CStringArray& names, int topOnly, int withGroupOne);
// 1 when the user is listed in the buddy group, else 0.
int IsBuddyInGroup(const CString& userId, const CString& groupId);
// The members of the group a "{GROUP_MY}" key names (its text after the first ten characters).
int CountBuddyGroupMembers(const CString& groupKey);
