// The commands of the user menu (TreeUserCommands), the tree's dispatch to them and
// its steps they share with the group menu. Calls are in tree_call_commands.
#include "common/alert_box.h"
#include "common/user_ids_and_names.h"
#include "mainview/main_view_messages.h"
#include "net/contact_checks.h"
#include "common/crateview_launcher.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/note_tab_messages.h"
#include "common/remote_control.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/tree_menu_services.h"
#include "common/user_display_names.h"
#include "common/web_layer.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "net/messenger_targets.h"
#include "net/mail_sms_web.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "org/tree_menu_items.h"
#include "org/tree_user_commands.h"
#include "org/tree_view.h"
#include "org/tree_user_texts.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

// The navigation ids of the chat and note tabs (UM_SELECT_TAB).
constexpr WPARAM kChatTab = 1010;
constexpr WPARAM kNoteTab = 1012;

HWND MainWindow() { return CMessengerMgr::GetInstance().GetMainWnd(); }

// Falls back to the id when the store has no name for it, so name lists built with it keep one
// filled entry per id.
CString DisplayName(const CString& id) {
  const CString name = ServerDatabaseStore().GetUserName(id, GetUserNameSeparator());
  return name.isEmpty() ? id : name;
}

// Asks at each call whether the block list is to be applied before a window opens; the note
// command and OpenTalkAfterChecks both decide by it.
bool BlockMenuFilters() {
  return ReadIniCached("CLIENT", "USE_BLOCK_MENU", "Client.ini", "[H]N") == QLatin1String("Y");
}

}  // namespace

// Run takes the first entry whose id matches, so an id belongs here once. Sort, display-type and
// call commands have no place in the table: RunUserCommand handles them before it gets to Run.
const std::vector<TreeUserCommands::UserCommandEntry>& TreeUserCommands::UserCommandTable() {
  using namespace treemenu;
  // Built on the first call and shared by all objects. That works because the entries hold
  // pointers to members, which need an object only at the moment Run calls them.
  static const std::vector<UserCommandEntry> table = {
      {kChat, &TreeUserCommands::UserMenuChat},
      {kNote, &TreeUserCommands::UserMenuNote},
      {kUserVideo, &TreeUserCommands::UserMenuVideo},
      {kUserSms, &TreeUserCommands::UserMenuSms},
      {kMail, &TreeUserCommands::UserMenuMail},
      {kRemoteControl, &TreeUserCommands::UserMenuRemoteControl},
      {kRemoteSupport, &TreeUserCommands::UserMenuRemoteSupport},
      {kDetails, &TreeUserCommands::UserMenuDetails},
      {kAddBuddy, &TreeUserCommands::UserMenuAddBuddy},
      {kRemoveBuddy, &TreeUserCommands::UserMenuRemoveBuddy},
      {kBlockNote, &TreeUserCommands::UserMenuBlockNotes},
      {kBlockChat, &TreeUserCommands::UserMenuBlockChats},
      {kOwnProfile, &TreeUserCommands::UserMenuOwnProfile},
      {kProfileFromTree, &TreeUserCommands::UserMenuProfileFromTree},
      {kChatRoomsWithUser, &TreeUserCommands::UserMenuChatRoomsWithUser},
      {kNotesFromUser, &TreeUserCommands::UserMenuNotesFromUser},
      {kNotesToUser, &TreeUserCommands::UserMenuNotesToUser},
      {kCrateview, &TreeUserCommands::UserMenuCrateview},
      {kCustomNickname, &TreeUserCommands::UserMenuCustomNickname},
      {kBuddyEditor, &TreeUserCommands::UserMenuBuddyEditor},
      {kApprovalPage, &TreeUserCommands::UserMenuApprovalPage},
      {kVideoConference, &TreeUserCommands::UserMenuVideoConference},
      {kAudioConference, &TreeUserCommands::UserMenuAudioConference},
      {kAddMeRequest, &TreeUserCommands::UserMenuAddMeRequest},
  };
  return table;
}

