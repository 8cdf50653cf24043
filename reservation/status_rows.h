#pragma once
// The rows of the reservation grids: the bookings of one room on one day in 19 text
// cells. Room cells come from the first line that made the row; booking cells hold
// one element per booking of the day (element k of each belongs to block k), joined
// by the cell's separator. A repeating booking (its first and last day differ) is
// expanded into the days of its weekday mask ("31", Monday to Friday, when none);
// one with a first or last day that is no date, or a last day before its first,
// adds nothing, and an expansion walks at most 3,660 days. Rows come out in date
// order once the batch is sorted.
//
// Also the hour axis of the grids (7:00 to 20:00) and the record a list hands a
// booking in.
#include <unordered_map>
#include <vector>

#include "platform/win_types.h"

enum StatusCell {
  kStatusRoomId = 0,
  kStatusLocation = 1,
  kStatusRoomName = 2,
  kStatusStart = 3,
  kStatusEnd = 4,
  kStatusRoomNote = 5,
  kStatusBookable = 6,
  kStatusClosure = 7,
  kStatusReason = 8,
  kStatusSubject = 9,
  kStatusOrganizers = 10,
  kStatusRegistrant = 11,
  kStatusAttendees = 12,
  kStatusKind = 13,
  kStatusKindText = 14,
  kStatusTooltip = 15,
  kStatusOptions = 16,
  kStatusReservationId = 17,
  kStatusOriginalTimes = 18,
  kStatusCellCount = 19,
};

inline constexpr int kGridFirstHour = 7;
inline constexpr int kGridHourCount = 14;  // 13 one-hour columns, 7:00 to 20:00
inline constexpr int kMaxRepeatDays = 3660;

// The separator between the elements of a cell ("" for the room cells).
const CString& StatusCellSeparator(int cell);
// Element k of a multi-value cell; past the last element the whole cell.
CString StatusCellElement(const CStringArray& row, int cell, int k);

class StatusRowTable {
 public:
  // The 18 texts of a reply line as the grid takes them: room id, location, room
  // name, start ("|mask" for a repeating one), end, room note, bookable, closure,
  // reason, subject, organizers, registrant, attendees, kind, kind text, tooltip,
  // options, reservation id.
  void AddReservation(const CStringArray& texts);
  // One stable sort of the batch by the rows' start cells.
  void SortByDate();
  const std::vector<CStringArray>& Rows() const { return rows_; }

 private:
  void Merge(const CStringArray& texts, const CString& start, const CString& end, const CString& originalTimes);
  std::vector<CStringArray> rows_;
  std::unordered_map<CString, std::size_t> rowOfRoomDay_;  // room id, tab, day -> its row
};

// The day grid's rows: one per room in the order of their first lines. A repeating
// booking counts when the shown day lies in its period and, with a mask, on one of
// its weekdays; its cells keep its first start (without the mask) and last end.
class DailyRowTable {
 public:
  explicit DailyRowTable(const CString& shownDay) : shownDay_(shownDay) {}
  void AddReservation(const CStringArray& texts);
  const std::vector<CStringArray>& Rows() const { return rows_; }

 private:
  CString shownDay_;
  std::vector<CStringArray> rows_;
};
// Whether the day (yyyymmdd) has its bit in the weekday mask (Monday bit 0 to
// Saturday bit 5; Sunday never).
bool IsWeekdayInMask(const CString& day, int mask);
// Whether a room is occupied at the time key now: a one-day booking running then,
// or a repeating one whose days include today and whose times of day hold now.
bool IsRoomOccupiedAt(const CStringArray& row, const CString& now);

// The hour and minute of a time key (0 when the key is too short for them).
int GetTimeKeyHour(const CString& key);
int GetTimeKeyMinute(const CString& key);
// The key's x on the axis for hour width w: a key of a later day than the reference
// day (when given) stands at 20:00, one of an earlier day at 0. A minute that is not
// 0 adds a pixel.
int TimeToX(const CString& key, int hourWidth, const CString& referenceDay);
// The now line's x: the hour and minute held to 7:00-20:00.
int NowLineX(int hour, int minute, int hourWidth, int gridLeft);

// The 14 texts a list hands the reservation window for a booking, filled by mask.
struct RESERVE_CONF_PARAM {
  CString roomId, location, roomName, subject, meetingKind, meetingKindText, organizers, registrant, attendees,
      options, reservationId, start, end, originalTimes;
};
inline constexpr int kReserveParamWhole = 0x3FFF;
inline constexpr int kReserveParamRoom = 0x7;
// From booking k of the row (a negative k leaves it empty).
RESERVE_CONF_PARAM FillReserveParam(const CStringArray& row, int k, int mask);
