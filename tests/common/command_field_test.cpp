/*
 * Checks that text placed in a command field comes out free of separators, and that the separator
 * check finds a tab, form feed, CR or LF at the start, middle or end of a string.
 */
#include "common/command_field.h"

#include <gtest/gtest.h>

namespace {

struct FieldCase {
  const char* value;
  const char* field;
};

TEST(CommandField, KeepsAValueInsideItsField) {
  // CR LF counts as one break, a lone CR or LF as its own, so CR CR LF gives two.
  const FieldCase cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"a\tb", "a b"},
      {"a\fb\f", "ab"},
      {"one\ntwo", "one<BR>two"},
      {"one\r\ntwo", "one<BR>two"},
      {"one\rtwo", "one<BR>two"},
      {"\n\n", "<BR><BR>"},
      {"\r\r\n", "<BR><BR>"},
      {"x\t\f\r\ny", "x <BR>y"},
      {"\xED\x95\x9C\t\xEA\xB8\x80", "\xED\x95\x9C \xEA\xB8\x80"},
  };
  for (const FieldCase& c : cases) {
    const CString field = CommandFieldText(QString::fromUtf8(c.value));
    EXPECT_EQ(field, QString::fromUtf8(c.field)) << c.value;
    EXPECT_FALSE(HasCommandSeparator(field)) << c.value;
  }
}

TEST(CommandField, FindsEverySeparator) {
  EXPECT_FALSE(HasCommandSeparator("kim.minsu@example"));
  EXPECT_FALSE(HasCommandSeparator(""));
  for (const char* bad : {"a\tb", "\ra", "a\n", "pa\fss"}) EXPECT_TRUE(HasCommandSeparator(bad)) << bad;
}

}  // namespace
