// The packed notes of an archive between conversion and the store step: what comes
// back is what went in, in order, also across the compressed blocks.
#include <gtest/gtest.h>

#include <vector>

#include "notes/lists/old_note_spool.h"

namespace {

PreparedNote NoteNumber(int i) {
  PreparedNote note;
  note.id = QStringLiteral("1234%1_2012030410%2").arg(i % 10).arg(i, 4, 10, QLatin1Char('0'));
  note.senderId = QStringLiteral("1234%1").arg(i % 10);
  note.senderName = i % 3 == 0 ? QStringLiteral(u"이서연#") : QStringLiteral(u"이서연#대리");
  note.department = i % 5 == 0 ? QString() : QStringLiteral(u"영업부");
  note.date = QStringLiteral("2012030410%1").arg(i, 4, 10, QLatin1Char('0'));
  // Texts of different sizes, some larger than a block on their own.
  note.content = QStringLiteral(u"회의 자료 %1\r\n").arg(i).repeated(i % 97 == 0 ? 40000 : 1 + i % 50) +
                 QStringLiteral("{RTF}{\\rtf1 x}");
  note.receivers = i % 7 == 0 ? QString() : QStringLiteral(u"kim\\김철수/{GROUP}-1\\팀/");
  note.kept = i % 2 == 0;
  note.sent = i % 4 == 1;
  return note;
}

void ExpectSameNote(const PreparedNote& got, const PreparedNote& want) {
  EXPECT_EQ(got.id, want.id);
  EXPECT_EQ(got.senderId, want.senderId);
  EXPECT_EQ(got.senderName, want.senderName);
  EXPECT_EQ(got.department, want.department);
  EXPECT_EQ(got.date, want.date);
  EXPECT_EQ(got.content, want.content);
  EXPECT_EQ(got.receivers, want.receivers);
  EXPECT_EQ(got.kept, want.kept);
  EXPECT_EQ(got.sent, want.sent);
}

TEST(PreparedNoteSpoolTest, GivesBackEveryNoteInOrderAcrossBlocks) {
  constexpr int kNotes = 3000;  // several compressed blocks and an open one
  PreparedNoteSpool spool;
  EXPECT_TRUE(spool.IsEmpty());
  for (int i = 0; i < kNotes; ++i) spool.Append(NoteNumber(i));
  EXPECT_EQ(spool.Size(), kNotes);
  int seen = 0;
  EXPECT_TRUE(spool.ForEach([&](const PreparedNote& note) {
    ExpectSameNote(note, NoteNumber(seen++));
    return !::testing::Test::HasFailure();
  }));
  EXPECT_EQ(seen, kNotes);
  // A second walk gives the same notes again.
  seen = 0;
  EXPECT_TRUE(spool.ForEach([&](const PreparedNote&) { return ++seen > 0; }));
  EXPECT_EQ(seen, kNotes);
}

TEST(PreparedNoteSpoolTest, AWalkStopsAtTheFirstRefusal) {
  PreparedNoteSpool spool;
  for (int i = 0; i < 2000; ++i) spool.Append(NoteNumber(i));
  std::vector<QString> ids;
  EXPECT_FALSE(spool.ForEach([&](const PreparedNote& note) {
    ids.push_back(note.id);
    return ids.size() < 1500;
  }));
  ASSERT_EQ(ids.size(), 1500u);
  EXPECT_EQ(ids.back(), NoteNumber(1499).id);
  PreparedNoteSpool empty;
  EXPECT_TRUE(empty.ForEach([](const PreparedNote&) { return false; }));
}

}  // namespace
