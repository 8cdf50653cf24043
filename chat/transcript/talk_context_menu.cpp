// The transcript's right-click menus: on a line's bubble the actions on that line
// (the text module's "TALK" rules when it has them, else the built-in items), beside
// it select-all or, in the SITE11 edition, the range and the sender photo's actions;
// a selected text and a selected range of rows have their small menus. The chosen
// command runs through talk_menu_actions.cpp (TalkLineMenus, talk_line_menus.h).
#include <mutex>

#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_line_menus.h"
#include "chat/transcript/talk_row_draw.h"
#include "chat/transcript/talk_view.h"
#include "common/id_list.h"
#include "common/rclick_menu.h"
#include "common/settings_reader.h"
#include "common/text_resources.h"
#include "common/user_record_fields.h"
#include "common/window_factory.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

namespace {

// An id has a meaning only within the menu that showed it: 1000 is copy on a line but select-all
// beside it. A chosen id must therefore go to the runner that belongs to its menu.
constexpr UINT kCmdCopy = 1000;
constexpr UINT kCmdPrint = 1001;
constexpr UINT kCmdForward = 1002;
constexpr UINT kCmdDeleteHere = 1003;
constexpr UINT kCmdDeleteForAll = 1004;
constexpr UINT kCmdReply = 1005;
constexpr UINT kCmdNotice = 1008;
constexpr UINT kCmdToMe = 1007;
constexpr UINT kCmdChat = 32802;
constexpr UINT kCmdNote = 32803;
constexpr UINT kCmdDetail = 32804;
constexpr UINT kCmdRemoteControl = 32873;
constexpr int kConferenceThirdGeneration = 3;
constexpr int kMinimumCells = 11;

SiteTranscriptMenuValues Menus() { return qv::SiteValues().Get(&SiteEditionValues::transcriptMenus); }
bool PopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }

// Client.ini [TALK] READ_COMPLETE_LEVEL: "EVERYONE" 3, "SENDER" 2, anything else 1.
int ReadCompleteLevel() {
  // A missing entry counts as EVERYONE and gives 3, while an unknown word gives 1.
  const CString level = ReadIniCached("TALK", "READ_COMPLETE_LEVEL", "Client.ini", "EVERYONE");
  if (level == QLatin1String("EVERYONE")) return 3;
  if (level == QLatin1String("SENDER")) return 2;
  return 1;
}

bool DeleteOffered(bool conference) {
  // Deleting is on when the entry is missing, and any value other than exactly "Y" turns it off.
  if (ReadIniCached("TALK", "USE_DELETE_TALK", "Client.ini", "Y") != QLatin1String("Y")) return false;
  return !(conference && GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage) == kConferenceThirdGeneration);
}

}  // namespace

UINT TalkLineMenus::TrackMenu(CMenu* menu, CPoint screen) {
  return TrackSkinnedPopupMenu(menu, &view_, screen.x, screen.y, -1, CString(), CString(), 15, 1);
}

// The popup style gets one flat item, which deletes for everyone and is greyed on other users'
// lines. Otherwise a submenu offers deletion on this device, and deletion for all joins it only in
// a writable room whose read level is not 1.
void TalkLineMenus::AppendDeleteItems(CMenu* menu, int row) {
  const bool mine = IsSameUserId(view_.GetItemText(row, kTalkSenderId));
  if (PopupStyle()) {
    menu->AppendMenu(MF_STRING | (mine ? 0 : MF_GRAYED), kCmdDeleteForAll, QStringLiteral(u"삭제"));
    return;
  }
  CMenu sub;
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING, kCmdDeleteHere, QStringLiteral(u"이 기기에서 삭제"));
  if (!room_.IsReadOnly() && ReadCompleteLevel() != 1) {
    // The cell is compared as text: "0" means that everyone has read the line, which greys
    // deletion for all even on the user's own line.
    const bool allRead = view_.GetItemText(row, kTalkReadCount) == QLatin1String("0");
    sub.AppendMenu(MF_STRING | (allRead || !mine ? MF_GRAYED : 0), kCmdDeleteForAll, QStringLiteral(u"모두 삭제"));
  }
  // Detach gives the submenu's handle up to the parent menu. Without it, sub would destroy the
  // handle on leaving this function, before the menu is shown.
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), QStringLiteral(u"삭제"));
}

