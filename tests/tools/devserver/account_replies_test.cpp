// The auth port's answers to the account requests, and the password change kept.
#include <gtest/gtest.h>

#include <QFile>

#include "support/temp_dir.h"
#include "tools/devserver/account_replies.h"
#include "tools/devserver/client_session.h"

namespace {

TEST(AccountRepliesTest, AnswersEachAccountRequest) {
  qvtest::TempDir temp;
  QFile departments(temp.File("departments.json"));
  ASSERT_TRUE(departments.open(QIODevice::WriteOnly));
  departments.write(R"({"departments": [{"id": "d1", "name": "D"}]})");
  // Closing flushes QFile's buffer, so the whole text is on disk before Load reads the folder.
  departments.close();
  QFile users(temp.File("users.json"));
  ASSERT_TRUE(users.open(QIODevice::WriteOnly));
  // Only kim has "otp" and "verify" values; lee has neither, which makes lee's OtpRequest the
  // failing case for a user who does exist.
  users.write(R"({"users": [{"id": "kim", "name": "Kim", "password": "old", "otp": "4821", "verify": "9001"},
                            {"id": "lee", "name": "Lee", "password": "pw"}]})");
  users.close();
  devserver::CUserDirectory directory;
  std::string error;
  ASSERT_TRUE(directory.Load(temp.Path(), &error)) << error;
  struct Case {
    const char* line;
    const char* answer;  // nullptr: not an account request
  };
  // The rows share one directory and run in order, so the ChangePassword row for KIM alters what
  // the checks after the loop see. Its answer repeats the id as the request spelled it, KIM, not
  // the stored kim.
  const Case cases[] = {
      {"OtpRequest\tkim\t010", "OtpResponse\tkim\t4821"},  {"OtpRequest\tlee\t010", "OtpRequestFail\tlee"},
      {"VerifyRequest\tkim\t9001", "VerifySuccess\tkim\tKim"}, {"VerifyRequest\tkim\t1", "VerifyNoUser\tkim"},
      {"VerifyRequest\tnobody\t9001", "VerifyNoUser\tnobody"}, {"VerifyOtpRequest\tkim\t4821\tPC\t1", "VerifyOtpSuccess\tkim"},
      {"VerifyOtpRequest\tkim\t0000\tPC\t1", "VerifyOtpFail\tkim"}, {"ChangePassword\tnobody\tnew", "ChangePasswordFail\tnobody"},
      {"ChangePassword\tKIM\tnew1", "ChangePasswordSuccess\tKIM"}, {"Login\tkim\told", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh list for each row, so the comparison below also fails on a surplus line.
    std::vector<std::string> lines;
    const bool answered = devserver::AnswerAccountRequest(devserver::SplitFields(c.line), directory, lines);
    EXPECT_EQ(answered, c.answer != nullptr);
    if (c.answer != nullptr) {
      EXPECT_EQ(lines, std::vector<std::string>{c.answer});
    }
  }
  // The changed password is the one the next sign-in checks.
  EXPECT_EQ(directory.CheckPassword("kim", "old"), devserver::PasswordCheck::kWrongPassword);
  // The change was requested for KIM and is checked for kim, so both spellings must reach the same
  // account.
  EXPECT_EQ(directory.CheckPassword("kim", "new1"), devserver::PasswordCheck::kAccepted);
}

}  // namespace
