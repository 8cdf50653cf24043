#pragma once
// Alert and confirm boxes: the one entry for the client's refusals, errors and
// questions. A box is identified by its text and owner; asking for a box that is
// already open raises that one instead of opening a second. User-interface thread
// only; other threads post to a window that shows the box.
#include "common/open_window_list.h"
#include "common/window_factory.h"

// An alert box keeps these two keys in the open-window list: its text and its owner
// (the handle in decimal).
CStringArray AlertBoxKeys(const CString& text, HWND owner);

IOpenFrame* FindAlertBox(const CString& text, HWND owner);

// The alert box (one button): an open one with the same text and owner is restored
// and raised; otherwise a new one is created, shown and raised. Null when the window
// factory could not make one. focusWindow gets the focus once the box has closed; the
// owner hears UM_ALERT_CLOSED when it goes.
IOpenFrame* ShowAlertBox(const CString& text, HWND owner, HWND focusWindow = 0, BOOL closeOwner = FALSE,
                         const CString& title = CString(), COLORREF titleColour = RGB(255, 255, 255), int flag = 1,
                         COLORREF backColour = RGB(255, 255, 255));

// The confirm box (two buttons); its answer reaches answerWindow as UM_PEER_ANSWER.
// Returns the box's handle, or 0 when none could be created.
HWND ShowConfirmBox(const CString& text, HWND owner, const CStringArray& replies, HWND answerWindow,
                    const CString& firstCaption, const CString& secondCaption, const CString& title = CString(),
                    COLORREF titleColour = RGB(255, 255, 255), int flag = 1,
                    COLORREF backColour = RGB(255, 255, 255), int closeAnswersOption = 1, int postOption = 1,
                    int lastOption = 1);
