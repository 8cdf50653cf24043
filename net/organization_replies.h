#pragma once
// The replies that carry the organisation chart, the buddy folders, the common and
// agency groups and the department positions into the organisation cache, and the
// messages that tell the users tab view.
#include "platform/win_types.h"

class CProcessor;
void RegisterOrganizationReplies(CProcessor& processor);

// Three-way comparison of two texts (plain, case-sensitive): the order of the
// department positions.
int CompareTextEntries(const CString& a, const CString& b);
