#pragma once
// The submit of the user detail window's edited fields: one worker per submit posts
// the filled USER_INFO_SUBMIT address's query as a form body (the legacy form
// headers, https with the server's certificate checked) and posts exactly one
// UM_USERINFO_SUBMIT_RESULT to the view, with whatever text arrived, also after a
// failure.
#include "platform/win_types.h"

// Where the submit goes: the scheme taken off (http, https), the host up to the
// first "/", its port after ":" (else 80, or 443 over TLS), the path before "?" and
// the body after it.
struct DetailSubmitTarget {
  bool secure = false;
  CString host;
  int port = 80;
  CString path;
  CString body;
};
DetailSubmitTarget SplitSubmitAddress(const CString& address);

// The reply text the view gets (UTF-8 decoded; empty after a failure).
struct DetailSubmitReply {
  CString text;
};

void StartUserInfoSubmit(const CString& address, HWND view);

// "result" and "message" of a reply (empty when missing or not a JSON object);
// success only for the result "success".
struct DetailSubmitAnswer {
  bool success = false;
  CString message;
};
DetailSubmitAnswer ReadSubmitAnswer(const CString& reply);
