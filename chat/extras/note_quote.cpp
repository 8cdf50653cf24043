// FillNoteWithTalkLines: chat contents as plain note text.
#include "chat/extras/note_quote.h"

#include <QRegularExpression>

namespace {

// Removes opening and closing tags in either letter case and keeps the text between them: "<FONT
// color=1>Hi</FONT>" gives "Hi".
CString WithoutFontTags(CString text) {
  static const QRegularExpression fontTag(QStringLiteral("</?FONT[^>]*>"), QRegularExpression::CaseInsensitiveOption);
  return text.remove(fontTag);
}

// "<REPLY ...>original</REPLY>answer": the original and the answer as two lines.
CString QuoteLine(const CString& content) {
  // The first group is greedy and runs to the last </REPLY>; text in front of the <REPLY tag is in
  // neither group and is dropped.
  static const QRegularExpression reply(QStringLiteral("<REPLY[^>]*>(.*)</REPLY>(.*)"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch match = reply.match(content);
  if (match.hasMatch()) {
    return QStringLiteral(u"원문 : ") + WithoutFontTags(match.captured(1)).trimmed() + "\r\n" +
           QStringLiteral(u"답변 : ") + WithoutFontTags(match.captured(2)).trimmed();
  }
  CString text = WithoutFontTags(content);
  if (text.startsWith(QLatin1String("ATTACH://"))) text = text.mid(9);
  return text;
}

}  // namespace

CString FillNoteWithTalkLines(const CStringArray& contents) {
  CStringArray lines;
  for (const CString& content : contents) lines << QuoteLine(content);
  // The break goes between lines, with none after the last; an empty list gives an empty text.
  return lines.join(QStringLiteral("\r\n"));
}
