/*
 * Computes toast size, position and close timing from settings, site values and the arguments
 * given, without touching a window. Size falls back to the edition's default, and position is
 * found by stepping past the corners of open toasts. Timing is split in two: one rule says how
 * many seconds the timer runs, another whether the toast stays once it has fired, so both have to
 * be consulted.
 */
#include "alerts/notice_layout.h"

#include <algorithm>

#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_limits.h"
#include "common/site_profile_values.h"
#include "storage/db_emulator.h"

namespace {

// A per-user number of at least 1, else 0.
int PositiveConfigNumber(const char* key) {
  bool ok = false;
  const int value = CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)).trimmed().toInt(&ok);
  // 0 stands for "not set": missing, non-numeric, zero and negative values all end here, and the
  // caller then uses its default.
  return ok && value >= 1 ? value : 0;
}

CString AlertDelaySetting() {
  return ReadSetting(QStringLiteral("NOTIFY"), QStringLiteral("ALERT_DELAY"), CString(), QStringLiteral("60"));
}

}  // namespace

CSize DefaultNoticeSize() { return IsSite11Edition() ? CSize(250, 109) : CSize(280, 123); }

CSize NoticeSize(int generation) {
  const CSize fallback = DefaultNoticeSize();
  if (generation == 2) return fallback;
  const int width = PositiveConfigNumber("CALL_NOTICE_WIDTH");
  const int height = PositiveConfigNumber("CALL_NOTICE_HEIGHT");
  // Each side falls back on its own: a configured width of 300 without a height gives 300 x 123
  // outside SITE11.
  return CSize(width > 0 ? width : fallback.cx, height > 0 ? height : fallback.cy);
}

CPoint NoticePlacement(const CString& position, const CSize& size, const CRect& workArea, const CRect& screen,
                       const std::vector<CPoint>& openCorners) {
  if (position == QLatin1String("MID")) {
    // Centring ignores the open corners, so several toasts in this mode lie on top of each other.
    return CPoint(screen.left + (screen.Width() - size.cx) / 2, screen.top + (screen.Height() - size.cy) / 2);
  }
  const int bottomSlot = workArea.bottom - size.cy;
  // In a work area of 1920 x 1040, toasts of 280 x 123 start at (1640, 917) and climb to y = 56.
  // The ninth would be at -67, so it starts the next column at (1360, 917).
  CPoint at(workArea.right - size.cx, bottomSlot);
  // Passes until one meets no open toast at the place; each move takes one slot up,
  // and a column that runs out of the area starts the next one to the left.
  for (bool moved = true; moved;) {
    moved = false;
    for (const CPoint& corner : openCorners) {
      // A place counts as taken only when a corner matches exactly. The pass is repeated after a
      // move because the new place may belong to a corner already looked at.
      if (corner != at) continue;
      at.y -= size.cy;
      if (at.y < workArea.top) at = CPoint(at.x - size.cx, bottomSlot);
      moved = true;
    }
  }
  return at;
}

int NoticeDelaySeconds(int closeDelay) {
  if (closeDelay != 0) return closeDelay;
  bool ok = false;
  const int seconds = AlertDelaySetting().trimmed().toInt(&ok);
  return ok && seconds >= 0 ? seconds : 60;
}

int NoticeTimerSeconds(WORD kind, int closeDelay) {
  const int delay = NoticeDelaySeconds(closeDelay);
  if (IsSite11Edition() || qv::SiteProfile().Get(&SiteProfileValues::toastTimeout) != 0) {
    // A missed call on SITE11 uses 3 seconds instead of ALERT_DELAY unless the caller gave its own
    // delay.
    if (IsSite11Edition() && kind == TOAST_CALL_MISSED) return closeDelay != 0 ? closeDelay : 3;
    return delay;
  }
  // Reached only outside SITE11 with toastTimeout 0; there alarms get a timer only when
  // systemAlertMode is 1.
  if (IsSystemNoticeKind(kind) && qv::SiteLimits().Get(&SiteLimitRules::systemAlertMode) != 1) return -1;
  return delay;
}

bool NoticeStaysWhenTimerFires(WORD kind) {
  // With "0" a delay taken from the setting makes the timer fire at once, so this test is what
  // turns zero into "stay open". It applies to every kind and also when the caller passed its own
  // delay.
  if (AlertDelaySetting() == QLatin1String("0")) return true;
  static constexpr WORD kWaiting[] = {TOAST_CALL_INCOMING, TOAST_REMOTE,          TOAST_CALL_MISSED,
                                      TOAST_CALL_DIALLING, TOAST_VIDEO,           TOAST_NOTICE,
                                      TOAST_CALL_RESERVATION, TOAST_CALL_CONNECTED_OUT, TOAST_CALL_CONNECTED_IN,
                                      TOAST_REMOTE_NOTICE};
  return std::find(std::begin(kWaiting), std::end(kWaiting), kind) != std::end(kWaiting);
}
