/*
 * Hosts the create-room form in a frame window and keeps to one such window by looking for an open
 * one first. Both openers raise a window they find; the one called with users also refills it,
 * while the tab's opener leaves the form as it is. A new frame stores its kind and ids before it
 * is created, because WM_CREATE builds the view from them.
 */
#include "conference/video/create_video_window.h"

#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/server_addresses.h"
#include "common/window_kinds.h"
#include "conference/rooms/create_conference_window.h"
#include "platform/window/window_api.h"

CCreateVideoWindow::CCreateVideoWindow(const CString& snapshotHost, int snapshotPort)
    : snapshotHost_(snapshotHost), snapshotPort_(snapshotPort) {}

BOOL CCreateVideoWindow::OpenCreateRoom(CWnd* parent, const CStringArray& ids, int kindIndex) {
  // Both must be set before CreateFrame, which runs the WM_CREATE case below before it returns.
  kindIndex_ = kindIndex;
  ids_ = ids;
  CRect parentRect;
  if (parent != nullptr) parent->GetWindowRect(&parentRect);
  const CRect rect = CentredOnOwner(parentRect, kWidth, kHeight);
  return CreateFrame(&rect, FALSE, TRUE, 0, nullptr);
}

// Clearing also removes the signed-in user, whom SetMembers adds back as the first row. Title,
// secret code, description, check boxes and thumbnail keep what was entered.
void CCreateVideoWindow::ResetRoom(const CStringArray& ids, int kindIndex) {
  view_.SetRoomKind(kindIndex);
  view_.ClearMembers();
  view_.SetMembers(ids);
  view_.Invalidate();
}

LRESULT CCreateVideoWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CUSkinFrameWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      SetWindowKind(WINDOW_KIND_CREATE_VIDEO_ROOM);
      UpdateFrameKeys(this);  // the base registered the frame before it had its kind
      SetCaptionHeight(kCaption);
      if (!view_.CreateWithUploadServer(CRect(), this, RGB(255, 255, 255), snapshotHost_, snapshotPort_, kindIndex_))
        return -1;
      view_.ShowWindow(SW_SHOW);
      view_.SetDragHeight(kCaption);
      // Needs the view's member list to exist, so it follows the view's creation. Returning -1
      // above makes the creation of the frame fail.
      view_.SetMembers(ids_);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      const int cx = LOWORD(lParam), cy = HIWORD(lParam);
      // Minimising reports a size of 0 by 0, which is skipped so that the view keeps its layout.
      // Otherwise a one-pixel rim stays free on each side: a 400 by 700 client area gives a view
      // of 398 by 698.
      if ((cx != 0 || cy != 0) && view_.GetSafeHwnd() != 0) view_.MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
      return result;
    }
    case WM_SETFOCUS:
      if (view_.GetSafeHwnd() != 0) view_.SetFocus();
      return 0;
    default:
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
}

namespace {

void RaiseFrame(CCreateVideoWindow* frame) {
  // A minimised window is restored before it is moved into the work area and brought to the front.
  if (frame->IsIconic()) frame->ShowWindow(SW_RESTORE);
  frame->ShowWindow(SW_SHOW);
  frame->KeepInWorkArea();
  frame->BringToForeground();
}

CCreateVideoWindow* OpenNewWindow(CWnd* parent, const CStringArray& ids, int kindIndex) {
  const ServerAddresses addresses = qv::GetServerAddresses();
  auto* frame = new CCreateVideoWindow(addresses.videoProxyHost, addresses.videoProxyPort);
  if (!frame->OpenCreateRoom(parent, ids, kindIndex)) {
    delete frame;
    return nullptr;
  }
  RaiseFrame(frame);
  return frame;
}

// Falls back to the main window when the parent is null or has no window, and to null when there
// is no main window either.
CWnd* MainWindowOr(CWnd* parent) {
  if (parent != nullptr && parent->GetSafeHwnd() != 0) return parent;
  const HWND main = GETSINGLE(CMessengerMgr).GetMainWnd();
  return main != 0 ? CWnd::FromHandle(main) : nullptr;
}

}  // namespace

CCreateVideoWindow* FindCreateVideoWindow() {
  IOpenFrame* open = FindOpenWindow(WINDOW_KIND_CREATE_VIDEO_ROOM, CStringArray());
  // Null both when no such window is open and when the handle belongs to another class.
  return open != nullptr ? dynamic_cast<CCreateVideoWindow*>(CWnd::FromHandle(open->GetFrameHwnd())) : nullptr;
}

CCreateVideoWindow* OpenCreateVideoRoomFromTab(CWnd* parent) {
  if (CCreateVideoWindow* open = FindCreateVideoWindow()) {
    RaiseFrame(open);
    return open;
  }
  // Index 2 is the four-person meeting; with no ids the form starts with the signed-in user alone.
  return OpenNewWindow(MainWindowOr(parent), CStringArray(), 2);
}

CCreateVideoWindow* OpenCreateVideoRoomWithUsers(HWND parent, const CStringArray& ids, int kindIndex) {
  if (CCreateVideoWindow* open = FindCreateVideoWindow()) {
    open->ResetRoom(ids, kindIndex);
    RaiseFrame(open);
    return open;
  }
  // The handle may be that of a child control, so its top-level window is used for centring the
  // new frame.
  CWnd* top = parent != 0 ? CWnd::FromHandle(parent)->GetTopLevelParent() : nullptr;
  return OpenNewWindow(MainWindowOr(top), ids, kindIndex);
}
