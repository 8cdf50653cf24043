#pragma once
// One chat line as it comes to the transcript and the row made of it: the line's
// arguments, brought to the form the site stores (NormaliseChatLine), the cells of
// its row with its local time key and the reference of a quoted line
// (MakeLineCells), and what a screen reader says of it. Nothing of a view is read:
// a line is made the same whether it goes in now or is read ahead.
#include "platform/win_types.h"
#include "ui/list/list_cell.h"

// The arguments of one line, in the order InsertLine takes them.
struct TalkLineArgs {
  int position = -1;  // 0 the top; otherwise by time (a marker row: the index)
  CString senderId;
  CString senderName;
  CString text;
  CString readCount = QStringLiteral("0");
  CString displayTime;  // not used: the time text is made from the key
  CString chatId;
  CString timeKey;
  BOOL scrollToEnd = FALSE;
  CString unreadUsers;
  CString spare1;
  CString spare2;
  CString deleted = QStringLiteral("N");
};

// What a line's row holds, made from the line alone (nothing of the view changes).
struct TalkLineCells {
  CStringArray cells;
  CString key;             // the local time key
  CString timeText;
  CString replyReference;  // the quoted line's key of a reply, else empty
};

void NormaliseChatLine(TalkLineArgs& line);
TalkLineCells MakeLineCells(const TalkLineArgs& line);
// What a screen reader says of a line as it goes in; nothing for a marker row.
CString SpeechOf(const TalkLineArgs& line, const CString& timeText);
// A new row holding the cells' texts.
ULRow* MakeTalkRow(const CStringArray& cells);
// A line the room's store does not hold where the site checks it (the SITE38 edition,
// or a co-editing line): it is not shown.
bool IsDroppedLine(const TalkLineArgs& line, const CString& roomId);
