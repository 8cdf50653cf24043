#pragma once
// The texts and numbers the tree's user and call commands work out: the questions
// about a target user, the call questions, the conference layouts and the
// own-status menu's entries.
#include <vector>

#include "platform/win_types.h"

// "[USERNAME]" becomes the display name's first "#" piece; with a position (second
// piece) "[USERPOSITION]]" becomes the position, "]" and the suffix, without one
// "[[USERPOSITION]]" becomes the suffix.
CString FillTargetTemplate(const CString& text, const CString& displayName, const CString& suffix);

// A call question: "[USERNAME]" the display name, "<CALLING_USER>" the own number,
// "<CALLED_USER>" the user's number, "<BR>" a line break.
CString FillCallQuestion(const CString& text, const CString& displayName, const CString& calledNumber,
                         const CString& callingNumber);

// The conference window's layout for this many other users (video 0-3, audio 4);
// false when there are too many (video more than 5, audio more than 29).
bool ConferenceLayout(bool video, int others, int& layout);

struct StatusMenuEntry {
  CString text;
  UINT command = 0;
};
// The own-status menu in order. Without a STATUS value: the status names 1, 2, 5, 3,
// 4, 0. With one ("x|position|code" per status name, comma-separated): each entry
// placed at its position with the name at its own index and the command of its
// code; entries outside the list or past the names are left out.
std::vector<StatusMenuEntry> StatusMenuEntries(const CString& statusSetting, const CStringArray& names);
// The command of a status code 0-5, 0 for another.
UINT StatusMenuCommand(int status);
// The status code of a command, -1 for another.
int StatusOfMenuCommand(UINT command);
