// Notification-service events and outside systems' notifications: stored as alarms,
// acknowledged, and announced unless a stored-delivery batch is open.
#include "common/json_helpers.h"
#include "common/startup_switches.h"
#include "common/toast_notification.h"
#include "net/notify_alarms.h"
#include "net/notify_fields.h"
#include "net/processor.h"
#include "net/record_acknowledgements.h"
#include "net/window_post.h"
#include "storage/note_store_values.h"
#include "storage/note_targets.h"

namespace {

struct EventAlarm {
  CString id, senderName, title, content, url, filterCode, systemTitle, date, type;
};

CString SystemTitleText(CString text) {
  text.replace(QStringLiteral("&gt"), QStringLiteral(">"));
  text.replace(QStringLiteral("&lt"), QStringLiteral("<"));
  return text;
}

// Steps 3 to 9 shared by both words; `acknowledge` sends the word's own answer.
void StoreAndAnnounce(EventAlarm e, bool alert, const std::function<void()>& acknowledge) {
  if (e.senderName.isEmpty()) e.senderName = "시스템";
  const std::optional<NotificationFilterEntry> entry = FindNotificationFilter(e.filterCode);
  const bool shown = entry ? entry->show && alert : alert;
  CString title = WithoutTitleMark(AlarmDisplayText(e.title));
  const CString content = AlarmDisplayText(e.content);
  const CString systemTitle = SystemTitleText(e.systemTitle);
  const int mode = GetAlarmListMode();
  bool stored = false;
  if (mode != 1) {
    const AlarmStoreResult result =
        StoreReceivedAlarm(e.id, e.senderName, e.date, title, content, e.url, e.type, systemTitle);
    if (result == AlarmStoreResult::Failed) return;  // comes again
    if (result == AlarmStoreResult::AlreadyStored) return acknowledge();
    stored = true;
  }
  const bool hadTitle = !title.isEmpty();
  if (!hadTitle) title = content;
  acknowledge();
  if (IsReservedSyncActive() || !stored) return;
  const std::vector<HWND> toasts = OpenNoticesOfKind(kAlarmToastKind);
  if (mode != 1 && !toasts.empty()) {
    PostOwnedText(toasts.front(), UM_TOAST_ADD_ALARM, e.id, hadTitle ? 1 : 0);
  } else if (shown) {
    PostToastNotification(kAlarmToastKind, title, e.id, CString(), e.senderName, systemTitle, e.date, hadTitle ? 1 : 0,
                          0, 0);
  }
}

}  // namespace

void CProcessor::HandleNotificationEvent(const CString& json, bool alert) {
  SetExternalAlarmMark(1);
  if (json.isEmpty()) return;
  auto member = [&](const char* name) { return GetJsonString(json, name); };
  EventAlarm e{member("notiCode"),   member("senderName"), member("notiTitle"), member("notiContents"),
               member("linkUrl"),    member("systemCode"), member("systemName"), member("sendDate"),
               member("alertType")};
  const CString invokeId = member("invokeId");
  StoreAndAnnounce(e, alert, [invokeId] { AcknowledgeEvent(invokeId); });
}

void CProcessor::HandleExternalNotification(const CStringArray& args, bool alert) {
  SetExternalAlarmMark(1);
  if (args.isEmpty()) return;
  const CString& json = args[0];
  auto member = [&](const char* name) { return GetJsonString(json, name); };
  EventAlarm e{member("msg_id"), member("snd_name"), member("subject"),   member("contents"), member("url"),
               member("sys_code"), member("sys_title"), member("datetime"), member("sys_code")};
  if (Switches().useServerDatabase.load() != 0) {
    e.title = e.systemTitle = ArgAt(args, 4);
    e.url = ArgAt(args, 5);
  }
  StoreAndAnnounce(e, alert, [json] { AcknowledgeRecord(json); });
}

void RegisterNotificationEventHandlers(CProcessor& processor) {
  processor.RegisterHandler("NotificationEvent", [](CProcessor& p, const CStringArray& args) {
    if (!args.isEmpty()) p.HandleNotificationEvent(args[0], true);
  });
  processor.RegisterHandler("EXTERNAL_NOTIFICATION",
                            [](CProcessor& p, const CStringArray& args) { p.HandleExternalNotification(args, true); });
}
