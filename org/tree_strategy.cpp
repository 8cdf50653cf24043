/*
 * Gives each kind of tree its own behaviour: it tailors a group's context menu, works out the
 * flags of a selection, counts a group's users and turns a note, chat, mail or SMS to groups into
 * requests. MakeTreeStrategy picks the class from the kind text, and the tree then works through
 * the base class. Requests leave as a message posted to the tree's parent, as a call on
 * CProcessor, through the tree itself or through the web openers. The menu steps depend on their
 * order, because items are found by text or placed by position, and earlier insertions and
 * deletions shift both.
 */
#include "org/tree_strategy.h"

#include "common/id_list.h"
#include "common/text_resources.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "net/mail_sms_web.h"
#include "net/processor.h"
#include "org/tree_menu_builder.h"
#include "org/tree_view.h"
#include "net/server_database_commands.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

// These texts are also search keys: MenuPositionOf and RemoveSeparatorAbove find menu items by
// them, so they have to stay equal to the texts the menus carry.
const CString kSmsText = QStringLiteral("단체 문자(SMS) 보내기");
const CString kNoteToAllText = QStringLiteral("전체 쪽지 전송");
const CString kDeleteGroupText = QStringLiteral("선택 그룹 삭제");
const CString kTransferText = QStringLiteral("내목록 전달");
const CString kWithSub = QStringLiteral("하위조직 포함");
const CString kWithoutSub = QStringLiteral("하위조직 미포함");

// Reads the server database's configuration, whereas ClientSetting reads Client.ini. There is no
// fallback to pass here.
CString UserSetting(const char* key) { return ServerDatabaseStore().GetConfigValue(key); }

CString ClientSetting(const char* section, const char* key, const char* fallback) {
  return ReadIniCached(section, key, "Client.ini", fallback);
}

// The SITE11 "by position" note item at position 3; returns the next insertion point.
int InsertNoteByPosition(CMenu* menu) {
  // Other editions get no item, so the next insertion point stays 3; after the SITE11 item it is
  // 4.
  if (!IsSite11Edition()) return 3;
  InsertMenuCommand(menu, 3, treemenu::kNoteByPosition, QStringLiteral("직위별 쪽지 전송"));
  return 4;
}

void InsertGroupChatPopup(CMenu* menu, int position) {
  if (!IsSite("SITE13")) return;
  InsertMenuPopup(menu, position, QStringLiteral("그룹 대화"), treemenu::kWithSubGroupsA, kWithSub,
                  treemenu::kWithoutSubGroupsA, kWithoutSub);
}

// Has to run before the delete and transfer items are removed, since each separator is located by
// the text of the item below it.
void RemoveEditSeparators(CMenu* menu) {
  RemoveSeparatorAbove(menu, kDeleteGroupText);
  RemoveSeparatorAbove(menu, kTransferText);
}

// The server's folders keep neither notes, chats nor SMS.
void TrimReservedGroup(CMenu* menu, bool withVideo) {
  // The separators go first, while the items that locate them are still in the menu.
  RemoveSeparatorAbove(menu, kSmsText);
  RemoveSeparatorAbove(menu, kNoteToAllText);
  for (UINT id : {treemenu::kChatWithAll, treemenu::kNoteToAll, treemenu::kGroupSms}) DeleteMenuCommand(menu, id);
  if (withVideo) DeleteMenuCommand(menu, treemenu::kVideoChat);
}

void DeleteCommands(CMenu* menu, std::initializer_list<UINT> ids) {
  for (UINT id : ids) DeleteMenuCommand(menu, id);
}

// The SMS item becomes a pop-up "with / without sub-groups" at its place.
void ReplaceSmsWithPopup(CMenu* menu) {
  // The position is read before the deletion; afterwards the text could no longer be found and the
  // pop-up would lose its place.
  const int position = MenuPositionOf(menu, kSmsText);
  DeleteMenuCommand(menu, treemenu::kGroupSms);
  InsertMenuPopup(menu, position, kSmsText, treemenu::kWithSubGroupsB, kWithSub, treemenu::kWithoutSubGroupsB,
                  kWithoutSub);
}

