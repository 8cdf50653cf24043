#include "net/quick_menu_tokens.h"

#include <QCoreApplication>
#include <QTimer>
#include <mutex>

#include "common/session_state.h"
#include "platform/window/window_api.h"

namespace {

struct TokenState {
  std::mutex lock;
  bool signOnPending = false;
  bool signOnPortalMode = false;
  unsigned signOnGeneration = 0;
  HWND portalWaiter = 0;
  unsigned portalGeneration = 0;
};

TokenState& State() {
  static TokenState state;
  return state;
}

// The expiry runs on the user-interface thread; a generation that moved on means the
// request it watched has ended already (and maybe another begun).
void AfterOnUiThread(int ms, std::function<void()> run) {
  if (QCoreApplication::instance() == nullptr) return;
  QTimer::singleShot(ms, QCoreApplication::instance(), std::move(run));
}

}  // namespace

bool BeginSignOnTokenRequest(bool portalMode) {
  unsigned generation = 0;
  {
    std::lock_guard<std::mutex> hold(State().lock);
    if (State().signOnPending) return false;
    State().signOnPending = true;
    State().signOnPortalMode = portalMode;
    generation = ++State().signOnGeneration;
  }
  AfterOnUiThread(kSignOnTokenWaitMs, [generation] {
    std::lock_guard<std::mutex> hold(State().lock);
    if (State().signOnGeneration == generation) State().signOnPending = false;
  });
  return true;
}

bool IsSignOnTokenRequestPending() {
  std::lock_guard<std::mutex> hold(State().lock);
  return State().signOnPending;
}

bool EndSignOnTokenRequest() {
  std::lock_guard<std::mutex> hold(State().lock);
  const bool portalMode = State().signOnPending && State().signOnPortalMode;
  State().signOnPending = false;
  State().signOnPortalMode = false;
  ++State().signOnGeneration;
  return portalMode;
}

void BeginPortalTokenRequest(HWND waiter) {
  SetPortalLinkageToken(CString());
  unsigned generation = 0;
  {
    std::lock_guard<std::mutex> hold(State().lock);
    State().portalWaiter = waiter;
    generation = ++State().portalGeneration;
  }
  AfterOnUiThread(kPortalTokenWaitMs, [generation] {
    HWND waiter = 0;
    {
      std::lock_guard<std::mutex> hold(State().lock);
      if (State().portalGeneration != generation) return;
      waiter = State().portalWaiter;
      State().portalWaiter = 0;
    }
    if (waiter != 0) PostMessage(waiter, UM_PORTAL_TOKEN_TIMEOUT, 0, 0);
  });
}

bool IsPortalTokenRequestPending() {
  std::lock_guard<std::mutex> hold(State().lock);
  return State().portalWaiter != 0;
}

void OnPortalTokenReply(const CString& token) {
  SetPortalLinkageToken(token);
  HWND waiter = 0;
  {
    std::lock_guard<std::mutex> hold(State().lock);
    waiter = State().portalWaiter;
    State().portalWaiter = 0;
    ++State().portalGeneration;
  }
  if (waiter != 0) PostMessage(waiter, UM_PORTAL_TOKEN_READY, 0, 0);
}

void CancelPortalTokenRequest() {
  std::lock_guard<std::mutex> hold(State().lock);
  State().portalWaiter = 0;
  ++State().portalGeneration;
}

void EndQuickMenuTokenRequestsOnConnectionLoss() {
  EndSignOnTokenRequest();
  HWND waiter = 0;
  {
    std::lock_guard<std::mutex> hold(State().lock);
    waiter = State().portalWaiter;
    State().portalWaiter = 0;
    ++State().portalGeneration;
  }
  if (waiter != 0) PostMessage(waiter, UM_PORTAL_TOKEN_TIMEOUT, 0, 0);
}
