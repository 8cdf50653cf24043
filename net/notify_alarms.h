#pragma once
// What alarms and notification events share: the notification filter, the external-
// alarm mark and the text replacements of titles and contents.
#include <optional>

#include "platform/win_types.h"

struct NotificationFilterEntry {
  CString itemCode;
  bool show = true;
  bool sound = true;
};
// The first notification filter (Client.ini [NOTIFICATION] NOTIFYFILTER codes paired
// with their CONFIGURATIONITEM names, read at start-up) whose code is `code`, with its
// alert and sound switches.
std::optional<NotificationFilterEntry> FindNotificationFilter(const CString& code);
// Client.ini [NOTIFICATION] CONFIGURATION_KEY, a comma list.
CStringArray NotificationConfigurationKeys();

// Whether the last alarm came from an outside system (the alarm toast reads it).
void SetExternalAlarmMark(int mark);
int GetExternalAlarmMark();

// "<BR>"/"<br>" to line feeds, "&lt" and "&gt" to "<" and ">".
CString AlarmDisplayText(CString text);
// A title starting with "[제목]" loses it.
CString WithoutTitleMark(const CString& title);

// Stores an alarm of a record; a record delivered again finds its alarm stored.
enum class AlarmStoreResult { Stored, AlreadyStored, Failed };
AlarmStoreResult StoreReceivedAlarm(const CString& id, const CString& senderName, const CString& date,
                                    const CString& title, const CString& content, const CString& url,
                                    const CString& type, const CString& systemTitle);
