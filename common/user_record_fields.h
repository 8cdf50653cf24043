#pragma once
// Site rules read from a user's "#"-separated information record in the
// organisation cache (an empty id is the signed-in user). An unknown user, or a record
// without the field, gives false.
#include "platform/win_types.h"

// Field 12 (counting from 1) is "1": the user may take part in one-to-one chats only.
bool IsUserRecordField12One(const CString& userId);
// With the concurrent-position rules of the site on: field 24 (part 23 counting from
// 0) is "0", an entry for a concurrent position.
bool IsUserRecordField23Zero(const CString& userId);
// The record part counted from 0, or nothing when the user or the part is missing.
bool UserRecordPart(const CString& userId, int part, CString& value);
