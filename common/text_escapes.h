#pragma once
// Escapes for texts that travel inside links and RTF. (Decoding, the slash-list
// escapes and file sizes are in message_markup.h and date_display.h.)
#include <QByteArray>

#include "platform/win_types.h"

// Through the ANSI code page: letters, digits and - _ . ~ stay, a space becomes "+",
// every other byte "%" and two upper-case hexadecimal digits.
CString UrlEncodeAnsi(const CString& text);
// The same on bytes already in their code page.
QByteArray UrlEncodeBytes(const QByteArray& bytes);
// Through the ANSI code page: every byte above 0x80 as \'hh (lower-case hex), the
// rest as they are. RtfEscapeText also escapes "\", "{" and "}", which a text put
// inside an RTF group must never carry bare.
CString RtfEscapeAnsi(const CString& text);
CString RtfEscapeText(const CString& text);
