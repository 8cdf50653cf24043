// CMessageBoxView's row menu: the text module's rules for the box when it has any,
// else the built-in menu, and what each command does to the selected notes, with
// the answers of the questions they ask.
#include <memory>

#include "common/alert_box.h"
#include "common/delegate_recipients.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "net/directory_messages.h"
#include "net/extension_numbers.h"
#include "net/phone_actions.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "notes/box/buddy_group_helpers.h"
#include "org/buddy_group_ids.h"
#include "notes/box/message_box_view.h"
#include "notes/box/note_phone_call.h"
#include "notes/box/note_row_actions.h"
#include "notes/box/note_row_helpers.h"
#include "platform/menu.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

namespace {

// Builds the popup for the selected rows and carries out the chosen command. BuildRowMenu tries
// the configured rules first and falls back to the built-in menu, leaving folders, rule data and a
// call partner in members that RunRowCommand and CallPartner read back, so a command has to run
// before the next menu is built. Fixed commands go through RowCommandTable, while folder and group
// ids are turned into list indexes. Delete questions and the edition 11 call question are answered
// later in OnConfirmAnswer, through a text list that carries the ids.
constexpr UINT kRowBlock = 1010;
constexpr UINT kRowCall = 1011;
constexpr UINT kRowChat = 32802;
constexpr UINT kRowWrite = 32803;
constexpr UINT kRowDetails = 32804;
constexpr UINT kRowDelete = 32861;
constexpr UINT kRowReply = 32862;
constexpr UINT kRowRecall = 32924;
constexpr UINT kRowForward = 32925;
constexpr UINT kRowAddToGroup = 32927;
constexpr UINT kRowReplyAll = 32928;
constexpr UINT kRowOutOfFolders = 40034;
// Group and folder items have ids made of a base plus a list index. RunRowCommand accepts 10000
// ids from each base, so the group range ends at 89999, just below the folder range.
constexpr UINT kRowGroupFirst = 80000;
constexpr UINT kRowFolderFirst = 90000;
constexpr UINT kViewReply = 1028;
constexpr UINT kViewReplyAll = 1029;

SiteProfileValues Profile() { return qv::SiteProfile().Get(); }

// The fourth "#" piece of a directory text, empty with fewer pieces than five.
CString FourthPiece(const CString& text, int atLeast) {
  const QStringList pieces = text.split(QLatin1Char('#'));
  // Index 3 is read, so atLeast must be 3 or more. With the 4 that BuildDefaultRowMenu passes,
  // "a#b#c#d" gives empty text and "a#b#c#d#e" gives "d".
  return pieces.size() > atLeast ? pieces.at(3) : CString();
}

// Returns a copy made under the read lock, so the caller can split it after the lock is gone. An
// unknown user gives empty text.
CString DirectoryTextOf(const CString& id) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const User* user = store.FindUser(id);
  if (user == nullptr) return CString();
  auto read = store.Directory().ReadLock();
  return user->info;
}

// Null means the kind has no folder container, and BuildDefaultRowMenu then adds no folder items.
const char* FolderContainerOf(int kind) {
  switch (kind) {
    case 1: return "Notify";
    case 4: return "ReceiveMessage";
    case 6: return "ReceiveOldMessage";
    case 8: return "SendMessage";
    case 10: return "SendOldMessage";
    default: return nullptr;
  }
}

// Walks from last to first because a deletion moves the later items up, and a forward walk would
// skip one. Items inside popups are not looked at.
void RemoveCommand(CMenu& menu, UINT id) {
  for (int i = menu.GetMenuItemCount() - 1; i >= 0; --i)
    if (menu.GetMenuItemID(i) == id) menu.DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
}

}  // namespace

CStringArray CMessageBoxView::SelectedKeys() const {
  CStringArray keys;
  // current_ is used unchecked here and in the menu code below, so a list must be current before a
  // menu is built or a command runs.
  current_->GetSelectedMessageIds(keys);
  return keys;
}

