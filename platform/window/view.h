#pragma once
// CView: a child window that paints through OnDraw with a paint DC of the drawing
// layer; OnInitialUpdate is the hook its owner calls once the view is placed.
#include "platform/window/wnd.h"

class CView : public CWnd {
 public:
  virtual void OnInitialUpdate() {}

 protected:
  virtual void OnDraw(CDC*) {}
  virtual void OnPrepareDC(CDC*) {}
  void OnPaint();
  DECLARE_MESSAGE_MAP()
};
