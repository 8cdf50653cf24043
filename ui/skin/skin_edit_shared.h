#pragma once
// What both skinned edit generations draw and create alike: the password mask
// character, the text alignment flag, the inner edit's style and the frame's
// fill when no skin image stands for the state.
#include <functional>

#include "platform/draw/dc.h"
#include "platform/draw/graphics.h"
#include "platform/win_types.h"

class CUFont;
class CWnd;

namespace qv {

inline constexpr QChar kEditMaskChar{0x25CF};  // ●

// DT_ flag of the edits' horizontal alignment (0 left, 1 centre, 2 right).
UINT EditHorizontalDrawFlag(int align);
// The inner edit's window style: one line scrolling sideways, or several lines
// with a vertical bar; ES_NUMBER taken over from the frame.
DWORD InnerEditStyle(bool multiLine, DWORD frameStyle, short horizontalAlign, bool password);
// The vertical gradient from the background to the gradient end, or the
// background at its alpha.
void FillEditBackground(Gdiplus::Graphics& graphics, int width, int height, bool gradient, COLORREF background,
                        COLORREF gradientEnd, int backgroundAlpha);
// The cache's font of the edits: the site's default face unless one is named.
// Paints the window's client area through a memory DC copied to the window at the end.
void PaintThroughMemDC(CWnd& wnd, const std::function<void(CDC& mem, const CRect& client)>& draw);
CUFont* EditFont(int height, int weight, const CString& face = CString());

// The band of an inner edit in a frame cy high, grown where the font's drawn line is
// taller (its letters would lose their bottom row) and kept inside the frame: a
// vertically centred band stays centred, a top-aligned one keeps its top while the
// frame has room below it. top and height in and out.
enum class EditBand { kCentred, kFromTop };
void HoldDrawnLine(int cy, const CUFont* font, EditBand band, int* top, int* height);

}  // namespace qv