void DropSms(CMenu* menu) {
  RemoveSeparatorAbove(menu, kSmsText);
  DeleteMenuCommand(menu, treemenu::kGroupSms);
}

// The depth of the chart down to which only the listed users may send a note to a
// whole department (0: no limit).
int RestrictedNoteDepth() {
  // The two sites have fixed depths that win over Client.ini. Elsewhere a missing or non-numeric
  // setting becomes 0 through toInt, which means no limit.
  if (IsSite("SITE23")) return 1;
  if (IsSite("SITE31")) return 2;
  return ClientSetting("TREE", "PART_MSG_ENABLE_DEPT", "").toInt();
}

CString JoinIds(const CStringArray& ids) { return ids.join(QLatin1Char(',')); }

// Empty parts are skipped, so "a,,b" gives two ids and an empty text gives an empty list.
CStringArray SplitIds(const CString& text) {
  CStringArray ids;
  for (const QString& id : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) ids.push_back(id);
  return ids;
}

// The mail to a buddy group uses this separator too, not only the SMS.
CString SmsSeparator() { return ClientSetting("SMS", "SMS_SEPARATOR", ","); }

}  // namespace

// ---- shared ----

int CTreeViewStrategy::SelectionFlagsWith(int groupBit) const {
  // Bits: 0x1 exactly one record, 0x2 the signed-in user is among them, 0x4 he is not, 0x8 a user
  // is selected, groupBit a group is selected. One other user alone gives 0x1 + 0x8 + 0x4 = 0xD;
  // an empty selection gives 0, without 0x4.
  const auto& records = tree_->GetSelectionRecords();
  if (records.empty()) return 0;
  int flags = records.size() == 1 ? 0x1 : 0;
  bool ownSelected = false;
  const CString own = GetMyUserId();
  for (const auto& item : records) {
    // The record's id is searched as a comma-separated list, so an id that holds several entries
    // matches when one of them is the signed-in user.
    if (ListContainsEntry(item->id, own, QLatin1Char(','), QLatin1Char('\\'))) {
      flags |= 0x2;
      ownSelected = true;
    }
    flags |= item->isUser ? 0x8 : groupBit;
  }
  if (!ownSelected) flags |= 0x4;
  return flags;
}

// Counts only the entries the tree holds directly under the group; sub-groups are left to the
// caller. With onlineOnly, status "0" is skipped and every other status counts.
int CTreeViewStrategy::CountGroupUsers(const CString& groupId, bool onlineOnly) const {
  int count = 0;
  for (const auto& user : tree_->GetUserArray()) {
    if (user->partId != groupId) continue;
    if (onlineOnly && user->status == QLatin1String("0")) continue;
    ++count;
  }
  return count;
}

// Without a parent nothing is posted and the caller is not told. The text is copied because the
// message is handled after this call has returned.
void CTreeViewStrategy::PostToParent(UINT message, const CString& text, LPARAM lParam) const {
  CWnd* parent = tree_->GetParent();
  if (parent == nullptr) return;
  qv::PostOwned(parent->GetSafeHwnd(), message, std::make_unique<CString>(text), lParam);
}

// ---- the organisation chart ----

CString CPartStrategy::GetViewName(const CString&) const { return QStringLiteral("조직도 트리"); }

void CPartStrategy::SpeakGroupName(const CString& name) const { qv::SpeakText(QStringLiteral("부서 : ") + name); }

CString CPartStrategy::GetMenuName(bool groupMenu) const {
  return groupMenu ? QStringLiteral("PART_GROUP_MENU") : QStringLiteral("PART_USER_MENU");
}

