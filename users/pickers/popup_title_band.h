#pragma once
// The title band of the small pop-up pickers (positions, departments): 31 pixels across
// the view in the site's pop-up title colour (the button text colour where the site
// sets none), the title in white, bold, centred.
#include "platform/win_types.h"

class CDC;
class CUFont;

inline constexpr int kPopupTitleBandHeight = 31;

COLORREF PopupTitleBandColour();
void DrawPopupTitleBand(CDC* dc, int width, const CString& title, CUFont* font);
