// CRoomList's right-click menu and its commands: the row's menu (the text module's
// "TALK_LIST" rules when it has any, else menu 315 trimmed by the room and the site),
// pinning, favourites, notifications, the room's settings, notes to its members,
// leaving and deleting (which ask first and finish on the answer), and the room's
// conversation written to a text file.
#include <memory>

#include "chat/rooms/new_chat_picker.h"
#include "chat/rooms/room_delete.h"
#include "chat/rooms/room_list.h"
#include "chat/rooms/room_menu_items.h"
#include "chat/window/talk_view.h"
#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/tree_menu_services.h"
#include "common/window_openers.h"
#include "net/session_config_values.h"
#include "platform/file_dialogs.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "storage/store_messages.h"
#include "ui/list/list_messages.h"
#include "ui/skin/rclick_menu_build.h"
#include "ui/skin/skin_menu.h"

namespace {

namespace cmd = roommenu;

constexpr LPARAM kFavouriteChanged = 9;
// Applies only when MAX_FIXED_ROOM is not set; see TogglePin.
constexpr int kDefaultPinLimit = 5;

HWND MainWindowHandle() { return GETSINGLE(CMessengerMgr).GetMainWnd(); }

// The text resource comes first, with the Korean literal as the built-in default.
CString DeleteText() { return Text("ST_ROOM_DELETE", u"대화창 삭제"); }

// These helpers address items by command id, not position, so removing one doesn't shift the
// others. BuildRoomMenu may ask for the same item several times, or grey it and then remove it, so
// a call for an item already gone has to stay harmless.
void Remove(CMenu* menu, UINT id) { menu->DeleteMenu(id, MF_BYCOMMAND); }
void Grey(CMenu* menu, UINT id) { menu->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED); }
void Rename(CMenu* menu, UINT id, const CString& text) {
  menu->ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, text);
}

// Menu 315 ("IDR_ROOM_MENU"), its first sub-menu.
void AppendRoomMenuResource(CMenu* menu) {
  // Holds every standard item in its default wording; BuildRoomMenu then renames, greys or removes
  // items by id. An item added here therefore shows for every single room unless a rule is added
  // there too.
  menu->AppendMenu(MF_STRING, cmd::kOpen, QStringLiteral(u"대화창 열기"));
  menu->AppendMenu(MF_SEPARATOR, 0, CString());
  menu->AppendMenu(MF_STRING, cmd::kPin, QStringLiteral(u"대화창 상단 고정"));
  menu->AppendMenu(MF_STRING, cmd::kFavourite, QStringLiteral(u"즐겨찾기 등록"));
  menu->AppendMenu(MF_STRING, cmd::kExport, QStringLiteral(u"대화내용 내보내기"));
  menu->AppendMenu(MF_STRING, cmd::kNote, QStringLiteral(u"대화 상대에 쪽지 전송"));
  menu->AppendMenu(MF_SEPARATOR, 0, CString());
  menu->AppendMenu(MF_STRING, cmd::kSettings, QStringLiteral(u"대화창 설정"));
  menu->AppendMenu(MF_SEPARATOR, 0, CString());
  menu->AppendMenu(MF_STRING, cmd::kNotifyOn, QStringLiteral(u"알림 켜기"));
  menu->AppendMenu(MF_STRING, cmd::kNotifyOff, QStringLiteral(u"알림 끄기"));
  menu->AppendMenu(MF_SEPARATOR, 0, CString());
  menu->AppendMenu(MF_STRING, cmd::kLeave, QStringLiteral(u"대화창 나가기"));
  menu->AppendMenu(MF_STRING, cmd::kDelete, QStringLiteral(u"대화창 삭제"));
}

// A room with no stored value counts as on; anything other than empty or "Y" is off.
bool NotifyIsOn(const CString& notify) { return notify.isEmpty() || notify == QLatin1String("Y"); }

}  // namespace

// ---- opening ----

