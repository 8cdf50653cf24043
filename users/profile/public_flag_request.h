#pragma once
// Tells the organisation's web service that the own information became public or
// private: one GET to the server configuration's PUBLIC_URL with <USER_ID> and
// <PUBLIC> (1 or 0) filled in, on a worker without an owner (it brings the main
// window to the front at its end); https addresses are checked against their
// certificate. Nothing without the setting. The answer is not awaited.
#include "platform/win_types.h"

// The filled address, empty without PUBLIC_URL.
CString PublicFlagAddress(int isPublic);
void RequestPublicFlagUrl(int isPublic);
