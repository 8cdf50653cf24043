#pragma once
// Small helpers many features call: a range test on texts, the digest of link
// templates, the folder picker's start folder, closing a window by class or title,
// clocks, a stable sort of a text array, the logout and restart requests to the main
// window, a wait, and an integer as a narrow text.
#include <string>

// The requests' messages, UM_LOGOUT and UM_EXIT_PROGRAM, are the main window's.
#include "common/main_window_messages.h"
#include "platform/win_types.h"

// Whether value lies between the bounds (inclusive, ordinal). Bounds may give only
// the trailing part of the value (0900 for a "%Y%m%d%H%M" stamp): the value's leading
// characters are put in front of them. Bounds of different lengths never match.
bool IsTextInRange(const CString& low, const CString& high, const CString& value);

// SHA-256 in upper-case hex of the Base64 form of the text's code-page bytes.
CString Base64Sha256Hex(const CString& text);

// The folder the folder picker opens on: the caller's path when it is an existing
// folder, else empty (the dialog's own start).
CString BrowseFolderStartFolder(const CString& path);

// Posts WM_CLOSE to a top-level window of this process found by its class (when
// className is given; the title is then not used) or else by its title.
void CloseWindowByClassOrTitle(const CString& className, const CString& title);

// Wall-clock milliseconds since the process started.
double GetClockMs();
double ElapsedSeconds(double startMs);
// Seconds since the previous call (the first call: since start). User-interface thread.
double ElapsedSinceLastCall();

// Stable ascending insertion sort of texts[first..last] by ordinal comparison; a
// parallel array of the same length moves along.
void SortStringArrayRange(CStringArray& texts, int first, int last, CStringArray* parallel = nullptr);

void RequestLogout(int flag);
void RequestProgramRestart();
// SITE24 asks for a server-database reset restart, the others for an auto-login one.
void RequestLogoutExit();

// Blocks the calling thread for the full time.
void SleepOnEvent(int milliseconds);

std::string IntToStdString(int value);