LRESULT CRoomList::OnRowRightClick(WPARAM wParam, LPARAM) {
  const int row = static_cast<int>(wParam);
  if (row < 0) return 0;
  // A right click moves the selection only when at most one row is selected. With several selected
  // it leaves them alone, so the menu can act on them all.
  if (GetSelectedRows().size() <= 1) {
    SelectSingleRow(row);
    RequestRedraw(FALSE);
  }
  SetAnchorRow(row);
  CString roomId, deleted, ids, names;
  {
    // The cells are copied under the lock, which is released before the menu opens. While the menu
    // is up the rows may change, and commands then work with these copies instead of reading the
    // row again. The row number is checked inside the lock because the list may have shrunk since
    // the click.
    RowLock lock(*this);
    if (row >= GetRowCount()) return 0;
    roomId = GetItemText(row, kRoomCellId);
    deleted = GetItemText(row, kRoomCellDeleted);
    ids = GetItemText(row, kRoomCellMemberIds);
    names = GetItemText(row, kRoomCellMemberNames);
  }
  return ShowRoomMenu(row, roomId, deleted, ids, names);
}

BOOL CRoomList::IsRClickMenuItemAllowed(const RClickMenu* rule, int context) {
  return rule != nullptr && IsRClickRuleAllowed(*rule, context, 0x7, GetRClickRows());
}

// Starts from the full menu and takes away what the room, the user or the site doesn't allow, so
// the order of most tests doesn't matter. With several rows selected only deletion is offered, and
// not even that when the site hides it, which leaves the menu empty.
void CRoomList::BuildRoomMenu(CMenu* menu, const CString& roomId, const CString& deleted, bool severalRows) {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  if (severalRows) {
    if (profile.hideRoomDelete == 0) menu->AppendMenu(MF_STRING, cmd::kDelete, DeleteText());
    return;
  }
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString notify = store.GetRoomInfoField(roomId, QStringLiteral("cNotify"));
  AppendRoomMenuResource(menu);
  Rename(menu, cmd::kDelete, DeleteText());
  Rename(menu, cmd::kNote, Text("ST_ROOM_MESSAGE", u"대화 상대에 쪽지 전송"));
  Rename(menu, cmd::kOpen, Text("ST_ROOM_OPEN", u"대화창 열기"));
  // Exactly one of the two notification items gets the check mark, following NotifyIsOn, so a room
  // never configured shows as on.
  menu->CheckMenuItem(NotifyIsOn(notify) ? cmd::kNotifyOn : cmd::kNotifyOff, MF_BYCOMMAND | MF_CHECKED);
  if (store.GetRoomFavorite(roomId)) Rename(menu, cmd::kFavourite, QStringLiteral(u"즐겨찾기 해제"));
  if (profile.topFixedRooms != 0) {
    // The item toggles, so a pinned room gets the wording for unpinning, by the same pin-key test
    // that TogglePin uses.
    const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
    if (room != nullptr && !room->GetPinKey().isEmpty()) Rename(menu, cmd::kPin, QStringLiteral(u"대화창 상단 해제"));
  } else {
    Remove(menu, cmd::kPin);
  }
  // A large group room can't be left, deleted or configured from here: two items stay visible but
  // grey, and leaving disappears.
  if (IsLargeGroupRoomId(roomId)) {
    Grey(menu, cmd::kDelete);
    Grey(menu, cmd::kSettings);
    Remove(menu, cmd::kLeave);
  }
  if (profile.hideRoomDelete != 0) Remove(menu, cmd::kDelete);
  // Leaving survives only if every one of these tests lets it: the setting isn't "N", the site
  // allows it, the id starts with "GROUP_", the room isn't deleted and the mobile push count is
  // off. One failing test is enough to remove it.
  if (ReadIniCached("TALK", "USE_ROOM_OUT", "Client.ini", "Y") == QLatin1String("N")) Remove(menu, cmd::kLeave);
  if (profile.roomLeaveAllowed == 0) Remove(menu, cmd::kLeave);
  if (!CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_MESSAGE)) Remove(menu, cmd::kNote);
  if (!roomId.startsWith(QLatin1String("GROUP_"))) Remove(menu, cmd::kLeave);
  if (deleted == QLatin1String("Y")) Remove(menu, cmd::kLeave);
  if (IsMobilePushCountOn()) Remove(menu, cmd::kLeave);
  if (GetMyFlagChar() != '1') Remove(menu, cmd::kFavourite);
  // Needs the second bit of the value: 2, 3 and 6 add the item, while 0, 1 and 4 don't.
  if (profile.deleteAllRoomsMenu > 1 && (profile.deleteAllRoomsMenu & 2) != 0) {
    menu->AppendMenu(MF_SEPARATOR, 0, CString());
    menu->AppendMenu(MF_STRING, cmd::kDeleteAll, Text("ST_TALK_DELETE_ALL_MENU_STRING", u"대화함 전체 삭제"));
  }
  if (profile.hideRoomExport != 0) Remove(menu, cmd::kExport);
}

