#pragma once
// Process-wide values that web links are filled from and that other subsystems
// keep current: the messenger server in use (the main window), the last telephony
// event and the UC switch (the connection's handlers), and the site's browser
// program (the site customisation). Any thread may read or write them.
#include "platform/win_types.h"

void SetServerAddress(const CString& address);
CString GetServerAddress();

struct CurrentCallValues {
  CString callId;
  CString callingDevice;
  CString calledDevice;
  CString callType;  // "2": the user's own device is the calling one
};
void SetCurrentCallValues(const CurrentCallValues& values);
CurrentCallValues GetCurrentCallValues();

// On when the server's configuration item USE_UC is "Y" (Switches().useUc).
void SetUcSwitch(bool on);
bool IsUcSwitchOn();

// A browser program one site edition opens its links with; empty: the client's own
// browser opener.
void SetSiteBrowserProgram(const CString& program);
CString GetSiteBrowserProgram();

// Client.ini [CLIENT] APP_NAME, "Zelmora" on SITE11 and "Quorvex7" elsewhere by
// default: the caption of the web links' message boxes.
CString GetApplicationName();
