#pragma once
// The look and the layout values of the login form: process-wide values that the site
// edition sets at start-up and the form's appearance settings ([LOGINVIEW]
// BACKGROUNDCOLOR, BACKGROUNDIMAGE) change before the form is built. Read everywhere
// through qv::LoginAppearance().
#include "common/guarded_value.h"
#include "platform/win_types.h"

struct LoginAppearanceValues {
  COLORREF backgroundColour = RGB(116, 175, 234);
  CString backgroundImageName;
  COLORREF editTextColour = RGB(0, 0, 0);
  COLORREF hintColour = RGB(153, 153, 153);
  int editBackAlpha = 100;
  COLORREF editInnerColour = RGB(255, 255, 255);
  int editLeftMargin = 30;
  COLORREF checkBoxTextColour = RGB(0, 0, 0);
  COLORREF statusTextColour = RGB(0, 0, 0);
  bool boldFields = false;
  int idLetterCase = 0;      // 1 upper, 2 lower
  bool otpSwitch = false;    // SITE30 and SITE41
  bool autoRunSwitch = true;
  bool webViewSwitch = true;  // off in SITE49
  int companyOptions = 1;     // bit 0: names from Client.ini; bit 1: a company must be chosen
  // The layout's shifts.
  int formVerticalOffset = 0;
  int loginButtonGap = 15;
  int secondColumnOffset = 0;
  // Set by the form when it builds the company field.
  bool companyLogin = false;
};

namespace qv {
CGuardedValue<LoginAppearanceValues>& LoginAppearance();
// The site's values of the table above, for the site code in force.
void ApplySiteLoginAppearance(const CString& siteCode);
}  // namespace qv

// [LOGINVIEW] BACKGROUNDCOLOR "r,g,b": each integer before a ",", the rest for the
// next; a missing "," leaves that component 0 (so one number sets blue only).
COLORREF ParseLoginBackgroundColour(const CString& text);
