// The chat view's room menu (command 1005 and the TopMenu hot key) in its three forms,
// what each entry does, and the small view messages other windows send it: the input
// height from the splitter, the staged Escape, read-only mode, member ids handed out,
// notes and chats with the members, the delete question.
#include <algorithm>
#include <memory>

#include "chat/rooms/room_delete.h"
#include "chat/rooms/room_list.h"
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_openers.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_view_options.h"
#include "chat/window/talk_window_messages.h"
#include "common/add_file_switch.h"
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/text_resources.h"
#include "common/user_record_fields.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "common/broadcaster.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "ui/skin/search_box.h"
#include "ui/skin/skin_edit_messages.h"
#include "net/session_config_values.h"
#include "platform/menu.h"
#include "platform/draw/graphics.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/draw_routines.h"
#include "ui/skin/skin_menu.h"

namespace {

namespace cmd {
constexpr UINT kInvite = 32775;
constexpr UINT kEmoticon = 32786;
constexpr UINT kPicture = 32787;
constexpr UINT kFile = 32788;
constexpr UINT kNote = 32910;
constexpr UINT kGather = 32830;
constexpr UINT kFolder = 32789;
constexpr UINT kAlwaysTop = 32779;
constexpr UINT kNotify = 32780;
constexpr UINT kSearch = 32781;
constexpr UINT kExport = 32782;
constexpr UINT kSettings = 32783;
constexpr UINT kSaveConsultAndLeave = 40045;
constexpr UINT kLeave = 32784;
constexpr UINT kDelete = 32920;
constexpr UINT kClose = 32785;
constexpr UINT kShare = 32932;
constexpr UINT kPrint = 32933;
constexpr UINT kAlbum = 32778;
constexpr UINT kDeleteConference = 40041;
}  // namespace cmd

constexpr int kThirdConferenceVariant = 3;

void Add(CMenu* menu, UINT id, const char16_t* text) { menu->AppendMenu(MF_STRING, id, QString::fromUtf16(text)); }
void Separator(CMenu* menu) { menu->AppendMenu(MF_SEPARATOR, 0, CString()); }
// Entries are addressed by command id, so greying or removing one does not depend on where earlier
// removals left it.
void Disable(CMenu* menu, UINT id) { menu->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED); }
// Must tolerate an id that is already gone: BuildRoomMenu removes kLeave under several conditions
// that can hold together.
void Remove(CMenu* menu, UINT id) { menu->DeleteMenu(id, MF_BYCOMMAND); }
// Sets a mark but never clears one, which is enough because OnRoomMenu builds a new menu at each
// opening.
void CheckIf(CMenu* menu, UINT id, bool on) {
  if (on) menu->CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
}

bool IsThirdConferenceVariant() {
  return GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage) == kThirdConferenceVariant;
}

// An empty value counts as off, so the first toggle in a room with nothing stored writes "Y".
bool StoredOn(const CString& value) { return !value.isEmpty() && value != QLatin1String("N"); }

// The resource TALK_MENU (312), its first sub-menu.
void AppendTalkMenuResource(CMenu* menu) {
  // The order matters: BuildRoomMenu deletes one of these separators by its position, so adding or
  // moving an entry above it means working out that index again.
  Add(menu, cmd::kInvite, u"대화상대");
  Separator(menu);
  Add(menu, cmd::kEmoticon, u"이모티콘 전송");
  Add(menu, cmd::kPicture, u"사진 전송");
  Add(menu, cmd::kFile, u"파일 전송");
  Add(menu, cmd::kNote, u"쪽지 전송");
  Separator(menu);
  Add(menu, cmd::kGather, u"모아보기");
  Add(menu, cmd::kFolder, u"파일 위치 열기");
  Separator(menu);
  Add(menu, cmd::kAlwaysTop, u"항상위");
  Add(menu, cmd::kNotify, u"알림받기");
  Separator(menu);
  Add(menu, cmd::kSearch, u"대화내용 검색");
  Add(menu, cmd::kExport, u"대화내용 내보내기");
  Separator(menu);
  Add(menu, cmd::kSettings, u"대화창 설정");
  Add(menu, cmd::kSaveConsultAndLeave, u"상담내역 저장 후 나가기");
  Add(menu, cmd::kLeave, u"나가기");
  Add(menu, cmd::kDelete, u"대화창 삭제");
  Add(menu, cmd::kClose, u"대화창 닫기");
}

}  // namespace

