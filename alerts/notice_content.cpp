/*
 * Turns a toast's kind, generation, show mode, text and sender into what it shows and speaks.
 * BuildNoticeContent picks one of two builders by generation; each starts from defaults and
 * overwrites what its kind needs. The note and chat branches of the second builder share one
 * helper that decides how much of sender and message appears. Nothing is kept between calls: the
 * sender line comes through a callback because its width depends on the window's fonts. The prefix
 * clean-up and the counter sentences are plain text functions that callers can also use on their
 * own.
 */
#include "alerts/notice_content.h"

#include "alerts/notice_layout.h"
#include "common/picture_processing.h"
#include "common/site_code.h"
#include "common/text_resources.h"

namespace {

bool ShowsSenderAndMessage(const CString& mode) { return mode == QLatin1String("USER_MESSAGE"); }
// "USER+MESSAGE" counts as sender only in spite of its spelling; the mode that shows the message
// too is "USER_MESSAGE", with an underscore.
bool ShowsSenderOnly(const CString& mode) {
  return mode == QLatin1String("USER") || mode == QLatin1String("USER+MESSAGE");
}

// Works only on a prefix at the very start of the text. "<FONT a>hi" has its ">" at index 7, so
// the result is mid(8), "hi". Text without the opening or without any closing mark comes back
// unchanged.
CString DropThrough(const CString& text, const char* opening, const char* closing) {
  if (!text.startsWith(QLatin1String(opening))) return text;
  const qsizetype end = text.indexOf(QLatin1String(closing));
  if (end < 0) return text;
  return text.mid(end + static_cast<qsizetype>(qstrlen(closing)));
}

// The note and chat lines of the second generation by show mode.
CString ByShowMode(const NoticeContentInput& in, const CString& message, const CString& arrived,
                   const CString& arrivedNoSender) {
  // The two-argument arg() fills both places in one pass, so a "%1" or "%2" typed in a name or
  // message is left as text.
  if (ShowsSenderAndMessage(in.showMode)) return QStringLiteral("<B>%1\n</B>%2").arg(in.senderName, message);
  if (ShowsSenderOnly(in.showMode)) return in.senderLine(in.senderName) + arrived;
  return QStringLiteral("</B>") + arrivedNoSender;
}

CString NoteArrivedSpoken(const CString& name) { return QStringLiteral(u"%1님으로부터 쪽지가 도착했습니다.").arg(name); }
CString ChatArrivedSpoken(const CString& name) { return QStringLiteral(u"%1님으로부터 대화가 도착했습니다.").arg(name); }
CString ReadNotifyText() { return Text("ST_NOTICE_RECEIVE_MESSAGE2_READ_NOTIFY", u"님이 쪽지를 확인했습니다."); }

bool IsCallPictureKind(WORD kind) {
  return kind == TOAST_CALL_INCOMING || kind == TOAST_CALL_DIALLING || kind == TOAST_CALL_RESERVATION ||
         kind == TOAST_CALL_CONNECTED_OUT || kind == TOAST_CALL_CONNECTED_IN;
}

NoticeContent FirstGeneration(const NoticeContentInput& in) {
  NoticeContent c;
  c.picture = QStringLiteral("img_profile50.png");
  // Call and missed-call kinds set just a picture, so their spoken text stays empty and nothing is
  // read out; the final else speaks the toast's own text.
  if (in.kind == TOAST_NOTE) {
    c.picture = QStringLiteral("img_profile50_msg.png");
    c.statusIcon = QStringLiteral("nophoto_icon_status_online.png");
    c.spoken = in.readReceipt ? in.senderName + ReadNotifyText() : NoteArrivedSpoken(in.senderName);
  } else if (in.kind == TOAST_CHAT || in.kind == TOAST_CONFERENCE_CHAT) {
    c.picture = QStringLiteral("img_profile50_chat.png");
    c.spoken = ChatArrivedSpoken(in.senderName);
  } else if (IsCallPictureKind(in.kind)) {
    c.picture = QStringLiteral("img_profile50_call.png");
  } else if (in.kind == TOAST_CALL_MISSED) {
    c.picture = QStringLiteral("img_profile50_call3.png");
  } else if (in.kind == TOAST_SIGN_IN) {
    c.spoken = QStringLiteral(u"%1 님이 로그인했습니다.").arg(in.senderName);
  } else {
    c.spoken = in.text;
  }
  return c;
}

NoticeContent SecondGeneration(const NoticeContentInput& in) {
  NoticeContent c;
  c.picture = QStringLiteral("img_profile40.png");
  // The raw text is the starting markup, so a kind that sets none of its own, such as an alarm or
  // a missed call, shows its text as it came.
  c.markup = in.text;
  switch (in.kind) {
    case TOAST_NOTE:
      c.spoken = NoteArrivedSpoken(in.senderName);
      if (in.readReceipt) {
        c.markup = QStringLiteral("<B><COLOR=%1>%2</COLOR></B>\n<B>%3</B>%4")
                       .arg(QStringLiteral("0,117,203"), QStringLiteral(u"알림"), in.senderName, ReadNotifyText());
      } else {
        c.markup = ByShowMode(in, in.text, Text("ST_NOTICE_RECEIVE_MESSAGE3", u"쪽지가 도착했습니다."),
                              QStringLiteral(u"새 쪽지가 도착했습니다."));
      }
      return c;
    case TOAST_CHAT:
      c.picture = QStringLiteral("pop_icon_alram_chat.png");
      c.spoken = ChatArrivedSpoken(in.senderName);
      // The SITE11 edition names the sender whatever the show mode is; elsewhere the mode decides,
      // and the message is cleaned before it can appear.
      c.markup = IsSite11Edition()
                     ? in.senderLine(in.senderName) + Text("ST_NOTICE_RECEIVE_TALK3", u"대화가 도착했습니다.")
                     : ByShowMode(in, CleanNoticeMessage(in.text), QStringLiteral(u"대화가 도착했습니다."),
                                  QStringLiteral(u"새 대화가 도착했습니다."));
      return c;
    case TOAST_CONFERENCE_CHAT:
      c.picture = QStringLiteral("pop_icon_alram_conference.png");
      c.markup = in.senderLine(in.senderName) +
                 Text("ST_NOTICE_RECEIVE_CONFERENCE_TALK3", u"대화방 대화가 도착했습니다.");
      return c;
    case TOAST_SIGN_IN:
      c.markup = QStringLiteral("<B>%1</B>%2").arg(in.senderName, Text("ST_LOGIN_NOTIFY_MESSAGE2", u"님이 로그인했습니다"));
      return c;
    case TOAST_ALARM:
      c.spoken = QStringLiteral(u"알림 : %1").arg(in.text);
      return c;
    case TOAST_CALL_MISSED:
      c.picture = QStringLiteral("img_profile50_call3.png");
      return c;
    default:
      break;
  }
  // Call kinds must be tested before flagged ones: 20, 21 and 22 also carry bit 0x10 (20 is 0x14),
  // and in the other order they would get the sender-and-message markup and lose the call picture.
  if (IsCallPictureKind(in.kind)) {
    c.picture = QStringLiteral("img_profile50_call.png");
  } else if (IsFlaggedToastKind(in.kind)) {
    c.markup = QStringLiteral("<B>%1\n</B>%2").arg(in.senderName, CleanNoticeMessage(in.text));
  }
  return c;
}

}  // namespace

