#pragma once
// The two jobs of the main window's queue. They run on MainWindowThread, and
// OnNewTalk also on the receive thread while a stored-delivery batch arrives.
#include <memory>

#include "platform/win_types.h"
#include "storage/talk_record.h"

class CDBEmulator;

// A chat line just received: the room's system lines are handled, a new room is
// created, and the line is handed to the store. Takes the record.
void OnNewTalk(CDBEmulator& store, std::unique_ptr<TALK_RECORD> record, const CString& roomName);
// A chat line just stored: to its room's chat window, or announced by a toast.
void OnNotifyNewTalkProcess(CDBEmulator& store, HWND mainWindow, std::unique_ptr<TALK_RECORD> record,
                            const CString& marker);

// The system lines of a room (Part of OnNewTalk): true when the content was one of
// the markers and the line is done with.
bool HandleRoomSystemLine(CDBEmulator& store, std::unique_ptr<TALK_RECORD>& record, const CString& roomName);