int CRoomList::ShowRoomMenu(int row, const CString& roomId, const CString& deleted, const CString& memberIds,
                            const CString& memberNames) {
  CMenu menu;
  menu.CreatePopupMenu();
  CString title;
  RClickSubMenus subMenus;
  RClickCommandData data;
  const RClickMenuList* rules = CResourceMgr::GetInstance().GetRClickMenu(QStringLiteral("TALK_LIST"));
  // The text module's rules are tried first; no rules, an empty list or a failed build leads to
  // the standard menu.
  const bool ruleMenu = rules != nullptr && !rules->empty() && BuildRClickMenu(&menu, &subMenus, &data, &title);
  if (!ruleMenu) {
    // A failed build may already have added items, so the popup is made anew to keep them out of
    // the standard menu.
    if (menu.GetMenuItemCount() > 0) {
      menu.DestroyMenu();
      menu.CreatePopupMenu();
    }
    BuildRoomMenu(&menu, roomId, deleted, GetSelectedRows().size() >= 2);
  }
  // Returns the chosen command id, or 0 when nothing is to be run, for instance when the menu was
  // closed without a choice.
  const UINT id = TrackSkinnedPopupMenu(&menu, this, 0, 0, -1, title, CString(), 15, 1);
  if (id != 0) RunRoomCommand(id, row, roomId, memberIds, memberNames);
  return 0;
}

// ---- commands ----

const std::vector<CRoomList::RoomCommandEntry>& CRoomList::RoomCommandTable() {
  // Maps command ids to member functions and is built once, on first use. BuildRoomMenu never adds
  // kNotifyToggle, kEditWithMembers or kInvite; they are here for menus made from rules. A new
  // command needs an entry here, or choosing it does nothing.
  static const std::vector<RoomCommandEntry> table = {
      {cmd::kOpen, &CRoomList::RoomMenuOpen},
      {cmd::kPin, &CRoomList::RoomMenuPin},
      {cmd::kFavourite, &CRoomList::RoomMenuFavourite},
      {cmd::kExport, &CRoomList::RoomMenuExport},
      {cmd::kNote, &CRoomList::RoomMenuNote},
      {cmd::kSettings, &CRoomList::RoomMenuSettings},
      {cmd::kNotifyOn, &CRoomList::RoomMenuNotifyOn},
      {cmd::kNotifyOff, &CRoomList::RoomMenuNotifyOff},
      {cmd::kNotifyToggle, &CRoomList::RoomMenuNotifyToggle},
      {cmd::kLeave, &CRoomList::RoomMenuLeave},
      {cmd::kDelete, &CRoomList::RoomMenuDelete},
      {cmd::kDeleteAll, &CRoomList::RoomMenuDeleteAll},
      {cmd::kEditWithMembers, &CRoomList::RoomMenuEditWithMembers},
      {cmd::kInvite, &CRoomList::RoomMenuInvite},
  };
  return table;
}

// The first matching entry runs and an unknown id is ignored. Opening uses the row number from the
// click; pinning, favourites, export and notifications use the copied room id; leaving reads the
// selection instead.
void CRoomList::RunRoomCommand(UINT id, int row, const CString& roomId, const CString& memberIds,
                               const CString& memberNames) {
  for (const RoomCommandEntry& entry : RoomCommandTable()) {
    if (entry.id == id) {
      (this->*entry.run)(RoomCommandTarget{row, roomId, memberIds, memberNames});
      return;
    }
  }
}

void CRoomList::RoomMenuOpen(const RoomCommandTarget& room) { OpenRoomAt(room.row); }

void CRoomList::RoomMenuPin(const RoomCommandTarget& room) { TogglePin(room.roomId); }

void CRoomList::RoomMenuFavourite(const RoomCommandTarget& room) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.SetRoomFavorite(room.roomId, !store.GetRoomFavorite(room.roomId));
  // The store is changed first, then the main window is told. The room id travels as a heap string
  // whose ownership goes with the message, so nothing here may touch it afterwards.
  qv::PostOwned(MainWindowHandle(), UM_ROOM_LIST_CHANGED, std::make_unique<CString>(room.roomId), kFavouriteChanged);
}

