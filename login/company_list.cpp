#include "login/company_list.h"

#include <json/json.h>

#include <QFile>

#include "common/json_helpers.h"
#include "common/user_folders.h"
#include "login/form_choices.h"
#include "platform/text_file_encoding.h"

namespace {
CString MemberText(const Json::Value& entry, const char* name) {
  const Json::Value& member = entry[name];
  return member.isString() ? QString::fromStdString(member.asString()) : CString();
}
}  // namespace

// The file is UTF-16LE (its mark, when it has one, is no part of the text); its
// lines are joined without their breaks.
CString LoadCompanyList() {
  QFile file(GetProgramFolder() + "CompanyList.txt");
  if (!file.open(QIODevice::ReadOnly)) return CString();
  QByteArray bytes = file.readAll();
  if (bytes.startsWith("\xFF\xFE")) bytes.remove(0, 2);
  CString text = qv::DecodeTextBody(bytes, qv::TextFileEncoding::Utf16Le);
  text.remove(QStringLiteral("\r\n"));
  text.remove(QLatin1Char('\n'));
  return text;
}

std::vector<CompanyEntry> ReadCompanyEntries() {
  std::vector<CompanyEntry> entries;
  Json::Value companies;
  GetJsonValue(LoadCompanyList(), "Company", companies);
  if (!companies.isArray()) return entries;
  for (const Json::Value& entry : companies) {
    if (!entry.isObject()) continue;
    entries.push_back({MemberText(entry, "CompanyName"), MemberText(entry, "CompanyCode")});
  }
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
