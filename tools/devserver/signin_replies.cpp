#include "tools/devserver/signin_replies.h"

namespace devserver {

const char kLockedText[] = "비밀번호를 5회 잘못 입력하여 계정이 잠겼습니다. 관리자에게 문의하세요.";

namespace {

std::string DepartmentNameOf(const CUserDirectory& directory, const std::string& id) {
  for (const DevDepartment& d : directory.Departments()) {
    if (d.id == id) return d.name;
  }
  return id;
}

SignInAnswer Accepted(const DevUser& user, const ConfigPairs& config, const CUserDirectory& directory) {
  SignInAnswer answer{true, true, user.id, {}};
  answer.lines.push_back("Passport\t" + user.id);
  for (const auto& [key, value] : config) answer.lines.push_back("CONFIG\t" + key + "\t" + value);
  answer.lines.push_back("CONFIG_END");
  // The signed-in user's own record: name, position, department name, employee number.
  answer.lines.push_back("Name\t" + user.id + "\t" + InformationRecord(user, DepartmentNameOf(directory, user.department)));
  if (!user.myInfoJson.empty()) answer.lines.push_back("MyInfo\t" + user.myInfoJson);
  if (!user.authority.empty()) answer.lines.push_back("UserAuthority\t" + user.authority);
  return answer;
}

SignInAnswer Refused(const std::string& line) { return {true, false, {}, {line}}; }

SignInAnswer AnswerLogin(const std::vector<std::string>& fields, CUserDirectory& directory,
                         const ConfigPairs& config) {
  const std::string id = fields.size() > 1 ? fields[1] : std::string();
  const std::string password = fields.size() > 2 ? fields[2] : std::string();
  switch (directory.CheckPassword(id, password)) {
    case PasswordCheck::kAccepted: return Accepted(*directory.FindById(id), config, directory);
    case PasswordCheck::kNoUser: return Refused("NoUser");
    case PasswordCheck::kWrongPassword: return Refused("NoPassword");
    case PasswordCheck::kLocked: return Refused(std::string("LockPassword\t") + kLockedText);
  }
  return Refused("NoUser");
}

SignInAnswer AnswerSsoLogin(const std::vector<std::string>& fields, CUserDirectory& directory,
                            const ConfigPairs& config) {
  const auto user = directory.FindBySsoToken(fields.size() > 1 ? fields[1] : std::string());
  return user ? Accepted(*user, config, directory) : Refused("NoUser");
}

// A name or employee code that names one user confirms that user's id; several
// users of the same name are offered for the user to choose from.
SignInAnswer AnswerNameList(const std::vector<std::string>& fields, const CUserDirectory& directory) {
  const std::vector<std::string> ids = directory.IdsByNameOrEmpCode(fields.size() > 1 ? fields[1] : std::string());
  if (ids.empty()) return Refused("NoUser");
  if (ids.size() == 1) return Refused("Login\t" + ids.front());
  // Each candidate as "id/name/department", the label after the id for the user to choose by.
  std::string line = "MultiUser";
  for (const std::string& id : ids) {
    const auto user = directory.FindById(id);
    line += "\t" + id + "/" + (user ? user->name + "/" + DepartmentNameOf(directory, user->department) : std::string());
  }
  return Refused(line);
}

}  // namespace

SignInAnswer AnswerSignIn(const std::vector<std::string>& fields, CUserDirectory& directory,
                          const ConfigPairs& config) {
  if (fields.empty()) return {};
  const std::string& word = fields.front();
  if (word == "Login") return AnswerLogin(fields, directory, config);
  if (word == "SSOLogin") return AnswerSsoLogin(fields, directory, config);
  if (word == "NameList") return AnswerNameList(fields, directory);
  return {};
}

}  // namespace devserver
