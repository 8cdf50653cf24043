// The frames of the later create-conference dialogs and the edit opener.
#include "conference/rooms/create_conference_window3.h"

#include "common/open_window_list.h"

namespace {

CRect OwnerRect(CWnd* owner) {
  CRect rect;
  if (owner != nullptr) owner->GetWindowRect(&rect);
  return rect;
}

}  // namespace

BOOL CCreateConferenceWindow2::Open(CWnd* owner) {
  const CRect rect = CentredOnOwner(OwnerRect(owner), kWidth, kHeight);
  return CreateFrame(&rect, FALSE, TRUE, 0, nullptr);
}

LRESULT CCreateConferenceWindow2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ViewFrameProc(view_, message, wParam, lParam,
                      [this] { view_.Create(CRect(), this, RGB(255, 255, 255)); });
}

BOOL CCreateConferenceWindow3::Open(CWnd* owner) {
  const CRect rect =
      CentredOnOwner(OwnerRect(owner), CCreateConferenceWindow2::kWidth, CCreateConferenceWindow2::kHeight);
  return CreateFrame(&rect, FALSE, TRUE, 0, nullptr);
}

BOOL CCreateConferenceWindow3::OpenForRoom(CWnd* owner, const CString& roomId) {
  roomId_ = roomId;
  return Open(owner);
}

CStringArray CCreateConferenceWindow3::GetWindowKeys() const {
  return roomId_.isEmpty() ? CStringArray() : CStringArray{roomId_};
}

LRESULT CCreateConferenceWindow3::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return ViewFrameProc(view_, message, wParam, lParam,
                      [this] { view_.Create(CRect(), this, RGB(255, 255, 255), roomId_); });
}

CWnd* OpenConferenceEditWindow(CWnd* owner, const CString& roomId) {
  if (roomId.isEmpty()) return nullptr;
  if (IOpenFrame* open = FindCreateConferenceWindow(roomId)) {
    if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(CWnd::FromHandle(open->GetFrameHwnd()))) {
      frame->BringToForeground();
      frame->KeepInWorkArea();
      return frame;
    }
  }
  auto* frame = new CCreateConferenceWindow3();
  if (!frame->OpenForRoom(owner, roomId)) {
    delete frame;
    return nullptr;
  }
  frame->ShowWindow(SW_SHOW);
  frame->KeepInWorkArea();
  return frame;
}
