/*
 * Answers meeting room commands, already split into fields, from two JSON files in the data
 * directory: one with the rooms, one with the bookings. Answer picks a method by the first field,
 * and that method fills the reply lines, which end in "OK" or "ERROR". The files are read anew for
 * each command, so edits made by hand show at once. Booking times are text keys, a day of eight
 * digits and a time of four, which may also be written relative to today; they go through
 * ResolveKey before they are compared. Booking and cancelling read, change and rewrite the
 * bookings file under one hold of lock_.
 */
#include "tools/devserver/meeting_room_service.h"

#include <json/json.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <algorithm>

#include "tools/devserver/json_file.h"

namespace devserver {

namespace {

// Tabs and line ends would cut a reply line: they become blanks.
std::string Field(const Json::Value& value) {
  // Numbers are cut to whole ones; a missing member gives an empty field, so the reply keeps its
  // column count.
  std::string text = value.isString() ? value.asString() : value.isNumeric() ? std::to_string(value.asInt()) : "";
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r' || c == '\f') c = ' ';
  }
  return text;
}

// Takes a JSON boolean or text, where any text but "Y" means no. The fallback covers a missing
// member or another type.
std::string YesNo(const Json::Value& value, bool fallback) {
  const bool yes = value.isBool() ? value.asBool() : value.isString() ? value.asString() == "Y" : fallback;
  return yes ? "Y" : "N";
}

QDate Today() { return QDate::currentDate(); }

// Year, month, day in fixed width: comparing two keys as text orders them by date.
std::string DayKey(const QDate& day) { return day.toString("yyyyMMdd").toStdString(); }

// "+N hhmm" / "-N hhmm" from today, else the key as written.
std::string ResolveKey(const std::string& text) {
  // With today the 10th, "+3 0900" gives the day key of the 13th followed by "0900". Text without
  // a sign, without a blank or without a number before the blank is returned unchanged.
  if (text.empty() || (text[0] != '+' && text[0] != '-')) return text;
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) return text;
  int days = 0;
  try {
    days = std::stoi(text.substr(0, blank));
  } catch (...) {
    return text;
  }
  return DayKey(Today().addDays(days)) + text.substr(blank + 1);
}

// Reads only the first eight characters, so a plain day and a full key both work. A relative key
// must be resolved first, or the date is invalid.
QDate DayOf(const std::string& key) { return QDate::fromString(QString::fromStdString(key.substr(0, 8)), "yyyyMMdd"); }

// A missing or unreadable file, or a member that is no list, gives an empty list, so callers
// simply loop over nothing.
Json::Value ReadList(const QString& path, const char* member) {
  Json::Value root;
  if (!QFile::exists(path) || !ReadJsonFile(path, root, nullptr) || !root[member].isArray()) return Json::Value(Json::arrayValue);
  return root[member];
}

// The result points into `rooms`, which must outlive it; null when no room has the id.
const Json::Value* FindRoom(const Json::Value& rooms, const std::string& id) {
  for (const Json::Value& room : rooms) {
    if (room.isObject() && room["id"].asString() == id) return &room;
  }
  return nullptr;
}

// Adds the weekday mask of a repeating booking, Monday being the lowest bit. Repeat 1 means Monday
// to Friday, 1+2+4+8+16 = 31; repeat 2 uses the booking's own mask, where 5 means Monday and
// Wednesday. The start is taken as it stands, so callers resolve it first.
std::string StartField(const Json::Value& booking) {
  const std::string start = booking["start"].asString();
  switch (booking["repeat"].asInt()) {
    case 1: return start + "|31";
    case 2: return start + "|" + std::to_string(booking["weekdays"].asInt());
    default: return start;
  }
}

// "closed" holds two day offsets from today, the first and the last closed day. [0, 3] runs from
// today 0000 to 2359 three days on; without a proper pair both ends fall on today.
std::string ClosureEnd(const Json::Value& room, int index, const char* time) {
  const Json::Value& closed = room["closed"];
  const int offset = closed.isArray() && closed.size() == 2 ? closed[index].asInt() : 0;
  return DayKey(Today().addDays(offset)) + time;
}

