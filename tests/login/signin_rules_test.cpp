// The login view's sign-in rules and the account dialogs' checks that need no window.
#include <gtest/gtest.h>

#include "login/change_password_dialog.h"
#include "login/login_view.h"
#include "login/second_factor_dialog.h"

namespace {

TEST(SignInRulesTest, TheTimeOutFollowsTheKindOfSignIn) {
  EXPECT_EQ(CLoginView::SignInTimeoutMs(false, 0, false), 20000);  // no IP in Server.ini
  EXPECT_EQ(CLoginView::SignInTimeoutMs(false, 2, false), 30000);
  EXPECT_EQ(CLoginView::SignInTimeoutMs(false, 2, true), 60000);   // a second factor follows
  EXPECT_EQ(CLoginView::SignInTimeoutMs(true, 2, true), 0);        // the name sign-in starts none
}

TEST(SignInRulesTest, TheCompanyCodeJoinsTheIdWithTwoDigitsAtLeast) {
  EXPECT_EQ(CLoginView::CompanyLoginId("kim", "7"), "kim@07");
  EXPECT_EQ(CLoginView::CompanyLoginId("kim", "12"), "kim@12");
  EXPECT_EQ(CLoginView::CompanyLoginId("kim", "123"), "kim@123");
}

TEST(SignInRulesTest, ANewPasswordMustMixLettersDigitsAndOthersInNineToTwelve) {
  const struct {
    const char* password;
    bool accepted;
  } cases[] = {
      {"abcd1234", false},       // 8, no other character
      {"abcd1234!", true},       // 9
      {"abcd1234!xyz", true},    // 12
      {"abcd1234!xyzw", false},  // 13
      {"abcdefgh!", false},      // no digit
      {"12345678!", false},      // no letter
  };
  for (const auto& c : cases) EXPECT_EQ(IsWellComposedPassword(c.password), c.accepted) << c.password;
}

TEST(SignInRulesTest, TheDialogsChecksComeInTheirOrder) {
  const CString kept = "old1234!x";
  EXPECT_EQ(CheckNewPassword("", "n", "n", kept, "kim", true), QStringLiteral(u"비밀번호를 입력하세요"));
  EXPECT_EQ(CheckNewPassword("x", "", "", kept, "kim", true), QStringLiteral(u"새 비밀번호를 입력해주세요."));
  EXPECT_EQ(CheckNewPassword("wrong", "new1234!x", "new1234!x", kept, "kim", true),
            QStringLiteral(u"비밀번호가 올바르지 않습니다"));
  EXPECT_EQ(CheckNewPassword(kept, "new1234!x", "other", kept, "kim", true),
            QStringLiteral(u"새 비밀번호를 다시 확인해주세요."));
  EXPECT_EQ(CheckNewPassword(kept, kept, kept, kept, "kim", true),
            QStringLiteral(u"현재 비밀번호와 새 비밀번호가 동일합니다.\r\n다시 입력해주세요."));
  // An empty INITIAL_PASSWORD makes the user id the initial password.
  EXPECT_EQ(CheckNewPassword(kept, "kim", "kim", kept, "kim", true),
            QStringLiteral(u"입력하신 비밀번호는 초기 비밀번호입니다.\r\n다시 입력해주세요."));
  EXPECT_EQ(CheckNewPassword(kept, "short1!", "short1!", kept, "kim", true),
            QStringLiteral(u"영문, 숫자, 특수문자를 혼합하여 9~12자리로 입력해주세요."));
  EXPECT_EQ(CheckNewPassword(kept, "new1234!x", "new1234!x", kept, "kim", true), "");
  // The login module's own change skips the service checks.
  EXPECT_EQ(CheckNewPassword("any", "kim", "kim", kept, "kim", false), "");
}

TEST(SignInRulesTest, AddressesCarryTheirValuesEncoded) {
  EXPECT_EQ(ChangePasswordUrl("https://h/pw?u=<USER_ID>&p=<NEW_PASSWORD>", "kim", "a b+c"),
            "https://h/pw?u=kim&p=a+b%2bc");
  EXPECT_EQ(ChangePasswordUrl("https://h/pw?p=<NEW_PASSWORD>", "kim", QStringLiteral(u"가1")), "https://h/pw?p=%ea%b0%801");
  EXPECT_EQ(SecondFactorUrl("https://h/a?TYPE=<TYPE>&USER_ID=<USER_ID>&OTP=<OTP>", true, "kim", ""),
            "https://h/a?TYPE=1&USER_ID=kim&OTP=");
  EXPECT_EQ(SecondFactorUrl("https://h/a?TYPE=<TYPE>&OTP=<OTP>", false, "kim", "123456"), "https://h/a?TYPE=0&OTP=123456");
}

}  // namespace
