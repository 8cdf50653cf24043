// The texts the video tab reads and writes: the video server's byte stream cut into
// lines, the mcu:// argument the video program is started with, and the "{P:code}"
// name of a protected room.
#include <gtest/gtest.h>

#include "common/meetcast_program.h"
#include "conference/video/mcu_line_framer.h"
#include "conference/video/video_room_replies.h"

// PrintTo has to sit in QString's own namespace, because gtest finds it by argument-dependent
// lookup. The Qt macros open that namespace when Qt is built with one and expand to nothing
// otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Flattens each line to "word|a,b" so that whole vectors compare in one expectation. No fields and
// one empty field both come out as "word|", so a test that must tell them apart has to look at the
// fields themselves.
std::vector<CString> Words(const std::vector<McuLine>& lines) {
  std::vector<CString> words;
  for (const McuLine& line : lines) words.push_back(line.word + "|" + line.fields.join(','));
  return words;
}

// The framer comes by reference because an unfinished line stays in it between calls. A test can
// therefore cut one line over several FeedAll calls.
std::vector<McuLine> FeedAll(CMcuLineFramer& framer, const std::string& bytes) {
  std::vector<McuLine> lines;
  EXPECT_TRUE(framer.Feed(bytes.data(), bytes.size(), lines));
  return lines;
}

TEST(McuLineFramer, CutsLinesOnlyAtFormFeedsAndDecodesWholeLines) {
  CMcuLineFramer framer;
  // A line over two blocks comes once, whole, with its form feed.
  EXPECT_TRUE(FeedAll(framer, "RoomInfoEnd\tx").empty());
  EXPECT_EQ(Words(FeedAll(framer, "y\f")), std::vector<CString>{"RoomInfoEnd|xy"});
  // A Hangul letter cut between two blocks ("회" is ED 9A 8C).
  const std::string name = "RemovePublicRoom\t\xED\x9A\x8C\xEC\x9D\x98\f";
  // "RemovePublicRoom" is 16 bytes and the TAB is the 17th, so 19 bytes end after ED 9A and leave
  // 8C for the next block. Decoding each block by itself would spoil the letter.
  EXPECT_TRUE(FeedAll(framer, name.substr(0, 19)).empty());
  EXPECT_EQ(Words(FeedAll(framer, name.substr(19))), std::vector<CString>{QStringLiteral(u"RemovePublicRoom|회의")});
  // Three lines in one block, in order; noop is dropped; no TAB means no fields and
  // empty pieces stay.
  EXPECT_EQ(Words(FeedAll(framer, "ready\fnoop\fRoomBackupEnd\fRoomFinish\ta\t\t3\f")),
            (std::vector<CString>{"ready|", "RoomBackupEnd|", "RoomFinish|a,,3"}));
  // Words cannot show the difference between an empty list and a single empty field, so the list
  // is checked directly.
  const std::vector<McuLine> bare = FeedAll(framer, "RoomInfoEnd\f");
  ASSERT_EQ(bare.size(), 1u);
  EXPECT_TRUE(bare[0].fields.isEmpty());
  EXPECT_EQ(framer.PendingBytes(), 0u);
}

TEST(McuLineFramer, DropsALineThatNeverEnds) {
  CMcuLineFramer framer;
  std::vector<McuLine> lines;
  // The limit is inclusive: exactly kLineLimit pending bytes are still accepted, and the next byte
  // without a form feed makes Feed return false and empties the buffer. The framer stays usable,
  // as the "ready" line afterwards shows.
  const std::string block(CMcuLineFramer::kLineLimit, 'x');
  EXPECT_TRUE(framer.Feed(block.data(), block.size(), lines));
  EXPECT_FALSE(framer.Feed("x", 1, lines));
  EXPECT_EQ(framer.PendingBytes(), 0u);
  EXPECT_EQ(Words(FeedAll(framer, "ready\f")), std::vector<CString>{"ready|"});
}

TEST(MeetcastArgument, EveryKindAndBothForms) {
  struct Case {
    const char* type;
    const char* kind;
  };
  const Case cases[] = {{"1", "unicast"},     {"2", "multicast2"}, {"4", "multicast4"},
                        {"6", "multicast6"},  {"30", "talkingclub"}, {"5", ""}};
  for (const Case& c : cases) {
    meetcast::RoomArgument room{c.type, "{MCU}_kim_20261228090000", QStringLiteral(u"주간 회의"), "kim",
                                QStringLiteral(u"김민수"), "Y"};
    const CString head = QStringLiteral(u"mcu://%1?roomCode={MCU}_kim_20261228090000&roomName=주간 회의&userId=kim"
                                        u"&userName=김민수&record=Y")
                             .arg(c.kind);
    EXPECT_EQ(meetcast::EnterRoomArgument(room), head + "&presenter=N") << c.type;
    // The create form adds "public" and names a presenter for type "1" alone. The enter form has
    // no "public" and ends in "presenter=N" for each type here.
    const CString created = head + "&public=Y" + (QLatin1String(c.type) == QLatin1String("1") ? "&presenter=Y" : "");
    EXPECT_EQ(meetcast::CreateRoomArgument(room, true), created) << c.type;
    EXPECT_EQ(meetcast::TypeOfKindWord(meetcast::KindWordOfType(c.type)), QLatin1String(c.kind).isEmpty() ? "" : c.type);
  }
}

TEST(MeetcastArgument, ReplayAndMarksInsideValues) {
  // A room name holding "&userId=" must not add a second userId to the argument. Its "&" becomes
  // %26 and its "=" becomes %3D, while spaces and Hangul stay as they are.
  meetcast::RoomArgument room{"4", "r1", "A&userId=evil", "kim", QStringLiteral(u"김 50%+#?=\n"), "P"};
  const CString argument = meetcast::EnterRoomArgument(room);
  EXPECT_EQ(argument, QStringLiteral(u"mcu://multicast4?roomCode=r1&roomName=A%26userId%3Devil&userId=kim"
                                     u"&userName=김 50%25%2B%23%3F%3D%0A&record=P&presenter=N"));
  EXPECT_EQ(meetcast::DecodeValue("A%26userId%3Devil"), "A&userId=evil");
  // "%" is itself encoded, as %25, which is what lets decoding restore a name that already
  // contains one.
  EXPECT_EQ(meetcast::DecodeValue(meetcast::EncodeValue(room.userName)), room.userName);
}

TEST(VideoRoomName, SplitsTheSecretCode) {
  struct Case {
    const char16_t* stored;
    const char16_t* code;
    const char16_t* name;
  };
  // The marker counts only at the very start and only when its brace closes. "{P:}" is still
  // removed although its code is empty, while an unclosed or later marker stays part of the name.
  const Case cases[] = {{u"{P:1234}디자인", u"1234", u"디자인"},
                        {u"{P:}열린 방", u"", u"열린 방"},
                        {u"{P:12 닫힘 없음", u"", u"{P:12 닫힘 없음"},
                        {u"방 {P:1}", u"", u"방 {P:1}"}};
  for (const Case& c : cases) {
    const VideoRoomName split = SplitVideoRoomName(QString::fromUtf16(c.stored));
    EXPECT_EQ(split.secretCode, QString::fromUtf16(c.code));
    EXPECT_EQ(split.name, QString::fromUtf16(c.name));
  }
}

}  // namespace
