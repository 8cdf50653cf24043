// Reading the messenger server's address out of the address lookup's answer.
#include <gtest/gtest.h>

#include "net/division_server_lookup.h"

namespace {

TEST(DivisionServerLookupTest, OnlyAnAnswerWithBothValuesReplacesTheAddress) {
  struct Case {
    const char* answer;
    bool replaced;
    const char* host;
    int port;
  };
  const std::vector<Case> cases = {
      {R"({"IP":"10.1.2.3","PORT":"18100"})", true, "10.1.2.3", 18100},
      {R"({"IP":"10.1.2.3"})", false, "configured", 18000},
      {R"({"IP":"10.1.2.3","PORT":""})", false, "configured", 18000},
      {R"({"IP":"","PORT":"18100"})", false, "configured", 18000},
      {R"(["10.1.2.3","18100"])", false, "configured", 18000},
      {"not json", false, "configured", 18000},
      {"", false, "configured", 18000},
  };
  for (const Case& c : cases) {
    CString host = "configured";
    int port = 18000;
    EXPECT_EQ(ParseDivisionServerAnswer(c.answer, host, port), c.replaced) << c.answer;
    EXPECT_EQ(host, c.host) << c.answer;
    EXPECT_EQ(port, c.port) << c.answer;
  }
}

TEST(DivisionServerLookupTest, AnAnswerNestedTooDeepIsRefusedWithoutThrowing) {
  const QByteArray deep = QByteArray(5000, '[') + QByteArray(5000, ']');
  CString host = "configured";
  int port = 18000;
  EXPECT_FALSE(ParseDivisionServerAnswer(deep, host, port));
  EXPECT_EQ(host, "configured");
  EXPECT_EQ(port, 18000);
}

}  // namespace
