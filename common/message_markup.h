#pragma once
// The small in-band markups of chat lines, notes and notices: the long-text marker,
// notice prefixes, escaped list separators, co-editing file links, URL-encoded
// parts, trailing empty rich-text paragraphs, font prefixes, tagged values, image
// tokens, and the address of a room's member picture.
#include <QByteArray>

#include "platform/win_types.h"

// "[$CLOBKEY$]" at the very start: a long text kept on the server.
bool IsClobKeyText(const CString& text);
// "데이터 로드중입니다." for a long-text key, else the text.
CString MaskClobKeyText(const CString& text);

// Drops a leading "{SIZEINFO:...}" and then a leading "{ALERTALL}".
CString StripSizeInfoPrefix(const CString& text);

// Escapes of list fields: mask bit 1 "/" {SLASH}, 2 "," {COMMA}, 4 "\" {B_SLASH},
// 8 "&" {AMPERSAND}. encode replaces the characters by their tokens, otherwise the
// tokens by their characters.
inline constexpr int ESCAPE_SLASH = 1;
inline constexpr int ESCAPE_COMMA = 2;
inline constexpr int ESCAPE_BACKSLASH = 4;
inline constexpr int ESCAPE_AMPERSAND = 8;
CString EscapeReservedChars(const CString& text, int mask, bool encode);
void InitEscapeTables();

// "/FILE:kind:name/" references become their names, line breaks become blanks, and
// in a URL-encoded text "[VAZAZODFILE]{json}/" objects become their "filename".
// A reference without its closing "/" stays as it is.
CString ExtractCoEditFileLinks(const CString& text);

// URL decoding: through the ANSI code page; of bytes in place ("%hh" and "+"); of
// bytes read as UTF-8 afterwards.
CString UrlDecodeAnsiText(const CString& text);
QByteArray& UrlDecodeBytesInPlace(QByteArray& bytes);
CString UrlDecodeToCString(QByteArray& bytes);

// Removes the empty paragraphs before the closing brace of a note body.
void TrimTrailingRtfParagraphs(CString& rtf);

// The inside of a leading "<FONT ...>" prefix, else the text unchanged.
CString GetFontTagAttributes(const CString& text);
// The colour number of a leading font prefix (between its first and second "&"), else 0.
COLORREF GetFontColorFromTag(const CString& text);

// The content between the first <name> and the first </name> after it; empty when
// either is missing.
CString ExtractTagContent(const CString& text, const CString& tagName);
CString ExtractNestedTagContent(const CString& text, const CString& outerTag, const CString& innerTag);

// Drops leading "!IMG:...!" tokens (with whatever stands before them).
CString StripImageTokens(const CString& label);

// The picture address of a room's members ("a,b,c"): one face, or a composed picture
// of the given size for two (neither being the user) to four members; empty for
// none or more than four.
CString BuildRoomPictureSpec(const CString& memberIds, int width, int height);
