// The NOTIFY classifier: every record is recognised by its field count and marker
// fields, in a fixed order (the first match wins), and handed to its kind.
#include <mutex>

#include "common/upward_hooks.h"

#include "net/notify_chat_lines.h"
#include "net/notify_fields.h"
#include "net/notify_intake.h"
#include "net/notify_notes.h"
#include "net/processor.h"
#include "net/record_acknowledgements.h"
#include "net/server_database_commands.h"

namespace {

// Registers the intake's command words, sorts incoming records among their handlers, and holds the
// services and site switches those handlers read. One mutex guards both settings: setters replace
// them whole and getters return copies, so a reader works on one consistent set.
// HandleNotifyRecord is the entry for both record words and differs between them only in the alert
// flag it passes on.
std::mutex g_servicesLock;
NotifyIntakeServices g_services;
NotifySiteSwitches g_switches;

void RegisterRecordWords(CProcessor& processor) {
  processor.RegisterHandler("NOTIFY", [](CProcessor& p, const CStringArray& args) { p.HandleNotifyRecord(args, true); });
  processor.RegisterHandler("SILENTNOTIFY",
                            [](CProcessor& p, const CStringArray& args) { p.HandleNotifyRecord(args, false); });
}

}  // namespace

void RegisterListReplyHandlers(CProcessor& processor);
void RegisterNotificationEventHandlers(CProcessor& processor);
void RegisterReservedSyncHandlers(CProcessor& processor);

void RegisterNotifyIntakeHandlers(CProcessor& processor) {
  ForgetRecordAcknowledgements();
  RegisterRecordWords(processor);
  RegisterListReplyHandlers(processor);
  RegisterNotificationEventHandlers(processor);
  RegisterReservedSyncHandlers(processor);
}

void SetNotifyIntakeServices(NotifyIntakeServices services) {
  std::lock_guard<std::mutex> hold(g_servicesLock);
  g_services = std::move(services);
}

NotifyIntakeServices GetNotifyIntakeServices() {
  // The copy is made under the lock and called after it is released. A callback that sets the
  // services again would otherwise block on this non-recursive mutex.
  std::lock_guard<std::mutex> hold(g_servicesLock);
  return g_services;
}

NotifySiteSwitches GetNotifySiteSwitches() {
  std::lock_guard<std::mutex> hold(g_servicesLock);
  return g_switches;
}

void SetNotifySiteSwitches(const NotifySiteSwitches& switches) {
  std::lock_guard<std::mutex> hold(g_servicesLock);
  g_switches = switches;
}

CDBEmulator& IntakeStore() { return ServerDatabaseStore(); }

void CProcessor::HandleNotifyRecord(const CStringArray& args, bool alert) {
  const qsizetype count = args.size();
  if (count == 0) return;
  // Tested before field 5 is read as a marker, because in a chat line that field is content: a
  // chat line whose field 5 is "[MESSAGE]" is still a chat line.
  if (count >= 6 && args[3] == QLatin1String("CHAT")) {
    HandleChatLineRecord({args[0], args[1], args[2], args[4], args[5], CString(), false, alert});
    return;
  }
  const CString marker = count >= 6 ? args[5] : CString();
  if (marker == QLatin1String("[MESSAGE]")) {
    const CString& noteField = args[4];
    // Video rooms and recalls share the "[MESSAGE]" marker and have to be picked out before the
    // ordinary note. In a recall the subject's place, field 3, holds the note id.
    if (noteField.startsWith(QStringLiteral("{MCU}_"))) return HandleVideoRoomRecord(args);
    if (noteField == QLatin1String("[COLOECT_UNREAD]")) return HandleRecalledNote(args[0], args[3], false);
    HandleNoteRecord({args[0], args[1], args[2], args[3], noteField, false, alert});
    return;
  }
  if (IsNoteChannelEvent(marker)) {
    HandleNoteChannelEvent(args[0], args[1], args[2], args[4], marker, alert, false);
    return;
  }
  // Six or more fields without a known marker make an alarm. Records of 1, 2, 4 or 5 fields match
  // no kind and are just acknowledged.
  if (count >= 6) return HandleNotifyAlarm(args, alert);
  if (count == 3) return HandleNotifySystemLine(args, alert);
  AcknowledgeRecord(args[0]);
}

// rearmSyncTimer is not a hook the start-up must fill: without it the processor's
// own sign-in watchdog is re-armed.
QV_UPWARD_HOOK("NotifyIntakeServices.onNewTalkNow", [] { return bool(GetNotifyIntakeServices().onNewTalkNow); });
QV_UPWARD_HOOK("NotifyIntakeServices.startTrayBlink", [] { return bool(GetNotifyIntakeServices().startTrayBlink); });
QV_UPWARD_HOOK("NotifyIntakeServices.isLockMode", [] { return bool(GetNotifyIntakeServices().isLockMode); });
