// The note records the client sends: notes, reserved notes, the recall of an unread
// note, read and delete records that keep the user's other devices in step, and the
// unread counters for the phones.
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "net/command_text.h"
#include "net/outgoing_note.h"
#include "net/processor.h"
#include "net/record_toast_closers.h"
#include "net/session_config_values.h"

namespace {

constexpr int kNoteToast = 1;
constexpr int kAlarmToast = 3;


CString FiveLines(const CString& first, const CString& second, const CString& third, const CString& fourth,
                  const CString& fifth) {
  return first + "\n" + second + "\n" + third + "\n" + fourth + "\n" + fifth;
}

// "[WORD]\tfield 1\town id\tname position\tdepartment\tfield 5\tline 1\n\n\n\n".
CString StatusRecord(const CString& word, const CString& first, const CString& fifth, const CString& line1,
                     const CString& nameAndPosition) {
  return word + "\t" + first + "\t" + GetMyUserId() + "\t" + nameAndPosition + "\t" + GetMyDeptName() + "\t" + fifth +
         "\t" + FiveLines(line1, CString(), CString(), CString(), CString());
}

CString NameSpacePosition() { return GetMyName() + " " + GetMyPosition(); }

// One toast is closed and waited for; all of a kind are asked to close.
void CloseFirstToast(int kind, const CString& key) {
  const RecordToastClosers closers = GetRecordToastClosers();
  if (closers.closeFirst) closers.closeFirst(kind, key);
}

void CloseAllToasts(int kind) {
  const RecordToastClosers closers = GetRecordToastClosers();
  if (closers.closeAll) closers.closeAll(kind);
}

// A mark the receiver reads only at the front of its field.
CString WithLeadingMark(const CString& text, const char* mark) {
  return text.startsWith(mark) ? text : mark + text;
}

}  // namespace

void CProcessor::SendMessageFromPc(const OutgoingNote& note) {
  const CString body = TabsToBlanksNoFormFeeds(note.body);
  CString subject = note.subject;
  subject.replace(QChar('\t'), QChar(' '));
  if (note.important) subject = WithLeadingMark(subject, "[E]");
  const CString receivers = note.hideReceivers ? WithLeadingMark(note.receivers, "[H]") : note.receivers;
  CString fullBody = body;
  if (!note.richText.isEmpty()) {
    CString rich = note.richText;
    rich.replace("\\tab", "{tab}");
    fullBody = body + "{RTF}" + rich;
  }
  CString senderName = GetMyName();
  if (IsSite11Edition()) senderName += "#" + GetMyPosition() + "^";

  CString command = note.reserved ? "RESERVED_MESSAGEFROMPC\t" + note.reservedTime + "\t" : CString("MESSAGEFROMPC\t");
  command += note.deliveryIds + "\t" + GetMyUserId() + "\t" + senderName + " " + GetMyPosition() + "\t" +
             GetMyDeptName() + "\t" + subject + "\t" +
             FiveLines(note.noteId, note.pictureName, note.attachments, receivers, body) + "\t" +
             FiveLines(note.noteId, note.pictureName, note.attachments, receivers, fullBody);
  if (Switches().useMobile.load() != 0 &&
      ReadIniCached("MESSAGE", "USE_SEND_MESSAGE_TO_MOBILE", "Client.ini", "N") == "Y") {
    command += note.toMobile ? "\tY" : "\tN";
  }
  SendString(command);
}

void CProcessor::SendCollectUnread(const CString& noteId, const CString& receivers, const CString& noteTime) {
  SendString("MESSAGEFROMPC\t" + receivers + "\t" + GetMyUserId() + "\t" + GetMyName() + " " + GetMyPosition() + "\t" +
             GetMyDeptName() + "\t" + noteId + "\t" + noteTime + "\t[COLOECT_UNREAD]");
}

void CProcessor::SendMessageRead(const CString& deliveryIds, const CString& noteId) {
  if (!IsSite11Edition()) CloseFirstToast(kNoteToast, noteId);
  const CString nameAndPosition = IsSite11Edition() ? GetMyName() + "#" + GetMyPosition() : NameSpacePosition();
  SendString(StatusRecord("MESSAGE_READ", deliveryIds, CString(), noteId, nameAndPosition));
}

void CProcessor::SendDeleteMessage(const CString& userId, const CString& noteId) {
  CloseFirstToast(kNoteToast, noteId);
  SendString(StatusRecord("[DELETE_MESSAGE]", userId, noteId, noteId, NameSpacePosition()));
}

void CProcessor::SendDeleteAllMessages(const CString& userId, const CString& value) {
  CloseAllToasts(kNoteToast);
  SendString(StatusRecord("[DELETE_MESSAGE_ALL]", userId, CString(), value, NameSpacePosition()));
}

void CProcessor::SendDeleteAlarm(const CString&, const CString& alarmId) {
  CloseFirstToast(kAlarmToast, alarmId);
  SendString(StatusRecord("[DELETE_ALARM]", GetMyUserId(), alarmId, alarmId, NameSpacePosition()));
}

void CProcessor::SendDeleteAllAlarms(const CString&, const CString& value) {
  CloseAllToasts(kAlarmToast);
  SendString(StatusRecord("[DELETE_ALARM_ALL]", GetMyUserId(), CString(), value, NameSpacePosition()));
}

void CProcessor::SendAlarmRead(const CString&, const CString& alarmId) {
  if (!IsMobilePushCountOn()) return;
  CloseFirstToast(kAlarmToast, alarmId);
  SendString(StatusRecord("[ALARM_READ]", GetMyUserId(), CString(), alarmId, NameSpacePosition()));
}

void CProcessor::RequestBadgeCount(const CString& count) {
  if (IsMobilePushCountOn()) SendString("BADGE_COUNT\t" + GetMyUserId() + "\t" + count);
}

void CProcessor::RequestBadgeTotalCount(const CString& count) {
  if (IsMobilePushCountOn()) SendString("BADGE_TOTAL_COUNT\t" + GetMyUserId() + "\t" + count);
}
