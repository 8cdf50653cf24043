#pragma once
// Device contexts bound to a window. CPaintDC draws through the painter that is
// active on the window during WM_PAINT. CClientDC and CWindowDC do the same inside
// a paint event; outside one (Qt paints widgets only in paint events) they hold a
// snapshot of the window's own pixels, which can be measured with, read (GetPixel,
// BitBlt from it) and drawn on without reaching the screen.
#include "platform/draw/memory_dc.h"

class CWnd;

struct PAINTSTRUCT {
  CDC* hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps;

 protected:
  QImage fallback_;  // outside a paint event drawing goes nowhere
};

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
  ~CClientDC() override;

 protected:
  QImage snapshot_;
};

class CWindowDC : public CClientDC {
 public:
  explicit CWindowDC(CWnd* window) : CClientDC(window) {}
};

namespace qv {
// The parent's own pixels behind a child window (see CaptureParentPixels).
bool CaptureParentPixels(CWnd* child, CImageDC* out);
// Makes WM_ERASEBKGND and WM_DRAWITEM carry a CDC over the window's painter.
// Called by the first window DC; safe to call more than once.
void InstallPaintDcFactory();
}  // namespace qv