// The built-in items, used when BuildRClickMenu supplies no menu. Two switches decide most of it:
// without inputAllowed there is no reply, copy, print or delete, and copyRestricted takes away
// copy, print, forward and the send-to-me item.
void TalkLineMenus::BuildLineMenu(CMenu* menu, int row) {
  const SiteTranscriptMenuValues menus = Menus();
  const CString content = view_.GetItemText(row, kTalkContent);
  if (room_.inputAllowed) {
    if (talkdraw::RepliesOn() && view_.CanReplyToLine(row)) {
      menu->AppendMenu(MF_STRING, kCmdReply, QStringLiteral(u"답장"));
      menu->AppendMenu(MF_SEPARATOR);
    }
    if (!menus.copyRestricted) {
      // An attachment line has no copy item here, though it can still be printed.
      if (!content.contains(QLatin1String("ATTACH://"))) menu->AppendMenu(MF_STRING, kCmdCopy, QStringLiteral(u"복사하기"));
      menu->AppendMenu(MF_STRING, kCmdPrint, QStringLiteral(u"인쇄하기"));
      menu->AppendMenu(MF_SEPARATOR);
    }
  }
  if (!menus.copyRestricted) {
    menu->AppendMenu(MF_STRING, kCmdForward, QStringLiteral(u"전달"));
    if (!content.contains(QLatin1String("<REPLY"))) menu->AppendMenu(MF_STRING, kCmdToMe, QStringLiteral(u"나에게"));
  }
  if (menus.noticeMenu) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kCmdNotice, QStringLiteral(u"공지"));
  }
  if (room_.inputAllowed) {
    if (!menus.copyRestricted) menu->AppendMenu(MF_SEPARATOR);
    if (DeleteOffered(room_.isConference)) AppendDeleteItems(menu, row);
  }
}

// The menu stays empty when there is nothing to offer, and OpenRowMenu then shows none. The phone
// entries are filled only together with their submenu and must reach RunBackgroundCommand with the
// chosen id.
void TalkLineMenus::BuildBackgroundMenu(CMenu* menu, int row, CPoint client, std::vector<INDEX_AND_PHONE>* phones) {
  if (!PopupStyle()) {
    menu->AppendMenu(MF_STRING, kCmdCopy, QStringLiteral(u"전체선택"));
    return;
  }
  // Both bounds must be set, and a selected range wins over a photo under the pointer.
  if (view_.GetSelectionBound(TRUE) >= 0 && view_.GetSelectionBound(FALSE) >= 0) {
    menu->AppendMenu(MF_STRING, kCmdPrint, QStringLiteral(u"복사하기"));
    menu->AppendMenu(MF_STRING, kCmdForward, QStringLiteral(u"인쇄하기"));
    return;
  }
  bool onPhoto = false;
  // The click areas are compared in client coordinates, so the point must not be converted to
  // screen coordinates before this test.
  for (std::size_t i = 0; i < areas_.click.size() && !onPhoto; ++i)
    onPhoto = areas_.click[i].kind == kClickSenderPhoto && areas_.click[i].rect.PtInRect(client);
  if (!onPhoto) return;
  menu->AppendMenu(MF_STRING, kCmdDetail, QStringLiteral(u"정보보기"));
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kCmdNote, QStringLiteral(u"쪽지쓰기"));
  menu->AppendMenu(MF_STRING, kCmdChat, QStringLiteral(u"대화하기"));
  const CString sender = view_.GetItemText(row, kTalkSenderId);
  // An unknown sender and the user's own lines get no phone submenu.
  if (const User* user = CDBEmulator::GetInstance().FindUser(sender); user != nullptr && !IsSameUserId(sender)) {
    *phones = BuildPhoneEntries(user->info);
    AppendPhoneSubMenu(menu, *phones);
  }
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kCmdRemoteControl,
                   GETSINGLE(CResourceMgr).GetString("ST_REQUEST_REMOTE_CONTROL", QStringLiteral(u"원격제어 요청")));
}

// Called after either row menu is built. The chat item is found by its command id, so its place in
// the menu does not matter.
void TalkLineMenus::GreyConcurrentChat(CMenu* menu, int row) {
  if (IsUserRecordField23Zero(view_.GetItemText(row, kTalkSenderId)))
    menu->EnableMenuItem(kCmdChat, MF_BYCOMMAND | MF_GRAYED);
}

