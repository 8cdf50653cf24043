// CUTreeView: the commands of the group menu, of a selection with groups, of the
// empty area and of a favourite room. Buddy groups are created, renamed and deleted
// on the server ("GroupAdd", "GroupMod", the confirmed "GroupDel") and at once in
// the cache and the rows; notes, chats, video meetings and SMS reach every user of
// a group; the custom links open their addresses, after their question when they
// have one.
#include <QVariant>

#include "common/alert_box.h"
#include "common/browser_open.h"
#include "common/chat_window_messages.h"
#include "common/talk_line_to_send.h"
#include "net/contact_checks.h"
#include "common/debug_log.h"
#include "common/group_name_asker.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/tree_menu_services.h"
#include "common/web_layer.h"
#include "common/web_link_values.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "net/messenger_targets.h"
#include "net/window_post.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "net/sms_sender.h"
#include "org/group_name_rules.h"
#include "org/tree_menu_items.h"
#include "org/tree_strategy.h"
#include "org/tree_group_commands.h"
#include "org/tree_view.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/store_messages.h"
#include "ui/web/browser_popup.h"

namespace {

// Going through a 32-bit signed value first makes the code sign-extend: where LRESULT has 64 bits
// it becomes 0xFFFFFFFF80004005, still negative, while a direct cast would give the positive
// 0x80004005.
constexpr LRESULT kNameRefused = static_cast<LRESULT>(static_cast<std::int32_t>(0x80004005));
// The kind of UM_ROOM_LIST_CHANGED for a changed favourite mark.
constexpr LPARAM kFavouriteChanged = 9;
// The parent id of a top-level group; it is compared with the groups' parent ids as text.
const CString kTop = QStringLiteral("0");

HWND MainWindow() { return CMessengerMgr::GetInstance().GetMainWnd(); }

// The empty test has to come first, since front() needs at least one character. " Team" counts as
// a blank start, "Team " does not.
bool BlankStart(const CString& name) { return name.isEmpty() || name.front().isSpace(); }

}  // namespace

// ---- dispatch ----

const std::vector<TreeGroupCommands::GroupCommandEntry>& TreeGroupCommands::GroupCommandTable() {
  using namespace treemenu;
  // Built on the first call and shared from then on. Run takes the first entry with a matching id,
  // so an id listed twice would only reach its first handler. Sort, display-type and custom-link
  // ids are handled in RunGroupCommand before the table is searched.
  static const std::vector<GroupCommandEntry> table = {
      {kNoteToAll, &TreeGroupCommands::GroupMenuNoteToAll},
      {kNoteWithoutSubGroups, &TreeGroupCommands::GroupMenuNoteWithoutSubGroups},
      {kChatWithAll, &TreeGroupCommands::GroupMenuChatWithAll},
      {kVideoChat, &TreeGroupCommands::GroupMenuVideoChat},
      {kGroupSms, &TreeGroupCommands::GroupMenuSms},
      {kDeleteGroup, &TreeGroupCommands::GroupMenuDelete},
      {kAddSubGroup, &TreeGroupCommands::GroupMenuAddSubGroup},
      {kAddTopGroup, &TreeGroupCommands::GroupMenuAddTopGroup},
      {kRenameGroup, &TreeGroupCommands::GroupMenuRename},
      {kTransferGroup, &TreeGroupCommands::GroupMenuTransfer},
      {kAddUser, &TreeGroupCommands::GroupMenuAddUser},
      {kNoteByPosition, &TreeGroupCommands::GroupMenuNoteByPosition},
      {kWithSubGroupsA, &TreeGroupCommands::GroupMenuChatWithSubGroups},
      {kGroupNote, &TreeGroupCommands::GroupMenuGroupNote},
      {kWithoutSubGroupsA, &TreeGroupCommands::GroupMenuChatWithoutSubGroups},
      {kGroupMailB, &TreeGroupCommands::GroupMenuGroupMail},
      {kWithSubGroupsB, &TreeGroupCommands::GroupMenuSmsWithSubGroups},
      {kWithoutSubGroupsB, &TreeGroupCommands::GroupMenuSmsWithoutSubGroups},
      {kStrategyNote, &TreeGroupCommands::GroupMenuKindsNote},
      {kGroupMail, &TreeGroupCommands::GroupMenuKindsMail},
      {kGroupInformation, &TreeGroupCommands::GroupMenuInformation},
      {kApprovalPage, &TreeGroupCommands::GroupMenuApprovalPage},
      {kAddLink, &TreeGroupCommands::GroupMenuAddLink},
  };
  return table;
}

