#include "login/login_menu.h"

#include "common/messenger_mgr.h"
#include "common/presence_menu.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "platform/menu.h"
#include "ui/skin/draw_routines.h"

namespace {

constexpr UINT kStatusCommands[6] = {32850, 32845, 32846, 32848, 32851, 32847};
constexpr int kStickyNotePosition = 4;

CString StickyNoteMenuText() { return QStringLiteral(u"스티커 메모"); }

void ApplyStickyNoteChoice(CMenu& popup) {
  const CString use = ReadSetting("CLIENT", "USE_STICKVO", "Client.ini", "N");
  if (use == "N") {
    popup.DeleteMenu(kStickyNotePosition, MF_BYPOSITION);
  } else if (use == "Y" && qv::SiteProfile().Get(&SiteProfileValues::stickyNoteGeneration) == 2) {
    // The newer program has its own menu; the entry only names it.
    const CString caption = popup.GetMenuString(kStickyNotePosition, MF_BYPOSITION);
    popup.DeleteMenu(kStickyNotePosition, MF_BYPOSITION);
    popup.InsertMenu(kStickyNotePosition, MF_BYPOSITION | MF_STRING | MF_DISABLED, ID_LOGIN_MENU_STICKY_PROGRAM, caption);
  }
}

void ApplyPresenceEntries(CMenu& popup, const SiteProfileValues& profile) {
  const CString statusSetting = ReadSetting("CLIENT", "STATUS", "Client.ini", CString());
  const CStringArray& labels = profile.presenceStatusLabels;
  if (statusSetting.isEmpty()) {
    const CString custom = ReadIniCached("CLIENT", "CUSTOM_STATUS", "Client.ini", CString());
    if (!custom.isEmpty() || profile.statusDisplayMode != 0) {
      for (int status = 0; status <= 5 && status < labels.size(); ++status) {
        popup.ModifyMenu(kStatusCommands[status], MF_BYCOMMAND | MF_STRING, kStatusCommands[status], labels[status]);
      }
    }
  } else if (CMenu* statuses = FindStatusSubMenu(popup)) {
    while (statuses->GetMenuItemCount() > 0) statuses->DeleteMenu(0, MF_BYPOSITION);
    // The same slots as the tray's menu, with this menu's commands.
    for (const StatusSlot& slot : StatusSlotsFromSetting(statusSetting, labels)) {
      statuses->AppendMenu(MF_STRING, LoginMenuStatusCommand(CommandStatus(slot.command)), slot.text);
    }
  }
  const UINT own = LoginMenuStatusCommand(GetMyStatus());
  if (own != 0) popup.CheckMenuItem(own, MF_BYCOMMAND | MF_CHECKED);
}

// SITE38 has no folder entries, nor the separator before them.
void DropSite38FolderEntries(CMenu& popup) {
  if (GetSiteCode() != "SITE38") return;
  popup.DeleteMenu(7, MF_BYPOSITION);
  popup.DeleteMenu(ID_LOGIN_MENU_TALK_FOLDER, MF_BYCOMMAND);
  popup.DeleteMenu(ID_LOGIN_MENU_NOTE_FOLDER, MF_BYCOMMAND);
}

}  // namespace

CMenu* NewPopupMenu() {
  auto* menu = new CMenu();
  menu->CreatePopupMenu();
  return menu;
}

void AppendPopupMenu(CMenu& parent, CMenu* child, const CString& text) {
  parent.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(child->Detach()), text);
  delete child;
}

bool IsMenuLogoutHidden(const SiteProfileValues& profile) {
  const bool directoryLogin = profile.windowsUserLogin != 0 || profile.computerNameLogin != 0;
  return (directoryLogin && profile.identityLoginExits != 0) || (profile.logoutOptionBits & LOGOUT_OPTION_MENU) != 0;
}

CMenu* FindStatusSubMenu(CMenu& popup) {
  const int index = FindMenuItemByText(&popup, QStringLiteral(u"내 상태 변경"), true);
  return index >= 0 ? popup.GetSubMenu(index) : nullptr;
}

void ApplyMenuFolderEntries(CMenu& popup) {
  CString useAddFile = ReadConfigTable("USE_ADD_FILE");
  if (useAddFile.isEmpty()) useAddFile = ReadSetting("CLIENT", "USE_ADD_FILE", "Client.ini", "Y");
  if (useAddFile == "N") {
    popup.DeleteMenu(ID_LOGIN_MENU_NOTE_FOLDER, MF_BYCOMMAND);
    popup.DeleteMenu(ID_LOGIN_MENU_TALK_FOLDER, MF_BYCOMMAND);
  }
  const CMessengerMgr& manager = CMessengerMgr::GetInstance();
  if (!manager.UsesMainFunction(MAIN_FUNCTION_MESSAGE)) popup.DeleteMenu(ID_LOGIN_MENU_NOTE_FOLDER, MF_BYCOMMAND);
  if (!manager.UsesMainFunction(MAIN_FUNCTION_CHAT)) popup.DeleteMenu(ID_LOGIN_MENU_TALK_FOLDER, MF_BYCOMMAND);
}

UINT LoginMenuStatusCommand(int status) { return status >= 0 && status <= 5 ? kStatusCommands[status] : 0; }