// ---- the menu ----

void CTalkView::OnRoomMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  BuildRoomMenu(&menu);
  // The result is the chosen command id, with 0 meaning that nothing was chosen.
  const UINT id = TrackSkinnedPopupMenu(&menu, this, 0, 0, -1, CString(), CString(), 15, 1);
  if (id != 0) RunRoomMenuCommand(id);
}

void CTalkView::BuildRoomMenu(CMenu* menu) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString alwaysTop = store.GetRoomInfoField(room_.id, QStringLiteral("cAlwaysTop"));
  const CString notify = store.GetRoomInfoField(room_.id, QStringLiteral("cNotify"));
  // The SITE11 form and the small-header form are complete lists that return early. The last form
  // starts from the whole resource menu and is then cut down by tests that add up, so an entry
  // stays only if none of them removes it.
  if (IsSite11Edition()) {
    Add(menu, cmd::kInvite, u"대화상대 추가");
    Add(menu, cmd::kShare, u"공유하기");
    Disable(menu, cmd::kShare);
    Add(menu, cmd::kFile, u"파일전송");
    Add(menu, cmd::kNote, u"전체 쪽지쓰기");
    Add(menu, cmd::kGather, u"모아보기");
    Add(menu, cmd::kFolder, u"폴더열기");
    Add(menu, cmd::kPrint, u"인쇄하기");
    Add(menu, cmd::kAlwaysTop, u"항상 위");
    Add(menu, cmd::kNotify, u"대화방 알림");
    Add(menu, cmd::kExport, u"대화 내보내기");
    Add(menu, cmd::kSearch, u"대화 검색");
    if (!room_.conference) Add(menu, cmd::kSettings, u"대화창 설정");
    Add(menu, cmd::kLeave, u"대화방 나가기");
    Add(menu, cmd::kClose, u"대화방 창닫기");
    return;
  }
  if (!layout_.fullHeader) {
    // Here "대화창 삭제" carries the leave command.
    Add(menu, cmd::kAlwaysTop, u"항상 위");
    CheckIf(menu, cmd::kAlwaysTop, alwaysTop == QLatin1String("Y"));
    Add(menu, cmd::kNotify, u"알림받기");
    CheckIf(menu, cmd::kNotify, notify == QLatin1String("Y"));
    Separator(menu);
    Add(menu, cmd::kSearch, u"대화내용 검색");
    Add(menu, cmd::kExport, u"대화내용 내보내기");
    Separator(menu);
    Add(menu, cmd::kSettings, u"대화창 설정");
    Add(menu, cmd::kLeave, u"대화창 삭제");
    Add(menu, cmd::kClose, u"대화창 닫기");
    return;
  }
  AppendTalkMenuResource(menu);
  const CString deleteText = Text("ST_ROOM_DELETE", u"대화창 삭제");
  // Replaces the caption and keeps the id. The same text is used further down to find this entry's
  // position.
  menu->ModifyMenu(cmd::kDelete, MF_BYCOMMAND | MF_STRING, cmd::kDelete, deleteText);
  CheckIf(menu, cmd::kAlwaysTop, alwaysTop == QLatin1String("Y"));
  CheckIf(menu, cmd::kNotify, notify == QLatin1String("Y"));
  if (!GETSINGLE(CMessengerMgr).IsClientOnline() || room_.readOnly) {
    for (UINT id : {cmd::kEmoticon, cmd::kPicture, cmd::kFile, cmd::kInvite}) Disable(menu, id);
  }
  if (!TalkFolderButtonWanted()) {
    for (UINT id : {cmd::kFile, cmd::kPicture, cmd::kFolder}) Remove(menu, id);
    // Removes the separator behind "모아보기". With file, picture and folder gone the order is invite,
    // separator, emoticon, note, separator, gather, separator, so that separator is at index 6.
    // This has to happen before kGather is removed; afterwards index 6 would be the always-on-top
    // entry.
    menu->DeleteMenu(6, MF_BYPOSITION);
    Remove(menu, cmd::kGather);
  }
  if (IsSite("SITE38")) {
    Remove(menu, cmd::kPicture);
    Remove(menu, cmd::kFolder);
  }
  // A room whose id is the user's own: nobody can be invited, and the note entry is removed
  // further down.
  const bool ownRoom = IsSameUserId(room_.id, GetMyUserId());
  if (ownRoom) Disable(menu, cmd::kInvite);
  if (IsLargeGroupRoomId(room_.id)) {
    for (UINT id : {cmd::kSettings, cmd::kInvite, cmd::kDelete}) Disable(menu, id);
    Remove(menu, cmd::kLeave);
  }
  // The consultation entry stays only if the site check accepts the room's members other than the
  // user.
  if (!CheckSiteRoomMembers(room_.id, RemoveOwnIdFromList(room_.memberIds))) Remove(menu, cmd::kSaveConsultAndLeave);
  if (IsUserRecordField12One(GetMyUserId())) Disable(menu, cmd::kInvite);
  const bool variant3 = room_.conference && IsThirdConferenceVariant();
  if (variant3) {
    if (room_.mayInvite) {
      // The position is looked up while the delete entry still exists. Inserting at the next index
      // and then removing kDelete leaves the conference entry in its place.
      const int at = FindMenuItemByText(menu, deleteText, true);
      if (at >= 0) {
        menu->InsertMenu(static_cast<UINT>(at + 1), MF_BYPOSITION | MF_STRING, cmd::kDeleteConference,
                         QStringLiteral(u"회의실 삭제"));
      }
      Remove(menu, cmd::kDelete);
    } else {
      Disable(menu, cmd::kInvite);
      Disable(menu, cmd::kDelete);
    }
    // Matches LayoutStandard, which hides the search tool for this same conference variant.
    Disable(menu, cmd::kSearch);
  }
  // Leaving is also ruled out below for conferences, rooms of a kind that cannot be left,
  // read-only rooms and ids that do not start with "GROUP_", as it was above for large groups.
  if (ReadIniCached("TALK", "USE_ROOM_OUT", "Client.ini", "Y") == QLatin1String("N") || IsSite("SITE04") ||
      IsMobilePushCountOn())
    Remove(menu, cmd::kLeave);
  if (room_.conference || (room_.kind & TALK_ROOM_KIND_CANNOT_LEAVE) != 0) {
    Remove(menu, cmd::kLeave);
    Remove(menu, cmd::kNotify);
    // Somebody who may invite in a third-variant conference keeps the settings entry; other
    // conference members lose it.
    if (!(variant3 && room_.mayInvite)) Remove(menu, cmd::kSettings);
  }
  if (room_.readOnly) Remove(menu, cmd::kLeave);
  if (ownRoom || !GETSINGLE(CMessengerMgr).UsesMainFunction(MAIN_FUNCTION_MESSAGE)) Remove(menu, cmd::kNote);
  if (!room_.id.startsWith(QLatin1String("GROUP_"))) Remove(menu, cmd::kLeave);
  if (IsSite("SITE38")) Remove(menu, cmd::kExport);
}

