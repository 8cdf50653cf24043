#pragma once
// Uploads to the cloud box. Each start checks the size limit and the room left first
// (cloud_upload_checks.h) and, refused, shows the notice over the main window and starts
// nothing. Otherwise a worker of its own runs the dialogue, and at its end, whether it
// went or not, posts UM_CLOUD_REFRESH (cloud_messages.h) to the cloud list.
//
// UPLOAD: the line with the size, the server's bare "READY", the bytes in pieces of
// 4,096, then the client's close. UPLOADFOLDER: the line, "READY", then every entry of
// the local tree (the folder first, each folder before its content) as CREATEFOLDER
// (answered "THANKS") or FILEINFO (answered "NOT AVAILABLE": skipped; or "READY": the
// bytes, then "THANKS"), paths relative to the folder's parent; then "FINISH".
// Answers are whole pieces; a piece that is only the start of one is read on.
#include <cstdint>

#include "common/server_addresses.h"
#include "net/cloud_protocol.h"
#include "platform/win_types.h"

// The department's last sizes, as the cloud tab keeps them, for the department checks.
void SetCloudDepartmentSizes(const CloudQuota& sizes);

// False when nothing started: refused (the notice shown), or, for a file, a name that
// no request line can carry (a TAB or a line break), whose refusal the caller shows as
// the name dialog does for a file name.
bool StartCloudUpload(const CString& localPath, const CString& targetFolder, HWND list);
bool StartCloudFolderUpload(const CString& localFolder, const CString& targetFolder, HWND list);

// The workers' dialogues, for callers that made their own checks: true when the server
// took everything it was offered (skipped files aside).
bool RunCloudUpload(const CString& localPath, const CString& targetFolder, const CloudUser& user,
                    const ServerAddresses& addresses);
bool RunCloudFolderUpload(const CString& localFolder, const CString& targetFolder, const CloudUser& user,
                          const ServerAddresses& addresses);
