#pragma once
// The server address lookup: Server.ini [SERVER] DIVISIONSERVER names a URL (with
// "[USERID]" standing for the signed-in user's id) whose JSON answer gives the
// messenger server's "IP" and "PORT". When the setting is empty, the request fails
// or the answer lacks either value, the configured address stays.
#include "platform/win_types.h"

// Replaces host and port when the lookup gives both; returns whether it did.
bool LookUpDivisionServer(CString& host, int& port);

// The address out of a lookup answer (bytes in the ANSI code page); false when the
// answer is not a JSON object with non-empty "IP" and "PORT".
// The port must be a number from 1 to 65535.
bool ParseDivisionServerAnswer(const QByteArray& answer, CString& host, int& port);

// The lookup URL: "[USERID]" becomes the id without its concurrent-sign-in suffix,
// percent-encoded (UTF-8), so that no id can change the request's path or query.
CString DivisionServerUrl(const CString& urlTemplate, const CString& userId);
