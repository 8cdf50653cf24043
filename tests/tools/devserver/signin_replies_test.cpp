// The development server's sign-in answers and its data folder.
#include <gtest/gtest.h>

#include "support/devserver_process.h"
#include "support/temp_dir.h"
#include "tools/devserver/client_session.h"
#include "tools/devserver/received_log.h"
#include "tools/devserver/signin_replies.h"

namespace {

using devserver::AnswerSignIn;
using devserver::SplitFields;

// The tests load a user directory from sample files in a temporary folder, pass tab-separated
// request lines to the sign-in answerer and compare the reply lines. Failed passwords are counted
// from one call to the next, so the order of the requests within a test matters. Two further tests
// do without the fixture: one loads missing and broken data files, the other sends received lines
// through the log's escapes and back.
class SignInRepliesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::DevServerProcess::WriteSampleData(temp_.Path());
    std::string error;
    ASSERT_TRUE(directory_.Load(temp_.Path(), &error)) << error;
  }
  std::vector<std::string> Answer(const std::string& line) {
    return AnswerSignIn(SplitFields(line), directory_, {{"USE_MOBILE", "N"}}).lines;
  }
  qvtest::TempDir temp_;
  devserver::CUserDirectory directory_;
};

TEST_F(SignInRepliesTest, AnswersEachSignInForm) {
  struct Case {
    std::string line;
    std::vector<std::string> answer;
  };
  // The own record follows the configuration: name, position, department name,
  // employee number.
  const std::string kimsRecord = "Name\tkim\t김민수#과장#경영지원팀#######1001";
  // KIM is answered as kim, so the lookup ignores case and the reply carries the stored id.
  // NameList takes a name or an employee number: one match gives Login with the id, while 박지훈,
  // shared by park and choi, gives MultiUser with id, name and department of both.
  const std::vector<Case> cases = {
      {"Login\tkim\tpass1234\t[PC]\tPC\t0\t\t", {"Passport\tkim", "CONFIG\tUSE_MOBILE\tN", "CONFIG_END", kimsRecord}},
      {"Login\tKIM\tpass1234\t[PC]\tPC\t0\t\t", {"Passport\tkim", "CONFIG\tUSE_MOBILE\tN", "CONFIG_END", kimsRecord}},
      {"Login\tnobody\tx\t[PC]\tPC\t0\t\t", {"NoUser"}},
      {"Login\tlee\t\b\t[PC]\tPC\t0\t\t", {"NoPassword"}},
      {"SSOLogin\tsso-lee-token",
       {"Passport\tlee", "CONFIG\tUSE_MOBILE\tN", "CONFIG_END", "Name\tlee\t이서연#대리#개발팀#######1002"}},
      {"SSOLogin\tunknown", {"NoUser"}},
      {"NameList\t이서연", {"Login\tlee"}},
      {"NameList\t1001", {"Login\tkim"}},
      {"NameList\t박지훈", {"MultiUser\tpark/박지훈/개발팀\tchoi/박지훈/경영지원팀"}},
      {"NameList\t없는사람", {"NoUser"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Answer(c.line), c.answer) << c.line;
  // A request of another kind is told by handled being false, not by its reply lines.
  EXPECT_FALSE(AnswerSignIn(SplitFields("timeRequest"), directory_, {}).handled);
}

TEST_F(SignInRepliesTest, FiveWrongPasswordsInARowLockTheAccount) {
  EXPECT_EQ(Answer("Login\tkim\tbad").front(), "NoPassword");
  EXPECT_EQ(Answer("Login\tkim\tpass1234").front(), "Passport\tkim");  // a success resets the count
  // These are failures one to four of a new row. Had the success above not cleared the earlier
  // failure, the last of them would be the fifth and lock.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Answer("Login\tkim\tbad").front(), "NoPassword") << i;
  EXPECT_EQ(Answer("Login\tkim\tbad").front().rfind("LockPassword\t", 0), 0u);
  // Once the account is locked, the right password is refused too.
  EXPECT_EQ(Answer("Login\tkim\tpass1234").front().rfind("LockPassword\t", 0), 0u);
  EXPECT_EQ(Answer("Login\tlee\tpass5678").front(), "Passport\tlee");  // others are not affected
}

TEST(DevServerDataTest, BrokenDataFilesAreReportedByName) {
  qvtest::TempDir temp;
  devserver::CUserDirectory directory;
  std::string error;
  EXPECT_FALSE(directory.Load(temp.Path(), &error));
  EXPECT_NE(error.find("departments.json"), std::string::npos) << error;
  qvtest::DevServerProcess::WriteSampleData(temp.Path());
  QFile users(temp.File("users.json"));
  ASSERT_TRUE(users.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The JSON stops inside the first user: the file is there but cannot be parsed, so the error
  // must name it and not departments.json.
  users.write("{\"users\": [ {\"id\": ");
  users.close();
  EXPECT_FALSE(directory.Load(temp.Path(), &error));
  EXPECT_NE(error.find("users.json"), std::string::npos) << error;
}

TEST(DevServerDataTest, ReceivedLinesSurviveTheLogEscapes) {
  // The second line holds a backslash before a b, which must itself be escaped or it would read
  // back as an escape. A line end must not survive escaping, so one received line stays one log
  // line.
  for (const std::string& line : {std::string("pong\f"), std::string("a\\b\tc\nd\re")}) {
    EXPECT_EQ(devserver::CReceivedLog::Unescape(devserver::CReceivedLog::Escape(line)), line);
    EXPECT_EQ(devserver::CReceivedLog::Escape(line).find('\n'), std::string::npos);
  }
}

}  // namespace