bool CMessageBoxView::AnySelectedDeleted(const CStringArray& keys) const {
  CStringTable deleted;
  // A failed query counts as nothing deleted. Otherwise one deleted note is enough to mark the
  // whole selection.
  if (!CDBEmulator::GetInstance().SelectDeletedMessageIds(deleted)) return false;
  for (int r = 0; r < deleted.GetSize(); ++r)
    if (keys.contains(deleted.GetCell(r, 0))) return true;
  return false;
}

// ---- the rule path ----

int CMessageBoxView::GetRClickMenuContext() {
  const std::vector<int> rows = current_->GetSelectedRows();
  if (rows.empty()) return 0;
  // Bit 1 stands for a single selected row. To it comes 2 when the user's own id is among the ids
  // looked up for some row, else 4. One such row gives 3, three rows without the id give 4, and an
  // empty selection has already returned 0.
  int context = rows.size() == 1 ? 1 : 0;
  const CString own = GetMyUserId();
  bool involved = false;
  for (int row : rows) {
    const bool sent = current_->GetItemText(row, kMsg2ColSent) == QLatin1String("Y");
    const CString partners = current_->GetItemText(row, sent ? kMsg2ColSenderId : kMsg2ColReceiverIds);
    if (ListContainsEntry(partners, own, QLatin1Char(','), QLatin1Char('\\'))) involved = true;
  }
  return context | (involved ? 2 : 4);
}

BOOL CMessageBoxView::IsRClickMenuItemAllowed(const RClickMenu* rule, int context) {
  if (rule == nullptr) return FALSE;
  // The mask names the same three bits that GetRClickMenuContext can set.
  return IsRClickRuleAllowed(*rule, context, 1 | 2 | 4, current_->GetRClickRows());
}

// BuildNamedRuleMenu reaches this through the lambda in BuildRowMenu. PrepareRClickStep decides
// whether the rule is to be appended, and rowRuleBuild_ carries the state of the build from step
// to step.
void CMessageBoxView::BuildRClickMenu(int index, CMenu* menu, const RClickMenu* rule, RClickSubMenus* subMenus,
                                      BOOL allowed, int context, RClickCommandData* commandData, CString* title) {
  if (menu == nullptr) return;
  const auto isAllowed = [this](const RClickMenu& r, int c) { return IsRClickMenuItemAllowed(&r, c); };
  if (PrepareRClickStep(rowRuleBuild_, ruleMenuName_, index, rule, current_->GetRClickRows(), context, commandData,
                        isAllowed))
    AppendRClickRule(rowRuleBuild_, index, menu, subMenus, allowed, title);
}

// ---- building ----

void CMessageBoxView::BuildRowMenu(CMenu& menu, RClickSubMenus& subMenus) {
  const CStringArray keys = SelectedKeys();
  // Cleared first because these members are read after the menu has closed; leftovers would make a
  // command act on the previous menu's folders or partner.
  menuFolders_.clear();
  menuData_.clear();
  callPartnerId_.clear();
  callPartnerName_.clear();
  if (kind_ == 1) ruleMenuName_ = QStringLiteral("MESSAGE_LIST_ALARM");
  else if (kind_ == 4) ruleMenuName_ = QStringLiteral("MESSAGE_LIST_RECEIVE");
  else if (kind_ == 8) ruleMenuName_ = QStringLiteral("MESSAGE_LIST_SEND");
  const RClickMenuList* rules =
      ruleMenuName_.isEmpty() ? nullptr : CResourceMgr::GetInstance().GetRClickMenu(ruleMenuName_);
  bool built = false;
  if (rules != nullptr && !rules->empty()) {
    CString title;
    built = BuildNamedRuleMenu(
                rowRuleBuild_, ruleMenuName_, GetRClickMenuContext(),
                [this](const RClickMenu& r, int c) { return IsRClickMenuItemAllowed(&r, c); }, &menu, &subMenus,
                &menuData_, &title,
                [this](int index, CMenu* target, const RClickMenu* rule, RClickSubMenus* subs, BOOL allowed,
                       int context, RClickCommandData* data, CString* text) {
                  BuildRClickMenu(index, target, rule, subs, allowed, context, data, text);
                }) != FALSE;
  }
  // Covers a box without rules as well as a rule build that reports failure.
  if (!built) BuildDefaultRowMenu(menu, keys);
  // Applied to the finished menu, so the rule-built and the built-in one both lose the chat item
  // when chatting is not permitted.
  if (!CMessengerMgr::GetInstance().MayChat()) RemoveCommand(menu, kRowChat);
}

