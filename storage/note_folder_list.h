#pragma once
// The folder list of a note (tblMessage.sGroup): the ids of the folders it is filed
// in, joined by ",". Items are whole ids: folder 3 is never part of folder 13.
#include "platform/win_types.h"

// The list without the first item equal to the folder id (with one neighbouring
// comma: the one after it, or the one before it when it is the last item). A list
// without that item comes back unchanged; a list of only that id becomes empty.
CString RemoveFolderFromList(const CString& list, const CString& folderId);
// The note is filed in more than one folder.
bool HoldsSeveralFolders(const CString& list);
