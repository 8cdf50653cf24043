#pragma once
// Finding Korean resident registration numbers in a text before it is sent, so that
// the sender can be asked whether the last six digits go out as "*". Nothing is
// shown or changed here.
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

// For each number found, appends the positions (indexes into text) of its 8th to
// 13th digits to positions, and the 0-based number of the piece it lies in to
// pieces when given. The text is cut into pieces at separator (empty: one piece);
// a number never spans two pieces. Returns 1 when any number was found, else 0.
int FindNumberPatterns(const CString& text, std::vector<std::int32_t>& positions, const CString& separator,
                       std::vector<std::int32_t>* pieces = nullptr);
