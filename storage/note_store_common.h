#pragma once
// Small pieces shared by the note and alarm store files.
#include "platform/win_types.h"
#include "storage/store_statements.h"

// The signed-in id cut before "@^^@" when the marker stands after the first character.
CString OwnNoteId();
// The content before "{RTF}" (all of it without the marker).
CString PlainBody(const CString& content);
CString YesNo(bool on);
// Mirrors a note change in the configured mode: JSON request, typed record of that
// type for the note, or the statement with its values.
// Sent only after the local statement succeeded.
void MirrorNoteChange(DatabaseInterface& db, const BuiltStatement& built, const CString& recordType,
                      const CString& id);
// The condition that a "," list column holds the bound folder id as a whole item.
CString FolderMembershipCondition(const CString& column);
