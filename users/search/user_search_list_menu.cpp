// CUserSearchListCtrl: the row menu of the users found. The whole menu is built,
// then trimmed by the client's and the server's switches, the site, the phone states
// and whose row it is; the commands act on the selected rows (the calls on the first).
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/user_display_names.h"
#include "common/user_record_fields.h"
#include "common/window_openers.h"
#include "net/mail_sms_web.h"
#include "net/user_phone_calls.h"
#include "org/tree_hot_keys.h"
#include "org/tree_menu_builder.h"
#include "org/tree_user_texts.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"
#include "users/pickers/call_menu_states.h"
#include "users/pickers/search_result_actions.h"
#include "users/pickers/search_result_calls.h"
#include "users/pickers/search_result_menu_items.h"
#include "users/search/user_search_list.h"

namespace {

using namespace searchmenu;

CString Config(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)); }

// The comparison is exact, so an unset or lower-case value passes neither a "Y" nor an "N" test.
// Which letter a switch is tested against therefore decides what happens when it is not set.
bool Is(const CString& value, const char* expected) { return value == QLatin1String(expected); }

// The transfer sub-menu has no command id and is found again by these words. The single transfer
// item bears them too, so one search removes either form.
const char* const kTransferMenu = "통화 전달";

// Resource menu 323 before any switch trims it.
const std::vector<TreeMenuItem>& RowMenuItems() {
  // Id 0 without text is a separator, id 0 with text a sub-menu. The order matters:
  // DeleteCallSubMenus expects a separator and the two call sub-menus directly after the
  // remote-control item.
  static const std::vector<TreeMenuItem> items{
      {kTalk, "대화하기", {}},
      {kNote, "쪽지전송", {}},
      {kSms, "문자(SMS) 보내기", {}},
      {kRemoteSupport, "원격 지원 받기", {}},
      {kRemoteControl, "원격제어 요청", {}},
      {0, nullptr, {}},
      {0, "전화 걸기", {{kOfficeCall, "일반 전화", {}}, {kMobileCall, "휴대 전화", {}}}},
      {0, kTransferMenu, {{kTransferOffice, "일반 전화", {}}, {kTransferMobile, "휴대 전화", {}}}},
      {0, nullptr, {}},
      {kDetails, "상세 정보 보기", {}},
  };
  return items;
}

int PositionOfCommand(CMenu* menu, UINT id) { return PositionOfMenuCommand(menu, id); }

void Disable(CMenu* menu, UINT id) { GreyMenuCommand(menu, id); }

// The first item whose text holds the words.
void DeleteFirstHolding(CMenu* menu, const CString& words) {
  for (int position = 0; position < menu->GetMenuItemCount(); ++position) {
    CString text;
    menu->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    if (!text.contains(words)) continue;
    menu->DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
    return;
  }
}

// The separator and both call sub-menus after the remote-control item, found by its text.
void DeleteCallSubMenus(CMenu* menu) {
  // This needs the remote-control item as its landmark, so it must run before AdjustRemoteItems,
  // which may delete that item. If no item holds the text, nothing is removed.
  const CString remote = Text("ST_REQUEST_REMOTE_CONTROL", u"원격제어 요청");
  for (int position = 0; position < menu->GetMenuItemCount(); ++position) {
    CString text;
    menu->GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
    if (!text.contains(remote)) continue;
    // Each deletion moves the following items up, so the same position is deleted three times:
    // with remote control at 4, position 5 removes what stood at 5, 6 and 7.
    for (int n = 0; n < 3 && position + 1 < menu->GetMenuItemCount(); ++n)
      menu->DeleteMenu(static_cast<UINT>(position + 1), MF_BYPOSITION);
    return;
  }
}

