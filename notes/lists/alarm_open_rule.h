#pragma once
// How an alarm opens from a note list: in its detail window or through its link,
// by the user's USE_NOTI_LIST_DETAIL setting and, when that is neither "Y" nor "N",
// by the alarm's type (an odd type opens the link, without the type).
#include "platform/win_types.h"

// fields: the alarm as the store's GetAlarm gives it (id, receiver, sender name,
// date, title, content, URL, read flag, type, system title), empty when it is gone.
// True when the link was opened (the caller then tells the server the alarm is read).
bool OpenAlarmByRule(const CString& alarmId, const CStringArray& fields, const CString& detailSetting);