// The chart's groups cannot be edited from the tree, so all the editing commands go. What remains
// depends on the site, the note depth, the reserved ids and the SMS setting.
void CPartStrategy::CustomizeGroupMenu(CMenu* menu, const CString& groupId, const CString&) const {
  if (IsSite("SITE24") || IsSite("SITE25")) DeleteMenuCommand(menu, treemenu::kNoteToAll);
  const int depth = RestrictedNoteDepth();
  if (depth > 0) {
    const int level = tree_->Lookups().GetRowLevel(groupId);
    const bool listed = ListContainsEntry(UserSetting("ADMIN_SEND_DEPT_USERS"), GetMyUserId(), QLatin1Char(','),
                                          QLatin1Char('\\'));
    // With a depth of 2, levels 0 and 1 are greyed and level 2 is not. A negative level leaves the
    // item alone, and so does a user on the ADMIN_SEND_DEPT_USERS list.
    if (level >= 0 && level < depth && !listed) menu->EnableMenuItem(treemenu::kNoteToAll, MF_BYCOMMAND | MF_GRAYED);
  }
  RemoveEditSeparators(menu);
  const int insertAt = InsertNoteByPosition(menu);
  DeleteCommands(menu, {treemenu::kChatWithAll, treemenu::kVideoChat});
  // The pop-up goes to position 4 when the by-position note took 3, and to 3 otherwise.
  InsertGroupChatPopup(menu, insertAt);
  DeleteCommands(menu, {treemenu::kAddTopGroup, treemenu::kDeleteGroup, treemenu::kAddSubGroup,
                        treemenu::kRenameGroup, treemenu::kTransferGroup});
  if (IsReservedGroupId(groupId)) TrimReservedGroup(menu, true);
  if (UserSetting("USE_PART_SMS") == QLatin1String("Y")) {
    ReplaceSmsWithPopup(menu);
  } else {
    DropSms(menu);
  }
}

// Only asks the parent window to load the children; RequestGroupFromServer is the direct way, with
// the window passed along to CProcessor.
void CPartStrategy::RequestGroupMembers(const CString& groupId) const {
  PostToParent(UM_LOAD_SUB_ORGANIZATION, groupId, 0);
}

void CPartStrategy::RequestGroupFromServer(const CString& groupId, HWND window, const CString&) const {
  CProcessor::GetInstance().RequestSubOrganization(groupId, window);
}

// The flags travel as the message's lParam. The kind word is not used for the chart, whose message
// carries the ids alone.
void CPartStrategy::PostGroupAction(const CString& groupIds, int flags, const CString&) const {
  PostToParent(UM_GROUP_MEMBERS_CHAT, groupIds, flags);
}

void CPartStrategy::SendNoteToGroups(const CStringArray& ids, const CStringArray& names) const {
  tree_->Notes().OpenNoteToItems(ids, names, CStringArray(), 0);
}

// The groups are sent as keys, not as a list of their users; withSubParts says whether the
// sub-groups are meant too.
void CPartStrategy::AddGroupRecipients(OPEN_MESSAGE_PARAM& request, const CString& ids, const CString& names,
                                       bool includeSubGroups) const {
  request.groupKey = ids;
  request.groupName = names;
  request.withSubParts = includeSubGroups ? 1 : 0;
}

// Marks each id in place and leaves the names alone: "100" becomes "{GROUP}100" with sub-groups
// and "{GROUP_EXCLUDE}100" without.
void CPartStrategy::ExpandGroupRecipients(CStringArray& ids, CStringArray&, bool includeSubGroups) const {
  const CString prefix = includeSubGroups ? QStringLiteral("{GROUP}") : QStringLiteral("{GROUP_EXCLUDE}");
  for (CString& id : ids) id = prefix + id;
}

void CPartStrategy::StartGroupConversation(const CStringArray& ids) const {
  tree_->StartGroupAction(JoinIds(ids), CString(), QStringLiteral("CHAT"));
}

void CPartStrategy::SendMailToGroup(const CString& groupId) const {
  tree_->StartGroupsAction(groupId, CString(), QStringLiteral("MAIL"));
}

