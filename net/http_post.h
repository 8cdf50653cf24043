#pragma once
// Synchronous form or text POSTs to a web service (a site's account check before
// sign-in, a single sign-on status), waiting for the reply on the calling thread
// without handling its events (net/http_exchange.h, PerformHttpBlocking).
// The URL's query and the body travel together as the request body.
#include "platform/win_types.h"

// Splits the URL into host and port ("https://" gives 443, otherwise 80; a ":" in
// the host names the port) and posts `body` to it. True only when the service
// answered with status 200; `reply` is then its body, read in the ANSI code page.
// Any other status gives false and an empty reply; a failed exchange (name lookup,
// refused connection, time-out, TLS) gives false with the reason as the reply.
// `timeoutMs` bounds the connect and the whole exchange.
bool SendHttpPost(const CString& url, const CString& body, CString& reply, int timeoutMs);

// The two halves of SendHttpPost: plain HTTP, and HTTPS for a URL that begins
// "https://" (false at once otherwise). False without a request when the host or
// the path is empty or the port reads as 0.
bool PostHttpRequest(const CString& host, const CString& port, const CString& url, const CString& body,
                     CString& reply, int timeoutMs);
bool PostHttpsRequest(const CString& host, const CString& port, const CString& url, const CString& body,
                      CString& reply, int timeoutMs);

// The body such a POST sends: the URL's query, "&" (unless the query ends with one)
// and the body; the body alone for a URL without "?"; a single blank when empty.
CString BuildPostBody(const CString& url, const CString& body);
