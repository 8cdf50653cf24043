#pragma once
// The search of the user pickers (the user picker and the share-target picker): the
// checks the typed words meet before a search is sent, in their order, and the
// request itself, a simple search by one field or, with the multi-field search, the
// conditions of the department-name box and the search box. The answers come back to
// the picker's window.
#include "platform/win_types.h"

struct PICKER_SEARCH {
  CString word;          // the search box
  CString department;    // the department-name box
  CString simpleField;   // the field value of a simple search
  CString complexField;  // the keyword's field of a multi-field search
};

// "검색어를 입력하세요" when nothing is typed (with the multi-field search, in
// neither box); empty otherwise.
CString PickerNoWordsRefusal(const CString& word, const CString& department);
// Then: a phone type's keyword that is not a number (with the digit rule on), and a
// keyword of fewer than two characters without the total or multi-field search.
// Empty when the search may go.
CString PickerKeywordRefusal(const CString& word, const CString& typeName, bool digitRule);
// The request, with the multi-field search "partnameall=<department>" first; nothing goes
// when there is no condition at all.
void SendPickerSearch(const PICKER_SEARCH& search, HWND window);
// The combo position Client.ini [CLIENT] DEFAULT_SEARCH_TYPE names; one outside the
// list of `count` types (or no number) is the first.
int DefaultSearchTypePosition(int count);
