#pragma once
// The automatic-deletion intervals of chat lines and notes that the Message page
// offers ("삭제안함", "1일" ... "1년", and "3년" in the first generation) and the day
// counts stored for them; with mandatory deletion "삭제안함" is not offered and every
// position moves up by one.
#include "platform/win_types.h"

CStringArray IntervalChoices(int generation, bool mandatory);
// The stored day count of a choice by its position (a position outside the list
// counts as the first).
CString IntervalValueAt(int position, int generation, bool mandatory);
// The position a stored value selects in the first generation (0 when not offered).
int IntervalPositionOf(const CString& value, int generation, bool mandatory);
// The second generation's caption of a stored value ("삭제안함" for any value it does
// not offer).
CString IntervalCaptionOf(const CString& value);
