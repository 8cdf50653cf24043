#pragma once
// The grey band along the top of the small users dialogs, with their one-line prompt.
#include "platform/geometry.h"
#include "platform/win_types.h"

class CUFont;
namespace Gdiplus {
class Graphics;
}

// The 42-pixel band from the top of rect, its bottom line and the prompt (cut with an
// ellipsis) in the font; without a font only the band and the line.
void DrawDialogPromptBand(Gdiplus::Graphics* graphics, const CRect& rect, CUFont* font, const CString& prompt);
