/*
 * Builds the main menu by filling a pop-up from settings, site values and the user's presence. The
 * standard menu starts from the shared first pop-up and passes through a chain of small edits made
 * in place. Some edits work by fixed position and others look up an anchor command first, so the
 * order of calls in BuildStandardMainMenu decides where entries land. The SITE11 menu is appended
 * from fixed entries and reads no settings. The presence lookups share one table that serves both
 * directions.
 */
#include "mainview/main_menu.h"

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "login/login_menu.h"
#include "mainview/quick_menu_own_record.h"
#include "platform/menu.h"
#include "ui/skin/draw_routines.h"

namespace {

constexpr int kStickyNotePosition = 4;
constexpr int kInsertedEntryPosition = 4;
// Indexed by presence number, from 0 offline to 5 meeting. The command ids do not follow that
// order, so conversion goes through this table and not through arithmetic.
constexpr UINT kPresenceCommands[kStatusCount] = {ID_MAIN_MENU_OFFLINE, ID_MAIN_MENU_ONLINE, ID_MAIN_MENU_AWAY,
                                                  ID_MAIN_MENU_OTHER,   ID_MAIN_MENU_PHONE,  ID_MAIN_MENU_MEETING};

CString ChangePasswordMenuText() {
  return CResourceMgr::GetInstance().GetString("ST_CHANGE_PASSWORD", QStringLiteral(u"비밀번호 변경"));
}

// The comparison is exact and case-sensitive: a setting of "y" does not count as "Y".
bool SettingIs(const char* key, const char* fallback, const char* value) {
  return ReadSetting("CLIENT", key, "Client.ini", fallback) == QLatin1String(value);
}

// Looks at the popup's own entries, not inside its submenus, and gives -1 when the command is
// absent. A position goes stale once something is inserted or removed before it, so look it up
// again after such an edit.
int PositionOf(CMenu& popup, UINT id) {
  for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
    if (popup.GetMenuItemID(i) == id) return i;
  }
  return -1;
}

// "N", also the default, removes the entry; "Y" with generation 2 swaps it for a single command;
// otherwise the standard entry stays.
void ApplyStickyNoteChoice(CMenu& popup) {
  const CString use = ReadSetting("CLIENT", "USE_STICKVO", "Client.ini", "N");
  if (use == "N") {
    popup.DeleteMenu(kStickyNotePosition, MF_BYPOSITION);
  } else if (use == "Y" && qv::SiteProfile().Get(&SiteProfileValues::stickyNoteGeneration) == 2) {
    // The newer program has its own menu; one entry brings it forward.
    popup.DeleteMenu(kStickyNotePosition, MF_BYPOSITION);
    popup.InsertMenu(kStickyNotePosition, MF_BYPOSITION | MF_STRING, ID_MAIN_MENU_STICKY_PROGRAM,
                     QStringLiteral(u"스틱보"));
  }
}

// toInt() gives 0 for text that is not a number, so an empty or unreadable code becomes the
// offline command, as do numbers outside 1-5.
UINT StatusSlotCommand(const CString& code) {
  switch (code.toInt()) {
    case 1: return ID_MAIN_MENU_ONLINE;
    case 2: return ID_MAIN_MENU_AWAY;
    case 3: return ID_MAIN_MENU_OTHER;
    case 4: return ID_MAIN_MENU_PHONE;
    case 5: return ID_MAIN_MENU_MEETING;
    default: return ID_MAIN_MENU_OFFLINE;
  }
}

// STATUS "name|slot|code,...": entry i fills slot `slot` with the i-th caption and the
// code's command; filled no entry fills stay empty (id 0). The first entry with fewer
// than three fields, or the end of the captions, ends the reading.
void ApplyStatusSlots(CMenu& statuses, const CString& setting, const CStringArray& captions) {
  // With "A|1|2,B|0|1" there are two slots: the first entry puts caption 0 with the away command
  // in slot 1, the second puts caption 1 with the online command in slot 0. The name field is not
  // used; the caption comes from the site profile by entry index.
  const CStringArray entries = setting.split(QLatin1Char(','));
  const qsizetype count = entries.size();
  std::vector<std::pair<UINT, CString>> filled(static_cast<std::size_t>(count));
  for (qsizetype i = 0; i < count; ++i) {
    const CStringArray fields = entries[i].split(QLatin1Char('|'));
    if (fields.size() < 3 || i >= captions.size()) break;
    bool number = false;
    const int slot = fields[1].toInt(&number);
    // A slot must lie below the entry count. A bad one is skipped but still uses up its caption,
    // and when two entries name the same slot the later one wins.
    if (!number || slot < 0 || slot >= count) continue;
    filled[static_cast<std::size_t>(slot)] = {StatusSlotCommand(fields[2]), captions[i]};
  }
  while (statuses.GetMenuItemCount() > 0) statuses.DeleteMenu(0, MF_BYPOSITION);
  for (const auto& [id, text] : filled) statuses.AppendMenu(MF_STRING, id, text);
}