// The SMS item is the anchor, so this runs before AdjustSmsItem can delete it. With SMS at
// position 2, the separator goes to 2, mail to 3, and SMS ends up at 4.
void AddMailItem(CMenu* menu, const CString& email) {
  if (!Is(ReadInstalledClientIni("CLIENT", "USE_MAIL_MENU", "N"), "Y")) return;
  const int sms = PositionOfCommand(menu, kSms);
  CString mail = Text("ST_SEND_MAIL", u"메일전송");
  // A text without the placeholder stays as it is; an empty address just removes the placeholder.
  mail.replace(QStringLiteral("<EMAIL>"), email);
  InsertMenuSeparator(menu, sms);
  InsertMenuCommand(menu, sms >= 0 ? sms + 1 : -1, kMail, mail);
}

// Without SMS support the item goes; where the server allows one receiver only, it stays visible
// but grey as soon as two rows are selected.
void AdjustSmsItem(CMenu* menu, int selectedCount) {
  if (!Is(Config("SMS_SUPPORT"), "Y")) {
    DeleteMenuCommand(menu, kSms);
  } else if (Is(Config("SMS_SELECT_TYPE"), "SINGLE") && selectedCount > 1) {
    Disable(menu, kSms);
  }
}

// There are three outcomes: no call items at all, single office items in place of the sub-menus,
// or both sub-menus, with the office entries renamed if the server gives a label.
void AdjustCallItems(CMenu* menu, const CString& office) {
  if (!TreeCallKeyEnabled()) {
    DeleteCallSubMenus(menu);
    return;
  }
  const bool transfers = Is(ReadInstalledClientIni("CLIENT", "USE_TRANSFER", "Y"), "Y");
  if (!Is(Config("USE_UC_MOBILE"), "Y")) {
    DeleteCallSubMenus(menu);
    CString call = Text("ST_CALL_PHONE", u"전화 걸기");
    call.replace(QStringLiteral("<PHONE>"), office);
    // The single items go in front of the details item, and the position moves on after each so
    // that they keep their order. With details at 6, the call lands at 6, the transfer at 7 and
    // the separator at 8, which puts details at 9.
    int at = PositionOfCommand(menu, kDetails);
    InsertMenuCommand(menu, at, kOfficeCall, call);
    if (at >= 0) ++at;
    if (transfers) {
      InsertMenuCommand(menu, at, kTransferOffice, CString::fromUtf8(kTransferMenu));
      if (at >= 0) ++at;
    }
    InsertMenuSeparator(menu, at);
  } else if (const CString label = Config("PHONELABEL"); !label.isEmpty()) {
    RenameMenuCommand(menu, kOfficeCall, label);
    RenameMenuCommand(menu, kTransferOffice, label);
  }
  if (!transfers) DeleteFirstHolding(menu, CString::fromUtf8(kTransferMenu));
  // Either switch alone removes the transfer entry. If both do, the second search finds nothing
  // and changes nothing.
  if (Is(Config("USE_DIVERTCALL"), "N")) DeleteFirstHolding(menu, CString::fromUtf8(kTransferMenu));
}

void AdjustRemoteItems(CMenu* menu) {
  if (Is(ReadInstalledClientIni("CLIENT", "USE_REMOTE", CString()), "N")) {
    DeleteMenuCommand(menu, kRemoteControl);
    return;
  }
  if ((qv::SiteProfile().Get(&SiteProfileValues::treeRemoteSupport) & 0x1) == 0) DeleteMenuCommand(menu, kRemoteSupport);
  CDBEmulator& store = CDBEmulator::GetInstance();
  const User* own = store.FindUser(GetMyUserId());
  const CString managers = Config("REMOTE_MANAGER_LIST");
  // Two things take the request away: the mark in the user's own record, or a manager list that
  // does not name the user. An empty list restricts nobody.
  if ((own != nullptr && CheckAppendMark(own->info)) || (!managers.isEmpty() && !store.IsMyIdInList(managers)))
    DeleteMenuCommand(menu, kRemoteControl);
}

}  // namespace

CString CUserSearchListCtrl::TargetUserId() const {
  const int row = GetNextItem(-1, LVNI_SELECTED);
  return row >= 0 ? GetItemText(row, kIdColumn) : CString();
}

