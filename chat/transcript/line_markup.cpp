/*
 * Picks apart the markup inside a chat line's text: a leading font tag, a reply block, attachment
 * links and emoticon tokens. The strip functions hand the text back unchanged when their mark is
 * missing or not closed, so they can be applied to any line. StripAttachPrefix is the common first
 * step of the link readers, and LineKindOf combines the marks into one kind code.
 */
#include "chat/transcript/line_markup.h"

#include "common/emoticon_table.h"
#include "common/json_helpers.h"
#include "common/picture_processing.h"

namespace {

const QString kPictureAttachPrefix = QStringLiteral("P_ATTACH://");
const QString kCloudAttachPrefix = QStringLiteral("C_ATTACH://");

// The part after the last occurrence of the character (the whole text without one).
CString AfterLast(const CString& text, QChar separator) {
  const qsizetype at = text.lastIndexOf(separator);
  return at < 0 ? text : text.mid(at + 1);
}

bool IsPictureLinkName(const CString& text) {
  const CString rest = StripAttachPrefix(text);
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  const qsizetype colon = rest.indexOf(QLatin1Char(':'));
  // The colon must stand before the first slash: "100:80/a.png" passes on to the image check,
  // "10/a:b.png" does not.
  if (slash < 0 || colon < 0 || colon > slash) return false;
  if (!IsImageFile(rest.mid(slash + 1), false)) return false;
  return !text.contains(QLatin1String("[CLOUDFOLDER]")) && !text.contains(QLatin1String("[CLOUDFILE]"));
}

}  // namespace

CString StripFontTag(const CString& text) {
  if (!text.startsWith(QLatin1String("<FONT"))) return text;
  const qsizetype close = text.indexOf(QLatin1Char('>'));
  return close < 0 ? text : text.mid(close + 1);
}

CString StripReplyBlock(const CString& text, bool* had) {
  // Cleared before the first return, so the caller's flag is set on every path; a block without
  // its end counts as none.
  if (had != nullptr) *had = false;
  if (!text.startsWith(kReplyStart)) return text;
  const qsizetype end = text.indexOf(kReplyEnd);
  if (end < 0) return text;
  if (had != nullptr) *had = true;
  return text.mid(end + kReplyEnd.size());
}

ReplyQuote ReadReplyQuote(const CString& text) {
  ReplyQuote quote;
  const qsizetype start = text.indexOf(QLatin1String("<REPLY "));
  if (start < 0) return quote;
  // 7 is the length of the opening mark, its trailing space included.
  const qsizetype from = start + 7;
  const qsizetype end = text.indexOf(kReplyEnd, from);
  const CString inner = end < 0 ? text.mid(from) : text.mid(from, end - from);
  const CStringArray pieces = inner.split(QLatin1Char('^'));
  // "r^n^t" gives reference "r", name "n" and text "t". value() yields an empty string for a
  // missing piece, and pieces past the third are ignored.
  quote.reference = pieces.value(0);
  quote.name = pieces.value(1);
  quote.text = pieces.value(2);
  return quote;
}

bool IsEmoticonToken(const CString& body) {
  // The length check matters: a lone "/" both starts and ends with a slash, and "//" holds no
  // name.
  if (body.size() < 3 || !body.startsWith(QLatin1Char('/')) || !body.endsWith(QLatin1Char('/'))) return false;
  const CString name = body.mid(1, body.size() - 2);
  return !name.contains(QLatin1Char('/')) && HasCachedImage(name);
}

bool IsSingleEmoticonText(const CString& text) {
  const CString rest = StripFontTag(text);
  return !rest.startsWith(kReplyStart) && IsEmoticonToken(rest);
}

CString StripAttachPrefix(const CString& link) {
  if (link.startsWith(kAttachPrefix)) return link.mid(kAttachPrefix.size());
  // Both prefixes are 11 characters long, so one length serves for either; a changed prefix must
  // keep to that.
  if (link.startsWith(kCloudAttachPrefix) || link.startsWith(kPictureAttachPrefix))
    return link.mid(kCloudAttachPrefix.size());
  return link;
}

CString FormatAttachSize(qint64 bytes) {
  // Units are decimal and digits are cut, not rounded: 1999 gives "1 KB", and 1290000 gives "1.2
  // MB".
  if (bytes < 1000) return QStringLiteral("%1 Byte").arg(bytes);
  if (bytes < 1000000) return QStringLiteral("%1 KB").arg(bytes / 1000);
  if (bytes < 1000000000) return QStringLiteral("%1.%2 MB").arg(bytes / 1000000).arg((bytes / 100000) % 10);
  return QStringLiteral("%1.%2 GB").arg(bytes / 1000000000).arg((bytes / 100000000) % 10);
}

bool ParseAttachLink(const CString& link, CString* name, CString* sizeText) {
  // Both outputs are filled before the link is examined, so a false result still leaves the whole
  // link and "0 Byte"; neither pointer may be null.
  const CString rest = StripAttachPrefix(link);
  *name = link;
  *sizeText = QStringLiteral("0 Byte");
  const bool json = IsJsonText(rest);
  if (!json && !rest.contains(QLatin1Char('/'))) return false;
  if (json) {
    *sizeText = FormatAttachSize(GetJsonInt(rest, QStringLiteral("fileLength")));
    *name = AfterLast(GetJsonString(rest, QStringLiteral("filename")), QLatin1Char('\\'));
    return true;
  }
  // "2048/dir\a.txt" gives "2 KB" and "a.txt". A part before the slash that is not a plain number
  // converts to 0.
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  *sizeText = FormatAttachSize(rest.left(slash).toLongLong());
  *name = AfterLast(AfterLast(rest.mid(slash + 1), QLatin1Char('/')), QLatin1Char('\\'));
  return true;
}

bool HasPictureSize(const CString& rest) {
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  // Only the part before the first slash is searched, and something must precede the colon:
  // "10:20/a.png" is true, ":20/a.png" is false.
  const qsizetype colon = rest.left(slash < 0 ? rest.size() : slash).indexOf(QLatin1Char(':'));
  return colon > 0;
}

CString LineKindOf(const CString& text, bool site38Edition) {
  if (!text.contains(kAttachPrefix)) return text.contains(kReplyStart) ? QStringLiteral("3") : QStringLiteral("0");
  const bool preview = site38Edition ? text.startsWith(kCloudAttachPrefix) : IsPictureLinkName(text);
  // Tested before the reply mark, so a line that meets this condition is "1" even when it also
  // holds a reply.
  if (preview || text.indexOf(QLatin1String("[richtextfile].rtf")) > 0) return QStringLiteral("1");
  return text.contains(kReplyStart) ? QStringLiteral("3") : QStringLiteral("2");
}

CString SpokenLineText(const CString& text) {
  // The font tag goes first, because a reply block is recognised only at the very start.
  CString spoken = StripFontTag(text);
  if (spoken.startsWith(kReplyStart)) {
    const qsizetype end = spoken.indexOf(kReplyEnd);
    if (end >= 0) spoken = spoken.mid(end + kReplyEnd.size());
  }
  return spoken;
}
