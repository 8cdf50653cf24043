#pragma once
// The users tab's search types: the names the type box shows and the codes the
// server is asked with ("0" name, "1" department, ...). Client.ini [CLIENT]
// ADD_SEARCH_TYPE ("name|code#name|code") replaces the layout's built-in types; an
// entry without "|" is all code. DEFAULT_SEARCH_TYPE picks the first one shown.
#include "platform/win_types.h"

struct UsersSearchTypes {
  CStringArray names;
  CStringArray codes;
};

// The types of a setting text, or the layout's built-in ones when it is empty.
UsersSearchTypes ParseUsersSearchTypes(const CString& setting, bool secondGeneration);
// The same from the installed Client.ini.
UsersSearchTypes ReadUsersSearchTypes(bool secondGeneration);
// The index DEFAULT_SEARCH_TYPE names; one outside the types gives the first.
int DefaultUsersSearchType(const UsersSearchTypes& types);
// Client.ini [CLIENT] ADD_SEARCH_FIELD's "#"-separated field names, read now (empty
// when the site sets none; an empty text after the last "#" is no field).
CStringArray ReadAddedSearchFields();