void CMessageBoxView::BuildDefaultRowMenu(CMenu& menu, const CStringArray& keys) {
  const bool single = keys.size() == 1;
  const bool alarms = kind_ == 1;
  const bool deleted = !alarms && AnySelectedDeleted(keys);
  CStringTable note;
  // The test of single comes first and proves that keys[0] exists.
  const bool stored = single && !alarms && ReadStoredNote(keys[0], note);
  CString partnerId, partnerName;
  // The call item needs a readable single note, another party who is not the user, the switch and
  // bit 2 of the profile value. The partner is kept in members because CallPartner runs after
  // these locals are gone.
  if (stored && NoteOtherParty(note, partnerId, partnerName) && !IsSameUserId(partnerId) &&
      Switches().useUc.load() != 0 &&
      (Profile().noteBoxCallMenuBits & 2) != 0) {
    callPartnerId_ = partnerId;
    callPartnerName_ = partnerName;
    CString label = Text("ST_CALL_PHONE_MESSAGE_LIST", u"내선전화걸기");
    // An unknown user or a directory text with too few pieces leaves the number in the label
    // empty.
    label.replace(QLatin1String("<PHONE>"), FourthPiece(DirectoryTextOf(partnerId), 4));
    menu.AppendMenu(MF_STRING, kRowCall, label);
  }
  menu.AppendMenu(MF_STRING, kRowDelete, alarms ? QStringLiteral(u"알림삭제") : QStringLiteral(u"쪽지삭제"));
  if (single && !alarms && !deleted) {
    menu.AppendMenu(MF_STRING, kRowWrite, QStringLiteral(u"쪽지쓰기"));
    AppendReplyPopup(menu, kRowReply, kRowReplyAll);
    menu.AppendMenu(MF_STRING, kRowForward, QStringLiteral(u"쪽지전달"));
  }
  if (kind_ != 0 && !deleted && !keys.isEmpty() && Switches().useMessageBox.load() != 0) {
    CMenu folders;
    folders.CreatePopupMenu();
    // menuFolders_ is filled along with the items, so that RunRowCommand can find the folder again
    // from the id: 90002 stands for index 2.
    if (const char* container = FolderContainerOf(kind_))
      AppendFolderItems(folders, QLatin1String(container), kRowFolderFirst, menuFolders_);
    // The item that takes notes out of folders is dropped as soon as one row that was found has an
    // empty cell: of two notes, a single unfiled one is enough. A row that cannot be read does not
    // count against it.
    bool allFiled = true;
    CDBEmulator& store = CDBEmulator::GetInstance();
    for (const CString& key : keys) {
      CStringTable row;
      const bool found = alarms ? store.GetAlarmWithGroup(key, row) : store.GetMessage(key, row);
      if (found && row.GetSize() > 0 && row.GetCell(0, alarms ? 11 : 14).isEmpty()) allFiled = false;
    }
    if (allFiled)
      folders.AppendMenu(MF_STRING, kRowOutOfFolders,
                         alarms ? QStringLiteral(u"알림분류 해제") : QStringLiteral(u"쪽지분류 해제"));
    // Detach hands the popup to the row menu, which destroys it along with itself. Without it the
    // local object would destroy the popup at the end of this block, before the menu is shown. An
    // empty popup is not attached and goes with the local object.
    if (folders.GetMenuItemCount() > 0)
      menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(folders.Detach()),
                      alarms ? QStringLiteral(u"알림분류") : QStringLiteral(u"쪽지분류"));
  }
  // Unlike writing, replying and forwarding, these items do not depend on whether the note is
  // deleted.
  if (single && !alarms) {
    menu.AppendMenu(MF_STRING, kRowChat, QStringLiteral(u"대화하기"));
    menu.AppendMenu(MF_STRING, kRowDetails, QStringLiteral(u"개인정보"));
    menu.AppendMenu(MF_STRING, kRowAddToGroup, QStringLiteral(u"그룹에추가"));
  }
  if (!alarms && ReadIniCached("CLIENT", "USE_BLOCK_MENU", "Client.ini", "[H]N") == QLatin1String("Y"))
    menu.AppendMenu(MF_STRING, kRowBlock, QStringLiteral(u"쪽지차단"));
}

