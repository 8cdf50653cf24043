#include "tools/devserver/user_directory.h"

#include <json/json.h>

#include <QDir>
#include <algorithm>
#include <iterator>
#include <sstream>

#include "tools/devserver/json_file.h"

namespace devserver {

namespace {

constexpr size_t kPhoneLines = 3;
constexpr size_t kFirstPhonePart = 22;
constexpr size_t kConsentPart = 18;

bool ReadJsonArray(const QString& path, const char* member, Json::Value& array, std::string* error) {
  Json::Value root;
  if (!ReadJsonFile(path, root, error)) return false;
  array = root.isObject() ? root[member] : root;
  if (!array.isArray()) {
    if (error) *error = path.toStdString() + ": expected an array of " + member;
    return false;
  }
  return true;
}

std::string Text(const Json::Value& object, const char* member) {
  const Json::Value& value = object[member];
  return value.isString() ? value.asString() : (value.isNumeric() ? value.asString() : std::string());
}

}  // namespace

std::string LowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool CUserDirectory::Load(const QString& dataDir, std::string* error) {
  const QDir dir(dataDir);
  Json::Value departments, users;
  if (!ReadJsonArray(dir.filePath("departments.json"), "departments", departments, error) ||
      !ReadJsonArray(dir.filePath("users.json"), "users", users, error)) {
    return false;
  }
  departments_.clear();
  for (const Json::Value& d : departments) {
    DevDepartment department{Text(d, "id"), Text(d, "name"), Text(d, "parent"), {}};
    for (const Json::Value& key : d["links"]) {
      if (key.isString() && department.links.size() < 3) department.links.push_back(key.asString());
    }
    departments_.push_back(std::move(department));
  }
  users_.clear();
  for (const Json::Value& u : users) {
    DevUser user{Text(u, "id"), Text(u, "name"), Text(u, "department"), Text(u, "position"),
                 Text(u, "password"), Text(u, "empcode"), Text(u, "sso_token"), {}, Text(u, "authority"), {}, {}, {}, false, {}, {}, {}, {}, {}, {}, {}, {}};
    user.otp = Text(u, "otp");
    user.verify = Text(u, "verify");
    user.fingerprint = Text(u, "fingerprint");
    user.portalTokenError = u["portal_token_error"].asBool();
    user.phone = Text(u, "phone");
    user.email = Text(u, "email");
    user.mobile = Text(u, "mobile");
    for (const Json::Value& phone : u["phones"])
      if (user.phones.size() < kPhoneLines) user.phones.push_back(phone.isString() ? phone.asString() : std::string());
    user.workStatus = Text(u, "work_status");
    user.job = Text(u, "job");
    user.consent = Text(u, "consent");
    if (u["myinfo"].isObject()) {
      Json::StreamWriterBuilder writer;
      writer["indentation"] = "";
      user.myInfoJson = Json::writeString(writer, u["myinfo"]);
    }
    if (user.id.empty()) {
      if (error) *error = dir.filePath("users.json").toStdString() + ": a user without an id";
      return false;
    }
    users_.push_back(std::move(user));
  }
  return true;
}

std::optional<DevUser> CUserDirectory::FindById(const std::string& id) const {
  const std::string wanted = LowerAscii(id);
  std::lock_guard<std::mutex> hold(lock_);
  for (const DevUser& user : users_) {
    if (LowerAscii(user.id) == wanted) return user;
  }
  return std::nullopt;
}

std::optional<DevUser> CUserDirectory::FindBySsoToken(const std::string& token) const {
  if (token.empty()) return std::nullopt;
  for (const DevUser& user : users_) {
    if (user.ssoToken == token) return user;
  }
  return std::nullopt;
}

std::vector<std::string> CUserDirectory::IdsByNameOrEmpCode(const std::string& text) const {
  std::vector<std::string> ids;
  if (text.empty()) return ids;
  for (const DevUser& user : users_) {
    if (user.name == text || user.empCode == text) ids.push_back(user.id);
  }
  return ids;
}

bool CUserDirectory::SetPassword(const std::string& id, const std::string& password) {
  const std::string wanted = LowerAscii(id);
  std::lock_guard<std::mutex> hold(lock_);
  for (DevUser& user : users_) {
    if (LowerAscii(user.id) != wanted) continue;
    user.password = password;
    return true;
  }
  return false;
}

void CUserDirectory::SetConsented(const std::string& id) {
  const std::string wanted = LowerAscii(id);
  std::lock_guard<std::mutex> hold(lock_);
  for (DevUser& user : users_) {
    if (LowerAscii(user.id) == wanted && !user.consent.empty()) user.consent.assign(1, '1');
  }
}

std::string CUserDirectory::DepartmentNameOf(const std::string& id) const {
  for (const DevDepartment& department : departments_) {
    if (department.id == id) return department.name;
  }
  return id;
}

bool CUserDirectory::SetOwnContactParts(const std::string& id, const std::string& phone, const std::string& mobile,
                                        const std::string& email) {
  const std::string wanted = LowerAscii(id);
  std::lock_guard<std::mutex> hold(lock_);
  for (DevUser& user : users_) {
    if (LowerAscii(user.id) != wanted) continue;
    user.changedParts[3] = phone;
    user.changedParts[5] = mobile;
    user.changedParts[6] = email;
    return true;
  }
  return false;
}

bool CUserDirectory::SetAbsentFields(const std::string& id, const std::string& proxy, const std::string& message,
                                    const std::string& flag) {
  const std::string wanted = LowerAscii(id);
  std::lock_guard<std::mutex> hold(lock_);
  for (DevUser& user : users_) {
    if (LowerAscii(user.id) != wanted) continue;
    user.changedParts[10] = proxy;
    user.changedParts[11] = message;
    user.changedParts[12] = flag;
    return true;
  }
  return false;
}

PasswordCheck CUserDirectory::CheckPassword(const std::string& id, const std::string& password) {
  const std::optional<DevUser> user = FindById(id);
  if (!user) return PasswordCheck::kNoUser;
  const std::string key = LowerAscii(user->id);
  std::lock_guard<std::mutex> hold(lock_);
  if (locked_[key]) return PasswordCheck::kLocked;
  if (user->password == password) {
    failuresInARow_[key] = 0;
    return PasswordCheck::kAccepted;
  }
  if (++failuresInARow_[key] >= kFailuresBeforeLock) {
    locked_[key] = true;
    return PasswordCheck::kLocked;
  }
  return PasswordCheck::kWrongPassword;
}

namespace {

std::string RecordOfFields(const DevUser& user, const std::string& departmentName) {
  std::vector<std::string> parts = {user.name,   user.position,   departmentName, user.phone,    user.email,
                                    user.mobile, user.workStatus, std::string(),  std::string(), user.empCode};
  if (!user.job.empty() || !user.phones.empty() || !user.consent.empty()) parts.push_back(user.job);
  // Parts 11 to 21 stay empty but for the consent; the phone lines take 22 to 24.
  if (!user.consent.empty()) {
    parts.resize(kConsentPart + 1);
    parts[kConsentPart] = user.consent;
  }
  if (!user.phones.empty()) {
    parts.resize(kFirstPhonePart);
    for (size_t line = 0; line < kPhoneLines; ++line)
      parts.push_back(line < user.phones.size() ? user.phones[line] : std::string());
  }
  std::string record = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) {
    record += '#';
    record += parts[i];
  }
  return record;
}

std::string WithChangedParts(const std::string& record, const std::map<size_t, std::string>& changed) {
  if (changed.empty()) return record;
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t hash = record.find('#'); hash != std::string::npos; hash = record.find('#', from)) {
    parts.push_back(record.substr(from, hash - from));
    from = hash + 1;
  }
  parts.push_back(record.substr(from));
  for (const auto& [part, value] : changed) {
    if (parts.size() <= part) parts.resize(part + 1);
    parts[part] = value;
  }
  std::string joined = parts[0];
  for (size_t i = 1; i < parts.size(); ++i) joined += "#" + parts[i];
  return joined;
}

}  // namespace

std::string InformationRecord(const DevUser& user, const std::string& departmentName) {
  return WithChangedParts(RecordOfFields(user, departmentName), user.changedParts);
}

}  // namespace devserver
