#pragma once
// Fire-and-forget POSTs of an address with a form text, whose answer is shown to the
// user: the organisation chart's confirmed group links. A worker sends the request
// in the form the web services were written against and reads the answer in
// 4,096-byte pieces; the answer's "RESULTMESSAGE" (or, when the exchange failed, why)
// is shown in a plain box over the main window, captioned with the application's
// name. The box is opened on the user-interface thread, never on the worker.
//
// Every answer is fresh (the exchange keeps no cache) and redirects are not followed.
// Compressed answers are asked for ("Accept-Encoding: gzip, deflate", which some
// services check) and decoded before they are read.
#include <string>

#include "net/http_exchange.h"
#include "platform/win_types.h"

struct UrlRequestRecord {
  CString address;
  CString formText;
  HWND window = 0;  // the caller's window; the box goes over the main window
};

// Where the address goes: a leading "http://" or "HTTP://" is dropped (only from 8
// characters on), the host runs to the first "/", the path is the rest, and a ":"
// in the host names the port ("80" otherwise).
struct UrlRequestTarget {
  CString host;
  CString port;
  CString path;
};
UrlRequestTarget SplitUrlRequestAddress(const CString& address);

// The request as sent: POST to the target with the form text in UTF-8, the legacy
// headers and the content type ("application/x-www-form-urlencoded" when an "="
// follows the first character of the form text, else "text/plain").
qv::net::HttpRequestSpec BuildUrlRequest(const UrlRequestRecord& record);

// The url split at its first "?" (from position 1 on) into address and form text;
// without one there, the whole url is the address and the form text is empty.
UrlRequestRecord SplitUrlRequest(const CString& url, HWND window);
// Starts the worker on the split url.
void StartUrlRequest(const CString& url, HWND window);
// Starts the worker on its own copy of the request.
void StartUrlRequestThread(const CString& address, const CString& formText, HWND window);

// The worker's exchange on the calling thread: the text the box shows.
CString RunUrlRequest(const UrlRequestRecord& record);