NoticeContent BuildNoticeContent(const NoticeContentInput& input) {
  // Any generation other than 2 is treated as the first.
  return input.generation == 2 ? SecondGeneration(input) : FirstGeneration(input);
}

CString CleanNoticeMessage(const CString& text) {
  // A font prefix ends the clean-up: what follows it is returned as it stands, and the attachment
  // test applies to texts that begin with "ATTACH" themselves.
  if (text.startsWith(QLatin1String("<FONT"))) return DropThrough(text, "<FONT", ">");
  if (!text.startsWith(QLatin1String("ATTACH"))) return text;
  return IsImageFile(text, false) ? QStringLiteral(u"사진이 도착했습니다.") : QStringLiteral(u"첨부파일이 도착했습니다.");
}

// The font prefix has to go first, since the quote is recognised only at the start: "<FONT
// x><REPLY y!#%>ok" becomes "<REPLY y!#%>ok" and then "ok".
CString StripNoticePrefixes(const CString& text) { return DropThrough(DropThrough(text, "<FONT", ">"), "<REPLY", "!#%>"); }

CString BuildSenderLine(const CString& name, int clientWidth,
                        const std::function<int(const CString& text, bool bold)>& measure) {
  const CString from = Text("ST_FROM", u"님으로부터");
  // With a 280-pixel toast and a suffix 60 pixels wide, 280 - 100 - 60 - 2 leaves 118 pixels for
  // the name, which is measured in bold because it is drawn between <B> tags.
  const int room = clientWidth - 100 - measure(from, false) - 2;
  CString shown = name;
  if (measure(name, true) >= room) {
    qsizetype taken = 0;
    while (taken < name.size() && measure(name.left(taken), true) < room) ++taken;
    // The loop stops at the first prefix that reaches the room, so one character less is the
    // longest that fits; the dots themselves are not measured. With no room at all taken is 0, and
    // the clamp matters because left() with a negative length returns the whole string.
    shown = name.left(std::max<qsizetype>(taken - 1, 0)) + QStringLiteral("..");
  }
  return QStringLiteral("<B>") + shown + QStringLiteral("</B>") + from + QStringLiteral("\n");
}

CString AlarmCountText(int count) {
  return QStringLiteral(u"[COUNT] 건의 알림이 있습니다.").replace(QStringLiteral("[COUNT]"), QString::number(count));
}

CString MissedCallCountText(int count) {
  return QStringLiteral(u"[COUNT] 건의 부재중 알림이 있습니다.").replace(QStringLiteral("[COUNT]"), QString::number(count));
}
