#pragma once
// What Launcher hands a running client for its command line (the arguments joined by
// one blank): at most one WM_COPYDATA request.
//   - the launch marker in it (an empty marker marks nothing): 1681 with the text
//     after the first ":" (the whole line without one);
//   - no "mlp://", or no "=" after the first character: 1686 without data when the
//     particular sign-on module is set up, else nothing;
//   - an mlp link with parameters: "signon", "talk", "message" looked for at or after
//     the second character, in that order: 1678, 1679 or 1680 with the text after the
//     first "=", cut before a double quote that follows its first character.
#include "platform/win_types.h"

struct LauncherRequest {
  bool send = false;
  UINT_PTR code = 0;
  bool withData = false;
  CString text;
};

LauncherRequest DecideLauncherRequest(const CString& commandLine, const CString& marker, bool signOnModuleSetUp);