void CRoomList::RoomMenuExport(const RoomCommandTarget& room) { ExportConversation(room.roomId); }

void CRoomList::RoomMenuNote(const RoomCommandTarget&) { SendNoteToMembers(); }

void CRoomList::RoomMenuSettings(const RoomCommandTarget& room) {
  if (const HWND window = CreateTalkWindowSettingWindow(room.roomId, room.memberIds)) {
    ::ShowWindow(window, SW_SHOW);
    ::SetForegroundWindow(window);
  }
}

void CRoomList::RoomMenuNotifyOn(const RoomCommandTarget& room) { SetRoomNotify(room.roomId, true); }

void CRoomList::RoomMenuNotifyOff(const RoomCommandTarget& room) { SetRoomNotify(room.roomId, false); }

void CRoomList::RoomMenuNotifyToggle(const RoomCommandTarget& room) {
  // Reads the stored value and writes its opposite. As an empty value counts as on, the first
  // toggle of an untouched room writes "N".
  SetRoomNotify(room.roomId,
                !NotifyIsOn(CDBEmulator::GetInstance().GetRoomInfoField(room.roomId, QStringLiteral("cNotify"))));
  RequestRedraw(FALSE);
}

void CRoomList::SetRoomNotify(const CString& roomId, bool on) {
  CDBEmulator::GetInstance().UpdateChatRoomInfo(roomId, QStringLiteral("cNotify"),
                                                on ? QStringLiteral("Y") : QStringLiteral("N"));
}

void CRoomList::RoomMenuLeave(const RoomCommandTarget&) { LeaveSelectedRooms(); }

void CRoomList::RoomMenuDelete(const RoomCommandTarget&) { DeleteSelectedRooms(); }

void CRoomList::RoomMenuDeleteAll(const RoomCommandTarget&) { DeleteAllRoomsConfirm(GetParent(), this); }

// The buddy-list editor with the room's other members, left of the chat-room tab.
void CRoomList::RoomMenuEditWithMembers(const RoomCommandTarget& room) {
  // Worked on as copies, because the user's own entry has to be taken out of both lists together
  // and the target is const.
  CString ids = room.memberIds, names = room.memberNames;
  RemoveOwnIdsFromPairedLists(ids, names);
  CWnd* page = GetParent();
  CRect at;
  if (page != nullptr) page->GetWindowRect(&at);
  // A box 490 wide and 500 high that ends at the page's left edge: with the page at (600, 100) it
  // covers 110 to 600 across and 100 to 600 down.
  const CRect rect(at.left - 490, at.top, at.left, at.top + 500);
  // Empty parts are dropped, so a room with no other members gives an empty list and not one blank
  // entry.
  if (const HWND window = CreateEditBuddyWindow(rect, GetSafeHwnd(), ids.split(QLatin1Char(','), Qt::SkipEmptyParts),
                                                names.split(QLatin1Char(','), Qt::SkipEmptyParts))) {
    ::ShowWindow(window, SW_SHOW);
  }
}

void CRoomList::RoomMenuInvite(const RoomCommandTarget&) {
  OpenSelectUserWindow(NewChatPickerRequest(0, GetSafeHwnd()));
}

// Unpins a pinned room without looking at the limit, and pins any other while there is space. A
// room the manager doesn't know is left alone.
void CRoomList::TogglePin(const CString& roomId) {
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  if (room == nullptr) return;
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (!room->GetPinKey().isEmpty()) {
    store.DeleteTopFixedRoom(roomId);
    return;
  }
  const CString setting = store.GetConfigValue(QStringLiteral("MAX_FIXED_ROOM"));
  // An unset value means five. A value that isn't a number reads as 0, which allows no new pins.
  const int limit = setting.isEmpty() ? kDefaultPinLimit : setting.toInt();
  CStringTable pinned;
  store.SelectTopFixedRooms(pinned);
  // With a limit of 5, four pinned rooms let a fifth in; at five the user gets the alert and
  // nothing is stored.
  if (pinned.GetSize() < limit) {
    // The new pin goes after the highest order in use: 7 gives "8", and with no pins yet an empty
    // order reads as 0 and gives "1".
    store.SetRoomTopFixed(roomId, QString::number(store.GetMaxTopFixedOrder().toInt() + 1), false);
    return;
  }
  ShowAlertBox(QString::fromUtf16(u"%1개까지 상단 고정할 수 있습니다.").arg(limit), GetSafeHwnd());
}

