// The profile frames' one view under its drag caption.
#include "users/profile/captioned_view_frame.h"

#include "common/open_window_list.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

void ShowViewUnderCaption(CUSkinFrameWnd& frame, CUSkinView& view) {
  UpdateFrameKeys(&frame);  // the open-window list took the kind at creation
  frame.SetCaptionHeight(kProfileFrameCaption);
  view.CreateView(CRect(), &frame, RGB(255, 255, 255), 0, TRUE);
  view.SetDragHeight(kProfileFrameCaption);
  view.ShowWindow(SW_SHOW);
}

void FitViewInsideFrame(CUSkinView& view, LPARAM sizeParam) {
  const int cx = LOWORD(sizeParam), cy = HIWORD(sizeParam);
  if ((cx != 0 || cy != 0) && view.GetSafeHwnd() != 0) view.MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
}
