#pragma once
// The desktop shortcut of a cloud item, which the main window removes once the item
// itself has been asked for. The folder and name come from another program: only a
// plain name is used (no separator, not "." or ".."), and only a shortcut the client
// made (one that starts the cloud forwarder) directly inside the folder is deleted.
#include "platform/path_util.h"
#include "platform/win_types.h"

using qv::IsPlainFileName;
// Deletes folder/name.desktop or folder/name.lnk when it is the client's cloud
// shortcut; true when one was deleted.
bool DeleteCloudShortcut(const CString& folder, const CString& itemName);
