#pragma once
// The site code (Client.ini [MAINVIEW] CUSTOMSKIN) and the per-site values that the
// settings, folder and session code read. The start-up sets them once, before the
// per-site customisation changes some of them for its site; they are read from
// several threads afterwards, so each is guarded.
#include "platform/win_types.h"

CString GetSiteCode();
void SetSiteCode(const CString& code);
// Reads Client.ini [MAINVIEW] CUSTOMSKIN into the site code.
void LoadSiteCode();
// True when the site code is exactly `code`.
bool IsSite(const char* code);

// The SITE11 edition: another product and database folder name.
bool IsSite11Edition();
void SetSite11Edition(bool on);

// Download folders: a base name that replaces the application name, the chat and
// note subfolder names, and the switch that drops the subfolder. Empty texts mean
// the defaults.
struct SiteDownloadNames {
  CString baseName;
  CString talkSubfolder;
  CString messageSubfolder;
  bool dropSubfolder = false;
};
SiteDownloadNames GetSiteDownloadNames();
void SetSiteDownloadNames(const SiteDownloadNames& names);

// The remembered-password mode of the login view (see SetLoginPassword).
bool IsRememberedPasswordMode();
void SetRememberedPasswordMode(bool on);
