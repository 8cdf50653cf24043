// The note tab's actions: the sort menu, the row menu and its commands, the
// confirmed deletes and read-alls, a new note, and the unread banner with the tab
// counts and the badge total. The actions change the store and tell the server;
// the lists change when the store reports the change back.
#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_resources.h"
#include "common/window_openers.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "notes/box/delete_all_notes.h"
#include "notes/box/note_list_menu.h"
#include "notes/box/sub_message_view.h"
#include "notes/lists/alarm_open_rule.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/note_store_values.h"
#include "ui/skin/skin_menu.h"

namespace {

// Indexed by Slot, so the order of the keys has to follow the slot values: received, sent, alarm.
const char* const kSortKeys[3] = {"RECEIVE_MESSAGE_SORT", "SEND_MESSAGE_SORT", "NOTIFY_SORT"};

bool PushCountOn() { return IsMobilePushCountOn(); }
// The alarm branches below ask for a new badge count only in this mode, while received notes need
// just PushCountOn.
bool TotalCountMode() { return Switches().notifyTotalCount.load() == 2; }
bool MobileOn() { return Switches().useMobile.load() != 0; }

// The menu id of each sort code, in menu order.
struct SortItem {
  UINT id;
  int code;
};
// Ids and codes run in different orders: id 1001 stands for code 7 and id 1007 for code 8.
// BuildSortMenu goes from code to id for the check mark and CodeOfSortItem from id to code, so a
// new order needs its entry here to work both ways.
const SortItem kSortItems[] = {{1000, 1}, {1001, 7}, {1002, 2}, {1003, 3}, {1004, 4},
                               {1005, 5}, {1006, 6}, {1007, 8}, {1008, 9}};

int CodeOfSortItem(UINT id) {
  for (const SortItem& item : kSortItems)
    if (item.id == id) return item.code;
  // 0 is not a code in the table, so RunSortCommand can take it as an unknown id.
  return 0;
}

// The ids of "id\name/id\name" (entries without a "\" after their first character skipped).
CStringArray ReceiverIds(const CString& receivers) {
  CStringArray ids;
  for (const QString& entry : receivers.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const qsizetype slash = entry.indexOf(QLatin1Char('\\'));
    if (slash > 0) ids << entry.left(slash);
  }
  return ids;
}

// Cuts one leading block up to its first "}", then takes out the reply and forward tags wherever
// they stand and puts one reply tag in front, so tags do not pile up over several replies.
// "{SIZEINFO:300}[전달]Lunch" becomes "[답장]Lunch". A block without its "}" stays in the subject.
CString ReplySubject(CString subject) {
  for (const char* opening : {"{SIZEINFO:", "{ALERTALL}"}) {
    if (!subject.startsWith(QLatin1String(opening))) continue;
    const qsizetype close = subject.indexOf(QLatin1Char('}'));
    if (close >= 0) subject = subject.mid(close + 1);
    break;
  }
  subject.remove(QStringLiteral("[답장]"));
  subject.remove(QStringLiteral("[전달]"));
  return QStringLiteral("[답장]") + subject;
}

}  // namespace

// ---- the sort menu ----

