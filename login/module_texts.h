#pragma once
// Texts the sign-in reads from the outside module's buffers and shows for its errors.
#include <string>

#include "platform/win_types.h"

// A zero-terminated UTF-16 buffer the module filled.
CString ModuleBufferText(const std::u16string& buffer);
// "관리자에게 문의하세요. ([ERROR])" with the module's result in decimal.
CString AskAdministratorText(int result);
