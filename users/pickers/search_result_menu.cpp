// CSearchResult: the first generation's row menu. The full menu is built and
// then trimmed by the client's and the server's switches, the site, the number of
// users it acts on and their phone and block states; the commands are in
// search_result_menu_commands.
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/tab_menu_records.h"
#include "common/window_factory.h"
#include "common/text_resources.h"
#include "common/user_display_names.h"
#include "common/user_record_fields.h"
#include "org/tree_hot_keys.h"
#include "org/tree_menu_builder.h"
#include "platform/menu.h"
#include "storage/db_emulator.h"
#include "ui/list/list_messages.h"
#include "ui/skin/skin_menu.h"
#include "users/pickers/call_menu_states.h"
#include "users/pickers/search_result.h"
#include "users/pickers/search_result_menu_items.h"

namespace {

using namespace searchmenu;

CString Config(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)); }

CString Setting(const char* section, const char* key, const char* fallback) {
  return ReadSetting(QString::fromLatin1(section), QString::fromLatin1(key), "Client.ini",
                     QString::fromLatin1(fallback));
}

// Sub-menus carry no command id, so DeleteByText finds the transfer one by this very label; the
// menu table and the removal must keep sharing the constant. The texts are narrow literals decoded
// as UTF-8.
const char* const kCallMenu = "전화 걸기";
const char* const kTransferMenu = "통화 전달";

// The menu as it comes before any switch trims it.
const std::vector<TreeMenuItem>& RowMenuItems() {
  // An entry with id 0 and no text is a separator, and one with id 0 and a text is a sub-menu. The
  // order matters to the trimming below: DeleteCallSubMenus takes the three entries after remote
  // control, and the block switch takes the separator after the add item. A new entry in either
  // place would be removed instead.
  static const std::vector<TreeMenuItem> items{
      {kTalk, "대화하기", {}},
      {kNote, "쪽지전송", {}},
      {kSms, "문자(SMS) 보내기", {}},
      {kVideoChat, "화상대화 신청", {}},
      {kRemoteSupport, "원격 지원 받기", {}},
      {kRemoteControl, "원격제어 요청", {}},
      {0, nullptr, {}},
      {0, kCallMenu, {{kOfficeCall, "일반 전화", {}}, {kMobileCall, "휴대 전화", {}}}},
      {0, kTransferMenu, {{kTransferOffice, "일반 전화", {}}, {kTransferMobile, "휴대 전화", {}}}},
      {0, nullptr, {}},
      {kDetails, "상세 정보 보기", {}},
      {0, nullptr, {}},
      {kAddToBuddies, "내목록 추가", {}},
      {0, nullptr, {}},
      {kBlockChat, "대화 차단", {}},
      {kBlockNote, "쪽지 차단", {}},
      {0, nullptr, {}},
      {kSelectAll, "전체 선택", {}},
  };
  return items;
}

int PositionOfCommand(CMenu* menu, UINT id) { return PositionOfMenuCommand(menu, id); }

void Disable(CMenu* menu, UINT id) { GreyMenuCommand(menu, id); }

void DeleteByText(CMenu* menu, const char* text) {
  const int position = MenuPositionOf(menu, CString::fromUtf8(text));
  if (position >= 0) menu->DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
}

// The separator and both call sub-menus after the remote-control item.
void DeleteCallSubMenus(CMenu* menu) {
  // Each removal moves the following entries up, so the same index is deleted three times. In the
  // untrimmed menu remote control is at 5, and deleting 6 three times takes the separator, the
  // call sub-menu and the transfer sub-menu, leaving the separator before the details. Remote
  // control is the anchor, so it must still be in the menu when this runs.
  const int remote = PositionOfCommand(menu, kRemoteControl);
  if (remote < 0) return;
  for (int n = 0; n < 3 && remote + 1 < menu->GetMenuItemCount(); ++n)
    menu->DeleteMenu(static_cast<UINT>(remote + 1), MF_BYPOSITION);
}

}  // namespace