// Walks the table and hands the handler's own result back. Most handlers return 0 as well, so a 0
// does not tell the caller whether the id was found.
LRESULT TreeGroupCommands::Run(UINT id, const GroupCommandTarget& group) {
  for (const GroupCommandEntry& entry : GroupCommandTable()) {
    if (entry.id == id) return (this->*entry.run)(group);
  }
  return 0;
}

LRESULT TreeGroupCommands::GroupMenuNoteToAll(const GroupCommandTarget& group) { return NoteToGroup(group, true); }

LRESULT TreeGroupCommands::GroupMenuNoteWithoutSubGroups(const GroupCommandTarget& group) {
  return NoteToGroup(group, false);
}

// The tree's strategy decides how the group is addressed and fills the note in; this method only
// looks at the outcome and either opens the note window or tells the user there is nobody to write
// to.
LRESULT TreeGroupCommands::NoteToGroup(const GroupCommandTarget& group, bool withSubGroups) {
  OPEN_MESSAGE_PARAM note = OPEN_MESSAGE_PARAM::Write();
  tree_.GetStrategy()->AddGroupRecipients(note, group.id, group.name, withSubGroups);
  // Either a list of recipients or a group key is enough to send. Testing the ids alone would turn
  // away a note that carries only a key.
  if (note.recipientIds.isEmpty() && note.groupKey.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"쪽지를 전송할 사용자가 없습니다."), tree_.GetSafeHwnd());
  } else {
    OpenNoteWindow(note);
  }
  return 0;
}

// A department of the organisation chart is passed over without a message; the empty group is
// reported by ChatWithGroup.
LRESULT TreeGroupCommands::GroupMenuChatWithAll(const GroupCommandTarget& group) {
  if (!group.chart) ChatWithGroup(group.id);
  return 0;
}

// An empty group needs no test here, because VideoWithUsers alerts the user before it touches the
// video page.
LRESULT TreeGroupCommands::GroupMenuVideoChat(const GroupCommandTarget& group) {
  if (group.chart) return 0;
  CStringArray ids, names;
  tree_.CollectGroupUsers(group.id, ids, names, false);
  tree_.MenuSteps().VideoWithUsers(ids, names);
  return 0;
}

LRESULT TreeGroupCommands::GroupMenuSms(const GroupCommandTarget& group) {
  // Only the value "CS" opens the SMS sender. With the default "WEB", or any other value, the
  // command ends silently.
  if (group.chart || ReadSetting("SMS", "SMS_TYPE", "Client.ini", "WEB") != QLatin1String("CS")) return 0;
  CStringArray ids, names;
  tree_.CollectGroupUsers(group.id, ids, names, true);
  CString pieces;
  // Every id is followed by a colon, the last one too: users a and b give "a:b:". An empty group
  // gives an empty string, and the sender still opens.
  for (const CString& user : ids) pieces += user + QLatin1Char(':');
  OpenSmsSender(pieces);
  return 0;
}

// Nothing is deleted here. The request goes along with the confirm box and comes back to the tree
// window, so it names the group by id and parent, which still hold when rows move while the box is
// open.
LRESULT TreeGroupCommands::GroupMenuDelete(const GroupCommandTarget& group) {
  const CStringArray request{QStringLiteral("DELETEGROUP"), group.id, tree_.GetItemText(group.row, kCellParent)};
  ShowConfirmBox(Text("ST_DELETE_SUB_USER_MESSAGE", u"선택된 그룹의 하위 사용자가 모두 삭제됩니다.\n삭제하시겠습니까?"),
                 tree_.MenuSteps().MenuOwnerWindow(), request, tree_.GetSafeHwnd(), CString(), CString());
  return 0;
}

