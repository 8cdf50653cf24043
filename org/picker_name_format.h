#pragma once
// The name line and second line of a user row, from the user's "#"-separated
// directory text (0 name, 1 position, 2 department, 3 phone, 6 work status, 10 job)
// and the display mode (a menu command id). One table serves the picker trees and
// the organisation trees; the tree's options add masking of users who are not
// public, separators around position and work status and the nickname label.
#include "platform/win_types.h"

struct PickerNameOptions {
  bool workStatus = false;              // the work status follows the name
  CString separator = QStringLiteral("/");  // between two texts of the second line
  bool showDuties = false;              // the job joins the phone and nickname line
  int extraPartIndex = 10;              // the directory part of the job
  // ---- the organisation tree's additions (the picker keeps the defaults) ----
  bool isPublic = true;                 // false: "****" stands for the hidden values
  CString header;                       // around the position and work status
  CString footer;
  bool nicknameLabel = false;           // "대화명: " before the nickname
  bool phoneInName = false;             // mode 32938 shows phone and work status in the name line
  bool dutiesInAllModes = false;        // the job also follows the phone and nickname modes 32913, 40016
  bool site11 = false;                  // mode 32856 moves the position into the extra text
};

// The name line; `second` comes in as the nickname and leaves as the second line;
// `extra` (when given) receives the SITE11 position, else stays as it is.
CString FormatPickerUserName(int showType, const CString& text, CString& second, const PickerNameOptions& options,
                             CString* extra = nullptr);
