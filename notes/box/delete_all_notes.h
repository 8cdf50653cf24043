#pragma once
// Emptying the note boxes: the note tab's delete-all of one box and the settings
// page's delete-all of every box share these steps. Each step sends the phones what
// they need first (the unread count the deletion removes as the badge, and with the
// mobile client the deletion record up to the newest item), then empties the box in
// the local store, which tells the note and alarm views itself.
#include "platform/win_types.h"

// The first and second reply texts of the settings page's two questions.
inline constexpr const char* kDeleteAllNotesReply = "ALLMESSAGEDELETE";
inline constexpr const char* kDeleteAllNotesConfirmedReply = "ALLMESSAGEDELETE_CONFIRM";

// The unread items a delete-all removes: all of them, or, while the store keeps
// bookmarked notes and alarms (USE_MESSAGE_BOX "Y"), the unread ones not bookmarked.
int UnreadRemovedByDeleteAll(bool alarms);

void DeleteAllSentNotes();
void DeleteAllAlarmsWithRecords();
void DeleteAllReceivedNotesWithRecords();
// The sent box, the alarms and the received box, in this order.
void DeleteAllNoteBoxes();

// The first question of the settings page ("ST_MESSAGE_DELETE_ALL_MESSAGE"), answered
// to notifyTarget with the reply text kDeleteAllNotesReply.
void DeleteAllNotesConfirm(HWND parent, HWND notifyTarget);
