/*
 * Routes a form view's creation, sizing and focus messages to the steps its subclass supplies, and
 * closes the form by posting WM_CLOSE to the parent.
 */
#include "conference/rooms/room_form_view.h"

void CRoomFormView::CloseFrame() {
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

LRESULT CRoomFormView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      PrepareTitleBar();
      // Returning -1 from WM_CREATE makes Windows destroy the window, so no controls are made
      // after a failed base.
      if (CUSkinView::WindowProc(message, wParam, lParam) == -1) return -1;
      return CreateControls();
    case WM_SIZE: {
      const LRESULT result = CUSkinView::WindowProc(message, wParam, lParam);
      Layout(LOWORD(lParam), HIWORD(lParam));
      return result;
    }
    case WM_SETFOCUS:
      if (FirstBox().GetSafeHwnd() != 0) FirstBox().SetFocus();
      return 0;
    default:
      return CUSkinView::WindowProc(message, wParam, lParam);
  }
}
