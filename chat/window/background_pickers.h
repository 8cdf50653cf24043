#pragma once
// The chat background pickers: a borderless pop-up grid of the 15 colour swatches
// (CTalkWindowColorPicker) or the 15 patterns (CTalkWindowPatternPicker), three
// columns wide. A click on a cell posts UM_PICKER_SELECTED (index, 1 colour or 2
// pattern) to the window to notify and closes the picker; losing the focus closes it
// without a choice. The picker frees itself with its window: the opener keeps no
// pointer to it.
#include <array>

#include <QImage>

#include "platform/window/wnd.h"

class CTalkWindowBackgroundPicker : public CWnd {
 public:
  // Pops up at point (screen); notifyWindow null means the parent. Not yet shown.
  BOOL Create(CWnd* parent, CPoint point, CWnd* notifyWindow);
  int HoveredCell() const { return hoveredCell_; }
  HWND NotifyWindow() const { return notifyWindow_; }

 protected:
  explicit CTalkWindowBackgroundPicker(int kind) : kind_(kind) {}
  virtual CRect PlaceAt(CPoint point, const CRect& workArea) const = 0;
  virtual CString SwatchImageName(int index) const = 0;

  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnPaint();
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnKillFocus(CWnd* next);
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  int kind_;
  std::array<QImage, 15> images_;
  QImage marker_;
  int hoveredCell_ = -1;
  CRect hoveredRect_;
  HWND notifyWindow_ = 0;
};

class CTalkWindowColorPicker : public CTalkWindowBackgroundPicker {
 public:
  CTalkWindowColorPicker() : CTalkWindowBackgroundPicker(1) {}

 protected:
  CRect PlaceAt(CPoint point, const CRect& workArea) const override;
  CString SwatchImageName(int index) const override;
};

class CTalkWindowPatternPicker : public CTalkWindowBackgroundPicker {
 public:
  CTalkWindowPatternPicker() : CTalkWindowBackgroundPicker(2) {}

 protected:
  CRect PlaceAt(CPoint point, const CRect& workArea) const override;
  CString SwatchImageName(int index) const override;
};

// The colour (kind 1) or pattern (kind 2) picker at the cursor, over parent, telling
// notifyWindow (null: the parent); shown and focused.
void PopUpBackgroundPicker(short kind, CWnd* parent, CWnd* notifyWindow);
