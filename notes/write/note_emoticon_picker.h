#pragma once
// The emoticon picker a note frame of either generation keeps beside itself: made on
// first use, its bottom on the frame's bottom, on the frame's left (or right, as the
// edition says), kept inside the work area and following the frame when it moves.
// The picker reports its end with UM_POPUP_CLOSED; the frame hands that to Forget.
#include "platform/window/wnd.h"

class CEmoticonWindow;

// The picker's rectangle beside a frame: 350 x 400 when large, else 320 x 390, its
// bottom on the frame's bottom, left of the frame or, with right, right of it.
CRect NoteEmoticonPickerRect(const CRect& frame, bool large, bool right);

class CNoteEmoticonPicker {
 public:
  void Show(CWnd* frame);
  void Follow(CWnd* frame);
  // The picker that closed itself is no longer held.
  void Forget(CWnd* closed);
  void Close();
  CEmoticonWindow* Window() const { return window_; }

 private:
  static CRect RectBeside(CWnd* frame);
  CEmoticonWindow* window_ = nullptr;
};