// Builds one reply line of fixed columns. A null booking is allowed and leaves the booking columns
// empty, which is how a closed room is reported. The closure period is filled only for a room that
// cannot be booked.
std::string StatusLine(const Json::Value& room, const std::string& start, const std::string& end,
                       const Json::Value& booking) {
  const bool bookable = YesNo(room["bookable"], true) == "Y";
  const std::string closure = bookable ? std::string() : ClosureEnd(room, 0, "0000") + "~" + ClosureEnd(room, 1, "2359");
  return "ConferenceStatus\t" + Field(room["id"]) + "\t" + Field(room["location"]) + "\t" + Field(room["name"]) +
         "\t" + start + "\t" + end + "\t" + Field(room["note"]) + "\t" + (bookable ? "Y" : "N") + "\t" + closure +
         "\t" + Field(room["reason"]) + "\t" + Field(booking["subject"]) + "\t" + Field(booking["organizers"]) +
         "\t" + Field(booking["registrant"]) + "\t" + Field(booking["attendees"]) + "\t" + Field(booking["kind"]) +
         "\t" + Field(booking["kind_text"]) + "\t" + Field(booking["options"]) + "\t" + Field(booking["id"]);
}

// The items of a person list ("id\name" joined by ",").
std::vector<std::string> PersonItems(const std::string& persons) {
  std::vector<std::string> items;
  std::size_t from = 0;
  // The "<=" lets the last item through and gives an empty text one empty item; after the last
  // item `from` is size + 1, which ends the loop.
  while (from <= persons.size()) {
    const std::size_t comma = std::min(persons.find(',', from), persons.size());
    items.push_back(persons.substr(from, comma - from));
    from = comma + 1;
  }
  return items;
}

// An item's user id: the part before its "\", cut at the "@^^@" marker.
std::string PersonId(const std::string& item) {
  // find gives npos when a mark is absent, and substr then keeps the whole text: "u1\Kim" and
  // "u1@^^@x\Kim" both give "u1".
  const std::string id = item.substr(0, item.find('\\'));
  return id.substr(0, id.find("@^^@"));
}

// Whether the person list names the user.
bool NamesUser(const std::string& persons, const std::string& userId) {
  // Compares whole ids, so "u1" does not match an item of "u10".
  for (const std::string& item : PersonItems(persons)) {
    if (PersonId(item) == userId) return true;
  }
  return false;
}

// Whether a name of the person list (the part after an item's "\") holds the text.
bool NameHolds(const std::string& persons, const std::string& text) {
  for (const std::string& item : PersonItems(persons)) {
    const std::size_t slash = item.find('\\');
    // Searching starts behind the backslash, so a text found only in the id does not count, and an
    // item without a backslash never matches.
    if (slash != std::string::npos && item.find(text, slash + 1) != std::string::npos) return true;
  }
  return false;
}

// Tells whether the booking takes place on that day. Start and end bound the whole series, both
// days included, and the repeat rule picks days within it.
bool HasDay(const Json::Value& booking, const QDate& day) {
  const QDate first = DayOf(ResolveKey(booking["start"].asString()));
  const QDate last = DayOf(ResolveKey(booking["end"].asString()));
  if (!first.isValid() || !last.isValid() || day < first || day > last) return false;
  const int weekday = day.dayOfWeek();
  switch (booking["repeat"].asInt()) {
    case 1: return weekday <= 5;
    // Bit 0 is Monday and bit 5 Saturday; Sunday never matches. For a Wednesday the tested bit is
    // 1 << 2 = 4, so a mask of 5 includes it.
    case 2: return weekday <= 6 && (booking["weekdays"].asInt() & (1 << (weekday - 1))) != 0;
    default: return day == first;
  }
}

// Meant for a room that cannot be booked: without a pair of offsets it counts as closed on every
// day, otherwise from the first to the last offset, both included.
bool ClosedOn(const Json::Value& room, const QDate& day) {
  const Json::Value& closed = room["closed"];
  if (!closed.isArray() || closed.size() != 2) return true;
  return day >= Today().addDays(closed[0].asInt()) && day <= Today().addDays(closed[1].asInt());
}

// The number of a booking id "RSV<n>", or 0 for another id.
long BookingNumber(const std::string& id) {
  // Lets one to eight digits through, so stol cannot overflow: "RSV12" gives 12, "RSV" and "RSV1a"
  // give 0.
  if (id.rfind("RSV", 0) != 0 || id.size() <= 3 || id.size() >= 12) return 0;
  for (std::size_t i = 3; i < id.size(); ++i) {
    if (id[i] < '0' || id[i] > '9') return 0;
  }
  return std::stol(id.substr(3));
}

