#pragma once
// The position picker's table: for each department code the positions its people
// hold, as the department-positions reply gave them. Any thread may read and write.
#include <vector>

#include "platform/win_types.h"

struct POSITION_INFO {
  CString name;  // one name, or several joined by "|" when they share a code
  CString code;
  int checkState = 0;  // 1 ticked in the position picker when the user confirmed
};

void SetPartPositions(const CString& partCode, const std::vector<POSITION_INFO>& positions);
// Empty when the department has none.
std::vector<POSITION_INFO> GetPartPositions(const CString& partCode);
void ClearPositionTable();
