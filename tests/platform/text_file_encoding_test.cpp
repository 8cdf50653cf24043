#include "platform/text_file_encoding.h"

#include <gtest/gtest.h>

#include "platform/text_codec.h"

using namespace qv;

TEST(TextFileEncoding, FirstBytesTellTheEncodingAndWritesGiveTheSameBytes) {
  const QString text = QStringLiteral("[공지]\r\n제목=안녕\r\n");
  QByteArray utf16le("\xFF\xFE", 2), utf16be("\xFE\xFF", 2);
  for (QChar c : text) {
    utf16le.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
    utf16be.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode() & 0xFF));
  }
  struct Case {
    const char* name;
    QByteArray bytes;
    TextFileEncoding encoding;
  };
  const Case cases[] = {
      {"UTF-16LE", utf16le, TextFileEncoding::Utf16Le},
      {"UTF-16BE", utf16be, TextFileEncoding::Utf16Be},
      {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), TextFileEncoding::Utf8Bom},
      {"UTF-8", text.toUtf8(), TextFileEncoding::Utf8},
      {"CP949", ToAnsi(text), TextFileEncoding::Ansi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextFileEncoding found = TextFileEncoding::Utf8;
    EXPECT_EQ(DecodeTextFile(c.bytes, &found), text);
    EXPECT_EQ(found, c.encoding);
    EXPECT_EQ(EncodeTextFile(text, found), c.bytes);
  }
}

TEST(TextFileEncoding, OddAndPlainInput) {
  TextFileEncoding found = TextFileEncoding::Ansi;
  EXPECT_EQ(DecodeTextFile(QByteArray("\xFF\xFE" "A\0B", 5), &found), QStringLiteral("A"));  // odd last byte dropped
  EXPECT_EQ(found, TextFileEncoding::Utf16Le);
  EXPECT_EQ(DecodeTextFile(QByteArray("[A]\r\nx=1"), &found), QStringLiteral("[A]\r\nx=1"));
  EXPECT_EQ(found, TextFileEncoding::Utf8);  // plain ASCII takes new text as UTF-8
  EXPECT_EQ(DecodeTextFile(QByteArray(), &found), QString());
  // A character the code page lacks is written as '?'.
  EXPECT_EQ(EncodeTextFile(QString::fromUcs4(U"가\U0001F600"), TextFileEncoding::Ansi), ToAnsi(QStringLiteral("가?")));
}

// Unmarked files are UTF-8 or the code page by all their non-ASCII lines together: a
// cut last character or appended garbage does not turn a UTF-8 file, and a code-page
// file stays one where a short value ("홍" is C8 AB) is valid UTF-8 by chance.
TEST(TextFileEncoding, AnUnmarkedFileIsDecidedByAllItsLinesTogether) {
  const QByteArray kept = QStringLiteral("[RELI]\r\nKEEP_KO=유지되는 값\r\n").toUtf8();
  const QByteArray cut = QStringLiteral("NOTE=로그").toUtf8() + "\xec";
  struct Case {
    const char* name;
    QByteArray bytes;
    TextFileEncoding encoding;
    QString startsWith;
  };
  // More damaged lines than Korean ones: bytes no code page reads (a lone 0x80, 0xFF).
  QByteArray damaged;
  for (int i = 0; i < 200; ++i) damaged += "\x80\xff junk \xff\x80\r\n";
  const Case cases[] = {
      {"UTF-8 with more damaged lines than Korean ones", kept + damaged, TextFileEncoding::Utf8,
       QStringLiteral("[RELI]\r\nKEEP_KO=유지되는 값\r\n")},
      {"UTF-8 cut in its last character", kept + cut, TextFileEncoding::Utf8, QStringLiteral("[RELI]\r\nKEEP_KO=유지되는 값\r\nNOTE=")},
      {"UTF-8 with garbage appended", kept + "\xff\xfe\x80garbage\r\n", TextFileEncoding::Utf8,
       QStringLiteral("[RELI]\r\nKEEP_KO=유지되는 값\r\n")},
      {"CP949 with a short value valid as UTF-8", ToAnsi(QStringLiteral("[U]\r\nNAME=홍\r\nFULL=홍길동\r\n")),
       TextFileEncoding::Ansi, QStringLiteral("[U]\r\nNAME=홍\r\nFULL=홍길동\r\n")},
      {"CP949 with one line of UTF-8 among more", ToAnsi(QStringLiteral("A=홍길동\r\nB=김철수\r\n")) + QStringLiteral("C=값\r\n").toUtf8(),
       TextFileEncoding::Ansi, QStringLiteral("A=홍길동\r\nB=김철수\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextFileEncoding found = TextFileEncoding::Utf16Le;
    EXPECT_TRUE(DecodeTextFile(c.bytes, &found).startsWith(c.startsWith));
    EXPECT_EQ(found, c.encoding);
  }
  // In a UTF-8 file a line that is not valid UTF-8 is read in the code page, alone.
  TextFileEncoding found = TextFileEncoding::Ansi;
  EXPECT_EQ(DecodeTextFile(kept + ToAnsi(QStringLiteral("OLD=홍길동")), &found),
            QStringLiteral("[RELI]\r\nKEEP_KO=유지되는 값\r\nOLD=홍길동"));
  EXPECT_EQ(found, TextFileEncoding::Utf8);
}
