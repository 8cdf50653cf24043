#pragma once
// The development server's answers to a signed-in client's requests, from the data
// folder (read at each request, so a test may change a file between requests):
//   DIR/barriers.json  {"barriers": [["D100", "park"], ...]}: pairs of user or department
//                      ids whose users may not reach each other;
//   DIR/folders.json   {"kim": [{"id", "parent", "code", "name", "order", "members": [ids]}]};
//   DIR/groups.json    {"common": {"<id>": {group_list, member_list}}, "agency": {...}};
//   DIR/positions.json {"positions": [{"code", "name"}],
//                       "departments": {"D100": [{"code", "name"}]}};
//   settings.json      "search_limit" (default 50): past it a search says SearchMaxCount.
// Every user and department comes from users.json and departments.json.
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "tools/devserver/user_directory.h"

namespace devserver {

struct RequestContext {
  const QString& dataDir;
  const CUserDirectory& directory;
  std::string userId;  // the requesting session's user
  // Whether a user has a signed-in session (the presence the answers report).
  std::function<bool(const std::string& userId)> isOnline;
};

// True when the word is one of the requests answered here; `lines` then holds the
// answer (maybe none: the request is only recorded).
bool AnswerDirectoryRequest(const std::vector<std::string>& fields, const RequestContext& context,
                            std::vector<std::string>& lines);

// "RequestToken\t<json>" (`ResponseToken` with a new token for the JSON's "key";
// settings.json "token_keys": {"refused": [...]} get "fail", {"silent": [...]} no
// answer) and "PORTAL_LINKAGE_TOKEN" (a new token, or a text holding "ERROR" for a
// user marked "portal_token_error" in users.json).
bool AnswerTokenRequest(const std::vector<std::string>& fields, const RequestContext& context,
                        std::vector<std::string>& lines);

// "User" fields 0 to 9 of a user: id, department, presence, "name#position#department
// name", order, extra, nickname, telephone states, mobile status, telephone status.
std::string UserFields(const DevUser& user, const CUserDirectory& directory, bool online);

}  // namespace devserver
