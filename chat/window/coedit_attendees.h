#pragma once
// Who may edit a co-editing document sent into a room: the document service is told
// the room's members (ids and names, comma-separated) with the document's name and
// length. Signing in by name, the service knows people by their login names.
#include <functional>

#include "platform/win_types.h"

// The "#"-separated information record of a known user; false for an unknown one.
using CoEditUserRecord = std::function<bool(const CString& userId, CString& record)>;

// The JSON object the document service takes with the upload: "filename" and
// "fileLength" from the line's JSON, "sUserIds" and "sUserNames" from the line's JSON
// or, when it names nobody, the room's members. With nameLogin every member known to
// `userRecord` is named by the tenth part of its record and its first (its name);
// unknown members keep theirs.
CString CoEditAttendeesJson(const CString& lineJson, const CString& memberIds, const CString& memberNames,
                            bool nameLogin, const CoEditUserRecord& userRecord);