// Sends the group's id, not its users' ids, and lets the key say how to read it. The virtual
// prefix gives derived kinds their own keys, such as "AGENCY_GROUP_INCLUDE_SUBGROUP".
void CPartStrategy::SendSmsToGroup(const CString& groupId, bool includeSubGroups) const {
  const CString key = CString::fromLatin1(SmsKeyPrefix()) +
                      (includeSubGroups ? QStringLiteral("GROUP_INCLUDE_SUBGROUP") : QStringLiteral("GROUP_EXCLUDE_SUBGROUP"));
  OpenSmsWeb(CStringArray{groupId}, SmsSeparator(), key);
}

// ---- the own buddy list ----

CString CGroupStrategy::GetViewName(const CString&) const { return QStringLiteral("내목록 트리"); }

void CGroupStrategy::SpeakGroupName(const CString& name) const { qv::SpeakText(QStringLiteral("그룹 : ") + name); }

CString CGroupStrategy::GetMenuName(bool groupMenu) const {
  return groupMenu ? QStringLiteral("GROUP_GROUP_MENU") : QStringLiteral("GROUP_USER_MENU");
}

// The by-position note item goes in as 40000: 40001 is the first custom group link's.
void CGroupStrategy::CustomizeGroupMenu(CMenu* menu, const CString& groupId, const CString& groupKind) const {
  RenameMenuCommand(menu, treemenu::kVideoChat, GETSINGLE(CResourceMgr).GetString("ST_USER_VIDEO", "화상대화 신청"));
  // A missing setting reads as "N", so the video item goes unless Client.ini holds something else.
  if (ClientSetting("CLIENT", "USE_VIDEO", "N") == QLatin1String("N")) DeleteMenuCommand(menu, treemenu::kVideoChat);
  const Part* group = tree_->FindGroup(groupId);
  // The group may be unknown to the tree; the chain test below then gets an empty parent id.
  const CString parentId = group != nullptr ? group->parentId : CString();
  // Groups with these ids, or for which HasRootGroupChain holds, cannot be edited: they lose the
  // delete, add, rename and transfer commands below.
  const bool system = groupId == QLatin1String("1") || groupId == QLatin1String("-1") ||
                      groupId == QLatin1String("-3") || groupId == QLatin1String("9999") ||
                      tree_->HasRootGroupChain(groupId, parentId);
  if (system) {
    RemoveEditSeparators(menu);
    if (groupId != QLatin1String("-3") && groupId != QLatin1String("-1")) InsertNoteByPosition(menu);
    DeleteCommands(menu, {treemenu::kDeleteGroup, treemenu::kAddSubGroup, treemenu::kRenameGroup,
                          treemenu::kTransferGroup});
    if (IsReservedGroupId(groupId)) TrimReservedGroup(menu, true);
  } else if (groupId != QLatin1String("-2")) {
    if (groupKind != QLatin1String("7") && groupKind != QLatin1String("8")) {
      InsertNoteByPosition(menu);
      // Read after the note item went in, because an insertion above the rename item moves it down
      // by one. "Add user" takes the rename item's place and pushes it down.
      const int rename = MenuPositionOf(menu, QStringLiteral("그룹 이름 변경"));
      InsertMenuCommand(menu, rename, treemenu::kAddUser, QStringLiteral("사용자 추가"));
    } else {
      RemoveEditSeparators(menu);
      // Kinds 7 and 8 both lose the add, rename and transfer commands, but a group of kind 7 can
      // still be deleted.
      if (groupKind == QLatin1String("8")) DeleteMenuCommand(menu, treemenu::kDeleteGroup);
      DeleteCommands(menu, {treemenu::kAddSubGroup, treemenu::kRenameGroup, treemenu::kTransferGroup});
    }
  } else {
    // The higher position goes first: deleting item 8 first would move item 12 to 11. These
    // numbers are tied to the menu's layout at this point.
    menu->DeleteMenu(12, MF_BYPOSITION);
    menu->DeleteMenu(8, MF_BYPOSITION);
    DeleteCommands(menu, {treemenu::kDeleteGroup, treemenu::kAddSubGroup, treemenu::kRenameGroup});
  }
  // Leaving here also skips the group mail item, which is offered only along with the SMS.
  if (UserSetting("USE_GROUP_SMS") != QLatin1String("Y")) {
    DropSms(menu);
    return;
  }
  if (groupId == QLatin1String("-1") || groupId == QLatin1String("-3")) return;
  // Taken while the SMS item is still present, and used again for the mail item, which therefore
  // ends up directly above the SMS entry.
  const int position = MenuPositionOf(menu, kSmsText);
  if (IsSite("SITE23") || IsSite("SITE24")) {
    DeleteMenuCommand(menu, treemenu::kGroupSms);
    // These two sites get a plain item instead of the pop-up, with the sub-group choice already
    // made: SITE23 without them, SITE24 with them.
    InsertMenuCommand(menu, position, IsSite("SITE23") ? treemenu::kWithoutSubGroupsB : treemenu::kWithSubGroupsB,
                      kSmsText);
  } else {
    ReplaceSmsWithPopup(menu);
  }
  if (ClientSetting("CLIENT", "USE_AGENCY_GROUP_MAIL_MENU", "N") == QLatin1String("Y")) {
    InsertMenuCommand(menu, position, treemenu::kGroupMail, QStringLiteral("단체 메일 보내기"));
  }
}

