// CSubMessageView2's commands: the menu behind the "more" button (new note,
// delete all, mark all read, the notes box, sorting), the right-click menu of a
// row, the confirm answers that carry out the deletes, the search-type choice and
// the single click that marks a note read. The store reports every change back to
// the tab, which then changes its rows; nothing here edits a list directly.
#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/extension_numbers.h"
#include "net/phone_actions.h"
#include "notes/box/note_phone_call.h"
#include "notes/box/note_read_marking.h"
#include "notes/box/buddy_group_helpers.h"
#include "notes/box/note_row_actions.h"
#include "notes/box/note_row_helpers.h"
#include "notes/box/sub_message_view2.h"
#include "common/web_link_values.h"
#include "platform/menu.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

namespace {

// Tab-menu command ids.
constexpr UINT kTabWrite = 1000;
constexpr UINT kTabDeleteAll = 1001;
constexpr UINT kTabNotesBox = 1002;
constexpr UINT kTabOldNotes = 1003;
// This id belongs to a disabled item, so it never reaches a command; it is in neither the command
// table nor kSortItems.
constexpr UINT kTabSortHeading = 999;
// The row menu's block command has the same number, 1010. The two do not clash because tab ids go
// through RunTabCommand and row ids through RunRowCommand, each with its own table.
constexpr UINT kTabReadAll = 1010;

// Row-menu command ids.
constexpr UINT kRowBlock = 1010;
constexpr UINT kRowCall = 1011;
constexpr UINT kRowReadReceipts = 1012;
constexpr UINT kRowDetails = 32804;
constexpr UINT kRowChat = 32802;
constexpr UINT kRowWrite = 32803;
constexpr UINT kRowDelete = 32861;
constexpr UINT kRowReply = 32862;
constexpr UINT kRowRecall = 32924;
constexpr UINT kRowForward = 32925;
constexpr UINT kRowReplyAll = 32928;
constexpr UINT kRowOutOfFolders = 40034;
// Base of a range: item i of the folder popup has id 90000 + i and stands for menuFolders_[i].
constexpr UINT kRowFolderFirst = 90000;
// Base of the buddy group range, read against menuGroups_ in the same way. Folder and group ids
// stay apart as long as there are no more than 10000 groups.
constexpr UINT kRowGroupFirst = 80000;
constexpr UINT kRowEditBuddies = 32927;

// The reading view's reply commands.
constexpr UINT kViewReply = 1028;
// The two view commands are not menu ids here; the reply handlers pass them on through ReplyTo to
// say which kind of reply is wanted.
constexpr UINT kViewReplyAll = 1029;

// Markup put in front of the text of the sort entry in force, so that it stands out in addition to
// its check mark.
const char16_t* const kCheckPrefix = u"!COLOR:0,117,203!!B!";

// Ties a sort entry's menu id to the key that the list's query keeps.
struct SortItem {
  UINT id;
  const char* key;
};
// BuildTabMenu writes the same ids and keys out again in its addSort calls. A new sort entry needs
// both places: without a row here, choosing it does nothing.
const SortItem kSortItems[] = {
    {1004, "sDate"}, {1005, "sAttach"}, {1006, "Name"}, {1007, "BookMark"}, {1008, "UnRead"}};

// Indexed by Slot, so the order must follow the values of that enum. The value kept under each key
// is the position of the chosen item, not the search type number.
const char* const kSearchTypeKeys[3] = {"RECEIVE_MESSAGE_SEARCH_TYPE", "SEND_MESSAGE_SEARCH_TYPE",
                                        "ALARM_SEARCH_TYPE"};

bool BadgeOn() { return IsMobilePushCountOn(); }
// Only the value 2 counts as on; other non-zero values do not.
bool TotalCountOn() { return Switches().notifyTotalCount.load() == 2; }
bool MobileOn() { return Switches().useMobile.load() != 0; }
bool NoteListSwitchOn() { return qv::SiteProfile().Get(&SiteProfileValues::noteTabNoteListSwitch) != 0; }

// Gives an empty string for a user the store does not know, which makes BuildRowMenu leave out the
// call entry.
CString OfficeNumberOf(const CString& userId) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const User* user = store.FindUser(userId);
  if (user == nullptr) return CString();
  auto read = store.Directory().ReadLock();
  return PhoneNumberPart(user->info);
}

}  // namespace

// ---- the tab menu ----

