#pragma once
// The site edition's rules of the chat view and the chat-room openers, set once at
// start-up from the site code.
#include "platform/win_types.h"

void ApplyChatWindowSiteRules(const CString& siteCode, bool site11);