// The menu's group becomes the parent of the new one, so its id also decides which names count as
// taken.
LRESULT TreeGroupCommands::GroupMenuAddSubGroup(const GroupCommandTarget& group) {
  return CreateGroupFromMenu(group.id, false);
}

LRESULT TreeGroupCommands::GroupMenuAddTopGroup(const GroupCommandTarget&) { return CreateGroupFromMenu(kTop, false); }

// The result is filled in by RenameGroupFromMenu, which works it out from the row's name before
// and after the question.
LRESULT TreeGroupCommands::GroupMenuRename(const GroupCommandTarget& group) {
  LRESULT result = 0;
  RenameGroupFromMenu(group.row, result);
  return result;
}

LRESULT TreeGroupCommands::GroupMenuTransfer(const GroupCommandTarget& group) {
  // The select-user window answers later, so the group is noted before it opens. GroupMenuAddUser
  // clears this id again, which keeps the two kinds of answer to the same tree apart.
  menuState_.transferGroupId = group.id;
  menuState_.transferGroupName = group.name;
  // The picked users come back keyed by the group (UM_SHARE_GROUP) to this tree.
  SELECT_USER_REQUEST request =
      SELECT_USER_REQUEST::Plain(QStringLiteral(u"내목록을 전송할 사용자 선택"), MainWindow(), tree_.GetSafeHwnd());
  request.answerKey = group.id;
  OpenSelectUserWindow(request);
  return 0;
}

LRESULT TreeGroupCommands::GroupMenuAddUser(const GroupCommandTarget& group) {
  // A transfer chosen earlier may have left its group here; without the reset, the users picked
  // now could be taken for the receivers of that transfer.
  menuState_.transferGroupId.clear();
  // The window is opened without a group, so the group that will receive the picked users is kept
  // here until the answer arrives.
  tree_.PendingTargets().userGroup = group.id;
  OpenSelectUserWindow(CString(), tree_.GetSafeHwnd(), tree_.GetSafeHwnd());
  return 0;
}

LRESULT TreeGroupCommands::GroupMenuNoteByPosition(const GroupCommandTarget& group) {
  // The buddy list's position note asks for the group's positions as a group. The
  // answer, like every later organisation reply, goes to the tree's page, which takes
  // them; asked with the tree itself, they would reach a window that takes none.
  tree_.RequestPartPositions(group.id, group.name, tree_.Lookups().IsTreeKind(1) ? QStringLiteral("group") : QStringLiteral("part"));
  return 0;
}

// StartGroupsAction and StartGroupAction differ by one letter: this command and the group note use
// the plural one, the chat without sub-groups and the group mail the singular one. The last
// argument names what is done with the users.
LRESULT TreeGroupCommands::GroupMenuChatWithSubGroups(const GroupCommandTarget& group) {
  tree_.StartGroupsAction(group.id, CString(), QStringLiteral("CHAT"));
  return 0;
}

LRESULT TreeGroupCommands::GroupMenuGroupNote(const GroupCommandTarget& group) {
  tree_.StartGroupsAction(group.id, CString(), QStringLiteral("MESSAGE"));
  return 0;
}

LRESULT TreeGroupCommands::GroupMenuChatWithoutSubGroups(const GroupCommandTarget& group) {
  tree_.StartGroupAction(group.id, CString(), QStringLiteral("CHAT"));
  return 0;
}

LRESULT TreeGroupCommands::GroupMenuGroupMail(const GroupCommandTarget& group) {
  tree_.StartGroupAction(group.id, CString(), QStringLiteral("MAIL"));
  return 0;
}

// This command and the next differ only in the flag, which tells the strategy whether the
// sub-groups' users are included.
LRESULT TreeGroupCommands::GroupMenuSmsWithSubGroups(const GroupCommandTarget& group) {
  tree_.GetStrategy()->SendSmsToGroup(group.id, true);
  return 0;
}

