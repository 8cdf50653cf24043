/*
 * Two tests on a group name that report a result and leave the name unchanged.
 */
#include "org/group_name_rules.h"

bool HasControlCharacter(const CString& name) {
  for (const QChar c : name) {
    if (c.category() == QChar::Other_Control) return true;
  }
  return false;
}

// The empty test must come first, since front() needs at least one character.
bool IsFilledGroupName(const CString& name) { return !name.isEmpty() && name.front() != QLatin1Char(' '); }
