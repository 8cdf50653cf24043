#pragma once
// The background-capture protocol: a skinned parent that has painted its
// background sends UM_PARENT_BACKGROUND (wParam: the CDC* holding its client area,
// in its client coordinates) to its skinned children. Each child keeps a copy of
// the pixels under itself and paints them first from then on, so the transparent
// pixels of its images show the parent's real background.
#include <memory>

#include "platform/draw/dc.h"
#include "platform/draw/gdi_objects.h"
#include "platform/win_types.h"

class CWnd;

constexpr UINT UM_PARENT_BACKGROUND = WM_USER + 112;

class CParentBackground {
 public:
  // Copies the parent's pixels under the control. True when they differ from the
  // copy already held (or none was held); false when nothing changed or there is
  // nothing to take. A control repaints only on true: a parent paints its
  // background again whenever a child over it repaints, so repainting on every
  // capture would never end.
  bool Capture(CWnd* control, CDC* parentDc);
  bool IsCaptured() const { return captured_; }
  // Paints the captured background at (0, 0) of the control's DC.
  void PaintInto(CDC* dc) const;
  CDC* Dc() const { return dc_.get(); }
  // The background colour at a client point (CLR_INVALID before a capture).
  COLORREF ColourAt(int x, int y) const;

 private:
  std::unique_ptr<CDC> dc_;
  std::unique_ptr<CBitmap> bitmap_;
  CSize size_;
  bool captured_ = false;
};

// Sends the parent's painted DC to every direct child window.
void SendParentBackground(CWnd* parent, CDC* paintedDc);
