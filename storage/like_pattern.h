#pragma once
// Searches for a user's or a peer's text with LIKE: the text is a substring, so a "%"
// or "_" in it is that letter, not a wildcard. The pattern puts a backslash before
// "%", "_" and the backslash itself, and every LIKE that takes such a pattern says
// ESCAPE '\' (the same clause the server database understands in a mirrored
// statement).
#include "platform/win_types.h"

// "%" + the text with "\", "%" and "_" escaped + "%": the value to bind.
CString ContainsPattern(const CString& text);
// "<column> LIKE ? ESCAPE '\'": the condition for a bound ContainsPattern.
CString ContainsCondition(const CString& column);
// "<column> LIKE '<pattern>' ESCAPE '\'" with the pattern's single quotes doubled, for
// the statements whose text travels to the server database as written.
CString ContainsConditionText(const CString& column, const CString& text);
