// The reservation reply's rows and the location map the rooms build: rows by their
// exact field count after the reply word, line numbers counted over every line,
// locations in order of first appearance with "전체" first, repeated room ids kept.
#include <gtest/gtest.h>

#include "reservation/conference_resource.h"
#include "reservation/reserve_request.h"

namespace {

CString Room(const char* id, const QString& location) {
  return QStringLiteral("ROOM\t%1\t%2\tname-%1\tY\t6\t\tY\t").arg(QString::fromLatin1(id), location);
}

ConferenceResourceMap MapOf(const CStringArray& lines) {
  ConferenceResourceMap map;
  map.Reset();
  for (const ReserveReplyRow& row : ParseReserveRows(lines, 8)) map.AddRoom(ResourceFromReply(row.lineIndex, row.fields));
  return map;
}

TEST(ReserveRowsTest, OnlyLinesWithTheExactFieldCountAreRows) {
  const QString a = QStringLiteral("A");
  struct Case {
    const char* what;
    CStringArray lines;
    std::vector<int> rowLines;  // the line indexes that became rows
  };
  const Case cases[] = {
      {"rooms then OK", {Room("R1", a), Room("R2", a), "OK"}, {0, 1}},
      {"a first line that is no room", {"HEADER\tx", Room("R1", a), "OK"}, {1}},
      {"7 and 9 fields", {"ROOM\t1\t2\t3\t4\t5\t6\t7", "ROOM\t1\t2\t3\t4\t5\t6\t7\t8\t9", Room("R1", a), "OK"}, {2}},
      {"an ERROR tail keeps the rows before it", {Room("R1", a), "ERROR"}, {0}},
      {"only OK", {"OK"}, {}},
      {"no reply", {}, {}},
      {"the reply word is never compared", {QStringLiteral("아무말\t1\t2\t3\t4\t5\t6\t7\t8")}, {0}},
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    for (const ReserveReplyRow& row : ParseReserveRows(c.lines, 8)) got.push_back(row.lineIndex);
    EXPECT_EQ(got, c.rowLines) << c.what;
  }
  // The first room of a reply that starts with another line is number 2.
  const ConferenceResourceMap map = MapOf({"HEADER\tx", Room("R1", a), "OK"});
  ASSERT_EQ(map.Rooms(a)->size(), 2u);
  EXPECT_EQ(map.Rooms(a)->at(1).rowNo, "2");
}

TEST(ReserveRowsTest, TheLocationMapKeepsFirstAppearanceAndEveryRoom) {
  const QString a = QStringLiteral("A"), b = QStringLiteral("B");
  const ConferenceResourceMap map = MapOf({Room("R1", a), Room("R2", b), Room("R3", a), Room("R1", a), "OK"});
  EXPECT_EQ(map.Locations(), (CStringArray{QStringLiteral(u"전체"), a, b}));
  const std::vector<ConferenceResource>& all = *map.Rooms(QStringLiteral(u"전체"));
  ASSERT_EQ(all.size(), 5u);  // the placeholder and the four lines, the repeated id twice
  EXPECT_TRUE(all[0].IsPlaceholder());
  EXPECT_EQ(all[0].roomId, "%ALL%");
  EXPECT_EQ(map.RoomChoices(a), (CStringArray{QStringLiteral(u"회의실 선택"), "name-R1", "name-R3", "name-R1"}));
  EXPECT_EQ(map.Rooms(b)->size(), 2u);
  EXPECT_EQ(map.FindRoomIndex(a, "R3"), 2);
  EXPECT_EQ(map.FindRoomIndex(a, "R1"), 1);  // the first of the two
  EXPECT_EQ(map.FindRoomIndex(b, "R1"), -1);
  EXPECT_EQ(map.FindRoomIndex("C", "R1"), -1);
  EXPECT_EQ(map.Rooms("C"), nullptr);
}

}  // namespace