LRESULT CMessageBoxView::OnRowMenu(WPARAM, LPARAM lParam) {
  // Takes over the posted text so that it is freed; the menu works from the current selection
  // instead.
  qv::TakePosted<CString>(lParam);
  CMenu menu;
  menu.CreatePopupMenu();
  RClickSubMenus subMenus;
  BuildRowMenu(menu, subMenus);
  if (menu.GetMenuItemCount() == 0) return 0;
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, -1, CString(), CString(), 15, 1);
  // Zero means the menu closed without a choice.
  if (chosen != 0) RunRowCommand(chosen);
  return 0;
}

// ---- commands ----

void CMessageBoxView::RunRowCommand(UINT id) {
  const CStringArray keys = SelectedKeys();
  if (id >= kRowFolderFirst && id < kRowFolderFirst + 10000) {
    const int index = static_cast<int>(id - kRowFolderFirst);
    // Folders recorded by the built-in menu take precedence, and an index beyond them does
    // nothing. With none recorded the id is looked up in the rule menu's MoveMessage list, a path
    // that leaves alarms out.
    if (!menuFolders_.isEmpty()) {
      if (index < menuFolders_.size()) FileInto(keys, menuFolders_[index]);
      return;
    }
    const CStringArray moves = menuData_.count("MoveMessage") != 0 ? menuData_.at("MoveMessage") : CStringArray();
    if (kind_ != 1 && index < moves.size()) FileInto(keys, moves[index]);
    return;
  }
  if (id >= kRowGroupFirst && id < kRowGroupFirst + 10000) {
    const int index = static_cast<int>(id - kRowGroupFirst);
    // The count test is needed because at throws for a missing key. Id 80003 picks index 3, the
    // fourth group.
    const CStringArray groups =
        menuData_.count("AddUserToGroup") != 0 ? menuData_.at("AddUserToGroup") : CStringArray();
    if (index < groups.size()) AddSendersToGroup(keys, groups[index]);
    return;
  }
  // Several handlers in the table read keys[0] unchecked, so an empty selection has to end here.
  if (keys.isEmpty()) return;
  // An id without an entry falls through the loop and does nothing.
  for (const RowCommandEntry& entry : RowCommandTable()) {
    if (entry.id == id) {
      (this->*entry.run)(keys);
      return;
    }
  }
}

// "그룹에추가" (32927) has no action of its own: the rule menus' group list carries it.
const std::vector<CMessageBoxView::RowCommandEntry>& CMessageBoxView::RowCommandTable() {
  // Built on first use and shared by later calls. A new fixed command needs an entry here besides
  // its menu item, with an id outside the two ranges of 10000 that RunRowCommand handles first.
  static const std::vector<RowCommandEntry> table = {
      {kRowDelete, &CMessageBoxView::RowMenuDelete},
      {kRowWrite, &CMessageBoxView::RowMenuWrite},
      {kRowReply, &CMessageBoxView::RowMenuReply},
      {kRowReplyAll, &CMessageBoxView::RowMenuReplyAll},
      {kRowForward, &CMessageBoxView::RowMenuForward},
      {kRowRecall, &CMessageBoxView::RowMenuRecall},
      {kRowChat, &CMessageBoxView::RowMenuChat},
      {kRowDetails, &CMessageBoxView::RowMenuDetails},
      {kRowBlock, &CMessageBoxView::RowMenuBlock},
      {kRowCall, &CMessageBoxView::RowMenuCall},
      {kRowOutOfFolders, &CMessageBoxView::RowMenuOutOfFolders},
  };
  return table;
}

