#pragma once
// What a double-click (or Enter) on a row of the users tab's trees, user lists and
// result lists opens: the user's chat, a note to the user or the department, or the
// user's details, as Setting.ini [BASE] DBLCLICK says ("USERINFO", "MESSAGE", else a
// chat), within the rights the server granted. With OFFLINE_USER_DBLCLICK_EVENT
// "MESSAGE" an offline user gets a note whatever DBLCLICK says. A group row's id is
// "id`name" with its tree kind as the second text. Where the site says so, a note
// being written (the last activated one) gains the user or group instead. User-
// interface thread only.
#include "platform/win_types.h"

// rowId: the user id or "id`name"; rowText: the row's display name, directory text
// or tree kind.
void OpenUsersTabRow(const CString& rowId, const CString& rowText);
