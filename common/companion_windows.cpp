#include "common/companion_windows.h"

#include "common/old_note_box.h"
#include "common/remote_control.h"
#include "common/ring_ledger.h"

void CloseCompanionProgramWindows() {
  CloseRingLedger();
  CloseOldNoteBox();
  StopRemoteControl();
}
