// CUTreeView: the right-click menus. A right click over an own presence icon opens
// the status menu; otherwise the row is selected (unless it is part of a larger
// selection), the rules of the site's text module build the menu when they have
// any for its name, and else the built-in menu of the row's kind: a favourite room,
// a group, a user, a selection that mixes groups in, or the buddy list's empty area.
// Each built-in menu is trimmed by the settings, the site and the user's granted
// functions before it opens; the chosen command goes to the kind's handler.
#include <optional>

#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/tab_menu_records.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "common/text_resources.h"
#include "common/user_display_names.h"
#include "net/contact_checks.h"
#include "net/server_database_commands.h"
#include "org/tree_menu_items.h"
#include "org/tree_strategy.h"
#include "org/tree_view.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_scroll_view.h"
#include "ui/skin/draw_routines.h"
#include "ui/skin/skin_menu.h"

namespace {

// The context bits a rule may require of the tree; 0x200 asks for its conditions.
constexpr int kComparedContextBits = 0x8 | 0x20 | 0x80 | 0x1 | 0x2 | 0x4;
const CString kDisplayMenu = QStringLiteral(u"사용자 보기 방식");
const CString kSortMenu = QStringLiteral(u"사용자 정렬 방식");
const CString kTransferMenu = QStringLiteral(u"통화 전달");
const CString kRemoteControlText = QStringLiteral(u"원격제어 요청");

bool Granted(int bit) { return CMessengerMgr::GetInstance().UsesMainFunction(bit); }

CString TreeIni(const char* key, const char* fallback) { return ReadIniCached("TREE", key, "Client.ini", fallback); }
CString ClientIni(const char* key, const char* fallback) {
  return ReadIniCached("CLIENT", key, "Client.ini", fallback);
}
CString Setting(const char* section, const char* key, const char* fallback) {
  return ReadSetting(section, key, "Client.ini", fallback);
}
CString Config(const char* key) { return ServerDatabaseStore().GetConfigValue(key); }

int Site(int SiteProfileValues::*field) { return qv::SiteProfile().Get(field); }

void DeleteAt(CMenu* menu, int position) {
  if (position >= 0 && position < menu->GetMenuItemCount()) menu->DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION);
}

void DeleteByText(CMenu* menu, const CString& text) { DeleteAt(menu, MenuPositionOf(menu, text)); }

void Disable(CMenu* menu, UINT id) { menu->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED); }

void Check(CMenu* menu, UINT id) { menu->CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED); }

CStringArray Pieces(const CString& text) { return text.split(QLatin1Char('#')); }

CString PieceAt(const CStringArray& pieces, int index) {
  return index >= 0 && index < pieces.size() ? pieces[index] : CString();
}

// The menu's title: the display name with its position, the employee code where
// the record has one, and "****" for a user whose information is not public.
CString UserMenuTitle(const CString& userId, const CString& displayName, const CStringArray& record) {
  CString title = Text("ST_TREE_MENU_TITLE", u"[NAME]");
  const CString code = PieceAt(record, 9);
  if (record.size() >= 10 && !code.isEmpty()) {
    title.replace(QStringLiteral("[EMPCODE]"), code);
  } else {
    title.remove(QStringLiteral("([EMPCODE])"));
  }
  const CStringArray shown = Pieces(displayName);
  if (ServerDatabaseStore().GetUserInfoPublic(userId) == 0 && shown.size() >= 2 && !shown[1].isEmpty()) {
    return shown[0] + QStringLiteral(" ****");
  }
  title.replace(QStringLiteral("[NAME]"), FormatPositionField(displayName, QStringLiteral(" ")));
  return title;
}

}  // namespace

// ---- opening ----

CPoint TreeMenuSteps::MenuPoint(LPARAM point) {
  POINT at{};
  if (point == 0) {
    GetCursorPos(&at);
    return CPoint(at.x, at.y);
  }
  at.x = static_cast<short>(point & 0xFFFF);
  at.y = static_cast<short>((point >> 16) & 0xFFFF);
  CWnd* view = tree_.GetScrollView();
  (view != nullptr ? view : static_cast<CWnd*>(&tree_))->ClientToScreen(&at);
  return CPoint(at.x, at.y);
}