void CSubMessageView2::BuildTabMenu(CMenu& menu) const {
  // The entries depend on the shown list: notifications have no writing and no attachment sort,
  // and sorting by unread is offered for received notes only.
  const Slot slot = SlotOfKind(currentKind_);
  auto add = [&menu](UINT id, const CString& text) { menu.AppendMenu(MF_STRING, id, text); };
  if (slot != kNotify) add(kTabWrite, QStringLiteral(u"쪽지쓰기"));
  add(kTabDeleteAll, QStringLiteral(u"전체삭제"));
  add(kTabReadAll, QStringLiteral(u"모두 읽음 처리"));
  menu.AppendMenu(MF_SEPARATOR);
  const bool oldNotes = qv::SiteProfile().Get(&SiteProfileValues::noteTabOldNotes) != 0;
  if (noteBoxInUse_) add(kTabNotesBox, QStringLiteral(u"쪽지관리함"));
  if (oldNotes) add(kTabOldNotes, QStringLiteral(u"(구)쪽지함 조회"));
  // The separator is added only when at least one of the two optional entries stands above it;
  // otherwise it would directly follow the previous separator.
  if (noteBoxInUse_ || oldNotes) menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_DISABLED, kTabSortHeading, QStringLiteral(u"!COLOR:0,0,0!!B!정렬"));
  const CString bookmark = slot == kNotify ? QStringLiteral(u"!$!북마크(!IMG:msg_list_icon_pop_bookmark.png!)알림")
                                           : QStringLiteral(u"!$!북마크(!IMG:msg_list_icon_pop_bookmark.png!)쪽지");
  // Read once for all sort entries. Their keys differ, so at most one of them gets the check mark
  // and the coloured prefix.
  const CString current = ReadQuery(slot).sortKey;
  auto addSort = [&](UINT id, const char* key, const CString& text) {
    const bool checked = current == QLatin1String(key);
    menu.AppendMenu(MF_STRING | (checked ? MF_CHECKED : 0), id,
                    checked ? QString::fromUtf16(kCheckPrefix) + text : text);
  };
  addSort(1004, "sDate", QStringLiteral(u"!$!날짜순"));
  if (slot != kNotify) addSort(1005, "sAttach", QStringLiteral(u"!$!첨부파일순"));
  addSort(1006, "Name", QStringLiteral(u"!$!가나다순(이름)"));
  addSort(1007, "BookMark", bookmark);
  if (slot == kReceived) addSort(1008, "UnRead", QStringLiteral(u"!$!안읽음"));
}

// Builds the menu afresh on each click, so the entries and the check mark follow the current list
// and settings. A result of 0 means that nothing was chosen.
void CSubMessageView2::OnTabMenuButton() {
  CMenu menu;
  menu.CreatePopupMenu();
  BuildTabMenu(menu);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, kMeasuredMenuWidth, CString(),
                                            CUSkinMenu::GetSkinsFilePath(QStringLiteral("msg_list_icon_pop_check.png")), 15, 1);
  if (chosen != 0) RunTabCommand(chosen);
}

// The sort entries (1004 to 1008) have their own table.
const std::vector<CSubMessageView2::TabCommandEntry>& CSubMessageView2::TabCommandTable() {
  // Built on the first call and shared by all views; the entries are member pointers, so
  // RunTabCommand supplies the object to run them on.
  static const std::vector<TabCommandEntry> table = {
      {kTabWrite, &CSubMessageView2::TabMenuWrite},
      {kTabDeleteAll, &CSubMessageView2::TabMenuDeleteAll},
      {kTabReadAll, &CSubMessageView2::TabMenuReadAll},
      {kTabNotesBox, &CSubMessageView2::TabMenuNotesBox},
      {kTabOldNotes, &CSubMessageView2::TabMenuOldNotes},
  };
  return table;
}

// Tries the command table first and the sort entries after it. An id found in neither is ignored.
void CSubMessageView2::RunTabCommand(UINT id) {
  for (const TabCommandEntry& entry : TabCommandTable()) {
    if (entry.id == id) {
      (this->*entry.run)();
      return;
    }
  }
  for (const SortItem& item : kSortItems)
    if (item.id == id) SortBy(QLatin1String(item.key));
}

void CSubMessageView2::TabMenuWrite() { OpenNoteWindow(OPEN_MESSAGE_PARAM::Write()); }

// Only asks. The list is named in the replies at this moment, so the answer deletes from that list
// even if another one is shown by then. For the sent list the replies are {"RemoveAll", "SEND"},
// which OnConfirmAnswer turns into DeleteAllOf("SEND").
void CSubMessageView2::TabMenuDeleteAll() {
  const Slot slot = SlotOfKind(currentKind_);
  const CString box = slot == kSent ? Text("ST_SEND_BOX", u"발신함")
                                    : (slot == kNotify ? Text("ST_NOTICE", u"알림") : Text("ST_RECEIVE_BOX", u"수신함"));
  const CString list = slot == kSent ? QStringLiteral("SEND")
                                     : (slot == kNotify ? QStringLiteral("ALARM") : QStringLiteral("RECEIVE"));
  // The Korean object particle is fixed in the text. It suits the three default box names because
  // each of them ends in a consonant; a name ending in a vowel would need the other form.
  AskConfirm(box + QStringLiteral(u"을 모두 삭제하시겠습니까?"), {QStringLiteral("RemoveAll"), list});
}

void CSubMessageView2::TabMenuReadAll() { CDBEmulator::GetInstance().SetReceivedMessagesRead(0); }

void CSubMessageView2::TabMenuNotesBox() { ShowMessageBoxWindow(CString()); }

