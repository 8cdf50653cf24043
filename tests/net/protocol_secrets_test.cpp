// Every command of the protocol that carries a password, a one-time code or a token,
// as the client's debug log and the development server's received-lines log write it.
#include <gtest/gtest.h>

#include "common/debug_log.h"
#include "net/protocol_secrets.h"

namespace {

TEST(ProtocolSecretsTest, EveryPasswordCodeAndTokenIsBlanked) {
  RegisterProtocolSecretFields();
  struct Case {
    const char* frame;
    const char* logged;
  };
  const Case cases[] = {
      {"Login\tkim\tpass1234\t[PC]\tPC\t0\t\t\f", "Login\tkim\t******\t[PC]\tPC\t0\t\t\f"},
      {"SSOLogin\tsso-ticket-77\f", "SSOLogin\t******\f"},
      {"MyPassword\tkim\tPASS1234\f", "MyPassword\tkim\t******\f"},
      {"ENCPASSWORD\tenc-9f8e\f", "ENCPASSWORD\t******\f"},
      {"PORTAL_LINKAGE_TOKEN\tportal-5d4c\f", "PORTAL_LINKAGE_TOKEN\t******\f"},
      {"ResponseToken\t{\"token\":\"rt-3b2a\"}\f", "ResponseToken\t******\f"},
      {"ChangePassword\tkim\tnew-pass-1\f", "ChangePassword\t******\t******\f"},
      {"OtpResponse\tkim\t4821\f", "OtpResponse\tkim\t******\f"},
      {"VerifyOtpRequest\tkim\t4821\tPC\t1\f", "VerifyOtpRequest\tkim\t******\tPC\t1\f"},
      {"UNLOCK_AUTHENTICATION\tkim\tpass1234\f", "UNLOCK_AUTHENTICATION\tkim\t******\f"},
      // The server's answer to the lock screen's check carries nothing secret.
      {"UNLOCK_AUTHENTICATION\tsuccess\f", "UNLOCK_AUTHENTICATION\tsuccess\f"},
      // Among other commands of one frame.
      {"SUCCESS\t7\fOtpResponse\tlee\t1234\fSUCCESS\t8\f", "SUCCESS\t7\fOtpResponse\tlee\t******\fSUCCESS\t8\f"},
  };
  for (const Case& c : cases) EXPECT_EQ(RedactFrame(c.frame), QString::fromUtf8(c.logged)) << c.frame;
}

}  // namespace
