#pragma once
// The messages a web tab page answers, whichever of the two kinds it is (CUBrowser
// or CUDllBrowser). Payloads are owned posts (qv::PostOwned) the page takes.
#include "net/notify_fields.h"
#include "platform/window/messages.h"

// wParam an owned BrowserNavigation.
constexpr UINT UM_BROWSER_NAVIGATE = WM_USER + 258;
// wParam an owned PageScriptCall: the script run the server asks for.
constexpr UINT UM_BROWSER_CALL_SCRIPT = UM_RUN_PAGE_SCRIPT;
// wParam a value, passed to the parent as UM_TAB_COUNT kind 6.
constexpr UINT UM_BROWSER_RELAY = WM_USER + 625;
// Open the desk page once (the DeskURL configuration value).
constexpr UINT UM_BROWSER_OPEN_DESK = WM_USER + 1046;
// To the parent: a page's counter (wParam its kind).
constexpr UINT UM_BROWSER_TAB_COUNT = WM_USER + 147;
inline constexpr int kBrowserRelayCountKind = 6;

// An address to open, with the request header block when there is one.
struct BrowserNavigation {
  CString url;
  CString headers;
  bool withHeaders = false;
};

