#include "common/messenger_mgr.h"

#include "common/upward_hooks.h"

void CMessengerMgr::SetReloadHandler(Reload which, std::function<void()> handler) {
  std::lock_guard<std::mutex> hold(reloadLock_);
  reloads_[static_cast<int>(which)] = std::move(handler);
}

bool CMessengerMgr::HasReloadHandler(Reload which) {
  std::lock_guard<std::mutex> hold(reloadLock_);
  return static_cast<bool>(reloads_[static_cast<int>(which)]);
}

void CMessengerMgr::RunReload(Reload which) {
  std::function<void()> handler;
  {
    std::lock_guard<std::mutex> hold(reloadLock_);
    handler = reloads_[static_cast<int>(which)];
  }
  if (handler) handler();
}

namespace {

std::function<bool()> HasReload(CMessengerMgr::Reload which) {
  return [which] { return GETSINGLE(CMessengerMgr).HasReloadHandler(which); };
}

}  // namespace

QV_UPWARD_HOOK("CMessengerMgr.ReloadQuickMenuList", HasReload(CMessengerMgr::Reload::QuickMenuList));
QV_UPWARD_HOOK("CMessengerMgr.ReloadTabOrder", HasReload(CMessengerMgr::Reload::TabOrder));
QV_UPWARD_HOOK("CMessengerMgr.ReloadTabAndMenuConfig", HasReload(CMessengerMgr::Reload::TabAndMenuConfig));
