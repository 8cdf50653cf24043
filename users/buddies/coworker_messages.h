#pragma once
// The messages the co-worker registration window receives from its web workers.
#include "platform/window/messages.h"
#include "platform/win_types.h"

// One per web request, also after a failure: wParam an owned CoworkerReply.
inline constexpr UINT UM_DODAZO_REPLY = WM_USER + 530;
// A blank form that could not be fetched whole (nothing was kept or opened).
inline constexpr UINT UM_FORM_DOWNLOAD_FAILED = WM_USER + 1531;

// What kind of request a reply answers.
enum CoworkerRequestKind : int { kCoworkerNameLookup = 1, kCoworkerEmailLookup = 2, kCoworkerSubmit = 3 };

struct CoworkerReply {
  int kind = 0;
  CString text;  // the reply body, UTF-8 decoded; empty when the request failed
};