// The highest booking number ever handed out: the file's counter, or a held booking's
// number when the file was written by hand without one. A cancelled booking's number
// is never given again, so a client still holding it cannot reach a newer booking.
long LastBookingNumber(const QString& path, const Json::Value& bookings) {
  Json::Value root;
  long last = 0;
  if (QFile::exists(path) && ReadJsonFile(path, root, nullptr) && root["last_id"].isIntegral())
    last = static_cast<long>(root["last_id"].asInt64());
  // Taking the larger value also covers a counter that lags behind: last_id 7 with a held RSV9
  // gives 9.
  for (const Json::Value& booking : bookings) last = std::max(last, BookingNumber(booking["id"].asString()));
  return last;
}

// Writes the bookings with the counter; `handedOut` is the highest number given so far
// when it is more than the written bookings show (a cancel drops the highest).
void SaveBookings(const QString& path, const Json::Value& bookings, long handedOut = 0) {
  Json::Value root;
  // Must come before the file is opened below: opening truncates it, and the old counter is read
  // from it here.
  root["last_id"] = Json::Int64(std::max(handedOut, LastBookingNumber(path, bookings)));
  root["reservations"] = bookings;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = " ";
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  file.write(QByteArray::fromStdString(Json::writeString(writer, root)));
}

// ---- booking and changing ----

// What a check or a booking asks for, read from its command.
struct BookingAsk {
  // Days have eight digits and times four. Repeat is 0 for a single day, 1 for Monday to Friday, 2
  // for the days in the mask `weekdays`.
  std::string room, firstDay, lastDay, startTime, endTime;
  int repeat = 0;
  int weekdays = 0;
};

bool AllDigits(const std::string& text, std::size_t length) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// At most six digits, so stoi cannot overflow; signs and blanks are refused. `value` is left alone
// on failure.
bool ParseNumber(const std::string& text, int& value) {
  if (text.empty() || text.size() > 6 || !AllDigits(text, text.size())) return false;
  value = std::stoi(text);
  return true;
}

// The longest period one booking may span (longer is malformed, not a clash search).
constexpr int kMaxBookingDays = 800;

// Times of equal width compare correctly as text: "0900" < "1030". The end must be later than the
// start, so a booking cannot run past midnight; a longer period means the same hours on several
// days.
bool WellFormed(const BookingAsk& ask) {
  if (ask.room.empty() || !AllDigits(ask.firstDay, 8) || !AllDigits(ask.lastDay, 8) || !AllDigits(ask.startTime, 4) ||
      !AllDigits(ask.endTime, 4) || ask.repeat < 0 || ask.repeat > 2 || ask.startTime >= ask.endTime)
    return false;
  const QDate first = DayOf(ask.firstDay);
  const QDate last = DayOf(ask.lastDay);
  // isValid turns away digits that form no date, such as a 13th month. The span limit bounds the
  // day-by-day walk in Clashes.
  return first.isValid() && last.isValid() && first <= last && first.daysTo(last) <= kMaxBookingDays;
}

// Gives the ask the shape of a stored booking, so HasDay and Clashes treat both alike.
Json::Value AsBooking(const BookingAsk& ask) {
  Json::Value booking;
  booking["room"] = ask.room;
  booking["start"] = ask.firstDay + ask.startTime;
  booking["end"] = ask.lastDay + ask.endTime;
  booking["repeat"] = ask.repeat;
  booking["weekdays"] = ask.weekdays;
  return booking;
}

// The four digits after the day, or empty for a key that is too short. An empty end makes the
// overlap test in Clashes fail, so such a booking blocks nothing.
std::string TimeOf(const std::string& key) { return key.size() >= 12 ? key.substr(8, 4) : std::string(); }

bool Clashes(const Json::Value& asked, const Json::Value& booking) {
  if (booking["room"].asString() != asked["room"].asString()) return false;
  const std::string start = TimeOf(ResolveKey(booking["start"].asString()));
  const std::string end = TimeOf(ResolveKey(booking["end"].asString()));
  const std::string askedStart = TimeOf(asked["start"].asString());
  const std::string askedEnd = TimeOf(asked["end"].asString());
  // The end is exclusive: 0900-1000 and 1000-1100 do not clash, as "1000" < "1000" is false.
  // Checked before the days because it is the cheaper test.
  if (!(askedStart < end && start < askedEnd)) return false;
  const QDate last = DayOf(asked["end"].asString());
  // Overlapping hours matter only on a day when both take place. A Monday to Friday series and one
  // with mask 32, Saturday, share the period but no day, so both can stand.
  for (QDate day = DayOf(asked["start"].asString()); day <= last; day = day.addDays(1)) {
    if (HasDay(asked, day) && HasDay(booking, day)) return true;
  }
  return false;
}