LRESULT CSearchResult::OnRowMenu(WPARAM wParam, LPARAM lParam) {
  const int row = static_cast<int>(wParam);
  if (row < 0 || row >= GetRowCount()) return 0;
  PrepareRowMenu(row);
  // The point is in client coordinates, packed as two 16-bit halves; the casts to short keep a
  // negative coordinate negative. ShowRowMenu turns it into screen coordinates.
  ShowRowMenu(row, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
  return 0;
}

void CSearchResult::PrepareRowMenu(int row) {
  // Opening the menu inside a selection of several rows keeps that selection, so the command can
  // act on all of them. On any other row the selection shrinks to that row first.
  if (IsRowSelected(row) && GetSelectedRows().size() > 1) return;
  SelectSingleRow(row);
  RequestRedraw(FALSE);
}

// The checked users when the row's is among them, else the row's user alone.
CStringArray CSearchResult::MenuUsers(int row) const {
  const CString id = RowUserId(row);
  if (IsUserChecked(id)) return CheckedIds();
  return CStringArray{id};
}

// Fills the menu in place and returns its title. The steps depend on their order: insertions look
// up a neighbouring command by id, so that neighbour may be deleted only afterwards. The first of
// the users supplies the mail address, phone number and block states used below.
CString CSearchResult::BuildRowMenu(CMenu* menu, int row, const CStringArray& users) {
  BuildTreeMenu(menu, RowMenuItems());
  RenameMenuCommand(menu, kTalk, Text("ST_USER_TALK", u"대화하기"));
  RenameMenuCommand(menu, kNote, Text("ST_USER_MESSAGE", u"쪽지전송"));
  RenameMenuCommand(menu, kVideoChat, Text("ST_USER_VIDEO", u"화상대화 신청"));

  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString firstId = users.value(0);
  const CString me = GetMyUserId();
  const User* first = store.FindUser(firstId);
  const QStringList record = first != nullptr ? first->info.split(QLatin1Char('#')) : QStringList();
  // Mail is piece 4 and phone piece 3, yet both wait for at least five pieces, so a shorter
  // record, or an unknown user, leaves both texts empty.
  const CString email = record.size() >= 5 ? CString(record[4]) : CString();
  const CString phone = record.size() >= 5 ? CString(record[3]) : CString();
  const bool one = users.size() == 1;
  const bool several = users.size() >= 2;

  // This runs before the SMS item can be deleted, because that item's position is the anchor. With
  // SMS at 2, the separator goes in at 2 and mail at 3, which pushes SMS to 4.
  if (Setting("CLIENT", "USE_MAIL_MENU", "N") == QLatin1String("Y")) {
    const int sms = PositionOfCommand(menu, kSms);
    CString mail = Text("ST_SEND_MAIL", u"메일전송");
    mail.replace(QStringLiteral("<EMAIL>"), email);
    InsertMenuSeparator(menu, sms);
    InsertMenuCommand(menu, sms >= 0 ? sms + 1 : -1, kMail, mail);
  }
  if (Config("SMS_SUPPORT") != QLatin1String("Y")) {
    DeleteMenuCommand(menu, kSms);
  } else if (Config("SMS_SELECT_TYPE") == QLatin1String("SINGLE") && several) {
    Disable(menu, kSms);
  }

  const bool calls = TreeCallKeyEnabled();
  const bool transfers = Setting("CLIENT", "USE_TRANSFER", "Y") == QLatin1String("Y");
  if (!calls) {
    DeleteCallSubMenus(menu);
  } else if (Config("USE_UC_MOBILE") != QLatin1String("Y")) {
    // Here the two sub-menus give way to flat items just ahead of the details. The index moves on
    // after each insertion, so call, transfer and separator keep that order; in the otherwise
    // untrimmed menu they land at 7, 8 and 9, with the details at 10. If the details are not
    // found, the index stays at -1 throughout.
    DeleteCallSubMenus(menu);
    CString call = qv::SiteProfile().Get(&SiteProfileValues::searchCallLabel) != 0
                       ? Text("ST_CALL_PHONE_RCLICK_TEXT", u"전화 걸기")
                       : Text("ST_CALL_PHONE", u"전화 걸기");
    call.replace(QStringLiteral("<PHONE>"), phone);
    int at = PositionOfCommand(menu, kDetails);
    InsertMenuCommand(menu, at, kOfficeCall, call);
    if (at >= 0) ++at;
    if (transfers) {
      InsertMenuCommand(menu, at, kTransferOffice, CString::fromUtf8(kTransferMenu));
      if (at >= 0) ++at;
    }
    InsertMenuSeparator(menu, at);
  } else {
    if (const CString label = Config("PHONELABEL"); !label.isEmpty()) {
      RenameMenuCommand(menu, kOfficeCall, label);
      RenameMenuCommand(menu, kTransferOffice, label);
    }
    if (!transfers) DeleteByText(menu, kTransferMenu);
  }

  if (ReadIniCached("CLIENT", "USE_BLOCK_MENU", "Client.ini", "[H]N") == QLatin1String("N")) {
    DeleteMenuCommand(menu, kBlockChat);
    DeleteMenuCommand(menu, kBlockNote);
    // With both block items gone, the separators on either side of them would stand next to each
    // other, so the one right after the add item goes too.
    const int add = PositionOfCommand(menu, kAddToBuddies);
    if (add >= 0 && add + 1 < menu->GetMenuItemCount()) menu->DeleteMenu(static_cast<UINT>(add + 1), MF_BYPOSITION);
  }

  if (one) {
    if (Config("USE_CRATEVIEW") == QLatin1String("Y")) {
      menu->AppendMenu(MF_SEPARATOR);
      menu->AppendMenu(MF_STRING, kCrateview, QStringLiteral(u"크레이트뷰 바로가기"));
    }
    // The block commands are toggles with one id for both directions, so only the label tells
    // which way they go. It is changed for a single user only, since several users can have
    // different states.
    if (store.IsBlockedUser(QStringLiteral("M"), firstId))
      RenameMenuCommand(menu, kBlockNote, QStringLiteral(u"쪽지 차단 해제"));
    if (store.IsBlockedUser(QStringLiteral("T"), firstId))
      RenameMenuCommand(menu, kBlockChat, QStringLiteral(u"대화 차단 해제"));
  }

  if (calls && qv::SiteProfile().Get(&SiteProfileValues::searchCallsOff) == 0) {
    const User* own = store.FindUser(me);
    if (own != nullptr && first != nullptr) GreyCallItemsByPhoneStates(menu, *own, *first, phone, false);
  }
  if (several)
    for (UINT id : {kRemoteSupport, kRemoteControl, kOfficeCall, kMobileCall, kTransferOffice, kTransferMobile})
      Disable(menu, id);
  if (IsSameUserId(firstId, me))
    for (UINT id : {kBlockChat, kBlockNote, kOfficeCall, kMobileCall, kTransferOffice, kTransferMobile})
      Disable(menu, id);

  // This comes after the call sub-menus are handled, because DeleteCallSubMenus needs the
  // remote-control item to find them. An empty manager list restricts nobody; a filled one removes
  // both items for a user it does not name.
  if (ReadInstalledClientIni("CLIENT", "USE_REMOTE", CString()) == QLatin1String("N")) {
    DeleteMenuCommand(menu, kRemoteControl);
    DeleteMenuCommand(menu, kRemoteSupport);
  } else {
    if ((qv::SiteProfile().Get(&SiteProfileValues::treeRemoteSupport) & 0x1) == 0)
      DeleteMenuCommand(menu, kRemoteSupport);
    const User* own = store.FindUser(me);
    const CString managers = Config("REMOTE_MANAGER_LIST");
    if ((own != nullptr && CheckAppendMark(own->info)) || (!managers.isEmpty() && !store.IsMyIdInList(managers))) {
      DeleteMenuCommand(menu, kRemoteControl);
      DeleteMenuCommand(menu, kRemoteSupport);
    }
  }
  if (Setting("CLIENT", "USE_VIDEO", "N") == QLatin1String("N")) DeleteMenuCommand(menu, kVideoChat);
  // Transfer is either a sub-menu, which can be found only by its label, or a flat item with a
  // command id, so both ways of removal are tried.
  if (calls && Config("USE_DIVERTCALL") == QLatin1String("N")) {
    DeleteByText(menu, kTransferMenu);
    DeleteMenuCommand(menu, kTransferOffice);
  }

  const CMessengerMgr& manager = CMessengerMgr::GetInstance();
  if (!manager.UsesMainFunction(MAIN_FUNCTION_CHAT)) DeleteMenuCommand(menu, kTalk);
  if (!manager.UsesMainFunction(MAIN_FUNCTION_MESSAGE)) DeleteMenuCommand(menu, kNote);
  if (manager.UsesMainFunction(MAIN_FUNCTION_VIDEO)) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kVideoConference, QStringLiteral(u"영상회의"));
    menu->AppendMenu(MF_STRING, kAudioConference, QStringLiteral(u"음성회의"));
  }
  if (one) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kRoomsWithUser, Text("ST_USER_MENU_TALK_LIST", u"해당 사용자와의 대화창 목록 보기"));
    menu->AppendMenu(MF_STRING, kNotesFromUser,
                     Text("ST_USER_MENU_MESSAGE_LIST", u"해당 사용자로부터의 수신 쪽지 목록 보기"));
    // RowMenuTalk refuses such a user as well; greying covers the single-user case, while the
    // check there also covers several users.
    if (first != nullptr && IsUserRecordField23Zero(first->id)) Disable(menu, kTalk);
  }
  return MenuTitle(firstId, GetItemText(row, kName));
}

