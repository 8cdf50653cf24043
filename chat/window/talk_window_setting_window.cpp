/*
 * Places a room settings frame beside its owner and relays messages between that owner, the hosted
 * view and a picker. OpenSettings stores the room data before CreateFrame, because the WM_CREATE
 * branch of WindowProc reads it to build the view. After that, sizes and picker messages go down
 * to the view, and WM_DESTROY reports the frame's end up to the owner.
 */
#include "chat/window/talk_window_setting_window.h"

#include "chat/window/room_settings_messages.h"
#include "chat/window/room_settings_placement.h"
#include "chat/window/talk_window_messages.h"
#include "common/screen_geometry.h"
#include "common/site_values.h"
#include "common/window_factory.h"
#include "platform/window/window_api.h"
#include "ui/skin/close_on_escape.h"

template <typename ViewClass>
BOOL CTalkWindowSettingFrame<ViewClass>::OpenSettings(CWnd* owner, const CString& roomId, const CString& memberIds) {
  roomId_ = roomId;
  memberIds_ = memberIds;
  owner_ = owner != nullptr ? owner->GetSafeHwnd() : 0;
  CRect ownerRect;
  if (owner != nullptr) owner->GetWindowRect(&ownerRect);
  CRect workArea;
  GetTaskbarAwareScreenRect(&workArea, false);
  const bool popupStyle = qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0;
  const CRect rect = PlaceTalkSettingWindow(ownerRect, workArea, popupStyle);
  return CreateFrame(&rect, FALSE, TRUE, 0, owner);
}

template <typename ViewClass>
LRESULT CTalkWindowSettingFrame<ViewClass>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CUSkinFrameWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      SetWindowKind(kTalkSettingWindowKind);
      SetCaptionHeight(34);
      // The view starts with an empty rectangle; the WM_SIZE branch gives it its real place.
      view_.CreateForRoom(CRect(), this, RGB(255, 255, 255), roomId_, memberIds_);
      view_.ShowWindow(SW_SHOW);
      view_.SetDragHeight(34);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      const int cx = LOWORD(lParam), cy = HIWORD(lParam);
      // A size of 0 x 0 leaves the view as it was. Otherwise one pixel stays free on each side:
      // 300 x 200 gives a view of 298 x 198 at (1, 1).
      if ((cx != 0 || cy != 0) && view_.GetSafeHwnd() != 0) {
        view_.MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
        view_.Invalidate();
      }
      return result;
    }
    case WM_DESTROY:
      // Sent rather than posted, so the owner handles the pointer while this object still exists.
      if (IsWindow(owner_)) ::SendMessage(owner_, UM_FRAME_CLOSED, reinterpret_cast<WPARAM>(this), 0);
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
    case UM_FRAME_CLOSED:
      if (view_.GetSafeHwnd() != 0) view_.SendMessage(UM_FRAME_CLOSED, wParam, 0);
      return 0;
    case UM_PICKER_SELECTED:
      return view_.GetSafeHwnd() != 0 ? view_.SendMessage(UM_PICKER_SELECTED, wParam, lParam) : 0;
    default:
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
}

template <typename ViewClass>
BOOL CTalkWindowSettingFrame<ViewClass>::PreTranslateMessage(MSG* msg) {
  return PreTranslateCloseOnEscape(this, msg);
}

// The template's methods are defined in this source file, so other files can link only against the
// two instances made here.
template class CTalkWindowSettingFrame<CTalkWindowSettingView>;
template class CTalkWindowSettingFrame<CTalkWindowSettingView2>;

void InstallTalkSettingWindowCreator() {
  GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::ChatWindowSettings, [](const WindowRequest& request) -> CWnd* {
    // The pointer form of any_cast gives null for arguments of another type instead of throwing.
    const auto* args = std::any_cast<TALK_SETTINGS_OPEN>(&request.args);
    if (args == nullptr) return nullptr;
    CTalkWindowSettingWindowInterface* frame = nullptr;
    if (request.variant == 2) frame = new CTalkWindowSettingWindow2();
    else frame = new CTalkWindowSettingWindow();
    if (!frame->OpenSettings(args->owner, args->roomId, args->memberIds)) {
      delete frame;
      return nullptr;
    }
    return frame;
  });
}