// The list starts with the group itself and CollectSubGroups adds to it. A group of 3 users with
// sub-groups of 2 and 4 gives 9; a user entered in two of these groups is counted twice.
int CGroupStrategy::CountWithSubGroups(const CString& groupId, bool onlineOnly) const {
  CStringArray groups{groupId};
  tree_->CollectSubGroups(groupId, groups);
  int count = 0;
  for (const CString& id : groups) count += CountGroupUsers(id, onlineOnly);
  return count;
}

// SITE24 counts the sub-groups' users as well, here and in CountUsers, so that the two numbers
// cover the same groups.
int CGroupStrategy::CountOnlineUsers(const CString& groupId) const {
  return IsSite("SITE24") ? CountWithSubGroups(groupId, true) : CountGroupUsers(groupId, true);
}

int CGroupStrategy::CountUsers(const CString& groupId) const {
  return IsSite("SITE24") ? CountWithSubGroups(groupId, false) : CountGroupUsers(groupId, false);
}

void CGroupStrategy::RequestGroupMembers(const CString& groupId) const {
  PostToParent(UM_LOAD_SUB_ORGANIZATION, groupId, 0);
}

void CGroupStrategy::RequestGroupFromServer(const CString& groupId, HWND window, const CString&) const {
  CProcessor::GetInstance().RequestSubOrganization(groupId, window);
}

// Like the chart, the buddy list posts the ids without the kind word.
void CGroupStrategy::PostGroupAction(const CString& groupIds, int flags, const CString&) const {
  PostToParent(UM_GROUP_MEMBERS_CHAT, groupIds, flags);
}

void CGroupStrategy::SendNoteToGroups(const CStringArray& ids, const CStringArray& names) const {
  tree_->Notes().OpenNoteToItems(ids, names, CStringArray(), 0);
}

// SITE11 passes on the group keys, marked as own groups, and leaves includeSubGroups unused.
// Elsewhere the ids are split and each group's users are added to the request's recipients, so the
// group names are not needed.
void CGroupStrategy::AddGroupRecipients(OPEN_MESSAGE_PARAM& request, const CString& ids, const CString& names,
                                        bool includeSubGroups) const {
  if (IsSite11Edition()) {
    request.groupKey = ids;
    request.groupName = names;
    request.isMyGroup = 1;
    return;
  }
  for (const CString& id : SplitIds(ids)) {
    tree_->CollectGroupUsers(id, request.recipientIds, request.recipientNames, includeSubGroups);
  }
}

