#include "net/server_database_fields.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerDatabaseFields, ControlCharactersAreEscapedAndComeBackAsTheyWere) {
  struct Case {
    QString plain;
    QString encoded;
  } cases[] = {
      {"plain 본문 u1\\Kim/50%", "plain 본문 u1\\Kim/50%"},  // ordinary text goes out unchanged
      {"a\tb", "a\x1btb"},
      {"line\r\nnext\f", "line\x1br\x1bnnext\x1b" "f"},
      {"esc\x1bt", "esc\x1b" "e" "t"},  // an ESC of the text itself cannot pose as an escape
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeServerDatabaseField(c.plain), c.encoded) << c.plain.toStdString();
    EXPECT_EQ(DecodeServerDatabaseField(c.encoded), c.plain);
    EXPECT_EQ(DecodeServerDatabaseField(c.encoded.toStdString()), c.plain.toStdString());
    EXPECT_FALSE(EncodeServerDatabaseField(c.plain).contains('\t'));
  }
}

}  // namespace
