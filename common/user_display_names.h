#pragma once
// Users as labels: name and position in the site's forms, chat member names, the
// user-list format, the tree's display-name choices and the user tool tip. Records
// are the "#"-separated information texts of the organisation cache (name 0,
// position 1, department 2, mobile 5, job 10, phones 22-24).
#include "platform/win_types.h"

// "title#position": both joined by separator, or the title alone when the site
// relabels its position column away.
CString FormatPositionField(const CString& positionField, const CString& separator);
// "PART NAME": department name position; "NAME": name position; otherwise the name.
CString FormatUserRecordName(const CString& record, const CString& method);
// A chat member's label by method ("PART NAME", "NAME PART", "NAME ID", "NAME",
// "NAMEONLY"; empty: Client.ini [TALK] TALK_USER_PRESENTATION_METHOD).
CString GetTalkUserPresentation(const CString& userId, const CString& defaultText, const CString& method = CString());
// ST_USER_NAME_LIST_FORMAT ("[USERNAME] [POSITION]([PART])") filled from name,
// position and department.
CString FormatUserNameList(const CStringArray& fields);

// The tree's display-name menu commands.
inline constexpr int ID_USER_SHOW_NAME_POSITION_NICK = 32856;
CString GetUserShowTypeLabels(int commandId);
// Client.ini [TREE] DEFAULT_SHOW_TYPE as a command id (32856 when unknown).
int GetDefaultUserShowType();

CString BuildUserTooltip(const CString& userId, const CString& record, bool showValues);
// The tool tip from Client.ini [CLIENT] USER_TOOLTIP ("label:field,..."); entries
// whose field number is negative or past the record are skipped.
CString FormatTooltipFields(const CString& record, bool hideEmpty);