void BuildMainMenuFirstPopup(CMenu& popup) {
  popup.CreatePopupMenu();
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_LOGIN, QStringLiteral(u"로그인"));
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_LOGOUT, QStringLiteral(u"로그아웃"));
  popup.AppendMenu(MF_SEPARATOR);
  CMenu* statuses = NewPopupMenu();
  statuses->AppendMenu(MF_STRING, 32845, QStringLiteral(u"온라인"));
  statuses->AppendMenu(MF_STRING, 32846, QStringLiteral(u"자리비움"));
  statuses->AppendMenu(MF_STRING, 32847, QStringLiteral(u"회의중"));
  statuses->AppendMenu(MF_STRING, 32848, QStringLiteral(u"다른용무중"));
  statuses->AppendMenu(MF_STRING, 32851, QStringLiteral(u"통화중"));
  statuses->AppendMenu(MF_STRING, 32850, QStringLiteral(u"오프라인 표시"));
  AppendPopupMenu(popup, statuses, QStringLiteral(u"내 상태 변경"));
  CMenu* notes = NewPopupMenu();
  notes->AppendMenu(MF_STRING, ID_LOGIN_MENU_NEW_NOTE, QStringLiteral(u"새 메모"));
  notes->AppendMenu(MF_SEPARATOR);
  notes->AppendMenu(MF_STRING, ID_LOGIN_MENU_HIDE_NOTES, QStringLiteral(u"모두 숨기기"));
  notes->AppendMenu(MF_STRING, ID_LOGIN_MENU_SHOW_NOTES, QStringLiteral(u"모두 보이기"));
  notes->AppendMenu(MF_SEPARATOR);
  notes->AppendMenu(MF_STRING, ID_LOGIN_MENU_NOTE_SETTINGS, QStringLiteral(u"메모 설정"));
  AppendPopupMenu(popup, notes, StickyNoteMenuText());
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_TOPMOST, QStringLiteral(u"항상 위"));
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_SETTINGS, QStringLiteral(u"환경 설정"));
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_TALK_FOLDER, QStringLiteral(u"대화중 받은 파일 폴더 열기"));
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_NOTE_FOLDER, QStringLiteral(u"쪽지 첨부파일 저장 폴더 열기"));
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_ABOUT, QStringLiteral(u"메신저 정보 보기"));
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_UPDATE, QStringLiteral(u"메신저 새 버전 확인하기"));
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_LOCK_MODE, QStringLiteral(u"잠금모드 설정"));
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_HIDE, QStringLiteral(u"숨기기"));
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_EXIT, QStringLiteral(u"종료"));
}

void BuildLoginMenu(CMenu& popup, bool topmost, bool signInBusy) {
  BuildMainMenuFirstPopup(popup);
  const SiteProfileValues profile = qv::SiteProfile().Get();
  const CString site = GetSiteCode();
  popup.EnableMenuItem(ID_LOGIN_MENU_LOGOUT, MF_BYCOMMAND | MF_DISABLED);
  if (topmost) popup.CheckMenuItem(ID_LOGIN_MENU_TOPMOST, MF_BYCOMMAND | MF_CHECKED);
  ApplyStickyNoteChoice(popup);
  if (!ReadIniCached("LIST", "ORDER", "OtherList.ini", CString()).contains("MESSENGERINFO")) {
    popup.DeleteMenu(ID_LOGIN_MENU_ABOUT, MF_BYCOMMAND);
  }
  if (IsMenuLogoutHidden(profile)) popup.DeleteMenu(ID_LOGIN_MENU_LOGOUT, MF_BYCOMMAND);
  popup.DeleteMenu(ID_LOGIN_MENU_HIDE, MF_BYCOMMAND);
  for (UINT note : {ID_LOGIN_MENU_NEW_NOTE, ID_LOGIN_MENU_SHOW_NOTES, ID_LOGIN_MENU_HIDE_NOTES,
                    ID_LOGIN_MENU_NOTE_SETTINGS}) {
    popup.EnableMenuItem(note, MF_BYCOMMAND | MF_DISABLED);
  }
  if (signInBusy) popup.EnableMenuItem(ID_LOGIN_MENU_LOGIN, MF_BYCOMMAND | MF_DISABLED);
  ApplyPresenceEntries(popup, profile);
  ApplyMenuFolderEntries(popup);
  DropSite38FolderEntries(popup);
  popup.DeleteMenu(ID_LOGIN_MENU_LOCK_MODE, MF_BYCOMMAND);
  if (site == "SITE31") popup.EnableMenuItem(ID_LOGIN_MENU_SETTINGS, MF_BYCOMMAND | MF_GRAYED);
  if (site == "SITE03") popup.DeleteMenu(ID_LOGIN_MENU_LOGIN, MF_BYCOMMAND);
}

void BuildSite11LoginMenu(CMenu& popup) {
  popup.CreatePopupMenu();
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_SETTINGS, QStringLiteral(u"환경설정"));
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_ABOUT, QStringLiteral(u"버전정보"));
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_OTHER_ACCOUNT, QStringLiteral(u"다른 계정 로그인(본인인증)"));
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_LOGIN, QStringLiteral(u"로그인"));
  popup.AppendMenu(MF_STRING, ID_LOGIN_MENU_EXIT, QStringLiteral(u"종료"));
}
