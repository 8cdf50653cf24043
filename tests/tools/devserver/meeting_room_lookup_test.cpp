// The development server's own-bookings and search answers on one data folder: who
// counts as named, which periods meet the asked days, the repeat's start mark, and
// what the search holds to (exact text in the subject, place or a person's name; no
// booking that ended before today).
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include "support/temp_dir.h"
#include "tools/devserver/meeting_room_service.h"

namespace {

std::vector<std::string> Ask(const devserver::CMeetingRoomService& service, std::vector<std::string> fields) {
  std::vector<std::string> lines;
  EXPECT_TRUE(service.Answer(fields, lines));
  return lines;
}

std::string Field(const std::string& line, int index) {
  std::size_t from = 0;
  for (int i = 0; i < index; ++i) from = line.find('\t', from) + 1;
  return line.substr(from, line.find('\t', from) - from);
}

TEST(MeetingRoomLookupTest, OwnBookingsAndTheSearch) {
  qvtest::TempDir data;
  QFile rooms(data.File("meeting_rooms.json"));
  ASSERT_TRUE(rooms.open(QIODevice::WriteOnly));
  rooms.write(R"({"rooms": [{"id": "R301", "location": "3F", "name": "대회의실", "bookable": true}]})");
  rooms.close();
  QFile bookings(data.File("meeting_reservations.json"));
  ASSERT_TRUE(bookings.open(QIODevice::WriteOnly));
  bookings.write(R"({"reservations": [
    {"id": "A", "room": "R301", "start": "+0 0900", "end": "+0 1000", "repeat": 0, "subject": "주간 회의",
     "organizers": "leesy\\이서연", "registrant": "leesy\\이서연", "attendees": "kimms@^^@2\\김민수", "kind": "0"},
    {"id": "B", "room": "R301", "start": "-3 1400", "end": "+10 1500", "repeat": 2, "weekdays": 5, "subject": "점검",
     "organizers": "parkjh\\박지훈", "registrant": "parkjh\\박지훈", "attendees": "choiyj\\최유진", "kind": "1"},
    {"id": "C", "room": "R301", "start": "-9 1400", "end": "-8 1500", "repeat": 1, "subject": "지난 회의",
     "organizers": "kimms\\김민수", "registrant": "kimms\\김민수", "attendees": "parkjh\\박지훈", "kind": "1"}]})");
  bookings.close();
  const devserver::CMeetingRoomService service(data.Path());
  const auto day = [](int offset) { return QDate::currentDate().addDays(offset).toString("yyyyMMdd").toStdString(); };

  // kimms, cut at the marker, attends A today; C's period lies before.
  std::vector<std::string> lines = Ask(service, {"MyConference", "kimms", day(0)});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Field(lines[0], 13), "A");
  EXPECT_EQ(Field(lines[0], 4), day(0) + "0900|0");
  EXPECT_EQ(Field(lines[0], 3), "대회의실");
  lines = Ask(service, {"MyConference", "kimms", day(-9), day(0)});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Field(lines[0], 13), "C");
  EXPECT_EQ(Field(lines[0], 4), day(-9) + "1400|0");
  // The weekly booking marks its weekdays; the attendee counts as named.
  lines = Ask(service, {"MyConference", "choiyj", day(-1), day(1)});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Field(lines[0], 4), day(-3) + "1400|5");
  EXPECT_EQ(Ask(service, {"MyConference", "kim", day(0)}), std::vector<std::string>{"OK"});
  EXPECT_EQ(Ask(service, {"MyConference", "kimms"}), std::vector<std::string>{"ERROR"});

  // The search: 회의 in A's subject and the room's name (B too), C ended; a name;
  // exact text only.
  lines = Ask(service, {"ConferenceSearch", "kimms", "회의"});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(Field(lines[0], 6), "점검");  // B starts first
  EXPECT_EQ(Field(lines[1], 6), "주간 회의");
  EXPECT_EQ(Field(lines[1], 4), day(0) + "0900");
  lines = Ask(service, {"ConferenceSearch", "kimms", "최유진"});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Field(lines[0], 6), "점검");
  EXPECT_EQ(Ask(service, {"ConferenceSearch", "kimms", "choiyj"}), std::vector<std::string>{"OK"});
  EXPECT_EQ(Ask(service, {"ConferenceSearch", "kimms", "회 의"}), std::vector<std::string>{"OK"});
}

}  // namespace
