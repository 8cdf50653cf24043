#pragma once
// The cloud box server's wire format: one TCP connection per command, UTF-8 lines of
// TAB-separated fields ended by CR LF. Listing replies are read to the server's close
// and taken line by line; a reply word is not tied to the command that was sent, so
// every listing reply goes through the one dispatcher below.
//
// A field holding a TAB, CR or LF would end its field or line early, and a name holding
// "|" would split a "|" list: a request with such a field is not built (an empty result,
// logged), never sent cut apart.
#include <QByteArray>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "platform/win_types.h"

// The signed-in user as the requests name them: "<name> <position>".
struct CloudUser {
  CString id;
  CString nameAndPosition;
};
CloudUser CurrentCloudUser();

// True when text may stand as one field (no TAB, CR or LF).
bool IsCloudField(const CString& text);

QByteArray CloudListLine(const CString& rootKey);
// The long form only when lead is not empty.
QByteArray CloudSubListLine(const CString& lead, const CString& folder, const CString& userId);
QByteArray CloudCreateLine(const CString& path, const CloudUser& user);
QByteArray CloudDeleteLine(const CString& userId, const QStringList& paths);
QByteArray CloudRenameLine(const CString& oldPath, const CString& newPath);
QByteArray CloudRenameCheckLine(const CString& path);
QByteArray CloudLinkInfoLine(const CString& folder);
// Without members the folder path alone.
QByteArray CloudCreateLinkLine(const CString& folder, const QStringList& memberIds);
QByteArray CloudDownloadLine(const CString& path);
QByteArray CloudDownloadFolderLine(const CString& folder);
// "\t<current>/<name>" for every file, then for every folder.
QByteArray CloudDownloadSelectionLine(const CString& current, const QStringList& files, const QStringList& folders);
QByteArray CloudUploadLine(const CString& folder, const CString& fileName, const CloudUser& user, std::uint64_t size);
QByteArray CloudUploadFolderLine(const CString& folder, const CString& localName, const CloudUser& user);
QByteArray CloudCreateFolderLine(const CString& folder, const CString& relativePath);
QByteArray CloudFileInfoLine(const CString& folder, const CString& relativePath, std::uint64_t size);

// Takes a listing reply line by line: CR is dropped, TAB ends a field, LF ends a field
// and the line; the first field is the word (an empty one gives way to the next), the
// rest its arguments. Text after the last LF is no line.
void ReadCloudReply(const CString& text, const std::function<void(const CString&, const QStringList&)>& line);

// Sends each line the cloud list knows to list (synchronously, texts lent for the call);
// other words and other argument counts are ignored. FOLDER_SIZE stores the quota first.
void DispatchCloudReply(const CString& text, HWND list);

// The user's own box as the last FOLDER_SIZE said (each number read whole).
struct CloudQuota {
  std::uint64_t used = 0;
  std::uint64_t total = 0;
};
CloudQuota GetCloudQuota();
void SetCloudQuota(const CloudQuota& quota);
