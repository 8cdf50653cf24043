/*
 * Handles the Escape key-down itself and passes all other messages on.
 */
#include "ui/skin/close_on_escape.h"

#include "common/settings_reader.h"
#include "platform/window/virtual_keys.h"

BOOL PreTranslateCloseOnEscape(CUSkinFrameWnd* frame, MSG* msg) {
  // The qualified call bypasses virtual dispatch, so an override that calls this function does not
  // end up calling itself.
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_ESCAPE) return frame->CUSkinFrameWnd::PreTranslateMessage(msg);
  // The close is posted, not sent, so the frame is not closed in the middle of translating this
  // message.
  if (ReadIniCached("CLIENT", "USE_ESCAPE", "Client.ini", "Y") == QLatin1String("Y"))
    return frame->PostMessage(WM_CLOSE, 0, 0);
  return TRUE;
}
