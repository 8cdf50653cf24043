// The development server's meeting-room check, booking and change, asked one after
// another on one data folder: what each command answers first, and what the stored
// bookings then hold.
#include <gtest/gtest.h>
#include <json/json.h>

#include <QDate>
#include <QFile>

#include "support/temp_dir.h"
#include "tools/devserver/meeting_room_service.h"

namespace {

// Runs the booking service directly, with no server process, and judges it by its reply lines and
// by the JSON file it leaves behind. Each test writes a rooms file into its own temporary folder,
// splits tab-separated commands into fields, passes them to Answer and then parses the stored
// reservations. The bookings on disk are the state that links one command to the next, so the
// commands in a test depend on their order. The first test keeps one service object throughout;
// the other two build a new one per command, so whatever must be remembered has to come from the
// folder.
std::vector<std::string> Fields(const std::string& command) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  while (true) {
    const std::size_t tab = command.find('\t', from);
    // Empty fields are kept, since positions carry meaning: "0\t\tRSV1" gives "0", "" and "RSV1".
    // The last field runs to the end of the text, so a closing "\f" stays attached to it.
    fields.push_back(command.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
    // This has to come before the step past the tab: npos + 1 wraps to 0 and the loop would start
    // over without end.
    if (tab == std::string::npos) return fields;
    from = tab + 1;
  }
}

TEST(MeetingRoomBookingTest, ChecksBookingsAndChangesInTurn) {
  qvtest::TempDir data;
  QFile rooms(data.File("meeting_rooms.json"));
  ASSERT_TRUE(rooms.open(QIODevice::WriteOnly));
  rooms.write(R"({"rooms": [{"id": "R302", "location": "3F", "name": "small", "bookable": true},
                            {"id": "R502", "location": "5F", "name": "closed", "bookable": false}]})");
  // QFile buffers its writes; closing puts the whole JSON on disk before the service reads it.
  rooms.close();
  const devserver::CMeetingRoomService service(data.Path());
  // 2024-03-04 is a Monday; the weekly booking holds Mondays and Wednesdays of March.
  const struct {
    // The steps build on each other: the second stores 15:00 to 16:00 on the series' days, and the
    // later clashes and changes are measured against it. The refused 14:00 to 15:30 booking on
    // Wednesday 6 March overlaps it by half an hour.
    std::string command;
    std::string first;
  } steps[] = {
      {"ConferenceCheckTime\tR302\t20240304\t20240329\t1500\t1600\t2,\t5", "ResponseConferenceCheckTime\tY"},
      {"ReserveConference\tR302\t20240304|5\t20240329\t1500\t1600\t2\t3\tweekly\tleesy\\Lee\tkimms\\Kim\tkimms\\Kim\t"
       "6workshop\f",
       "ResponseReserveConference\tY"},
      // A Wednesday inside the series clashes at an overlapping time, not at the next hour or on a Tuesday.
      {"ConferenceCheckTime\tR302\t20240313\t20240313\t1530\t1630\t0,\t0", "ResponseConferenceCheckTime\tN"},
      {"ConferenceCheckTime\tR302\t20240313\t20240313\t1600\t1700\t0,\t0", "ResponseConferenceCheckTime\tY"},
      {"ConferenceCheckTime\tR302\t20240312\t20240312\t1500\t1600\t0,\t0", "ResponseConferenceCheckTime\tY"},
      {"ReserveConference\tR302\t20240306\t20240306\t1400\t1530\t0\t0\tclash\tkimms\\Kim\tkimms\\Kim\tkimms\\Kim\t0\f",
       "ResponseReserveConference\tN"},
      {"ConferenceCheckTime\tR502\t20240313\t20240313\t1500\t1600\t0,\t0",
       "ResponseConferenceCheckTime\tN\t예약 불가능한 회의실입니다."},
      {"ConferenceCheckTime\tR999\t20240313\t20240313\t1500\t1600\t0,\t0",
       "ResponseConferenceCheckTime\tN\t예약 불가능한 회의실입니다."},
      {"ConferenceCheckTime\tR302\t20240313\t20240320\t1500\t1600\t2,\t0",
       "ResponseConferenceCheckTime\tN\t반복할 요일을 선택해주세요."},
      {"ConferenceCheckTime\tR302\t20240313\t20240313\t1500\t1600\t0\t0",
       "ResponseConferenceCheckTime\tE\t요청이 올바르지 않습니다."},
      {"ConferenceCheckTime\tR302\t20240313\t20240313\t1600\t1500\t0,\t0",
       "ResponseConferenceCheckTime\tE\t요청이 올바르지 않습니다."},
      {"ReserveConference\tR302\t20240313\t20240313\t1500\t1600\t0\t0\tshort\f",
       "ResponseReserveConference\tE\t요청이 올바르지 않습니다."},
      // A change by neither organizer nor registrant is refused; the registrant's moves over its own old time.
      {"ReserveEdit\tR302\t20240304|5\t20240329\t1530\t1630\t2\t0\tmoved\tleesy\\Lee\tparkjh\\Park\tkimms\\Kim\t0\t\tRSV1\f",
       "ResponseReserveEdit\tN\t수정 권한이 없습니다."},
      {"ReserveEdit\tR302\t20240304|5\t20240329\t1530\t1630\t2\t0\tmoved\tleesy\\Lee\tkimms\\Kim\tkimms\\Kim\t0\t\tRSV1\f",
       "ResponseReserveEdit\tY"},
      {"ReserveEdit\tR302\t20240304\t20240304\t1530\t1630\t0\t0\tx\tleesy\\Lee\tkimms\\Kim\tkimms\\Kim\t0\t\tRSV8\f",
       "ResponseReserveEdit\tN\t없는 예약입니다."},
  };
  for (const auto& step : steps) {
    std::vector<std::string> lines;
    ASSERT_TRUE(service.Answer(Fields(step.command), lines)) << step.command;
    // front() and back() are undefined on an empty vector, so the test has to stop here.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), step.first) << step.command;
    // A refusal is still a completed answer: a reply with N ends in "OK" just as one with Y does.
    // Only the E replies, given for requests such as one ending before it starts, close with
    // "ERROR".
    EXPECT_EQ(lines.back(), step.first.find("\tE\t") != std::string::npos ? "ERROR" : "OK") << step.command;
  }
  QFile stored(data.File("meeting_reservations.json"));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  Json::Value root;
  ASSERT_TRUE(Json::Reader().parse(stored.readAll().toStdString(), root));
  // One entry shows that the refused bookings stored nothing and that the accepted change replaced
  // RSV1 instead of adding a second booking.
  ASSERT_EQ(root["reservations"].size(), 1u);
  const Json::Value& booking = root["reservations"][0];
  EXPECT_EQ(booking["id"].asString(), "RSV1");
  EXPECT_EQ(booking["start"].asString(), "202403041530");
  // The end joins the last day of the series to the end time, 20240329 and 1630; it is not the end
  // of the first meeting.
  EXPECT_EQ(booking["end"].asString(), "202403291630");
  // The mask 5 is 1 + 4, Monday and Wednesday; it arrives behind the bar in "20240304|5" and is
  // stored apart from the start.
  EXPECT_EQ(booking["weekdays"].asInt(), 5);
  EXPECT_EQ(booking["subject"].asString(), "moved");
  // Both change requests for RSV1 carry the same times and subject, so of these fields the
  // registrant tells them apart: the refused one named parkjh.
  EXPECT_EQ(booking["registrant"].asString(), "kimms\\Kim");
  // The change overwrites the kind as well; nothing of the "6workshop" sent with the first booking
  // may remain.
  EXPECT_EQ(booking["kind"].asString(), "0");
  EXPECT_EQ(booking["kind_text"].asString(), "");
}