// ---- the commands ----

void CTalkView::RunRoomMenuCommand(UINT id) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  // Null when the view has no parent, so the cases that post to the frame or move it test it
  // first.
  CWnd* frame = GetParent();
  auto alert = [this](const CString& text) {
    ShowAlertBox(text, GetSafeHwnd(), 0, FALSE, CString(), RGB(255, 255, 255), 1, RGB(255, 255, 255));
  };
  const CString notAllowed = Text("ST_UN_MESSAGE2", u"사용 권한이 없는 메뉴입니다.");
  switch (id) {
    case cmd::kInvite: {
      // Tested again here because the SITE11 and small-header menus offer their entries without
      // looking at the kind of room.
      if (IsLargeGroupRoomId(room_.id)) {
        alert(notAllowed);
        break;
      }
      const int members = static_cast<int>(room_.memberIds.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
      // A limit of 0 or less means no limit. With a limit of 10 the invitation is refused once ten
      // ids are listed; empty parts, as from a trailing comma, are not counted.
      if (room_.conference && invite_.conferenceLimit > 0 && members >= invite_.conferenceLimit) {
        alert(QStringLiteral(u"최대 이용자 수를 초과하였습니다."));
        break;
      }
      OpenSelectUserWindow(QStringLiteral(u"대화 사용자 초대"), frame != nullptr ? frame->GetSafeHwnd() : 0,
                           GetSafeHwnd());
      break;
    }
    case cmd::kAlbum:
      OpenAlbum(CString(), CString());
      break;
    case cmd::kAlwaysTop: {
      // The stored value decides the direction, not the window's actual state. The window is
      // changed first and the opposite value is then stored.
      const bool on = StoredOn(store.GetRoomInfoField(room_.id, QStringLiteral("cAlwaysTop")));
      if (frame != nullptr)
        frame->SetWindowPos(on ? HWND_NOTOPMOST : HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      store.UpdateChatRoomInfo(room_.id, QStringLiteral("cAlwaysTop"), on ? QStringLiteral("N") : QStringLiteral("Y"));
      break;
    }
    case cmd::kNotify: {
      const bool on = StoredOn(store.GetRoomInfoField(room_.id, QStringLiteral("cNotify")));
      store.UpdateChatRoomInfo(room_.id, QStringLiteral("cNotify"), on ? QStringLiteral("N") : QStringLiteral("Y"));
      break;
    }
    case cmd::kSearch:
      searching_.OnSearchToggle();
      break;
    case cmd::kExport:
      OnExportText();
      break;
    case cmd::kSettings:
      // Posted, so this command has finished before the frame opens its settings.
      if (frame != nullptr) frame->PostMessage(UM_OPEN_ROOM_SETTINGS, 0, 0);
      break;
    case cmd::kLeave:
      if (IsLargeGroupRoomId(room_.id)) {
        alert(notAllowed);
        break;
      }
      LeaveRoomConfirm(room_.id, room_.memberIds, room_.memberNames, frame, this);
      break;
    case cmd::kClose:
      // Posting lets this handler return before the frame, and the view inside it, begin to close.
      if (frame != nullptr) frame->PostMessage(WM_CLOSE, 0, 0);
      break;
    case cmd::kEmoticon:
    case cmd::kPicture:
    case cmd::kFile:
      // These three entries are translated into the send panel's own commands and run there;
      // without a panel window nothing happens.
      if (children_.sendPanel && children_.sendPanel->m_hWnd != 0) {
        const UINT panelCommand = id == cmd::kEmoticon  ? ID_TALK_EMOTICON
                                  : id == cmd::kPicture ? ID_TALK_PICTURE
                                                        : ID_TALK_FILE;
        children_.sendPanel->SendMessage(WM_COMMAND, panelCommand, 0);
      }
      break;
    case cmd::kFolder:
      downloads_.OpenAttachFolder();
      break;
    case cmd::kGather:
      OpenRoomDrawer();
      break;
    case cmd::kNote:
      OnNoteToMembers(0, 0);
      break;
    case cmd::kDelete:
      if (IsLargeGroupRoomId(room_.id)) {
        alert(notAllowed);
        break;
      }
      OnDeleteRoomAsk(0, 0);
      break;
    case cmd::kPrint:
      OnPrint();
      break;
    case cmd::kSaveConsultAndLeave:
      if (frame != nullptr) frame->PostMessage(UM_OPEN_CONSULT_WINDOW, 0, 0);
      break;
    default:
      break;  // "회의실 삭제" and "공유하기" run nothing here
  }
}

void CTalkView::OnCommand1008() {
  if (CWnd* frame = GetParent()) frame->SendMessage(UM_TALK_FRAME_COMMAND_BUTTON, 0, 0);
}

// The font button: the font window of this view, or a new one.
void CTalkView::OnChatSettings() {
  CWnd* frame = GetParent();
  const HWND over = frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd();
  // The permission is tested before looking for an open font window, so a blocked user cannot
  // bring an existing one forward either.
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT) & 0x400) != 0) {
    ShowAlertBox(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."), over);
    return;
  }
  // An open window is restored and brought to the front, and the arguments built below are not
  // passed to it.
  if (IOpenFrame* open = FindFontSelectWindow()) {
    ::ShowWindow(open->GetFrameHwnd(), SW_RESTORE);
    ::SetForegroundWindow(open->GetFrameHwnd());
    return;
  }
  TalkFontSelectArgs args;
  args.owner = this;
  args.frame = frame;
  args.font = looks_.font;
  args.extraText = IsSite("SITE03") ? QStringLiteral(u"이전대화까지 모두 변경됩니다") : CString();
  CRect rect;
  GetWindowRect(&rect);
  if (CWnd* window = GETSINGLE(CUWindowFactory).CreateFontSelectWindow(rect, args)) window->ShowWindow(SW_SHOW);
}

