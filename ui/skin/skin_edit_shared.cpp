/*
 * Helpers that compute edit styles and text flags, fill a frame's background, paint without
 * flicker and fit a text band to its font. They share no state: sizes, colours and flags come in
 * as arguments. Only the font lookup reaches outside, to the site values and the font cache.
 */
#include "ui/skin/skin_edit_shared.h"

#include <algorithm>
#include <cmath>

#include "common/site_values.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/window/edit.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_edit_messages.h"

namespace qv {

UINT EditHorizontalDrawFlag(int align) {
  if (align == 1) return DT_CENTER;
  if (align == 2) return DT_RIGHT;
  return DT_LEFT;
}

DWORD InnerEditStyle(bool multiLine, DWORD frameStyle, short horizontalAlign, bool password) {
  DWORD style = multiLine ? (ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL) : (ES_AUTOHSCROLL | ES_AUTOVSCROLL);
  if ((frameStyle & ES_NUMBER) != 0) style |= ES_NUMBER;
  // The alignment goes in unconverted, because 0, 1 and 2 are also the values of ES_LEFT,
  // ES_CENTER and ES_RIGHT.
  style |= static_cast<DWORD>(horizontalAlign) | WS_CHILD | WS_VISIBLE;
  if (password) style |= ES_PASSWORD;
  return style;
}

void FillEditBackground(Gdiplus::Graphics& graphics, int width, int height, bool gradient, COLORREF background,
                        COLORREF gradientEnd, int backgroundAlpha) {
  if (gradient) {
    Gdiplus::LinearGradientBrush brush(
        Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(width), static_cast<Gdiplus::REAL>(height)),
        Gdiplus::Color(ArgbOf(255, background)), Gdiplus::Color(ArgbOf(255, gradientEnd)),
        Gdiplus::LinearGradientModeVertical);
    graphics.FillRectangle(&brush, 0, 0, width, height);
    return;
  }
  // The alpha counts only here, since both gradient ends are opaque. The cast keeps the low eight
  // bits, so callers stay within 0 to 255.
  Gdiplus::SolidBrush fill{Gdiplus::Color(ArgbOf(static_cast<BYTE>(backgroundAlpha), background))};
  graphics.FillRectangle(&fill, 0, 0, width, height);
}

void PaintThroughMemDC(CWnd& wnd, const std::function<void(CDC& mem, const CRect& client)>& draw) {
  CPaintDC paint(&wnd);
  CRect client;
  wnd.GetClientRect(&client);
  CUMemDC mem(&paint, &client);
  draw(mem, client);
  mem.CopyToTarget();
}

CUFont* EditFont(int height, int weight, const CString& face) {
  const CString resolved = face.isEmpty() ? SiteValues().Get(&SiteEditionValues::defaultFontFace) : face;
  return GETSINGLE(CGdiMgr).GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x20, resolved);
}

void HoldDrawnLine(int cy, const CUFont* font, EditBand band, int* top, int* height) {
  if (font == nullptr || font->GetGdiPlusFont() == nullptr) return;
  const int line = static_cast<int>(std::ceil(font->GetGdiPlusFont()->GetHeight()));
  // A band already high enough stays untouched. With cy 24, height 14 and a drawn line of 18, the
  // height becomes 18; a centred band then starts at (24 - 18) / 2 = 3, and a top of 8 moves up to
  // 6.
  if (line <= *height) return;
  *height = std::min(line, cy);
  *top = band == EditBand::kCentred ? std::max((cy - *height) / 2, 0) : std::max(std::min(*top, cy - *height), 0);
}

}  // namespace qv