// SITE11 keeps the groups and only marks them, "5" becoming "{GROUP_MY}5". Elsewhere both arrays
// are replaced by the users' ids and names, so their length changes and groups without users leave
// nothing behind.
void CGroupStrategy::ExpandGroupRecipients(CStringArray& ids, CStringArray& names, bool includeSubGroups) const {
  if (IsSite11Edition()) {
    for (CString& id : ids) id = QStringLiteral("{GROUP_MY}") + id;
    return;
  }
  // Collected apart from ids, since the loop is still reading the group ids from it.
  CStringArray userIds, userNames;
  for (const CString& id : ids) tree_->CollectGroupUsers(id, userIds, userNames, includeSubGroups);
  ids = userIds;
  names = userNames;
}

void CGroupStrategy::StartGroupConversation(const CStringArray& ids) const {
  tree_->StartGroupAction(JoinIds(ids), CString(), QStringLiteral("CHAT"));
}

// CollectGroupUsers fills ids and names together; the names are dropped here.
CStringArray CGroupStrategy::GroupUserIds(const CString& groupId, bool withSubGroups) const {
  CStringArray ids, names;
  tree_->CollectGroupUsers(groupId, ids, names, withSubGroups);
  return ids;
}

// A mail goes to the sub-groups' users too; unlike the SMS it offers no choice.
void CGroupStrategy::SendMailToGroup(const CString& groupId) const {
  OpenMailWeb(GroupUserIds(groupId, true), SmsSeparator());
}

// The groups are resolved to user ids first, hence the key "USER" in place of the chart's group
// keys.
void CGroupStrategy::SendSmsToGroup(const CString& groupId, bool includeSubGroups) const {
  OpenSmsWeb(GroupUserIds(groupId, includeSubGroups), SmsSeparator(), QStringLiteral("USER"));
}

// ---- the agency groups ----

CString CAgencyGroupStrategy::GetMenuName(bool groupMenu) const {
  return groupMenu ? QStringLiteral("AGENCY_GROUP_MENU") : QStringLiteral("AGENCY_USER_MENU");
}

// Unlike the chart's menu this one always offers the SMS as a single item, and it swaps the note
// and chat items for commands of the agency kind.
void CAgencyGroupStrategy::CustomizeGroupMenuSteps(CMenu* menu, const CString& groupId, bool withInformation) const {
  RemoveEditSeparators(menu);
  const int insertAt = InsertNoteByPosition(menu);
  DeleteMenuCommand(menu, treemenu::kChatWithAll);
  InsertGroupChatPopup(menu, insertAt);
  DeleteMenuCommand(menu, treemenu::kAddTopGroup);
  RenameMenuCommand(menu, treemenu::kSortByName,
                    GETSINGLE(CResourceMgr).GetString("ST_USER_SORT_METHOD_ASCENDING", "가나다순 정렬"));
  DeleteCommands(menu, {treemenu::kDeleteGroup, treemenu::kAddSubGroup, treemenu::kRenameGroup,
                        treemenu::kTransferGroup, treemenu::kVideoChat});
  if (IsReservedGroupId(groupId)) TrimReservedGroup(menu, false);
  // Both positions in this method are read just before the steps that use them, since the steps in
  // between move the items.
  const int smsAt = MenuPositionOf(menu, kSmsText);
  DeleteMenuCommand(menu, treemenu::kGroupSms);
  InsertMenuCommand(menu, smsAt, IsSite("SITE23") ? treemenu::kWithoutSubGroupsB : treemenu::kWithSubGroupsB,
                    kSmsText);
  if (ClientSetting("CLIENT", "USE_AGENCY_GROUP_MAIL_MENU", "N") == QLatin1String("Y")) {
    InsertMenuCommand(menu, smsAt, treemenu::kGroupMail, QStringLiteral("단체 메일 보내기"));
  }
  const int noteAt = MenuPositionOf(menu, kNoteToAllText);
  // Each insertion at noteAt pushes the earlier ones down, so the items go in from bottom to top.
  // With noteAt 5 the end result is information at 5, separator at 6, note at 7 and chat at 8.
  InsertMenuCommand(menu, noteAt, treemenu::kWithoutSubGroupsA, QStringLiteral("전체 대화 시작"));
  InsertMenuCommand(menu, noteAt, treemenu::kGroupNote, kNoteToAllText);
  // Deleted by command id, because the new note item carries the same text and must stay.
  DeleteMenuCommand(menu, treemenu::kNoteToAll);
  if (!withInformation) return;
  InsertMenuSeparator(menu, noteAt);
  InsertMenuCommand(menu, noteAt, treemenu::kGroupInformation, QStringLiteral("부서그룹 정보"));
}