// ---- the small messages ----

// wParam: the input height the splitter asks for.
LRESULT CTalkView::OnInputHeight(WPARAM wParam, LPARAM) {
  CRect client;
  GetClientRect(&client);
  // With an empty client area the limits below would turn negative and spoil the stored height.
  if (client.IsRectEmpty()) return 0;
  const bool site11 = IsSite11Edition();
  int a = static_cast<int>(wParam);
  const int strip = ready_.names.isEmpty() ? 0 : ready_.stripHeight;
  // The request leaves out the ready strip and 45 further pixels. c holds these; it is taken off
  // the minimum here and added again when the height is stored.
  const int c = strip + 45;
  // Keeps the stored height at or above 72, 142 or 120. In the standard style with nobody ready, c
  // is 45, so a is at least 75 and 75 + 45 gives the default 120.
  a = std::max(a, (room_.readOnly ? 72 : site11 ? 142 : 120) - c);
  // e adds up what lies above the transcript, from the same heights the layout uses: 116 is the
  // 73-pixel header plus the 43-pixel search row, and 115 below is the room-name bar.
  int e = site11 ? 32 : search_.barShown ? 116 : 73;
  if (!ready_.names.isEmpty()) e += strip + 26;
  if (room_.conference && !site11) {
    if (CWnd* conferenceStrip = GetDlgItem(ID_TALKVIEW_CONFERENCE_STRIP)) {
      CRect own;
      conferenceStrip->GetWindowRect(&own);
      e += own.Height();
    }
  }
  if (layout_.roomNameBarShown) e += 115;
  bool maximum = false;
  // Keeps 50 pixels for the transcript. For a standard client 400 high, with e = 73 and c = 45, a
  // is cut to 232 and 277 is stored, leaving 400 - 277 - 73 = 50. This runs after the minimum, so
  // in a low window the transcript's share wins.
  if (client.Height() - e - c - a - 50 < 0) {
    a = client.Height() - e - c - 50;
    maximum = true;
  }
  // A request of exactly 300 also counts as the maximum. With nobody ready the largest stored
  // height is 300 + 45 = 345.
  if (a >= 300) {
    a = 300;
    maximum = true;
  }
  layout_.inputMaximumReached = maximum;
  // Must be stored before Relayout, whose OnSize pass reads it. In the small-header style that
  // pass sets it back to 0.
  layout_.inputHeight = a + c;
  Relayout();
  if (room_.readOnly && children_.transcript && children_.transcript->GetSafeHwnd() != 0)
    children_.transcript->SetFocus();
  return 0;
}

