#pragma once
// What a toast says: the picture of its kind, the marked-up text of a
// second-generation toast (<B>, <COLOR=r,g,b>, "\n"), the sentence spoken to the
// screen reader, and the clean-up of chat texts (a font prefix, a quoted reply, an
// attachment line). First-generation toasts paint their texts themselves from the
// same fields; the show mode (NOTIFY/ALERT_SHOW) decides how much of the sender and
// message a note or chat toast gives away.
#include <functional>

#include "platform/win_types.h"

struct NoticeContentInput {
  WORD kind = 0;
  int generation = 1;
  CString showMode;  // "USER_MESSAGE", "USER", "USER+MESSAGE" or anything else
  bool readReceipt = false;
  CString text;
  CString senderName;
  // The second-generation sender line of a name (BuildSenderLine at the toast's width).
  std::function<CString(const CString& name)> senderLine;
};

struct NoticeContent {
  CString picture;     // the kind's picture (a skin image name)
  CString statusIcon;  // first-generation note toasts: the presence icon beside the picture
  CString markup;      // second generation: the text control's markup
  CString spoken;      // empty: nothing is spoken
};

NoticeContent BuildNoticeContent(const NoticeContentInput& input);

// A chat or flagged-kind text as the toast shows it: a leading "<FONT...>" dropped,
// an "ATTACH" line said as an arrived picture or file.
CString CleanNoticeMessage(const CString& text);
// The first-generation message: a leading "<FONT...>" and a quoted "<REPLY...!#%>"
// dropped. A prefix without its closing mark stays.
CString StripNoticePrefixes(const CString& text);

// "<B>name</B>님으로부터\n", the name cut to ".." when it does not fit beside the
// rest in clientWidth (measure gives a text's width in the bold or normal font).
CString BuildSenderLine(const CString& name, int clientWidth,
                        const std::function<int(const CString& text, bool bold)>& measure);

// "[COUNT] 건의 알림이 있습니다." and its missed-call sibling.
CString AlarmCountText(int count);
CString MissedCallCountText(int count);
