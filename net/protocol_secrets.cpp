#include "net/protocol_secrets.h"

#include "common/debug_log.h"

void RegisterProtocolSecretFields() {
  RegisterSecretFields("Login", {2});
  RegisterSecretFields("SSOLogin", {1});
  RegisterSecretFields("MyPassword", {2});
  RegisterSecretFields("ENCPASSWORD", {1});
  RegisterSecretFields("PORTAL_LINKAGE_TOKEN", {1});
  RegisterSecretFields("ResponseToken", {1});
  RegisterSecretFields("ChangePassword", {1, 2});
  RegisterSecretFields("VerifyOtpRequest", {2});
  RegisterSecretFields("OtpResponse", {2});
  RegisterSecretFields("UNLOCK_AUTHENTICATION", {2});
}