// Reply first, then the search bar, then the window.
LRESULT CTalkView::OnEscape(WPARAM, LPARAM) {
  // Only one branch runs for each message, so a reply in progress or an open search bar keeps the
  // window from closing on that press.
  if (replies_.IsReplyMode()) {
    replies_.OnCancelReply();
  } else if (search_.barShown) {
    searching_.OnSearchClose();
  } else if (CWnd* frame = GetParent()) {
    frame->PostMessage(WM_CLOSE, 0, 0);
  }
  return 0;
}

LRESULT CTalkView::OnNewChatWithMembers(WPARAM, LPARAM) {
  // Passes the member list on as it stands, with no own id taken out, unlike OnNoteToMembers.
  OpenTalkWithUsers(room_.memberIds, room_.memberNames, 0);
  return 0;
}

// A note to every member but the user (kind 2: the barrier's check applies).
LRESULT CTalkView::OnNoteToMembers(WPARAM, LPARAM) {
  // Works on copies, because both lists are edited together below and the room's own lists must
  // stay whole.
  CString ids = room_.memberIds, names = room_.memberNames;
  // Looks for the user's id as the member list has it; if none is found, the session's id is used
  // for the removal.
  const CString own = CDBEmulator::GetInstance().GetMyIdInMemberList(room_.memberIds);
  RemoveIdFromPairedLists(ids, names, own.isEmpty() ? GetMyUserId() : own);
  OpenNoteWindow(OPEN_MESSAGE_PARAM::Write(ids.split(QLatin1Char(','), Qt::SkipEmptyParts),
                                           names.split(QLatin1Char(','), Qt::SkipEmptyParts)));
  return 0;
}

