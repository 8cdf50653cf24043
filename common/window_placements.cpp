#include "common/window_placements.h"

#include <algorithm>

#include <vector>

#include "common/screen_geometry.h"
#include "common/virtual_screen_clamp.h"

namespace {

constexpr int kNoteGapLeftOfMain = 65;

bool IsSecondGeneration(int variant) { return variant == 2; }

CRect BesideMainWindow(const CRect& mainWindow, const NoteWindowSizes& sizes) {
  CRect rect;
  rect.left = mainWindow.left - kNoteGapLeftOfMain - sizes.width;
  rect.right = rect.left + sizes.width;
  rect.top = mainWindow.top;
  rect.bottom = rect.top + sizes.height;
  return rect;
}

CRect CentreOfWorkArea(const CRect& work) {
  const int halfWidth = work.Width() / 2;
  const int halfHeight = work.Height() / 2;
  return CRect(halfWidth - 200, halfHeight - 350, halfWidth + 200, halfHeight + 350);
}

bool ReadLastPosition(const CString& text, CRect* out) {
  const CStringArray pieces = text.split(',');
  if (pieces.size() < 4) return false;
  out->SetRect(pieces[0].toInt(), pieces[1].toInt(), pieces[2].toInt(), pieces[3].toInt());
  return true;
}

// Keeps a usable size and brings the rectangle inside the work area.
void KeepUsableAndInside(CRect* rect, const CRect& work) {
  if (rect->Width() < 11) rect->right = rect->left + 300;
  if (rect->Height() < 11) rect->bottom = rect->top + 400;
  *rect = KeptInsideWorkArea(*rect, work);
}

// The new left (or top) edge of a span of the given length kept between low and high.
int KeptEdge(int edge, int length, int low, int high) {
  if (edge + length > high) edge = high - length;
  return std::max(edge, low);
}

// "{SIZEINFO:w:h}": the size a note was written at.
bool ReadSizeInfo(const CString& text, int* width, int* height) {
  static const QString kMarker = QStringLiteral("{SIZEINFO:");
  if (!text.startsWith(kMarker)) return false;
  const qsizetype colon = text.indexOf(':', kMarker.size());
  const qsizetype close = text.indexOf('}', kMarker.size());
  if (colon < 0 || close < colon) return false;
  *width = text.mid(kMarker.size(), colon - kMarker.size()).toInt();
  *height = text.mid(colon + 1, close - colon - 1).toInt();
  return true;
}

void ApplySizeInfo(CRect* rect, const NotePlacementInput& input, const CRect& work) {
  int width = 0;
  int height = 0;
  if (!ReadSizeInfo(input.sizeText, &width, &height)) return;
  width = std::clamp(width, input.sizes.width, input.sizes.maxWidth);
  height = std::clamp(height, input.sizes.height, input.sizes.maxHeight);
  if (rect->left + width > work.right) rect->left = std::max(0, static_cast<int>(work.right) - width);
  if (rect->top + height > work.bottom) rect->top = std::max(0, static_cast<int>(work.bottom) - height);
  rect->right = rect->left + width;
  rect->bottom = rect->top + height;
  if (work.bottom < rect->bottom) rect->bottom = work.bottom;
}

}  // namespace

CRect CentredIn(const CRect& over, int width, int height) {
  const CPoint centre = over.CenterPoint();
  const int left = centre.x - width / 2;
  const int top = centre.y - height / 2;
  return CRect(left, top, left + width, top + height);
}

CRect KeptInsideWorkArea(const CRect& rect, const CRect& work) {
  if (work.IsRectEmpty()) return rect;
  CRect kept = rect;
  kept.MoveToXY(KeptEdge(rect.left, rect.Width(), work.left, work.right),
                KeptEdge(rect.top, rect.Height(), work.top, work.bottom));
  return kept;
}

CRect WorkAreaHolding(const CRect& rect) {
  std::vector<CRect> monitors;
  EnumMonitorRects(&monitors);
  for (const CRect& monitor : monitors)
    if (monitor.PtInRect(rect.CenterPoint())) return monitor;
  return GetMonitorWorkArea(true);
}

CRect KeptOnScreen(const CRect& rect) { return KeptInsideWorkArea(rect, WorkAreaHolding(rect)); }

CRect BesideFrameOnScreen(const CRect& beside, const CRect& frame) {
  const CRect kept = KeptOnScreen(beside);
  if (kept == beside) return beside;
  CRect mirrored = beside;
  if (beside.CenterPoint().x < frame.CenterPoint().x) {
    mirrored.MoveToX(frame.right + (frame.left - beside.right));
  } else {
    mirrored.MoveToX(frame.left - (beside.left - frame.right) - beside.Width());
  }
  return KeptOnScreen(mirrored) == mirrored ? mirrored : kept;
}

CRect CentredOverOnScreen(const CRect& owner, int width, int height) {
  return KeptOnScreen(CentredIn(owner, width, height));
}

CRect PlaceSelectUserWindow(const CRect& treeWindow, int variant) {
  CRect rect = IsSecondGeneration(variant) ? CentredIn(treeWindow, 400, 547) : CentredIn(treeWindow, 604, 500);
  rect.MoveToXY(std::max(0, static_cast<int>(rect.left)), std::max(0, static_cast<int>(rect.top)));
  return rect;
}

CRect PlaceSelectTalkUserWindow(const CRect& primaryScreen, int variant) {
  return IsSecondGeneration(variant) ? CentredIn(primaryScreen, 400, 547) : CentredIn(primaryScreen, 600, 500);
}

CRect PlaceFontSelectWindow(const CRect& callerRect, int variant) {
  return IsSecondGeneration(variant) ? CentredIn(callerRect, 400, 412) : CentredIn(callerRect, 427, 404);
}

CRect PlaceSumViewWindow(const CSize& screen, int variant) {
  if (!IsSecondGeneration(variant)) return CRect(500, 200, screen.cx - 500, screen.cy - 200);
  const int left = (screen.cx - 450) / 2;
  return CRect(left, 150, left + 450, 700);
}

CRect PlaceUserDetailWindow(const CRect& requested, const CRect& mainWindow) {
  if (requested.right != requested.left || requested.bottom != requested.top) return requested;
  return CRect(mainWindow.left - 391, mainWindow.top, mainWindow.left - 61, mainWindow.bottom);
}

CRect PlaceNoteWindow(const NotePlacementInput& input) {
  CRect rect(0, 0, 0, 0);
  if (!input.lastPosition.isEmpty()) {
    ReadLastPosition(input.lastPosition, &rect);
    if (rect.left < 0 && rect.top < 0 && rect.right < 0 && rect.bottom < 0)
      rect = BesideMainWindow(input.mainWindow, input.sizes);
    ClampRectToScreen(&rect, input.virtualScreen);
    const CRect& work = input.primaryWorkArea;
    if (rect.right < rect.left) {
      rect.left = work.Width() / 2 - 200;
      rect.right = work.Width() / 2 + 200;
    }
    if (rect.bottom < rect.top) {
      rect.top = work.Height() / 2 - 350;
      rect.bottom = work.Height() / 2 + 350;
    }
  } else {
    rect = input.mainWindowShown ? BesideMainWindow(input.mainWindow, input.sizes) : CentreOfWorkArea(input.primaryWorkArea);
  }
  const CRect& work = input.virtualWorkArea;
  KeepUsableAndInside(&rect, work);
  if (input.reuseOpenWindow && input.noteSizeSwitch) ApplySizeInfo(&rect, input, work);
  return rect;
}