LRESULT TreeGroupCommands::GroupMenuSmsWithoutSubGroups(const GroupCommandTarget& group) {
  tree_.GetStrategy()->SendSmsToGroup(group.id, false);
  return 0;
}

// The single group is wrapped in lists of one, so it takes the same strategy call as a selection
// with groups in RunSelectionNote.
LRESULT TreeGroupCommands::GroupMenuKindsNote(const GroupCommandTarget& group) {
  tree_.GetStrategy()->SendNoteToGroups({group.id}, {group.name});
  return 0;
}

LRESULT TreeGroupCommands::GroupMenuKindsMail(const GroupCommandTarget& group) {
  tree_.GetStrategy()->SendMailToGroup(group.id);
  return 0;
}

LRESULT TreeGroupCommands::GroupMenuInformation(const GroupCommandTarget& group) {
  // A group the tree does not hold, or one without a tooltip, shows no box at all rather than an
  // empty one.
  if (const Part* found = tree_.FindGroup(group.id); found != nullptr && !found->tooltip.isEmpty()) {
    MessageBox(tree_.GetSafeHwnd(), QStringLiteral(u"생성 부서정보 : ") + found->tooltip, GetApplicationName(),
               MB_OK | MB_ICONINFORMATION);
  }
  return 0;
}

LRESULT TreeGroupCommands::GroupMenuApprovalPage(const GroupCommandTarget&) {
  OpenApprovalPage();
  return 0;
}

// The command's fields are separated by tabs: the command word, the user's own id, then the
// department's id.
LRESULT TreeGroupCommands::GroupMenuAddLink(const GroupCommandTarget& group) {
  CProcessor::GetInstance().Send("AddLink\t%s\t%s", GetMyUserId(), group.id);
  tree_.RequestRedraw(FALSE);
  return 0;
}

// ---- buddy groups ----

// ---- chats and meetings with a group ----

// ---- custom links ----

// ---- a selection with groups ----

// ---- favourite rooms ----

LRESULT TreeGroupCommands::RunGroupCommand(UINT id, int row) {
  using namespace treemenu;
  // A row outside the present rows ends the command before any cell is read.
  if (row < 0 || row >= tree_.GetRowCount()) return 0;
  // Id and name are copied out of the row once, so a handler keeps naming the same group even if
  // rows move while one of its dialogs is open. The row number itself has no such guarantee, which
  // is why later steps look the group up by id.
  const TreeGroupCommands::GroupCommandTarget group{row, tree_.GetItemText(row, kCellId), tree_.GetItemText(row, kCellName),
                                 tree_.GetTreeKind() == QLatin1String("part")};
  // A negative mode means the id is no sort command; 0 is a real mode, so the test must be >= 0
  // and not > 0.
  if (const int mode = SortModeOfCommand(id); mode >= 0) {
    tree_.MenuSteps().SortFromMenu(mode);
    return 0;
  }
  // The command id doubles as the display type and is handed on unchanged.
  if (IsDisplayTypeCommand(id)) {
    tree_.MenuSteps().SetUserShowType(static_cast<int>(id));
    return 0;
  }
  // The link ids form a half-open range, and the offset is the slot: kGroupLinkFirst + 2 opens
  // slot 2. OpenGroupLink indexes with this number directly, so this test is what keeps it in
  // range; the lower bound also stops the unsigned subtraction from wrapping.
  if (id >= kGroupLinkFirst && id < kGroupLinkFirst + kGroupLinks) {
    OpenGroupLink(static_cast<int>(id - kGroupLinkFirst), group.id, group.name);
    return 0;
  }
  return Run(id, group);
}

