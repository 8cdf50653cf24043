#include "chat/transcript/talk_line_cells.h"

#include <algorithm>

#include "chat/transcript/line_markup.h"
#include "common/date_display.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/message_markup.h"
#include "common/screen_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/time_key.h"
#include "storage/db_emulator.h"

void NormaliseChatLine(TalkLineArgs& line) {
  const qsizetype hash = line.senderName.indexOf(QLatin1Char('#'));
  if (IsSite11Edition() && hash > 0) line.senderName = line.senderName.left(hash);
  if (Switches().useServerDatabase.load() != 0) {
    line.senderId = line.chatId.section(QLatin1Char('_'), 0, 0);
    line.unreadUsers = ReplaceSeparator(line.unreadUsers, "[" + line.senderId + "]", CString());
    line.readCount = QString::number(CountBracketItems(line.unreadUsers));
  }
  line.text = MaskClobKeyText(line.text);
}

TalkLineCells MakeLineCells(const TalkLineArgs& line) {
  TalkLineCells made;
  const bool site38 = qv::SiteValues().Get(&SiteEditionValues::talk).site38Edition;
  const CString kind = LineKindOf(line.text, site38);
  if (kind == QLatin1String("3")) {
    const CStringArray pieces = line.text.mid(line.text.indexOf(kReplyStart) + kReplyStart.size() + 1)
                                    .split(QLatin1Char('|'));
    if (pieces.size() >= 2) made.replyReference = pieces[0];
  }
  CString content = line.text;
  CString filePath;
  CString fileName;
  const qsizetype suffix = site38 ? line.text.indexOf(QLatin1String("||")) : -1;
  if (suffix >= 0) {
    content = line.text.left(suffix);
    const CString tail = line.text.mid(suffix + 2);
    const qsizetype lastSlash = tail.lastIndexOf(QLatin1Char('/'));
    filePath = JsonUnescapeText(tail.left(std::max<qsizetype>(lastSlash, 0)));
    fileName = tail.mid(lastSlash + 1);
  }
  made.key = ServerTimeKeyToLocal(line.timeKey);
  made.timeText = FormatAmPmTime(made.key);
  made.cells = {line.senderId, line.senderName, content, line.readCount, made.timeText, kind,
                line.chatId, made.key, line.unreadUsers, QStringLiteral("0"), QStringLiteral("0"),
                CString(), line.deleted, filePath, fileName};
  return made;
}

CString SpeechOf(const TalkLineArgs& line, const CString& timeText) {
  if (line.senderId.startsWith(QLatin1Char('%'))) return CString();
  return line.senderName + "\n" + SpokenLineText(line.text) + "\n" + timeText;
}

ULRow* MakeTalkRow(const CStringArray& cells) {
  ULRow* row = NewListRow(static_cast<size_t>(cells.size()));
  for (size_t i = 0; i < row->size(); ++i) (*row)[i]->text = cells[static_cast<qsizetype>(i)];
  return row;
}

bool IsDroppedLine(const TalkLineArgs& line, const CString& roomId) {
  const bool checkStore = qv::SiteValues().Get(&SiteEditionValues::talk).site38Edition ||
                          line.text.startsWith(QLatin1String("P_ATTACH://"));
  return checkStore && !CDBEmulator::GetInstance().ChatLineExists(roomId, line.chatId);
}
