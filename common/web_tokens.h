#pragma once
// The tokens of the web services, kept for the whole process. The token replies of
// the HTTP request thread write them; URL templates (<TOKEN>), the web-call requests
// and the co-editing requests read them as Bearer tokens. Any thread may read or
// write; a write replaces the whole text (last writer wins).
#include "platform/win_types.h"

void SetWebAccessToken(const CString& token);
CString GetWebAccessToken();

// The Bearer token of the co-editing document service.
void SetCoEditAccessToken(const CString& token);
CString GetCoEditAccessToken();

// The co-editing switch: on when the server's configuration value USE_VELDANE is "Y".
void SetCoEditSwitch(bool on);
bool IsCoEditSwitchOn();
