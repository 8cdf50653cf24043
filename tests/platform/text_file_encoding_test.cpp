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
