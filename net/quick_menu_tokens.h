#pragma once
// The two server tokens the quick menu asks for on the main connection, each with at
// most one request outstanding:
// - the sign-on token of a web service ("RequestToken", answered by "ResponseToken"):
//   a second click while one is outstanding is refused; the request ends with its
//   answer, after 10 seconds without one, or when the connection ends;
// - the portal linkage token ("PORTAL_LINKAGE_TOKEN"): the stored token is cleared
//   first so the page never opens with a previous session's value; the answer is
//   handed to the window that asked (UM_PORTAL_TOKEN_READY), and a waiter that hears
//   nothing within 5 seconds is told so (UM_PORTAL_TOKEN_TIMEOUT).
// Begin/expiry run on the user-interface thread; the answers arrive on the receive
// thread, which only ends the state and posts.
#include "platform/win_types.h"

// To the window that asked for the portal token (wParam, lParam 0).
inline constexpr UINT UM_PORTAL_TOKEN_READY = WM_USER + 1461;
inline constexpr UINT UM_PORTAL_TOKEN_TIMEOUT = WM_USER + 1462;

inline constexpr int kSignOnTokenWaitMs = 10000;
inline constexpr int kPortalTokenWaitMs = 5000;

// ---- sign-on token ----
// Marks a request outstanding; false (nothing changed) while one already is. A request
// of the site's own portal link is in portal mode: its answer opens the site's portal page.
bool BeginSignOnTokenRequest(bool portalMode = false);
bool IsSignOnTokenRequestPending();
// The answer, the expiry or the connection's end; true when the request that ended was
// in portal mode.
bool EndSignOnTokenRequest();

// ---- portal linkage token ----
// Clears the stored token and remembers the waiting window (replacing an earlier one).
void BeginPortalTokenRequest(HWND waiter);
bool IsPortalTokenRequestPending();
// The "PORTAL_LINKAGE_TOKEN" reply: stores the token and tells the waiter, if any.
void OnPortalTokenReply(const CString& token);
// Forgets the waiter without telling it (the request could not be sent).
void CancelPortalTokenRequest();

// The connection ended: no answer to either request will come (a portal waiter is
// told as after its wait).
void EndQuickMenuTokenRequestsOnConnectionLoss();
