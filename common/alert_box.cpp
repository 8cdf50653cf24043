/*
 * Shows alert and confirm boxes, one for each text and owner. Both entry points first search the
 * open-window list; a match is restored, raised and returned, and the other arguments given this
 * time are not applied to it. Otherwise the arguments are copied into a parameter block, the
 * window factory makes the box, and it is shown and brought to the front.
 */
#include "common/alert_box.h"

#include "platform/window/messages.h"
#include "platform/window/window_api.h"

namespace {

// SW_RESTORE brings a minimised box back to its size; a newly made one takes SW_SHOW.
void RaiseBox(IOpenFrame* box, int showCommand) {
  ::ShowWindow(box->GetFrameHwnd(), showCommand);
  ::SetForegroundWindow(box->GetFrameHwnd());
}

}  // namespace

// The order matters, since the search compares whole arrays: "Save?" with owner 42 gives {"Save?",
// "42"}.
CStringArray AlertBoxKeys(const CString& text, HWND owner) { return {text, QString::number(owner)}; }

IOpenFrame* FindAlertBox(const CString& text, HWND owner) {
  const CStringArray wanted = AlertBoxKeys(text, owner);
  for (IOpenFrame* frame : OpenFrameWindows()) {
    if (frame->GetWindowKind() == WINDOW_KIND_ALERT && frame->GetWindowKeys() == wanted) return frame;
  }
  return nullptr;
}

IOpenFrame* ShowAlertBox(const CString& text, HWND owner, HWND focusWindow, BOOL closeOwner, const CString& title,
                         COLORREF titleColour, int flag, COLORREF backColour) {
  if (IOpenFrame* open = FindAlertBox(text, owner)) {
    RaiseBox(open, SW_RESTORE);
    return open;
  }
  ALERT_WINDOW_PARAM param;
  param.kind = ALERT_KIND_ALERT;
  param.text = text;
  param.owner = owner;
  param.focusWindow = focusWindow;
  param.closeOwner = closeOwner;
  param.title = title;
  param.titleColour = titleColour;
  param.backColour = backColour;
  param.flag = flag;
  IOpenFrame* box = GETSINGLE(CUWindowFactory).CreateAlertWindow(param);
  if (box != nullptr) RaiseBox(box, SW_SHOW);
  return box;
}

HWND ShowConfirmBox(const CString& text, HWND owner, const CStringArray& replies, HWND answerWindow,
                    const CString& firstCaption, const CString& secondCaption, const CString& title,
                    COLORREF titleColour, int flag, COLORREF backColour, int closeAnswersOption, int postOption,
                    int lastOption) {
  if (IOpenFrame* open = FindAlertBox(text, owner)) {
    RaiseBox(open, SW_RESTORE);
    return open->GetFrameHwnd();
  }
  ALERT_WINDOW_PARAM param;
  param.kind = ALERT_KIND_CONFIRM;
  param.text = text;
  param.replies = replies;
  param.owner = owner;
  param.answerWindow = answerWindow;
  param.firstCaption = firstCaption;
  param.secondCaption = secondCaption;
  param.title = title;
  param.titleColour = titleColour;
  param.backColour = backColour;
  param.flag = flag;
  param.closeAnswersOption = closeAnswersOption;
  param.postOption = postOption;
  param.lastOption = lastOption;
  IOpenFrame* box = GETSINGLE(CUWindowFactory).CreateAlertWindow(param);
  // The factory may return null, and the caller then gets 0 without a window call being made.
  if (box == nullptr) return 0;
  RaiseBox(box, SW_SHOW);
  return box->GetFrameHwnd();
}