void CSubMessageView2::TabMenuOldNotes() { ShowMessageBoxWindow(QStringLiteral("OldMessage")); }

// Choosing the key in force flips its direction; a new key starts at 0, except Name, which starts
// at 1. From sDate with direction 0, choosing sDate gives 1 and choosing it again gives 0;
// choosing Name then gives 1.
void CSubMessageView2::SortBy(const CString& key) {
  const Slot slot = SlotOfKind(currentKind_);
  if (!ListUsed(slot)) return;
  const QueryValues query = ReadQuery(slot);
  int direction = 0;
  if (query.sortKey == key) direction = query.sortDirection == 0 ? 1 : 0;
  else if (key == QLatin1String("Name")) direction = 1;
  // The key and direction are stored before the reload, so that the reloaded list can be fetched
  // in the new order.
  SetSortKey(slot, key, direction);
  ReloadShown(slot);
}

void CSubMessageView2::ReloadShown(Slot slot) {
  if (slot == kReceived) ReloadReceivedList();
  else if (slot == kSent) ReloadSentList();
  else ReloadNotifyList();
}

// ---- confirmations ----

void CSubMessageView2::AskConfirm(const CString& text, const CStringArray& replies) {
  // The box is shown over the parent window if there is one, but the answer is addressed to this
  // view, where OnConfirmAnswer receives it. The first reply names the action and the rest are its
  // arguments.
  CWnd* parent = GetParent();
  ShowConfirmBox(text, parent != nullptr ? parent->GetSafeHwnd() : GetSafeHwnd(), replies, GetSafeHwnd(), CString(),
                 CString());
}

// Returns an empty list both when nothing is selected and when the shown list is not in use; the
// ListUsed test must come before lists_[slot] is followed.
CStringArray CSubMessageView2::SelectedIds() const {
  CStringArray ids;
  const Slot slot = SlotOfKind(currentKind_);
  if (ListUsed(slot)) lists_[slot]->list.GetSelectedMessageIds(ids);
  return ids;
}

// The selected ids travel inside the replies, so a selection changed while the question is open
// does not change what gets deleted.
LRESULT CSubMessageView2::OnDeleteSelectedRequest(WPARAM, LPARAM) {
  const CStringArray ids = SelectedIds();
  if (ids.isEmpty()) return 0;
  AskConfirm(QStringLiteral(u"선택한 목록을 삭제하시겠습니까?"), DeleteRepliesFor(currentKind_ == 1, ids));
  return 0;
}

// The confirm box hands over a heap copy of its replies; the tab deletes it.
LRESULT CSubMessageView2::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  // Ownership is taken before any early return, so the copy is also freed when the user declines
  // or the replies are too short.
  std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
  // Every action below reads the second reply, hence the minimum of two.
  if (wParam != 1 || !replies || replies->size() < 2) return 0;
  // A delete answer holds the action, the kind of list and then the ids: {"DELETE", "ALARM", "a",
  // "b"} becomes DeleteSelected(true, {"a", "b"}). An unknown action is ignored.
  const CString what = replies->at(0);
  if (what == QLatin1String("RemoveAll")) DeleteAllOf(replies->at(1));
  else if (what == QLatin1String("DELETE")) DeleteSelected(replies->at(1) == QLatin1String("ALARM"), replies->mid(2));
  else if (what == QLatin1String("Call")) RequestPhoneCall(replies->at(1), 2);
  return 0;
}

// Carries out a confirmed "delete all" by one of two routes, chosen by the note list switch. A
// list name other than RECEIVE, ALARM or SEND deletes nothing on either route.
void CSubMessageView2::DeleteAllOf(const CString& list) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CProcessor& processor = CProcessor::GetInstance();
  // On this route DeleteBoxMessages does the whole job; the return keeps the badge and mobile
  // requests further down from being made as well.
  if (NoteListSwitchOn()) {
    const int received = 15;
    if (list == QLatin1String("RECEIVE")) {
      // Received notes are the only list that passes this flag. It is true while they are sorted
      // by UnRead, and it is read when the answer arrives, not when the question was asked.
      const bool unread = SortKey(kReceived) == QLatin1String("UnRead");
      // The first argument uses the same numbers as currentKind_: 4 for received notes, 1 for
      // notifications and 8 for sent notes.
      store.DeleteBoxMessages(4, CString(), QStringLiteral("ReceiveMessage"), unread, received, CString(), CString());
    } else if (list == QLatin1String("ALARM")) {
      store.DeleteBoxMessages(1, CString(), QStringLiteral("Notify"), false, received, CString(), CString());
    } else if (list == QLatin1String("SEND")) {
      store.DeleteBoxMessages(8, CString(), QStringLiteral("SendMessage"), false, received, CString(), CString());
    }
    return;
  }
  // The badge counts what the delete removes, so it is taken before it.
  if (list == QLatin1String("RECEIVE")) {
    if (BadgeOn()) processor.RequestBadgeCount(QString::number(store.GetUnreadCount(CString(), true, false, false)));
    if (MobileOn()) {
      CString latest;
      // The newest date goes into the request as the limit of what was deleted, so it has to be
      // read while the messages are still in the store.
      store.GetLatestMessageDate(latest, 1);
      processor.SendDeleteAllMessages(GetMyUserId(), latest);
    }
    // The argument picks the direction: true for received notes, false for sent ones, as the SEND
    // branch shows.
    store.DeleteAllMessages(true);
  } else if (list == QLatin1String("ALARM")) {
    // Notifications touch the badge only when it also shows the total count, so this branch needs
    // both switches where received notes need one.
    if (BadgeOn() && TotalCountOn())
      processor.RequestBadgeCount(QString::number(store.GetUnreadCount(CString(), true, true, false)));
    if (MobileOn()) {
      CString latest;
      store.GetLatestAlarmDate(latest);
      processor.SendDeleteAllAlarms(GetMyUserId(), latest);
    }
    store.DeleteAllAlarms();
  } else if (list == QLatin1String("SEND")) {
    // Sent notes are removed without a badge or mobile request.
    store.DeleteAllMessages(false);
  }
}

