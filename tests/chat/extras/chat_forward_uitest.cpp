// What a forward job hands the chat view (a stored line unchanged, a local file as
// an attachment, nothing for a file that is gone), the job map's keys, and the note
// text quoted from chat lines.
#include <QFile>

#include "chat/extras/chat_forward.h"
#include "chat/extras/chat_forward_workers.h"
#include "chat/extras/note_quote.h"
#include "chat/rooms/room_fixture.h"

namespace {

using ForwardTest = roomtest::RoomPageTest;

// The stored line is found by the id that MakeRoom gives it, "lee_" plus the time key plus the
// room id, so the item here must be spelled the same way.
TEST_F(ForwardTest, TheLineAJobSends) {
  MakeRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), "20260101120000", QStringLiteral(u"원래 줄"));
  CHAT_FORWARD_JOB line;
  line.item = "lee_20260101120000kim_lee";
  line.sourceKey = "kim_lee";
  CString text, second;
  // Starting at -1 shows that the 1 expected below was written by ForwardedLine.
  LPARAM number = -1;
  ForwardedLine(line, text, second, number);
  EXPECT_EQ(text, QStringLiteral(u"원래 줄"));
  EXPECT_TRUE(second.isEmpty());
  EXPECT_EQ(number, 1);

  const QString path = folders_.Path("report.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("12345");
  file.close();
  CHAT_FORWARD_JOB local;
  local.item = path;
  // With the text "NULL" as source key, the item is read as a local path instead of a stored
  // line's id.
  local.sourceKey = "NULL";
  ForwardedLine(local, text, second, number);
  // The 5 is the file's size in bytes, from the "12345" written above.
  EXPECT_EQ(text, "ATTACH://5/" + path);
  EXPECT_EQ(second, path);
  EXPECT_EQ(number, 0);

  // text still holds the attachment line from the call before, so finding it empty proves that a
  // missing file clears it.
  local.item = folders_.Path("gone.txt");
  ForwardedLine(local, text, second, number);
  EXPECT_TRUE(text.isEmpty());
}

TEST_F(ForwardTest, EveryJobKeepsItsOwnKey) {
  ClearForwardJobs();
  std::vector<CString> seen;
  // Both workers capture seen by reference, so they have to be uninstalled before this test
  // returns.
  SetChatForwardWorkers({[&](const CHAT_FORWARD_JOB& job) { seen.push_back(job.roomId); },
                         [&](const CHAT_FORWARD_JOB& job) { seen.push_back(job.userIds.join(",")); }});
  for (int i = 0; i < 3; ++i) StartChatForward(QString::number(i), "NULL", "kim_lee", 0);
  StartChatForwardToUsers("x", "NULL", {"lee", "park"}, {"이", "박"}, 0, 0);
  const auto jobs = ForwardJobs();
  // Three jobs for the same room and one for two users make four entries, so no key replaced
  // another even when jobs start back to back.
  EXPECT_EQ(jobs.size(), 4u);
  for (const auto& [key, job] : jobs) EXPECT_TRUE(key.startsWith("kim_")) << key.toStdString();
  EXPECT_EQ(seen, (std::vector<CString>{"kim_lee", "kim_lee", "kim_lee", "lee,park"}));
  SetChatForwardWorkers({});
  ClearForwardJobs();
}

TEST(NoteQuote, ChatLinesAsNoteText) {
  const CString text = FillNoteWithTalkLines(
      {QStringLiteral(u"<FONT color=red>안녕</FONT>"), QStringLiteral(u"<REPLY id=1>질문</REPLY>대답"),
       "ATTACH://12/a.txt"});
  EXPECT_EQ(text, QStringLiteral(u"안녕\r\n원문 : 질문\r\n답변 : 대답\r\n12/a.txt"));
}

}  // namespace
