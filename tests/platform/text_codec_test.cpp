#include "platform/text_codec.h"

#include <gtest/gtest.h>

using namespace qv;

TEST(TextCodec, Cp949RoundTripOfKorean) {
  const QString korean = QStringLiteral("안녕하세요, 쪽지함 ABC 123");
  const QByteArray ansi = ToAnsi(korean);
  // Each Hangul syllable is two bytes in CP949.
  EXPECT_EQ(ansi.size(), 5 * 2 + 1 + 1 + 3 * 2 + 1 + 3 + 1 + 3);
  EXPECT_EQ(static_cast<unsigned char>(ansi[0]), 0xBE);  // "안" = BE C8
  EXPECT_EQ(static_cast<unsigned char>(ansi[1]), 0xC8);
  EXPECT_EQ(FromAnsi(ansi), korean);
}

TEST(TextCodec, ConversionsStopAtFirstNul) {
  QString withNul = QStringLiteral("가나");
  withNul.append(QChar(u'\0')).append(QStringLiteral("다"));
  EXPECT_EQ(ToAnsi(withNul), ToAnsi(QStringLiteral("가나")));
  EXPECT_EQ(ToUtf8(withNul), QStringLiteral("가나").toUtf8());

  const QByteArray bytes("ab\0cd", 5);
  EXPECT_EQ(FromAnsi(bytes), QStringLiteral("ab"));
  EXPECT_EQ(FromUtf8(bytes), QStringLiteral("ab"));
}

TEST(TextCodec, UnconvertibleCharactersBecomeQuestionMarks) {
  // U+1F600 (outside the BMP) and U+0E01 (Thai) are not in CP949.
  const QString text = QStringLiteral("가") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\u0E01나");
  EXPECT_EQ(FromAnsi(ToAnsi(text)), QStringLiteral("가??나"));
  // An invalid CP949 lead byte at the end decodes to '?'.
  EXPECT_EQ(FromAnsi(QByteArray("A\xB0", 2)), QStringLiteral("A?"));
}

// glibc's CP949 converter consumes the pair A2 E8 and still reports it as invalid; each
// occurrence must read as one '?' with the converter's own output on either side kept whole.
TEST(TextCodec, PairTheConverterConsumesReadsAsOneQuestionMark) {
  const QByteArray bad("\xA2\xE8", 2);
  const QByteArray ga("\xB0\xA1", 2);  // "가"
  struct Case {
    const char* name;
    QByteArray before;
    int repeats;
    QByteArray after;
  };
  const Case cases[] = {
      {"alone", {}, 1, {}},
      {"at the start", {}, 1, ga + "z"},
      {"in the middle", "x", 1, ga + "z"},
      {"in the middle of Hangul", ga, 1, ga},
      {"at the end", "x" + ga, 1, {}},
      {"repeated", "x", 3, "z"},
      {"repeated alone", {}, 2, {}},
      {"beside an invalid lead byte", "x", 1, "\xFF" "z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray input = c.before + bad.repeated(c.repeats) + c.after;
    const QString expected = FromAnsi(c.before) + QString(c.repeats, u'?') + FromAnsi(c.after);
    EXPECT_EQ(FromAnsi(input), expected);
  }
  EXPECT_EQ(FromAnsi(QByteArray("\x78\xA2\xE8\xB0\xA1\x7A")), QStringLiteral("x?가z"));
}

TEST(TextCodec, CodePageCanBeChanged) {
  EXPECT_FALSE(SetAnsiCodePage(QStringLiteral("NO-SUCH-CODEPAGE")));
  EXPECT_EQ(AnsiCodePage(), QStringLiteral("CP949"));
  ASSERT_TRUE(SetAnsiCodePage(QStringLiteral("UTF-8")));
  EXPECT_EQ(ToAnsi(QStringLiteral("가")), QStringLiteral("가").toUtf8());
  ASSERT_TRUE(SetAnsiCodePage(QStringLiteral("CP949")));
  EXPECT_EQ(ToAnsi(QStringLiteral("가")).size(), 2);
}
