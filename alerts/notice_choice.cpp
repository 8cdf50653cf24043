#include "alerts/notice_choice.h"

#include "alerts/notice_window.h"
#include "common/date_display.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_limits.h"
#include "common/skin_lookup_batch.h"
#include "common/sound_player.h"
#include "common/user_folders.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/directory_cache.h"

namespace {

// What the kind's table row says once its pop-up rule has passed.
struct KindRule {
  bool popup = false;
  CString soundKey;  // empty: no sound
  bool flash = false;
};

bool IsOn(const CString& value) { return value == QLatin1String("Y"); }

CString UserSetting(const CString& key, const CString& defaultValue) {
  return ReadSetting(QStringLiteral("NOTIFY"), key, CString(), defaultValue);
}

bool UserSwitch(const CString& key) { return IsOn(UserSetting(key, QStringLiteral("Y"))); }

CString RoomNotifySwitch(const CString& roomId) {
  return CDBEmulator::GetInstance().GetRoomInfoField(roomId, QStringLiteral("cNotify"));
}

bool SystemAlarmFlashes() {
  const SiteLimitRules rules = qv::SiteLimits().Get();
  return rules.systemAlertMode != 1 && !rules.systemFlashOff;
}

bool IsCallKind(WORD kind) { return kind == 4 || kind == 8 || kind == 10 || kind == 21 || kind == 22; }
bool IsTeamKind(WORD kind) { return (kind & 0x10) != 0 && kind < 32 && !IsCallKind(kind); }

KindRule RuleOf(WORD kind, const CString& roomId, int forceNote) {
  switch (kind) {
    case NOTICE_NOTE:
      return {UserSwitch("ALERT_MESSAGE") || forceNote != 0, QStringLiteral("SOUND_MESSAGE"),
              !qv::SiteLimits().Get(&SiteLimitRules::noteFlashOff)};
    case NOTICE_CHAT:
      return {UserSwitch("ALERT_TALK") && RoomNotifySwitch(roomId) != QLatin1String("N"), QStringLiteral("SOUND_TALK"),
              false};
    case NOTICE_SYSTEM_ALARM:
      return {UserSwitch("ALERT_SYSTEM"), QStringLiteral("SOUND_SYSTEM"), SystemAlarmFlashes()};
    case NOTICE_SYSTEM:
      return {true, QStringLiteral("SOUND_SYSTEM"), SystemAlarmFlashes()};
    default:
      break;
  }
  if (IsCallKind(kind)) {
    const bool allowed = IsOn(ReadInstalledClientIni(QStringLiteral("NOTIFY"), QStringLiteral("CALL"), QStringLiteral("Y")));
    return {UserSwitch("ALERT_CALL") && allowed, QStringLiteral("SOUND_CALL"), false};
  }
  if (IsTeamKind(kind)) return {UserSwitch("ALERT_TEAM"), CString(), false};
  return {true, CString(), false};
}

// Whether a signed-in user is one of the buddies: in the own-department group
// (folder "1") or another buddy folder.
struct BuddyMarks {
  bool ownDepartment = false;
  bool buddy = false;
};

BuddyMarks FindBuddyMarks(const CString& userId) {
  BuddyMarks marks;
  DirectoryCache& directory = CDBEmulator::GetInstance().Directory();
  const std::vector<User*> buddies = directory.FolderUsers();
  const auto hold = directory.ReadLock();
  for (const User* entry : buddies) {
    if (entry->id != userId) continue;
    if (entry->partId == QLatin1String("1")) marks.ownDepartment = true;
    else marks.buddy = true;
  }
  return marks;
}

struct SignInDecision {
  bool popup = false;
  bool sound = false;
};

SignInDecision DecideSignIn(const CString& userId) {
  const BuddyMarks marks = FindBuddyMarks(userId);
  if (!marks.ownDepartment && !marks.buddy) return {};
  const CString buddyDefault =
      ReadInstalledClientIni(QStringLiteral("NOTIFY"), QStringLiteral("ALERT_BUDDY"), QStringLiteral("Y"));
  const bool alertBuddy = IsOn(UserSetting(QStringLiteral("ALERT_BUDDY"), buddyDefault));
  const bool alertMyPart = UserSetting(QStringLiteral("ALERT_MYPART"), QStringLiteral("N")) != QLatin1String("N");
  bool popup = false;
  if (alertBuddy && alertMyPart) popup = true;
  else if (alertMyPart) popup = marks.ownDepartment;
  else if (alertBuddy) popup = marks.buddy || !marks.ownDepartment;
  if (!popup) return {};
  const bool sound = (UserSwitch("SOUND_BUDDY") && marks.ownDepartment) || (UserSwitch("SOUND_MYPART") && marks.buddy);
  return {true, sound};
}

bool ReusesOpenPopup(WORD kind) {
  if (kind == NOTICE_SYSTEM) return false;
  return !(kind == NOTICE_SYSTEM_ALARM && qv::SiteLimits().Get(&SiteLimitRules::systemAlertMode) == 1);
}

void PlayNotificationSound() {
  const CString name = UserSetting(QStringLiteral("SOUND"), QStringLiteral("Alert.wav"));
  PlaySoundFile(GetSoundsFolder() + QLatin1Char('/') + name);
}

void ShowOrRefresh(const NOTICE_WINDOW_PARAM& param) {
  if (ReusesOpenPopup(param.kind)) {
    if (CNoticeWindow* open = CNoticeWindow::FindOpenNotice(param.kind, param.b)) {
      open->UpdateNotice(param.a, param.c, param.d, param.b);
      return;
    }
  }
  auto* notice = new CNoticeWindow;
  if (!notice->CreateNotice(param) && notice->GetSafeHwnd() == 0) delete notice;
}

}  // namespace

void ShowAlertPopupAndSound(WORD kind, const CString& a, const CString& b, const CString& c, const CString& d,
                            const CString& e, const CString& f, int first, int second, int third, int fourth,
                            int fifth, int sixth) {
  // The decision and the toast it opens read the same switches and skin files many
  // times over in one synchronous step: each is looked at once.
  const qv::SkinLookupBatch batch;
  KindRule rule;
  bool signInSound = false;
  if (kind == NOTICE_SIGN_IN) {
    const SignInDecision decision = DecideSignIn(c);
    rule.popup = decision.popup;
    signInSound = decision.sound;
  } else {
    rule = RuleOf(kind, b, sixth);
  }
  if (!rule.popup || IsNowInClassTime()) return;

  ShowOrRefresh({kind, a, b, c, d, third, e, f, fourth, fifth, sixth});

  if (first != 0) {
    if (second != 0) PlayNotificationSound();
    return;
  }
  if (rule.flash) {
    const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
    if (main != 0) ::PostMessage(main, UM_FLASH_WINDOW, 0, 0);
  }
  const bool play = kind == NOTICE_SIGN_IN ? signInSound : !rule.soundKey.isEmpty() && UserSwitch(rule.soundKey);
  if (play) PlayNotificationSound();
}

void ShowAlertPopupAndSound(const NOTICE_RECORD& r) {
  ShowAlertPopupAndSound(r.kind, r.a, r.b, r.c, r.d, r.e, r.f, r.first, r.second, r.third, r.fourth, r.fifth, r.sixth);
}
