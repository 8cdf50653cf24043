/*
 * Sizes a picker's frame and keeps its view one pixel inside each edge, so a 400 by 300 client
 * gives 398 by 298.
 */
#include "users/pickers/picker_frame_steps.h"

#include "ui/skin/skin_frame_wnd.h"

CRect PreparePickerFrame(CUSkinFrameWnd& frame, bool secondGeneration) {
  frame.SetCaptionHeight(34);
  frame.SetMinTrackSize(400, secondGeneration ? 547 : 300);
  CRect client;
  frame.GetClientRect(&client);
  client.DeflateRect(1, 1);
  return client;
}

void FitPickerView(CWnd& view, LPARAM size) {
  if (view.GetSafeHwnd() != 0) view.MoveWindow(1, 1, LOWORD(size) - 2, HIWORD(size) - 2, TRUE);
}
