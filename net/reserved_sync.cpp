// The server-database sync replies: the reserved batch and the completion sequence.
#include "net/reserved_sync.h"

#include <atomic>
#include <mutex>

#include "common/debug_log.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "net/notify_fields.h"
#include "net/notify_intake.h"
#include "net/processor.h"
#include "net/record_acknowledgements.h"
#include "net/server_database_commands.h"
#include "net/signin_watchdog.h"
#include "net/window_post.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/long_text_fetch.h"
#include "storage/note_store_values.h"
#include "storage/server_database_messages.h"

namespace {

constexpr int kSyncTimerMs = 30000;

struct BatchState {
  std::mutex lock;  // one end of a batch at a time
  bool transactionOpen = false;
  bool cut = false;  // the last batch was cut short: its completion stores no version
  CDBEmulator* store = nullptr;
};

BatchState& Batch() {
  static BatchState state;
  return state;
}

CSignInWatchdog& Guard() {
  static CSignInWatchdog guard;
  return guard;
}

bool IsJsonMode() { return (Switches().useServerDatabase.load() & SDB_JSON) != 0; }

// Ends the batch's transaction and clears the flag; true when a batch was open.
bool CloseBatch(bool cut) {
  BatchState& b = Batch();
  std::lock_guard<std::mutex> hold(b.lock);
  const bool wasActive = IsReservedSyncActive();
  SetReservedSyncActive(false);
  if (b.transactionOpen && b.store != nullptr) b.store->Database().EndTransaction();
  const bool hadTransaction = b.transactionOpen;
  b.transactionOpen = false;
  if (cut && (wasActive || hadTransaction)) b.cut = true;
  // Committed: the note tab shows the batch's notes, told once for all of them.
  if (TakeBatchNoteArrived()) PostPlain(CProcessor::GetInstance().MainView(), UM_STORED_NOTE_RECEIVED, 0, 0);
  return wasActive || hadTransaction;
}

void OpenBatch() {
  BatchState& b = Batch();
  {
    std::lock_guard<std::mutex> hold(b.lock);
    SetReservedSyncActive(true);
    SetReservedSyncMarker(CString());
    TakeBatchNoteArrived();
    b.cut = false;
    b.store = &IntakeStore();
    // A batch already open (the SITE11 edition asks again) keeps its transaction.
    if (!b.transactionOpen) b.transactionOpen = b.store->Database().BeginTransaction();
  }
  BeginBatchAcknowledgements();
  Guard().Arm(ReservedSyncGuardMs(), [] {
    if (!CloseBatch(true)) return;
    DebugLog("the stored-delivery batch took too long; what arrived is kept\n");
    DropBatchAcknowledgements();
  });
}

// The regular end: commit, then the acknowledgements, then the store's batch end.
void FinishBatch() {
  Guard().Disarm();
  if (!CloseBatch(false)) return;
  SendBatchAcknowledgements();
  IntakeStore().QueueReservedEnd();
}

void CompleteSync(CProcessor& p, const CStringArray& args) {
  const NotifyIntakeServices intake = GetNotifyIntakeServices();
  const ProcessorServices services = p.Services();
  if (intake.rearmSyncTimer) {
    intake.rearmSyncTimer(kSyncTimerMs);
  } else {
    p.RearmSignInWatchdog();
  }
  const HWND mainWindow = p.MainWindow();
  const bool json = IsJsonMode();
  if (json && mainWindow != 0) SendMessage(mainWindow, UM_NOTE_SYNC_DONE, 0, 0);
  if (services.purgeExpiredHistory) services.purgeExpiredHistory();
  bool cut = false;
  {
    std::lock_guard<std::mutex> hold(Batch().lock);
    cut = Batch().cut;
    Batch().cut = false;
  }
  if (args.size() == 1 && args[0].size() == 18 && !cut) IntakeStore().SaveDatabaseVersion(args[0]);
  const bool site11 = IsSite11Edition();
  if (services.resetRoomInfo) services.resetRoomInfo(site11 ? 0 : 1);
  if (mainWindow != 0) SendMessage(mainWindow, UM_SDB_ROOMS_SYNCED, 0, 0);
  if (site11) {
    FinishBatch();
  } else if (json) {
    CSDBMgr::GetInstance().StartFetch();
  } else {
    p.SendString("HI\t" + GetMyUserId() + "\tPC\tNoC2dm");
  }
}

}  // namespace

int ReservedSyncGuardMs() {
  bool ok = false;
  const int ms = ReadSetting("SETTING", "RESERVED_SYNC_GUARD_MS", "Client.ini", "600000").toInt(&ok);
  return ok && ms > 0 ? ms : 600000;
}

void EndReservedBatchOnConnectionLoss() {
  Guard().Disarm();
  if (CloseBatch(true)) DebugLog("the connection ended inside a stored-delivery batch; what arrived is kept\n");
  DropBatchAcknowledgements();
}

void RegisterReservedSyncHandlers(CProcessor& processor) {
  // A fresh processor starts without a batch; a store of an earlier session is not touched.
  Guard().Disarm();
  {
    std::lock_guard<std::mutex> hold(Batch().lock);
    Batch().transactionOpen = false;
    Batch().cut = false;
    Batch().store = nullptr;
  }
  SetReservedSyncActive(false);
  processor.RegisterHandler("RESERVED_START", [](CProcessor&, const CStringArray&) { OpenBatch(); });
  processor.RegisterHandler("RESERVED_END", [](CProcessor& p, const CStringArray&) {
    if (IsSite11Edition()) {
      p.RequestServerDatabase();
      return;
    }
    FinishBatch();
  });
  processor.RegisterHandler("SDBCOMPLETE", [](CProcessor& p, const CStringArray& args) { CompleteSync(p, args); });
  processor.RegisterHandler("SDBCOMPLETECHAT",
                            [](CProcessor&, const CStringArray&) { CSDBMgr::GetInstance().OnChatSyncComplete(); });
  processor.RegisterHandler("SDBCOMPLETEMESSAGE",
                            [](CProcessor&, const CStringArray&) { CSDBMgr::GetInstance().OnMessageSyncComplete(); });
}
