#pragma once
// Placing, transferring and clearing telephone calls through the web call service,
// whose addresses are URL templates in the per-user settings (CALLING_URL,
// TRANSFER_URL, CLEARCONNECTION_URL) or in the server configuration ("<key>_URL"),
// and the dialling request the main window sends on the one-shot channel.
#include "platform/win_types.h"
#include "platform/window/messages.h"

// A dialling request: the number (may be empty) or the user to call.
struct CallRequest {
  CString number;
  CString userId;
};
// To the main window: wParam an owned CallRequest (qv::PostOwned), 0; the main window
// sends "MakeCall" with the number when there is no user id, else "MakeCallById2Id"
// with the user id.
inline constexpr UINT UM_MAKE_CALL = WM_USER + 658;

// The filled CALLING_URL (placing a call) or TRANSFER_URL with "&date=" and the
// local time appended; empty when the template is not set.
CString FillCallTemplate(const CString& called, const CString& calling, bool placeCall);
// Places (placeCall) or transfers a call from `calling` to `called`. UC_TYPE "WEB"
// posts the request on a call thread, with the web access token only to an https
// address (also its "<TOKEN>"); otherwise the
// client asks the service itself with a GET (agent "UC") and tells the user when
// the service did not take it.
void MakePhoneCall(const CString& called, const CString& calling, bool placeCall);
// kind 1: a telephone number, kind 2: a user id; the main window dials it.
void RequestPhoneCall(const CString& text, int kind);
// Hangs up through CLEARCONNECTION_URL.
void ClearCallConnection();
// Asks the service the server configuration names under prefix + "_URL"; the call
// thread closes the owner when the service answers 200.
void StartPhoneUrlRequest(const CString& prefix, HWND owner);

