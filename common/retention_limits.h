#pragma once
// The administrator's limits on what is sent and how long things stay: the size
// check of attachments and of folders for the cloud box, blocked extensions, the
// validity label of files the server keeps, the site department list, the restart
// offered after offline, and the helpers the purges share. The purges themselves
// live with the store (storage/history_purge.h).
#include <cstdint>

#include "platform/win_types.h"

// Local time of a time key's first 14 digits (yyyymmddhhmmss), in seconds since
// 1970; 0 for a key shorter than 14 characters.
std::int64_t TimeKeyToCTime(const CString& key);
// "유효기간 ~MM-DD" while a file of the chat line of that key is kept on the server
// (FILE_KEEPING_DAY days), "유효기간 만료" afterwards, empty without a keeping
// period or for a short key.
CString FormatFileValidity(const CString& key);

// A whole number of days or nothing: "30" is 30; "", "30d", " 30", "-1" are not
// intervals.
bool ParseDayCount(const CString& text, int& days);

// A size limit in MB as a setting gives it, in bytes: an empty text is 1024 MB (no
// limit in SITE38, and the text stays empty); -1 when there is no limit (a limit that
// is not a positive number). limitText becomes the MB text used.
std::int64_t FileSizeLimitBytes(CString& limitText);
// The largest file, in bytes, that chats may send: MAX_FILE_CHAT, else MAX_FILE, by
// FileSizeLimitBytes. limitText receives the MB text used.
std::int64_t AttachmentSizeLimitBytes(CString* limitText = nullptr);
// The refusal text for a file over the limit.
CString AttachmentTooLargeText(const CString& fileName, const CString& limitText);
// True when the file may be sent; false after showing the refusal in a message box
// over the main window. A file that cannot be found counts as empty.
bool CheckAttachmentSize(const CString& path);

// The size of every file below the folder, depth first. With paths, the folder and
// every file found are appended to it. With checkLimit the walk stops as soon as
// the total passes MAX_FILE_CLOUD MB (when that is a positive number), giving the
// partial total.
std::int64_t SumFolderSize(const CString& folder, CStringArray* paths = nullptr, bool checkLimit = false);

// Whether the name's extension is in BLOCK_EXT_<kind>, else BLOCK_EXT (comma lists,
// lower case compared). A name without "." is compared whole. On a match the
// extension is appended to extension when given.
bool IsBlockedExtension(const CString& name, const CString& kind, CString* extension = nullptr);

// 1 when the site department list holds "ALL_PART" or the code, else 0.
int IsSiteListedDept(const CString& code);

// From offline ("0") to any other status, with USE_OFFLINE_TO_ONLINE_RESTART "Y":
// asks the user to restart; the main window restarts on the reply "RESTART".
void ConfirmRestartAfterOffline(const CString& oldStatus, const CString& newStatus);
