/*
 * Keeps at most one emoticon window beside a note frame. The position is worked out from the
 * frame's current rectangle and the site profile whenever the window is opened or has to follow.
 * The held pointer is the only state: it is set after a successful opening and dropped when the
 * window closes, so the next showing opens a new one.
 */
#include "notes/write/note_emoticon_picker.h"

#include "chat/window/emoticon_window.h"
#include "common/site_profile_values.h"
#include "common/window_placements.h"

CRect NoteEmoticonPickerRect(const CRect& frame, bool large, bool right) {
  const int width = large ? 350 : 320;
  const int height = large ? 400 : 390;
  // The edges touch: a large picker left of a frame whose left is 500 spans 150 to 500.
  const int left = right ? frame.right : frame.left - width;
  return CRect(left, frame.bottom - height, left + width, frame.bottom);
}

CRect CNoteEmoticonPicker::RectBeside(CWnd* frame) {
  CRect placed;
  frame->GetWindowRect(&placed);
  const SiteProfileValues profile = qv::SiteProfile().Get();
  return KeptOnScreen(NoteEmoticonPickerRect(placed, profile.largeNoteEmoticons != 0, profile.emoticonRight != 0));
}

void CNoteEmoticonPicker::Show(CWnd* frame) {
  if (window_ == nullptr) {
    auto* picker = new CEmoticonWindow();
    if (!picker->Open(frame, RectBeside(frame))) {
      // The pointer is still null here, so a later call tries again.
      delete picker;
      return;
    }
    window_ = picker;
    picker->RefreshPosition();
  }
  window_->ShowWindow(SW_SHOW);
  window_->BringWindowToTop();
}

void CNoteEmoticonPicker::Follow(CWnd* frame) {
  if (window_ == nullptr || window_->GetSafeHwnd() == 0) return;
  const CRect placed = RectBeside(frame);
  window_->MoveWindow(&placed);
  window_->RefreshPosition();
}

void CNoteEmoticonPicker::Forget(CWnd* closed) {
  // Other windows may report their closing too; only the held one clears the pointer.
  if (closed == window_) window_ = nullptr;
}

void CNoteEmoticonPicker::Close() {
  CEmoticonWindow* picker = window_;
  // The pointer is cleared before the window is destroyed, so a closing report arriving meanwhile
  // finds nothing held.
  window_ = nullptr;
  if (picker != nullptr && picker->GetSafeHwnd() != 0) picker->DestroyWindow();
}
