#pragma once
// What the recipients box, the transfer pop-ups and the header/footer editor tell the
// note window that hosts them. Texts and records travel owned (qv::PostOwned); the
// host takes them with qv::TakePosted.
#include "net/transfer_done_message.h"
#include "platform/win_types.h"

// ---- the recipients box, to its parent ----
// Posted: wParam 0, lParam the number of entries, after measuring and keyboard deletes.
inline constexpr UINT UM_RECIPIENT_COUNT = WM_USER + 37;
// Posted: the second visible row became filled or empty (ask GetBoxHeight).
inline constexpr UINT UM_RECIPIENT_BOX_RESIZE = WM_USER + 661;
// Sent at every left press in the box, before the box handles it.
inline constexpr UINT UM_RECIPIENT_BOX_CLICKED = WM_USER + 805;
// Posted after each dropped shortcut with a type and an id was handled.
inline constexpr UINT UM_RECIPIENTS_DROPPED = WM_USER + 921;

// ---- the transfer pop-ups, to their parent ----
// UM_TRANSFER_DONE (posted): wParam 1 success, 0 failure, lParam 0: the upload ended.
// Posted: every download finished. The note lists post it too, with the folder they
// saved into, so every receiver takes wParam as an owned CString or 0: a pop-up puts 0
// there and its own handle in lParam (PostDownloadsComplete; it destroys itself right
// after).
inline constexpr UINT UM_DOWNLOADS_COMPLETE = WM_USER + 344;
// Posted: wParam an owned SavedAttachment.
inline constexpr UINT UM_ATTACHMENT_SAVED = WM_USER + 869;
// A file the pop-up saved, and the key of the note whose attachment it is.
struct SavedAttachment {
  CString pathAndName;  // "<local path><<file name on the server>"
  CString key;
};
// First generation, posted: wParam 1 and lParam the owned local path (CString) for a
// saved file; wParam 0 and lParam 0 for a failed one.
inline constexpr UINT UM_ATTACHMENT_DOWNLOADED = WM_USER + 87;

// ---- every pop-up of the note windows ----
// Sent while the pop-up's window is destroyed: wParam the pop-up object, lParam 0.
inline constexpr UINT UM_POPUP_CLOSED = WM_USER + 102;