UINT TreeMenuSteps::TrackTreeMenu(CMenu* menu, CPoint at, const CString& title) {
  return TrackSkinnedPopupMenu(menu, &tree_, at.x, at.y, -1, title, CString(), 15, 1);
}

void TreeMenuSteps::SelectRowForMenu(int row) {
  if (tree_.GetSelectedRows().size() < 2 || !tree_.IsRowSelected(row)) {
    tree_.SelectRow(row);
    tree_.RequestRedraw(FALSE);
  }
  menuState_.row = row;
}

LRESULT TreeMenuSteps::OnTreeMenu(WPARAM wParam, LPARAM lParam) {
  if (tree_.ShowStatusMenu() == 1) return 0;
  const int row = static_cast<int>(wParam);
  if (row < 0 || row >= tree_.GetRowCount()) return 0;
  const CPoint at = MenuPoint(lParam);
  SelectRowForMenu(row);
  if (tree_.IsRoomRow(row)) {
    menuState_.menuName = QStringLiteral("FAVORITE");
  } else if (tree_.IsGroupRow(row)) {
    menuState_.menuName = tree_.GetStrategy()->GetMenuName(true);
  } else {
    const CString groupId = tree_.GetItemText(row, kCellParent);
    const Part* group = tree_.FindGroup(groupId);
    tree_.ShowUserMenu(tree_.GetItemText(row, kCellId), groupId, tree_.GetItemText(row, kCellName),
                 group != nullptr && !group->code.isEmpty() ? group->code : QStringLiteral("6"), at.x, at.y, row);
    return 0;
  }
  if (ShowRuleMenu(row, false, CString(), CString())) return 0;
  CMenu menu;
  menu.CreatePopupMenu();
  if (selection_.groupMultiSelect && IsMixedGroupSelection()) {
    if (!BuildSelectionNoteMenu(&menu)) return 0;
    if (TrackTreeMenu(&menu, at, CString()) == treemenu::kNoteToAll) tree_.GroupCommands().RunSelectionNote();
    return 0;
  }
  if (tree_.IsRoomRow(row)) {
    BuildFavoriteRoomMenu(&menu, row);
    const UINT id = TrackTreeMenu(&menu, at, CString());
    if (id != 0) tree_.GroupCommands().RunRoomCommand(id, row);
    return 0;
  }
  const CString title = BuildGroupMenu(&menu, row);
  const UINT id = TrackTreeMenu(&menu, at, title);
  return id != 0 ? tree_.GroupCommands().RunGroupCommand(id, row) : 0;
}

LRESULT CUTreeView::OnSpaceMenu(WPARAM, LPARAM) {
  if (!lookups_.IsTreeKind(1)) return 0;
  CMenu menu;
  menu.CreatePopupMenu();
  BuildTreeMenu(&menu, SpaceMenuItems());
  RenameMenuCommand(&menu, treemenu::kAddTopGroup, Text("ST_BUDDY_ADD_TOP_GROUP", u"최상위 그룹 추가"));
  if (menuSteps_.TrackTreeMenu(&menu, CPoint(0, 0), CString()) != treemenu::kAddTopGroup) return 0;
  return groupCommands_.CreateGroupFromMenu(QStringLiteral("0"), true);
}

// ---- the rules of the text module ----

int CUTreeView::GetRClickMenuContext() { return lookups_.GetSelectionFlags(); }

BOOL CUTreeView::IsRClickMenuItemAllowed(const RClickMenu* rule, int context) {
  if (rule == nullptr) return FALSE;
  return IsRClickRuleAllowed(*rule, context, kComparedContextBits, GetRClickRows());
}