// These adapters give differing actions the one signature the table can hold. Some use the first
// key and some the whole list, while delete and call ignore the keys and read the view's own
// state.
void CMessageBoxView::RowMenuDelete(const CStringArray&) { AskDeleteSelected(); }
void CMessageBoxView::RowMenuWrite(const CStringArray& keys) { WriteTo(keys[0]); }
void CMessageBoxView::RowMenuReply(const CStringArray& keys) { ReplyTo(keys[0], kViewReply); }
void CMessageBoxView::RowMenuReplyAll(const CStringArray& keys) { ReplyTo(keys[0], kViewReplyAll); }
void CMessageBoxView::RowMenuForward(const CStringArray& keys) { ForwardNote(keys[0]); }
void CMessageBoxView::RowMenuRecall(const CStringArray& keys) { RecallNotes(keys); }
void CMessageBoxView::RowMenuChat(const CStringArray& keys) { ChatWith(keys[0]); }
void CMessageBoxView::RowMenuDetails(const CStringArray& keys) { ShowPersonalInfo(keys[0]); }
void CMessageBoxView::RowMenuBlock(const CStringArray& keys) { BlockSenders(keys); }
void CMessageBoxView::RowMenuCall(const CStringArray&) { CallPartner(); }
// An empty folder id is what tells FileInto to take the notes out of their folder.
void CMessageBoxView::RowMenuOutOfFolders(const CStringArray& keys) { FileInto(keys, CString()); }

// ---- deleting ----

LRESULT CMessageBoxView::OnDeleteSelectedRequest(WPARAM, LPARAM) {
  AskDeleteSelected();
  return 0;
}

void CMessageBoxView::AskDeleteSelected() {
  const CStringArray keys = SelectedKeys();
  if (keys.isEmpty()) return;
  // The keys travel inside the replies, so what gets deleted is what was selected when the
  // question was asked, even if the selection changes before the answer.
  const CStringArray replies = DeleteRepliesFor(kind_ == 1, keys);
  CWnd* owner = GetParent() != nullptr ? GetParent() : this;
  ShowConfirmBox(QStringLiteral(u"선택한 목록을 삭제하시겠습니까?"), owner->GetSafeHwnd(), replies, GetSafeHwnd(),
                 QStringLiteral(u"확인"), QStringLiteral(u"취소"));
}

LRESULT CMessageBoxView::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  // The list is taken over before the tests, so the early returns free it too.
  std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
  if (wParam != 1 || !replies || replies->size() < 2) return 0;
  const CString what = replies->at(0);
  // The first entry names the action and the length is checked with it. {"DELETE", "ALARM", "7",
  // "8"} deletes the alarms 7 and 8, since keys begin at index 2, while "RemoveAll" and "Call"
  // need exactly two entries.
  if (what == QLatin1String("RemoveAll") && replies->size() == 2) DeleteAllConfirmed(replies->at(1) == QLatin1String("ALARM"));
  else if (what == QLatin1String("DELETE") && replies->size() > 2)
    DeleteSelectedConfirmed(replies->at(1) == QLatin1String("ALARM"), replies->mid(2));
  else if (what == QLatin1String("Call") && replies->size() == 2) RequestPhoneCall(replies->at(1), 2);
  return 0;
}

void CMessageBoxView::DeleteSelectedConfirmed(bool alarms, const CStringArray& keys) {
  DeleteNotesConfirmed(alarms, keys, folder_ != nullptr ? folder_->id : CString());
}

// ---- writing, replying, forwarding, recalling ----

void CMessageBoxView::WriteTo(const CString& key) {
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write();
  CStringTable note;
  // When the note cannot be read the window still opens, without recipients.
  if (ReadStoredNote(key, note)) {
    // A sent note is addressed to its receivers again, a received one to its sender. Ids and names
    // are added together so that the two lists stay aligned.
    if (note.GetCell(0, kNoteIsSend) == QLatin1String("Y")) {
      SplitReceiverEntries(note.GetCell(0, kNoteReceivers), param.recipientIds, param.recipientNames);
    } else {
      param.recipientIds << note.GetCell(0, kNoteSenderId);
      param.recipientNames << note.GetCell(0, kNoteSenderName);
    }
  }
  OpenNoteWindow(param);
}

void CMessageBoxView::ReplyTo(const CString& key, UINT command) { ReplyToStoredNote(key, command); }

