// Reading the messenger server's address out of the address lookup's answer.
#include <gtest/gtest.h>

#include "common/id_list.h"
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
      {R"({"IP":"10.1.2.3","PORT":"99999"})", false, "configured", 18000},
      {R"({"IP":"10.1.2.3","PORT":"0"})", false, "configured", 18000},
      {R"({"IP":"10.1.2.3","PORT":"-5"})", false, "configured", 18000},
      {R"({"IP":"10.1.2.3","PORT":"http"})", false, "configured", 18000},
      {R"({"IP":"10.1.2.3","PORT":"65535"})", true, "10.1.2.3", 65535},
  };
  for (const Case& c : cases) {
    CString host = "configured";
    int port = 18000;
    EXPECT_EQ(ParseDivisionServerAnswer(c.answer, host, port), c.replaced) << c.answer;
    EXPECT_EQ(host, c.host) << c.answer;
    EXPECT_EQ(port, c.port) << c.answer;
  }
}

TEST(DivisionServerLookupTest, TheUserIdTravelsEncodedAndWithoutItsSuffix) {
  const CString url = "https://lookup.example/where?id=[USERID]&kind=pc";
  const CString separator = GetConcurrentSeparator();
  SetConcurrentSeparator("@^^@");
  EXPECT_EQ(DivisionServerUrl(url, "kim"), "https://lookup.example/where?id=kim&kind=pc");
  EXPECT_EQ(DivisionServerUrl(url, "kim@^^@2"), "https://lookup.example/where?id=kim&kind=pc");
  EXPECT_EQ(DivisionServerUrl(url, "a&kind=x#y z"), "https://lookup.example/where?id=a%26kind%3Dx%23y%20z&kind=pc");
  EXPECT_EQ(DivisionServerUrl(url, QString::fromUtf8("김")), "https://lookup.example/where?id=%EA%B9%80&kind=pc");
  // The separator in force is the one cut at, whatever it is.
  SetConcurrentSeparator("##");
  EXPECT_EQ(DivisionServerUrl(url, "lee##3"), "https://lookup.example/where?id=lee&kind=pc");
  SetConcurrentSeparator(separator);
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
