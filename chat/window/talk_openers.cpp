/*
 * Opens chat rooms, user details and the pickers, after checking chat authority and the edition's
 * and site's member rules. A partner list is first turned into a room: the stored room of the same
 * members if there is one, else a new room row, and that room then goes through the same opening
 * path as a direct request. Refused requests show an alert or end quietly, and the caller gets 0
 * instead of a window handle. The rules sit in one copy behind a lock, set from outside, while the
 * main window, settings and user records are read afresh on each call. Placement is worked out
 * from plain input values, apart from the code that gathers them.
 */
#include "chat/window/talk_openers.h"

#include <mutex>

#include "chat/window/open_room_actions.h"
#include "chat/window/talk_file_checks.h"
#include "chat/window/talk_view_options.h"
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/screen_geometry.h"
#include "common/secondary_windows.h"
#include "platform/window/owned_post.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/skin_lookup_batch.h"
#include "common/talk_frame_creator.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/window_placements.h"
#include "common/toast_notification.h"
#include "common/user_display_names.h"
#include "common/user_record_fields.h"
#include "common/window_factory.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_frame_wnd.h"

namespace {

// Masks, not counts: this one is tested in the main function bits, while the large-room bit
// travels in a room's options.
constexpr int kChatAuthorityBit = 1;
constexpr int kLargeRoomBit = 2;
// These three are Win32 show commands: 5 shows and activates, 7 shows minimised without
// activation, 9 restores a minimised window.
constexpr int kShowNormal = 5;
constexpr int kShowMinimizedNoActivate = 7;
constexpr int kRestore = 9;

// Guards g_rules. Readers take a whole copy, so an opener keeps one consistent set of rules even
// if they are replaced while it runs.
std::mutex g_rulesLock;
TalkOpenerRules g_rules;

bool Site65() { return qv::SiteValues().Get(&SiteEditionValues::site65Edition); }

// One alert over the main window, and no window.
HWND Refuse(const CString& text) {
  ShowAlertBox(text, CMessengerMgr::GetInstance().GetMainWnd());
  return 0;
}

bool MayChat() { return (CMessengerMgr::GetInstance().GetMainFunctionBits() & kChatAuthorityBit) != 0; }

// Empty parts are dropped, so "a,,b," counts as two ids and empty text as none. The limits that
// use ListCount rely on this.
CStringArray SplitIds(const CString& text) { return text.split(QLatin1Char(','), Qt::SkipEmptyParts); }

int ListCount(const CString& text) { return static_cast<int>(SplitIds(text).size()); }

// Keeps the order and any duplicates, and drops only my own id, so rules about partners never test
// the user himself.
CStringArray OthersThanMe(const CStringArray& ids) {
  CStringArray others;
  for (const CString& id : ids)
    if (!IsSameUserId(id)) others << id;
  return others;
}

bool AnyConcurrentPositionUser(const CStringArray& ids) {
  for (const CString& id : ids)
    if (IsConcurrentPositionUser(id)) return true;
  return false;
}

// Stays text because it serves twice: as a number for the limit and as the words put into the
// alert. Empty means no limit.
CString MaxUserTalk() { return ReadConfigTable("MAX_USER_TALK"); }

void Raise(HWND hwnd) {
  ::ShowWindow(hwnd, kRestore);
  ::SetForegroundWindow(hwnd);
}

// Gathers the live screen, settings and main window state; PlaceTalkWindow does the arithmetic on
// it and asks nothing of the system.
CRect PlacementFor() {
  TalkPlacementInput in;
  in.lastPos = ReadConfigTable("TALK_LASTPOS");
  const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
  // A minimised main window counts as not visible, so the chat window is not placed next to a
  // rectangle the user can't see.
  in.mainVisible = main != 0 && ::IsWindowVisible(main) && !::IsIconic(main);
  if (main != 0) {
    RECT r{};
    ::GetWindowRect(main, &r);
    in.mainRect = r;
  }
  const TalkViewOptions options = TalkViewSwitches().Get();
  in.defaultWidth = options.defaultWidth;
  in.defaultHeight = options.defaultHeight;
  in.virtualScreen = GetVirtualScreenRect();
  RECT area{};
  GetTaskbarAwareScreenRect(&area, false);
  in.screenArea = area;
  return PlaceTalkWindow(in);
}

// A 400 x 700 window in an area of 1920 x 1040 at 0,0 gets left 760 and top 170, so it ends at
// 1160,870.
CRect Centred(const CRect& area, int width, int height) {
  const int left = area.left + (area.Width() - width) / 2;
  const int top = area.top + (area.Height() - height) / 2;
  return CRect(left, top, left + width, top + height);
}

}  // namespace