bool ClashesAny(const Json::Value& asked, const Json::Value& bookings, const std::string& ownId) {
  for (const Json::Value& booking : bookings) {
    // An edited booking must not clash with its own old times. A new booking passes an empty id
    // and is compared with all of them.
    if (!ownId.empty() && booking["id"].asString() == ownId) continue;
    if (Clashes(asked, booking)) return true;
  }
  return false;
}

// The refusal of a well-formed ask before any clash, or empty.
std::string RoomRefusal(const BookingAsk& ask, const Json::Value& rooms) {
  const Json::Value* room = FindRoom(rooms, ask.room);
  if (room == nullptr || YesNo((*room)["bookable"], true) != "Y") return "N\t예약 불가능한 회의실입니다.";
  // Only Monday to Friday count here: a mask of 32, Saturday alone, gives 32 & 31 = 0 and is
  // refused like an empty one.
  if (ask.repeat == 2 && (ask.weekdays & 0x1F) == 0) return "N\t반복할 요일을 선택해주세요.";
  return std::string();
}

// The number is not reserved by this call; it counts as given once SaveBookings has run, so both
// must happen under the same hold of lock_.
std::string NextBookingId(const QString& path, const Json::Value& bookings) {
  return "RSV" + std::to_string(LastBookingNumber(path, bookings) + 1);
}

// The user named first in a person list ("id\name,...").
std::string FirstPersonId(const std::string& persons) {
  const std::string item = persons.substr(0, persons.find(','));
  return item.substr(0, item.find('\\'));
}

}  // namespace

// False means the word is not one of this service and leaves `lines` alone. True means it was
// handled, even when the reply is an error.
bool CMeetingRoomService::Answer(const std::vector<std::string>& asked, std::vector<std::string>& lines) const {
  if (asked.empty()) return false;
  std::vector<std::string> fields = asked;
  // The last field may still carry the form feed that ends a line; left in place it would spoil
  // comparisons of ids and digits.
  if (!fields.back().empty() && fields.back().back() == '\f') fields.back().pop_back();
  const std::string& word = fields[0];
  if (word == "ConferenceCheckTime") {
    AnswerCheckTime(fields, lines);
    return true;
  }
  if (word == "ReserveConference" || word == "ReserveEdit") {
    AnswerReserve(fields, lines);
    return true;
  }
  if (word == "MyConference") {
    // With three fields, fields.back() is fields[2] again, so first and last day are the same.
    if (fields.size() == 3 || fields.size() == 4) AnswerMine(fields[1], fields[2], fields.back(), lines);
    else lines = {"ERROR"};
    return true;
  }
  if (word == "ConferenceSearch") {
    // An empty text would be found in every subject, so it is refused.
    if (fields.size() == 3 && !fields[2].empty()) AnswerSearch(fields[2], lines);
    else lines = {"ERROR"};
    return true;
  }
  if (word != "ConferenceResource" && word != "ConferenceStatus" && word != "ConferenceDaily" &&
      word != "ReserveCancel")
    return false;
  if (word == "ConferenceDaily") {
    if (fields.size() == 4) AnswerDaily(fields[1], fields[2], lines);
    else lines = {"ERROR"};
    return true;
  }
  if (fields.size() != 3) {
    lines = word == "ReserveCancel" ? std::vector<std::string>{"ResponseReserveCancel\tN", "ERROR"}
                                    : std::vector<std::string>{"ERROR"};
    return true;
  }
  if (word == "ConferenceResource") AnswerResources(lines);
  else if (word == "ConferenceStatus") AnswerStatus(fields[1], lines);
  else AnswerCancel(fields[1], fields[2], lines);
  return true;
}