bool TreeMenuSteps::ShowRuleMenu(int row, bool userMenu, const CString& userId, const CString& name) {
  const RClickMenuList* rules = CResourceMgr::GetInstance().GetRClickMenu(menuState_.menuName);
  if (rules == nullptr || rules->empty()) return false;
  tree_.SetRClickMenuName(menuState_.menuName);
  CMenu menu;
  menu.CreatePopupMenu();
  RClickSubMenus subMenus;
  RClickCommandData data;
  CString title;
  if (!tree_.BuildRClickMenu(&menu, &subMenus, &data, &title)) return false;
  if (userMenu && Site(&SiteProfileValues::treePhoneMode) == 2) {
    CString label = Text("ST_CALL_PHONE_RCLICK_TEXT", u"전화 걸기");
    label.replace(QStringLiteral("<PHONE>"), PieceAt(Pieces(tree_.GetItemText(row, kCellName)), 3));
    RenameMenuCommand(&menu, treemenu::kOfficeCall, label);
    RenameMenuCommand(&menu, treemenu::kTransferOffice, label);
  }
  POINT at{};
  GetCursorPos(&at);
  const UINT id = TrackTreeMenu(&menu, CPoint(at.x, at.y), title);
  if (id == 0) return true;
  if (userMenu) {
    tree_.UserCommands().RunUserCommand(id, userId, name);
  } else if (tree_.IsRoomRow(row)) {
    tree_.GroupCommands().RunRoomCommand(id, row);
  } else {
    tree_.GroupCommands().RunGroupCommand(id, row);
  }
  return true;
}

// ---- a selection with groups ----

bool TreeMenuSteps::BuildSelectionNoteMenu(CMenu* menu) {
  if (!Granted(MAIN_FUNCTION_MESSAGE)) return false;
  menu->AppendMenu(MF_STRING, treemenu::kNoteToAll, QStringLiteral(u"전체 쪽지 전송"));
  return true;
}

// ---- favourite rooms ----

// ---- groups ----

// ---- users ----

void CUTreeView::ShowUserMenu(const CString& userId, const CString& groupId, const CString& name,
                              const CString& groupKind, int x, int y, int row) {
  menuState_.menuName = strategy_->GetMenuName(false);
  menuState_.row = row;
  if (menuSteps_.ShowRuleMenu(row, true, userId, name)) return;
  // A menu of the companion user list (no tree row) acts on the list's picks as they are.
  const bool fromList = row < 0;
  const bool keepSelection =
      fromList || (GetSelectedRows().size() >= 2 && IsRowSelected(row) && selection_.userIds().contains(userId));
  if (!keepSelection) {
    if (FindUsers(userId, nullptr) == nullptr) return;
    if (CWnd* parent = GetParent()) {
      const User* user = FindUsers(userId, nullptr, groupId);
      const CString text = userId + QLatin1Char('\t') + (user != nullptr ? user->info : name);
      qv::PostOwned(parent->GetSafeHwnd(), UM_TREE_GROUP_CLICKED, std::make_unique<CString>(text),
                    reinterpret_cast<LPARAM>(this));
    }
    SelectRow(row);
  }
  CMenu menu;
  menu.CreatePopupMenu();
  const CString title = menuSteps_.BuildUserMenu(&menu, userId, name, groupId, groupKind);
  const UINT id = menuSteps_.TrackTreeMenu(&menu, CPoint(x, y), title);
  if (id != 0) userCommands_.RunUserCommand(id, userId, name);
}

