#pragma once
// Process-wide values that the note, alarm and conference stores read: the note
// protocol version, the stored-delivery batch flag, the alarm-list mode and the site
// switches that change how notes are kept. The sign-in replies and the site profile
// set them; any thread may read them.
#include "platform/win_types.h"

// MESSAGE_VERSION: 1 (the default) or 2.
int GetMessageVersion();
void SetMessageVersion(int version);

// Set while a stored-delivery batch arrives; the stores announce nothing meanwhile.
bool IsReservedSyncActive();
void SetReservedSyncActive(bool on);
// The id of the note the batch handler is about to store; storing that note asks
// the main window to reload every list: at once outside a batch, and inside one once,
// at the batch's end (the store notes it due, the end takes it).
CString GetReservedSyncMarker();
void SetReservedSyncMarker(const CString& noteId);
void SetBatchRefreshDue();
bool TakeBatchRefreshDue();

// The alarm-list mode of the site profile (default 2; 1 means no local alarm list).
int GetAlarmListMode();
void SetAlarmListMode(int mode);

// The edition option that keeps bookmarked alarms out of the newest-alarm date.
bool KeepsBookmarkedAlarms();
void SetKeepsBookmarkedAlarms(bool on);

// SITE38: attachment entries may carry a second location after "||".
bool UsesJoinedAttachmentEntries();
void SetUsesJoinedAttachmentEntries(bool on);

