#pragma once
// The checks of the account that follow the first organisation load of a login: the
// main window's own account check, asked once, and the prompt to change the password
// while the login still uses the organisation's initial one (Client.ini [CLIENT]
// USE_CHANGE_PWD_CHECK "Y"), shown once; a login with another password is checked
// again at each later load end and never prompted. User-interface thread only.
#include "platform/win_types.h"

class CWnd;

// Posts UM_CHECK_ACCOUNT to the main window the first time in a login.
void PostAccountCheckOnce(HWND mainWindow);
// Whether the prompt is due now (switched on, not shown yet, initial password in use).
bool InitialPasswordPromptDue();
// Marks the prompt shown and opens the password web page (USE_CHANGE_PWD_TYPE "WEB")
// or runs the password dialog over the owner, when it is due.
void PromptInitialPasswordChange(CWnd* owner);
