#pragma once
// The text a user left for others to read while he is not at his desk: his away text
// while away ("2"), his busy text while busy ("3"), nothing in any other presence.
// The trees' photo tooltips and the chat member panel's absent list show it.
#include "platform/win_types.h"

class CDBEmulator;

// By the presence code the caller shows for the user; empty for an unknown user.
CString AbsenceTextOf(CDBEmulator& store, const CString& userId, const CString& presence);
// By the presence the organisation cache holds for the user.
CString CurrentAbsenceTextOf(CDBEmulator& store, const CString& userId);