TalkOpenerRules GetTalkOpenerRules() {
  std::lock_guard<std::mutex> hold(g_rulesLock);
  return g_rules;
}

void SetTalkOpenerRules(const TalkOpenerRules& rules) {
  std::lock_guard<std::mutex> hold(g_rulesLock);
  g_rules = rules;
}

// ---- the site member rules ----

bool IsOneToOneOnlyUser(const CString& userId) { return Site65() && IsUserRecordField12One(userId); }

bool IsConcurrentPositionUser(const CString& userId) { return Site65() && IsUserRecordField23Zero(userId); }


// True only when the SITE65 rules are on and the partner is a one-to-one-only user. A room whose
// id is my own, and a GROUP_ room, are never caught.
bool CheckSiteRoomMembers(const CString& roomId, const CString& memberIds) {
  if (!Site65()) return false;
  if (IsSameUserId(roomId) || roomId.contains(QLatin1String("GROUP_"))) return false;
  CString partner = memberIds;
  // My id is removed only from a list of several, so a list holding just me stays as it is and
  // doesn't become empty.
  if (ListCount(memberIds) > 1) partner = RemoveOwnIdFromList(memberIds);
  CString own;
  // My own record can end the test early only if part 11 could be read and isn't "2"; if it can't
  // be read, the partner decides.
  if (UserRecordPart(CString(), 11, own) && own != QLatin1String("2")) return false;
  return IsOneToOneOnlyUser(partner);
}

// ---- placement ----

CRect PlaceTalkWindow(const TalkPlacementInput& in) {
  CRect rect;
  const CRect screen = in.virtualScreen;
  // Leaves a 65-pixel gap left of the main window. With main at left 1000, top 100 and the 400 x
  // 700 default, the result is 535,100 to 935,800.
  auto besideMain = [&] {
    if (in.mainVisible) {
      const int right = in.mainRect.left - 65;
      return CRect(right - in.defaultWidth, in.mainRect.top, right, in.mainRect.top + in.defaultHeight);
    }
    return Centred(in.screenArea, 400, 700);
  };
  if (!in.lastPos.isEmpty()) {
    const CStringArray parts = in.lastPos.split(QLatin1Char(','));
    if (parts.size() >= 4) rect = CRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
    // A stored position is given up only when all four edges are negative. A window on a monitor
    // to the left has negative left and right edges but a positive bottom, and is kept.
    if (rect.left < 0 && rect.top < 0 && rect.right < 0 && rect.bottom < 0) rect = besideMain();
    // The left and top edges are cut to the screen, which narrows the window: -100 to 300 becomes
    // 0 to 300 on a screen starting at 0.
    if (rect.left < screen.left) rect.left = screen.left;
    if (rect.top < screen.top) rect.top = screen.top;
    // Here the window is shifted instead and keeps its width: 1700 to 2100 on a screen ending at
    // 1920 becomes 1520 to 1920.
    if (rect.right > screen.right) {
      rect.left -= rect.right - screen.right;
      rect.right = screen.right;
    }
    if (rect.bottom > screen.bottom) {
      rect.top -= rect.bottom - screen.bottom;
      rect.bottom = screen.bottom;
    }
    // The edges cross when the stored window lay wholly beyond the left side: -500 to -100 was cut
    // to 0 to -100 above. Such a window is centred at 400 wide; the next block does the same for
    // the height.
    if (rect.left > rect.right) {
      rect.left = in.screenArea.left + (in.screenArea.Width() - 400) / 2;
      rect.right = rect.left + 400;
    }
    if (rect.top > rect.bottom) {
      rect.top = in.screenArea.top + (in.screenArea.Height() - 700) / 2;
      rect.bottom = rect.top + 700;
    }
  } else {
    rect = besideMain();
  }
  // Runs for both branches, so a stored or default size of nearly nothing still gives a window the
  // user can grasp.
  if (rect.Width() <= 10) rect.right = rect.left + 300;
  if (rect.Height() <= 10) rect.bottom = rect.top + 400;
  return rect;
}

