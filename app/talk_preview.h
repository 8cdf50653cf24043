#pragma once
// A received line that carries a picture (or a rich-text file) is stored only once its
// preview has been fetched from the file server: the line's record rides along with
// the download as its user data and comes back to the main window with the download's
// end, which stores it with the local path of the preview, or as it came when the
// server had no preview for it. Either way the line is kept, and only then is it
// acknowledged to the server (by the store's notice of the stored line), so a line
// whose download never ended comes again at the next sign-in.
#include <memory>

#include "platform/win_types.h"
#include "storage/talk_record.h"

class CDBEmulator;

// The main window's name for the end of an attachment download (the download's done
// message): wParam an owned TransferEnd (net/transfer_done_message.h; its path empty
// when the download failed), lParam the line's TALK_RECORD. The handler frees both.
constexpr UINT UM_STORE_TRANSFER_TALK = WM_USER + 87;

// The server file of a line's preview is "small_" + chat id under the chat id.
// True when the line went to its download (the record then belongs to it); false
// when the line has no preview to fetch and is stored as usual.
bool StartTalkPreviewDownload(std::unique_ptr<TALK_RECORD>& record, HWND owner);

// The same for a team-channel line of someone else (into the team temporary folder).
bool StartTeamTalkPreviewDownload(std::unique_ptr<TALK_RECORD>& record, HWND owner);

// The local file a line's preview is written to (in the chat temporary folder); "" when
// the line has no preview or the name made of its chat id is not a plain file name.
CString TalkPreviewFileName(const TALK_RECORD& line);

// The handler of UM_STORE_TRANSFER_TALK: stores the line (a team line in the team
// store, else in its room, created when unknown). Frees both in every path.
LRESULT StoreTransferredTalk(CDBEmulator& store, WPARAM end, LPARAM record);
// The download's created notice carries the owned key; nothing else is done.
LRESULT ForgetDownloadCreatedKey(WPARAM, LPARAM key);
