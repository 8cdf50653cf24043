// Alarms of the organisation's other systems inside NOTIFY records, the system lines
// that drive the groupware page, and the marker payloads both may carry.
#include "net/notify_alarms.h"

#include <atomic>

#include "common/debug_log.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/sound_player.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_helpers.h"
#include "common/time_key.h"
#include "common/toast_notification.h"
#include "common/user_folders.h"
#include "common/window_handles.h"
#include "net/notify_fields.h"
#include "net/notify_intake.h"
#include "net/processor.h"
#include "net/record_acknowledgements.h"
#include "net/window_post.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "storage/note_targets.h"

namespace {

std::atomic<int> g_externalAlarm{0};
const QChar kPartSeparator(0x0F);
const char* const kMarkerWords[] = {"SYSTEMJAVASCRIPT", "SYSTEMJAVASCRIPTFIX", "CountSet", "JAVASCRIPTSYSTEM"};

CStringArray CommaList(const CString& text) {
  CStringArray items;
  for (const CString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) items << item.trimmed();
  return items;
}

// The parts from `from` on, a TAB before each but the first.
CString JoinedFrom(const CStringArray& parts, qsizetype from) {
  CString joined;
  for (qsizetype i = from; i < parts.size(); ++i) {
    if (!joined.isEmpty()) joined += QLatin1Char('\t');
    joined += parts[i];
  }
  return joined;
}

bool ContainsMarkerWord(const CString& text) {
  for (const char* word : kMarkerWords)
    if (text.contains(QLatin1String(word))) return true;
  return false;
}

struct MarkerSource {
  bool systemLine = false;
  CString key;
  CString alarmText;  // field 4 of an alarm record
  CString date;       // normalised field 2 of an alarm record
};

void RaiseSystemToast(const CString& text, const CString& key, const CString& third, const CString& fourth,
                      const CString& last) {
  PostToastNotification(kSystemToastKind, text, key, third, fourth, CString(), last, 1, 0, 0);
}

CString WithCrLf(CString text) {
  text.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
  text.replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"));
  return text;
}

// False when part 0 names no marker word (nothing happens, nothing is acknowledged).
bool HandleMarkerPayload(CString payload, const MarkerSource& source, bool alert) {
  if (payload.startsWith(QStringLiteral("0:0@"))) payload = payload.mid(4);
  const CStringArray parts = payload.split(kPartSeparator);
  const CString& word = parts[0];
  const bool toast = alert && !IsBatchOpen();
  auto part = [&](qsizetype i) { return LineOr(parts, i); };
  if (word == QLatin1String("CountSet")) {
    qv::PostOwned(GetGroupwareWebViewWindow(), UM_RUN_PAGE_SCRIPT,
                  std::make_unique<PageScriptCall>(PageScriptCall{word, JoinedFrom(parts, 1)}));
  } else if (word == QLatin1String("SYSTEMJAVASCRIPT")) {
    if (toast) {
      if (source.systemLine) RaiseSystemToast(WithCrLf(part(1)), source.key, part(2), JoinedFrom(parts, 3), CString());
      else RaiseSystemToast(source.alarmText, source.key, part(1), JoinedFrom(parts, 2), CString());
    }
  } else if (word == QLatin1String("SYSTEMJAVASCRIPTFIX")) {
    if (toast) {
      if (source.systemLine) RaiseSystemToast(WithCrLf(part(1)), source.key, part(3), JoinedFrom(parts, 4), CString());
      else RaiseSystemToast(source.alarmText, source.key, part(2), JoinedFrom(parts, 3), source.date);
    }
  } else if (word == QLatin1String("JAVASCRIPTSYSTEM")) {
    if (toast) {
      RaiseSystemToast(source.systemLine ? CString() : source.alarmText, source.key, part(1), JoinedFrom(parts, 2),
                       source.systemLine ? CString() : source.date);
    }
  } else {
    return false;
  }
  AcknowledgeRecord(source.key);
  return true;
}

int DecimalOrZero(const CString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

void MarkSubtractedAlarms(const CString& key, const CString& urlValue) {
  CDBEmulator& store = IntakeStore();
  for (const CString& configurationKey : NotificationConfigurationKeys()) {
    CStringTable rows;
    store.SelectAlarms(rows, 0, 0, "sMsgUrl", configurationKey + "=" + urlValue, CString(), 0, CString(), 0, 0,
                       CString(), CString());
    for (int row = 0; row < rows.GetSize(); ++row) store.SetAlarmRead(rows.GetCell(row, 0), true);
    const std::vector<HWND> toasts = OpenNoticesOfKind(kAlarmToastKind);
    if (!toasts.empty() && rows.GetSize() > 0) {
      PostOwnedText(toasts.front(), UM_TOAST_REMOVE_ALARM, rows.GetCell(0, 0));
      break;
    }
  }
  AcknowledgeRecord(key);
}

struct AlarmTexts {
  CString title, content, url, group, display;
};

// The 0x0F layouts of the content.
void ApplyPartLayout(AlarmTexts& a) {
  if (a.content.indexOf(kPartSeparator) < 1) return;
  const CStringArray parts = a.content.split(kPartSeparator);
  auto prefixUrl = [&] { a.url = QStringLiteral("%1:%2@%3").arg(DecimalOrZero(parts[1])).arg(DecimalOrZero(parts[2])).arg(a.url); };
  if (parts.size() == 3) {
    a.content = parts[0];
    prefixUrl();
  } else if (parts.size() == 15) {
    a.group = parts[2];
    a.title = a.content = parts[14];
    const qsizetype feed = a.title.indexOf(QLatin1Char('\n'));
    if (feed >= 1) a.title = a.title.left(feed);
  } else if (parts.size() == 17) {
    if (IsAllDigits(parts[1]) && IsAllDigits(parts[2])) {
      prefixUrl();
    } else {
      a.group = parts[2];
      a.title = parts[15];
      a.content = parts[14];
    }
  }
}

void ApplyGroupField(AlarmTexts& a, const CString& field6) {
  if (field6.contains(QStringLiteral("||"))) {
    CStringArray items;
    TokenizeString(field6, "||", items);
    if (a.group.isEmpty()) a.group = items.size() >= 2 ? items[1] : field6;
  } else {
    a.group = field6;
  }
}

CString AllFieldsText(const CStringArray& args) {
  CString text;
  for (const CString& field : args) text += QStringLiteral(" [%1]").arg(field);
  return text;
}

void PlayAlarmSound(const std::optional<NotificationFilterEntry>& entry) {
  const bool play = entry ? entry->sound : ReadSetting("NOTIFY", "SOUND_SYSTEM", CString(), "Y") == QLatin1String("Y");
  if (!play) return;
  PlaySoundFile(GetSoundsFolder() + "/" + ReadSetting("NOTIFY", "SOUND", CString(), "Alert.wav"));
}

}  // namespace

std::optional<NotificationFilterEntry> FindNotificationFilter(const CString& code) {
  // The list start-up built pairs each shown name with its code; alarms name the code.
  for (const NOTIFICATION_FILTER& filter : GetNotificationFilters()) {
    if (filter.filterCode != code) continue;
    return NotificationFilterEntry{filter.filterCode, filter.alert != 0, filter.sound != 0};
  }
  return std::nullopt;
}

CStringArray NotificationConfigurationKeys() {
  return CommaList(ReadInstalledClientIni("NOTIFICATION", "CONFIGURATION_KEY", CString()));
}

void SetExternalAlarmMark(int mark) { g_externalAlarm.store(mark); }
int GetExternalAlarmMark() { return g_externalAlarm.load(); }

CString AlarmDisplayText(CString text) {
  text.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
  text.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
  text.replace(QStringLiteral("&lt"), QStringLiteral("<"));
  text.replace(QStringLiteral("&gt"), QStringLiteral(">"));
  return text;
}

CString WithoutTitleMark(const CString& title) {
  return title.startsWith(QStringLiteral("[제목]")) ? title.mid(4) : title;
}

AlarmStoreResult StoreReceivedAlarm(const CString& id, const CString& senderName, const CString& date,
                                    const CString& title, const CString& content, const CString& url,
                                    const CString& type, const CString& systemTitle) {
  CDBEmulator& store = IntakeStore();
  if (store.InsertAlarm(id, GetMyUserId(), senderName, date, title, content, url, type, systemTitle))
    return AlarmStoreResult::Stored;
  CStringArray existing;
  if (store.GetAlarm(id, existing) && !existing.isEmpty()) return AlarmStoreResult::AlreadyStored;
  DebugLog("a received alarm was not stored; left for the server to deliver again: %s\n", id);
  return AlarmStoreResult::Failed;
}

void CProcessor::HandleNotifySystemLine(const CStringArray& args, bool alert) {
  const CString& payload = ArgAt(args, 2);
  if (!ContainsMarkerWord(payload)) return;
  HandleMarkerPayload(payload, {true, args[0], CString(), CString()}, alert);
}

void CProcessor::HandleNotifyAlarm(const CStringArray& args, bool alert) {
  SetExternalAlarmMark(0);
  const CString key = ArgAt(args, 0);
  CString senderName = ArgAt(args, 1);
  const CString date = NormalizeTimeKey(ArgAt(args, 2));
  AlarmTexts a{ArgAt(args, 3), ArgAt(args, 4), ArgAt(args, 5), CString(), CString()};
  const CString field6 = args.size() == 7 ? args[6] : CString();
  a.display = IsJsonText(a.content) ? GetJsonString(a.content, "DOC_DESC") : a.content;

  if (a.content == QLatin1String("SUBSTRACTION")) return MarkSubtractedAlarms(key, a.url);
  if (ContainsMarkerWord(a.url)) {
    HandleMarkerPayload(a.url, {false, key, a.content, date}, alert);
    return;
  }
  if (senderName.isEmpty()) senderName = "시스템";
  const CString contentBefore = a.content;
  ApplyPartLayout(a);
  if (a.content != contentBefore) a.display = a.content;
  ApplyGroupField(a, field6);
  const std::optional<NotificationFilterEntry> entry = FindNotificationFilter(a.group);
  const bool shown = entry ? entry->show && alert : alert;
  CString title = AlarmDisplayText(a.title);
  const CString display = AlarmDisplayText(a.display);
  if (title.isEmpty()) title = display;
  title = WithoutTitleMark(title);

  const int mode = GetAlarmListMode();
  if (mode != 1) {
    const AlarmStoreResult stored =
        StoreReceivedAlarm(key, senderName, date, title, a.content, a.url, a.group, CString());
    if (stored == AlarmStoreResult::Failed) return;
    if (stored == AlarmStoreResult::AlreadyStored) return AcknowledgeRecord(key);
  }
  AcknowledgeRecord(key);
  if (IsBatchOpen()) return;

  const NotifySiteSwitches switches = GetNotifySiteSwitches();
  const std::vector<HWND> toasts = OpenNoticesOfKind(kAlarmToastKind);
  if (mode != 1 && !switches.noAlarmMerge && !toasts.empty()) {
    PostOwnedText(toasts.front(), UM_TOAST_ADD_ALARM, key);
    if (!switches.noAlarmFlash) PostPlain(MainWindow(), UM_FLASH_WINDOW, 0, 0);
    PlayAlarmSound(entry);
  } else if (shown) {
    if (mode == 1) {
      PostToastNotification(kAlarmToastKind, a.content.isEmpty() ? title : a.content, a.url, AllFieldsText(args),
                            senderName, CString(), date, 1, 0, 0);
    } else {
      PostToastNotification(kAlarmToastKind, title, key, CString(), senderName, CString(), date, 1, 0, 0);
    }
  }
}