// The targets are gathered only once an id has matched, so an id the table lacks reads neither the
// selection nor the name store.
bool TreeUserCommands::Run(UINT id, const CString& userId, const CString& name) {
  for (const UserCommandEntry& entry : UserCommandTable()) {
    if (entry.id == id) {
      (this->*entry.run)(UserMenuTargets(userId, name));
      return true;
    }
  }
  return false;
}

// Keeps two things apart: userId and name are the row the menu opened on, ids and names the users
// acted on. Most commands use the lists, remote control uses the row.
TreeUserCommands::UserCommandTargets TreeUserCommands::UserMenuTargets(const CString& userId, const CString& name) const {
  UserCommandTargets targets{userId, name, tree_.GetSelectedIds(), {}};
  // With nothing selected the clicked row becomes the only target. If its id is empty too, the
  // lists stay empty, which is why commands that take the first id test for that.
  if (targets.ids.isEmpty() && !userId.isEmpty()) targets.ids.push_back(userId);
  // One name per id in the same order; the commands pair the two lists by index.
  for (const CString& selected : targets.ids) targets.names.push_back(DisplayName(selected));
  return targets;
}

// Group entries are left out, but a single user whose record field 23 is zero stops the whole
// command: the alert is shown and no chat opens, not even with the others.
void TreeUserCommands::UserMenuChat(const UserCommandTargets& targets) {
  CStringArray chatIds, chatNames;
  for (const CString& selected : targets.ids) {
    if (selected.contains(QStringLiteral("GROUP_"))) continue;
    if (IsUserRecordField23Zero(selected)) {
      ShowAlertBox(Text("ST_INCLUDE_CONCURRENT_MESSAGE", u"겸직 사용자가 포함되어 있습니다."), MainWindow());
      return;
    }
    chatIds.push_back(selected);
    chatNames.push_back(DisplayName(selected));
  }
  // Ids and names travel as two comma-joined lists of equal order, so the n-th name belongs to the
  // n-th id.
  const CString idList = chatIds.join(QLatin1Char(','));
  const CString nameList = chatNames.join(QLatin1Char(','));
  tree_.MenuSteps().OpenTalkAfterChecks(idList, nameList, MainWindow());
}

// With the block filter on there are three outcomes: nobody left means nothing opens, a result of
// 1 leads to a question first, and anything else opens the note for the full selection.
void TreeUserCommands::UserMenuNote(const UserCommandTargets& targets) {
  if (BlockMenuFilters()) {
    CStringArray keptIds, keptNames;
    // The "M" is the block type that UserMenuBlockNotes writes, so the filter and the menu's
    // toggle speak of the same list.
    const int dropped = CheckMessengerTargetArrays(targets.ids, targets.names, keptIds, keptNames, QStringLiteral("M"));
    if (keptIds.isEmpty()) return;
    if (dropped == 1) {
      // Only the users left after the block list are asked for: no blocked user gets the note.
      ShowConfirmBox(QStringLiteral(u"차단된 사용자를 제외하고 쪽지창을 여시겠습니까?"), MainWindow(),
                     {QStringLiteral("DIVISION_SEND_MESSAGE"), keptIds.join(QLatin1Char(',')),
                      keptNames.join(QLatin1Char(','))},
                     tree_.GetSafeHwnd(), Text("ST_OK", u"확인"), QStringLiteral(u"취소"), QStringLiteral(u"쪽지 전송"));
      return;
    }
  }
  // Reached only when no question was put; after a question the note is left to its answer, which
  // is why that branch returns.
  OpenNoteWindow(OPEN_MESSAGE_PARAM::Write(targets.ids, targets.names));
}

// Walks by index because a skipped "GROUP_" entry must drop its name as well; otherwise the later
// names would move to the wrong users.
void TreeUserCommands::UserMenuVideo(const UserCommandTargets& targets) {
  CStringArray videoIds, videoNames;
  for (int at = 0; at < targets.ids.size(); ++at) {
    if (targets.ids[at].contains(QStringLiteral("GROUP_"))) continue;
    videoIds.push_back(targets.ids[at]);
    videoNames.push_back(targets.names[at]);
  }
  tree_.MenuSteps().VideoWithUsers(videoIds, videoNames);
}

