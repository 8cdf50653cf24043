#pragma once
// What the frames of the two pickers (the user picker and the share-target picker, both
// generations) do alike around their view: a 34-pixel caption, the minimum size of the
// generation, and the view inside a one-pixel border that it fills on every resize;
// and the factory's making of the generation's frame.
#include "platform/geometry.h"
#include "platform/win_types.h"

class CUSkinFrameWnd;
class CWnd;

// After the frame's own WM_CREATE: the caption and the minimum size (547 high for a
// second generation, 300 for the first). Returns where the view goes.
CRect PreparePickerFrame(CUSkinFrameWnd& frame, bool secondGeneration);
// After the frame's own WM_SIZE (size its lParam): the view fills the frame inside the
// border; nothing before the view's window is made.
void FitPickerView(CWnd& view, LPARAM size);

// The frame of the generation the window factory asks for (variant 2 the second, else
// the first), opened by open(frame); null, with the frame gone, when it does not open.
template <typename Frame, typename First, typename Second, typename Open>
Frame* MakePickerFrame(int variant, const Open& open) {
  Frame* frame = variant == 2 ? static_cast<Frame*>(new Second()) : static_cast<Frame*>(new First());
  if (open(*frame)) return frame;
  delete frame;
  return nullptr;
}
