#pragma once
// Escapes for texts that travel inside links, RTF and slash lists, and the size text
// of files.
#include "platform/win_types.h"

// Through the ANSI code page: letters, digits and - _ . ~ stay, a space becomes "+",
// every other byte "%" and two upper-case hexadecimal digits.
CString UrlEncodeAnsi(const CString& text);
// Through the ANSI code page: "+" becomes a space and "%" with two hexadecimal digits
// that byte; a "%" with fewer than two characters after it leaves the text unchanged.
CString UrlDecodeAnsi(const CString& text);
// Through the ANSI code page: every byte above 0x80 as \'hh (lower-case hex), the
// rest as they are. RtfEscapeText also escapes "\", "{" and "}", which a text put
// inside an RTF group must never carry bare.
CString RtfEscapeAnsi(const CString& text);
CString RtfEscapeText(const CString& text);
// Bit 1 "/", 2 ",", 4 "\", 8 "&" <-> "{SLASH}", "{COMMA}", "{B_SLASH}", "{AMPERSAND}".
CString EscapeReservedChars(const CString& text, int mask, bool encode);
// "%d Byte", "%d KB", "%d.%d MB" or "%d.%d GB" (truncated); "-1" stays "-1".
CString FormatFileSize(const CString& byteCount);