void CSubMessageView::BuildSortMenu(CMenu& menu) {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  const bool custom = ReadIniCached("CLIENT", "CUSTOM_SORTING", "Client.ini", "N") == QLatin1String("Y");
  const Slot slot = SlotOfCode(currentCode_);
  auto add = [&menu](UINT id, const CString& text) { menu.AppendMenu(MF_STRING, id, text); };
  if (slot == kAlarm) {
    add(1000, QStringLiteral("날짜순"));
    add(1001, QStringLiteral("읽지 않은 알림 우선순"));
    if (profile.noteBookmarks != 0) add(1007, QStringLiteral("북마크(!IMG:msg_list_icon_pop_bookmark.png!)알림"));
  } else {
    add(1000, QStringLiteral("날짜순"));
    if (slot == kReceived) add(1001, QStringLiteral("읽지 않은 쪽지 우선순"));
    add(1002, QStringLiteral("첨부파일 있는 쪽지 우선순"));
    // Sent notes sort by receiver and received ones by sender, so ids 1003 and 1004 never share a
    // menu with 1005 and 1006.
    if (slot == kSent) {
      add(1003, custom ? QStringLiteral("수신인 ▲") : QStringLiteral("수신인(가나다순)"));
      add(1004, custom ? QStringLiteral("수신인 ▼") : QStringLiteral("수신인(가나다역순)"));
    } else {
      add(1005, custom ? QStringLiteral("발신인 ▲") : QStringLiteral("발신인(가나다순)"));
      add(1006, custom ? QStringLiteral("발신인 ▼") : QStringLiteral("발신인(가나다역순)"));
    }
    if (profile.noteBookmarks != 0) add(1007, QStringLiteral("북마크(!IMG:msg_list_icon_pop_bookmark.png!)쪽지"));
    if (profile.useImportantMessage != 0) add(1008, QStringLiteral("중요순"));
  }
  // The check mark follows the list's own code, not the stored setting. If the item of that code
  // was left out above, such as 1007 with bookmarks off, no item gets the mark.
  const int code = lists_[slot]->sortCode.load();
  for (const SortItem& item : kSortItems)
    if (item.code == code) menu.CheckMenuItem(item.id, MF_BYCOMMAND | MF_CHECKED);
}

void CSubMessageView::OnSortMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  BuildSortMenu(menu);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, kMeasuredMenuWidth, CString(), CString(), 0, 0);
  // 0 means the menu was closed without a choice.
  if (chosen != 0) RunSortCommand(chosen);
}

// Ids up to 1006 are plain orders, and choosing the stored one again ends without a reload. The
// special orders, bookmark and important, turn their direction round when chosen again. The new
// code goes into the list and the setting before the list is shown and reloaded.
void CSubMessageView::RunSortCommand(UINT id) {
  const int code = CodeOfSortItem(id);
  if (code == 0) return;
  const Slot slot = SlotOfCode(currentCode_);
  if (!ListUsed(slot)) return;
  NoteList& entry = *lists_[slot];
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString key = QLatin1String(kSortKeys[slot]);
  const CString stored = store.GetConfigValue(key);
  const CString written = QString::number(code);
  entry.sortCode = code;
  if (id <= 1006) {
    if (stored == written) return;
    store.SetConfigValue(key, written);
  } else {
    if (id == 1008 && slot == kAlarm) return;
    // After another order, specialSort may still hold this name, and the turn below would then
    // run. Starting from 1 makes it end at 0: bookmark, date, bookmark gives 0 again, while
    // bookmark chosen twice in a row gives 0 and then 1.
    if (stored != written) entry.direction = 1;
    const CString name = id == 1007 ? QStringLiteral("BookMark") : QStringLiteral("Important");
    if (entry.specialSort != name) {
      entry.specialSort = name;
      entry.direction = 0;
    } else {
      entry.direction = entry.direction.load() == 0 ? 1 : 0;
    }
    store.SetConfigValue(key, written);
  }
  ShowList(slot);
  RequestReload(slot);
}

// ---- the row menu ----

