#pragma once
// Received files go on the administrator's terms: once the main view has started
// after sign-in, files older than FILE_AUTO_DELETE_INTERVAL days leave the chat,
// note and team-talk download folders, and the folders left empty go with them. The
// attachments of bookmarked notes (sub-folders of the note folder named by note id)
// are never purged.
#include "platform/win_types.h"

class CDBEmulator;

void PurgeOldDownloadedFiles(CDBEmulator& store);
// DeleteOldFiles sparing the sub-folders named by a note of the owner whose bookmark
// is "Y".
int DeleteOldNoteFiles(CDBEmulator& store, const CString& folder, int days);
