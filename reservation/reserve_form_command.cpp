/*
 * Builds the tab-separated commands of the reservation form and turns the first line of a reply
 * into a text and a flag. Nothing is kept between calls: all input comes in ReserveFormValues. The
 * builders check nothing, so CanCheckTime and FirstSubmitRefusal have to be asked before them. A
 * time check answered with "Y" yields 1, and a booking passes FirstSubmitRefusal only when the
 * values carry that result as timeChecked.
 */
#include "reservation/reserve_form_command.h"

#include "common/id_list.h"
#include "common/message_markup.h"

namespace {

// Each control character is replaced one for one, so a CR LF pair becomes two blanks and the
// length stays the same.
CString OneLine(const CString& text) {
  CString line = text;
  for (QChar& c : line) {
    if (c == u'\t' || c == u'\f' || c == u'\r' || c == u'\n') c = u' ';
  }
  return line;
}

// Only the name is escaped; the id goes in as it is and so must not contain a separator.
CString Person(const CString& id, const CString& name) {
  return id + u'\\' +
         EscapeReservedChars(name, ESCAPE_SLASH | ESCAPE_COMMA | ESCAPE_BACKSLASH | ESCAPE_AMPERSAND, true);
}

// The ids decide how many persons are sent: a missing name goes as empty and a surplus name is
// dropped. Ids a and b with the one name X give "a\X,b\".
CString Persons(const CStringArray& ids, const CStringArray& names) {
  CStringArray pairs;
  for (int i = 0; i < ids.size(); ++i) pairs << Person(ids[i], i < names.size() ? names[i] : CString());
  return pairs.join(u',');
}

CString Number(int value) { return QString::number(value); }

const char16_t kTryLater[] = u"잠시 후 다시 시도해주세요.";
const char16_t kTaken[] = u"이미 예약된 회의실입니다.";

// Answer 1 when the line has two answer fields, else the default.
CString ShownText(const CStringArray& answers, const CString& fallback) {
  return answers.size() >= 2 ? answers[1] : fallback;
}

}  // namespace

CString BuildCheckTimeCommand(const ReserveFormValues& v) {
  return QStringLiteral("ConferenceCheckTime\t") + v.roomId + u'\t' + v.startDate + u'\t' + v.endDate + u'\t' +
         v.startTime + u'\t' + v.endTime + u'\t' + Number(v.repeatKind) + QStringLiteral(",\t") +
         Number(v.weekdayBits);
}

CString BuildReserveCommand(const ReserveFormValues& v) {
  const bool edit = v.mode == 1;
  CString start = v.startDate;
  // A weekly booking on Monday and Wednesday has the bits 1 + 4 = 5 and so adds "|5" to its first
  // day.
  if (v.repeatKind == 2) start += u'|' + Number(v.weekdayBits);
  CString kind = Number(v.meetingKind);
  // The typed text follows the digit with nothing between them: "Demo" goes as "6Demo".
  if (v.meetingKind == kTypedMeetingKind) kind += OneLine(v.kindText);
  // Only the first organizer is sent. Without one the field is empty but keeps its tab, so the
  // fields after it stay in place.
  const CString organizer =
      v.organizerIds.isEmpty() ? CString() : Person(v.organizerIds[0], v.organizerNames.value(0));
  CString command = (edit ? QStringLiteral("ReserveEdit\t") : QStringLiteral("ReserveConference\t")) + v.roomId +
                    u'\t' + start + u'\t' + v.endDate + u'\t' + v.startTime + u'\t' + v.endTime + u'\t' +
                    Number(v.repeatKind) + u'\t' + Number(v.reminderBits) + u'\t' + OneLine(v.subject) + u'\t' +
                    organizer + u'\t' + v.myId + u'\\' + v.myName + u'\t' +
                    Persons(v.attendeeIds, v.attendeeNames) + u'\t' + kind;
  if (edit) command += QStringLiteral("\t\t") + v.reservationId;
  return command + u'\f';
}

bool CanCheckTime(const ReserveFormValues& v) { return !v.roomId.isEmpty() && v.roomId != QString::fromUtf16(kNoRoomId); }

// The first failed check decides the text, so the order of the lines is the order in which the
// user is told. The times are compared as text, which is right only while both have four digits:
// "0900" < "1000". Equal times are refused.
CString FirstSubmitRefusal(const ReserveFormValues& v) {
  if (v.bookable != QStringLiteral("Y")) return QStringLiteral(u"예약 불가능한 회의실입니다.");
  if (v.roomText == QString::fromUtf16(kNoRoomText)) return QStringLiteral(u"회의실을 선택해주세요.");
  if (!(v.startTime < v.endTime)) return QStringLiteral(u"예약시간이 올바르지 않습니다.");
  if (!v.timeChecked) return QStringLiteral(u"예약시간 가능여부를 체크해주세요.");
  if (v.subject.isEmpty()) return QStringLiteral(u"회의주제를 입력해주세요.");
  if (v.organizerIds.isEmpty()) return QStringLiteral(u"주관자를 지정해주세요.");
  if (v.attendeeIds.isEmpty()) return QStringLiteral(u"참석자를 지정해주세요.");
  return CString();
}

// A reply with another word or without fields gives -1 and leaves the flag alone; "Y" sets it, and
// any other first field clears it. A second field replaces the built-in text in each of these
// cases.
ReserveAnswer ReadCheckTimeAnswer(const CString& line) {
  CString word;
  CStringArray answers;
  SplitTabRecord(line, word, answers);
  const CString tryLater = QString::fromUtf16(kTryLater);
  if (word != QStringLiteral("ResponseConferenceCheckTime") || answers.isEmpty()) return {ShownText(answers, tryLater), -1};
  if (answers[0] == QStringLiteral("Y")) return {ShownText(answers, QStringLiteral(u"예약 가능한 회의실입니다.")), 1};
  if (answers[0] == QStringLiteral("N")) return {ShownText(answers, QString::fromUtf16(kTaken)), 0};
  return {ShownText(answers, tryLater), 0};
}

// The reply to a booking and the one to a change differ only in their word and in the default text
// for "Y". Every path returns -1, so this answer never alters the time-checked flag.
ReserveAnswer ReadReserveAnswer(const CString& line) {
  CString word;
  CStringArray answers;
  SplitTabRecord(line, word, answers);
  const CString tryLater = QString::fromUtf16(kTryLater);
  const bool booking = word == QStringLiteral("ResponseReserveConference");
  const bool change = word == QStringLiteral("ResponseReserveEdit");
  if ((!booking && !change) || answers.isEmpty()) return {ShownText(answers, tryLater), -1};
  if (answers[0] == QStringLiteral("Y"))
    return {ShownText(answers, booking ? QStringLiteral(u"등록되었습니다.") : QStringLiteral(u"수정되었습니다.")), -1};
  if (answers[0] == QStringLiteral("N")) return {ShownText(answers, QString::fromUtf16(kTaken)), -1};
  return {ShownText(answers, tryLater), -1};
}
