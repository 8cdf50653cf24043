#pragma once
// The user picker's frame (window kind 7), the opener that raises an open picker of
// the same title and preset ids or has the window factory make one, and the factory's
// creator of WindowKind::UserPicker. The frame owns its view and deletes itself when
// its window is destroyed; it takes the chat view's UM_SET_GROUP_ROOM_RULE.
#include "common/window_openers.h"
#include "ui/skin/skin_frame_wnd.h"
#include "users/pickers/user_picker_messages.h"
#include "users/pickers/user_picker_view.h"

class CSelectUserWindowInterface : public CUSkinFrameWnd {
 public:
  virtual BOOL OpenPicker(const RECT& rect, const SELECT_USER_REQUEST& request) = 0;
  virtual CSelectUserView& PickerView() = 0;
};

template <typename View>
class CSelectUserFrame : public CSelectUserWindowInterface {
 public:
  BOOL OpenPicker(const RECT& rect, const SELECT_USER_REQUEST& request) override;
  CSelectUserView& PickerView() override { return view_; }
  CStringArray GetWindowKeys() const override { return {request_.title, request_.presetIds}; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  SELECT_USER_REQUEST request_ = SELECT_USER_REQUEST::Plain(CString(), 0, 0);
  View view_;
};

// 604 x 500 (smallest 400 x 300), and the second generation's 400 x 547 (no smaller).
using CSelectUserWindow = CSelectUserFrame<CSelectUserView>;
using CSelectUserWindow2 = CSelectUserFrame<CSelectUserView2>;

// Raises the open picker of the request's title and preset ids, else opens one;
// the frame's handle, 0 when none could be made.
HWND OpenUserPicker(const SELECT_USER_REQUEST& request);
// The factory's creator: args a SELECT_USER_REQUEST.
void InstallUserPickerCreator();
