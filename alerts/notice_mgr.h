#pragma once
// The process-wide notice manager: it keeps the show mode of toast contents that the
// settings page chose (1 sender and message, 2 sender only, 3 the notice alone; 0
// until the page stores one), written right after the page writes NOTIFY/ALERT_SHOW.
// Toasts read the setting themselves when they open, so nothing else is kept here.
// User-interface thread.
#include "common/singleton.h"

class CNoticeMgr : public CSingleton<CNoticeMgr> {
 public:
  int ShowMode() const { return showMode_; }
  void SetShowMode(int mode) { showMode_ = mode; }

 protected:
  friend class CSingleton<CNoticeMgr>;
  CNoticeMgr() = default;

 private:
  int showMode_ = 0;
};
