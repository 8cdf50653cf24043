#include "common/link_notices.h"

#include <mutex>

#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "platform/window/messages.h"
#include "platform/window/modal.h"

namespace {

std::mutex& HookLock() {
  static std::mutex lock;
  return lock;
}

LinkNoticeHook& Hook() {
  static LinkNoticeHook hook;
  return hook;
}

bool Caught(LinkNoticeKind kind, const CString& text, const CString& caption) {
  LinkNoticeHook hook;
  {
    std::lock_guard<std::mutex> hold(HookLock());
    hook = Hook();
  }
  if (!hook) return false;
  hook(kind, text, caption);
  return true;
}

}  // namespace

void SetLinkNoticeHook(LinkNoticeHook hook) {
  std::lock_guard<std::mutex> hold(HookLock());
  Hook() = std::move(hook);
}

void ShowLinkAlert(const CString& text) {
  if (Caught(LinkNoticeKind::Alert, text, CString())) return;
  ShowAlertBox(text, CMessengerMgr::GetInstance().GetMainWnd(), 0, FALSE, CString(), RGB(255, 255, 255), 1,
               RGB(255, 255, 255));
}

void ShowLinkErrorBox(const CString& text, const CString& caption) {
  if (Caught(LinkNoticeKind::ErrorBox, text, caption)) return;
  MessageBox(CMessengerMgr::GetInstance().GetMainWnd(), text, caption, MB_ICONERROR);
}

void ShowLinkInfoBox(const CString& text, const CString& caption) {
  if (Caught(LinkNoticeKind::InfoBox, text, caption)) return;
  MessageBox(CMessengerMgr::GetInstance().GetMainWnd(), text, caption, MB_ICONINFORMATION);
}
