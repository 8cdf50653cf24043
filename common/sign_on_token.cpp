#include "common/sign_on_token.h"

#include "common/guarded_value.h"

namespace {
qv::CGuardedValue<CString>& Token() {
  static qv::CGuardedValue<CString> token;
  return token;
}
}  // namespace

CString GetSignOnToken() { return Token().Get(); }
void SetSignOnToken(const CString& token) { Token().Set(token); }
