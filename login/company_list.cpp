#include "login/company_list.h"

#include <json/json.h>

#include <QFile>
#include <mutex>

#include "common/debug_log.h"
#include "common/json_helpers.h"
#include "common/user_folders.h"
#include "login/form_choices.h"
#include "platform/text_file_encoding.h"

namespace {

CString MemberText(const Json::Value& entry, const char* name) {
  const Json::Value& member = entry[name];
  return member.isString() ? QString::fromStdString(member.asString()) : CString();
}

QByteArray CompanyFileBytes(bool* exists) {
  QFile file(GetProgramFolder() + "CompanyList.txt");
  *exists = file.open(QIODevice::ReadOnly);
  return *exists ? file.readAll() : QByteArray();
}

// UTF-16 text of this file (Latin letters, braces, digits) always holds zero bytes
// and has an even length; a UTF-8 mark says the opposite.
bool IsPlainlyNotUtf16(const QByteArray& bytes) {
  return bytes.startsWith("\xEF\xBB\xBF") || bytes.size() % 2 != 0 || !bytes.contains('\0');
}

// UTF-16LE with or without its mark; a file that is plainly something else is read as
// the profile files are: UTF-8 when it is valid UTF-8, else the Korean code page.
CString DecodeCompanyFile(QByteArray bytes) {
  if (IsPlainlyNotUtf16(bytes)) {
    qv::TextFileEncoding found = qv::TextFileEncoding::Utf8;
    return qv::DecodeTextFile(bytes, &found);
  }
  if (bytes.startsWith("\xFF\xFE")) bytes.remove(0, 2);
  return qv::DecodeTextBody(bytes, qv::TextFileEncoding::Utf16Le);
}

CString JoinedLines(CString text) {
  text.remove(QStringLiteral("\r\n"));
  text.remove(QLatin1Char('\n'));
  return text;
}

// A file that gives no company leaves the company field empty; it is said once for
// each content the file has had, not at every lookup.
void LogFileWithoutCompanies(const QByteArray& bytes) {
  static std::mutex lock;
  static QByteArray logged;
  std::lock_guard<std::mutex> hold(lock);
  if (bytes == logged) return;
  logged = bytes;
  DebugLog("login: CompanyList.txt (%d bytes) gives no company\n", static_cast<int>(bytes.size()));
}

}  // namespace

CString LoadCompanyList() {
  bool exists = false;
  return JoinedLines(DecodeCompanyFile(CompanyFileBytes(&exists)));
}

std::vector<CompanyEntry> ReadCompanyEntries() {
  std::vector<CompanyEntry> entries;
  bool exists = false;
  const QByteArray bytes = CompanyFileBytes(&exists);
  if (!exists) return entries;
  Json::Value companies;
  GetJsonValue(JoinedLines(DecodeCompanyFile(bytes)), "Company", companies);
  if (companies.isArray()) {
    for (const Json::Value& entry : companies) {
      if (entry.isObject()) entries.push_back({MemberText(entry, "CompanyName"), MemberText(entry, "CompanyCode")});
    }
  }
  if (entries.empty()) LogFileWithoutCompanies(bytes);
  return entries;
}

CString GetCompanyCodeByName(const CString& name) {
  for (const CompanyEntry& entry : ReadCompanyEntries()) {
    if (entry.name == name) return entry.code;
  }
  return CString();
}

CString GetCompanyNameByCode(const CString& code) {
  for (const CompanyEntry& entry : ReadCompanyEntries()) {
    if (entry.code == code) return entry.name;
  }
  return CString();
}

int ChooseListedCompany(const CString& lastCompany, int count, bool* storeZero) {
  const int index = LeadingInt(lastCompany);
  if (!lastCompany.isEmpty() && index >= 0 && index < count) {
    *storeZero = false;
    return index;
  }
  *storeZero = true;
  return count > 0 ? 0 : -1;
}