// An unknown room gets only the "OK". A room that cannot be booked gets one line for today without
// looking at its bookings; another one gets its bookings that end today or later.
void CMeetingRoomService::AnswerStatus(const std::string& roomId, std::vector<std::string>& lines) const {
  std::lock_guard<std::mutex> hold(lock_);
  const Json::Value rooms = ReadList(QDir(dataDir_).filePath("meeting_rooms.json"), "rooms");
  const Json::Value* room = FindRoom(rooms, roomId);
  if (room != nullptr && YesNo((*room)["bookable"], true) != "Y") {
    lines.push_back(StatusLine(*room, DayKey(Today()) + "0700", DayKey(Today()) + "2000", Json::Value()));
  } else if (room != nullptr) {
    // Holds pointers into `bookings`, which stays unchanged while they are in use.
    std::vector<const Json::Value*> found;
    const Json::Value bookings = ReadList(QDir(dataDir_).filePath("meeting_reservations.json"), "reservations");
    for (const Json::Value& booking : bookings) {
      if (booking["room"].asString() != roomId) continue;
      if (DayOf(ResolveKey(booking["end"].asString())) < Today()) continue;
      found.push_back(&booking);
    }
    // Compares resolved keys, since relative ones like "+1 0900" do not sort by time as text.
    // Equal starts keep the order of the file.
    std::stable_sort(found.begin(), found.end(), [](const Json::Value* a, const Json::Value* b) {
      return ResolveKey((*a)["start"].asString()) < ResolveKey((*b)["start"].asString());
    });
    for (const Json::Value* booking : found) {
      // StartField and StatusLine take the start as given, so the copy carries the resolved one.
      Json::Value resolved = *booking;
      resolved["start"] = ResolveKey((*booking)["start"].asString());
      lines.push_back(StatusLine(*room, StartField(resolved), ResolveKey((*booking)["end"].asString()), resolved));
    }
  }
  lines.push_back("OK");
}

// "%ALL%" stands for all rooms. A day that is no valid date gives no room lines, only the "OK".
void CMeetingRoomService::AnswerDaily(const std::string& roomId, const std::string& dayKey,
                                      std::vector<std::string>& lines) const {
  std::lock_guard<std::mutex> hold(lock_);
  const QDate day = DayOf(dayKey);
  const Json::Value rooms = ReadList(QDir(dataDir_).filePath("meeting_rooms.json"), "rooms");
  const Json::Value bookings = ReadList(QDir(dataDir_).filePath("meeting_reservations.json"), "reservations");
  for (const Json::Value& room : rooms) {
    if (!room.isObject() || (roomId != "%ALL%" && room["id"].asString() != roomId) || !day.isValid()) continue;
    if (YesNo(room["bookable"], true) != "Y") {
      // A room that cannot be booked shows up only on the days of its closure; on other days it
      // gets no line at all.
      if (ClosedOn(room, day)) lines.push_back(StatusLine(room, dayKey.substr(0, 8) + "0700", dayKey.substr(0, 8) + "2000", Json::Value()));
      continue;
    }
    std::vector<Json::Value> found;
    for (const Json::Value& booking : bookings) {
      if (booking["room"].asString() == room["id"].asString() && HasDay(booking, day)) found.push_back(booking);
    }
    std::stable_sort(found.begin(), found.end(), [](const Json::Value& a, const Json::Value& b) {
      return ResolveKey(a["start"].asString()) < ResolveKey(b["start"].asString());
    });
    for (Json::Value& booking : found) {
      booking["start"] = ResolveKey(booking["start"].asString());
      // For a series, both keys are those of the whole period, not of the day asked for.
      lines.push_back(StatusLine(room, StartField(booking), ResolveKey(booking["end"].asString()), booking));
    }
  }
  lines.push_back("OK");
}