void TreeUserCommands::UserMenuSms(const UserCommandTargets& targets) {
  if (!targets.ids.isEmpty()) SendSmsToUsers(targets.ids);
}

void TreeUserCommands::UserMenuMail(const UserCommandTargets& targets) { SendMailToUsers(targets.ids); }

// Works on the row the menu opened on, whatever else is selected: a remote session has one
// partner. True makes this user the one who asks for control, false the one who receives support.
void TreeUserCommands::UserMenuRemoteControl(const UserCommandTargets& targets) {
  RequestRemoteControl(true, targets.userId, targets.name);
}

void TreeUserCommands::UserMenuRemoteSupport(const UserCommandTargets& targets) {
  RequestRemoteControl(false, targets.userId, targets.name);
}

// Reads the selection records instead of the targets because only they tell users from groups.
// Each selected user gets a window call; without a selection nothing opens, even for the clicked
// row.
void TreeUserCommands::UserMenuDetails(const UserCommandTargets&) {
  for (const auto& item : tree_.GetSelectionRecords()) {
    if (item->isUser != 0) ShowUserDetailWindow(item->id);
  }
}

// The lists are posted to the parent, which reads them after this method has returned, so they go
// in a heap object that travels with the message and not in locals.
void TreeUserCommands::UserMenuAddBuddy(const UserCommandTargets& targets) {
  CWnd* parent = tree_.GetParent();
  if (parent == nullptr) return;
  qv::PostOwned(parent->GetSafeHwnd(), UM_TREE_ADD_USERS,
                std::make_unique<UserIdsAndNames>(
                    UserIdsAndNames{targets.ids.join(QLatin1Char(',')), targets.names.join(QLatin1Char(','))}));
}

void TreeUserCommands::UserMenuRemoveBuddy(const UserCommandTargets&) { RemoveSelectedFromBuddyList(); }

// "M" is the type for notes, "T" in the next method the one for chats; the two lists are
// independent. The redraw follows as the rows may look different after the change.
void TreeUserCommands::UserMenuBlockNotes(const UserCommandTargets& targets) {
  ToggleBlock(QStringLiteral("M"), targets.ids, targets.names);
  tree_.RequestRedraw(FALSE);
}

void TreeUserCommands::UserMenuBlockChats(const UserCommandTargets& targets) {
  ToggleBlock(QStringLiteral("T"), targets.ids, targets.names);
  tree_.RequestRedraw(FALSE);
}

// Starts the window 340 pixels left of the main window: a main window at 1000 gives 660. Only the
// left edge moves, so the rectangle also grows wider by that amount.
void TreeUserCommands::UserMenuOwnProfile(const UserCommandTargets&) {
  CRect rect;
  if (CWnd* main = CWnd::FromHandle(MainWindow())) main->GetWindowRect(&rect);
  rect.left -= 340;
  ShowProfileEditWindow(rect);
}

// Sets the left edge 180 pixels left of the tree's middle: a tree from 100 to 500 has its middle
// at 300 and gives 120.
void TreeUserCommands::UserMenuProfileFromTree(const UserCommandTargets&) {
  CRect rect;
  tree_.GetWindowRect(&rect);
  rect.left = rect.CenterPoint().x - 180;
  ShowProfileEditWindow(rect);
}

void TreeUserCommands::UserMenuChatRoomsWithUser(const UserCommandTargets&) {
  // The chat tab's search for a user comes with the chat tab's own handle.
  ::PostMessage(GetMainViewWindow(), UM_SELECT_TAB, kChatTab, 0);
}

void TreeUserCommands::UserMenuNotesFromUser(const UserCommandTargets& targets) { ShowNotesOfUser(targets, true); }

void TreeUserCommands::UserMenuNotesToUser(const UserCommandTargets& targets) { ShowNotesOfUser(targets, false); }

