// The frames of the later create-conference dialogs and the edit opener.
#include "conference/rooms/create_conference_window3.h"

#include "common/open_window_list.h"

BOOL CCreateConferenceWindow2::Open(CWnd* owner) { return OpenCentred(owner, kWidth, kHeight); }

BOOL CCreateConferenceWindow3::Open(CWnd* owner) {
  return OpenCentred(owner, kLaterConferenceDialogWidth, kLaterConferenceDialogHeight);
}

BOOL CCreateConferenceWindow3::OpenForRoom(CWnd* owner, const CString& roomId) {
  // Must be stored before Open: creating the frame runs CreateView, which hands the id to the
  // view, and GetWindowKeys reports it as the frame's key. Left empty, the dialog would open in
  // create mode.
  roomId_ = roomId;
  return Open(owner);
}

CStringArray CCreateConferenceWindow3::GetWindowKeys() const {
  return roomId_.isEmpty() ? CStringArray() : CStringArray{roomId_};
}

void CCreateConferenceWindow3::CreateView() { view_.Create(CRect(), this, RGB(255, 255, 255), roomId_); }

CWnd* OpenConferenceEditWindow(CWnd* owner, const CString& roomId) {
  if (roomId.isEmpty()) return nullptr;
  if (IOpenFrame* open = FindCreateConferenceWindow(roomId)) {
    // If the handle found does not lead to a skin frame, the code falls through and opens a new
    // dialog.
    if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(CWnd::FromHandle(open->GetFrameHwnd()))) {
      frame->BringToForeground();
      frame->KeepInWorkArea();
      return frame;
    }
  }
  auto* frame = new CCreateConferenceWindow3();
  // On success the raw pointer goes to the caller and is not deleted here.
  if (!frame->OpenForRoom(owner, roomId)) {
    delete frame;
    return nullptr;
  }
  frame->ShowWindow(SW_SHOW);
  frame->KeepInWorkArea();
  return frame;
}
