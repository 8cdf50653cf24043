#pragma once
// The flicker-free paint device contexts. A paint handler wraps the DC it was
// given and draws everything into an off-screen bitmap of the painted rectangle,
// with the same logical coordinates as on the target (the window origin sits at
// the rectangle's top-left corner); the finished picture goes to the target in one
// block transfer. On a printing target both draw straight into the target and
// leave its handles alive.
//
// CUMemDC fills its rectangle with the target's background colour first (unless its
// caller fills the whole rectangle itself) and is copied by CopyToTarget (never by its
// destructor); CSMemDC, the skinned button's
// and the list scroll bar's, does not fill, may start from the target's pixels and
// copies itself back when it is destroyed.
#include "platform/draw/dc.h"
#include "platform/draw/gdi_objects.h"

class CUMemDC : public CDC {
 public:
  // rect null: the target's clip box.
  CUMemDC(CDC* target, const RECT* rect = nullptr);
  // The caller's first drawing fills the whole rectangle opaquely: the picture is not
  // filled with the background colour before it.
  struct CallerFillsWhole {};
  CUMemDC(CDC* target, const RECT* rect, CallerFillsWhole);
  ~CUMemDC() override;
  void CopyToTarget();
  const CRect& PaintedRect() const { return rect_; }
  BOOL IsMemory() const { return memory_; }

 private:
  void Prepare(const RECT* rect, bool callerFillsWhole);
  CBitmap bitmap_;
  CDC* target_;
  CBitmap* previous_bitmap_ = nullptr;
  CRect rect_;
  BOOL memory_;
};

class CSMemDC : public CDC {
 public:
  // An all-zero rectangle means the target's clip box.
  CSMemDC(CDC* target, const CRect& rect, BOOL copyFirst = FALSE);
  ~CSMemDC() override;
  const CRect& PaintedRect() const { return rect_; }
  BOOL IsMemory() const { return memory_; }

 private:
  CBitmap bitmap_;
  CGdiObject* previous_bitmap_ = nullptr;
  CDC* target_;
  CRect rect_;
  BOOL memory_;
};
