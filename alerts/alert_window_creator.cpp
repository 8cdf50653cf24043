// The window factory's creator of alert and confirm boxes: the generation follows
// the variant of the alert kind.
#include "alerts/alert_window.h"
#include "alerts/alert_window2.h"

namespace {

template <typename Box>
IOpenFrame* OpenBox(const ALERT_WINDOW_PARAM& param) {
  auto* box = new Box();
  if (!box->ShowAlert(param)) {
    delete box;
    return nullptr;
  }
  return box;
}

}  // namespace

IOpenFrame* CreatePlainAlertWindow(const ALERT_WINDOW_PARAM& param) {
  if (GETSINGLE(CUWindowFactory).GetVariant(WindowKind::Alert) == 2) return OpenBox<CAlertWindow2>(param);
  return OpenBox<CAlertWindow>(param);
}
