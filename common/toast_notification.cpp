/*
 * Builds a NOTICE_RECORD on the calling side and hands it to the main window by a posted message,
 * after turning the "#" marks of the message text into blanks.
 */
#include "common/toast_notification.h"

#include <memory>

#include "common/messenger_mgr.h"
#include "common/site_code.h"
#include "common/window_factory.h"
#include "platform/window/window_api.h"

namespace {

CString ToastMessageText(CString text) {
  if (IsSite11Edition()) {
    const int hash = text.indexOf('#');
    // A "#" in first place cuts nothing, so "#hi" shows as " hi", while "Kim#hi" shows as "Kim".
    if (hash > 0) text.truncate(hash);
  }
  return text.replace('#', ' ');
}

}  // namespace

void PostToastNotification(WORD kind, const CString& a, const CString& b, const CString& c, const CString& d,
                           const CString& e, const CString& f, int fourth, int /*fifth: the variant*/, int sixth) {
  const CMessengerMgr& manager = GETSINGLE(CMessengerMgr);
  if (!manager.IsNotificationsReady() || manager.IsLockMode()) return;
  auto record = std::make_unique<NOTICE_RECORD>();
  record->kind = kind;
  record->a = a;
  record->b = b;
  record->c = c;
  record->d = ToastMessageText(d);
  record->e = e;
  record->f = f;
  record->fourth = fourth;
  record->sixth = sixth;
  // The caller's fifth value is ignored; the window factory's current variant goes out instead.
  record->fifth = GETSINGLE(CUWindowFactory).GetNoticeVariant();
  PostMessageWithPayload(manager.GetMainWnd(), UM_SHOW_TOAST, std::move(record), 0);
}
