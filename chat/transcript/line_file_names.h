#pragma once
// The names a line's attachment is saved under: the local name of its download, the
// name a save dialog's choice becomes,.
#include "platform/win_types.h"

// The link's last component after "/" or "\", without separators and control
// characters; ".", ".." and an empty name become the line's chat id (itself cleaned
// the same way), so a received link never names a place outside the target folder.
CString LineDownloadName(const CString& link, const CString& chatId);
// The default extension of a save dialog for the name: the text after its last "."
// when no "\" follows that dot; else empty.
CString SaveDialogExtension(const CString& name);
// The chosen name keeps the original file's extension: another extension is turned
// into it ("report.txt" for "data.xlsx" -> "report.xlsx"), a missing one appended.
CString KeepOriginalExtension(const CString& chosenName, const CString& originalName);
