#include "common/window_factory.h"

#include "common/upward_hooks.h"

IOpenFrame* CUWindowFactory::CreateAlertWindow(const ALERT_WINDOW_PARAM& param) {
  return alertCreator_ ? alertCreator_(param) : nullptr;
}

QV_UPWARD_HOOK("CUWindowFactory.CreateAlertWindow", [] { return GETSINGLE(CUWindowFactory).HasAlertWindowCreator(); });
