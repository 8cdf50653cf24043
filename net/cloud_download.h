#pragma once
// Cloud items linked in chats and notes ("[CLOUDFILE]" or "[CLOUDFOLDER]" and a box
// path), fetched from the cloud box server for an owner window, which hears the same
// messages as from a file-server download (file_transfer_messages.h): UM_DOWNLOAD_CREATED
// (lParam the owned key) when the server names the size, UM_DOWNLOAD_PROGRESS (0 once
// the transfer starts, then each new percent; lParam the owned key) and one
// UM_DOWNLOAD_DONE: wParam an owned TransferEnd of the result path (the file, or the
// target folder and "/" and the remote folder's name; empty on failure) and the key.
//
// DOWNLOAD: "LENGTH\t<size>", "READY", then the bytes until the server closes; the file
// is written beside its target as "<target>.part" and takes its name only when exactly
// size bytes came (else it is deleted). DOWNLOADFOLDER: "LENGTH\t<total>", "READY", then
// CREATEFOLDER and FILEINFO lines (each answered, the files' bytes between) until the
// server closes. Every relative path received must be plain names inside the target,
// or the transfer ends not done.
#include <QStringList>
#include <cstdint>

#include "platform/win_types.h"

// From the cloud list and tab, with the progress pop-up (cloud_progress_service.h):
// one file (localFile must not be empty; the third value is reserved, 0), a folder tree
// into localTarget, and a selection of one folder's files and folders (nothing for two
// empty lists). Each takes its item out of the drag-out list at its end
// (cloud_drag_downloads.h). A file of a selection may be empty: it is made, and the
// next item follows.
void StartCloudFileDownload(const CString& remoteFile, const CString& localFile, std::uintptr_t reserved,
                            bool openAfter);
void StartCloudFolderDownload(const CString& remoteFolder, const CString& localTarget);
// What a selection's file does to a local file of its name: replaces it (a target the
// user chose for it), or keeps it and takes the first free "name(n).ext" (a drop that
// lands among the user's own files).
enum class CloudExistingFiles { kReplace, kKeep };
void StartCloudMultiDownload(const CString& currentFolder, const QStringList& files, const QStringList& folders,
                             const CString& localTarget, CloudExistingFiles existing = CloudExistingFiles::kReplace);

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
