#pragma once
// The room's stored lines as the transcript reads them, a page at a time, newest
// first: a page at a paging offset (below a known oldest line the store finds it by
// its index, however deep it lies), the oldest line of a page (where the next one
// starts), and a stored line as the arguments it goes to the top with.
#include "chat/transcript/talk_line_cells.h"
#include "platform/win_types.h"

class CStringTable;

bool ReadStoredPageBelow(const CString& roomId, bool conference, int offset, int count, const CString& key,
                         const CString& rowid, CStringTable* page);
// The time key and row id of the page's oldest line; left alone for an empty page.
void OldestStoredOf(const CStringTable& page, CString* key, CString* rowid);
TalkLineArgs StoredLineOf(const CStringTable& page, int row);