// The steps depend on each other: the tab is selected first, by a synchronous send, so that its
// window can be asked for next; then the list is chosen, the user to search for handed over and
// the search run. Only the first target is searched.
void TreeUserCommands::ShowNotesOfUser(const UserCommandTargets& targets, bool received) {
  if (targets.ids.isEmpty()) return;
  ::SendMessage(GetMainViewWindow(), UM_SELECT_TAB, kNoteTab, 0);
  const HWND notes = GetNoteTabWindow();
  // Without a note tab window there is nothing to receive the following messages, so the command
  // ends with just the tab switch done.
  if (notes == 0) return;
  // The send is synchronous, so the caption lives on this stack: the second generation
  // reads it, the first takes its list by code.
  const CString folder = received ? QStringLiteral(u"받은쪽지") : QStringLiteral(u"보낸쪽지");
  ::SendMessage(notes, UM_NOTE_TAB_SELECT_LIST, reinterpret_cast<WPARAM>(&folder),
                received ? NOTE_TAB_RECEIVED : NOTE_TAB_SENT);
  // Carries the user's id together with the name part alone, in an object whose ownership goes
  // along with the message.
  qv::SendOwned(notes, UM_NOTE_TAB_SEARCH_SENDER,
                std::make_unique<UserIdsAndNames>(UserIdsAndNames{
                    targets.ids.front(), ServerDatabaseStore().GetUserNamePart(targets.ids.front())}));
  ::SendMessage(notes, UM_NOTE_TAB_REPEAT_SEARCH, 0, 0);
}

void TreeUserCommands::UserMenuCrateview(const UserCommandTargets& targets) {
  if (!targets.ids.isEmpty()) OpenCrateview(targets.ids.front());
}

// Names only the first target. Cancelling and entering nothing differ: cancelling returns before
// the store is touched, while an empty text is saved and, as the question's hint says, removes the
// nickname.
void TreeUserCommands::UserMenuCustomNickname(const UserCommandTargets& targets) {
  if (targets.ids.isEmpty()) return;
  const CustomNickQuestion question{tree_.GetSafeHwnd(), QStringLiteral(u"별칭설정"), CString(),
                                    QStringLiteral(u"공백 입력 시 별칭이 제거됩니다."), Text("ST_OK", u"확인")};
  CString nickname;
  if (!AskCustomNickname(question, nickname)) return;
  ServerDatabaseStore().SaveCustomNickname(targets.ids.front(), nickname);
  tree_.RequestRedraw(FALSE);
}

void TreeUserCommands::UserMenuBuddyEditor(const UserCommandTargets& targets) {
  CRect rect;
  tree_.GetWindowRect(&rect);
  rect.left = rect.CenterPoint().x - 200;
  // The window is created hidden from this method's view and shown in a second step, which is
  // skipped when no handle came back.
  if (const HWND editor = CreateEditBuddyWindow(rect, tree_.MenuSteps().MenuOwnerWindow(), targets.ids, targets.names)) {
    ::ShowWindow(editor, SW_SHOW);
  }
}

void TreeUserCommands::UserMenuApprovalPage(const UserCommandTargets&) { OpenApprovalPage(); }

void TreeUserCommands::UserMenuVideoConference(const UserCommandTargets& targets) { StartConference(true, targets.ids); }

void TreeUserCommands::UserMenuAudioConference(const UserCommandTargets& targets) { StartConference(false, targets.ids); }

void TreeUserCommands::UserMenuAddMeRequest(const UserCommandTargets& targets) { RequestAddMe(targets.ids); }

// A true toggle only for one user: a single blocked id is unblocked. With several ids the method
// only ever adds. With A blocked and B not, selecting both blocks B and leaves A as it is;
// selecting A alone unblocks it.
void TreeUserCommands::ToggleBlock(const CString& type, const CStringArray& ids, const CStringArray& names) {
  CDBEmulator& store = ServerDatabaseStore();
  if (ids.size() == 1 && store.IsBlockedUser(type, ids.front())) {
    store.DeleteBlockUsers(type, ids);
    return;
  }
  CStringArray newIds, newNames;
  for (int at = 0; at < ids.size(); ++at) {
    // The own id can't be blocked, and ids already blocked are passed over so they aren't inserted
    // twice.
    if (IsSameUserId(ids[at], GetMyUserId()) || store.IsBlockedUser(type, ids[at])) continue;
    newIds.push_back(ids[at]);
    // A names list shorter than the ids gives an empty name, keeping both new lists the same
    // length.
    newNames.push_back(at < names.size() ? names[at] : CString());
  }
  if (!newIds.isEmpty()) store.InsertBlockUser(type, newIds, newNames);
}

