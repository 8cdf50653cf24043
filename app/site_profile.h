#pragma once
// The site edition: the site code of Client.ini [MAINVIEW] CUSTOMSKIN selects one row
// of built-in values, then a set of Client.ini keys may switch single values on or
// off again. Runs once at start-up, after the Client.ini switches and before the tab
// configuration.
#include "common/site_profile_values.h"
#include "platform/win_types.h"

void ApplySiteProfile();
// Re-reads the site code when the main window returns to the login view; it can
// only switch OpenTreeByMyPart on.
void RefreshSiteCode();

// The codes the edition chain compares, in its order.
const CStringArray& SiteEditionCodes();

// "r,g,b" with the last number blue and missing leading numbers 0.
COLORREF ParseColourTriple(const CString& text);