// A cancelled booking's id is never handed out again, not even after the server starts
// anew on the same file: a client still holding it would otherwise change the new one.
TEST(MeetingRoomBookingTest, ACancelledBookingsIdIsNeverHandedOutAgain) {
  qvtest::TempDir data;
  QFile rooms(data.File("meeting_rooms.json"));
  ASSERT_TRUE(rooms.open(QIODevice::WriteOnly));
  rooms.write(R"({"rooms": [{"id": "R302", "location": "3F", "name": "small", "bookable": true}]})");
  rooms.close();
  // Every use asks for the same room and hour, so it succeeds only if the booking before it was
  // really removed.
  const std::string book = "ReserveConference\tR302\t20240304\t20240304\t1500\t1600\t0\t0\tone\tkimms\\Kim\t"
                           "kimms\\Kim\tkimms\\Kim\t0\f";
  const struct {
    std::string command;
    std::string first;
  } steps[] = {
      {book, "ResponseReserveConference\tY"},
      {"ReserveCancel\tRSV1\tkimms", "ResponseReserveCancel\tY"},
      {book, "ResponseReserveConference\tY"},
      {"ReserveCancel\tRSV1\tkimms", "ResponseReserveCancel\tN\t없는 예약입니다."},
      {"ReserveCancel\tRSV2\tkimms", "ResponseReserveCancel\tY"},
  };
  for (const auto& step : steps) {
    std::vector<std::string> lines;
    const devserver::CMeetingRoomService service(data.Path());  // a new server each time
    ASSERT_TRUE(service.Answer(Fields(step.command), lines)) << step.command;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), step.first) << step.command;
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(devserver::CMeetingRoomService(data.Path()).Answer(Fields(book), lines));
  QFile stored(data.File("meeting_reservations.json"));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  Json::Value root;
  ASSERT_TRUE(Json::Reader().parse(stored.readAll().toStdString(), root));
  // The last step left no bookings, so a number taken from the highest one still stored would
  // start again at RSV1. Two were handed out before, hence RSV3.
  ASSERT_EQ(root["reservations"].size(), 1u);
  EXPECT_EQ(root["reservations"][0]["id"].asString(), "RSV3");
}

