#pragma once
// The messages the cloud list and the cloud tab accept beside the workers' own
// (net/cloud_messages.h), and the request the main window's forwarder intake posts to
// the tab. Numbers are WM_USER + n.
#include "net/cloud_messages.h"
#include "platform/win_types.h"

// ---- to the list ----
// Posted: wParam an owned CString (qv::PostOwned), the folder to enter; lParam 1 when
// it is a whole path, 0 when it lies in the current folder.
constexpr UINT UM_CLOUD_ENTER_FOLDER = WM_USER + 1006;
// Posted: the parent folder.
constexpr UINT UM_CLOUD_GO_UP = WM_USER + 1007;

// ---- to the tab ----
// Posted by the list: wParam an owned CString, "title\tkind\twriter" or, with a
// department's sizes, "title\tkind\twriter\tused\ttotal".
constexpr UINT UM_CLOUD_INFO_TEXT = WM_USER + 276;
// Sent by the list: wParam a const CStringArray* of the selected tiles' owner ids,
// valid during the call.
constexpr UINT UM_CLOUD_SELECTION_CHANGED = WM_USER + 1013;
// UM_CLOUD_RENAME_CHECKED (net/cloud_messages.h) is posted by the list to the tab
// with 0, 0 once the rename may go on.

// Posted by the main window's forwarder intake: wParam an owned CloudOpenRequest.
constexpr UINT UM_CLOUD_DOWNLOAD_FILE = WM_USER + 265;    // download the file and open it
constexpr UINT UM_CLOUD_DOWNLOAD_FOLDER = WM_USER + 313;  // download the folder

struct CloudOpenRequest {
  CString remotePath;   // the box path of the item
  CString localFolder;  // where it goes
};

// Posted by the list's watch when a cloud shortcut landed in a watched folder: wParam
// an owned CString, the shortcut's path.
constexpr UINT UM_CLOUD_SHORTCUT_LANDED = WM_USER + 308;
