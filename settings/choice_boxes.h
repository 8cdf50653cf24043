#pragma once
// The second generation's choice boxes on the settings pages: a fixed rectangle that
// shows the current choice, with an arrow button inside that opens the pop-up list
// of the choices over it (three rows of 25 pixels, the current one marked).
#include "platform/geometry.h"
#include "platform/win_types.h"

class CDC;
class CUSkinButton;
class CWnd;

// The box's 1-pixel frame (0xDDDDDD) and its text from 10 pixels in, 30 short of the
// right edge, vertically centred, in the font selected into the dc.
void DrawChoiceBox(CDC* dc, const CRect& box, const CString& text);
// The list from widenLeft pixels left of the arrow to 6 right of it, 6 above and 4
// below; a chosen row replaces *text (true). The arrow shows upside down meanwhile.
bool TrackChoiceList(CWnd* owner, CUSkinButton& arrow, int widenLeft, const CStringArray& items, CString* text);
