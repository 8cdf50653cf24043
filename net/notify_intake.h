#pragma once
// The records the server delivers to the session: chat lines, notes, note-channel
// events, alarms and system lines (NOTIFY / SILENTNOTIFY), notification events, the
// chat, channel and note lists replayed after sign-in, and the server-database sync
// that brings the store up to date inside one stored-delivery batch.
//
// Every handler runs on the connection's receive thread. A received chat line goes to
// the main window, which has it stored; the record is acknowledged once the line's
// store transaction has committed (record_acknowledgements.h).
#include <functional>
#include <memory>

#include "platform/win_types.h"
#include "storage/talk_record.h"

class CProcessor;
class CDBEmulator;

// Registers every word of the intake in the processor's command table.
void RegisterNotifyIntakeHandlers(CProcessor& processor);

// What the intake needs of the main window; installed at start-up. A missing service
// does nothing (a chat line of a batch is then stored by the intake itself).
struct NotifyIntakeServices {
  // Stores a received line on the calling thread, as the main window's worker would
  // (lines of a stored-delivery batch and of the chat lists while a batch is open).
  std::function<void(std::unique_ptr<TALK_RECORD> record, const CString& roomName)> onNewTalkNow;
  std::function<void()> startTrayBlink;
  // Timer 2003 of the main window again with this many milliseconds.
  std::function<void(int ms)> rearmSyncTimer;
  // The main view is in lock mode.
  std::function<bool()> isLockMode;
};
void SetNotifyIntakeServices(NotifyIntakeServices services);
NotifyIntakeServices GetNotifyIntakeServices();

// The store the intake keeps records in (the client's store unless the tests give one).
CDBEmulator& IntakeStore();

// Site-profile switches the intake reads (set by the site profile; defaults here).
struct NotifySiteSwitches {
  bool noteFolderAutoSort = false;
  bool trayBlinkForNotes = false;
  bool keepReadNotesOnRecall = true;
  bool noAlarmMerge = false;
  bool noAlarmFlash = false;
};
NotifySiteSwitches GetNotifySiteSwitches();
void SetNotifySiteSwitches(const NotifySiteSwitches& switches);
