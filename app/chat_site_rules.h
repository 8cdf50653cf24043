#pragma once
// The site edition's rules of the chat view and the chat-room openers, set once at
// start-up from the site code.
#include "common/site_values.h"
#include "platform/win_types.h"

void ApplyChatWindowSiteRules(const CString& siteCode, bool site11);
// The member lists' switches of the site edition.
SiteMemberListValues MemberListSiteValues(const CString& siteCode, bool site11);