void CSubMessageView::BuildRowMenu(CMenu& menu) {
  // Starts from the loaded menu and then takes out or appends what the selection and the slot call
  // for. A multiple selection is tested first, so it gets the same cuts whichever list is shown.
  LoadMessageListMenu(menu);
  const Slot slot = SlotOfCode(currentCode_);
  CUMessageList* list = GetCurrentList();
  const size_t selected = list != nullptr ? list->GetSelectedRows().size() : 0;
  const SiteProfileValues profile = qv::SiteProfile().Get();
  auto removeCommand = [&menu](UINT id) { menu.RemoveMenu(id, MF_BYCOMMAND); };
  // Removes whatever stands third at that moment, so a call depends on the removals before it. In
  // the sent branch the second call has to come after the two mark commands are gone, since their
  // removal shifts the positions.
  auto removeSeparatorAt2 = [&menu] { menu.RemoveMenu(2, MF_BYPOSITION); };
  auto append = [&menu](UINT id, const CString& text) {
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, id, text);
  };
  if (selected >= 2) {
    removeCommand(ID_NOTE_REPLY);
    removeSeparatorAt2();
    removeCommand(ID_NOTE_CHAT);
  } else if (slot == kSent) {
    removeCommand(ID_NOTE_REPLY);
    removeSeparatorAt2();
    removeCommand(ID_NOTE_MARK_READ);
    removeCommand(ID_NOTE_MARK_UNREAD);
    removeSeparatorAt2();
    CStringArray ids;
    if (list != nullptr) list->GetSelectedMessageIds(ids);
    // Recall is offered for a single selected note with readers still pending; the setting, on by
    // default, can hide it.
    if (ReadIniCached("MESSAGE", "USE_DELETE_SEND_MESSAGE", "Client.ini", "Y") == QLatin1String("Y") &&
        selected == 1 && ids.size() == 1 && CDBEmulator::GetInstance().HasPendingReaders(ids[0]) != 0)
      append(ID_NOTE_RECALL, QStringLiteral("회수"));
    if (profile.chatFromNote != 0) append(ID_NOTE_CHAT, QStringLiteral("대화하기"));
    append(ID_NOTE_READ_STATUS, Text("ST_NOTICE_TITLE_READ_NOTIFY", u"수신확인"));
  } else if (slot == kAlarm) {
    removeCommand(ID_NOTE_REPLY);
    removeSeparatorAt2();
  } else if (profile.chatFromNote != 0) {
    append(ID_NOTE_CHAT, QStringLiteral("대화하기"));
  }
  // With push counts on, marking as unread is dropped in every list; MarkRead tells the server
  // nothing about a row that goes back to unread.
  if (PushCountOn()) removeCommand(ID_NOTE_MARK_UNREAD);
  // Has to follow the branches, because they may have appended the chat command.
  if (!CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_CHAT)) removeCommand(ID_NOTE_CHAT);
}

// wParam carries a row index, which RunRowCommand turns into a key. That key is kept apart from
// the selected ids, because some commands act on the row and others on the selection.
LRESULT CSubMessageView::OnRowMenu(WPARAM wParam, LPARAM) {
  CMenu menu;
  menu.CreatePopupMenu();
  BuildRowMenu(menu);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, kMeasuredMenuWidth, CString(), CString(), 0, 0);
  if (chosen != 0) RunRowCommand(chosen, static_cast<int>(wParam));
  return 0;
}

// Built once, at the first call. RunRowCommand finds the handler of a menu id here, so a command
// added to the menu without an entry does nothing when chosen.
const std::vector<CSubMessageView::RowCommandEntry>& CSubMessageView::RowCommandTable() {
  static const std::vector<RowCommandEntry> table = {
      {ID_NOTE_OPEN, &CSubMessageView::RowMenuOpen},
      {ID_NOTE_DELETE, &CSubMessageView::RowMenuDelete},
      {ID_NOTE_REPLY, &CSubMessageView::RowMenuReply},
      {ID_NOTE_MARK_READ, &CSubMessageView::RowMenuMarkRead},
      {ID_NOTE_MARK_UNREAD, &CSubMessageView::RowMenuMarkUnread},
      {ID_NOTE_RECALL, &CSubMessageView::RowMenuRecall},
      {ID_NOTE_READ_STATUS, &CSubMessageView::RowMenuReadStatus},
      {ID_NOTE_CHAT, &CSubMessageView::RowMenuChat},
  };
  return table;
}

// Collects both targets before looking up the command: the ids of the selection, and the key of
// the one row the menu belongs to. Recall and chat use the row key; open, reply, marking and read
// status use the ids.
void CSubMessageView::RunRowCommand(UINT id, int row) {
  CUMessageList* list = GetCurrentList();
  if (list == nullptr) return;
  RowCommandTarget target;
  list->GetSelectedMessageIds(target.ids);
  // A row outside the list, such as -1, leaves rowKey unset.
  if (row >= 0 && row < list->GetRowCount()) target.rowKey = list->GetItemText(row, kMsgColId);
  for (const RowCommandEntry& entry : RowCommandTable()) {
    if (entry.id == id) {
      (this->*entry.run)(target);
      return;
    }
  }
}

