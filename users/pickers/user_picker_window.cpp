// The user picker's frame, its opener and the factory's creator.
#include "users/pickers/user_picker_window.h"

#include <type_traits>

#include "common/open_window_list.h"
#include "common/skin_lookup_batch.h"
#include "common/window_factory.h"
#include "common/window_kinds.h"
#include "platform/window/window_api.h"
#include "users/pickers/picker_frame_steps.h"

template <typename View>
BOOL CSelectUserFrame<View>::OpenPicker(const RECT& rect, const SELECT_USER_REQUEST& request) {
  request_ = request;
  SetWindowKind(WINDOW_KIND_SELECT_USER);  // before the frame joins the open-frame list
  const qv::SkinLookupBatch batch;
  CWnd* owner = request.owner != 0 ? CWnd::FromHandle(request.owner) : nullptr;
  if (!CreateFrame(&rect, TRUE, TRUE, 0, owner)) return FALSE;
  SetWindowText(request.title.isEmpty() ? QStringLiteral(u"사용자 추가") : request.title);
  return TRUE;
}

template <typename View>
LRESULT CSelectUserFrame<View>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
    if (result == -1) return result;
    view_.SetRequest(PreparePickerFrame(*this, std::is_same_v<View, CSelectUserView2>), this, request_);
    view_.ShowWindow(SW_SHOW);
    return result;
  }
  if (message == WM_SIZE) {
    const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
    FitPickerView(view_, lParam);
    return result;
  }
  // The second generation keeps the rule the opener gave.
  if (message == UM_SET_GROUP_ROOM_RULE && !std::is_same_v<View, CSelectUserView2>) {
    view_.SetGroupRoomRule(static_cast<int>(wParam));
    return 0;
  }
  return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
}

template class CSelectUserFrame<CSelectUserView>;
template class CSelectUserFrame<CSelectUserView2>;

namespace {

constexpr int kShowNormal = 5;
constexpr int kRestore = 9;

}  // namespace

HWND OpenUserPicker(const SELECT_USER_REQUEST& request) {
  if (IOpenFrame* open = FindSelectUserWindow(request.title, request.presetIds)) {
    ::ShowWindow(open->GetFrameHwnd(), kRestore);
    ::SetForegroundWindow(open->GetFrameHwnd());
    return open->GetFrameHwnd();
  }
  RECT over{};
  if (request.centreOn != 0) ::GetWindowRect(request.centreOn, &over);
  CWnd* window = GETSINGLE(CUWindowFactory).CreateSelectUserWindow(CRect(over), std::any(request));
  if (window == nullptr || window->GetSafeHwnd() == 0) return 0;
  window->ShowWindow(kShowNormal);
  if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(window)) frame->KeepInWorkArea();
  ::SetForegroundWindow(window->GetSafeHwnd());
  return window->GetSafeHwnd();
}

void InstallUserPickerCreator() {
  GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::UserPicker, [](const WindowRequest& made) -> CWnd* {
    const auto* request = std::any_cast<SELECT_USER_REQUEST>(&made.args);
    if (request == nullptr) return nullptr;
    const qv::SkinLookupBatch batch;
    return MakePickerFrame<CSelectUserWindowInterface, CSelectUserWindow, CSelectUserWindow2>(
        made.variant,
        [&](CSelectUserWindowInterface& frame) { return frame.OpenPicker(made.rect, *request) != FALSE; });
  });
}