void CMessageBoxView::ForwardNote(const CString& key) {
  CStringTable note;
  if (!ReadStoredNote(key, note)) return;
  const CString body = ForwardedBody(note.GetCell(0, kNoteContent));
  CString name = note.GetCell(0, kNoteSenderName);
  // Turns "Kim#Lead" into "Kim Lead"; edition 11 keeps the "#".
  if (!IsSite11Edition()) name.replace(QLatin1Char('#'), QLatin1Char(' '));
  const CString senderId = note.GetCell(0, kNoteSenderId);
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (store.FindUser(senderId) == nullptr) {
    // A local list may be passed by pointer because SendMessage returns after the main window has
    // handled it; a posted message would find the list gone. The wait also gives the record a
    // chance to be stored before DirectoryTextOf looks for it.
    CStringArray asked{senderId};
    if (const HWND main = CMessengerMgr::GetInstance().GetMainWnd())
      ::SendMessage(main, UM_REQUEST_USER_INFO, reinterpret_cast<WPARAM>(&asked), 10);
  }
  const CString info = DirectoryTextOf(senderId);
  CString sender = name;
  if (!info.isEmpty()) {
    const QStringList pieces = info.split(QLatin1Char('#'));
    const CString part = pieces.size() > 2 ? pieces.at(2) : CString();
    // With "a#b#c#d" the sender reads "Kim Lead (d, c)", with "a#b#c" it reads "Kim Lead (c)".
    // Without directory text the bare name stays.
    sender = pieces.size() > 3 ? QStringLiteral("%1 (%2, %3)").arg(name, pieces.at(3), part)
                               : QStringLiteral("%1 (%2)").arg(name, part);
  }
  const HWND window = OpenNoteWindow(OPEN_MESSAGE_PARAM::Write());
  // The original is inserted into a window that is already open, so a failed open ends the
  // forwarding here.
  if (window == 0) return;
  InsertOriginalNote(window, ORIGINAL_NOTE{note.GetCell(0, kNoteSubject), body, sender, note.GetCell(0, kNoteDate),
                                           note.GetCell(0, kNoteReceivers), note.GetCell(0, kNoteAttachments), key});
}

void CMessageBoxView::RecallNotes(const CStringArray& keys) { RecallStoredNotes(keys); }

// ---- the partners ----

void CMessageBoxView::ChatWith(const CString& key) {
  // Boxes other than 4 and 8 ignore the command; the flag passed on tells which of these two the
  // note came from.
  if (kind_ != 4 && kind_ != 8) return;
  ChatWithNoteParties(key, kind_ == 4);
}

void CMessageBoxView::ShowPersonalInfo(const CString& key) { ShowNoteSenderDetails(key); }

// The box lets the user block its own notes' sender; the note tab refuses it.
void CMessageBoxView::BlockSenders(const CStringArray& keys) {
  CWnd* owner = GetParent() != nullptr ? GetParent() : this;
  BlockNoteSenders(keys, false, owner->GetSafeHwnd());
}

void CMessageBoxView::FileInto(const CStringArray& keys, const CString& folder) { FileNotesInto(kind_ == 1, keys, folder); }

void CMessageBoxView::AddSendersToGroup(const CStringArray& keys, const CString& group) {
  // Senders are gathered first and added afterwards, so the early return in this loop leaves no
  // half-done command behind. Two notes from one sender add that person once.
  CStringArray ids;
  for (const CString& key : keys) {
    CStringTable note;
    if (!ReadStoredNote(key, note)) return;  // a note gone from the store cancels the whole command
    const CString sender = note.GetCell(0, kNoteSenderId);
    if (!sender.isEmpty() && !ids.contains(sender)) ids << sender;
  }
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (const CString& id : ids) {
    // Someone already in the group is neither added again nor reported to the server.
    if (IsBuddyInGroup(id, group, CDBEmulator::GetInstance().Directory())) continue;
    // Works on a copy because partId is changed below, while known points at the stored record.
    // The inner block also ends the read lock before AddFolderUser is called on the same
    // directory.
    User entry;
    {
      const User* known = store.FindUser(id);
      if (known == nullptr) continue;
      auto read = store.Directory().ReadLock();
      entry = *known;
    }
    entry.partId = group;
    User* added = store.Directory().AddFolderUser(entry);
    // Just the pointer is posted, so the added record has to outlive the handling of this message.
    if (const HWND users = GetUsersTabWindow(); users != 0 && added != nullptr)
      ::PostMessage(users, UM_ORG_USER, reinterpret_cast<WPARAM>(added), 0);
    CProcessor::GetInstance().Send("UserAdd\t%s\t%s\t%s\t%s\t0", GetMyUserId(), id, group, entry.info);
  }
}