CString TreeMenuSteps::BuildUserMenu(CMenu* menu, const CString& userId, const CString& name, const CString& groupId,
                                  const CString& groupKind) {
  using namespace treemenu;
  const bool buddyList = !tree_.Lookups().IsTreeKind(2 | 4 | 8);
  BuildTreeMenu(menu, UserMenuItems(buddyList));
  const CString me = GetMyUserId();
  const int selected = static_cast<int>(selection_.userIds().size());
  const CString first = selection_.userIds().isEmpty() ? userId : selection_.userIds().front();
  const bool firstIsMe = IsSameUserId(first, me);

  RenameMenuCommand(menu, kUserVideo, Text("ST_USER_VIDEO", u"화상대화 신청"));
  RenameMenuCommand(menu, kSortByName, Text("ST_USER_SORT_METHOD_ASCENDING", u"가나다순 정렬"));
  if (buddyList) {
    RenameMenuCommand(menu, kAddBuddy, Text("ST_ADD_BUDDYLIST", u"내목록 추가"));
    RenameMenuCommand(menu, kRemoveBuddy, Text("ST_REMOVE_BUDDYLIST", u"내목록 제거"));
  }
  if (TreeIni("USE_CUSTOM_TREE_SORTING", "Y") == QLatin1String("N")) {
    const int sort = MenuPositionOf(menu, kSortMenu);
    if (sort >= 0) {
      DeleteAt(menu, sort + 1);
      DeleteAt(menu, sort);
    }
  }
  if (TreeIni("USE_CUSTOM_TREE_VIEW", "N") == QLatin1String("Y")) ReplaceDisplayModeMenu(menu);

  const User* firstUser = tree_.FindUsers(first, nullptr);
  const CStringArray record = Pieces(firstUser != nullptr ? firstUser->info : name);
  const CString email = record.size() >= 5 ? record[4] : CString();
  const CString office = record.size() >= 5 ? record[3] : CString();

  if (Setting("CLIENT", "USE_MAIL_MENU", "N") == QLatin1String("Y")) {
    const int sms = MenuPositionOf(menu, QStringLiteral(u"문자(SMS) 보내기"));
    CString mail = Text("ST_SEND_MAIL", u"메일전송");
    mail.replace(QStringLiteral("<EMAIL>"), email);
    InsertMenuSeparator(menu, sms);
    InsertMenuCommand(menu, sms >= 0 ? sms + 1 : -1, kMail, mail);
  }
  if (Config("SMS_SUPPORT") != QLatin1String("Y")) {
    DeleteMenuCommand(menu, kUserSms);
  } else if (Config("SMS_SELECT_TYPE") == QLatin1String("SINGLE") && selected >= 2) {
    Disable(menu, kUserSms);
  }

  const int phoneMode = Site(&SiteProfileValues::treePhoneMode);
  const bool integratedPhone = (phoneMode & 0x2) != 0 && Site(&SiteProfileValues::treePhoneService) != 0;
  const int remote = MenuPositionOf(menu, kRemoteControlText);
  if (integratedPhone) {
    if (Config("USE_UC_MOBILE") != QLatin1String("Y")) {
      for (int n = 0; n < 3; ++n) DeleteAt(menu, remote + 1);
      const int details = MenuPositionOf(menu, QStringLiteral(u"정보보기"));
      CString call = Text("ST_CALL_PHONE", u"전화 걸기");
      call.replace(QStringLiteral("<PHONE>"), office);
      int at = details;
      InsertMenuCommand(menu, at++, kOfficeCall, call);
      if (Setting("CLIENT", "USE_TRANSFER", "Y") == QLatin1String("Y")) {
        InsertMenuCommand(menu, at++, kTransferOffice, kTransferMenu);
      }
      InsertMenuSeparator(menu, at);
    } else if (const CString label = Config("PHONELABEL"); !label.isEmpty()) {
      RenameMenuCommand(menu, kOfficeCall, label);
      RenameMenuCommand(menu, kTransferOffice, label);
    }
    if (Setting("CLIENT", "USE_TRANSFER", "Y") != QLatin1String("Y")) DeleteByText(menu, kTransferMenu);
  } else {
    for (int n = 0; n < 3; ++n) DeleteAt(menu, remote + 1);
  }

  if (ClientIni("USE_BLOCK_MENU", "[H]N") == QLatin1String("N")) {
    const int sort = MenuPositionOf(menu, kSortMenu);
    DeleteMenuCommand(menu, kBlockNote);
    DeleteMenuCommand(menu, kBlockChat);
    if (sort >= 0) DeleteAt(menu, sort + 1);
  }

  if (selected <= 1) {
    const bool fixedGroup = groupId == QLatin1String("-3") || IsRootGroupId(groupId) ||
                            !tree_.GetRootGroupId(groupId).isEmpty() || groupKind == QLatin1String("7") ||
                            groupKind == QLatin1String("8");
    if (fixedGroup) DeleteMenuCommand(menu, kRemoveBuddy);
    if (Config("USE_CRATEVIEW") == QLatin1String("Y")) {
      menu->AppendMenu(MF_SEPARATOR);
      menu->AppendMenu(MF_STRING, kCrateview, QStringLiteral(u"Crateview 바로가기"));
    }
    if (ServerDatabaseStore().IsBlockedUser(QStringLiteral("M"), first)) {
      RenameMenuCommand(menu, kBlockNote, QStringLiteral(u"쪽지 차단 해제"));
    }
    if (ServerDatabaseStore().IsBlockedUser(QStringLiteral("T"), first)) {
      RenameMenuCommand(menu, kBlockChat, QStringLiteral(u"대화 차단 해제"));
    }
    if (Site(&SiteProfileValues::treeOwnInfoEdit) != 0 && firstIsMe) {
      RenameMenuCommand(menu, kDetails, Text("ST_MOD_USER_INFO", u"내 정보 변경"));
    }
  }
  if (Site(&SiteProfileValues::treeByNameSort) == 0 || tree_.Lookups().IsTreeKind(1)) DeleteMenuCommand(menu, kSortByName);

  if (ReadInstalledClientIni("CLIENT", "USE_REMOTE", CString()) == QLatin1String("N")) {
    DeleteMenuCommand(menu, kRemoteControl);
    DeleteMenuCommand(menu, kRemoteSupport);
  } else {
    if ((Site(&SiteProfileValues::treeRemoteSupport) & 0x1) == 0) DeleteMenuCommand(menu, kRemoteSupport);
    const User* own = tree_.FindUsers(me, nullptr);
    const CString managers = Config("REMOTE_MANAGER_LIST");
    const std::optional<User> ownRecord = ServerDatabaseStore().Directory().CopyUser(me);
    const CString ownText = own != nullptr ? own->info : ownRecord ? ownRecord->info : CString();
    if (CheckAppendMark(ownText) || (!managers.isEmpty() && !ServerDatabaseStore().IsMyIdInList(managers))) {
      DeleteMenuCommand(menu, kRemoteControl);
      DeleteMenuCommand(menu, kRemoteSupport);
    }
  }
  if (Setting("CLIENT", "USE_VIDEO", "N") == QLatin1String("N")) DeleteMenuCommand(menu, kUserVideo);
  menu->CheckMenuItem(static_cast<UINT>(tree_.GetUserShowType()), MF_BYCOMMAND | MF_CHECKED);

  if (selected >= 2) {
    for (UINT id : {kRemoteControl, kRemoteSupport, kOfficeCall, kMobileCall, kTransferOffice, kTransferMobile}) {
      Disable(menu, id);
    }
    if (Setting("SMS", "SMS_TYPE", "WEB") == QLatin1String("SITE66")) DeleteMenuCommand(menu, kUserSms);
  }

  if ((phoneMode & 0x2) != 0 && Site(&SiteProfileValues::treePhoneStateRuleOff) == 0) {
    const std::optional<User> own = ServerDatabaseStore().Directory().CopyUser(me);
    const std::optional<User> other = ServerDatabaseStore().Directory().CopyUser(first);
    if (own && other) {
      const bool officeAnyway = Config("USE_CALL_PHONE_WITHOUT_CONDITIONS") == QLatin1String("Y");
      const CString ownState = own->phoneStatus;
      const CString otherState = other->phoneStatus;
      const bool engaged = ownState == QLatin1String("0") || ownState == QLatin1String("2") ||
                           otherState == QLatin1String("3") || otherState == QLatin1String("2") ||
                           (ownState != QLatin1String("3") && PieceAt(Pieces(other->info), 3).isEmpty());
      if (engaged) {
        if (!officeAnyway) Disable(menu, kOfficeCall);
        for (UINT id : {kMobileCall, kTransferOffice, kTransferMobile}) Disable(menu, id);
      } else if (ownState == QLatin1String("3")) {
        if (!officeAnyway) Disable(menu, kOfficeCall);
        Disable(menu, kMobileCall);
      } else {
        Disable(menu, kTransferOffice);
        Disable(menu, kTransferMobile);
      }
    }
  }
  if (firstIsMe) {
    for (UINT id : {kBlockNote, kBlockChat, kOfficeCall, kMobileCall, kTransferOffice, kTransferMobile}) {
      Disable(menu, id);
    }
  }
  Check(menu, SortCommandOfMode(tree_.GetOnlineTopMode()));
  if (selected <= 1 && firstIsMe) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kOwnProfile, QStringLiteral(u"내 프로필 설정"));
  }
  const CString title = UserMenuTitle(first, name, record);
  if (selected <= 1) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kChatRoomsWithUser,
                     Text("ST_USER_MENU_TALK_LIST", u"해당 사용자와의 대화창 목록 보기"));
    menu->AppendMenu(MF_STRING, kNotesFromUser,
                     Text("ST_USER_MENU_MESSAGE_LIST", u"해당 사용자로부터의 수신 쪽지 목록 보기"));
  }
  if (integratedPhone && Config("USE_DIVERTCALL") == QLatin1String("N")) DeleteByText(menu, kTransferMenu);
  if (!Granted(MAIN_FUNCTION_CHAT)) {
    DeleteMenuCommand(menu, kChat);
    DeleteMenuCommand(menu, kChatRoomsWithUser);
  }
  if (!Granted(MAIN_FUNCTION_MESSAGE)) {
    DeleteMenuCommand(menu, kNote);
    DeleteMenuCommand(menu, kNotesFromUser);
  }
  if (!Granted(MAIN_FUNCTION_USER)) {
    const CString addText = menu->GetMenuString(kAddBuddy, MF_BYCOMMAND);
    const int add = addText.isEmpty() ? -1 : MenuPositionOf(menu, addText);
    if (add >= 0) DeleteAt(menu, add + 1);
    DeleteMenuCommand(menu, kAddBuddy);
  }
  if (Granted(MAIN_FUNCTION_VIDEO)) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kVideoConference, QStringLiteral(u"영상회의"));
    menu->AppendMenu(MF_STRING, kAudioConference, QStringLiteral(u"음성회의"));
  }
  if (selected <= 1 && IsUserRecordField23Zero(first)) Disable(menu, kChat);
  return title;
}

