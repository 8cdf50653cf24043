#pragma once
// Small pieces the organisation, presence, search, peer and away replies share.
#include <functional>

#include "platform/win_types.h"

struct User;
class CDBEmulator;
class DirectoryCache;

// The store whose organisation cache the replies fill (the program's, or the one a
// test named).
CDBEmulator& ReplyStore();
DirectoryCache& ReplyDirectory();

// Field `index` of a "#"-separated record; empty when the record is shorter.
CString RecordField(const CString& record, int index);
int RecordFieldCount(const CString& record);
// A window handle as the server echoes it (decimal); 0 for anything else.
HWND WindowFromText(const CString& text);

// The hidden-id rule: true when the per-user HIDDEN_ID fragment hides this id.
bool IsHiddenId(const CString& id);

// Fills a user from a "User"-shaped line (fields 0 to 8, 9 optional): ids, status,
// information (its commas made full-width when asked), order, extra, nickname,
// telephone states of the site that sends them, mobile and telephone status,
// public flag and tooltip.
void FillUserFromLine(User& user, const CStringArray& args, bool fullWidthCommas);
// The public flag of a record under Client.ini [TREE] USE_USER_INFO_PUBLIC; the
// current value when the switch is off or the record has no field 25.
int InfoPublicOf(const CString& info, int current);

// Posts UM_USER_INFO_READY with the record to every live window that asked for this
// user's information.
void TellWindowsWaitingForUser(const CString& userId, User* user);

// A text with "[USERNAME]" and the position marks filled from a display text of
// the form name, "#", position (a text without "#" is all name).
CString FillNameAndPosition(const CString& pattern, const CString& displayText);

// Runs the work on the user-interface thread, later (windows are made and shown
// only there); nothing without an application object.
void RunOnUiThread(std::function<void()> work);
// The one-button notice box over the window, shown on the user-interface thread.
void ShowAlertBoxLater(const CString& text, HWND owner);
