#pragma once
// The positions the user ticked in the position picker, kept for the whole program:
// the picker's OK fills the list, the note windows read it when they add a
// department limited to positions. Any thread.
#include <vector>

#include "platform/win_types.h"

struct ChosenPosition {
  CString code;
  CString name;
  int chosen = 1;
};

void SetChosenPositions(const std::vector<ChosenPosition>& positions);
std::vector<ChosenPosition> GetChosenPositions();