CString TreeMenuSteps::BuildGroupMenu(CMenu* menu, int row) {
  PrepareGroupMenu(menu, row);
  if (Config("SMS_SUPPORT") != QLatin1String("Y")) DeleteMenuCommand(menu, treemenu::kGroupSms);
  menu->CheckMenuItem(static_cast<UINT>(tree_.GetUserShowType()), MF_BYCOMMAND | MF_CHECKED);
  Check(menu, SortCommandOfMode(tree_.GetOnlineTopMode()));
  const Part* group = tree_.FindGroup(tree_.GetItemText(row, kCellId));
  menuState_.groupLinks = {};
  if (group != nullptr) {
    const CString keys[treemenu::kGroupLinks] = {group->lineText5, group->lineText6, group->lineText7};
    bool separated = false;
    for (int at = 0; at < treemenu::kGroupLinks; ++at) {
      if (keys[at].isEmpty()) continue;
      if (!separated) {
        menu->AppendMenu(MF_SEPARATOR);
        separated = true;
      }
      const CString value = Config(keys[at].toUtf8().constData());
      if (!value.contains(QStringLiteral("!!"))) continue;
      const CStringArray parts = value.split(QStringLiteral("!!"));
      TreeGroupLink& link = menuState_.groupLinks[static_cast<size_t>(at)];
      link = {PieceAt(parts, 0), PieceAt(parts, 1), PieceAt(parts, 2)};
      menu->AppendMenu(MF_STRING, treemenu::kGroupLinkFirst + static_cast<UINT>(at), link.text);
    }
  }
  if (!Granted(MAIN_FUNCTION_CHAT)) DeleteMenuCommand(menu, treemenu::kChatWithAll);
  if (!Granted(MAIN_FUNCTION_MESSAGE)) DeleteMenuCommand(menu, treemenu::kNoteToAll);
  return tree_.GetItemText(row, kCellName);
}

