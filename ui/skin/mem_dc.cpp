#include "ui/skin/mem_dc.h"

namespace {

// Sets up the memory side shared by both kinds: a compatible DC holding a bitmap of
// the rectangle's size, the target's map mode and extents, origin at the corner.
CBitmap* PrepareMemory(CDC* self, CDC* target, CRect& rect, CBitmap& bitmap) {
  self->CreateCompatibleDC(target);
  target->LPtoDP(&rect);
  bitmap.CreateCompatibleBitmap(target, rect.Width(), rect.Height());
  CBitmap* previous = self->SelectObject(&bitmap);
  self->SetMapMode(target->GetMapMode());
  const CSize windowExt = target->GetWindowExt();
  const CSize viewportExt = target->GetViewportExt();
  self->SetWindowExt(windowExt.cx, windowExt.cy);
  self->SetViewportExt(viewportExt.cx, viewportExt.cy);
  target->DPtoLP(&rect);
  self->SetWindowOrg(rect.left, rect.top);
  return previous;
}

}  // namespace

CUMemDC::CUMemDC(CDC* target, const RECT* rect) : target_(target), memory_(target && !target->IsPrinting()) {
  if (!target_) return;
  if (rect) {
    rect_ = *rect;
  } else {
    target_->GetClipBox(&rect_);
  }
  if (memory_) {
    previous_bitmap_ = PrepareMemory(this, target_, rect_, bitmap_);
  } else {
    Attach(target_);
  }
  FillSolidRect(&rect_, target_->GetBkColor());
}

CUMemDC::~CUMemDC() {
  if (!memory_) Detach();  // the target's own handles stay with the target
  DeleteDC();
}

void CUMemDC::CopyToTarget() {
  if (!memory_ || !target_) return;
  target_->BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), this, rect_.left, rect_.top, SRCCOPY);
  if (previous_bitmap_) SelectObject(previous_bitmap_);
  previous_bitmap_ = nullptr;
}

CSMemDC::CSMemDC(CDC* target, const CRect& rect, BOOL copyFirst)
    : target_(target), rect_(rect), memory_(target && !target->IsPrinting()) {
  if (!target_) return;
  if (!memory_) {
    Attach(target_);
    return;
  }
  if (rect_.IsRectNull()) target_->GetClipBox(&rect_);
  previous_bitmap_ = PrepareMemory(this, target_, rect_, bitmap_);
  if (copyFirst) BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), target_, rect_.left, rect_.top, SRCCOPY);
}

CSMemDC::~CSMemDC() {
  if (memory_ && target_) {
    target_->BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), this, rect_.left, rect_.top, SRCCOPY);
    if (previous_bitmap_) SelectObject(static_cast<CBitmap*>(previous_bitmap_));
  } else if (target_) {
    Detach();
  }
  DeleteDC();
}