void TreeGroupCommands::RunRoomCommand(UINT id, int row) {
  using namespace treemenu;
  const CString roomId = tree_.GetItemText(row, kCellId);
  const CString title = tree_.GetItemText(row, kCellName);
  // Room rows use the ordinary cells for other contents: the mobile cell holds the member ids and
  // the extra cell the member names, both joined by commas.
  const CString memberIds = tree_.GetItemText(row, kCellMobile);
  const CString memberNames = tree_.GetItemText(row, kCellExtra);
  CDBEmulator& store = ServerDatabaseStore();
  switch (id) {
    case kOpenRoom: {
      TALK_WINDOW_REQUEST request;
      request.roomId = roomId;
      request.memberIds = memberIds;
      request.memberNames = memberNames;
      request.roomName = title;
      OpenTalkWindow(request);
      break;
    }
    case kNoteToRoomMembers: {
      // Empty pieces are dropped, so "u1,u2," gives two recipients and an empty cell gives none
      // instead of one blank id.
      OpenNoteWindow(OPEN_MESSAGE_PARAM::Write(memberIds.split(QLatin1Char(','), Qt::SkipEmptyParts),
                                               memberNames.split(QLatin1Char(','), Qt::SkipEmptyParts)));
      break;
    }
    case kRoomSettings:
      if (const HWND window = CreateTalkWindowSettingWindow(roomId, memberIds)) {
        ::ShowWindow(window, SW_SHOW);
        ::SetForegroundWindow(window);
      }
      break;
    case kNotifyOn:
    case kNotifyOff:
      // Both notify commands share this step; the id picks the stored value, "Y" for on and "N"
      // for off.
      store.UpdateChatRoomInfo(roomId, QStringLiteral("cNotify"),
                               id == kNotifyOn ? QStringLiteral("Y") : QStringLiteral("N"));
      break;
    case kLeaveRoom: {
      CWnd* parent = tree_.GetParent();
      DeleteRoomConfirm(roomId, memberIds, memberNames, parent != nullptr ? parent->GetSafeHwnd() : tree_.GetSafeHwnd());
      break;
    }
    case kFavouriteRoom:
      // The mark is a toggle: the present value is read from the store, not from the row, and
      // written back inverted.
      store.SetRoomFavorite(roomId, !store.GetRoomFavorite(roomId));
      // Without a users tab to take the room id it is freed, not left behind.
      qv::PostOwned(GetUsersTabWindow(), UM_ROOM_LIST_CHANGED, std::make_unique<CString>(roomId), kFavouriteChanged);
      break;
    default:
      break;
  }
}

void TreeGroupCommands::RunSelectionNote() {
  CStringArray ids, names;
  bool withGroups = false;
  // Ids and names are built side by side, so that names[i] belongs to ids[i]. A record whose user
  // or group the tree can't find leaves the text empty.
  for (const auto& item : tree_.GetSelectionRecords()) {
    CString text;
    if (item->isUser != 0) {
      if (const User* user = tree_.FindUsers(item->id, nullptr)) {
        CString second = user->nickname, extra;
        text = tree_.FormatUserName(user->id, user->info, second, extra);
      }
    } else if (const Part* group = tree_.FindGroup(item->id)) {
      text = group->name;
      withGroups = true;
    }
    // Skipping before either list grows keeps the two the same length.
    if (text.isEmpty()) continue;
    ids.push_back(item->id);
    names.push_back(text);
  }
  // One group is enough to send the whole selection, its single users included, through the
  // strategy; a selection of users alone opens the note window directly.
  if (withGroups) {
    tree_.GetStrategy()->SendNoteToGroups(ids, names);
    return;
  }
  OpenNoteWindow(OPEN_MESSAGE_PARAM::Write(ids, names));
}

