/*
 * Paints the search caption, counts and frame lines straight into the caller's device context,
 * keeping no state between calls. The first generation draws the banner strip and then either the
 * selected column or the caption across the page, while the second draws only its caption, count
 * and a rule. Text widths are measured with the font that draws them, so that a count can start
 * where its caption ends. The small helpers put back the font they replace, so the order of
 * drawing calls doesn't change which font is selected.
 */
#include "users/tab/result_caption.h"

#include "ui/skin/draw_styles.h"
#include "ui/skin/gdi_mgr.h"

namespace {

constexpr int kBandBottom = 42;
constexpr int kColumnWidth = 130;
constexpr int kResultsPage = 3;
constexpr UINT kOneLine = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

void HorizontalLine(CDC& dc, int left, int right, int y, COLORREF colour) {
  dc.FillSolidRect(left, y, right - left, 1, colour);
}

void VerticalLine(CDC& dc, int x, int top, int bottom, COLORREF colour) {
  dc.FillSolidRect(x, top, 1, bottom - top, colour);
}

// With a null font, both this and DrawTextIn use whatever font the context already holds, so
// measuring and drawing still agree.
int TextWidth(CDC& dc, CUFont* font, const CString& text) {
  CFont* previous = font != nullptr ? dc.SelectObject(font) : nullptr;
  const int width = dc.GetTextExtent(text).cx;
  if (previous != nullptr) dc.SelectObject(previous);
  return width;
}

void DrawTextIn(CDC& dc, CUFont* font, COLORREF colour, const CString& text, CRect box, UINT flags) {
  CFont* previous = font != nullptr ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(colour);
  dc.DrawText(text, &box, flags);
  if (previous != nullptr) dc.SelectObject(previous);
}

// Follows the skin: a headerMetrics[4] of 33 puts the header's lower line at 33 + 42 = 75.
int ResultHeaderBottom(const drawStyleSearch& look) { return look.headerMetrics[4] + kBandBottom; }

void DrawBannerStrip(CDC& dc, const UsersTabPaintState& state, COLORREF line) {
  if (state.bannerHeight < 0) return;
  // With a page height of 600 and a strip of 60, the fill covers 540 to 599 and the line sits just
  // above it, at 539.
  const int top = state.height - state.bannerHeight;
  dc.FillSolidRect(0, top, state.width, state.bannerHeight, RGB(248, 248, 248));
  HorizontalLine(dc, 0, state.width, top - 1, line);
}

// The column's lines, the picked-users count beside its image and, on the result
// page, the caption right of the column.
void DrawSelectedColumn(CDC& dc, const UsersTabPaintState& state, const drawStyleSearch& look,
                        const UsersTabFonts& fonts, const QImage& countImage) {
  const COLORREF line = look.headerLineColour;
  HorizontalLine(dc, 0, kColumnWidth, 74, line);
  VerticalLine(dc, kColumnWidth, kBandBottom, state.height, line);
  if (state.page == kResultsPage) HorizontalLine(dc, 0, kColumnWidth, ResultHeaderBottom(look), line);
  if (!countImage.isNull()) dc.DrawQImage(CRect(10, 51, 10 + countImage.width(), 51 + countImage.height()), countImage, countImage.rect());
  // The number starts 5 pixels right of the image, which is drawn from x = 10: a 20-pixel image
  // ends at 30 and the text box runs from 35 to 55.
  const int left = countImage.width() + 15;
  DrawTextIn(dc, fonts.small, RGB(51, 51, 51), QString::number(state.pickedCount),
             CRect(left, 51, left + 20, 51 + countImage.height()), kOneLine);
  if (state.page != kResultsPage) return;
  const CString caption = UsersResultCountText(state.resultCount);
  const int width = TextWidth(dc, fonts.result, caption) + 20;
  DrawTextIn(dc, fonts.result, RGB(58, 118, 179), caption, CRect(140, 55, 140 + width, 75), kOneLine);
}

// Across the page under the band: the caption in the caption colour, the count right
// after it in the count colour.
void DrawPageCaption(CDC& dc, const UsersTabPaintState& state, const drawStyleSearch& look, const UsersTabFonts& fonts) {
  const int bottom = ResultHeaderBottom(look);
  HorizontalLine(dc, 0, state.width, bottom, look.headerLineColour);
  const CString caption = QStringLiteral(u"검색결과");
  // The caption box starts at x = 10, so adding 10 to the width gives its exact right edge: a
  // 60-pixel caption ends at 70, where the count begins.
  const int captionRight = TextWidth(dc, fonts.result, caption) + 10;
  DrawTextIn(dc, fonts.result, look.countFont.colour, caption, CRect(10, kBandBottom, captionRight, bottom), kOneLine);
  if (state.resultCount <= 0) return;
  // Cutting off the caption's length leaves " (5명)" for five users, its leading space forming the
  // gap. This needs UsersResultCountText to start with the very same caption, so both literals
  // must change together.
  const CString count = UsersResultCountText(state.resultCount).mid(caption.size());
  const int countWidth = TextWidth(dc, fonts.result, count) + 15;
  DrawTextIn(dc, fonts.result, look.countColour, count, CRect(captionRight, kBandBottom, captionRight + countWidth, bottom),
             kOneLine);
}

}  // namespace

CString UsersResultCountText(int count) {
  CString text = QStringLiteral(u"검색결과");
  if (count > 0) text += QStringLiteral(u" (%1명)").arg(count);
  return text;
}

void DrawFirstGenerationResultArea(CDC& dc, const UsersTabPaintState& state, const drawStyleSearch& look,
                                   const UsersTabFonts& fonts, const QImage& countImage) {
  DrawBannerStrip(dc, state, look.headerLineColour);
  // The column draws its own result caption, so the caption across the page is drawn only when the
  // column is hidden.
  if (state.columnShown) {
    DrawSelectedColumn(dc, state, look, fonts, countImage);
  } else if (state.page == kResultsPage) {
    DrawPageCaption(dc, state, look, fonts);
  }
}

void DrawSecondGenerationCaption(CDC& dc, const UsersTabPaintState& state, const UsersTabFonts& fonts) {
  if (state.page != kResultsPage || state.resultCount <= 0) return;
  const CString caption = QStringLiteral(u"검색 결과");
  // As the box starts at x = 15, this is its right edge: a 60-pixel caption ends at 75 and the
  // number gets 78 to 128.
  const int captionRight = TextWidth(dc, fonts.normal, caption) + 15;
  DrawTextIn(dc, fonts.normal, RGB(136, 136, 136), caption, CRect(15, 70, captionRight, 85), kOneLine);
  DrawTextIn(dc, fonts.bold, RGB(0, 117, 197), QString::number(state.resultCount),
             CRect(captionRight + 3, 70, captionRight + 53, 85), kOneLine);
  HorizontalLine(dc, 0, state.width - 11, 89, RGB(228, 228, 228));
}
