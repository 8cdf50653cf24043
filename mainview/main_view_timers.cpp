// The main view's timers: the one-second idle watch (main_view_lock.cpp), the
// two-hourly renewal of the SITE69 login module's single sign-on and the renewal of
// the web token one second before it expires.
#include <algorithm>
#include <vector>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/web_tokens.h"
#include "login/login_module.h"
#include "mainview/main_view.h"
#include "mainview/token_requests.h"
#include "platform/window/modal.h"

void CMainView::StartViewTimer(UINT_PTR id, UINT intervalMs) {
  if (SetTimer(id, intervalMs) != 0) timers_[id] = intervalMs;
}

void CMainView::StopViewTimer(UINT_PTR id) {
  KillTimer(id);
  timers_.erase(id);
}

UINT CMainView::TimerInterval(UINT_PTR id) const {
  const auto found = timers_.find(id);
  return found == timers_.end() ? 0 : found->second;
}

void CMainView::OnTimer(UINT_PTR id) {
  if (id == kIdleTimerId) PollIdleState();
  if (id == kSignOnRenewalTimerId) RenewSignOn();
  if (id == kWebTokenTimerId) RenewWebToken();
  CUSkinView::OnTimer(id);
}

namespace {

// A zeroed buffer of wide characters holding as much of the text as leaves room for
// the terminating zero.
std::vector<char16_t> WideBuffer(std::size_t chars, const CString& text = CString()) {
  std::vector<char16_t> buffer(chars, 0);
  const std::size_t n = std::min(static_cast<std::size_t>(text.size()), chars - 1);
  for (std::size_t i = 0; i < n; ++i) buffer[i] = text.at(static_cast<qsizetype>(i)).unicode();
  return buffer;
}

// The password's copy does not outlive the renewal.
struct WipedOnReturn {
  std::vector<char16_t>& buffer;
  ~WipedOnReturn() { std::fill(buffer.begin(), buffer.end(), u'\0'); }
};

CString BufferText(const std::vector<char16_t>& buffer) { return CString::fromUtf16(buffer.data()); }

CString AppNameCaption() {
  const bool site11 = IsSite11Edition();
  return ReadInstalledClientIni("CLIENT", "APP_NAME", site11 ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
}

}  // namespace

// The SITE69 login module renews its single sign-on: the old session goes, a new
// token comes. A refusal shows the module's own text and ends the renewal until the
// next sign-in; the user stays signed in.
void CMainView::RenewSignOn() {
  if (site69SignOn_ == nullptr) {
    StopViewTimer(kSignOnRenewalTimerId);
    return;
  }
  std::vector<char16_t> token = WideBuffer(1024, GetWebAccessToken());
  std::vector<char16_t> id = WideBuffer(128, GetMyUserId());
  std::vector<char16_t> password = WideBuffer(128, GetLoginPassword());
  std::vector<char16_t> newToken = WideBuffer(1024);
  std::vector<char16_t> message = WideBuffer(2048);
  const WipedOnReturn wipe{password};
  const auto refuse = [&] {
    StopViewTimer(kSignOnRenewalTimerId);
    MessageBox(GetSafeHwnd(), BufferText(message), AppNameCaption(), MB_OK | MB_ICONERROR);
  };
  if (site69Session_ != nullptr && site69Session_(token.data(), message.data()) == 0) {
    refuse();
    return;
  }
  if (site69SignOn_(id.data(), password.data(), newToken.data(), message.data()) == 0) {
    refuse();
    return;
  }
  SetWebAccessToken(BufferText(newToken));
}

void CMainView::RenewWebToken() {
  const CString address = ReadConfigTable("TOKEN_REQUEST_URL");
  if (address.isEmpty()) {
    StopViewTimer(kWebTokenTimerId);
    return;
  }
  StartTokenRequest(address, CString(), GetSafeHwnd());
}