void CSubMessageView::RowMenuOpen(const RowCommandTarget& rows) { OpenRows(rows.ids); }

// Nothing is deleted here: the request reads the selection again and asks first, and
// ApplyConfirmed does the work once the user agrees.
void CSubMessageView::RowMenuDelete(const RowCommandTarget&) { OnDeleteSelectedRequest(0, 0); }

void CSubMessageView::RowMenuReply(const RowCommandTarget& rows) {
  if (!rows.ids.isEmpty()) ReplyTo(rows.ids[0]);
}

void CSubMessageView::RowMenuMarkRead(const RowCommandTarget& rows) { MarkRead(rows.ids, true); }

void CSubMessageView::RowMenuMarkUnread(const RowCommandTarget& rows) { MarkRead(rows.ids, false); }

void CSubMessageView::RowMenuRecall(const RowCommandTarget& rows) { RecallNote(rows.rowKey); }

void CSubMessageView::RowMenuReadStatus(const RowCommandTarget& rows) {
  if (!rows.ids.isEmpty()) ShowReadStatus(rows.ids[0]);
}

void CSubMessageView::RowMenuChat(const RowCommandTarget& rows) { ChatWithNotePeople(rows.rowKey); }

void CSubMessageView::OpenRows(const CStringArray& ids) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (const CString& id : ids) {
    // For notes the second argument of Read is false in the received tab and true otherwise. Notes
    // need no more than their window here; the badge and read messages below are for alarms.
    if (currentCode_ != NOTE_TAB_ALARMS) {
      OpenNoteWindow(OPEN_MESSAGE_PARAM::Read(id, currentCode_ != NOTE_TAB_RECEIVED));
      continue;
    }
    CStringArray fields;
    store.GetAlarm(id, fields);
    // When the rule returns false, neither the badge request nor the read message goes out for
    // this alarm.
    if (!OpenAlarmByRule(id, fields, store.GetConfigValue(QStringLiteral("USE_NOTI_LIST_DETAIL")))) continue;
    if (PushCountOn() && TotalCountMode()) CProcessor::GetInstance().RequestBadgeCount(QStringLiteral("1"));
    if (MobileOn()) CProcessor::GetInstance().SendAlarmRead(fields.size() > 2 ? fields[2] : CString(), id);
  }
}

// Reads the note again from the store, opens a write window addressed to its sender (columns 1 and
// 2), and then hands the quote to that window. A note no longer in the store ends the reply before
// a window opens.
void CSubMessageView::ReplyTo(const CString& id) {
  CStringTable rows;
  CDBEmulator::GetInstance().SelectMessages(rows, currentCode_ == NOTE_TAB_RECEIVED ? 1 : 0, id, 0, 0, 1, CString(),
                                            CString(), 0, CString());
  if (rows.GetSize() == 0) return;
  auto cell = [&rows](int column) { return rows.GetCell(0, column); };
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write({cell(1)}, {cell(2)});
  param.subject = ReplySubject(cell(6));
  const HWND window = OpenNoteWindow(param);
  if (window == 0) return;
  CString body = cell(9);
  // The quote takes what follows the marker, whose length is 5; text ahead of it is dropped. A
  // body without the marker is passed on whole.
  const qsizetype rtf = body.indexOf(QLatin1String("{RTF}"));
  if (rtf >= 0) body = body.mid(rtf + 5);
  InsertOriginalNote(window, ORIGINAL_NOTE{param.subject, body, cell(2), cell(4), cell(11), cell(10), cell(0)});
}

