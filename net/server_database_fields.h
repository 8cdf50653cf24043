#pragma once
// The fields of a positional "SDBUPDATEC" line (the statement and each value) travel
// between TABs, so a TAB, line break or form feed inside a value would shift the
// fields or end the frame. Such characters are written as an escape of ESC (0x1B)
// and a letter, which our server database undoes, so it stores the original text;
// text without them (nearly all) goes out unchanged.
#include <string>

#include "platform/win_types.h"

CString EncodeServerDatabaseField(const CString& text);
CString DecodeServerDatabaseField(const CString& text);
std::string DecodeServerDatabaseField(const std::string& utf8);
