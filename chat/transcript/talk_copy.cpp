// Copies out of the transcript as plain text: font tags and reply blocks go,
// attachments become their names with sizes, and copies of several rows carry the
// sender's name and time before each line. Nothing is copied in the secure mode.
#include "chat/transcript/line_markup.h"
#include "chat/transcript/talk_view.h"
#include "common/clipboard_paste.h"
#include "common/date_display.h"
#include "common/json_helpers.h"

namespace {

SiteTalkValues Talk() { return qv::SiteValues().Get(&SiteEditionValues::talk); }

// A file link's name and size, a picture's "사진"; other texts unchanged.
CString PlainAttachmentText(const CString& text) {
  if (!text.contains(kAttachPrefix)) return text;
  const CString rest = StripAttachPrefix(text);
  // Two forms can follow the prefix: a JSON object with the name and length, or the size, a slash
  // and the path.
  if (IsJsonText(rest)) {
    return GetJsonString(rest, QStringLiteral("filename")) + " (" +
           FormatFileSize(QString::number(GetJsonInt(rest, QStringLiteral("fileLength")))) + ")";
  }
  if (HasPictureSize(rest)) return QStringLiteral(u"사진");
  // For "2048/C:\docs\a.txt" the name becomes a.txt and the size text is made from 2048. Without a
  // slash the index is -1, so the whole rest is searched for the name and the size part is empty.
  const qsizetype slash = rest.indexOf(QLatin1Char('/'));
  CString name = rest.mid(slash + 1);
  name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
  return name + " (" + FormatFileSize(rest.left(std::max<qsizetype>(slash, 0))) + ")";
}

CString MessageTime(const CString& key) {
  const MessageTimeTemplates times = qv::SiteValues().Get(&SiteEditionValues::transcriptTimes);
  return FormatMessageTimeText(key, times.defaultTemplate, times.thisYear, times.today, times.yesterday, 3, 1);
}

}  // namespace

// Both ends are included and used as they come, so the caller must pass rows that exist. Each row
// is turned into plain text first, and its kind then decides how it is introduced.
void CUTalkView::CopyRows(int first, int last) {
  const SiteTalkValues talk = Talk();
  if (talk.secureFileMode) return;
  CString copied;
  for (int row = first; row <= last; ++row) {
    const ULRow* cells = rows_.GetAt(row);
    const CString sender = CellOf(cells, kTalkSenderId)->text;
    const CString name = CellOf(cells, kTalkSenderName)->text;
    const CString text = StripFontTag(PlainAttachmentText(CellOf(cells, kTalkContent)->text));
    CString line;
    // Tested before the shorter forms, so a reply keeps its quote and the name of the answering
    // sender even when it is copied alone or when only texts are to be copied.
    if (text.startsWith(kReplyStart)) {
      const ReplyQuote quote = ReadReplyQuote(text);
      line = QStringLiteral(u"원문 : ") + quote.name + "\r\n" + quote.text + "\r\n" + QStringLiteral(u"답변 : ") + name +
             "\r\n" + StripReplyBlock(text);
    } else if ((talk.optionWord & TALK_OPTION_COPY_TEXT_ONLY) != 0 || first == last || sender == kDateSender ||
               sender == kSystemSender) {
      // Date rows, system rows and a single copied row go without name and time.
      line = text;
    } else {
      line = name + "[" + MessageTime(CellOf(cells, kTalkTimeKey)->text) + "] : " + text;
    }
    // The break is put in front of a row, so none is left after the last one.
    if (!copied.isEmpty()) copied += "\r\n";
    copied += line;
  }
  CopyTextToClipboard(copied);
}

void CUTalkView::CopyText(const CString& text) {
  if (Talk().secureFileMode) return;
  CString plain = text;
  // The order matters: line feeds are removed first, then each carriage return becomes a pair, so
  // "a\r\nb" and "a\rb" both end as "a\r\nb". The other way round, the added line feeds would be
  // removed again.
  plain.remove(QLatin1Char('\n'));
  plain.replace(QLatin1Char('\r'), QLatin1String("\r\n"));
  if (plain.startsWith(QLatin1String("<FONT ")) && plain.indexOf(QLatin1Char('>'), 1) >= 0) {
    // With a reply block everything up to its end is cut, the font tag included; otherwise only
    // the leading tag goes.
    const qsizetype replyEnd = plain.indexOf(kReplyEnd);
    plain = plain.contains(kReplyStart) && replyEnd >= 0 ? plain.mid(replyEnd + kReplyEnd.size())
                                                         : plain.mid(plain.indexOf(QLatin1Char('>')) + 1);
  }
  CopyTextToClipboard(plain);
}
