#pragma once
// The cloud list's listing and change commands. Each start returns at once; a worker
// of its own connects to the cloud server, sends the one request line, reads the reply
// to the server's close and hands it to the reply dispatcher (cloud_protocol.h), which
// tells `list` with the UM_CLOUD_ messages (cloud_messages.h). No connection: nothing
// at all. A request whose fields would break the framing is not sent (logged). A reply
// longer than its command can need (a listing: 20,000 entries of up to 4 KiB, 4 MiB in
// all) is read no further and dispatches nothing, as a failed listing (logged).
// The list must outlive its commands.
#include <QStringList>

#include "platform/win_types.h"

// The boxes the signed-in user sees (rootKey: the user's id).
void StartCloudRootList(const CString& rootKey, HWND list);
// One folder's content.
void StartCloudSubList(const CString& folder, HWND list);
// path: the current folder, "/" and the new name.
void StartCloudCreateFolder(const CString& path, HWND list);
// One DELETE for all the paths.
void StartCloudDelete(const QStringList& paths, HWND list);
// Renames, or moves when the new path lies in another folder.
void StartCloudRename(const CString& oldPath, const CString& newPath, HWND list);
// The answer comes as UM_CLOUD_RENAME_CHECKED.
void StartCloudRenameCheck(const CString& path, HWND list);
// The answer comes as UM_CLOUD_LINK_INFO.
void StartCloudLinkInfo(const CString& folder, HWND list);
// Shares the folder with exactly these members; the reply is read and dropped.
void StartCloudCreateLink(const CString& folder, const QStringList& memberIds, HWND list);
