/*
 * Turns a style element's fixed sizes, percentages, margins and layout bits into pixel rectangles.
 * GetStyleElementRect sizes and places one element inside an area and can hand back a second
 * rectangle widened by the margins. FlowStyleElement moves such a pair of rectangles next to a
 * reference rectangle, wrapping at the bounds, and ClipElementRects cuts the pair to bounds.
 * Nothing is kept between calls, so flowing needs a place whose outer rectangle already has its
 * size.
 */
#include "ui/list/list_style_element.h"

#include <algorithm>

// The margins are read here as colours, not distances, so the caller must know the element is a
// colour set. The array needs room for six entries.
void ListStyleElement::ColourSet(COLORREF out[6]) const {
  out[0] = static_cast<COLORREF>(fixedHeight);
  out[1] = static_cast<COLORREF>(marginLeft);
  out[2] = static_cast<COLORREF>(marginTop);
  out[3] = static_cast<COLORREF>(marginRight);
  out[4] = static_cast<COLORREF>(marginBottom);
  out[5] = static_cast<COLORREF>(fixedWidth);
}

namespace {

// A percentage of 1 or more wins over the fixed value. Integer division drops the fraction: 33
// percent of 50 gives 16.
int PercentOr(int percent, int whole, int fixed) { return percent >= 1 ? whole * percent / 100 : fixed; }

}  // namespace

CRect GetStyleElementRect(const RECT& area, const ListStyleElement& e, CRect* outer, CDC* dc, const CString& text,
                          Gdiplus::Image* image) {
  const CRect a(area);
  const int aw = a.Width();
  const int ah = a.Height();
  int w = aw;
  if (e.fixedWidth >= 1) {
    w = e.fixedWidth;
  } else if (e.widthPercent >= 1) {
    // A negative fixed width shortens the percentage: 50 percent of 200 with -10 gives 90.
    w = aw * e.widthPercent / 100 + (e.fixedWidth < 0 ? e.fixedWidth : 0);
  }
  if (aw < e.marginLeft + e.marginRight + w) w = aw - e.marginLeft - e.marginRight;
  int h = e.fixedHeight >= 1 ? e.fixedHeight : (e.heightPercent >= 1 ? ah * e.heightPercent / 100 : ah);

  if (e.widthFromContent || e.heightFromContent) {
    // The -1 means nothing was measured, so without an image, or text and a device context, the
    // sizes above stay.
    CSize content(-1, -1);
    if (image != nullptr) {
      content = CSize(static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()));
    } else if (!text.isEmpty() && dc != nullptr) {
      content = dc->GetTextExtent(text);
    }
    if (content.cx >= 0) {
      // An image's size replaces the computed one, while text can only shrink it.
      if (e.widthFromContent) w = image != nullptr ? content.cx : std::min(w, content.cx);
      if (e.heightFromContent) h = image != nullptr ? content.cy : std::min(h, content.cy);
    }
  }
  if (h > ah - e.marginTop - e.marginBottom) h = ah - e.marginTop - e.marginBottom;

  CRect placed;
  if (e.layout == 0) {
    placed.SetRect(a.left + e.marginLeft, a.top + e.marginTop, a.left + e.marginLeft + w, a.top + e.marginTop + h);
  } else {
    const int x = PercentOr(e.xPercent, aw, e.fixedX);
    const int r = a.left + PercentOr(e.rightPercent, aw, e.fixedRight);
    const int y = PercentOr(e.yPercent, ah, e.fixedY);
    const int b = PercentOr(e.bottomPercent, ah, e.fixedBottom);
    if (e.layout & ListStyleElement::kXGiven) {
      placed.left = e.marginLeft + x;
      // With both sides given, the computed width is not used.
      placed.right = (e.layout & ListStyleElement::kRightGiven) ? r : placed.left + w;
    } else if (e.layout & ListStyleElement::kRightGiven) {
      placed.right = r;
      placed.left = r - w;
    } else {
      placed.left = a.left + e.marginLeft;
      placed.right = placed.left + w;
    }
    if (e.layout & ListStyleElement::kYGiven) {
      placed.top = a.top + e.marginTop + y;
      placed.bottom = (e.layout & ListStyleElement::kBottomGiven) ? b : placed.top + h;
    } else if (e.layout & ListStyleElement::kBottomGiven) {
      placed.bottom = a.top + b;
      placed.top = placed.bottom - h;
    } else {
      placed.top = a.top + e.marginTop;
      placed.bottom = placed.top + h;
    }
  }
  if (outer != nullptr) {
    *outer = placed;
    outer->left -= e.marginLeft;
    outer->top -= e.marginTop;
    outer->right += e.marginRight;
    outer->bottom += e.marginBottom;
  }
  return placed;
}

void FlowStyleElement(StyleElementPlace* place, const ListStyleElement& e, int left, int top, int right, int bottom,
                      const RECT* reference) {
  const int flow = e.kind & (ListStyleElement::kFlowVertical | ListStyleElement::kFlowHorizontal);
  // Without a flow bit the place stays as it was. If both bits are set, vertical wins.
  if (place == nullptr || flow == 0) return;
  place->flow = flow & ListStyleElement::kFlowVertical ? ListStyleElement::kFlowVertical
                                                       : ListStyleElement::kFlowHorizontal;
  const int width = place->outer.Width();
  const int height = place->outer.Height();
  const int innerWidth = width - e.marginLeft - e.marginRight;
  const int innerHeight = height - e.marginTop - e.marginBottom;
  int x = left;
  int y = top;
  if (reference != nullptr && !CRect(*reference).IsRectEmpty()) {
    const CRect r(*reference);
    if (place->flow == ListStyleElement::kFlowVertical) {
      // The inner height plus margins is the full outer height. With a reference bottom of 80, a
      // height of 30 and a bound of 100, 110 does not fit, so a new column starts at the top,
      // right of the reference.
      if (r.bottom + innerHeight + e.marginTop + e.marginBottom <= bottom) {
        x = left;
        y = r.bottom;
      } else {
        x = r.right;
        y = top;
      }
    } else if (r.right + innerWidth + e.marginLeft + e.marginRight <= right) {
      x = r.right;
      y = r.top;
    } else {
      x = left;
      y = r.bottom;
    }
  }
  place->outer.SetRect(x, y, x + width, y + height);
  place->inner.SetRect(x + e.marginLeft, y + e.marginTop, x + width - e.marginRight, y + height - e.marginBottom);
}

// A rectangle wholly outside the bounds comes out inverted, not empty at zero: 120 to 150 cut at
// 100 gives left 120, right 100.
void ClipElementRects(StyleElementPlace* place, int left, int top, int right, int bottom) {
  if (place == nullptr) return;
  for (CRect* rect : {&place->outer, &place->inner}) {
    rect->left = std::max<int>(rect->left, left);
    rect->top = std::max<int>(rect->top, top);
    rect->right = std::min<int>(rect->right, right);
    rect->bottom = std::min<int>(rect->bottom, bottom);
  }
}