void ApplyPresenceEntries(CMenu& popup, const SiteProfileValues& profile) {
  const CString setting = ReadSetting("CLIENT", "STATUS", "Client.ini", CString());
  const CStringArray& captions = profile.presenceStatusLabels;
  if (setting.isEmpty()) {
    const CString custom = ReadIniCached("CLIENT", "CUSTOM_STATUS", "Client.ini", CString());
    if (!custom.isEmpty() || profile.customStatusSwitch != 0) {
      for (int status = 0; status < kStatusCount && status < captions.size(); ++status) {
        popup.ModifyMenu(kPresenceCommands[status], MF_BYCOMMAND | MF_STRING, kPresenceCommands[status],
                         captions[status]);
      }
    }
  } else if (CMenu* statuses = FindStatusSubMenu(popup)) {
    ApplyStatusSlots(*statuses, setting, captions);
  }
  // Comes after the captions and slots are rewritten, since a replaced entry would lose its mark.
  // An unknown presence gives command 0 and no mark.
  if (const UINT own = MainMenuPresenceCommand(GetMyStatus())) popup.CheckMenuItem(own, MF_BYCOMMAND | MF_CHECKED);
}

// The account's password belongs to another system: an "ORG" or "ADD" account of a
// site whose account-kind switch names that kind.
bool PasswordChangeRefused(const SiteProfileValues& profile) {
  // The account kind is the twelfth "#" field of the user's record; with fewer fields the change
  // is not refused. Switch value 2 refuses "ORG" accounts, 1 refuses "ADD" accounts and 3 refuses
  // both.
  const CStringArray pieces = OwnRecord().info.split(QLatin1Char('#'));
  if (pieces.size() < 12) return false;
  const CString kind = pieces[11];
  return (kind == "ORG" && (profile.accountKindBits & 2) != 0) || (kind == "ADD" && (profile.accountKindBits & 1) != 0);
}

// Each entry goes in at the same position and pushes the earlier ones down, so with all three
// enabled the order from position 4 is admin page, change password, my info.
void InsertAccountEntries(CMenu& popup, const SiteProfileValues& profile) {
  if (SettingIs("USE_MOD_USER_INFO", "N", "Y"))
    popup.InsertMenu(kInsertedEntryPosition, MF_BYPOSITION | MF_STRING, ID_MAIN_MENU_MY_INFO, QStringLiteral(u"내 정보 변경"));
  if (SettingIs("USE_CHANGE_PWD", "N", "Y")) {
    const UINT state = PasswordChangeRefused(profile) ? MF_GRAYED : 0;
    popup.InsertMenu(kInsertedEntryPosition, MF_BYPOSITION | MF_STRING | state, ID_MAIN_MENU_CHANGE_PASSWORD,
                     ChangePasswordMenuText());
  }
  if (SettingIs("USE_ADMIN_PAGE", "N", "Y") && SettingIs("ISADMIN", "N", "Y"))
    popup.InsertMenu(kInsertedEntryPosition, MF_BYPOSITION | MF_STRING, ID_MAIN_MENU_ADMIN_PAGE, QStringLiteral(u"관리자 페이지"));
}

void InsertBeforeAbout(CMenu& popup, UINT id, const CString& text) {
  // With the about entry at 10, the new entry takes 10, its separator 11, and about moves to 12.
  // Without an about entry nothing is added.
  const int about = PositionOf(popup, ID_MAIN_MENU_ABOUT);
  if (about < 0) return;
  popup.InsertMenu(static_cast<UINT>(about), MF_BYPOSITION | MF_STRING, id, text);
  popup.InsertMenu(static_cast<UINT>(about + 1), MF_BYPOSITION | MF_SEPARATOR);
}

CString OtherListText(const CString& key) {
  CString text = ReadIniCached(key, "TEXT", "OtherList.ini", CString());
  // Both spellings of the tag become line breaks; a mixed-case "<Br>" stays as text.
  text.replace("<BR>", "\r\n");
  text.replace("<br>", "\r\n");
  return text;
}

