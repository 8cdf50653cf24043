#pragma once
// The answers of the auth port: the account requests a client sends before or outside
// sign-in, answered without a sign-in.
//   "ChangePassword\t<id>\t<new>"      -> "ChangePasswordSuccess\t<id>" (the password is
//                                         changed) or "ChangePasswordFail\t<id>"
//   "OtpRequest\t<id>\t<value>"        -> "OtpResponse\t<id>\t<otp>" for a user with an
//                                         `otp`, else "OtpRequestFail\t<id>"
//   "VerifyRequest\t<id>\t<value>"     -> "VerifySuccess\t<id>\t<name>" when the value is
//                                         the user's `verify`, else "VerifyNoUser\t<id>"
//   "VerifyOtpRequest\t<id>\t<otp>\t…" -> "VerifyOtpSuccess\t<id>" when the code is the
//                                         user's `otp`, else "VerifyOtpFail\t<id>"
#include <string>
#include <vector>

#include "tools/devserver/user_directory.h"

namespace devserver {

// False when the word is not an account request (nothing is answered then).
bool AnswerAccountRequest(const std::vector<std::string>& fields, CUserDirectory& directory,
                          std::vector<std::string>& lines);

}  // namespace devserver
