#pragma once
// The site edition's rules for history, file limits, pictures and notices: set once
// by the per-site customisation at start-up, read from any thread afterwards.
#include "common/guarded_value.h"
#include "platform/win_types.h"

struct SiteLimitRules {
  bool keepAllHistory = false;          // SITE11: history is never purged
  bool halfDayHistoryInterval = false;  // SITE38: a chat or note interval of "1" means 12 hours
  bool noDefaultFileSizeLimit = false;  // SITE38: no MAX_FILE value means no size limit
  bool paddedPictures = false;          // SITE11: pictures are framed in a white square, not stretched
  bool picturePreviewsOff = false;      // no file is previewed as a picture
  bool previewSizeLimited = false;      // MAX_THUMBNAIL_LENGTH limits the previews
  bool noteFlashOff = false;            // a note notice does not flash the main window
  int systemAlertMode = 0;              // 1: system alarms neither flash nor reuse a pop-up
  bool systemFlashOff = false;          // system alarms and notices do not flash the main window
  bool pasteIgnoresAddFileSwitch = false;  // SITE57: pictures paste whatever USE_ADD_FILE says
  CStringArray departments;             // departments a site feature is restricted to ("ALL_PART": all)
};

namespace qv {

CGuardedValue<SiteLimitRules>& SiteLimits();

}  // namespace qv