// Without a "more" tab its manual, backup and restore entries come into the menu.
void InsertMoreTabEntries(CMenu& popup) {
  if (ReadSetting("TAB", "TAB_ORDER", "Tab.ini", CString()).contains("TAB_MORE")) return;
  int at = PositionOf(popup, ID_MAIN_MENU_UPDATE);
  if (at < 0) return;
  // The position moves along with each insertion: with update at 9, the separator lands at 10 and
  // the first matching entry of ORDER at 11.
  popup.InsertMenu(static_cast<UINT>(++at), MF_BYPOSITION | MF_SEPARATOR);
  const std::pair<const char*, UINT> kinds[] = {
      {"MANUAL", ID_MAIN_MENU_MANUAL}, {"BACKUP", ID_MAIN_MENU_BACKUP}, {"RESTORE", ID_MAIN_MENU_RESTORE}};
  for (const CString& key : ReadIniCached("LIST", "ORDER", "OtherList.ini", CString()).split(QLatin1Char(','))) {
    for (const auto& [name, id] : kinds) {
      if (key != QLatin1String(name)) continue;
      popup.InsertMenu(static_cast<UINT>(++at), MF_BYPOSITION | MF_STRING, id, OtherListText(key));
    }
  }
}

// The meeting-room reservation needs the reservation server's address.
void InsertReservationEntry(CMenu& popup) {
  if (ReadConfigTable("CALLLOG_IP").isEmpty()) return;
  const int settings = PositionOf(popup, ID_MAIN_MENU_SETTINGS);
  if (settings >= 0)
    popup.InsertMenu(static_cast<UINT>(settings + 1), MF_BYPOSITION | MF_STRING, ID_MAIN_MENU_RESERVATION,
                     QStringLiteral(u"회의실 예약"));
}

// The latest call lands directly under the update entry and pushes earlier insertions down,
// including the separator from InsertMoreTabEntries.
void InsertAfterUpdate(CMenu& popup, UINT id, const CString& text) {
  const int update = PositionOf(popup, ID_MAIN_MENU_UPDATE);
  if (update >= 0) popup.InsertMenu(static_cast<UINT>(update + 1), MF_BYPOSITION | MF_STRING, id, text);
}

}  // namespace

int MainMenuCommandPresence(UINT command) {
  for (int status = 0; status < kStatusCount; ++status) {
    if (kPresenceCommands[status] == command) return status;
  }
  return -1;
}

UINT MainMenuPresenceCommand(int presence) {
  return presence >= 0 && presence < kStatusCount ? kPresenceCommands[presence] : 0;
}