// Splits the list into the bookings to keep and the one cancelled. The answer starts as "no such
// booking" and changes only when the id is met.
void CMeetingRoomService::AnswerCancel(const std::string& id, const std::string& userId,
                                       std::vector<std::string>& lines) const {
  std::lock_guard<std::mutex> hold(lock_);
  const QString path = QDir(dataDir_).filePath("meeting_reservations.json");
  Json::Value bookings = ReadList(path, "reservations");
  Json::Value kept(Json::arrayValue);
  std::string answer = "ResponseReserveCancel\tN\t없는 예약입니다.";
  for (Json::Value& booking : bookings) {
    // Relative keys become fixed days here. They reach the file only when a cancel succeeds; from
    // then on those bookings no longer move along with today.
    booking["start"] = ResolveKey(booking["start"].asString());
    booking["end"] = ResolveKey(booking["end"].asString());
    if (booking["id"].asString() != id) {
      kept.append(booking);
      continue;
    }
    // Organizers and the registrant may cancel, attendees may not. A refused booking goes back on
    // the kept list.
    if (NamesUser(booking["organizers"].asString(), userId) || NamesUser(booking["registrant"].asString(), userId)) {
      answer = "ResponseReserveCancel\tY";
    } else {
      answer = "ResponseReserveCancel\tN\t취소 권한이 없습니다.";
      kept.append(booking);
    }
  }
  if (answer == "ResponseReserveCancel\tY") {
    // Counted with the cancelled booking still among them: a file without a counter
    // (the demo data) would otherwise give the cancelled number to the next booking.
    SaveBookings(path, kept, LastBookingNumber(path, bookings));
  }
  lines = {answer, "OK"};
}

// Only asks whether a booking would be possible; nothing is written. "Y" is free, "N" alone a
// clash, "N" with a text a refusal by RoomRefusal, and "E" a malformed command.
void CMeetingRoomService::AnswerCheckTime(const std::vector<std::string>& fields,
                                          std::vector<std::string>& lines) const {
  const std::string word = "ResponseConferenceCheckTime\t";
  BookingAsk ask;
  // The repeat field is one character and a comma: "2," gives '2' - '0' = 2. Another character
  // gives a number outside 0 to 2, which WellFormed refuses.
  const bool counted = fields.size() == 8 && fields[6].size() == 2 && fields[6][1] == ',';
  if (counted) {
    ask = {fields[1], fields[2], fields[3], fields[4], fields[5], fields[6][0] - '0', 0};
  }
  // The order matters: `counted` guards the access to fields[7], and a malformed command ends
  // before the lock is taken or a file read.
  if (!counted || !ParseNumber(fields[7], ask.weekdays) || !WellFormed(ask)) {
    lines = {word + "E\t요청이 올바르지 않습니다.", "ERROR"};
    return;
  }
  std::lock_guard<std::mutex> hold(lock_);
  const Json::Value rooms = ReadList(QDir(dataDir_).filePath("meeting_rooms.json"), "rooms");
  const Json::Value bookings = ReadList(QDir(dataDir_).filePath("meeting_reservations.json"), "reservations");
  std::string answer = RoomRefusal(ask, rooms);
  if (answer.empty()) answer = ClashesAny(AsBooking(ask), bookings, std::string()) ? "N" : "Y";
  lines = {word + answer, "OK"};
}

