// The emoticon picker of a second-generation note frame: beside the frame, its bottom
// on the frame's bottom, on the frame's left (or right, as the edition says), kept
// inside the work area and following the frame when it moves.
#include "chat/window/emoticon_window.h"
#include "common/screen_geometry.h"
#include "common/site_profile_values.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/write/message_window2.h"

CRect NoteEmoticonPickerRect(const CRect& frame, bool large, bool right) {
  const int width = large ? 350 : 320;
  const int height = large ? 400 : 390;
  const int left = right ? frame.right : frame.left - width;
  return CRect(left, frame.bottom - height, left + width, frame.bottom);
}

namespace {

// Moved back inside the work area of all monitors, keeping its size.
CRect InsideWorkArea(CRect rect) {
  const CRect work = GetMonitorWorkArea(true);
  if (rect.right > work.right) rect.OffsetRect(work.right - rect.right, 0);
  if (rect.left < work.left) rect.OffsetRect(work.left - rect.left, 0);
  if (rect.bottom > work.bottom) rect.OffsetRect(0, work.bottom - rect.bottom);
  if (rect.top < work.top) rect.OffsetRect(0, work.top - rect.top);
  return rect;
}

}  // namespace

CRect CMessageWindow2::EmoticonWindowRect() const {
  CRect frame;
  GetWindowRect(&frame);
  const SiteProfileValues profile = qv::SiteProfile().Get();
  return InsideWorkArea(NoteEmoticonPickerRect(frame, profile.largeNoteEmoticons != 0, profile.emoticonRight != 0));
}

void CMessageWindow2::ShowEmoticonWindow() {
  if (emoticonWindow_ == nullptr) {
    auto* picker = new CEmoticonWindow();
    if (!picker->Open(this, EmoticonWindowRect())) {
      delete picker;
      return;
    }
    emoticonWindow_ = picker;
    picker->RefreshPosition();
  }
  emoticonWindow_->ShowWindow(SW_SHOW);
  emoticonWindow_->BringWindowToTop();
}

void CMessageWindow2::FollowWithEmoticonWindow() {
  if (emoticonWindow_ == nullptr || emoticonWindow_->GetSafeHwnd() == 0) return;
  const CRect placed = EmoticonWindowRect();
  emoticonWindow_->MoveWindow(&placed);
  emoticonWindow_->RefreshPosition();
}

LRESULT CMessageWindow2::OnPopupClosed(WPARAM wParam, LPARAM) {
  if (reinterpret_cast<CWnd*>(wParam) == emoticonWindow_) emoticonWindow_ = nullptr;
  return 0;
}

void CMessageWindow2::CloseEmoticonWindow() {
  CEmoticonWindow* picker = emoticonWindow_;
  emoticonWindow_ = nullptr;
  if (picker != nullptr && picker->GetSafeHwnd() != 0) picker->DestroyWindow();
}