CString MainMenuApplicationName() {
  const bool site11 = IsSite11Edition();
  return ReadInstalledClientIni("CLIENT", "APP_NAME", site11 ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
}

bool LogoutExitsProgram() {
  return (qv::SiteProfile().Get(&SiteProfileValues::logoutOptionBits) & LOGOUT_OPTION_EXITS) != 0 ||
         GetSiteCode() == "SITE07";
}

// Shifts every entry down by one, so it must come after the edits that work by fixed position. The
// default is set by position because id 0 is not unique: unfilled status slots carry it too.
void PrependApplicationName(CMenu& popup, const CString& name) {
  popup.InsertMenu(0, MF_BYPOSITION | MF_STRING, 0, name);
  popup.SetDefaultItem(0, TRUE);
}

void BuildStandardMainMenu(CMenu& popup, bool topmost) {
  BuildMainMenuFirstPopup(popup);
  const SiteProfileValues profile = qv::SiteProfile().Get();
  const CString site = GetSiteCode();
  popup.EnableMenuItem(ID_MAIN_MENU_LOGIN, MF_BYCOMMAND | MF_GRAYED);
  if (topmost) popup.CheckMenuItem(ID_MAIN_MENU_TOPMOST, MF_BYCOMMAND | MF_CHECKED);
  // Must run before entries are added or removed, because it addresses its entry by its position
  // in the fresh pop-up.
  ApplyStickyNoteChoice(popup);
  if (IsMenuLogoutHidden(profile)) popup.DeleteMenu(ID_MAIN_MENU_LOGOUT, MF_BYCOMMAND);
  popup.DeleteMenu(ID_MAIN_MENU_HIDE, MF_BYCOMMAND);
  ApplyPresenceEntries(popup, profile);
  InsertAccountEntries(popup, profile);
  if (ReadIniCached("CLIENT", "NOT_USE_LOCK", "Client.ini", "N") == "Y") popup.DeleteMenu(ID_MAIN_MENU_LOCK, MF_BYCOMMAND);
  ApplyMenuFolderEntries(popup);
  if (!ReadConfigTable("DODAZO_DUPLICATE_NAME").isEmpty() && !ReadConfigTable("DODAZO_DUPLICATE_EMAIL").isEmpty() &&
      !ReadConfigTable("DODAZO_DUPLICATE_SUBMIT").isEmpty())
    InsertBeforeAbout(popup, ID_MAIN_MENU_COWORKER, QStringLiteral(u"협업사용자 추가"));
  if (site == "SITE03") InsertBeforeAbout(popup, ID_MAIN_MENU_CERTIFICATE, QStringLiteral(u"인증서 등록"));
  InsertMoreTabEntries(popup);
  if (SettingIs("USE_OLD_MESSAGEBOX", "N", "Y"))
    InsertAfterUpdate(popup, ID_MAIN_MENU_OLD_NOTE_BOX, QStringLiteral(u"(구)사서함"));
  if (site == "SITE03") InsertAfterUpdate(popup, ID_MAIN_MENU_INSTALLER, QStringLiteral(u"설치파일 다운로드"));
  // The about entry may go only now, because InsertBeforeAbout needs it as its anchor.
  if (!ReadIniCached("LIST", "ORDER", "OtherList.ini", CString()).contains("MESSENGERINFO"))
    popup.DeleteMenu(ID_MAIN_MENU_ABOUT, MF_BYCOMMAND);
  if (site == "SITE38") {
    // Position 7 is counted in the menu as edited so far, so a new step placed earlier can change
    // which entry goes.
    popup.DeleteMenu(7, MF_BYPOSITION);
    popup.DeleteMenu(ID_MAIN_MENU_NOTE_FOLDER, MF_BYCOMMAND);
    popup.DeleteMenu(ID_MAIN_MENU_TALK_FOLDER, MF_BYCOMMAND);
  }
  if (site == "SITE23") {
    const int noteFolder = PositionOf(popup, ID_MAIN_MENU_NOTE_FOLDER);
    // With the note folder at 9, the new entry takes 8, above the folder's former neighbour. The
    // test also covers the -1 of an absent folder.
    if (noteFolder >= 1)
      popup.InsertMenu(static_cast<UINT>(noteFolder - 1), MF_BYPOSITION | MF_STRING, ID_MAIN_MENU_DATA_SYNC,
                       QStringLiteral(u"데이터 동기화"));
  }
  // Last: the site rules above count positions without it.
  InsertReservationEntry(popup);
}

void BuildSite11MainMenu(CMenu& popup) {
  popup.CreatePopupMenu();
  CMenu* statuses = NewPopupMenu();
  statuses->AppendMenu(MF_STRING, ID_MAIN_MENU_ONLINE, QStringLiteral(u"!IMG:icon_status_online.png! 온라인"));
  statuses->AppendMenu(MF_STRING, ID_MAIN_MENU_OTHER, QStringLiteral(u"!IMG:icon_status_other.png! 자리비움"));
  statuses->AppendMenu(MF_STRING, ID_MAIN_MENU_AWAY, QStringLiteral(u"!IMG:icon_status_away.png! 부재중"));
  statuses->AppendMenu(MF_STRING, ID_MAIN_MENU_OFFLINE, QStringLiteral(u"!IMG:icon_status_offline.png! 오프라인"));
  AppendPopupMenu(popup, statuses, QStringLiteral(u"내 상태 변경"));
  popup.AppendMenu(MF_SEPARATOR);
  CMenu* folders = NewPopupMenu();
  folders->AppendMenu(MF_STRING, ID_MAIN_MENU_NOTE_FOLDER, QStringLiteral(u"쪽지 폴더"));
  folders->AppendMenu(MF_STRING, ID_MAIN_MENU_TALK_FOLDER, QStringLiteral(u"대화방 폴더"));
  AppendPopupMenu(popup, folders, QStringLiteral(u"첨부 폴더 열기"));
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, ID_MAIN_MENU_BACKUP, QStringLiteral(u"백업하기(대화/쪽지)"));
  popup.AppendMenu(MF_STRING, ID_MAIN_MENU_RESTORE, QStringLiteral(u"복원하기(대화/쪽지)"));
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, ID_MAIN_MENU_TOPMOST, QStringLiteral(u"항상 위"));
  popup.AppendMenu(MF_STRING, ID_MAIN_MENU_LOCK, QStringLiteral(u"잠금모드"));
  popup.AppendMenu(MF_STRING, ID_MAIN_MENU_NOTIFY_SETTINGS, QStringLiteral(u"알림설정(대화,쪽지 등)"));
  popup.AppendMenu(MF_STRING, ID_MAIN_MENU_SETTINGS, QStringLiteral(u"환경설정"));
  popup.AppendMenu(MF_SEPARATOR);
  // This menu carries the full update command, so a lookup of ID_MAIN_MENU_UPDATE finds nothing
  // here.
  popup.AppendMenu(MF_STRING, ID_MAIN_MENU_FULL_UPDATE, QStringLiteral(u"업데이트"));
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, ID_MAIN_MENU_ABOUT, QStringLiteral(u"버전정보"));
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, ID_MAIN_MENU_OTHER_ACCOUNT, QStringLiteral(u"다른 계정 로그인(본인인증)"));
  popup.AppendMenu(MF_STRING, ID_MAIN_MENU_LOGOUT, QStringLiteral(u"로그아웃"));
  popup.AppendMenu(MF_STRING, ID_MAIN_MENU_EXIT, QStringLiteral(u"종료"));
}