LRESULT CTalkView::OnDeleteRoomAsk(WPARAM, LPARAM) {
  DeleteRoomConfirm(room_.id, room_.memberIds, EscapeReservedChars(room_.memberNames, 15, true), GetParent(), this);
  return 0;
}

// Answers from the right to invite, the same flag that makes BuildRoomMenu offer deletion of a
// third-variant conference.
LRESULT CTalkView::IsConferenceOwner(WPARAM, LPARAM) { return room_.mayInvite ? 1 : 0; }

// The hub's mobile presence (heap id, heap state): in the edition that keeps mobile
// members apart, a member who is no longer on the mobile leaves the ready map.
LRESULT CTalkView::OnMobileState(WPARAM wParam, LPARAM) {
  // Taken before any test, so the posted value is claimed on the early returns too. id and state
  // refer into this local object.
  const UserChange change = qv::TakePostedValue<UserChange>(wParam);
  const CString& id = change.id;
  const CString& state = change.text;
  if (GetSiteCode() != QLatin1String("SITE31") || IsSameUserId(id, GetMyUserId())) return 0;
  if (!room_.memberIds.split(QLatin1Char(',')).contains(id)) return 0;
  // States "2" and "3" leave the member's entry untouched. For another state the entry is emptied
  // but its key stays in the map, and the ready members are refreshed in both cases.
  if (state != QLatin1String("2") && state != QLatin1String("3")) {
    const auto found = ready_.present.find(id);
    if (found != ready_.present.end()) found->second.clear();
  }
  UpdateReadyMembers();
  return 0;
}

// wParam: a CStringArray* of items (the sender's) for the send panel.
LRESULT CTalkView::OnSendItems(WPARAM wParam, LPARAM) {
  // The array still belongs to the sender and is read during this call, so it has to stay alive
  // until the handler returns; a posted message would need the sender to keep it longer.
  const auto* items = reinterpret_cast<const CStringArray*>(wParam);
  if (items == nullptr || !children_.sendPanel || children_.sendPanel->m_hWnd == 0) return 0;
  for (const CString& item : *items) children_.sendPanel->SendFileToRoom(item);
  return 0;
}

// The room's row in the room list supplies the new header picture; no row, no change.
LRESULT CTalkView::OnRoomPictureChanged(WPARAM, LPARAM) {
  CRoomList* list = CRoomList::Instance();
  if (list == nullptr) return 0;
  const QImage picture = list->FindItemByRoomId(room_.id);
  if (picture.isNull()) return 0;
  // Assigned only once a usable picture has been found, so a failed lookup keeps the old one. The
  // assignment frees the previous picture.
  looks_.roomPicture = std::make_unique<Gdiplus::Bitmap>(picture);
  Invalidate(FALSE);
  return 0;
}

// The room's drawer comes with the room extras; until then the request is logged.
void CTalkView::OpenRoomDrawer() { DebugLog("the room drawer is not there yet: %s", room_.id); }