// The ids can be empty even though OnConfirmAnswer checked the size: two replies pass that check
// and leave nothing after the first two.
void CSubMessageView2::DeleteSelected(bool alarms, const CStringArray& ids) {
  if (ids.isEmpty()) return;
  DeleteNotesConfirmed(alarms, ids, CString());
}

// ---- a single click ----

LRESULT CSubMessageView2::OnNoteRowClicked(WPARAM wParam, LPARAM) {
  // The pointer is read here and not freed, so the sender keeps the text and must keep it alive
  // until this handler returns.
  const auto* id = reinterpret_cast<const char16_t*>(wParam);
  // Sent notes have no read mark of the user's own to set, so clicks in that list are passed over.
  if (id == nullptr || currentKind_ == 8) return 0;
  // Only an exact "Y" turns this on; a missing setting leaves a click without effect.
  if (CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("READ_MSG_ONECLICK")) != QLatin1String("Y")) return 0;
  MarkNoteRead(QString::fromUtf16(id), currentKind_ == 1 ? 1 : 0);
  return 0;
}

// ---- search types ----

CStringArray CSubMessageView2::SearchTypeTexts(Slot slot) {
  // The order of each list is a contract: SearchTypeOf maps an item by its position, and
  // ChooseSearchType saves that position. Reordering the items would give saved choices another
  // meaning.
  const CString all = QStringLiteral(u"통합검색");
  const CString receiver = Text("ST_MESSAGE_SEARCH_RECEIVE_NAME", u"수신인");
  const CString sender = Text("ST_MESSAGE_SEARCH_SEND_NAME", u"발신인");
  const CString file = Text("ST_MESSAGE_SEARCH_ATTACH", u"파일명");
  if (slot == kSent) return {all, QStringLiteral(u"내용"), receiver, file};
  if (slot == kNotify) return {all, QStringLiteral(u"제목"), QStringLiteral(u"내용"), sender};
  return {all, QStringLiteral(u"내용"), receiver, sender, file};
}

// -1 for an index outside the list's items.
int CSubMessageView2::SearchTypeOf(Slot slot, int index) {
  // Each array runs parallel to its list in SearchTypeTexts. The same number can mean different
  // fields: 2 is the file name for notes but the content for notifications. For example, index 2
  // of the sent list, the receiver, gives 8, while index 2 of the notification list gives 2.
  static const int received[] = {15, 1, 8, 4, 2};
  static const int sent[] = {15, 1, 8, 2};
  static const int notify[] = {7, 1, 2, 4};
  // The limit comes from the texts, not from the arrays, so a list and its array must keep the
  // same length or the lookup would read past the end.
  if (index < 0 || index >= SearchTypeTexts(slot).size()) return -1;
  return slot == kSent ? sent[index] : (slot == kNotify ? notify[index] : received[index]);
}

// Keeps the choice twice: the position goes into the stored settings for RestoreSearchType, and
// the type goes into the list's query. An invalid index is turned away before either is changed.
bool CSubMessageView2::ChooseSearchType(int index) {
  const Slot slot = SlotOfKind(currentKind_);
  const int type = SearchTypeOf(slot, index);
  if (type < 0) return false;
  CDBEmulator::GetInstance().SetConfigValue(QLatin1String(kSearchTypeKeys[slot]), QString::number(index));
  // The search type is part of the query values guarded by queryLock, so it is set under that lock
  // here and in RestoreSearchType. The setting is written before the lock is taken, which keeps
  // the locked part short.
  std::lock_guard<std::mutex> hold(lists_[slot]->queryLock);
  lists_[slot]->searchType = type;
  return true;
}

