#pragma once
// The chat-line markup as the transcript reads it: an optional font tag ("<FONT
// size&colour&bold&italic&face>"), an optional reply block ("<REPLY reference^name^
// quoted text!#%>"), then plain text with emoticon tokens ("/name/"), one lone
// emoticon, or an attachment link ("ATTACH://", "C_ATTACH://", "P_ATTACH://" with
// "size/name", "width:height/name" or a JSON object).
#include <QtGlobal>

#include "platform/win_types.h"

inline const QString kAttachPrefix = QStringLiteral("ATTACH://");
inline const QString kReplyStart = QStringLiteral("<REPLY");
inline const QString kReplyEnd = QStringLiteral("!#%>");

// The pieces of a reply block; all empty when a piece is missing.
struct ReplyQuote {
  CString reference;  // line id "|" sender id "|" time key
  CString name;       // the quoted sender's name
  CString text;       // the quoted text
};

// The text without a leading "<FONT" tag (through its first ">").
CString StripFontTag(const CString& text);
// The text without a leading reply block (through "!#%>"); `had` tells whether
// there was one.
CString StripReplyBlock(const CString& text, bool* had = nullptr);
// The three pieces between "<REPLY " and "!#%>", split at "^".
ReplyQuote ReadReplyQuote(const CString& text);

// "/name/" naming a known emoticon, with nothing around it.
bool IsEmoticonToken(const CString& body);
// After an optional font tag: no reply block, and the rest one known emoticon.
bool IsSingleEmoticonText(const CString& text);

// The link without its "ATTACH://" (9) or "C_ATTACH://" / "P_ATTACH://" (11) prefix
// at position 0; other texts unchanged.
CString StripAttachPrefix(const CString& link);
// "999 Byte", "1 KB", "1.5 MB", "2.5 GB" (powers of 1000, truncated).
CString FormatAttachSize(qint64 bytes);
// The display name and size text of an attachment link; false (the whole link and
// "0 Byte") when the rest has neither "/" nor JSON.
bool ParseAttachLink(const CString& link, CString* name, CString* sizeText);
// True when the part before the first "/" of a prefix-less link holds a ":" after
// position 0 (a picture's "width:height").
bool HasPictureSize(const CString& rest);

// The row kind of a line text: "0" text, "1" preview, "2" file, "3" reply.
CString LineKindOf(const CString& text, bool site38Edition);
// What the screen reader says of a line's text: no font tag, no leading reply block.
CString SpokenLineText(const CString& text);
