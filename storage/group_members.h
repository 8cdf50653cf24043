#pragma once
// The members of a group as comma lists of ids and of names, read from the
// organisation cache and always without the signed-in user: a buddy folder's entries
// (or, for an id that is no folder, a department's users), the members of an agency
// group and of a common group. Sub-groups are walked when asked (the agency and
// common groups always); a sub-group met twice is walked once. Returns the count.
#include "platform/win_types.h"

class DirectoryCache;

int CollectGroupMembers(const DirectoryCache& cache, const CString& groupId, CString& ids, CString& names,
                        bool withSubGroups);
int CollectAgencyGroupMembers(const DirectoryCache& cache, const CString& groupId, CString& ids, CString& names);
int CollectCommonGroupMembers(const DirectoryCache& cache, const CString& groupId, CString& ids, CString& names);
