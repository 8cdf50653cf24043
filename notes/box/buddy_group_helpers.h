#pragma once
// The user's own buddy groups as the note menus and the note send roads see them:
// the groups listed and the members a "{GROUP_MY}" key addresses (a membership is
// org/buddy_group_ids.h's IsBuddyInGroup).
#include "platform/win_types.h"

// Appends the groups in the store's order; topOnly skips groups under another,
// withGroupOne keeps the group "1".
void ListBuddyGroups(CStringArray& ids, CStringArray& names, int topOnly, int withGroupOne);
// The members of the group a "{GROUP_MY}" key names (its text after the first ten characters).
int CountBuddyGroupMembers(const CString& groupKey);
