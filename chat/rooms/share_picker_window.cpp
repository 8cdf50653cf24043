// The share picker's frames and their creator.
#include "chat/rooms/share_picker_window.h"

#include "common/settings_reader.h"
#include "common/skin_lookup_batch.h"
#include "common/window_factory.h"
#include "platform/window/virtual_keys.h"
#include "users/pickers/picker_frame_steps.h"

// Opens the picker in its own frame, for both generations, and registers the factory creator that
// makes it. OpenPicker stores its arguments in the frame first, because CreateFrame sends
// WM_CREATE before it returns and the handler builds the view from those fields. Later size
// messages are passed to the view, and key messages are checked for Escape and Enter before the
// base class sees them.
template <typename View>
BOOL CSelectTalkUserFrame<View>::OpenPicker(const RECT& rect, const CString& item, const CString& sourceKey,
                                            CWnd* owner, const CString& title, int mode) {
  title_ = title;
  owner_ = owner;
  item_ = item;
  sourceKey_ = sourceKey;
  mode_ = mode;
  // The frame, the view and its thirty-odd controls ask for the same skin pictures
  // over and over while they are made.
  const qv::SkinLookupBatch batch;
  return CreateFrame(&rect, TRUE, TRUE, 0, owner);
}

template <typename View>
LRESULT CSelectTalkUserFrame<View>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
    // A result of -1 means the window is being refused, so no view is built in it.
    if (result == -1) return result;
    const CRect place = PreparePickerFrame(*this, std::is_same_v<View, CSelectTalkUserView2>);
    view_.CreatePickerView(place, item_, sourceKey_, this, owner_, RGB(255, 255, 255), title_, mode_);
    view_.ShowWindow(SW_SHOW);
    return result;
  }
  if (message == WM_SIZE) {
    // The base class handles the new size first, then the view is fitted.
    const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
    FitPickerView(view_, lParam);
    return result;
  }
  return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
}

template <typename View>
BOOL CSelectTalkUserFrame<View>::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    if (ReadIniCached("CLIENT", "USE_ESCAPE", "Client.ini", "Y") == QLatin1String("Y")) PostMessage(WM_CLOSE, 0, 0);
    // Escape is swallowed even when the setting forbids closing, so it reaches no control.
    return TRUE;
  }
  // Enter starts the search but is not swallowed; the message still goes on to the base class.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && view_.GetSafeHwnd() != 0)
    view_.SendMessage(WM_COMMAND, CSelectTalkUserView::kSearch, 0);
  return CUSkinFrameWnd::PreTranslateMessage(msg);
}

// The template's methods are defined in this source file, so both frames must be instantiated here
// for other files to link; a new view class needs its own line.
template class CSelectTalkUserFrame<CSelectTalkUserView>;
template class CSelectTalkUserFrame<CSelectTalkUserView2>;

void InstallSharePickerCreator() {
  GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::ChatPartnerPicker, [](const WindowRequest& request) -> CWnd* {
    const auto* args = std::any_cast<CStringArray>(&request.args);
    // Arguments of another type give no window. A list that is too short is accepted: missing
    // texts become empty and a missing mode becomes 0.
    if (args == nullptr) return nullptr;
    // The frame's and the view's controls read their switches and skin pictures from
    // their constructors on: one batch for the whole making.
    const qv::SkinLookupBatch batch;
    return MakePickerFrame<CSelectTalkUserWindowInterface, CSelectTalkUserWindow, CSelectTalkUserWindow2>(
        request.variant, [&](CSelectTalkUserWindowInterface& frame) {
          return frame.OpenPicker(request.rect, args->value(0), args->value(1), nullptr, args->value(2),
                                  args->value(3).toInt()) != FALSE;
        });
  });
}
