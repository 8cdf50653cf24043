#pragma once
// Cloud items linked in chats and notes ("[CLOUDFILE]" or "[CLOUDFOLDER]" and a box
// path), fetched from the cloud box server for an owner window, which hears the same
// messages as from a file-server download (file_transfer_messages.h): UM_DOWNLOAD_CREATED
// (lParam a heap copy of the key) when the server names the size, UM_DOWNLOAD_PROGRESS
// (0 once the transfer starts, then each new percent; lParam a heap copy of the key)
// and one UM_DOWNLOAD_DONE: wParam a heap copy of the result path (the file, or the
// target folder and "/" and the remote folder's name), 0 on failure; lParam a heap copy
// of the key. Every heap text is the receiver's to free.
//
// DOWNLOAD: "LENGTH\t<size>", "READY", then the bytes until the server closes; the file
// is written beside its target as "<target>.part" and takes its name only when exactly
// size bytes came (else it is deleted). DOWNLOADFOLDER: "LENGTH\t<total>", "READY", then
// CREATEFOLDER and FILEINFO lines (each answered, the files' bytes between) until the
// server closes. Every relative path received must be plain names inside the target,
// or the transfer ends not done.
#include "platform/win_types.h"

// The markers are removed from reference. folder: targetPath is the target folder;
// otherwise the target file.
void StartCloudDownload(const CString& reference, const CString& targetPath, const CString& requestText, HWND owner,
                        bool folder);

// The remote folder's name as a folder download takes it: the text after its last "/",
// or the whole path when it has none or starts with one.
CString CloudFolderName(const CString& remoteFolder);

// The local path of a received "/"-separated relative path under target, or "" when a
// segment is not a plain name (empty, ".", "..", a backslash or a control character) or
// the path would lie outside target.
CString CloudLocalPath(const CString& target, const CString& relativePath);