// A chain of checks, each ending the command at once: remote control available, not oneself,
// partner not offline, contact allowed. Only then is the question shown; no session starts in this
// method.
void TreeUserCommands::RequestRemoteControl(bool request, const CString& userId, const CString& name) {
  if (CanStartRemoteControl(true) == 0) return;
  const HWND main = MainWindow();
  if (IsSameUserId(userId, GetMyUserId())) {
    ShowAlertBox(QStringLiteral(u"내 자신에게는 사용할 수 없습니다."), main);
    return;
  }
  const User* user = tree_.FindUsers(userId, nullptr);
  // Status "0" is offline. A user the tree has no record of passes this test, since the tree can't
  // tell the status.
  if (user != nullptr && user->status == QLatin1String("0")) {
    ShowAlertBox(QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다."), main);
    return;
  }
  if (IsChineseWallCleared(userId, kContactRemoteControl) == 0) {
    ShowAlertBox(QStringLiteral(u"해당 사용자와 원격제어를 할 수 없습니다."), main);
    return;
  }
  const CString displayName = DisplayName(userId);
  const CString question = FillTargetTemplate(
      request ? Text("ST_REQUEST_REMOTE_CONTROL_MESSAGE2",
                     u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격제어를 요청하시겠습니까?")
              : Text("ST_RESPONSE_REMOTE_CONTROL_MESSAGE2",
                     u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격 지원을 받으시겠습니까?"),
      displayName.isEmpty() ? name : displayName, CString());
  // The box gets the command word, the id and the name as its answer data, with the main window as
  // the receiver and not the tree, unlike the note and talk questions.
  ShowConfirmBox(question, main,
                 {request ? QStringLiteral("REMOTECONTROL_REQUESTER") : QStringLiteral("REMOTECONTROL_RESPONSER"),
                  userId, displayName},
                 main, Text("ST_OK", u"확인"), QStringLiteral(u"취소"), QStringLiteral(u"원격요청"));
}

// The own id is removed before counting, so the limits apply to the others: six in the video text
// are the user plus five others. Empty pieces are skipped when splitting, since an empty list
// would otherwise give one empty id.
void TreeUserCommands::StartConference(bool video, const CStringArray& selected) {
  const CStringArray ids =
      RemoveOwnIdFromList(selected.join(QLatin1Char(','))).split(QLatin1Char(','), Qt::SkipEmptyParts);
  int layout = 0;
  // The layout is worked out before any window exists; a refusal leaves only the alert, placed
  // over the tree's parent if it has one.
  if (!ConferenceLayout(video, static_cast<int>(ids.size()), layout)) {
    CWnd* parent = tree_.GetParent();
    ShowAlertBox(video ? QStringLiteral(u"영상회의 인원(6명)을 초과하였습니다.")
                       : QStringLiteral(u"음성회의 인원(30명)을 초과하였습니다."),
                 parent != nullptr ? parent->GetSafeHwnd() : tree_.GetSafeHwnd());
    return;
  }
  CreateConferenceWindow(tree_.GetSafeHwnd(), ids, layout);
}

// Splits the selection into users who can be asked and users who can't, sends one request to each
// of the former, then reports both groups in separate alerts. Either alert is left out when its
// group is empty.
void TreeUserCommands::RequestAddMe(const CStringArray& selected) {
  const CStringArray ids =
      RemoveOwnIdFromList(selected.join(QLatin1Char(','))).split(QLatin1Char(','), Qt::SkipEmptyParts);
  CStringArray asked;
  CString undelivered;
  int furtherUndelivered = 0;
  for (const CString& id : ids) {
    const std::optional<User> user = ServerDatabaseStore().Directory().CopyUser(id);
    // An id unknown to the directory counts as not reachable, the same as status "0". The first
    // offline user with a record is kept by name, the others only as a number: three offline users
    // give the first one's name and a count of 2.
    if (!user || user->status == QLatin1String("0")) {
      if (user && undelivered.isEmpty()) {
        undelivered = FormatPositionField(user->info, QStringLiteral(" "));
      } else {
        ++furtherUndelivered;
      }
      continue;
    }
    asked.push_back(id);
  }
  const CString me = GetMyUserId();
  for (const CString& id : asked) {
    // One relay per user, tab-separated: the receiver's id, the own id, then the own name and
    // position joined by "#".
    CProcessor::GetInstance().SendRelay("ADD_ME_REQUEST\t%s\t%s\t%s#%s", id, me, GetMyName(), GetMyPosition());
  }
  const HWND main = MainWindow();
  if (!asked.isEmpty()) {
    // The first asked user stands for all: with three asked, the text names the first and the
    // suffix counts the 2 others. With one there is no suffix.
    const CString suffix =
        asked.size() > 1 ? QStringLiteral(u" 외 %1명").arg(asked.size() - 1) : CString();
    ShowAlertBox(FillTargetTemplate(QStringLiteral(u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n그룹등록을 요청했습니다."),
                                    DisplayName(asked.front()), suffix),
                 main, 0, FALSE, QStringLiteral(u"그룹등록요청"));
  }
  if (!undelivered.isEmpty() || furtherUndelivered > 0) {
    CString text = QStringLiteral(u"다음 사용자는 로그아웃 상태이므로 전달하지 못했습니다.") + QLatin1Char('\n') + undelivered;
    // The count is worded as "and n others", so it is added only behind a name.
    if (furtherUndelivered > 0 && !undelivered.isEmpty()) text += QStringLiteral(u" 외 %1명").arg(furtherUndelivered);
    ShowAlertBox(text, main);
  }
}

// Tries the kinds of command in turn: sorting, display type, calls, then the table. An id that
// none of them knows does nothing, as the result of Run is not used.
void TreeUserCommands::RunUserCommand(UINT id, const CString& userId, const CString& name) {
  using namespace treemenu;
  if (const int mode = SortModeOfCommand(id); mode >= 0) {
    tree_.MenuSteps().SortFromMenu(mode);
    return;
  }
  if (IsDisplayTypeCommand(id)) {
    tree_.MenuSteps().SetUserShowType(static_cast<int>(id));
    return;
  }
  // The numbered entries are two id ranges, each kDynamicNumbers long with the end excluded, for
  // calling and for transferring; they go to the call commands with the row's user.
  if (id == kOfficeCall || id == kMobileCall || id == kTransferOffice || id == kTransferMobile ||
      (id >= kCallNumberFirst && id < kCallNumberFirst + kDynamicNumbers) ||
      (id >= kTransferNumberFirst && id < kTransferNumberFirst + kDynamicNumbers)) {
    tree_.CallSteps().RunCallCommand(id, userId);
    return;
  }
  Run(id, userId, name);
}

// All or nothing: the first selected row that may not be removed shows its alert and ends the
// command, so nobody is removed from a mixed selection. Nothing is deleted here either; the
// confirm box takes the list.
void TreeUserCommands::RemoveSelectedFromBuddyList() {
  const bool fixedGroupsStay = qv::SiteProfile().Get(&SiteProfileValues::treeFixedGroupRemoval) == 0;
  const HWND main = MainWindow();
  CStringArray pairs;
  // Counts down with an unsigned index: the test comes before the decrement takes effect in the
  // body, so index 0 is still visited and an empty selection never enters.
  for (auto at = tree_.GetSelectionRecords().size(); at-- > 0;) {
    const TREE_ITEM& item = *tree_.GetSelectionRecords()[at];
    const CString& groupId = item.parentId;
    const Part* group = tree_.FindGroup(groupId);
    const CString kind = group != nullptr ? group->code : CString();
    if (groupId == QLatin1String("1")) {
      ShowAlertBox(QStringLiteral(u"내부서 사용자는 제거할수 없습니다."), main);
      return;
    }
    if (fixedGroupsStay) {
      // "9999" is a root itself; for other groups the root above is looked up. An empty result
      // means the group lies under no root, so the user's own folders pass.
      const CString root = groupId == QLatin1String("9999") ? groupId : tree_.GetRootGroupId(groupId);
      if (!root.isEmpty()) {
        const Part* rootGroup = tree_.FindGroup(root);
        CString text = Text("ST_CANNOT_DELETE_USER_IN_MYDEPT", u"[GROUP_NAME] 사용자는 제거할수 없습니다.");
        text.replace(QStringLiteral("[GROUP_NAME]"),
                     rootGroup != nullptr ? rootGroup->name : Text("ST_MY_DEPT", u"내소속"));
        ShowAlertBox(text, main);
        return;
      }
    }
    if (kind == QLatin1String("7")) {
      ShowAlertBox(QStringLiteral(u"링크된 부서의 사용자는 제거할수 없습니다."), main);
      return;
    }
    // The name below is read without a null test: a kind of "8" can only have come from a group
    // that was found.
    if (fixedGroupsStay && kind == QLatin1String("8")) {
      ShowAlertBox(group->name + QStringLiteral(u" 사용자는 제거할수 없습니다."), main);
      return;
    }
    if (groupId == QLatin1String("-3")) continue;
    // The folder goes with the user, as one user can sit in several folders: "12/u1,15/u1" takes
    // u1 out of both.
    pairs.push_back(groupId + QLatin1Char('/') + item.id);
  }
  CString text = QStringLiteral(u"선택된 사용자([COUNT]명)를 삭제하시겠습니까?");
  text.replace(QStringLiteral("[COUNT]"), QString::number(tree_.GetSelectionRecords().size()));
  CWnd* parent = tree_.GetParent();
  ShowConfirmBox(text, parent != nullptr ? parent->GetSafeHwnd() : tree_.GetSafeHwnd(),
                 {QStringLiteral("DELETEUSER"), pairs.join(QLatin1Char(','))}, tree_.GetSafeHwnd(), CString(), CString());
}

HWND TreeMenuSteps::MenuOwnerWindow() const {
  CWnd* parent = tree_.GetParent();
  return parent != nullptr ? parent->GetSafeHwnd() : tree_.GetSafeHwnd();
}

// Shared by the menus that open a chat. Either the server is asked first, or the block list is
// applied, or the talk opens directly; each path ends in its own return.
void TreeMenuSteps::OpenTalkAfterChecks(const CString& idList, const CString& nameList, HWND owner) {
  if (qv::SiteProfile().Get(&SiteProfileValues::informationBarrier) != 0 &&
      ServerDatabaseStore().GetConfigValue("CHINESS_WALL") == QLatin1String("Y")) {
    // Needs both the site's setting and the server's value "Y". The talk isn't opened here then;
    // only the ids go out with the request.
    CProcessor::GetInstance().RequestChineseWallAvailableFirst(idList);
    return;
  }
  if (!BlockMenuFilters()) {
    OpenTalkWithUsers(idList, nameList);
    return;
  }
  CString keptIds, keptNames;
  const int dropped = CheckMessengerTargets(idList, nameList, keptIds, keptNames, QStringLiteral("T"));
  // Everyone blocked: neither a question nor a window.
  if (keptIds.isEmpty()) return;
  if (dropped == 1) {
    ShowConfirmBox(QStringLiteral(u"차단된 사용자를 제외하고 대화창을 여시겠습니까?"), owner,
                   {QStringLiteral("DIVISION_SEND_TALK"), keptIds, keptNames}, tree_.GetSafeHwnd(), Text("ST_OK", u"확인"),
                   QStringLiteral(u"취소"), QStringLiteral(u"쪽지 전송"));
    return;
  }
  OpenTalkWithUsers(idList, nameList);
}