// The selected rooms in selection order; "||" joins them (names as they are).
void CRoomList::LeaveSelectedRooms() {
  // Three parallel lists, one entry per room in each. A row out of range is skipped before
  // anything is added, so they stay in step.
  CStringArray rooms, ids, names;
  {
    RowLock lock(*this);
    for (const int row : GetSelectedRows()) {
      if (row < 0 || row >= GetRowCount()) continue;
      rooms << GetItemText(row, kRoomCellId);
      ids << GetItemText(row, kRoomCellMemberIds);
      names << GetItemText(row, kRoomCellMemberNames);
    }
  }
  // The lock is already released here, so the question to the user doesn't hold up other users of
  // the rows.
  if (rooms.isEmpty()) return;
  const QString bars = QStringLiteral("||");
  // Member ids within a room are separated by commas, so the double bar keeps the rooms apart: two
  // rooms give ids such as "a,b||c,d".
  LeaveRoomConfirm(rooms.join(bars), ids.join(bars), names.join(bars), GetParent(), this);
}

// ---- answers ----

LRESULT CRoomList::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  // Takes ownership of the posted list before any test, so it is freed on every way out, a refusal
  // included. The first entry names the question being answered; for leaving and deleting one room
  // the list must have exactly four entries, otherwise the answer is dropped.
  const std::unique_ptr<CStringArray> answer = qv::TakePosted<CStringArray>(lParam);
  if (wParam != 1 || !answer || answer->isEmpty()) return 0;
  const CString& kind = answer->front();
  if (answer->size() == 4 && kind == QLatin1String("OUTROOM")) {
    LeaveRoom(*answer);
    return 0;
  }
  if (answer->size() == 4 && kind == QLatin1String("DELETEROOM")) {
    DeleteRoom(*answer);
  } else if (kind == QLatin1String("ALLROOMDELETE")) {
    // Deleting all rooms takes a second question. Its answer comes back to this same handler under
    // the other name, and only that one empties the store.
    ShowConfirmBox(Text("ST_TALK_DELETE_ALL_MESSAGE_CONFIRM", u"정말 삭제하시겠습니까?"),
                   GetParent() != nullptr ? GetParent()->GetSafeHwnd() : GetSafeHwnd(),
                   {QStringLiteral("ALLROOMDELETE_CONFIRM")}, GetSafeHwnd(), CString(), CString());
    return 0;
  } else if (kind == QLatin1String("ALLROOMDELETE_CONFIRM")) {
    CDBEmulator::GetInstance().DeleteAllChatRooms();
  } else {
    return 0;
  }
  // Reached only after a deletion: the selected row numbers may no longer stand for the same
  // rooms.
  ClearSelectionAndAnchor();
  return 0;
}

// ---- export ----

void CRoomList::ExportConversation(const CString& roomId) {
  const CString proposed = MakeTimeKey(18) + QStringLiteral(".txt");
  const CString path = qv::GetSaveFileName(GetWidget(), CString(), proposed, QStringLiteral(u"텍스트 문서 (*.txt)"));
  // An empty path means no file was chosen, and the export ends without reading the conversation.
  if (path.isEmpty()) return;
  ExportRoomConversationTo(roomId, path);
}

bool CRoomList::ExportRoomConversationTo(const CString& roomId, const CString& path) {
  CStringTable rows;
  CDBEmulator::GetInstance().SelectChatContents(roomId, rows, 0, -1, CString(), CString(), false, false);
  const bool site11 = IsSite11Edition();
  CStringArray lines;
  // Walks from the last row to the first, so the lines come out in the reverse of the order the
  // store returned them. A room without messages still gets a file, written with no lines.
  for (int i = rows.GetSize() - 1; i >= 0; --i) {
    const CString talker = rows.GetCell(i, 1);
    // System notices and date dividers are stored as rows with these marker names for a talker;
    // they are not part of what people wrote and are left out.
    if (talker == QLatin1String("%system%") || talker == QLatin1String("%date%")) continue;
    const CString text = CleanTalkExportText(rows.GetCell(i, 5));
    lines << FormatTalkExportLine(rows.GetCell(i, 2), rows.GetCell(i, 4), text, site11);
  }
  return WriteTalkExportFile(path, lines);
}
