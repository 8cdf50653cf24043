#pragma once
// The rules a user search's keyword meets before it is sent, shared by the users tab
// and the pickers: the phone types take digits and "-" only.
#include "platform/win_types.h"

// "전화번호", "내선번호" and "휴대전화": searches of numbers.
bool IsPhoneSearchType(const CString& typeName);
// Every character is 0 to 9 or "-" (an empty text passes).
bool IsDigitsOrDash(const CString& text);
// The notice of a phone type's keyword that is not a number.
CString PhoneKeywordNotice(const CString& typeName);