// The full menu is built first and then cut down, and the steps depend on each other: mail is
// placed by the SMS item, the call items by the remote-control item, and greying comes after the
// call items have their final form. The details read from a record are those of the first selected
// row.
CString CUserSearchListCtrl::BuildRowMenu(CMenu* menu) {
  BuildTreeMenu(menu, RowMenuItems());
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString targetId = TargetUserId();
  const User* target = targetId.isEmpty() ? nullptr : store.FindUser(targetId);
  const QStringList record = target != nullptr ? target->info.split(QLatin1Char('#')) : QStringList();
  // Office number and mail address are fields 3 and 4 of the "#" record, counted from 0. Both are
  // taken only from a record of at least five fields; one with four gives neither, although its
  // field 3 exists.
  const CString office = record.size() >= 5 ? CString(record[3]) : CString();
  const CString email = record.size() >= 5 ? CString(record[4]) : CString();
  const int selected = static_cast<int>(GetSelectedCount());

  AddMailItem(menu, email);
  AdjustSmsItem(menu, selected);
  AdjustCallItems(menu, office);
  if (TreeCallKeyEnabled() && qv::SiteProfile().Get(&SiteProfileValues::searchCallsOff) == 0) {
    const User* own = store.FindUser(GetMyUserId());
    // The phone states of both sides are compared, so this is skipped when either record is not in
    // the cache.
    if (own != nullptr && target != nullptr) GreyCallItemsByPhoneStates(menu, *own, *target, office, true);
  }
  // Nobody can call or transfer to themselves: on the user's own row all four call commands turn
  // grey, whatever the phone states say.
  if (!targetId.isEmpty() && IsSameUserId(targetId, GetMyUserId()))
    for (UINT id : {kOfficeCall, kMobileCall, kTransferOffice, kTransferMobile}) Disable(menu, id);
  AdjustRemoteItems(menu);
  const CMessengerMgr& manager = CMessengerMgr::GetInstance();
  // For a user missing from the cache the record field is not consulted, and only the function
  // switch decides about the chat item.
  if (!manager.UsesMainFunction(MAIN_FUNCTION_CHAT) || (target != nullptr && IsUserRecordField23Zero(targetId)))
    DeleteMenuCommand(menu, kTalk);
  if (!manager.UsesMainFunction(MAIN_FUNCTION_MESSAGE)) DeleteMenuCommand(menu, kNote);
  if (selected != 1) return CString();
  return GetItemText(GetNextItem(-1, LVNI_SELECTED), kNameColumn);
}

void CUserSearchListCtrl::OnRightClick(NMHDR*, LRESULT* result) {
  ShowRowMenu();
  *result = 0;
}

void CUserSearchListCtrl::ShowRowMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  const CString title = BuildRowMenu(&menu);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, 0, 0, -1, title, CString(), 15, 1);
  // 0 means the menu was closed without a choice.
  if (chosen != 0) RunMenuCommand(chosen);
}

// The selection is read again here rather than taken from the menu's building. Chat, note, mail,
// SMS and details take all the selected users, remote control and calls only the first.
void CUserSearchListCtrl::RunMenuCommand(UINT command) {
  CStringArray users;
  GetSelectedUserIds(users);
  // value(0) yields an empty string on an empty list, so reading it before the check below does no
  // harm.
  const CString target = users.value(0);
  if (users.isEmpty()) return;
  switch (command) {
    case kTalk: TalkWithUsers(users); break;
    case kNote: WriteNoteToUsers(users, NOTE_OPEN_ASK_MISSING); break;
    case kDetails:
      for (const CString& id : users) ShowUserDetailWindow(id);
      break;
    case kMail:
      OpenMailWeb(users, ReadInstalledClientIni("MAIL", "MAIL_SEPARATOR", ","));
      break;
    case kSms: SendSmsToUsers(users); break;
    case kRemoteControl:
    case kRemoteSupport: AskForRemoteControl(command == kRemoteControl, target); break;
    case kOfficeCall:
    case kMobileCall: AskAndCallUser(GetSafeHwnd(), target, command == kMobileCall); break;
    case kTransferOffice: CallUserOfficePhone(target); break;
    case kTransferMobile: CallUserMobilePhone(target); break;
    default: break;
  }
}

