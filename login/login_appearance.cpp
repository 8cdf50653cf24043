#include "login/login_appearance.h"

#include "login/form_choices.h"

namespace qv {

CGuardedValue<LoginAppearanceValues>& LoginAppearance() {
  static CGuardedValue<LoginAppearanceValues> values;
  return values;
}

void ApplySiteLoginAppearance(const CString& siteCode) {
  LoginAppearance().With([&siteCode](LoginAppearanceValues& v) {
    v.otpSwitch = siteCode == "SITE30" || siteCode == "SITE41";
    v.webViewSwitch = siteCode != "SITE49";
    if (siteCode == "SITE46") v.companyOptions = 2;
  });
}

}  // namespace qv

COLORREF ParseLoginBackgroundColour(const CString& text) {
  CString rest = text;
  int parts[3] = {0, 0, 0};
  for (int i = 0; i < 2; ++i) {
    const int comma = rest.indexOf(',');
    if (comma < 0) continue;
    parts[i] = LeadingInt(rest.left(comma));
    rest = rest.mid(comma + 1);
  }
  parts[2] = LeadingInt(rest);
  return RGB(parts[0] & 0xFF, parts[1] & 0xFF, parts[2] & 0xFF);
}
