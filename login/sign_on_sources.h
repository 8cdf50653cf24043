#pragma once
// Where an identity comes from without typing: the account the user signed on to the
// desktop with (the Windows-account edition), the computer's name (the computer-name
// edition) and the ID a desktop single-sign-on agent publishes in the registry's
// machine layer.
#include "platform/win_types.h"

// The process user's login name.
CString ReadDesktopAccountName();
// The host name (at most 256 characters, as the system's computer-name buffer).
CString ReadComputerName();
// "LoginId" of the machine key SOFTWARE\HESTRA\ESSO; empty when missing or empty.
CString ReadSignOnAgentId();
