#include "notes/box/note_markup.h"

#include <QFileInfo>

#include "common/date_display.h"
#include "storage/db_emulator.h"

void SplitNoteBodyForList(const CString& body, CString& plain, CString& rtf) {
  const int at = body.indexOf(QLatin1String(kRtfMarker));
  if (at < 0) {
    plain = body;
    rtf.clear();
    return;
  }
  plain = body.left(at);
  rtf = body.mid(at + 5);
}

bool SplitNoteBodyForViewer(const CString& body, CString& text, CString& rtf) {
  const int at = body.indexOf(QLatin1String(kRtfMarker));
  if (at <= 0) {
    text = body;
    rtf.clear();
    return false;
  }
  text = body.left(at);
  rtf = body.mid(at + 5);
  return true;
}

CString MakeSizeInfo(int width, int height) { return QStringLiteral("{SIZEINFO:%1:%2}").arg(width).arg(height); }

bool ReadSizeInfo(const CString& subject, int& width, int& height) {
  if (!subject.startsWith(QLatin1String("{SIZEINFO:"))) return false;
  const int close = subject.indexOf(QLatin1Char('}'));
  if (close < 0) return false;
  const QStringList parts = subject.mid(10, close - 10).split(QLatin1Char(':'));
  if (parts.size() != 2) return false;
  bool wide = false, high = false;
  width = parts[0].toInt(&wide);
  height = parts[1].toInt(&high);
  return wide && high;
}

CString RewriteFileTokens(const CString& rtf, const CString& noteId) {
  const QString placeholder = QLatin1String(kCurrentNoteIdPlaceholder);
  CString text = rtf;
  int from = 0;
  for (int i = text.indexOf(placeholder, from); i >= 0; i = text.indexOf(placeholder, from)) {
    from = i + 1;
    if (i < 5) continue;
    const int payloadStart = i + placeholder.size() + 1;
    const int end = text.indexOf(QLatin1Char('/'), payloadStart);
    if (end < 0) continue;
    CString payload = text.mid(payloadStart, end - payloadStart);
    const int slash = payload.lastIndexOf(QLatin1Char('\\'));
    if (slash > 0) payload = payload.mid(slash + 1);
    const int start = i - 6;
    const CString token = QStringLiteral("/FILE:") + noteId + QLatin1Char(':') + payload + QLatin1Char('/');
    text.replace(start, end + 1 - start, token);
    from = start + 1;
  }
  return text;
}

CString FolderIdsToNames(const CString& folderIds, int limit) {
  QStringList ids = folderIds.split(QLatin1Char(','));
  if (limit != -1 && ids.size() >= limit) ids = ids.mid(0, limit);
  QStringList names;
  const std::vector<MSGBOXITEM> folders = CDBEmulator::GetInstance().MessageBoxList();
  for (const QString& id : ids) {
    for (const MSGBOXITEM& folder : folders) {
      if (folder.id != id) continue;
      if (!folder.name.isEmpty()) names << folder.name;
      break;
    }
  }
  return names.join(QLatin1String(", "));
}

namespace {

// The part after the first "\" unless that "\" stands first.
CString NameOfLabel(const CString& label) {
  const int slash = label.indexOf(QLatin1Char('\\'));
  return slash > 0 ? label.mid(slash + 1) : label;
}

CString DateLine(const CString& key) {
  const CString pattern = QStringLiteral("[YEAR]-[MONTH]-[DAY] [AMPM] [HOUR]:[MINUTE]");
  CString text = FormatMessageTimeText(key, pattern, pattern, pattern, CString(), 0, 0);
  if (!text.isEmpty()) return text;
  return QStringLiteral("%1-%2-%3 %4:%5:%6")
      .arg(key.mid(0, 4), key.mid(4, 2), key.mid(6, 2), key.mid(8, 2), key.mid(10, 2), key.mid(12, 2));
}

}  // namespace

CString OriginalNoteHeader(int options, const CString& sender, const CString& dateKey, const CString& receivers) {
  CString header;
  if (options & 1) header += QStringLiteral(u"-------------------- 원본메시지 --------------------\r\n");
  if (options & 2) {
    CString name = NameOfLabel(sender);
    name.replace(QLatin1Char('#'), QLatin1Char(' '));
    name.replace(QLatin1String("{SLASH}"), QLatin1String("/"));
    header += QStringLiteral(u"발 신 자 : ") + name + QLatin1String("\r\n");
  }
  if (options & 8) {
    QStringList names;
    for (const QString& entry : receivers.split(QLatin1Char('/'), Qt::SkipEmptyParts)) names << NameOfLabel(entry);
    header += QStringLiteral(u"수 신 자 : ") + names.join(QLatin1Char(',')) + QLatin1String("\r\n");
  }
  if ((options & 4) && dateKey.size() > 13) header += QStringLiteral(u"발신시간 : ") + DateLine(dateKey) + "\r\n";
  return header;
}

int OriginalNoteOptions(const CString& setting) {
  if (setting.isEmpty()) return 7;
  bool ok = false;
  const int value = setting.toInt(&ok);
  return ok ? value : 0;
}

namespace {

CString ReplyLineText(const CString& line) {
  const int first = line.indexOf(QLatin1Char('^'));
  const int second = first < 0 ? -1 : line.indexOf(QLatin1Char('^'), first + 1);
  const int end = second < 0 ? -1 : line.indexOf(QLatin1String("!#%>"), second + 1);
  if (end < 0) return line;
  const CString quoted = line.mid(second + 1, end - second - 1);
  const CString answer = line.mid(end + 4);
  return QStringLiteral(u"원문 : ") + quoted + QLatin1String("\r\n") + QStringLiteral(u"답변 : ") + answer;
}

}  // namespace

CString ChatLinesToNoteText(const CStringArray& lines, CStringArray& attachments) {
  CString body;
  for (CString line : lines) {
    if (line.startsWith(QLatin1String("ATTACH://"))) {
      const CString rest = line.mid(9);
      const int slash = rest.indexOf(QLatin1Char('/'));
      if (slash >= 0 && QFileInfo(rest.mid(slash + 1)).isFile()) attachments << rest.mid(slash + 1);
      continue;
    }
    if (!body.isEmpty()) body += QLatin1String("\r\n");
    if (line.startsWith(QLatin1String("<FONT"))) {
      const int close = line.indexOf(QLatin1Char('>'));
      line = close < 0 ? CString() : line.mid(close + 1);
    }
    if (line.startsWith(QLatin1String("<REPLY"))) line = ReplyLineText(line);
    body += line;
  }
  return body;
}
