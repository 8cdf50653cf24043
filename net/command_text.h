#pragma once
// How the senders clean the free text they format into command lines.
#include "platform/win_types.h"

// Every TAB becomes a blank and every form feed is dropped.
CString TabsToBlanksNoFormFeeds(const CString& text);
// Every TAB and every form feed is dropped.
CString WithoutTabsAndFormFeeds(const CString& text);
// The id before the "@^^@" device marker when the marker stands after the first
// character; the id unchanged otherwise.
CString CutAtDeviceMarker(const CString& id);