void CSubMessageView2::RestoreSearchType() {
  const Slot slot = SlotOfKind(currentKind_);
  // A missing or non-numeric setting turns into 0, which is the first item, the search over
  // everything.
  const int index = CDBEmulator::GetInstance().GetConfigValue(QLatin1String(kSearchTypeKeys[slot])).toInt();
  const int type = SearchTypeOf(slot, index);
  // The box offers the shown list's items, its kept choice shown.
  if (searchTypeBox_.GetSafeHwnd() != 0) {
    searchTypeBox_.SetItems(SearchTypeTexts(slot));
    // A saved position that does not fit the list shows the first item; the list's own search type
    // is then left as it was.
    searchTypeBox_.SelectItem(type < 0 ? 0 : index);
  }
  if (type < 0) return;
  std::lock_guard<std::mutex> hold(lists_[slot]->queryLock);
  lists_[slot]->searchType = type;
}

// ---- the row menu ----

void CSubMessageView2::BuildRowMenu(CMenu& menu) {
  // Builds the standard menu, used when BuildRuleRowMenu supplies none. It also refills
  // menuFolders_ and menuGroups_, which RunRowCommand needs to make sense of the folder and group
  // ids.
  const Slot slot = SlotOfKind(currentKind_);
  const CStringArray ids = SelectedIds();
  const bool single = ids.size() == 1;
  const bool notify = slot == kNotify;
  CStringTable note;
  // The order of the tests matters: ids[0] is read only once exactly one id is known to exist. The
  // note table may be used only where stored is true.
  const bool stored = single && !notify && ReadStoredNote(ids[0], note);
  // Both lists are emptied even if no popup follows, so that an id cannot be matched against the
  // entries of an earlier menu.
  menuFolders_.clear();
  menuGroups_.clear();
  CString partyId, partyName;
  // NoteOtherParty fills partyId, so it must run before the comparison with the user's own id. No
  // call is offered to oneself.
  if (stored && qv::SiteProfile().Get(&SiteProfileValues::noteTabCallMenu) != 0 &&
      NoteOtherParty(note, partyId, partyName) && !IsSameUserId(partyId)) {
    const CString number = OfficeNumberOf(partyId);
    if (!number.isEmpty()) {
      CString label = Text("ST_CALL_PHONE_MESSAGE_LIST", u"내선전화걸기");
      // The number appears only if the configured label contains <PHONE>; the default label does
      // not, and stays unchanged.
      label.replace(QLatin1String("<PHONE>"), number);
      menu.AppendMenu(MF_STRING, kRowCall, label);
    }
  }
  menu.AppendMenu(MF_STRING, kRowDelete, notify ? QStringLiteral(u"알림삭제") : QStringLiteral(u"쪽지삭제"));
  if (single && !notify) menu.AppendMenu(MF_STRING, kRowWrite, QStringLiteral(u"쪽지쓰기"));
  // Folders: only while no selected note is a recalled (deleted) one.
  CStringTable deleted;
  bool anyDeleted = false;
  // The scan ends at the first match, since one recalled note in the selection is enough to drop
  // the folder popup. If the query fails, no note counts as recalled.
  if (!notify && CDBEmulator::GetInstance().SelectDeletedMessageIds(deleted))
    for (int row = 0; row < deleted.GetSize() && !anyDeleted; ++row) anyDeleted = ids.contains(deleted.GetCell(row, 0));
  if (noteBoxInUse_ && !anyDeleted && !ids.isEmpty()) {
    const CString parent = notify ? QStringLiteral("Notify")
                                  : (slot == kSent ? QStringLiteral("SendMessage") : QStringLiteral("ReceiveMessage"));
    CMenu folders;
    folders.CreatePopupMenu();
    // The items and menuFolders_ must be filled in the same order, because the id alone leads back
    // to the folder: 90002 is looked up as menuFolders_[2].
    AppendFolderItems(folders, parent, kRowFolderFirst, menuFolders_);
    // The entry that takes notes out of their folders is offered only if every selected row shows
    // a folder; one unfiled row is enough to hide it.
    bool allInFolders = true;
    CUMessageList2& list = lists_[slot]->list;
    for (int row : list.GetSelectedRows()) allInFolders = allInFolders && !list.GetItemText(row, kMsg2ColFolders).isEmpty();
    if (allInFolders)
      folders.AppendMenu(MF_STRING, kRowOutOfFolders, notify ? QStringLiteral(u"알림분류 해제") : QStringLiteral(u"쪽지분류 해제"));
    // Detach hands the popup to the parent menu; without it the local object would destroy the
    // popup at the end of this block. An empty popup is not attached and goes away with its
    // object.
    if (folders.GetMenuItemCount() > 0)
      menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(folders.Detach()),
                      notify ? QStringLiteral(u"알림분류") : QStringLiteral(u"쪽지분류"));
  }
  const bool chatOn = CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_CHAT);
  if (slot == kSent) {
    const bool recallOn = ReadIniCached("MESSAGE", "USE_DELETE_SEND_MESSAGE", "Client.ini", "Y") == QLatin1String("Y");
    // A recall needs a single note that could be read from the store and that still lists
    // receivers.
    if (recallOn && stored && !note.GetCell(0, kNoteReceivers).isEmpty())
      menu.AppendMenu(MF_STRING, kRowRecall, QStringLiteral(u"발신취소"));
    if (chatOn) menu.AppendMenu(MF_STRING, kRowChat, QStringLiteral(u"대화하기"));
    menu.AppendMenu(MF_STRING, kRowReadReceipts, Text("ST_NOTICE_TITLE_READ_NOTIFY", u"수신확인"));
  } else if (slot == kReceived) {
    // A recalled note has no content to answer or pass on, so reply and forward are left out for
    // it.
    const bool readable = stored && note.GetCell(0, kNoteDeleted) != QLatin1String("Y");
    if (readable) {
      AppendReplyPopup(menu, kRowReply, kRowReplyAll);
      menu.AppendMenu(MF_STRING, kRowForward, QStringLiteral(u"쪽지전달"));
    }
    if (single && chatOn) {
      menu.AppendMenu(MF_SEPARATOR);
      menu.AppendMenu(MF_STRING, kRowChat, QStringLiteral(u"대화하기"));
    }
    if (single && NoteListSwitchOn()) {
      menu.AppendMenu(MF_SEPARATOR);
      menu.AppendMenu(MF_STRING, kRowDetails, QStringLiteral(u"개인정보"));
      menu.AppendMenu(MF_SEPARATOR);
    }
    if (NoteListSwitchOn()) {
      CStringArray names;
      // names and menuGroups_ have to run in parallel: the item shows names[i], and its id leads
      // RunRowCommand to menuGroups_[i].
      ListBuddyGroups(menuGroups_, names, 1, 0);
      if (!names.isEmpty()) {
        CMenu groups;
        groups.CreatePopupMenu();
        for (qsizetype i = 0; i < names.size(); ++i)
          groups.AppendMenu(MF_STRING, kRowGroupFirst + static_cast<UINT>(i), names[i]);
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(groups.Detach()), QStringLiteral(u"그룹에추가"));
      }
    }
    // Only an exact "Y" shows the entry, so blocking stays out of the menu unless it is
    // configured.
    if (ReadIniCached("CLIENT", "USE_BLOCK_MENU", "Client.ini", "[H]N") == QLatin1String("Y")) {
      menu.AppendMenu(MF_SEPARATOR);
      menu.AppendMenu(MF_STRING, kRowBlock, QStringLiteral(u"쪽지차단"));
    }
  }
}