// Changes the store for each id and then, only for a change to read, tells the server. A change to
// unread stays local.
void CSubMessageView::MarkRead(const CStringArray& ids, bool read) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CProcessor& processor = CProcessor::GetInstance();
  for (const CString& id : ids) {
    if (currentCode_ == NOTE_TAB_ALARMS) {
      store.SetAlarmRead(id, read);
      if (!read) continue;
      if (PushCountOn() && TotalCountMode()) processor.RequestBadgeCount(QStringLiteral("1"));
      if (MobileOn()) processor.SendAlarmRead(CString(), id);
      continue;
    }
    store.SetMessageRead(id, read ? 1 : 0);
    if (!read) continue;
    // Reading a sent note leaves the badge alone, but its read message still goes out below.
    if (PushCountOn() && currentCode_ == NOTE_TAB_RECEIVED) processor.RequestBadgeCount(QStringLiteral("1"));
    processor.SendMessageRead(GetMyUserId(), id);
  }
}

void CSubMessageView::RecallNote(const CString& id) {
  CStringTable rows;
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.SelectMessages(rows, 0, id, 0, 0, 1, CString(), CString(), 0, CString());
  // A note with an empty receiver list has nobody to recall it from, so no request is sent.
  if (rows.GetSize() == 0 || rows.GetCell(0, 11).isEmpty()) return;
  // The server takes the bare ids with commas between them: "kim\Kim/lee\Lee" in column 11 goes
  // over as "kim,lee".
  CProcessor::GetInstance().SendCollectUnread(id, ReceiverIds(rows.GetCell(0, 11)).join(QLatin1Char(',')),
                                              rows.GetCell(0, 20));
  store.UpdateMessage(id, rows.GetCell(0, 6));
  ShowAlertBox(QStringLiteral("회수요청을 완료하였습니다.\n미확인 사용자의 쪽지가 회수됩니다."), GetSafeHwnd());
}

// Builds three parallel lists for the dialog, in two passes: first those who have read the note,
// with their dates, then the remaining receivers with an empty date. For receivers kim and lee
// where kim has read, kim comes first with a date and lee second without one. If the note is not
// found, the dialog still opens, with empty lists.
void CSubMessageView::ShowReadStatus(const CString& noteId) {
  CStringArray ids, names, dates;
  bool deleted = false;
  CStringTable rows;
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.SelectMessages(rows, -1, noteId, 0, 0, 1, CString(), CString(), 0, CString());
  if (rows.GetSize() > 0) {
    CStringArray readerIds, readerNames, readDates;
    store.GetMessageReaders(noteId, readerIds, readerNames, readDates);
    deleted = rows.GetCell(0, 19) == QLatin1String("Y");
    const QStringList entries = rows.GetCell(0, 11).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Ids are compared without their suffix on both sides; otherwise someone who has read the note
    // could turn up a second time as unread.
    auto idOf = [](const QString& entry) { return StripIdSuffix(entry.section(QLatin1Char('\\'), 0, 0)); };
    for (int i = 0; i < readerIds.size(); ++i) {
      CString name = i < readerNames.size() ? readerNames[i] : CString();
      // The name in the note's receiver list takes precedence over the one stored with the reader,
      // which serves when no entry matches.
      for (const QString& entry : entries)
        if (idOf(entry) == StripIdSuffix(readerIds[i])) name = entry.section(QLatin1Char('\\'), 1);
      ids << readerIds[i];
      names << name;
      dates << (i < readDates.size() ? readDates[i] : CString());
    }
    for (const QString& entry : entries) {
      const CString id = idOf(entry);
      // A group entry is not one person who could have read the note, so it gets no unread row;
      // ids that IsSameUserId matches are left out as well.
      if (id.startsWith(QLatin1String("{GROUP")) || IsSameUserId(id)) continue;
      bool read = false;
      for (const CString& reader : readerIds) read = read || StripIdSuffix(reader) == id;
      if (read) continue;
      ids << id;
      names << entry.section(QLatin1Char('\\'), 1);
      dates << CString();
    }
  }
  ShowMessageResultDialog(0, noteId, names, dates, ids, deleted);
}

