#pragma once
// Three small uses of files installed beside the program: the user manual, the
// company list of the login view and the forced full update.
#include "platform/win_types.h"

// Client.ini [LOGINVIEW] MANUAL_LINK "<HELP>" with a "help" folder in the program
// folder opens its messenger_html\index.html; otherwise the address tblConfig
// MANUAL opens in the browser.
void OpenManual();
// "CompanyList.txt" of the program folder (UTF-16LE) with its lines joined without
// separators; empty when the file is missing.
CString LoadCompanyList();
// Deletes the start chain's "FileVersionInfo.txt", so that the next start fetches
// every file again, and asks for a restart.
void ForceFullUpdate();