void TreeMenuSteps::BuildFavoriteRoomMenu(CMenu* menu, int row) {
  BuildTreeMenu(menu, RoomMenuItems());
  const CString roomId = tree_.GetItemText(row, kCellId);
  const CString notify = ServerDatabaseStore().GetRoomInfoField(roomId, QStringLiteral("cNotify"));
  Check(menu, notify.isEmpty() || notify == QLatin1String("Y") ? treemenu::kNotifyOn : treemenu::kNotifyOff);
  if (ServerDatabaseStore().GetRoomFavorite(roomId)) {
    RenameMenuCommand(menu, treemenu::kFavouriteRoom, QStringLiteral(u"즐겨찾기 해제"));
  }
  // Export and delete have no action from a tree: they are not offered.
  for (UINT id : {treemenu::kPinRoom, treemenu::kExportRoom, treemenu::kDeleteRoom}) DeleteMenuCommand(menu, id);
}

bool TreeMenuSteps::IsMixedGroupSelection() const {
  return selection_.MixesGroups();
}

void TreeMenuSteps::PrepareGroupMenu(CMenu* menu, int row) {
  BuildTreeMenu(menu, PartMenuItems());
  RenameMenuCommand(menu, treemenu::kAddTopGroup,
                    GETSINGLE(CResourceMgr).GetString("ST_BUDDY_ADD_TOP_GROUP", "최상위 그룹 추가"));
  RenameMenuCommand(menu, treemenu::kSortByName,
                    GETSINGLE(CResourceMgr).GetString("ST_USER_SORT_METHOD_ASCENDING", "가나다순 정렬"));
  if (ServerDatabaseStore().GetConfigValue("USE_TRANSFER_GROUP") == QLatin1String("N")) {
    DeleteMenuCommand(menu, treemenu::kTransferGroup);
  }
  if (ReadIniCached("TREE", "USE_CUSTOM_TREE_SORTING", "Client.ini", "Y") == QLatin1String("N")) {
    const int sort = MenuPositionOf(menu, QStringLiteral("사용자 정렬 방식"));
    if (sort >= 0) menu->DeleteMenu(static_cast<UINT>(sort), MF_BYPOSITION);
  }
  if (ReadIniCached("TREE", "USE_CUSTOM_TREE_VIEW", "Client.ini", "N") == QLatin1String("Y")) {
    ReplaceDisplayModeMenu(menu);
  }
  if (qv::SiteProfile().Get(&SiteProfileValues::buddySubGroups) == 0) DeleteMenuCommand(menu, treemenu::kAddSubGroup);
  // The buddy list never sorts by name; the other trees do where the site offers it.
  if (qv::SiteProfile().Get(&SiteProfileValues::treeByNameSort) == 0 || tree_.Lookups().IsTreeKind(1)) {
    DeleteMenuCommand(menu, treemenu::kSortByName);
  }
  const CString id = row >= 0 && row < tree_.GetRowCount() ? tree_.GetItemText(row, kCellId) : CString();
  const CString kind = row >= 0 && row < tree_.GetRowCount() ? tree_.GetItemText(row, kCellKind) : CString();
  tree_.GetStrategy()->CustomizeGroupMenu(menu, id, kind);
}
