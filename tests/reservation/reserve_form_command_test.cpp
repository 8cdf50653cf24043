// The reservation form's commands and answers on plain values: the exact texts of
// the time check and the booking for each kind of form, the order of the refusals,
// and what each answer line shows.
#include <gtest/gtest.h>

#include "reservation/reserve_form_command.h"

namespace {

// The starting form passes every check, so a case needs to change only the fields it is about. It
// is returned by value, and no case sees the changes of another.
ReserveFormValues WeeklyForm() {
  ReserveFormValues v;
  v.roomId = "R302";
  v.bookable = "Y";
  v.roomText = QStringLiteral(u"소회의실");
  v.startDate = "20240304";
  v.endDate = "20240329";
  v.startTime = "1500";
  v.endTime = "1600";
  v.repeatKind = 2;
  // 5 is 1 + 4, Monday and Wednesday. The weekly booking carries it behind the start date, as
  // 20240304|5, while the time check sends it as a last field of its own.
  v.weekdayBits = 5;
  v.reminderBits = 3;
  v.subject = QStringLiteral(u"주간 회의");
  v.meetingKind = 1;
  v.organizerIds = {"leesy"};
  v.organizerNames = {QStringLiteral(u"이선영 과장")};
  v.attendeeIds = {"kimms", "parkjh"};
  // The comma inside the second name would clash with the comma that joins the attendees, so the
  // booking is expected to carry it as {COMMA}.
  v.attendeeNames = {QStringLiteral(u"김민수 대리"), QStringLiteral(u"박, 정훈")};
  v.myId = "kimms";
  // This comma is expected unchanged in the command: the field holds one person, and no comma
  // separates anything there.
  v.myName = QStringLiteral(u"김,민수");
  // Without a passed time check FirstSubmitRefusal stops at that refusal, and the cases for
  // subject, organizer and attendees would not reach theirs.
  v.timeChecked = true;
  return v;
}

// The stretch between subject and meeting kind, with the TAB at both ends: organizer, the user,
// then the attendees, each as id\name. No case changes a person, so all bookings share it.
const QString kPersons = QStringLiteral(u"\tleesy\\이선영 과장\tkimms\\김,민수\tkimms\\김민수 대리,parkjh\\박{COMMA} 정훈\t");

TEST(ReserveFormCommandTest, CommandsCarryEachFormExactly) {
  struct Case {
    const char* name;
    void (*change)(ReserveFormValues&);
    QString booking;
    QString check;
  };
  const Case cases[] = {
      {"weekly Monday and Wednesday", [](ReserveFormValues&) {},
       QStringLiteral(u"ReserveConference\tR302\t20240304|5\t20240329\t1500\t1600\t2\t3\t주간 회의") + kPersons + "1\f",
       "ConferenceCheckTime\tR302\t20240304\t20240329\t1500\t1600\t2,\t5"},
      {"daily keeps the bits in the check only", [](ReserveFormValues& v) { v.repeatKind = 1; },
       QStringLiteral(u"ReserveConference\tR302\t20240304\t20240329\t1500\t1600\t1\t3\t주간 회의") + kPersons + "1\f",
       "ConferenceCheckTime\tR302\t20240304\t20240329\t1500\t1600\t1,\t5"},
      {"no reminder, the typed kind, a pasted TAB",
       [](ReserveFormValues& v) {
         v.repeatKind = 0;
         v.weekdayBits = 0;
         // One day only, with repeat kind 0 and no bits: the start date then has no | part, and
         // the check ends in "0,", TAB, "0".
         v.endDate = v.startDate;
         v.reminderBits = 0;
         // With kind 6 the typed text follows the digit directly, without a TAB between them.
         v.meetingKind = 6;
         v.kindText = QStringLiteral(u"워크\t숍");
         // Each control character turns into one space: the TAB gives the one between the words,
         // CR and LF give the two at the end. A raw TAB would add a field and shift those after
         // it.
         v.subject = QStringLiteral(u"주간\t회의\r\n");
       },
       QStringLiteral(u"ReserveConference\tR302\t20240304\t20240304\t1500\t1600\t0\t0\t주간 회의  ") + kPersons +
           QStringLiteral(u"6워크 숍\f"),
       "ConferenceCheckTime\tR302\t20240304\t20240304\t1500\t1600\t0,\t0"},
      {"a change ends with its id",
       [](ReserveFormValues& v) {
         // Mode 1 changes the command word to ReserveEdit and adds an empty field and the
         // reservation id before the closing form feed. The time check stays the same as for a new
         // booking.
         v.mode = 1;
         v.reservationId = "RSV7";
         v.meetingKind = 0;
       },
       QStringLiteral(u"ReserveEdit\tR302\t20240304|5\t20240329\t1500\t1600\t2\t3\t주간 회의") + kPersons +
           "0\t\tRSV7\f",
       "ConferenceCheckTime\tR302\t20240304\t20240329\t1500\t1600\t2,\t5"},
  };
  for (const Case& c : cases) {
    ReserveFormValues v = WeeklyForm();
    c.change(v);
    EXPECT_EQ(BuildReserveCommand(v), c.booking) << c.name;
    EXPECT_EQ(BuildCheckTimeCommand(v), c.check) << c.name;
  }
}

TEST(ReserveFormCommandTest, RefusalsComeInOrder) {
  struct Case {
    void (*change)(ReserveFormValues&);
    const char16_t* refusal;
  };
  // Several cases break two rules at once, and the earlier one must answer: with equal times and
  // no subject the time is refused, not the subject. The untouched form gives the empty text,
  // which means nothing is refused.
  const Case cases[] = {
      {[](ReserveFormValues& v) { v = ReserveFormValues(); }, u"예약 불가능한 회의실입니다."},
      {[](ReserveFormValues& v) { v.bookable = "N"; }, u"예약 불가능한 회의실입니다."},
      {[](ReserveFormValues& v) { v.roomText = QString::fromUtf16(kNoRoomText); }, u"회의실을 선택해주세요."},
      {[](ReserveFormValues& v) { v.endTime = v.startTime; v.subject.clear(); }, u"예약시간이 올바르지 않습니다."},
      {[](ReserveFormValues& v) { v.timeChecked = false; v.subject.clear(); }, u"예약시간 가능여부를 체크해주세요."},
      {[](ReserveFormValues& v) { v.subject.clear(); v.organizerIds.clear(); }, u"회의주제를 입력해주세요."},
      {[](ReserveFormValues& v) { v.organizerIds.clear(); v.attendeeIds.clear(); }, u"주관자를 지정해주세요."},
      {[](ReserveFormValues& v) { v.attendeeIds.clear(); }, u"참석자를 지정해주세요."},
      {[](ReserveFormValues&) {}, u""},
  };
  for (const Case& c : cases) {
    ReserveFormValues v = WeeklyForm();
    c.change(v);
    EXPECT_EQ(FirstSubmitRefusal(v), QString::fromUtf16(c.refusal));
  }
  ReserveFormValues none = WeeklyForm();
  // Only the room id differs from the form that may be checked, so the id alone decides here.
  none.roomId = QString::fromUtf16(kNoRoomId);
  EXPECT_FALSE(CanCheckTime(none));
  EXPECT_TRUE(CanCheckTime(WeeklyForm()));
}

TEST(ReserveFormCommandTest, AnswersShowTheServersTextOrTheDefault) {
  struct Case {
    const char* line;
    const char16_t* checkText;
    // 1 is a free room and 0 a refusal, an unknown letter such as X included. -1 stands for a line
    // that answers no time check: another reply word, or the right word with no field after it.
    int checked;
    const char16_t* reserveText;
  };
  const Case check[] = {
      {"ResponseConferenceCheckTime\tY", u"예약 가능한 회의실입니다.", 1, nullptr},
      {"ResponseConferenceCheckTime\tY\t좋습니다", u"좋습니다", 1, nullptr},
      {"ResponseConferenceCheckTime\tN", u"이미 예약된 회의실입니다.", 0, nullptr},
      {"ResponseConferenceCheckTime\tE\t요청이 올바르지 않습니다.", u"요청이 올바르지 않습니다.", 0, nullptr},
      {"ResponseConferenceCheckTime\tX", u"잠시 후 다시 시도해주세요.", 0, nullptr},
      {"ResponseConferenceCheckTime", u"잠시 후 다시 시도해주세요.", -1, nullptr},
      {"ResponseReserveConference\tY", u"잠시 후 다시 시도해주세요.", -1, nullptr},
      {"ERROR", u"잠시 후 다시 시도해주세요.", -1, nullptr},
  };
  for (const Case& c : check) {
    const ReserveAnswer answer = ReadCheckTimeAnswer(QString::fromUtf8(c.line));
    EXPECT_EQ(answer.text, QString::fromUtf16(c.checkText)) << c.line;
    EXPECT_EQ(answer.timeChecked, c.checked) << c.line;
  }
  // The reply word picks the default text, registered for a new booking and changed for an edit; a
  // text sent by the server replaces it. These rows leave checkText null, which is harmless
  // because the loop below reads only line and reserveText.
  const Case reserve[] = {
      {"ResponseReserveConference\tY", nullptr, 0, u"등록되었습니다."},
      {"ResponseReserveConference\tY\t등록 완료", nullptr, 0, u"등록 완료"},
      {"ResponseReserveConference\tN", nullptr, 0, u"이미 예약된 회의실입니다."},
      {"ResponseReserveEdit\tY", nullptr, 0, u"수정되었습니다."},
      {"ResponseReserveEdit\tN\t수정 권한이 없습니다.", nullptr, 0, u"수정 권한이 없습니다."},
      {"ResponseReserveEdit\t?", nullptr, 0, u"잠시 후 다시 시도해주세요."},
      {"ResponseConferenceCheckTime\tY", nullptr, 0, u"잠시 후 다시 시도해주세요."},
      {"OK", nullptr, 0, u"잠시 후 다시 시도해주세요."},
  };
  for (const Case& c : reserve) EXPECT_EQ(ReadReserveAnswer(QString::fromUtf8(c.line)).text, QString::fromUtf16(c.reserveText)) << c.line;
}

}  // namespace