// In the received tab the chat is with the sender, in the sent tab with the receivers. Alarms have
// nobody to chat with.
void CSubMessageView::ChatWithNotePeople(const CString& id) {
  if (currentCode_ == NOTE_TAB_ALARMS) return;
  CStringTable rows;
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.SelectMessages(rows, currentCode_ == NOTE_TAB_RECEIVED ? 1 : 0, id, 0, 0, 1, CString(), CString(), 0,
                       CString());
  if (rows.GetSize() == 0) return;
  CString ids, names;
  if (currentCode_ == NOTE_TAB_RECEIVED) {
    ids = rows.GetCell(0, 1);
    names = rows.GetCell(0, 2);
  } else {
    ids = ReceiverIds(rows.GetCell(0, 11)).join(QLatin1Char(','));
    names = rows.GetCell(0, 12);
  }
  // With the barrier on in both the site profile and the stored setting, the server is asked about
  // these ids first, and no chat is opened from here.
  if (qv::SiteProfile().Get(&SiteProfileValues::noteInformationBarrier) != 0 &&
      store.GetConfigValue(QStringLiteral("CHINESS_WALL")) == QLatin1String("Y")) {
    CProcessor::GetInstance().RequestChineseWallAvailableFirst(ids);
    return;
  }
  OpenTalkWithUsers(ids, names);
}

// ---- confirmed deletes and read-alls ----

void CSubMessageView::AskConfirm(const CString& text, const CStringArray& reply, CWnd* parent) {
  // The reply list goes out with the box and comes back to OnConfirmAnswer, so what was asked
  // about, ids included, is fixed when the question is put. The parent only decides which window
  // the box belongs to; the second handle is this page in either case.
  ShowConfirmBox(text, parent != nullptr ? parent->GetSafeHwnd() : GetSafeHwnd(), reply, GetSafeHwnd(), CString(),
                 CString(), CString(), RGB(255, 255, 255), 1, RGB(255, 255, 255), 1, 1, 1);
}

CString CSubMessageView::NoteListName(Slot slot) const {
  if (slot == kSent) return Text("ST_SEND_BOX", u"발신함");
  if (slot == kAlarm) return QStringLiteral("알림");
  return Text("ST_RECEIVE_BOX", u"수신함");
}

LRESULT CSubMessageView::OnDeleteSelectedRequest(WPARAM, LPARAM) {
  CUMessageList* list = GetCurrentList();
  if (list == nullptr) return 0;
  // ApplyConfirmed counts on this layout: the action first, the kind second, the ids from index 2
  // on. The selection is therefore added behind the two words. With nothing selected the question
  // is still asked, but the answer deletes nothing.
  CStringArray reply{QStringLiteral("DELETE"),
                     currentCode_ == NOTE_TAB_ALARMS ? QStringLiteral("ALARM") : QStringLiteral("MESSAGE")};
  list->GetSelectedMessageIds(reply);
  CWnd* parent = GetParent();
  AskConfirm(QStringLiteral("선택한 목록을 삭제하시겠습니까?"), reply, parent != nullptr ? parent->GetParent() : nullptr);
  return 0;
}

// The user is asked twice: a yes to "RemoveAll" makes ApplyConfirmed ask again with
// "RemoveAllConfirm", and a yes to that starts the deletion.
void CSubMessageView::OnDeleteAll() {
  const Slot slot = SlotOfCode(currentCode_);
  const CString kind = slot == kSent ? QStringLiteral("SEND") : (slot == kAlarm ? QStringLiteral("ALARM") : QStringLiteral("RECEIVE"));
  AskConfirm(NoteListName(slot) + QStringLiteral("을 모두 삭제하시겠습니까?"), {QStringLiteral("RemoveAll"), kind},
             GetParent());
}

void CSubMessageView::OnReadAll() {
  const Slot slot = SlotOfCode(currentCode_);
  const CString question = QStringLiteral(" 전체 읽음 처리를 하시겠습니까?");
  if (slot == kAlarm) {
    AskConfirm(QStringLiteral("알림") + question, {QStringLiteral("ReadAll"), QStringLiteral("ALARM")}, GetParent());
  } else if (slot == kReceived) {
    AskConfirm(Text("ST_RECEIVE_BOX", u"수신함") + question, {QStringLiteral("ReadAll"), QStringLiteral("RECEIVE")},
               GetParent());
  } else {
    AskConfirm(question, {QStringLiteral("ReadAll")}, GetParent());
  }
}

