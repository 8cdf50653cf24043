#pragma once
// What the transcript's parts ask of the windows around the transcript: the chat
// view's handle (the transcript's parent), an alert box over the chat view, the
// detail window of a row's sender, and the user picker that chooses the users a
// line's file goes to.
#include "platform/win_types.h"

class CUTalkView;
class CWnd;

// The window two levels up (the chat window) opens the detail window of the row's
// sender; nothing for a row outside the transcript.
void RequestRowSenderDetail(const CUTalkView& transcript, int row);
// 0 while the transcript has no parent.
HWND ChatViewHandleOf(const CWnd& transcript);
void AlertOverChatView(const CWnd& transcript, const CString& text);
// The user picker for a file sent to users, centred on the main window; the picks
// come back to the transcript keyed by the request (UM_FILE_TARGETS_CHOSEN).
void OpenFileTargetPicker(const CWnd& transcript, const CString& request);
