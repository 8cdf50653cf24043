/*
 * Keeps a copy of the parent's pixels under a control and passes a painted DC on to child windows.
 * Capture replaces the copy and reports a change, while PaintInto and ColourAt read it.
 */
#include "ui/skin/parent_background.h"

#include "platform/window/wnd.h"

namespace {

bool SamePixels(const CBitmap& held, const CBitmap& taken) {
  const QImage* a = held.Image();
  const QImage* b = taken.Image();
  return a != nullptr && b != nullptr && *a == *b;
}

}  // namespace

bool CParentBackground::Capture(CWnd* control, CDC* parentDc) {
  if (!control || !parentDc) return false;
  CRect client;
  control->GetClientRect(&client);
  CRect window;
  control->GetWindowRect(&window);
  // parentDc uses the parent's client coordinates: a control at (30, 40) there is copied from (30,
  // 40) to (0, 0).
  if (CWnd* parent = control->GetParent()) parent->ScreenToClient(&window);
  if (client.Width() <= 0 || client.Height() <= 0) return false;

  auto dc = std::make_unique<CDC>();
  dc->CreateCompatibleDC(parentDc);
  auto bitmap = std::make_unique<CBitmap>();
  bitmap->CreateCompatibleBitmap(parentDc, client.Width(), client.Height());
  dc->SelectObject(bitmap.get());
  dc->BitBlt(0, 0, client.Width(), client.Height(), parentDc, window.left, window.top, SRCCOPY);
  // Compared before the old copy is replaced; captured_ is tested first because bitmap_ is null
  // until a first capture.
  const bool same = captured_ && size_ == client.Size() && SamePixels(*bitmap_, *bitmap);
  // The old DC goes before the bitmap selected into it.
  dc_ = std::move(dc);
  bitmap_ = std::move(bitmap);
  size_ = client.Size();
  captured_ = true;
  return !same;
}

void CParentBackground::PaintInto(CDC* dc) const {
  if (!captured_ || !dc) return;
  dc->BitBlt(0, 0, size_.cx, size_.cy, dc_.get(), 0, 0, SRCCOPY);
}

COLORREF CParentBackground::ColourAt(int x, int y) const {
  if (!captured_) return CLR_INVALID;
  return dc_->GetPixel(x, y);
}

void SendParentBackground(CWnd* parent, CDC* paintedDc) {
  if (!parent || !paintedDc) return;
  for (CWnd* child : parent->GetChildWindows())
    child->SendMessage(UM_PARENT_BACKGROUND, reinterpret_cast<WPARAM>(paintedDc), 0);
}
