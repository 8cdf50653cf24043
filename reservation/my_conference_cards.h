#pragma once
// The cards of "내 회의": a "MyConference" reply line (13 fields: room, location, room
// name, start "yyyymmddhhmm|mask", end, options, subject, organizers, registrant,
// attendees, kind, kind text, id) becomes one card of 14 cells per day it shows in
// the chosen range: the 13 fields with the card's own start and end keys (the mask
// cut off) and, last, the start and end fields as received joined by "/".
//
// A booking whose start and end share month and day is one card. A repeating one
// (mask bit 0 Monday ... bit 6 Sunday, "0" Monday to Friday) gives, for today and
// tomorrow, one card on that day when the day lies in its period and on one of its
// weekdays; for this week and this month a card on each of its weekdays from its
// first day (never moved) up to the week's Saturday or the month's last day. The
// month's end is compared by year and month together, so a series that ended in an
// earlier year is not drawn on into this month.
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

enum MyConferenceRange { kMyToday = 0, kMyTomorrow = 1, kMyThisWeek = 2, kMyThisMonth = 3 };

enum MyConferenceCell {
  kMyRoomId = 0,
  kMyLocation = 1,
  kMyRoomName = 2,
  kMyStart = 3,
  kMyEnd = 4,
  kMyOptions = 5,
  kMySubject = 6,
  kMyOrganizers = 7,
  kMyRegistrant = 8,
  kMyAttendees = 9,
  kMyKind = 10,
  kMyKindText = 11,
  kMyReservationId = 12,
  kMyOriginalTimes = 13,
  kMyCellCount = 14,
};

// The cards of one reply line for the range at the clock's time; none for a start
// without "|".
std::vector<CStringArray> MyConferenceCards(const CStringArray& fields, int range, std::int64_t now);
// The days (yyyymmdd) of a repeating booking from the first start key to the last end
// key whose weekdays the mask holds, capped by the week or month of `now`.
CStringArray ExpandRepeatDates(const CString& first, const CString& last, const CString& mask, int range,
                               std::int64_t now);
// "2024.03.05 (화)  09:00 ~ 10:30".
CString CardDateLine(const CString& start, const CString& end);
// "[kind] " for kinds 0 ... n - 2, "[free text] " for the last kind with a text, else
// empty (also for a kind outside the list).
CString MeetingKindLabel(const CString& kind, const CString& kindText, const CStringArray& kinds);
// The names of a person list ("id\name" items joined by ","), joined by ",".
CString PersonNames(const CString& persons);