LRESULT CSubMessageView2::OnRowMenu(WPARAM, LPARAM lParam) {
  // The posted text is not needed, but it still has to be taken over: the returned owner frees it
  // at the end of this statement.
  qv::TakePosted<CString>(lParam);
  CMenu menu;
  menu.CreatePopupMenu();
  // Kept in this scope so that whatever the rule menu stores here lives until the menu has closed
  // and its command has run.
  RClickSubMenus subMenus;
  CString title;
  const bool rules = BuildRuleRowMenu(menu, subMenus, title);
  if (!rules) {
    ruleData_.clear();
    // BuildRuleRowMenu may have added items before it gave up, so the menu is made anew and the
    // standard one starts empty.
    if (menu.GetMenuItemCount() > 0) {
      menu.DestroyMenu();
      menu.CreatePopupMenu();
    }
    BuildRowMenu(menu);
  }
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, kMeasuredMenuWidth, title, CString(), 0, 0);
  if (chosen == 0) return 0;
  // A rule menu's command is tried as a rule first; an id it does not take falls through to the
  // standard commands, so rule menus can use those ids too.
  if (!rules || !RunRuleDataCommand(chosen)) RunRowCommand(chosen);
  return 0;
}

const std::vector<CSubMessageView2::RowCommandEntry>& CSubMessageView2::RowCommandTable() {
  // RunRowCommand calls these with at least one id, which is why handlers for a single note can
  // take ids[0] without a check.
  static const std::vector<RowCommandEntry> table = {
      {kRowDelete, &CSubMessageView2::RowMenuDelete},
      {kRowOutOfFolders, &CSubMessageView2::RowMenuOutOfFolders},
      {kRowWrite, &CSubMessageView2::RowMenuWrite},
      {kRowRecall, &CSubMessageView2::RowMenuRecall},
      {kRowChat, &CSubMessageView2::RowMenuChat},
      {kRowReply, &CSubMessageView2::RowMenuReply},
      {kRowReplyAll, &CSubMessageView2::RowMenuReplyAll},
      {kRowForward, &CSubMessageView2::RowMenuForward},
      {kRowBlock, &CSubMessageView2::RowMenuBlock},
      {kRowEditBuddies, &CSubMessageView2::RowMenuEditBuddies},
      {kRowCall, &CSubMessageView2::RowMenuCall},
      {kRowReadReceipts, &CSubMessageView2::RowMenuReadReceipts},
      {kRowDetails, &CSubMessageView2::RowMenuDetails},
  };
  return table;
}