void CAgencyGroupStrategy::CustomizeGroupMenu(CMenu* menu, const CString& groupId, const CString&) const {
  CustomizeGroupMenuSteps(menu, groupId, true);
}

void CAgencyGroupStrategy::RequestGroupMembers(const CString& groupId) const {
  PostToParent(UM_LOAD_AGENCY_GROUP, groupId, 0);
}

void CAgencyGroupStrategy::RequestGroupFromServer(const CString& groupId, HWND window, const CString& extra) const {
  CProcessor::GetInstance().RequestAgencyGroup(groupId, window, extra);
}

// The parent gets one text, the kind word and the ids joined by "||": word W and id 12 give
// "W||12".
void CAgencyGroupStrategy::PostGroupAction(const CString& groupIds, int flags, const CString& kindWord) const {
  PostToParent(UM_AGENCY_GROUP_ACTION, kindWord + QStringLiteral("||") + groupIds, flags);
}

// Where the chart opens the note itself, this kind hands the joined ids to the tree as a "MESSAGE"
// action; the names are not used.
void CAgencyGroupStrategy::SendNoteToGroups(const CStringArray& ids, const CStringArray&) const {
  tree_->StartGroupsAction(JoinIds(ids), CString(), QStringLiteral("MESSAGE"));
}

void CAgencyGroupStrategy::StartGroupConversation(const CStringArray& ids) const {
  tree_->StartGroupAction(JoinIds(ids), CString(), QStringLiteral("MESSAGE"));
}

// ---- the common groups ----

CString CCommonGroupStrategy::GetMenuName(bool groupMenu) const {
  return groupMenu ? QStringLiteral("COMMON_GROUP_MENU") : QStringLiteral("COMMON_USER_MENU");
}

// The shared agency steps without the information item and its separator.
void CCommonGroupStrategy::CustomizeGroupMenu(CMenu* menu, const CString& groupId, const CString&) const {
  CustomizeGroupMenuSteps(menu, groupId, false);
}

void CCommonGroupStrategy::RequestGroupMembers(const CString& groupId) const {
  PostToParent(UM_LOAD_COMMON_GROUP, groupId, 0);
}

void CCommonGroupStrategy::RequestGroupFromServer(const CString& groupId, HWND window, const CString& extra) const {
  CProcessor::GetInstance().RequestCommonGroup(groupId, window, extra);
}

// The same text layout as the agency groups, under a message of its own.
void CCommonGroupStrategy::PostGroupAction(const CString& groupIds, int flags, const CString& kindWord) const {
  PostToParent(UM_COMMON_GROUP_ACTION, kindWord + QStringLiteral("||") + groupIds, flags);
}

void CCommonGroupStrategy::StartGroupConversation(const CStringArray& ids) const {
  tree_->StartGroupsAction(JoinIds(ids), CString(), QStringLiteral("MESSAGE"));
}

// The comparison is exact and case-sensitive, and a text that matches none of the three gives the
// chart's strategy instead of null. The caller owns the result.
std::unique_ptr<CTreeViewStrategy> MakeTreeStrategy(const CString& kind, CUTreeView* tree) {
  if (kind == QLatin1String("group")) return std::make_unique<CGroupStrategy>(tree);
  if (kind == QLatin1String("common_group")) return std::make_unique<CCommonGroupStrategy>(tree);
  if (kind == QLatin1String("agency_group")) return std::make_unique<CAgencyGroupStrategy>(tree);
  return std::make_unique<CPartStrategy>(tree);
}
