#pragma once
// What the cloud workers tell the cloud list and tab. Every message is sent (not
// posted) from the worker's thread, and its texts point into the worker's own strings:
// valid during the call only, never freed by the receiver.
#include "platform/win_types.h"

// wParam the used bytes' text, lParam the total's: the user's own box.
constexpr UINT UM_CLOUD_QUOTA = WM_USER + 1000;
// wParam the folder's path, lParam "name\ta\tb" (or "name\ta\tb\tc\td" from a longer line).
constexpr UINT UM_CLOUD_FOLDER_ROW = WM_USER + 1001;
// wParam a CStringArray* of the FILE line's four values, lParam 0.
constexpr UINT UM_CLOUD_FILE_ROW = WM_USER + 1002;
// wParam one removed path, lParam 0; once per path of the reply's list.
constexpr UINT UM_CLOUD_ITEM_DELETED = WM_USER + 1003;
// wParam the old path, lParam the new one: renamed or moved.
constexpr UINT UM_CLOUD_ITEM_RENAMED = WM_USER + 1008;
// The list must be loaded again.
constexpr UINT UM_CLOUD_RELOAD = WM_USER + 1009;
// Posted after every upload, whether it went or not: the list is out of date.
constexpr UINT UM_CLOUD_REFRESH = WM_USER + 1010;
// wParam and lParam the two texts of a folder's sharing settings.
constexpr UINT UM_CLOUD_LINK_INFO = WM_USER + 1011;
// wParam the answer ("Y" or "N"): may the item take a new name.
constexpr UINT UM_CLOUD_RENAME_CHECKED = WM_USER + 1014;
// wParam the used bytes' text, lParam the total's: a department's box.
constexpr UINT UM_CLOUD_DEPT_QUOTA = WM_USER + 1015;

// To the cloud transfer pop-up (posted by the worker that shows it): wParam the percent;
// an upload's -1 closes the pop-up, a download's -1 is ignored.
constexpr UINT UM_CLOUD_UPLOAD_PROGRESS = WM_USER + 1004;
constexpr UINT UM_CLOUD_DOWNLOAD_PROGRESS = WM_USER + 1005;
