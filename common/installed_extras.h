#pragma once
// Small uses of files installed beside the program: the user manual and the forced
// full update (the login view's company list: login/company_list.h).
#include "platform/win_types.h"

// Client.ini [LOGINVIEW] MANUAL_LINK "<HELP>" with a "help" folder in the program
// folder opens its messenger_html\index.html; otherwise the address tblConfig
// MANUAL opens in the browser.
void OpenManual();
// Deletes the start chain's "FileVersionInfo.txt", so that the next start fetches
// every file again, and asks for a restart.
void ForceFullUpdate();
