#include "common/web_tokens.h"

#include <atomic>

#include "common/guarded_value.h"

namespace {

qv::CGuardedValue<CString>& WebAccessToken() {
  static qv::CGuardedValue<CString> token;
  return token;
}

qv::CGuardedValue<CString>& CoEditAccessToken() {
  static qv::CGuardedValue<CString> token;
  return token;
}

std::atomic<bool> g_coEditSwitch{false};

}  // namespace

void SetWebAccessToken(const CString& token) { WebAccessToken().Set(token); }
CString GetWebAccessToken() { return WebAccessToken().Get(); }

void SetCoEditAccessToken(const CString& token) { CoEditAccessToken().Set(token); }
CString GetCoEditAccessToken() { return CoEditAccessToken().Get(); }

void SetCoEditSwitch(bool on) { g_coEditSwitch.store(on); }
bool IsCoEditSwitchOn() { return g_coEditSwitch.load(); }