// The same when the first write is the cancel of the highest booking of a file that
// keeps no counter (as the demo data comes): its number still counts.
TEST(MeetingRoomBookingTest, CancellingTheHighestBookingFirstKeepsItsNumberTaken) {
  qvtest::TempDir data;
  QFile rooms(data.File("meeting_rooms.json"));
  ASSERT_TRUE(rooms.open(QIODevice::WriteOnly));
  rooms.write(R"({"rooms": [{"id": "R302", "location": "3F", "name": "small", "bookable": true}]})");
  rooms.close();
  QFile seeded(data.File("meeting_reservations.json"));
  ASSERT_TRUE(seeded.open(QIODevice::WriteOnly));
  seeded.write(R"({"reservations": [
    {"id": "RSV1002", "room": "R302", "start": "202403041000", "end": "202403041100", "repeat": 0, "weekdays": 0,
     "organizers": "kimms\\Kim", "registrant": "kimms\\Kim"},
    {"id": "RSV1003", "room": "R302", "start": "202403051000", "end": "202403051100", "repeat": 0, "weekdays": 0,
     "organizers": "kimms\\Kim", "registrant": "kimms\\Kim"}]})");
  seeded.close();
  std::vector<std::string> lines;
  // Once RSV1003 is gone the highest number left is 1002, and counting on from that would give out
  // 1003 again. The cancel itself must therefore leave a trace of the number in the folder.
  ASSERT_TRUE(devserver::CMeetingRoomService(data.Path()).Answer(Fields("ReserveCancel\tRSV1003\tkimms"), lines));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "ResponseReserveCancel\tY");
  const std::string book = "ReserveConference\tR302\t20240306\t20240306\t1500\t1600\t0\t0\tnew\tkimms\\Kim\t"
                           "kimms\\Kim\tkimms\\Kim\t0\f";
  // The vector still holds the cancel's reply, so the next check also needs Answer to replace the
  // old lines, not append to them.
  ASSERT_TRUE(devserver::CMeetingRoomService(data.Path()).Answer(Fields(book), lines));
  EXPECT_EQ(lines.front(), "ResponseReserveConference\tY");
  QFile stored(data.File("meeting_reservations.json"));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  Json::Value root;
  ASSERT_TRUE(Json::Reader().parse(stored.readAll().toStdString(), root));
  std::vector<std::string> held;
  for (const Json::Value& booking : root["reservations"]) held.push_back(booking["id"].asString());
  // Comparing whole vectors checks the order too: the untouched booking stays first and the new
  // one follows it.
  EXPECT_EQ(held, (std::vector<std::string>{"RSV1002", "RSV1004"}));
}

}  // namespace