// The confirm box hands over a heap copy of the reply list; the page deletes it.
LRESULT CSubMessageView::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  // Ownership is taken before the answer is looked at, so a refusal frees the list as well.
  std::unique_ptr<CStringArray> reply = qv::TakePosted<CStringArray>(lParam);
  if (wParam == 1 && reply && !reply->isEmpty()) ApplyConfirmed(*reply);
  return 0;
}

// Called before the rows go, so that the selection and its anchor do not point at deleted notes.
void CSubMessageView::ResetSelectionOf(Slot slot) {
  if (ListUsed(slot)) lists_[slot]->list.ClearSelectionAndAnchor();
}

// Carries out the action named by the first word of the reply. Words without a matching branch, or
// a delete without its kind, change nothing.
void CSubMessageView::ApplyConfirmed(const CStringArray& reply) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CProcessor& processor = CProcessor::GetInstance();
  const CString what = reply[0];
  const CString kind = reply.size() > 1 ? reply[1] : CString();
  // Badge values are taken before the store changes: they count what the action removes.
  if (what == QLatin1String("RemoveAll") && reply.size() > 1) {
    AskConfirm(Text("ST_TALK_DELETE_ALL_MESSAGE_CONFIRM", u"정말 삭제하시겠습니까?"),
               {QStringLiteral("RemoveAllConfirm"), kind}, GetParent());
  } else if (what == QLatin1String("RemoveAllConfirm") && reply.size() > 1) {
    if (kind == QLatin1String("SEND")) {
      ResetSelectionOf(kSent);
      DeleteAllSentNotes();
    } else if (kind == QLatin1String("ALARM")) {
      ResetSelectionOf(kAlarm);
      DeleteAllAlarmsWithRecords();
    } else {
      ResetSelectionOf(kReceived);
      DeleteAllReceivedNotesWithRecords();
    }
  } else if (what == QLatin1String("DELETE") && reply.size() > 1) {
    // Empty when the reply holds just the action and the kind; the loops below then do nothing.
    const CStringArray ids = reply.mid(2);
    if (kind == QLatin1String("ALARM")) {
      ResetSelectionOf(kAlarm);
      for (const CString& id : ids) {
        // The count for this one id is taken before DeleteAlarm: an unread alarm asks for "1" and
        // a read one for "0". After the delete the store could no longer tell.
        if (PushCountOn() && TotalCountMode())
          processor.RequestBadgeCount(store.GetUnreadCount(id, false, true, true) != 0 ? "1" : "0");
        if (MobileOn()) processor.SendDeleteAlarm(GetMyUserId(), id);
        store.DeleteAlarm(id);
      }
    } else {
      for (const CString& id : ids) {
        // The kind "MESSAGE" covers both note lists, so the current tab decides between them. Only
        // received notes touch the badge and are reported to the server.
        if (currentCode_ == NOTE_TAB_RECEIVED) {
          ResetSelectionOf(kReceived);
          if (PushCountOn()) processor.RequestBadgeCount(store.GetUnreadCount(id, false, false, true) != 0 ? "1" : "0");
          if (MobileOn()) processor.SendDeleteMessage(GetMyUserId(), id);
        } else {
          ResetSelectionOf(kSent);
        }
        store.DeleteMessage(id, CString(), true);
      }
    }
  } else if (what == QLatin1String("ReadAll") && kind == QLatin1String("ALARM") && currentCode_ == NOTE_TAB_ALARMS) {
    // The answer takes effect only while the list it was asked for is shown; after a change of tab
    // nothing is marked.
    store.SetAlarmsRead();
  } else if (what == QLatin1String("ReadAll") && kind == QLatin1String("RECEIVE") &&
             currentCode_ == NOTE_TAB_RECEIVED) {
    // Asks with the number of unread notes about to be marked, so it has to run before
    // SetReceivedMessagesRead brings that number down.
    if (PushCountOn()) processor.RequestBadgeCount(QString::number(store.GetUnreadCount(CString(), true, false, false)));
    store.SetReceivedMessagesRead(4);
  }
}

