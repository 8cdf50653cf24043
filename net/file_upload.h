#pragma once
// The single upload of the attachment file server: one chat or team attachment, its
// thumbnail first when the caller made one. Each file is one TCP connection:
// "PUTA\t<key>\t<name>\tM" (or, when the session's FILE_PROTOCOL_TYPE is "LENGTH",
// "PUTA\t<key>\t<name>\t<size>\tM"), one reply of any content, the bytes, "finish\f"
// unless the length form is used, then the server's "ok\t<bytes stored>\f", which must
// name the count the client sent. The thumbnail goes as "small_" + name, its line in
// UTF-8 (the main file's in the ANSI code page); its result never decides the job.
// Single uploads run one at a time, in the order in which they take the upload lock.
#include <QByteArray>
#include <cstdint>
#include <memory>

#include "net/file_transfer_mgr.h"

// The announcement line of the main file (ANSI) or of its thumbnail (UTF-8); size < 0
// gives the end-marker form.
QByteArray BuildSingleUploadLine(const CString& key, const CString& remoteName, std::int64_t size, bool thumbnail);

// The worker (runs on its own thread; owns and frees the job). Without user data the
// owner hears UM_UPLOAD_STARTED (lParam the owned key) before the upload waits for its
// turn, UM_UPLOAD_PROGRESS (percent of file and thumbnail together, lParam the owned
// key) on each change, and UM_TRANSFER_DONE (wParam an owned TransferEnd: the local
// path on success, else empty, and the key); with user data only
// UM_UPLOAD_RESULT (1 or 0, the user data). An owner window that is gone stops the
// upload as a cancel does.
void RunFileUploadThread(std::unique_ptr<FileUploadJob> job);
