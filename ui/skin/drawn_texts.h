#pragma once
// A window that draws texts itself, not through child controls, lists them: each
// text with the rectangle it is drawn in, the font, and whether the drawing cuts it
// with an ellipsis. The window's drawing and any check of its texts read the same list.
#include <vector>

#include "common/ufont.h"
#include "platform/geometry.h"

struct DrawnText {
  CString text;
  CRect rect;
  CUFont* font = nullptr;
  bool elides = false;   // the drawing ends a text too long for its rectangle with "…"
  bool gdiText = true;   // drawn with GDI text output, else with the font's GDI+ twin
};

class IDrawnTexts {
 public:
  virtual ~IDrawnTexts() = default;
  virtual std::vector<DrawnText> DrawnTexts() const = 0;
};