void CSubMessageView::OnWriteNote() {
  OpenNoteWindow(OPEN_MESSAGE_PARAM::Write());
}

// ---- the unread banner, the tab counts and the badge ----

CString CSubMessageView::CountSuffix(int count) {
  // 0 shows nothing, 7 gives "(7)", 99 gives "(99)" and 100 or more gives "(99+)", which keeps the
  // tab captions short.
  if (count <= 0) return CString();
  if (count >= 100) return QStringLiteral("(99+)");
  return QStringLiteral("(%1)").arg(count);
}

// Alarms are named only if the settings let them count. With 2 notes and 3 alarms the text has
// both numbers, or just the 2 when alarms do not count; with 0 notes and 3 alarms that do not
// count it is empty, which blanks the banner.
CString CSubMessageView::UnreadBannerText(int notes, int alarms) {
  const bool alarmsCount = ReadSetting("NOTIFICATION", "NOTIFY_TOTAL_COUNT", "Client.ini", "ALERT+MESSAGE") !=
                               QLatin1String("MESSAGE") &&
                           ReadIniCached("MESSAGE", "SHOW_NOTICE_BOX", "Client.ini", "Y") != QLatin1String("N");
  CString text;
  if (notes >= 1 && alarms > 0) {
    text = alarmsCount ? QStringLiteral("읽지 않은 쪽지([MCOUNT]), 알림([ACOUNT])이 있습니다.")
                       : QStringLiteral("읽지 않은 쪽지([MCOUNT])가 있습니다.");
  } else if (notes >= 1) {
    text = QStringLiteral("읽지 않은 쪽지([MCOUNT])가 있습니다.");
  } else if (alarms > 0 && alarmsCount) {
    text = QStringLiteral("읽지 않은 알림([ACOUNT])이 있습니다.");
  }
  // The numbers go in last, so the branches above only choose a sentence; a sentence without one
  // of the marks is left as it is.
  text.replace(QLatin1String("[MCOUNT]"), QString::number(notes));
  text.replace(QLatin1String("[ACOUNT]"), QString::number(alarms));
  return text;
}

LRESULT CSubMessageView::OnUnreadCounts(WPARAM wParam, LPARAM lParam) {
  const int notes = static_cast<int>(wParam);
  const int alarms = static_cast<int>(lParam);
  banner_.SetText(UnreadBannerText(notes, alarms));
  // Bit 2 puts a count on the received tab and bit 1 on the alarm tab. Message version 2 turns
  // both on whatever the profile says, since 3 is 2 and 1 together.
  int bits = qv::SiteProfile().Get(&SiteProfileValues::noteTabCountBits);
  if (GetMessageVersion() == 2) bits |= 3;
  if ((bits & 2) != 0) receivedTab_.SetText(Text("ST_RECEIVE_BOX", u"수신함") + CountSuffix(notes));
  if (qv::SiteProfile().Get(&SiteProfileValues::systemAlarmType) != 1 && (bits & 1) != 0 &&
      alarmTab_.GetSafeHwnd() != 0)
    alarmTab_.SetText(Text("ST_NOTIFICATION", u"알림") + CountSuffix(alarms));
  // The badge is the sum unless one of the settings below leaves alarms out: 4 notes and 3 alarms
  // give 7, or 4 without alarms. The tab captions are not affected by that choice.
  int total = notes + alarms;
  if (ReadSetting("NOTIFICATION", "NOTIFY_ALERT_TYPE", "Client.ini", "") == QLatin1String("SITE07") ||
      ReadSetting("NOTIFICATION", "NOTIFY_TOTAL_COUNT", "Client.ini", "ALERT+MESSAGE") == QLatin1String("MESSAGE") ||
      ReadIniCached("MESSAGE", "SHOW_NOTICE_BOX", "Client.ini", "Y") == QLatin1String("N"))
    total = notes;
  if (parentView_ != 0) ::PostMessage(parentView_, UM_TAB_BADGE_COUNT, 3, total);
  return 0;
}