// The horizontal position picks the menu: with extents 60 and 240, a click at x 100 opens the
// line's menu and one at x 300 the background's. Both ends count as on the line.
void TalkLineMenus::OpenRowMenu(int row, LPARAM point) {
  int left = 0;
  int right = 0;
  {
    // The row check and the cell reads share one hold of the lock, so the row that was checked is
    // the row that is read. It is released before the menu opens, because tracking waits for the
    // user.
    std::lock_guard<std::recursive_mutex> reading(view_.measureLock_);
    if (row < 0 || row >= view_.GetRowCount() || view_.rows_.GetAt(row)->size() < kMinimumCells) return;
    left = view_.GetItemText(row, kTalkExtentLeft).toInt();
    right = view_.GetItemText(row, kTalkExtentRight).toInt();
  }
  // Casting each word through short keeps negative coordinates: 0xFFFB becomes -5, not 65531.
  const CPoint client(static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)));
  CPoint screen = client;
  view_.GetScrollView()->ClientToScreen(&screen);
  CMenu menu;
  menu.CreatePopupMenu();
  std::vector<INDEX_AND_PHONE> phones;
  const bool onLine = left <= client.x && client.x <= right;
  if (onLine) {
    RClickSubMenus subMenus;
    RClickCommandData commands;
    CString title;
    // The rule check receives no row, so MayReplyToMenuRow reads it from here. It must be set
    // before the menu is built.
    keys_.menuTargetRow = row;
    if (!view_.BuildRClickMenu(&menu, &subMenus, &commands, &title)) BuildLineMenu(&menu, row);
    GreyConcurrentChat(&menu, row);
    const UINT chosen = TrackMenu(&menu, screen);
    // Cleared before the command runs, so the reply check answers false again once the menu has
    // closed.
    keys_.menuTargetRow = -1;
    if (chosen != 0) RunLineCommand(chosen, row);
    return;
  }
  BuildBackgroundMenu(&menu, row, client, &phones);
  if (menu.GetMenuItemCount() == 0) return;
  GreyConcurrentChat(&menu, row);
  const UINT chosen = TrackMenu(&menu, screen);
  if (chosen != 0) RunBackgroundCommand(chosen, row, phones);
}

bool TalkLineMenus::MayReplyToMenuRow() const {
  return talkdraw::RepliesOn() && keys_.menuTargetRow >= 0 && view_.CanReplyToLine(keys_.menuTargetRow);
}

void TalkLineMenus::OpenTextMenu(int x, int y, const CString& text) {
  if (Menus().copyRestricted) return;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kCmdCopy, QStringLiteral(u"복사하기"));
  // Copies the text handed in when the menu opened; the selection is not read again.
  if (TrackMenu(&menu, CPoint(x, y)) == kCmdCopy) view_.CopyText(text);
}

void TalkLineMenus::OpenRangeMenu(int x, int y, int first, int last) {
  if (Menus().copyRestricted) return;
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kCmdCopy, QStringLiteral(u"복사하기"));
  menu.AppendMenu(MF_STRING, kCmdPrint, QStringLiteral(u"인쇄하기"));
  const UINT chosen = TrackMenu(&menu, CPoint(x, y));
  if (chosen == kCmdCopy) view_.CopyRows(first, last);
  // Copying is done here, but printing belongs to the parent, which gets the first and last row as
  // the message's two values.
  if (chosen == kCmdPrint && view_.GetParent() != nullptr)
    view_.GetParent()->PostMessage(UM_PRINT_LINES, static_cast<WPARAM>(first), static_cast<LPARAM>(last));
}

// ---- the transcript's menu slots, handed to its menus ----

LRESULT TalkLineMenus::OnRowContextMenu(WPARAM row, LPARAM point) {
  OpenRowMenu(static_cast<int>(row), point);
  return 0;
}

BOOL CUTalkView::IsRClickMenuItemAllowed(const RClickMenu* rule, int context) {
  if (rule == nullptr) return FALSE;
  // Splitting at the commas matches the whole word only. A rule that lists it is decided by the
  // reply check alone; the others go to the list's own check.
  if (rule->conditions.split(QLatin1Char(',')).contains(QStringLiteral("AvailReply")))
    return menus_.MayReplyToMenuRow();
  return CUListCtrl::IsRClickMenuItemAllowed(rule, context);
}

void CUTalkView::OnTextContextMenu(int x, int y, const CString& text) { menus_.OpenTextMenu(x, y, text); }
void CUTalkView::OnRangeContextMenu(int x, int y, int first, int last) { menus_.OpenRangeMenu(x, y, first, last); }