// ST_TREE_MENU_TITLE with the user's name and position, and the employee code where
// the title asks for it.
CString CSearchResult::MenuTitle(const CString& id, const CString& rowName) {
  CString title = Text("ST_TREE_MENU_TITLE", u"[NAME]");
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  if (user == nullptr) {
    title.replace("[NAME]", rowName);
    return title;
  }
  // The code is the tenth piece. A title of "[NAME] ([EMPCODE])" with code 1234 ends in "(1234)";
  // without a code the parentheses go together with the placeholder, so no empty pair is left.
  const CString code = user->info.section(QLatin1Char('#'), 9, 9);
  if (code.isEmpty()) {
    title.replace("([EMPCODE])", CString());
  } else {
    title.replace("[EMPCODE]", code);
  }
  title.replace("[NAME]", FormatPositionField(CDBEmulator::GetInstance().GetUserName(id, " "), " "));
  return title;
}

void CSearchResult::ShowRowMenu(int row, CPoint point) {
  SetCurrentRow(row);
  // The users are collected once, before the menu opens, and the same list goes to BuildRowMenu
  // and RunMenuCommand, so the command acts on the users the menu was trimmed for. A result of 0
  // means nothing was chosen.
  const CStringArray users = MenuUsers(row);
  CMenu menu;
  menu.CreatePopupMenu();
  const CString title = BuildRowMenu(&menu, row, users);
  CPoint screen = point;
  ClientToScreen(&screen);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, screen.x, screen.y, -1, title, CString(), 15, 1);
  if (chosen != 0) RunMenuCommand(chosen, row, users);
}