// ---- OpenTalkWindow ----

HWND OpenTalkWindowChecked(const TALK_WINDOW_REQUEST& request) {
  // Missing chat authority ends quietly with 0; the member rules below show an alert.
  if (!MayChat()) return 0;
  const bool skipReuse = request.skipReuse != 0;
  // Reuse comes before the member rules, so a room already open is raised without testing its
  // members again.
  if (!skipReuse) {
    if (const HWND open = FindTalkWindowHandle(request.roomId)) {
      Raise(open);
      return open;
    }
  }
  const CStringArray members = SplitIds(request.memberIds);
  // This rule and the next bind only requests without a room id. The empty id passed to the test
  // stands for my own record, and two or more partners are too many.
  if (request.roomId.isEmpty() && IsOneToOneOnlyUser(CString()) &&
      ListCount(RemoveOwnIdFromList(request.memberIds)) >= 2) {
    return Refuse(Text("ST_UN_MESSAGE2", u"사용 권한이 없는 메뉴입니다."));
  }
  if (Site65() && request.roomId.isEmpty() && AnyConcurrentPositionUser(members))
    return Refuse(Text("ST_INCLUDE_CONCURRENT_MESSAGE", u"겸직 사용자가 포함되어 있습니다."));
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CStringArray others = OthersThanMe(members);
  // One unavailable partner refuses the whole room. The setting must be exactly "Y" for the test
  // to run.
  if (ReadConfigTable("CHINESS_WALL") == QLatin1String("Y")) {
    for (const CString& id : others)
      if (store.GetUserTalkAvailability(id) == 0)
        return Refuse(Text("ST_CHINESS_WALL_CANNOT_TALK_USER", u"해당 부서의 사용자와 대화할 수 없습니다."));
  }
  for (const CString& id : others)
    if (store.IsBlockedUser("T", id)) return Refuse(QStringLiteral(u"차단된 사용자가 포함되어 있습니다."));
  const TalkOpenerRules rules = GetTalkOpenerRules();
  const CString maximum = MaxUserTalk();
  // My own id counts if it is in the list. With a maximum of 50, 50 members pass and 51 are
  // refused.
  if (rules.maxUserTalkCheck && !maximum.isEmpty() && members.size() > maximum.toInt()) {
    CString text = Text("ST_MAXIMUM_CHATROOM_ENABLE", u"제한 인원이 초과된 대화방입니다. \r\n대화방을 재개설해주세요.");
    return Refuse(text.replace(QStringLiteral("<MAX_COUNT>"), maximum));
  }

  // The frame, the chat view and their controls ask for the same skin files, drawing
  // switch and settings many times over while they are made, placed and shown in one go.
  const qv::SkinLookupBatch batch;
  TALK_FRAME_OPEN open;
  open.rect = PlacementFor();
  open.roomId = request.roomId;
  open.memberIds = request.memberIds;
  open.memberNames = request.memberNames;
  open.title = request.roomName;
  open.newRoom = request.newRoom;
  open.roomOptions = request.roomOptions;
  open.thirdValue = request.thirdValue;
  // Added to the requested options, so such a room is large even when the caller didn't ask for
  // it.
  if (request.roomId.contains(QLatin1String("GROUP_ZEZO_"))) open.roomOptions |= kLargeRoomBit;
  const bool site11 = rules.site11Minimised;
  open.notYetActivated = site11 && request.showCommand == kShowMinimizedNoActivate;
  // The empty test matters: without it, an unset notice room would match a request that has no
  // room id, and its panel would be hidden.
  open.hideMemberPanel = !rules.noticeRoomId.isEmpty() && rules.noticeRoomId == request.roomId;
  CWnd* frame = CreateTalkFrame(open);
  if (frame == nullptr || frame->m_hWnd == 0) return 0;
  const HWND hwnd = frame->m_hWnd;
  CRect placed;
  frame->GetWindowRect(&placed);
  // Starts from the rectangle the frame really has after creation. Only the corner is used below,
  // since SWP_NOSIZE leaves the size alone.
  placed = KeptOnScreen(placed);
  // This branch never calls SetForegroundWindow and moves with SWP_NOACTIVATE, so a window shown
  // with command 7 doesn't take the focus from the user's work.
  if (site11) {
    ::ShowWindow(hwnd, request.showCommand);
    if (request.showCommand == kShowMinimizedNoActivate) ::SendMessage(hwnd, UM_FLASH_WINDOW, 0, 0);
    frame->SetWindowPos(nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    ::ShowWindow(hwnd, kShowNormal);
    frame->SetWindowPos(nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ::SetForegroundWindow(hwnd);
  }
  return hwnd;
}

// ---- OpenTalkWithUsers ----

HWND OpenTalkWithUsersChecked(const CString& idText, const CString& nameText, int options) {
  if (!MayChat()) return 0;
  CStringArray ids = idText.split(QLatin1Char(','));
  CStringArray names = nameText.split(QLatin1Char(','));
  // Splitting empty text gives one empty part, not none, which would count as a partner; so both
  // lists are cleared by hand.
  if (idText.isEmpty()) ids.clear();
  if (nameText.isEmpty()) names.clear();
  const bool large = (options & kLargeRoomBit) != 0;
  if (IsOneToOneOnlyUser(CString()) && OthersThanMe(ids).size() >= 2)
    return Refuse(Text("ST_UN_MESSAGE2", u"사용 권한이 없는 메뉴입니다."));
  if (Site65() && AnyConcurrentPositionUser(ids))
    return Refuse(Text("ST_INCLUDE_CONCURRENT_MESSAGE", u"겸직 사용자가 포함되어 있습니다."));
  const TalkOpenerRules rules = GetTalkOpenerRules();
  // Counts the names before mine is added: 99 partners pass and 100 are refused, or 499 and 500 in
  // a large room.
  if (rules.site13RoomLimits && names.size() >= (large ? 500 : 100))
    return Refuse(Text("ST_MAXIMUM_CHATROOM", u"대화방 제한 인원을 초과하였습니다."));
  const CString maximum = MaxUserTalk();
  // Applied here whatever maxUserTalkCheck says, and before my own id is appended.
  if (!maximum.isEmpty() && ids.size() > maximum.toInt()) {
    CString text = Text("ST_MAXIMUM_CHATROOM", u"대화방 제한 인원을 초과하였습니다.");
    return Refuse(text.replace(QStringLiteral("<MAX_COUNT>"), maximum));
  }

  CDBEmulator& store = CDBEmulator::GetInstance();
  const User* me = store.FindUser(GetMyUserId());
  // My id and name are appended together, so that the two lists still match by position when they
  // are normalised.
  ids << GetMyUserId();
  names << FormatPositionField(me != nullptr ? me->info : GetMyName(), QStringLiteral(" "));
  CString roomId = store.MakeRoomId(ids, large);
  CString memberText, nameList;
  store.NormalizeMemberList(ids, names, memberText, nameList);

  TALK_WINDOW_REQUEST request;
  request.showCommand = kShowNormal;
  const CString existing = store.GetExistingRoomId(roomId, memberText);
  // A stored room of these members is opened under its own id. The class test below is skipped and
  // no row is written.
  if (!existing.isEmpty()) {
    request.roomId = existing;
    request.memberIds = memberText;
    request.memberNames = nameList;
    request.roomOptions = options;
    return OpenTalkWindowChecked(request);
  }

  CString ownClass;
  // Applies to new rooms only: if my record and any partner's both have "FC" in part 10, the room
  // is refused.
  if (UserRecordPart(CString(), 10, ownClass) && ownClass == QLatin1String("FC")) {
    for (const CString& id : OthersThanMe(ids)) {
      CString theirs;
      if (UserRecordPart(id, 10, theirs) && theirs == QLatin1String("FC"))
        return Refuse(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."));
    }
  }
  roomId = store.MakeRoomId(ids, large);
  // One-to-one rooms only. Each name becomes the cached info up to its first '#'; a user not in
  // the cache keeps the given name at the same position, or an empty one if the name list is
  // shorter.
  if (rules.site54CachedNames && !roomId.contains(QLatin1String("GROUP_"))) {
    const CStringArray normalIds = memberText.split(QLatin1Char(','));
    const CStringArray given = nameList.split(QLatin1Char(','));
    CStringArray cached;
    for (int i = 0; i < normalIds.size(); ++i) {
      const User* user = store.FindUser(normalIds[i]);
      cached << (user != nullptr ? user->info.section(QLatin1Char('#'), 0, 0) : given.value(i));
    }
    nameList = cached.join(QLatin1Char(','));
  }
  // Every check passed: only now the room row is written.
  store.InsertChatRoomInfo(roomId, memberText, nameList, CString(), CString(), true, false, "N");
  // The normalised list includes me, so two ids are a one-to-one room and three or more a group.
  const bool group = ListCount(memberText) > 2;
  request.roomId = roomId;
  request.memberIds = memberText;
  request.memberNames = nameList;
  request.newRoom = group && !rules.site11NoNewRoomBar ? 1 : 0;
  request.roomOptions = options;
  request.thirdValue = group && rules.site13RoomLimits ? 1 : 0;
  // The room id is set by now, so the member rules for requests without an id don't run there;
  // that is why they were applied at the start of this function.
  return OpenTalkWindowChecked(request);
}

void RequestOpenTalk(const CString& userId, const CString& name) {
  const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
  if (main == 0) return;
  // Posted, not sent, so the caller doesn't wait for the window. The ids travel as an owned
  // object. With no main window the request is dropped.
  qv::PostOwned(main, UM_OPEN_ONE_TO_ONE, std::make_unique<UserIdsAndNames>(UserIdsAndNames{userId, name}));
}

// ---- the other windows ----

HWND ShowUserDetailWindowChecked(const CString& userId) { return ShowUserDetailWindowAt(userId, CRect()); }

// In the single-window mode the one open window moves (its top-left corner to the
// rectangle's, or 85 px left of the main window at its top) and shows the user.
HWND ShowUserDetailWindowAt(const CString& userId, const CRect& rect) {
  const bool single = qv::SiteValues().Get(&SiteEditionValues::singleUserDetailWindow);
  // In single mode the empty id looks for whichever detail window is open; otherwise only a window
  // already showing this user is found.
  if (IOpenFrame* open = single ? FindUserDetailWindow(CString()) : FindUserDetailWindow(userId)) {
    const HWND hwnd = open->GetFrameHwnd();
    if (single) {
      CPoint corner(rect.left, rect.top);
      if (rect.IsRectEmpty()) {
        RECT main{};
        ::GetWindowRect(CMessengerMgr::GetInstance().GetMainWnd(), &main);
        // With the main window's left edge at 1000 the corner lands at 915.
        corner = CPoint(main.left - 85, main.top);
      }
      RECT now{};
      ::GetWindowRect(hwnd, &now);
      ::MoveWindow(hwnd, corner.x, corner.y, now.right - now.left, now.bottom - now.top, TRUE);
      // Needed in single mode only, where the window found may show someone else.
      if (auto* detail = dynamic_cast<IUserDetailWindow*>(open)) detail->ShowUser(userId);
    }
    Raise(hwnd);
    return hwnd;
  }
  // A 0 from here need not mean failure: the window may still open later, when the answer arrives.
  if (CDBEmulator::GetInstance().FindUser(userId) == nullptr) {
    // The user is asked of the server; the window opens with the answer.
    const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
    if (main != 0) qv::PostOwned(main, UM_REQUEST_USER_DETAIL, std::make_unique<CString>(userId));
    return 0;
  }
  CWnd* window = GETSINGLE(CUWindowFactory).CreateUserDetailWindow(rect, std::any(userId));
  if (window == nullptr || window->m_hWnd == 0) {
    DebugLog("chat: no user detail window for %s\n", userId);
    return 0;
  }
  window->ShowWindow(kShowNormal);
  // Done after showing, and only for skinned frames; other windows stay where they were created.
  if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(window)) frame->KeepInWorkArea();
  ::SetForegroundWindow(window->m_hWnd);
  return window->m_hWnd;
}

HWND OpenSelectUserWindowChecked(const CString& title, HWND sender, HWND owner) {
  // The sender's handle as decimal text. Title and sender together identify a picker, so the same
  // request raises the open one, while another sender gets its own.
  const CString senderKey = QString::number(static_cast<quintptr>(sender));
  if (IOpenFrame* open = FindSelectUserWindow(title, senderKey)) {
    Raise(open->GetFrameHwnd());
    return open->GetFrameHwnd();
  }
  // The factory receives the values by position, title first, so the order must match what it
  // unpacks.
  CWnd* window = GETSINGLE(CUWindowFactory).CreateSelectUserWindow(CRect(), std::any(CStringArray{title, senderKey}));
  if (window == nullptr || window->m_hWnd == 0) {
    DebugLog("chat: no user picker for %s\n", title);
    return 0;
  }
  (void)owner;
  window->ShowWindow(kShowNormal);
  ::SetForegroundWindow(window->m_hWnd);
  return window->m_hWnd;
}

HWND OpenSelectTalkUserWindowChecked(const CString& path, const CString& text, HWND owner, int shareKind) {
  bool blocked = false;
  // Kind 0 tests one chat permission flag and kind 1 a flag of another permission group. Any other
  // kind is opened without a permission test.
  if (shareKind == 0) blocked = (GetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT) & 0x20) != 0;
  if (shareKind == 1)
    blocked = (GetBlockedPermissionFlags(static_cast<MESSENGER_BLOCKED_PERMISSION>(4)) & 0x200) != 0;
  if (blocked) {
    ShowAlertBox(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."), owner);
    return 0;
  }
  // Path, text, caption and kind, in this order, with the kind as decimal text. No open picker is
  // looked for, so each call makes a new one.
  CWnd* window = GETSINGLE(CUWindowFactory).CreateSelectTalkUserWindow(
      std::any(CStringArray{path, text, QStringLiteral(u"공유대상 선택"), QString::number(shareKind)}));
  if (window == nullptr || window->m_hWnd == 0) {
    DebugLog("chat: no share-target picker for %s\n", path);
    return 0;
  }
  window->ShowWindow(kShowNormal);
  // Paints at once instead of waiting for the message loop to get round to it.
  window->UpdateWindow();
  ::SetForegroundWindow(window->m_hWnd);
  return window->m_hWnd;
}

void FillChatWindowOpeners(WindowOpeners& openers) {
  openers.openTalkWindow = &OpenTalkWindowChecked;
  openers.checkTalkFileSize = &CheckTalkFileSizeWithNotice;
  openers.openTalkWithUsers = &OpenTalkWithUsersChecked;
  openers.openRoomKind = &OpenRoomKindOf;
  openers.inviteIntoOpenRoom = &InviteIntoOpenRoomWindow;
  openers.showUserDetail = &ShowUserDetailWindowChecked;
  openers.openSelectUser = &OpenSelectUserWindowChecked;
  // The lambda is needed because the field takes three arguments: it fixes the share kind at 0, so
  // calls through this field are tested against the chat permission.
  openers.openSelectTalkUser = [](const CString& path, const CString& text, HWND owner) {
    return OpenSelectTalkUserWindowChecked(path, text, owner, 0);
  };
}
