#pragma once
// The token requests of the main view: the co-editing service's access token and the
// web token, each asked for on an HTTP worker whose reply stores the token.
#include "platform/win_types.h"

// The template's query goes as the body of a POST and the data as the Bearer token.
// A template without a query is asked for at its whole address (a GET): split at a "?"
// it has not, it would leave no address to send to.
void StartTokenRequest(const CString& templateText, const CString& bearerToken, HWND owner);
