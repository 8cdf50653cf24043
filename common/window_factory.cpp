#include "common/window_factory.h"

IOpenFrame* CUWindowFactory::CreateAlertWindow(const ALERT_WINDOW_PARAM& param) {
  return alertCreator_ ? alertCreator_(param) : nullptr;
}
