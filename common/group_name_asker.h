#pragma once
// The modal question for a buddy-group name, which the users tab's group-name dialog
// answers; the trees and editors below it ask through this service.
#include <functional>

#include "platform/win_types.h"

struct GroupNameQuestion {
  HWND parent = 0;
  CString title;
  CStringArray takenNames;  // the dialog refuses these, compared exactly
  CString initialText;
  CString okCaption;
};

// True with the accepted name; false when cancelled or when no dialog is installed.
using GroupNameAsker = std::function<bool(const GroupNameQuestion& question, CString& name)>;

void InstallGroupNameAsker(GroupNameAsker asker);
bool IsGroupNameAskerInstalled();
bool AskGroupName(const GroupNameQuestion& question, CString& name);
