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

TEST(TextCodec, CodePageCanBeChanged) {
  EXPECT_FALSE(SetAnsiCodePage(QStringLiteral("NO-SUCH-CODEPAGE")));
  EXPECT_EQ(AnsiCodePage(), QStringLiteral("CP949"));
  ASSERT_TRUE(SetAnsiCodePage(QStringLiteral("UTF-8")));
  EXPECT_EQ(ToAnsi(QStringLiteral("가")), QStringLiteral("가").toUtf8());
  ASSERT_TRUE(SetAnsiCodePage(QStringLiteral("CP949")));
  EXPECT_EQ(ToAnsi(QStringLiteral("가")).size(), 2);
}
