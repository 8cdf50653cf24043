#pragma once
// The development server's organisation: departments and users read from the data
// folder (departments.json, users.json), and the sign-in checks against them. A user
// who gives a wrong password five times in a row is locked until the server restarts.
#include <QString>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct DevDepartment {
  std::string id;
  std::string name;
  std::string parent;
  // Up to three settings keys whose values are the department's menu links.
  std::vector<std::string> links;
};

struct DevUser {
  std::string id;
  std::string name;
  std::string department;
  std::string position;
  std::string password;
  std::string empCode;
  std::string ssoToken;
  // Sent after the configuration when set: the "MyInfo" JSON (compact) and the
  // "UserAuthority" level.
  std::string myInfoJson;
  std::string authority;
  // The auth port's account checks: the one-time code the user gets, and the value
  // that proves who the user is; the second factor passes with the same code, and its
  // fingerprint request gets the phone's answer ("approve", "pending" or "deny").
  std::string otp;
  std::string verify;
  std::string fingerprint;
  // "portal_token_error": the portal linkage token request fails for this user.
  bool portalTokenError = false;
  // Optional directory parts: the office phone (part 3), the e-mail (4), the mobile
  // (5), the work status (6), the job (10, after the employee number at 9) and up to
  // three phone lines of the second-generation rows (parts 22 to 24).
  std::string phone;
  std::string email;
  std::string mobile;
  std::vector<std::string> phones;
  std::string workStatus;
  std::string job;
  // The terms consent (part 18) of users who have to give it: "0" until the user
  // accepts the terms at the account service, then "1"; empty for the others.
  std::string consent;
  // Parts of the information record a client changed for the run (MODMYINFO), by part.
  std::map<size_t, std::string> changedParts;
};

enum class PasswordCheck { kAccepted, kNoUser, kWrongPassword, kLocked };

class CUserDirectory {
 public:
  static constexpr int kFailuresBeforeLock = 5;

  // Reads both files; false with `error` naming the file and the fault.
  bool Load(const QString& dataDir, std::string* error);

  // Ids compare without regard to case, as clients may send them either way.
  std::optional<DevUser> FindById(const std::string& id) const;
  std::optional<DevUser> FindBySsoToken(const std::string& token) const;
  // Users whose display name or employee code is exactly `text`.
  std::vector<std::string> IdsByNameOrEmpCode(const std::string& text) const;

  PasswordCheck CheckPassword(const std::string& id, const std::string& password);
  // A changed password (kept while the server runs); false for an unknown id.
  bool SetPassword(const std::string& id, const std::string& password);
  // Records the accepted terms of a user who had to give the consent.
  void SetConsented(const std::string& id);
  // The user's own office phone, mobile and e-mail (parts 3, 5 and 6 of the
  // information record) for the run; false for an unknown id.
  bool SetOwnContactParts(const std::string& id, const std::string& phone, const std::string& mobile,
                          const std::string& email);

  // The user's absent state for the run: the proxy receiver's id, the absent message
  // and the flag ("1" absent) as fields 10, 11 and 12 of the information record, which
  // then has at least 13 fields; false for an unknown id.
  bool SetAbsentFields(const std::string& id, const std::string& proxy, const std::string& message,
                      const std::string& flag);

  const std::vector<DevDepartment>& Departments() const { return departments_; }
  // The department's name; the id itself for an unknown department.
  std::string DepartmentNameOf(const std::string& id) const;
  const std::vector<DevUser>& Users() const { return users_; }

 private:
  std::vector<DevDepartment> departments_;
  std::vector<DevUser> users_;
  mutable std::mutex lock_;
  std::map<std::string, int> failuresInARow_;  // by lower-case id
  std::map<std::string, bool> locked_;
};

std::string LowerAscii(std::string text);

// A user's "#"-separated information as clients read it: 0 name, 1 position,
// 2 department name, 9 employee number; the fields between are left empty.
std::string InformationRecord(const DevUser& user, const std::string& departmentName);

}  // namespace devserver
