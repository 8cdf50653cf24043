#include "tools/devserver/account_replies.h"

namespace devserver {

namespace {

std::string FieldAt(const std::vector<std::string>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string();
}

}  // namespace

bool AnswerAccountRequest(const std::vector<std::string>& fields, CUserDirectory& directory,
                          std::vector<std::string>& lines) {
  const std::string word = FieldAt(fields, 0);
  const std::string id = FieldAt(fields, 1);
  const std::optional<DevUser> user = directory.FindById(id);
  if (word == "ChangePassword") {
    const std::string password = FieldAt(fields, 2);
    const bool changed = user && !password.empty() && directory.SetPassword(id, password);
    lines.push_back((changed ? "ChangePasswordSuccess\t" : "ChangePasswordFail\t") + id);
    return true;
  }
  if (word == "OtpRequest") {
    lines.push_back(user && !user->otp.empty() ? "OtpResponse\t" + id + "\t" + user->otp : "OtpRequestFail\t" + id);
    return true;
  }
  if (word == "VerifyRequest") {
    const bool verified = user && !user->verify.empty() && user->verify == FieldAt(fields, 2);
    lines.push_back(verified ? "VerifySuccess\t" + id + "\t" + user->name : "VerifyNoUser\t" + id);
    return true;
  }
  if (word == "VerifyOtpRequest") {
    const bool verified = user && !user->otp.empty() && user->otp == FieldAt(fields, 2);
    lines.push_back((verified ? "VerifyOtpSuccess\t" : "VerifyOtpFail\t") + id);
    return true;
  }
  return false;
}

}  // namespace devserver
