#pragma once
// What every URL-template operation shares: the address split that turns a filled
// template into the pieces an HTTP worker takes, the placeholder replacement, the
// encodings the placeholders are filled with, and the clock texts they use.
//
// Each operation fills only the placeholders it knows, in its own order, by plain
// case-sensitive replacement of every occurrence; a placeholder it does not list
// stays in the address as written.
#include "platform/win_types.h"

struct UrlTemplateAddress {
  CString host;
  CString portText = "80";
  int port = 80;  // the port text's decimal value, 0 when it is not a number
  CString path;
  CString body;
  bool secure = false;  // an https address: the request goes over TLS
};

// With `withBody` the body is the text after the first "?" and the address the text
// before it (a template without "?" is all body, with an empty address). Only the
// scheme prefixes "http://", "HTTP://", "https://" and "HTTPS://" are taken off;
// any other spelling stays in the host. The host ends at the first "/" (no "/":
// empty host, the whole address as path); a ":" in the host names the port.
UrlTemplateAddress SplitUrlTemplateAddress(const CString& templateText, bool withBody);

// Replaces every occurrence, case-sensitively.
void ReplacePlaceholder(CString& text, const char* placeholder, const CString& value);

// --- encodings -------------------------------------------------------------------
// The text in the ANSI code page, URL-encoded (space "+", "%xx" lower case).
CString UrlEncodedAnsi(const CString& text);
CString UrlEncodedUtf8(const CString& text);
// The string cipher's text (SEED blocks, each its own Base64 group).
CString SeedEnciphered(const CString& text);
// SEED, then URL-encoded.
CString SeedUrlEncoded(const CString& text);
// SEED, the cipher text Base64-encoded again, then URL-encoded.
CString SeedBase64UrlEncoded(const CString& text);
// Base64 of the ANSI text, then URL-encoded (ANSI or UTF-8: the Base64 text is ASCII).
CString Base64UrlEncoded(const CString& text);

// --- clock texts -----------------------------------------------------------------
// Local time as 14 digits, yyyymmddhhmmss.
CString LocalTimeDigits();
// Local time as "yyyy-mm-dd hh:mm:ss".
CString LocalTimeStampText();
// Milliseconds since 1970-01-01 UTC, decimal.
CString EpochMillisecondsText();

// The user id before its first "@" (the whole id without one).
CString UserIdWithoutDomain(const CString& userId);
// The "#"-separated detail field n of a user's information (empty beyond the pieces).
CString DetailField(const CString& info, int n);
// Decimal pixels of a size setting; an empty value gives the fallback.
int SizeOrScreen(const CString& value, int screenSize);

// A password placeholder in an address that is not https sends the password in
// clear: the debug log says so (never with the password).
void WarnOfPasswordOverPlainHttp(const CString& templateText, const char* what);
// The rule for secrets (the sign-in password, a bearer token or block): they go only to
// an https address. Every https channel of the client (the web pages, the HTTP worker,
// the browser it hands links to) checks the server's certificate; plain http would
// show the secret to anyone on the way.
bool MaySendSecretsTo(const CString& address);
