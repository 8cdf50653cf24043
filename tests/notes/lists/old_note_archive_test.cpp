// The old-note archive reader over CP949 texts made here, decoded strictly.
#include <gtest/gtest.h>

#include <vector>

#include "notes/lists/old_note_archive.h"
#include "platform/strict_ansi.h"
#include "platform/text_codec.h"

namespace {

// Each test builds a small archive as a QString with Record and LineTwo, and ReadText sends it
// through ToAnsi and FromAnsiStrict before ReadOldNoteArchive walks it. The reader hands records
// one by one to a callback, which collects them in a Read together with the number of dropped ones
// and the final result. The tests share no state. They pin down framing, the minimum field counts,
// the rules for single fields, the recipient forms, the limits and the strict decoding.
const QString kTab = QStringLiteral("\t");

// Line 2 with the given field 5, department sub-fields and recipients; fields counts
// how many TAB fields it has (at least 9).
QString LineTwo(const QString& field5 = QStringLiteral(u"김철수[과장]"), int fields = 9,
                const QString& recipients = QString(), const QString& field8 = QString()) {
  // Index 8 is written whatever the count, hence the minimum of 9 fields. Recipients are put in
  // only when index 11 exists, so with fields = 9 the argument is ignored.
  QStringList parts;
  for (int i = 0; i < fields; ++i) parts << QString();
  parts[3] = QStringLiteral("C1|rest");
  parts[5] = field5;
  parts[8] = field8;
  if (fields > 11) parts[11] = recipients;
  return parts.join(kTab);
}

// Line two gets its own line feed, so a record with an empty body is still closed. A body must
// bring its own closing "\r\n".
QString Record(const QString& header, const QString& line1, const QString& line2, const QString& body = QString()) {
  return header + "\r\n" + line1 + "\r\n" + line2 + "\r\n" + body;
}

struct Read {
  std::vector<OldNoteRecord> notes;
  int dropped = 0;
  OldNoteArchiveResult result = OldNoteArchiveResult::kRead;
};

// Through the code page and back, as an archive file is read.
Read ReadText(const QString& text, bool sent = false, const OldNoteArchiveLimits& limits = OldNoteArchiveLimits()) {
  const std::optional<QString> decoded = qv::FromAnsiStrict(qv::ToAnsi(text));
  // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT.
  // Undecodable text then reads as an empty archive.
  EXPECT_TRUE(decoded.has_value());
  Read read;
  read.result = ReadOldNoteArchive(
      decoded.value_or(QString()), sent,
      [&](const OldNoteRecord* record, qsizetype, qsizetype) {
        // A null record is the reader's sign for a dropped one. Returning true lets the walk go on
        // to the next record.
        if (record != nullptr) read.notes.push_back(*record);
        else ++read.dropped;
        return true;
      },
      limits);
  return read;
}

TEST(OldNoteArchiveTest, RecordsAreFramedAtAFeedBeforeAHeaderOrAtTheEnd) {
  const QString one = Record("[20120304101112]", "0|2|123456", LineTwo(), "a=하나\r\n");
  const QString two = Record("[[a]b]", "0|1|654321", LineTwo(QStringLiteral("Kim")));
  // The blank lines in front of the first header must not produce a record or count as a dropped
  // field.
  const Read read = ReadText("\r\n\r\n" + one + two);
  ASSERT_EQ(read.notes.size(), 2u);
  EXPECT_EQ(read.notes[0].date, "20120304101112");
  EXPECT_TRUE(read.notes[0].kept);
  EXPECT_EQ(read.notes[0].attributeField, "123456");
  EXPECT_EQ(read.notes[0].senderName, QStringLiteral(u"김철수"));
  EXPECT_EQ(read.notes[0].senderPosition, QStringLiteral(u"과장"));
  EXPECT_EQ(read.notes[0].code, "C1");
  // The line feed before the next header ends the record and is not part of the text, but the
  // carriage return before it stays.
  EXPECT_EQ(read.notes[0].text, QStringLiteral(u"하나\r"));
  // Brackets are removed wherever they stand in the header line, so "[[a]b]" gives "ab".
  EXPECT_EQ(read.notes[1].date, "ab");
  EXPECT_FALSE(read.notes[1].kept);
  EXPECT_EQ(read.notes[1].senderName, "Kim");
  EXPECT_EQ(read.notes[1].senderPosition, "");

  // Without its closing line feed the last record is not handed over.
  const Read cut = ReadText(one + Record("[2]", "0|1|x", LineTwo()).chopped(1));
  // chopped(1) takes only the last "\n" and leaves the "\r", so the first record alone arrives.
  EXPECT_EQ(cut.notes.size(), 1u);
  // Carriage returns in the first three lines do not count.
  const Read returns = ReadText(Record("[2\r0]", "0|\r1|x", LineTwo("K\rim")));
  ASSERT_EQ(returns.notes.size(), 1u);
  EXPECT_EQ(returns.notes[0].date, "20");
  EXPECT_EQ(returns.notes[0].senderName, "Kim");
}

TEST(OldNoteArchiveTest, RecordsWithTooFewFieldsAreDroppedAndReadingGoesOn) {
  struct Case {
    QString line1;
    int lineTwoFields;
    // Line one needs three fields and line two needs nine, but they may be empty: "a|b|" passes
    // with an empty third field, while "a|b" has only two.
    bool accepted;
  } cases[] = {{"a|b|", 9, true}, {"a|b", 9, false}, {"a|b|c", 8, false}, {"a|b|c", 9, true}};
  for (const Case& c : cases) {
    // The parts are joined here because LineTwo writes index 8 and so cannot make a line of 8
    // fields.
    QStringList parts;
    for (int i = 0; i < c.lineTwoFields; ++i) parts << QString();
    const Read read = ReadText(Record("[1]", c.line1, parts.join(kTab)) + Record("[2]", "0|0|x", LineTwo()));
    EXPECT_EQ(read.notes.size(), c.accepted ? 2u : 1u) << c.line1.toStdString() << " " << c.lineTwoFields;
    EXPECT_EQ(read.dropped, c.accepted ? 0 : 1);
    // The record after the tested one must arrive in both outcomes, which shows that a drop does
    // not end the walk.
    EXPECT_EQ(read.notes.back().date, "2");
  }
}

TEST(OldNoteArchiveTest, SenderDepartmentAndBodyFollowTheirRules) {
  struct Case {
    QString field5;
    QString name;
    // A position is split off only when a name stands before "[" and "]" closes the field.
    // Otherwise the whole field stays the name.
    QString position;
  } names[] = {{"name[pos]", "name", "pos"}, {"[pos]name", "[pos]name", ""}, {"name[pos", "name[pos", ""}};
  for (const Case& c : names) {
    const Read read = ReadText(Record("[1]", "0|0|x", LineTwo(c.field5)));
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_EQ(read.notes[0].senderName, c.name);
    EXPECT_EQ(read.notes[0].senderPosition, c.position);
  }
  QStringList subFields;
  // The department is sub-field 31, counted from 0, of field 8. With 32 sub-fields it is the last
  // one; with 31 it is missing and the result is empty.
  for (int i = 0; i < 32; ++i) subFields << QString::number(i);
  subFields[31] = QStringLiteral(u"개발팀");
  const QString separator(QChar(0x0F));
  EXPECT_EQ(ReadText(Record("[1]", "0|0|x", LineTwo("K", 9, {}, subFields.join(separator)))).notes[0].senderDepartment,
            QStringLiteral(u"개발팀"));
  subFields.removeLast();
  EXPECT_EQ(ReadText(Record("[1]", "0|0|x", LineTwo("K", 9, {}, subFields.join(separator)))).notes[0].senderDepartment,
            "");

  const Read body = ReadText(Record("[1]", "0|0|x", LineTwo(), "a=one\r\nno equals\r\n=two\r\nb=x=y\r\n"));
  // A body line counts only with something before its first "=", and gives what follows it. "no
  // equals" and "=two" vanish, and "b=x=y" gives "x=y".
  EXPECT_EQ(body.notes[0].text, "one\r\nx=y\r");
  // A body line beginning with "[" starts the next record.
  const Read split = ReadText(Record("[1]", "0|0|x", LineTwo(), "a=one\r\n") + Record("[2]", "0|0|y", LineTwo()));
  ASSERT_EQ(split.notes.size(), 2u);
  EXPECT_EQ(split.notes[0].text, "one\r");
}

TEST(OldNoteArchiveTest, RecipientsOfLineTwoAndOfTheShortForm) {
  struct Case {
    bool sent;
    QString line1Field2;
    int fields;
    QString list;
    // Entries become id\name joined by "/". Line two's ids are cut to six characters, while the
    // short form in line one keeps seven. The short form serves sent notes only, and only when
    // line two has no usable list: ",," falls back to it, "y(222222)" wins over it. An entry
    // without an id, such as "b" or "zz", leaves an empty place between slashes.
    QString receivers;
  } cases[] = {
      {false, "x", 12, "name(abcdefgh)", "abcdef\\name"},
      {false, "x", 12, "a(123456),b,c(654321)", "123456\\a//654321\\c"},
      {false, "x", 12, "(123456)", "123456\\"},
      {true, "x(1234567),#team,%dept,zz", 12, ",,", "1234567\\x/{GROUP_MY}-1\\team/{GROUP}-1\\dept/"},
      {true, "x(1234567),#team", 9, "", "1234567\\x/{GROUP_MY}-1\\team"},
      {true, "x(1234567)", 12, "y(222222)", "222222\\y"},
      {false, "x(1234567)", 9, "", ""},
      {true, "(12),w(9", 9, "", "\\w"},
  };
  for (const Case& c : cases) {
    const Read read = ReadText(Record("[1]", "0|0|" + c.line1Field2, LineTwo("K", c.fields, c.list)), c.sent);
    ASSERT_EQ(read.notes.size(), 1u);
    EXPECT_EQ(read.notes[0].receivers, c.receivers) << c.line1Field2.toStdString() << " / " << c.list.toStdString();
  }
}

TEST(OldNoteArchiveTest, LimitsStopTheWalkAndSayWhich) {
  OldNoteArchiveLimits limits;
  limits.maxRecordChars = 100;
  limits.maxRecords = 2;
  // This record has 36 characters, well under 100, so only the record count can stop the first two
  // walks. Exactly two records are still within the limit.
  const QString small = Record("[1]", "0|0|x", LineTwo());
  EXPECT_EQ(ReadText(small + small, false, limits).result, OldNoteArchiveResult::kRead);
  EXPECT_EQ(ReadText(small + small + small, false, limits).result, OldNoteArchiveResult::kTooManyRecords);
  // The 200 letters alone exceed the 100 characters allowed for one record.
  EXPECT_EQ(ReadText(Record("[1]", "0|0|x", LineTwo(), "a=" + QString(200, 'z') + "\r\n"), false, limits).result,
            OldNoteArchiveResult::kRecordTooLong);
}

TEST(OldNoteArchiveTest, TheStrictDecodingRefusesWhatTheLenientOneReplaces) {
  EXPECT_EQ(qv::FromAnsiStrict(qv::ToAnsi(QStringLiteral(u"가나다 abc"))), QStringLiteral(u"가나다 abc"));
  // The explicit length keeps the bytes behind the NUL, which would otherwise end the literal at
  // "ab".
  EXPECT_FALSE(qv::FromAnsiStrict(QByteArray("ab\0cd", 5)).has_value());
  EXPECT_FALSE(qv::FromAnsiStrict(QByteArray("ab\xff\xff", 4)).has_value());
  EXPECT_FALSE(qv::FromAnsiStrict(QByteArray("ab\xb0", 3)).has_value());  // a lead byte cut off
}

}  // namespace