void CSubMessageView2::RunRowCommand(UINT id) {
  // The selection is read again when the command runs, not carried over from the building of the
  // menu. Returning on an empty one is what guarantees the handlers an id.
  const CStringArray ids = SelectedIds();
  if (ids.isEmpty()) return;
  // With three folders, 90000 to 90002 are accepted. The lower bound is tested first, as the
  // subtraction is unsigned and would wrap around for smaller ids.
  if (id >= kRowFolderFirst && id < kRowFolderFirst + static_cast<UINT>(menuFolders_.size())) {
    MoveToFolder(ids, menuFolders_[static_cast<int>(id - kRowFolderFirst)]);
    return;
  }
  if (id >= kRowGroupFirst && id < kRowGroupFirst + static_cast<UINT>(menuGroups_.size())) {
    AddSendersToGroup(ids, menuGroups_[static_cast<int>(id - kRowGroupFirst)]);
    return;
  }
  for (const RowCommandEntry& entry : RowCommandTable()) {
    if (entry.id == id) {
      (this->*entry.run)(ids);
      return;
    }
  }
}

// The row handlers test the list kind themselves, since a rule menu can send their ids whatever
// list is shown.
bool CSubMessageView2::InNotifyList() const { return currentKind_ == 1; }
bool CSubMessageView2::InReceivedList() const { return currentKind_ == 4; }
bool CSubMessageView2::InSentList() const { return currentKind_ == 8; }

// Deletes nothing yet: it goes through the same request as the delete message, which reads the
// selection and asks first.
void CSubMessageView2::RowMenuDelete(const CStringArray&) { OnDeleteSelectedRequest(0, 0); }

// An empty folder name stands for no folder.
void CSubMessageView2::RowMenuOutOfFolders(const CStringArray& ids) { MoveToFolder(ids, CString()); }

void CSubMessageView2::RowMenuWrite(const CStringArray& ids) {
  if (!InNotifyList()) WriteTo(ids[0]);
}

void CSubMessageView2::RowMenuRecall(const CStringArray& ids) {
  if (InSentList()) RecallNotes(ids);
}

void CSubMessageView2::RowMenuChat(const CStringArray& ids) {
  if (!InNotifyList()) ChatAbout(ids[0]);
}

void CSubMessageView2::RowMenuReply(const CStringArray& ids) {
  if (InReceivedList()) ReplyTo(ids[0], kViewReply);
}

void CSubMessageView2::RowMenuReplyAll(const CStringArray& ids) {
  if (InReceivedList()) ReplyTo(ids[0], kViewReplyAll);
}

// A forward is written on before it goes: an empty writer with the note quoted.
void CSubMessageView2::RowMenuForward(const CStringArray& ids) {
  if (!InReceivedList()) return;
  CStringTable note;
  // The note is read before the writer opens, so a note that cannot be read does not leave an
  // empty window behind.
  if (!ReadStoredNote(ids[0], note)) return;
  const HWND window = OpenNoteWindow(OPEN_MESSAGE_PARAM::Write());
  if (window == 0) return;
  const CString body = ForwardedBody(note.GetCell(0, kNoteContent));
  // With the note list switch on, the quote names the sender by the stored name alone; otherwise
  // the label is made from id, name and department cells.
  const CString sender = NoteListSwitchOn()
                             ? note.GetCell(0, kNoteSenderName)
                             : ForwardSenderLabel(note.GetCell(0, kNoteSenderId), note.GetCell(0, kNoteSenderName),
                                                  note.GetCell(0, kNoteSenderPart));
  InsertOriginalNote(window, ORIGINAL_NOTE{note.GetCell(0, kNoteSubject), body, sender, note.GetCell(0, 4),
                                           note.GetCell(0, kNoteReceiverNames), note.GetCell(0, 10), ids[0]});
}

void CSubMessageView2::RowMenuBlock(const CStringArray& ids) {
  if (InReceivedList()) BlockSenders(ids);
}

void CSubMessageView2::RowMenuEditBuddies(const CStringArray& ids) {
  if (!InNotifyList()) EditBuddiesOf(ids[0]);
}

void CSubMessageView2::RowMenuCall(const CStringArray& ids) {
  if (!InNotifyList()) CallAbout(ids[0]);
}

void CSubMessageView2::RowMenuReadReceipts(const CStringArray& ids) {
  if (InSentList()) ShowReadReceipts(ids[0]);
}

void CSubMessageView2::RowMenuDetails(const CStringArray& ids) {
  if (InReceivedList()) ShowNoteSenderDetails(ids[0]);
}

void CSubMessageView2::MoveToFolder(const CStringArray& ids, const CString& folder) {
  FileNotesInto(currentKind_ == 1, ids, folder);
}

