#pragma once
// The server's side of the sign-in exchange: "Login", "SSOLogin" and "NameList".
// An accepted sign-in is answered with "Passport", the CONFIG pairs and "CONFIG_END";
// an unknown id with "NoUser", a wrong password with "NoPassword" and the fifth wrong
// password in a row with "LockPassword" (the account stays locked).
#include <string>
#include <utility>
#include <vector>

#include "tools/devserver/user_directory.h"

namespace devserver {

struct SignInAnswer {
  bool handled = false;         // the word belongs to the sign-in exchange
  bool signedIn = false;
  std::string userId;           // the signed-in user
  std::vector<std::string> lines;
};

using ConfigPairs = std::vector<std::pair<std::string, std::string>>;

// `fields` are the tab-separated fields of the received line, the word first.
SignInAnswer AnswerSignIn(const std::vector<std::string>& fields, CUserDirectory& directory,
                          const ConfigPairs& config);

extern const char kLockedText[];

}  // namespace devserver