// Makes a new booking or replaces one. The steps are: parse the fields, load the files under
// lock_, look for a reason to refuse, then build and save. Nothing is written unless all checks
// pass.
void CMeetingRoomService::AnswerReserve(const std::vector<std::string>& fields, std::vector<std::string>& lines) const {
  const bool edit = fields[0] == "ReserveEdit";
  const std::string word = "Response" + fields[0] + "\t";
  // An edit has two fields more than a new booking: an empty one and the id of the booking to
  // change.
  const bool counted = edit ? fields.size() == 15 && fields[13].empty() && !fields[14].empty() : fields.size() == 13;
  BookingAsk ask;
  int options = 0;
  if (counted) {
    const std::string& start = fields[2];
    // The first day may carry the weekday mask behind a bar: a day followed by "|5" means Mondays
    // and Wednesdays.
    const std::size_t bar = start.find('|');
    ask = {fields[1], start.substr(0, bar), fields[3], fields[4], fields[5], 0, 0};
    // A repeat of -1 marks the ask as malformed, and WellFormed then refuses it. A mask is
    // accepted only with repeat 2; repeat 2 without a mask passes here with 0 and is turned down
    // by RoomRefusal.
    if (!ParseNumber(fields[6], ask.repeat)) ask.repeat = -1;
    if (bar != std::string::npos && !ParseNumber(start.substr(bar + 1), ask.weekdays)) ask.repeat = -1;
    if (bar != std::string::npos && ask.repeat != 2) ask.repeat = -1;
    if (!ParseNumber(fields[7], options)) ask.repeat = -1;
  }
  if (!counted || !WellFormed(ask) || fields[10].empty()) {
    lines = {word + "E\t요청이 올바르지 않습니다.", "ERROR"};
    return;
  }
  std::lock_guard<std::mutex> hold(lock_);
  const QString path = QDir(dataDir_).filePath("meeting_reservations.json");
  const Json::Value rooms = ReadList(QDir(dataDir_).filePath("meeting_rooms.json"), "rooms");
  Json::Value bookings = ReadList(path, "reservations");
  const std::string ownId = edit ? fields[14] : std::string();
  // Points into `bookings`. No element is added or removed on the edit path, so it stays valid
  // until the booking is replaced through it.
  Json::Value* changed = nullptr;
  for (Json::Value& booking : bookings) {
    booking["start"] = ResolveKey(booking["start"].asString());
    booking["end"] = ResolveKey(booking["end"].asString());
    if (edit && booking["id"].asString() == ownId) changed = &booking;
  }
  const std::string userId = FirstPersonId(fields[10]);
  // The first reason found stands, as each later check runs only while the answer is empty. That
  // also keeps the permission check from using a null `changed`.
  std::string answer = RoomRefusal(ask, rooms);
  if (answer.empty() && edit && changed == nullptr) answer = "N\t없는 예약입니다.";
  if (answer.empty() && edit && !NamesUser((*changed)["organizers"].asString(), userId) &&
      !NamesUser((*changed)["registrant"].asString(), userId))
    answer = "N\t수정 권한이 없습니다.";
  Json::Value booking = AsBooking(ask);
  // A clash is a bare "N" without a text, as in the reply to a time check.
  if (answer.empty() && ClashesAny(booking, bookings, ownId)) answer = "N";
  if (!answer.empty()) {
    lines = {word + answer, "OK"};
    return;
  }
  const std::string& kind = fields[12];
  // Splits leading digits from the text behind them: "12abc" is kept as "12" and "abc". With
  // digits only, find_first_not_of gives npos, so the whole field is the kind and the text stays
  // empty.
  const std::size_t digits = kind.find_first_not_of("0123456789");
  booking["options"] = std::to_string(options);
  booking["subject"] = fields[8];
  booking["organizers"] = fields[9];
  booking["attendees"] = fields[11];
  booking["kind"] = kind.substr(0, digits);
  booking["kind_text"] = digits == std::string::npos ? std::string() : kind.substr(digits);
  // An edit keeps the id and the first registrant; the person sent in fields[10] serves only for
  // the permission check.
  if (edit) {
    booking["id"] = ownId;
    booking["registrant"] = (*changed)["registrant"];
    *changed = booking;
  } else {
    // The id is worked out before the append from the highest number so far: with last_id 7 and no
    // higher booking it is RSV8.
    booking["id"] = NextBookingId(path, bookings);
    booking["registrant"] = fields[10];
    bookings.append(booking);
  }
  SaveBookings(path, bookings);
  lines = {word + "Y", "OK"};
}

// Lists the rooms in file order without touching the bookings. A room that does not say otherwise
// has no projector and can be booked.
void CMeetingRoomService::AnswerResources(std::vector<std::string>& lines) const {
  Json::Value root;
  const QString path = QDir(dataDir_).filePath("meeting_rooms.json");
  if (QFile::exists(path) && ReadJsonFile(path, root, nullptr)) {
    for (const Json::Value& room : root["rooms"]) {
      if (!room.isObject()) continue;
      lines.push_back("ConferenceResource\t" + Field(room["id"]) + "\t" + Field(room["location"]) + "\t" +
                      Field(room["name"]) + "\t" + YesNo(room["projector"], false) + "\t" + Field(room["capacity"]) +
                      "\t" + Field(room["note"]) + "\t" + YesNo(room["bookable"], true) + "\t" + Field(room["reason"]));
    }
  }
  lines.push_back("OK");
}

// ---- one's own bookings and the search ----

// The bookings in start order, their keys resolved.
std::vector<Json::Value> ResolvedBookingsByStart(const Json::Value& bookings) {
  // Works on copies, so the caller's list keeps its keys. They are resolved before the sort
  // because relative and fixed keys do not order together as text.
  std::vector<Json::Value> found;
  for (Json::Value booking : bookings) {
    booking["start"] = ResolveKey(booking["start"].asString());
    booking["end"] = ResolveKey(booking["end"].asString());
    found.push_back(booking);
  }
  std::stable_sort(found.begin(), found.end(), [](const Json::Value& a, const Json::Value& b) {
    return a["start"].asString() < b["start"].asString();
  });
  return found;
}

