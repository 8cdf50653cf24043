#pragma once
// Links to an organisation's web systems that alarms, notices and notes carry. The
// link text itself can ask for a window size ("800:600@http://..."), for the site's
// browser program ("program)http://..."), for a token to be fetched first (it holds
// "<SITE73_TOKEN>"), or for the main window's portal sign-on ("[SITE24_SSO]").
// Opening one marks its alarm read.
#include "platform/win_types.h"

// Posted to the main window: wParam 0 (portal) or the kind "SITE67" (web mail) as
// an owned CString.
constexpr UINT UM_REQUEST_SITE_TOKEN = WM_USER + 1040;

void OpenSiteSsoLink(const CString& link, const CString& alarmId, bool post, const CString& kind);

// What the link text asks for: an address, a window size (0 x 0 when none) and a
// browser program (empty when none).
struct SiteLinkForm {
  CString address;
  int width = 0;
  int height = 0;
  CString program;
};
SiteLinkForm ParseSiteLinkForm(const CString& link);

// The only program a link may name: the site's browser program. Any other named
// program is ignored and the address opens in the browser.
bool IsSiteBrowserProgram(const CString& program);
