#pragma once
// Window messages of the HTTP workers and the downloaders. The numbers are the
// receiving windows' own. UM_NOTICE_TEXT (net_messages.h) carries their notices.
#include "net/transfer_done_message.h"
#include "platform/win_types.h"

// Sent to the chat transcript during a co-editing upload; the item key travels owned
// (a CString, qv::TakePosted), and UM_TRANSFER_DONE carries an owned TransferEnd.
constexpr UINT UM_TRANSFER_STARTED = WM_USER + 81;    // wParam 0, lParam the owned item key
constexpr UINT UM_TRANSFER_PROGRESS = WM_USER + 82;   // wParam percentage, lParam the owned item key
constexpr UINT UM_COEDIT_FAILED = WM_USER + 1079;     // wParam the owned item key, lParam 0

// Sent to the file download dialog by its worker.
constexpr UINT UM_DOWNLOAD_PROGRESS = WM_USER + 562;  // wParam the progress position (0..100)
constexpr UINT UM_DOWNLOAD_FINISHED = WM_USER + 563;  // wParam 1 downloaded, 0 failed

// Sent to the window that asked for a profile picture: wParam the picture key and
// lParam the local picture path, each a zero-terminated wide buffer that is valid
// only during the call (the receiver copies what it keeps).
constexpr UINT UM_PROFILE_IMAGE_READY = WM_USER + 36;
constexpr int kPictureKeyBufferChars = 1024;
constexpr int kPicturePathBufferChars = 260;
