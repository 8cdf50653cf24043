#pragma once
// What the reservation form sends and how it reads the answers, apart from any
// window so each rule can be checked on plain values:
//   the time check "ConferenceCheckTime\t<room>\t<first day>\t<last day>\t<hhmm>\t
//   <hhmm>\t<repeat>,\t<weekday bits>" (the bits go whatever the repeat kind);
//   the booking "ReserveConference\t" or, for a change, "ReserveEdit\t" with the
//   room, the first day ("|<bits>" for a weekly repeat), the last day, both times,
//   the repeat kind, the reminder bits, the subject, the organizer, the registrant,
//   the attendees and the kind (6 with its typed text), ending "\f" or, for a
//   change, "\t\t<id>\f".
// Persons go as "id\name"; the boxes' names with "/", ",", "\" and "&" as their
// tokens, one's own name as it is. A TAB, form feed or line end typed or pasted in
// the subject or the kind text goes as a blank: it would shift the fields.
#include "platform/win_types.h"

struct ReserveFormValues {
  CString roomId;
  CString bookable;  // the chosen room's flag: "Y" bookable
  CString roomText;  // what the room box shows
  CString startDate, endDate;  // eight digits each
  CString startTime, endTime;  // four digits each
  int repeatKind = 0;          // 0 the day, 1 daily, 2 weekly
  int weekdayBits = 0;         // Monday 1 ... Friday 16
  int reminderBits = 0;        // 10 minutes 1, 30 minutes 2, an hour 4, a day 8
  CString subject;
  int meetingKind = 0;  // 0-6, 6 typed by the user
  CString kindText;
  CStringArray organizerIds, organizerNames, attendeeIds, attendeeNames;
  CString myId, myName;
  int mode = 0;  // 1 changes the booking reservationId
  CString reservationId;
  bool timeChecked = false;
};

inline constexpr int kTypedMeetingKind = 6;
inline const char16_t kNoRoomText[] = u"회의실 선택";
inline const char16_t kNoRoomId[] = u"%ALL%";
inline const char16_t kUnreachableText[] = u"서버와 연결이 원활하지 않습니다.\n잠시 후 시도해주세요.";

CString BuildCheckTimeCommand(const ReserveFormValues& values);
CString BuildReserveCommand(const ReserveFormValues& values);
// The text of the first check a booking fails (nothing is sent then), or empty.
CString FirstSubmitRefusal(const ReserveFormValues& values);
// Whether the time check may be asked (a room is chosen).
bool CanCheckTime(const ReserveFormValues& values);

// What an answer's first line means: the text to show and, for the time check, the
// time-checked flag after it (-1 leaves it).
struct ReserveAnswer {
  CString text;
  int timeChecked = -1;
};
ReserveAnswer ReadCheckTimeAnswer(const CString& firstLine);
ReserveAnswer ReadReserveAnswer(const CString& firstLine);
