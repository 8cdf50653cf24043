// The conversation saved as text: the selected transcript rows, or every stored line
// of the room oldest first, each as "name[yyyy-mm-dd time] : text" (the SITE11 look:
// "name (yyyy-mm-dd time)", the text on the next line and an empty line after it).
// Attachments show as "사진" or their file name, font tags go and a reply is written
// out with its original. The file is UTF-8 with a byte-order mark and every line
// ends with CR LF exactly once, so no character is lost and no CR CR LF appears.
#include <QDateTime>

#include "chat/transcript/line_markup.h"
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_export_writer.h"
#include "chat/window/talk_saved_lines.h"
#include "chat/window/talk_view.h"
#include "common/date_display.h"
#include "common/site_code.h"
#include "common/string_table.h"
#include "common/time_key.h"
#include "platform/file_dialogs.h"
#include "storage/db_emulator.h"

namespace {

const QString kSystemMarker = QStringLiteral("%system%");
const QString kDateMarker = QStringLiteral("%date%");

// Every line break as CR LF, whatever the text held (LF, CR LF or CR).
CString WithCrLfBreaks(CString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return text;
}

CString CleanAttachment(const CString& text) {
  if (!text.contains(kAttachPrefix)) return text;
  const CString rest = StripAttachPrefix(text);
  const int slash = rest.indexOf(QLatin1Char('/'));
  if (slash > 0 && rest.left(slash).indexOf(QLatin1Char(':')) > 0) return QStringLiteral(u"사진");
  // Local paths here use '/', so the name is taken after the last '/' or '\'.
  // A received line names the file alone ("5/a.txt" stays); the own line's local path
  // is cut to its name.
  const CString path = slash >= 0 ? rest.mid(slash + 1) : rest;
  const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  return cut >= 0 ? path.mid(cut + 1) : rest;
}

CString RewriteReply(const CString& text) {
  bool had = false;
  const CString message = StripReplyBlock(text, &had);
  if (!had) return text;
  const ReplyQuote quote = ReadReplyQuote(text);
  return message + QStringLiteral(u"\r\n원문 : ") + quote.name + QStringLiteral("\r\n") + quote.text;
}

}  // namespace

CString CleanTalkExportText(const CString& text) {
  CString cleaned = CleanAttachment(text);
  if (cleaned.startsWith(QLatin1String("<FONT ")) && cleaned.indexOf(QLatin1Char('>')) > 0)
    cleaned = cleaned.mid(cleaned.indexOf(QLatin1Char('>')) + 1);
  if (cleaned.startsWith(kReplyStart)) cleaned = RewriteReply(cleaned);
  return cleaned;
}

CString FormatTalkExportLine(const CString& name, const CString& timeKey, const CString& text, bool site11) {
  const CString year = timeKey.mid(0, 4);
  const CString month = timeKey.mid(4, 2);
  const CString day = timeKey.mid(6, 2);
  const CString time = FormatAmPmTime(timeKey);
  const CString body = WithCrLfBreaks(text);
  if (site11) {
    CString shown = name;
    shown.replace(QLatin1Char('#'), QLatin1Char(' '));
    return shown + QStringLiteral(" (%1-%2-%3 %4)\r\n").arg(year, month, day, time) + body + QStringLiteral("\r\n\r\n");
  }
  return name + QStringLiteral("[%1-%2-%3 %4] : ").arg(year, month, day, time) + body + QStringLiteral("\r\n");
}

bool WriteTalkExportFile(const CString& path, const CStringArray& lines) {
  TalkExportWriter writer(path);
  for (const CString& line : lines) writer.AddLine(line);
  return writer.Finish();
}

// Every stored line goes from the file's rows into the writer's buffer as bytes; a
// room of many lines is never held as texts. False when the file could not be written
// or the store could not be read to its end.
bool CTalkView::ExportTalkLines(const CString& path) {
  const bool site11 = IsSite11Edition();
  TalkExportWriter writer(path);
  if (!writer.IsOpen()) return false;
  const std::vector<TalkSavedLine> selected = SelectedTalkLines(children_.transcript.get());
  bool read = true;
  if (!selected.empty()) {
    for (const TalkSavedLine& line : selected) {
      if (line.senderId == kSystemMarker || line.senderId == kDateMarker) continue;
      writer.AddLine(FormatTalkExportLine(line.name, line.timeKey, CleanTalkExportText(line.text), site11));
    }
  } else {
    read = CDBEmulator::GetInstance().VisitChatTextLines(room_.id, CString(), [&](const ChatTextLineView& line) {
      if (!IsUnsavedTalkSender(line.senderId)) writer.AddStoredLine(line.name, line.timeKey, line.text, site11);
      return true;
    });
  }
  const bool written = writer.Finish();
  return written && read;
}

// Today's lines for the consultation record (wParam a CString for them), or, when the
// room has none today, today's date (lParam a CString).
LRESULT CTalkView::OnExportDay(WPARAM wParam, LPARAM lParam) {
  auto* text = reinterpret_cast<CString*>(wParam);
  auto* date = reinterpret_cast<CString*>(lParam);
  if (text == nullptr || date == nullptr) return 0;
  text->clear();
  date->clear();
  const QDateTime now = QDateTime::fromSecsSinceEpoch(GetCurrentServerTime());
  CStringTable today;
  const CString dayStart = now.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("000000000");
  CDBEmulator::GetInstance().SelectChatContents(room_.id, today, 0, 0, dayStart, CString(), false, true);
  if (today.GetSize() == 0) {
    *date = now.toString(QStringLiteral(u"yyyy년 MM월 dd일"));
    return 0;
  }
  const bool site11 = IsSite11Edition();
  for (const TalkSavedLine& line : TalkLinesToSave(children_.transcript.get(), room_.id, dayStart)) {
    if (line.senderId == kSystemMarker || line.senderId == kDateMarker) continue;
    CString name = line.name;
    if (site11) name.replace(QLatin1Char('#'), QLatin1Char(' '));
    *text += name + QStringLiteral("[%1] : %2\r\n").arg(FormatAmPmTime(line.timeKey), CleanTalkExportText(line.text));
  }
  return 0;
}

void CTalkView::OnExportText() {
  const CString proposed = MakeTimeKey(18) + QStringLiteral(".txt");
  const CString path = qv::GetSaveFileName(GetWidget(), CString(), proposed, QStringLiteral(u"텍스트 문서 (*.txt)"));
  if (path.isEmpty()) return;
  ExportTalkLines(path);
}