// Asks for the name, checks it and leaves the creation to NewBuddyGroup. A refused name returns
// kNameRefused; both a created group and a cancelled question return 0.
LRESULT TreeGroupCommands::CreateGroupFromMenu(const CString& parentId, bool refuseBlankStart) {
  GroupNameQuestion question{tree_.GetSafeHwnd(),
                             parentId == kTop ? Text("ST_BUDDY_ADD_TOP_GROUP", u"최상위 그룹 추가")
                                              : QStringLiteral(u"하위 그룹 추가"),
                             {},
                             CString(),
                             Text("ST_APPLY", u"적용")};
  // Only the groups under the same parent count as taken: "Team" under one group does not bar
  // "Team" under another.
  for (const auto& group : tree_.GetGroupArray()) {
    if (group->parentId == parentId) question.takenNames.push_back(group->name);
  }
  CString name;
  if (!AskGroupName(question, name)) return 0;
  if (refuseBlankStart && BlankStart(name)) {
    ShowAlertBox(QString::fromUtf16(kTopGroupNameBlank), tree_.GetSafeHwnd());
    return kNameRefused;
  }
  // A tab or form feed would split the command's fields on the wire.
  if (HasControlCharacter(name)) {
    ShowAlertBox(QString::fromUtf16(kGroupNameRefused), tree_.GetSafeHwnd());
    return kNameRefused;
  }
  // This one call updates the cache, tells the buddy tree and sends the command to the server, so
  // nothing else has to follow here.
  ordering_.NewBuddyGroup(parentId, name);
  return 0;
}

// The keyboard's rename asks the same question, refuses the same names and tells
// the server; it works on the focus row, which the menu row stands in for.
void TreeGroupCommands::RenameGroupFromMenu(int row, LRESULT& result) {
  // Id and name are read before the question opens, because the row number may belong to another
  // row by the time it closes.
  const CString groupId = tree_.GetItemText(row, kCellId);
  const CString before = tree_.GetItemText(row, kCellName);
  // RenameGroupByKey reads the focus row once, at its start, so the menu's row is put there for
  // the call and the user's own focus is restored right after.
  const int focus = selection_.focusRow;
  selection_.focusRow = row;
  tree_.Keys().RenameGroupByKey();
  selection_.focusRow = focus;
  const int renamed = tree_.FindRowById(groupId);
  // The outcome is judged by the name alone. "Team" that is still "Team" gives kNameRefused, also
  // when the question was cancelled; "Team" changed to "Sales" gives 0, and so does a group whose
  // row has gone.
  result = renamed >= 0 && tree_.GetItemText(renamed, kCellName) == before ? kNameRefused : 0;
}

void TreeGroupCommands::OpenGroupLink(int index, const CString& groupId, const CString& groupName) {
  const TreeGroupLink& link = menuState_.groupLinks[static_cast<size_t>(index)];
  // A slot with neither text nor address was never filled in and does nothing.
  if (link.text.isEmpty() && link.address.isEmpty()) return;
  // The placeholders are filled in on copies, so the link keeps its template for the next group.
  // With user u7 and group 12, "u=[MYID]&g=[GROUPID]" becomes "u=u7&g=12".
  CString address = link.address;
  address.replace(QStringLiteral("[MYID]"), GetMyUserId());
  address.replace(QStringLiteral("[GROUPID]"), groupId);
  CString confirmation = link.confirmation;
  confirmation.replace(QStringLiteral("[GROUPNAME]"), groupName);
  if (confirmation.isEmpty()) {
    OpenTreeLink(address, MainWindow());
    return;
  }
  // The finished address travels with the question, so the tree gets it back as built here and
  // needs no placeholders when the user agrees.
  ShowConfirmBox(confirmation, tree_.GetSafeHwnd(), {QStringLiteral("CONFIRM_ACCESS_URL"), address}, tree_.GetSafeHwnd(),
                 CString(), CString());
}

void TreeGroupCommands::ChatWithGroup(const CString& groupId) {
  CStringArray ids, names;
  tree_.CollectGroupUsers(groupId, ids, names, true);
  CWnd* parent = tree_.GetParent();
  // The tree's parent owns the alerts and checks; a tree without a parent stands in itself.
  const HWND owner = parent != nullptr ? parent->GetSafeHwnd() : tree_.GetSafeHwnd();
  if (ids.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"대화에 참여할 사용자가 없습니다."), owner);
    return;
  }
  tree_.MenuSteps().OpenTalkAfterChecks(ids.join(QLatin1Char(',')), names.join(QLatin1Char(',')), owner);
}

