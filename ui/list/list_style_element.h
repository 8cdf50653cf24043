#pragma once
// The element records of a list's draw style (one entry of CStyleMgr::GetStyle holds
// a list of them) and their layout: where an element goes inside a rectangle, how an
// element flows after another one, and clipping a placed pair to bounds.
#include "platform/draw/dc.h"
#include "platform/draw/graphics.h"
#include "platform/geometry.h"
#include "ui/skin/style_mgr.h"

struct ListStyleElement : style {
  // Kind bits of the "body" entry; the flow bits of the room list share the field.
  static constexpr int kColourSet = 1;
  static constexpr int kRowStyle = 2;
  static constexpr int kFlowVertical = 2;
  static constexpr int kFlowHorizontal = 4;
  // Layout bits.
  static constexpr int kXGiven = 1;
  static constexpr int kYGiven = 2;
  static constexpr int kRightGiven = 4;
  static constexpr int kBottomGiven = 8;

  int index = 0;
  int kind = 0;
  int marginLeft = 0;
  int marginTop = 0;
  int marginRight = 0;
  int marginBottom = 0;
  int fixedWidth = 0;   // below 1: not fixed; a negative one is added to a percentage width
  int fixedHeight = 0;
  int widthPercent = 0;
  int heightPercent = 0;
  BOOL widthFromContent = FALSE;
  BOOL heightFromContent = FALSE;
  int layout = 0;
  int fixedX = 0;
  int fixedY = 0;
  int fixedRight = 0;
  int fixedBottom = 0;
  int xPercent = 0;
  int yPercent = 0;
  int rightPercent = 0;
  int bottomPercent = 0;

  // The element's first operation: what it needs before it is used (nothing here).
  virtual void Prepare() {}
  // A colour-set element's six colours, kept in the fixed-height, margin and
  // fixed-width places.
  void ColourSet(COLORREF out[6]) const;
};

// An element placed: its rectangle with margins and without, and the flow bit it moved by.
struct StyleElementPlace {
  CRect outer;
  CRect inner;
  int flow = 0;
};

CRect GetStyleElementRect(const RECT& area, const ListStyleElement& element, CRect* outer, CDC* dc,
                          const CString& text, Gdiplus::Image* image);
void FlowStyleElement(StyleElementPlace* place, const ListStyleElement& element, int left, int top, int right,
                      int bottom, const RECT* reference);
void ClipElementRects(StyleElementPlace* place, int left, int top, int right, int bottom);
