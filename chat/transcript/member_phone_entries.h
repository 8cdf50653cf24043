#pragma once
// The telephone numbers a member's right-click menu offers, shared by the transcript's
// photo menu and the member badge list: the numbers of detail pieces 22, 23 and 24
// without repeats (a short seven-digit extension moved before a longer number), then
// piece 5, each under its command id; and the call question filled with the member's
// name and position.
#include <vector>

#include "platform/win_types.h"

struct User;
class CMenu;

inline constexpr UINT kPhoneCommandFirst = 90000;
inline constexpr UINT kPhoneCommandLast = 90003;

struct INDEX_AND_PHONE {
  UINT id = 0;
  CString number;
  int digits = 0;
};

// The entries in menu order, piece 5 (90003) last when it is not empty.
std::vector<INDEX_AND_PHONE> BuildPhoneEntries(const CString& detailText);
// Appends the "전화걸기" sub-menu when there is at least one entry; false when none.
bool AppendPhoneSubMenu(CMenu* menu, const std::vector<INDEX_AND_PHONE>& entries);
// The number of a chosen command, empty when the entries do not hold it.
CString PhoneNumberOf(const std::vector<INDEX_AND_PHONE>& entries, UINT id);
// A seven-digit extension is dialled only with its record's call right "1"; piece 5
// has no right of its own.
bool MayDialNumber(const User& user, UINT id, const CString& number);
// ST_MAKE_CALL_MESSAGE2 (or the remote-control text given) with [USERNAME] and
// [[USERPOSITION]] from a "#"-separated name text.
CString FillMemberQuestion(CString question, const CString& nameText);
CString CallQuestionFor(const CString& nameText);
// Client.ini [CLIENT] CALL_QUESTION is "N": numbers are dialled without asking.
bool CallsWithoutQuestion();