void CMeetingRoomService::AnswerMine(const std::string& userId, const std::string& firstDay,
                                     const std::string& lastDay, std::vector<std::string>& lines) const {
  std::lock_guard<std::mutex> hold(lock_);
  const QDate from = DayOf(firstDay), to = DayOf(lastDay);
  const Json::Value rooms = ReadList(QDir(dataDir_).filePath("meeting_rooms.json"), "rooms");
  const Json::Value bookings = ReadList(QDir(dataDir_).filePath("meeting_reservations.json"), "reservations");
  for (const Json::Value& booking : ResolvedBookingsByStart(bookings)) {
    const std::string start = booking["start"].asString(), end = booking["end"].asString();
    // Keeps a booking whose period touches the asked days, both ends included. A series counts by
    // its whole period, even if none of its repeat days falls within.
    if (!from.isValid() || !to.isValid() || DayOf(start) > to || DayOf(end) < from) continue;
    // Attendees see the booking here too, although they may not cancel or change it.
    if (!NamesUser(booking["organizers"].asString(), userId) && !NamesUser(booking["registrant"].asString(), userId) &&
        !NamesUser(booking["attendees"].asString(), userId))
      continue;
    const Json::Value* room = FindRoom(rooms, booking["room"].asString());
    // Stands in for a room that is no longer in the rooms file: the booking is still listed, with
    // an empty place and name.
    const Json::Value none;
    const Json::Value& place = room != nullptr ? *room : none;
    // The mask is sent for repeat 2 only. A Monday to Friday series gets "0" here, unlike in
    // StartField, which writes 31.
    const std::string bits = booking["repeat"].asInt() == 2 ? std::to_string(booking["weekdays"].asInt()) : "0";
    lines.push_back("MyConference\t" + Field(booking["room"]) + "\t" + Field(place["location"]) + "\t" +
                    Field(place["name"]) + "\t" + start + "|" + bits + "\t" + end + "\t" + Field(booking["options"]) +
                    "\t" + Field(booking["subject"]) + "\t" + Field(booking["organizers"]) + "\t" +
                    Field(booking["registrant"]) + "\t" + Field(booking["attendees"]) + "\t" + Field(booking["kind"]) +
                    "\t" + Field(booking["kind_text"]) + "\t" + Field(booking["id"]));
  }
  lines.push_back("OK");
}

// Finds bookings that have not ended before today by subject, room location, room name or a
// person's name. The match is exact text, so upper and lower case differ, and user ids are not
// searched.
void CMeetingRoomService::AnswerSearch(const std::string& text, std::vector<std::string>& lines) const {
  std::lock_guard<std::mutex> hold(lock_);
  const Json::Value rooms = ReadList(QDir(dataDir_).filePath("meeting_rooms.json"), "rooms");
  const Json::Value bookings = ReadList(QDir(dataDir_).filePath("meeting_reservations.json"), "reservations");
  for (const Json::Value& booking : ResolvedBookingsByStart(bookings)) {
    if (DayOf(booking["end"].asString()) < Today()) continue;
    const Json::Value* room = FindRoom(rooms, booking["room"].asString());
    const Json::Value none;
    const Json::Value& place = room != nullptr ? *room : none;
    // Subject and room are searched in the form Field gives them, so the text is compared with
    // what the reply shows, blanks in place of tabs included.
    const bool found = Field(booking["subject"]).find(text) != std::string::npos ||
                       Field(place["location"]).find(text) != std::string::npos ||
                       Field(place["name"]).find(text) != std::string::npos ||
                       NameHolds(booking["organizers"].asString(), text) ||
                       NameHolds(booking["registrant"].asString(), text) ||
                       NameHolds(booking["attendees"].asString(), text);
    if (!found) continue;
    lines.push_back("ConferenceSearch\t" + Field(booking["room"]) + "\t" + Field(place["location"]) + "\t" +
                    Field(place["name"]) + "\t" + Field(booking["start"]) + "\t" + Field(booking["end"]) + "\t" +
                    Field(booking["subject"]) + "\t" + Field(booking["organizers"]) + "\t" +
                    Field(booking["registrant"]) + "\t" + Field(booking["attendees"]) + "\t" +
                    Field(booking["kind"]) + "\t" + Field(booking["kind_text"]));
  }
  lines.push_back("OK");
}

}  // namespace devserver