void TreeMenuSteps::SortFromMenu(int mode) {
  // The mode is set before the messages are posted, so the windows that handle them later find the
  // new order already in place.
  tree_.SetOnlineTopMode(mode, TRUE);
  if (CWnd* parent = tree_.GetParent()) parent->PostMessage(UM_TREE_SHOW_TYPE_CHANGED, reinterpret_cast<WPARAM>(&tree_), 0);
  // The main window is told only by a tree of kind 1, and only when the site profile turns this
  // on.
  if (tree_.Lookups().IsTreeKind(1) && qv::SiteProfile().Get(&SiteProfileValues::buddySortToMainWindow) != 0) {
    ::PostMessage(MainWindow(), UM_SET_ONLINE_FIRST, static_cast<WPARAM>(mode), 0);
  }
}

void TreeMenuSteps::VideoWithUsers(const CStringArray& ids, const CStringArray& names) {
  if (ids.isEmpty()) {
    CWnd* parent = tree_.GetParent();
    ShowAlertBox(QStringLiteral(u"대화에 참여할 사용자가 없습니다."),
                 parent != nullptr ? parent->GetSafeHwnd() : tree_.GetSafeHwnd());
    return;
  }
  // The page is made at the first meeting and kept for the next. Creation can leave it null, when
  // video is off, no address is configured or the window fails; the command then ends quietly, and
  // the next attempt tries again.
  if (!videoPage_) CreateVideoPage();
  if (!videoPage_) return;
  const CString idList = ids.join(QLatin1Char(','));
  const CString nameList = names.join(QLatin1Char(','));
  // The callback captures the window handle and copies of the lists, not this object, so it
  // touches no member once the tree is gone.
  const HWND tree = tree_.GetSafeHwnd();
  // The page answers later; the tree may be gone by then.
  videoPage_->CallScript(
      QStringLiteral("OpenJoin"), {GetMyUserId(), GetMyName(), CString()},
      [tree, idList, nameList](bool ran, const QVariant& answer) {
        if (!ran || !::IsWindow(tree)) return;
        const CString text = answer.toString();
        if (text.isEmpty()) return;
        // The answer is a status and a message parted by the first tab: "success\tJoin now" gives
        // "success" and "Join now". Without a tab the whole text is the status and the message
        // stays empty; later tabs remain in the message.
        const int tab = text.indexOf(QLatin1Char('\t'));
        const CString status = tab >= 0 ? text.left(tab) : text;
        const CString message = tab >= 0 ? text.mid(tab + 1) : CString();
        if (status != QLatin1String("success")) {
          ShowAlertBox(message, tree);
          return;
        }
        // The page's message becomes a line sent in the chat, so it is posted only when a chat
        // window opened to take it.
        if (const HWND chat = OpenTalkWithUsers(idList, nameList)) {
          qv::PostOwned(chat, UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{message, std::nullopt}));
        }
      },
      FALSE);
}

// Made only where video is used: the web engine loads with it.
void TreeMenuSteps::CreateVideoPage() {
  // Any value but "Y", the default "N" included, keeps the page from being made.
  if (ReadSetting("CLIENT", "USE_VIDEO", "Client.ini", "N") != QLatin1String("Y")) return;
  const CString url = CDBEmulator::GetInstance().GetConfigValue("VIDEO_CREATE_URL");
  if (url.isEmpty() || videoPage_ != nullptr) return;
  videoPage_ = std::make_unique<CBrowserPopup>();
  // On failure the pointer is reset, because VideoWithUsers takes a set pointer to mean a page
  // that can run scripts.
  if (!videoPage_->CreateHidden(&tree_, url, 0)) {
    videoPage_.reset();
    return;
  }
  videoPage_->ShowWindow(SW_SHOW);
  videoPage_->OnInitialUpdate();
}

TreeMenuSteps::TreeMenuSteps(CUTreeView& tree, TreeMenuState& menuState, const TreeSelection& selection)
    : tree_(tree), menuState_(menuState), selection_(selection) {}

// Defaulted here because CBrowserPopup is a complete type in this file, which deleting the page
// through its unique_ptr requires.
TreeMenuSteps::~TreeMenuSteps() = default;