// Addresses the new note by direction: a received note goes back to its sender, a sent one to all
// of its receivers again. Ids and names are filled as parallel lists.
void CSubMessageView2::WriteTo(const CString& id) {
  CStringTable note;
  if (!ReadStoredNote(id, note)) return;
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write();
  param.flags = NOTE_OPEN_ASK_MISSING;
  if (note.GetCell(0, kNoteIsSend) == QLatin1String("N")) {
    param.recipientIds << note.GetCell(0, kNoteSenderId);
    param.recipientNames << note.GetCell(0, kNoteSenderName);
  } else {
    SplitReceiverEntries(note.GetCell(0, kNoteReceivers), param.recipientIds, param.recipientNames);
  }
  OpenNoteWindow(param);
}

void CSubMessageView2::ChatAbout(const CString& id) { ChatWithNoteParties(id, currentKind_ == 4); }

void CSubMessageView2::ReplyTo(const CString& id, UINT command) { ReplyToStoredNote(id, command); }

void CSubMessageView2::RecallNotes(const CStringArray& ids) { RecallStoredNotes(ids); }

void CSubMessageView2::BlockSenders(const CStringArray& ids) { BlockNoteSenders(ids, true, GetSafeHwnd()); }

// ---- the call ----

void CSubMessageView2::CallAbout(const CString& noteId) {
  // Finds the other party of the note and either calls at once or asks first. The note list switch
  // decides whether the question is shown by this view's confirm box or left to
  // AskAndCallExtension.
  CStringTable note;
  CString id, name;
  if (!ReadStoredNote(noteId, note) || !NoteOtherParty(note, id, name)) return;
  CDBEmulator& store = CDBEmulator::GetInstance();
  // Asks the server for a user the store does not know yet; the call goes on without waiting for
  // the answer here.
  if (store.FindUser(id) == nullptr) CProcessor::GetInstance().RequestUserInfo(CStringArray{id});
  // Anything except "N" means that the user is asked, including a missing setting.
  const bool ask = ReadIniCached("CLIENT", "CALL_QUESTION", "Client.ini", "Y") != QLatin1String("N");
  if (NoteListSwitchOn()) {
    if (!ask) {
      RequestPhoneCall(id, 2);
      return;
    }
    CString question = Text("ST_MAKE_CALL_MESSAGE2", u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n전화를 거시겠습니까?");
    // The name may carry a position after a '#': "A#B" gives the name A and the position B, so the
    // default text reads "A [B]", as the outer brackets stay.
    const qsizetype hash = name.indexOf(QLatin1Char('#'));
    question.replace(QLatin1String("[USERNAME]"), hash >= 0 ? name.left(hash) : name);
    if (hash >= 0) question.replace(QLatin1String("[USERPOSITION]"), name.mid(hash + 1));
    else question.remove(QLatin1String(" [[USERPOSITION]]")).remove(QLatin1String("[[USERPOSITION]]"));
    // The question filled in above serves as the default, used when no text is configured.
    question = ReadSetting("CLIENT", "CALLED_MESSAGE", "Client.ini", question);
    CWnd* parent = GetParent();
    // A yes comes back to OnConfirmAnswer as {"Call", id}, which makes the same RequestPhoneCall
    // as the branch without a question.
    ShowConfirmBox(question, parent != nullptr ? parent->GetSafeHwnd() : GetSafeHwnd(), {QStringLiteral("Call"), id},
                   GetSafeHwnd(), QStringLiteral(u"확인"), QStringLiteral(u"취소"), QStringLiteral(u"전화걸기"),
                   RGB(0x27, 0x49, 0x8C));
    return;
  }
  CString question = Text("ST_MAKE_CALL_MESSAGE", u"[USERNAME]님께 전화를 거시겠습니까?");
  question.replace(QLatin1String("[USERNAME]"), name);
  AskAndCallExtension(GetSafeHwnd(), id, question, ask, ReadSetting("CLIENT", "APP_NAME", "Client.ini", GetApplicationName()));
}

// ---- read receipts ----

// Every receiver of the note with its read time (empty while unread).
void CSubMessageView2::ShowReadReceipts(const CString& id) {
  // Joins two sources: the receivers written in the note and the readers the store has recorded.
  // The dialog gets ids, names and times as parallel lists in the order of the receivers.
  CStringTable note;
  if (!ReadStoredNote(id, note)) return;
  CStringArray ids, names, times;
  SplitReceiverEntries(note.GetCell(0, kNoteReceivers), ids, names);
  CStringArray readerIds, readerNames, readTimes;
  CDBEmulator::GetInstance().GetMessageReaders(id, readerIds, readerNames, readTimes);
  // Ids are compared without their suffix on both sides, so the two forms of one id still match.
  // The loop does not stop at a match, so the last recorded time wins if a reader appears twice.
  for (const CString& receiver : ids) {
    CString time;
    for (int i = 0; i < readerIds.size(); ++i)
      if (StripIdSuffix(readerIds[i]) == StripIdSuffix(receiver) && i < readTimes.size()) time = readTimes[i];
    // Added even when empty; skipping an unread receiver would shift the later times onto the
    // wrong names.
    times << time;
  }
  ShowMessageResultDialog(GetSafeHwnd(), id, names, times, ids, note.GetCell(0, kNoteDeleted) == QLatin1String("Y"));
}