// ---- calls ----

void CMessageBoxView::CallPartner() {
  CString id = callPartnerId_, name = callPartnerName_;
  // Empty when a rule menu was shown or the built-in one had no call item. The one selected row
  // then supplies the partner, from the sender columns in box 4 and the receiver columns in box 8.
  if (id.isEmpty()) {
    const std::vector<int> rows = current_->GetSelectedRows();
    if (rows.size() != 1) return;
    if (kind_ == 4) {
      id = current_->GetItemText(rows[0], kMsg2ColSenderId);
      name = current_->GetItemText(rows[0], kMsg2ColSenderName);
    } else if (kind_ == 8) {
      id = current_->GetItemText(rows[0], kMsg2ColReceiverIds);
      name = current_->GetItemText(rows[0], kMsg2ColReceiverNames);
    } else {
      return;
    }
  }
  if (id.isEmpty()) return;
  CDBEmulator& store = CDBEmulator::GetInstance();
  // The answer is not waited for, so the question below may still have to use the name from the
  // row.
  if (store.FindUser(id) == nullptr) CProcessor::GetInstance().RequestUserInfo(CStringArray{id});
  const bool ask = ReadIniCached("CLIENT", "CALL_QUESTION", "Client.ini", "Y") != QLatin1String("N");
  CWnd* owner = GetParent() != nullptr ? GetParent() : this;
  if (IsSite11Edition()) {
    if (!ask) {
      RequestPhoneCall(id, 2);
      return;
    }
    CString question = Text("ST_MAKE_CALL_MESSAGE2", u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n전화를 거시겠습니까?");
    const QStringList pieces = name.split(QLatin1Char('#'));
    question.replace(QLatin1String("[USERNAME]"), pieces.first());
    // Just the inner "[USERPOSITION]" is replaced, so the outer brackets stay and "Lead" shows as
    // "[Lead]". Without a position the whole "[[USERPOSITION]]" goes, first together with the
    // space before it, so neither empty brackets nor a stray space remain.
    if (pieces.size() > 1 && !pieces.at(1).isEmpty()) question.replace(QLatin1String("[USERPOSITION]"), pieces.at(1));
    else question.remove(QLatin1String(" [[USERPOSITION]]")).remove(QLatin1String("[[USERPOSITION]]"));
    // The finished question is handed over as the default for the setting.
    question = ReadSetting("CLIENT", "CALLED_MESSAGE", "Client.ini", question);
    // The answer returns to OnConfirmAnswer as "Call" plus the id, which leads to the same request
    // as the branch that does not ask.
    ShowConfirmBox(question, owner->GetSafeHwnd(), {QStringLiteral("Call"), id}, GetSafeHwnd(), QStringLiteral(u"확인"),
                   QStringLiteral(u"취소"), QStringLiteral(u"전화걸기"), RGB(0x27, 0x49, 0x8C), 2);
    return;
  }
  CString question = Text("ST_MAKE_CALL_MESSAGE", u"[USERNAME]님께 전화를 거시겠습니까?");
  const CString stored = store.GetUserName(id, CString());
  // The stored name is preferred, and the name from the menu or row steps in when it is empty.
  question.replace(QLatin1String("[USERNAME]"), stored.isEmpty() ? name : stored);
  const CString title = ReadSetting("CLIENT", "APP_NAME", "Client.ini",
                                    IsSite11Edition() ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
  // Here ask is passed along with the question, so this branch shows no box of its own.
  AskAndCallExtension(GetSafeHwnd(), id, question, ask, title);
}
