#include "login/form_choices.h"

#include "common/id_list.h"
#include "login/login_module.h"

LoginFormVariant ChooseLoginFormVariant(const CString& loginDll) {
  if (loginDll.startsWith(QLatin1String("SIMPLE."))) return LoginFormVariant::kSimple;
  if (!loginDll.isEmpty() && !loginDll.contains('.')) return LoginFormVariant::kModule;
  return LoginFormVariant::kStandard;
}

HintText IdHintFor(const CString& nameLogin, const CString& loginOption) {
  if (loginOption == "EMPCODE") return {"ST_LOGIN_EMPCODE_HINT", QStringLiteral(u"사번")};
  if (loginOption == "EMAIL") return {"ST_LOGIN_EMAIL_HINT", QStringLiteral(u"이메일")};
  if (loginOption == "MOBILE") return {"ST_LOGIN_MOBILE_HINT", QStringLiteral(u"핸드폰")};
  const HintText id{"ST_LOGIN_ID_HINT", QStringLiteral(u"아이디")};
  const HintText name{"ST_LOGIN_NAME_HINT", QStringLiteral(u"이름")};
  if (nameLogin == "Y") return loginOption == "ID" ? id : name;
  return loginOption == "NAME" ? name : id;
}

CString IdHintTextFor(const CString& nameLogin, const CString& loginOption, bool standardForm,
                      const CString& customIdHint) {
  const HintText hint = IdHintFor(nameLogin, loginOption);
  if (standardForm && hint.key == "ST_LOGIN_ID_HINT" && !customIdHint.isEmpty()) return customIdHint;
  return hint.defaultText;
}

SignOnPrefix FindSignOnPrefix(const CString& loginDll) {
  struct Row {
    const char* prefix;
    SignOnBranch branch;
  };
  static const Row kRows[] = {
      {"SITE69.", SignOnBranch::kSite69},     {"CORVAL.", SignOnBranch::kVendorA},
      {"SITE70.", SignOnBranch::kSite70},     {"Trelan.", SignOnBranch::kVendorB},
      {kParticularPrefix, SignOnBranch::kParticular}, {"SOLDEN.", SignOnBranch::kVendorC},
      {"BRAVIK.", SignOnBranch::kVendorD},
  };
  for (const Row& row : kRows) {
    const CString prefix = QLatin1String(row.prefix);
    if (loginDll.contains(prefix)) return {row.branch, loginDll.mid(prefix.size())};
  }
  return {};
}

int LeadingInt(const CString& text) {
  int i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 0x80000000LL) {
    value = value * 10 + (text[i++].unicode() - '0');
  }
  if (value > 0x7FFFFFFFLL) value = negative ? 0x80000000LL : 0x7FFFFFFFLL;
  return static_cast<int>(negative ? -value : value);
}

CString WithoutIdSuffix(const CString& id) { return StripIdSuffix(id); }
