#pragma once
// The name line and second line of a user row in a picker tree, from the user's
// "#"-separated directory text (0 name, 1 position, 2 department, 3 phone, 6 work
// status, 10 job) and the display mode (a menu command id).
#include "platform/win_types.h"

struct PickerNameOptions {
  bool workStatus = false;              // the work status follows the name
  CString separator = QStringLiteral("/");  // between two texts of the second line
  bool showDuties = false;              // the job joins the phone and nickname line
  int extraPartIndex = 10;              // the directory part of the job
};

// The name line; `second` comes in as the nickname and leaves as the second line.
CString FormatPickerUserName(int showType, const CString& text, CString& second, const PickerNameOptions& options);
