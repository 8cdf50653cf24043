#pragma once
// The meeting rooms of the reservation server behind the one-shot channel, from the
// data folder (read at each request, so a test may change the file between them):
//   DIR/meeting_rooms.json {"rooms": [{"id", "location", "name", "projector" (bool),
//                          "capacity" (number), "note", "bookable" (bool), "reason",
//                          "closed": [first, last day offset from today]}]}
//   DIR/meeting_reservations.json {"reservations": [{"id", "room", "start", "end",
//                          "repeat" 0 once / 1 Monday to Friday / 2 the "weekdays" bits
//                          (Monday 1 ... Saturday 32), "options", "subject",
//                          "organizers", "registrant", "attendees" (persons "id\name"
//                          joined by ","), "kind", "kind_text"}]}
//   A start or end is a twelve-digit key or "+N hhmm" / "-N hhmm": N days from today
//   (the first start, the last end). The file is saved whole, keys resolved, after
//   each change, with "last_id": the highest booking number ever handed out.
// "ConferenceResource\t<day>\t<user>" answers one line per room in file order,
// "ConferenceResource\t<id>\t<location>\t<name>\t<projector Y/N>\t<capacity>\t<note>
// \t<bookable Y/N>\t<reason>", then "OK"; with another field count "ERROR".
// "ConferenceStatus\t<room>\t<user>": a bookable room's bookings whose last day is
// today or later, by start; a closed room one line of its closure, today 0700 to
// 2000. Each line has 17 fields after the reply word: room, location, room name,
// start (the first; "|31" for repeat 1, "|<bits>" for repeat 2), end (the last),
// room note, bookable, closure "<from>~<to>", reason, subject, organizers,
// registrant, attendees, kind, kind text, options, id.
// "ConferenceDaily\t<room or %ALL%>\t<day>\t<user>": the room's (every room's in file
// order) bookings with a day on that day, by start, or a closed room's closure line
// for that day (0700 to 2000) while the day lies in its closure. A booking's days:
// repeat 0 its first day, 1 Monday to Friday of its period, 2 the days of its bits.
// "ReserveCancel\t<id>\t<user>": "ResponseReserveCancel\tY" for its organizer or
// registrant (the booking goes), "N\t취소 권한이 없습니다." for others,
// "N\t없는 예약입니다." for an unknown id.
// A command's trailing form feed is dropped before its fields are read.
// "ConferenceCheckTime\t<room>\t<first day>\t<last day>\t<hhmm>\t<hhmm>\t<repeat>,\t<bits>":
// "ResponseConferenceCheckTime\tY" when no booking of the room has a day in common and
// overlapping times (each starts before the other ends), "N" on a clash.
// "ReserveConference" (12 fields: room, first day ("|<bits>" for repeat 2), last day,
// both times, repeat, options, subject, organizers, registrant, attendees, kind with
// its text after the digits) stores the booking as RSV<next number> unless it clashes
// (numbers only grow: a cancelled booking's id is never handed out again);
// "ReserveEdit" (14, the 13th empty, the 14th the id) changes it for its organizer or
// registrant, never clashing with itself. Both answer "Response<word>\tY", "N" on a
// clash, "N\t예약 불가능한 회의실입니다." for an unknown or closed room,
// "N\t반복할 요일을 선택해주세요." for a weekly repeat without a weekday, and
// "E\t요청이 올바르지 않습니다." then "ERROR" for a malformed command.
// "MyConference\t<user>\t<day>[\t<last day>]": the bookings naming the user (an
// item's id before its "\", cut at "@^^@", among the organizers, the registrant or
// the attendees) whose period meets the days, by start, 13 fields each: room,
// location, room name, start ("|<bits>" for repeat 2, "|0" otherwise), end, options,
// subject, organizers, registrant, attendees, kind, kind text, id.
// "ConferenceSearch\t<user>\t<text>": the bookings whose last day is today or later
// and whose subject, location, room name or a person's name holds the text exactly,
// by start, 11 fields each: room, location, room name, start, end, subject,
// organizers, registrant, attendees, kind, kind text.
#include <QString>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

class CMeetingRoomService {
 public:
  explicit CMeetingRoomService(const QString& dataDir) : dataDir_(dataDir) {}
  // True when the word is one of the commands answered here; `lines` then holds the
  // whole answer, its end line included.
  bool Answer(const std::vector<std::string>& fields, std::vector<std::string>& lines) const;

 private:
  void AnswerResources(std::vector<std::string>& lines) const;
  void AnswerStatus(const std::string& roomId, std::vector<std::string>& lines) const;
  void AnswerDaily(const std::string& roomId, const std::string& day, std::vector<std::string>& lines) const;
  void AnswerCancel(const std::string& id, const std::string& userId, std::vector<std::string>& lines) const;
  void AnswerCheckTime(const std::vector<std::string>& fields, std::vector<std::string>& lines) const;
  void AnswerReserve(const std::vector<std::string>& fields, std::vector<std::string>& lines) const;
  void AnswerMine(const std::string& userId, const std::string& firstDay, const std::string& lastDay,
                  std::vector<std::string>& lines) const;
  void AnswerSearch(const std::string& text, std::vector<std::string>& lines) const;

  QString dataDir_;
  mutable std::mutex lock_;  // the reservations file: read, changed and saved whole
};

}  // namespace devserver
