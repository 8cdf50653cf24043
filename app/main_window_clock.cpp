// The main window's own timers (server clock, photo queue, reserved notes, the sticky
// notes' foreground, the pending multi-user request), the presence menu of the tray
// icon, and the dispatch of the services' messages.
#include <QDateTime>
#include <cmath>

#include "app/call_requests.h"
#include "app/main_window.h"
#include "app/main_window_services.h"
#include "app/service_messages.h"
#include "app/update_check.h"
#include "common/invite_barrier_notice.h"
#include "common/launch_values.h"
#include "common/main_window_messages.h"
#include "common/presence_menu.h"
#include "common/retention_limits.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/user_display_names.h"
#include "common/alert_box.h"
#include "common/open_window_list.h"
#include "common/text_resources.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/net_messages.h"
#include "net/phone_actions.h"
#include "net/photo_download_queue.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "platform/window/owned_post.h"
#include "reservation/reservation_messages.h"
#include "net/signin_values.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/draw_routines.h"
#include "ui/skin/skin_menu.h"

namespace {

std::function<void()>& ReservedNoteCheck() {
  static auto* check = new std::function<void()>();
  return *check;
}

}  // namespace

void SetReservedNoteCheck(std::function<void()> check) { ReservedNoteCheck() = std::move(check); }

bool CMainWindowServices::IsServiceMessage(UINT message) {
  switch (message) {
    case UM_SERVER_TIME:
    case UM_PEER_REQUEST:
    case UM_PEER_ANSWER:
    case UM_PEER_RESULT:
    case UM_OPEN_ONE_TO_ONE:
    case UM_INFO_BARRIER_IDS:
    case UM_MAKE_CALL:
    case UM_SET_LOCK_MODE:
    case UM_UPDATE_RESULT: return true;
    default: return false;
  }
}

LRESULT CMainWindowServices::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case UM_SERVER_TIME: OnServerTime(); return 0;
    case UM_PEER_REQUEST: {
      const auto* text = reinterpret_cast<const CString*>(wParam);
      const auto* fields = reinterpret_cast<const CStringArray*>(lParam);
      return OnPeerRequest(text != nullptr ? *text : CString(), fields != nullptr ? *fields : CStringArray());
    }
    case UM_PEER_ANSWER: {
      const std::unique_ptr<CStringArray> fields = qv::TakePosted<CStringArray>(lParam);
      if (fields != nullptr) OnPeerAnswer(wParam == 1, *fields);
      return 0;
    }
    case UM_PEER_RESULT: {
      const auto* text = reinterpret_cast<const CString*>(wParam);
      const auto* word = reinterpret_cast<const CString*>(lParam);
      OnPeerResult(text != nullptr ? *text : CString(), word != nullptr ? *word : CString());
      return 0;
    }
    case UM_OPEN_ONE_TO_ONE: {
      const UserIdsAndNames user = qv::TakePostedValue<UserIdsAndNames>(wParam);
      const CString& id = user.ids;
      const CString& name = user.names;
      const IOpenFrame* frame = FindTalkWindow(CDBEmulator::GetInstance().MakeRoomId({GetMyUserId(), id}, false));
      const HWND open = frame != nullptr ? frame->GetFrameHwnd() : 0;
      if (open != 0) {
        ::ShowWindow(open, SW_RESTORE);
        ::SetForegroundWindow(open);
      } else {
        OpenTalkWithUsers(id, name, 0);
      }
      return 0;
    }
    case UM_INFO_BARRIER_IDS: {
      const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
      OnPermittedTalkUsers(users.ids, users.names);
      return 0;
    }
    case UM_MAKE_CALL: {
      const CallRequest call = qv::TakePostedValue<CallRequest>(wParam);
      OnMakeCall(call.number, call.userId);
      return 0;
    }
    case UM_SET_LOCK_MODE: window_.MainView().SetLockMode(wParam != 0); return 0;
    case UM_UPDATE_RESULT: HandleUpdateResult(window_.m_hWnd, wParam, lParam); return 0;
    default: return 0;
  }
}

// ---- timers ----

bool CMainWindowServices::OnTimer(UINT_PTR id) {
  switch (id) {
    case kServerClockTimer: StepServerClock(); return true;
    case kPhotoQueueTimer: StartNextPhotoDownload(); return true;
    case kReservedNoteTimer: CheckReservedNotesAtSecondOne(); return true;
    case kStickyForegroundTimer: TakeForegroundFromStickyNotes(); return true;
    case kPendingUsersTimer: ServePendingUsers(); return true;
    default: return false;
  }
}

void CMainWindowServices::OnServerTime() {
  window_.KillTimer(kServerClockTimer);
  window_.SetTimer(kServerClockTimer, 1000);
  if (const HWND reservation = window_.ReservationWindow(); ::IsWindow(reservation))
    ::PostMessage(reservation, UM_RESERVE_CLOCK, 0, 0);
}

void CMainWindowServices::StepServerClock() {
  SetCurrentServerTime(GetCurrentServerTime() + 1);
  SetDisplayServerTime(GetDisplayServerTime() + 1);
  const double offset = GetServerClockOffset();
  if (IsLocalClockMode() || offset == 0.0) return;
  const std::int64_t now = QDateTime::currentSecsSinceEpoch() + static_cast<std::int64_t>(std::trunc(offset));
  SetCurrentServerTime(now);
  SetDisplayServerTime(now);
}

void CMainWindowServices::CheckReservedNotesAtSecondOne() {
  const QDateTime server = QDateTime::fromSecsSinceEpoch(GetCurrentServerTime());
  if (server.time().second() != 1) return;
  if (ReservedNoteCheck()) ReservedNoteCheck()();
}

void CMainWindowServices::TakeForegroundFromStickyNotes() {
  const HWND foreground = ::GetForegroundWindow();
  CWnd* window = foreground != 0 ? CWnd::FromHandle(foreground) : nullptr;
  if (window != nullptr && window->GetWindowText().left(1024) == "Quorvex Stickvo") {
    window_.BringToForeground();
    window_.SetFocus();
  }
  window_.KillTimer(kStickyForegroundTimer);
}

void CMainWindowServices::ServePendingUsers() {
  if (waitTries_ > 4 || waitList_.isEmpty()) {
    waitKind_ = WAIT_KIND_NONE;
    waitTries_ = 0;
    waitList_.clear();
    window_.KillTimer(kPendingUsersTimer);
    targetList_.clear();
    return;
  }
  for (int i = static_cast<int>(waitList_.size()) - 1; i >= 0; --i) {
    if (CDBEmulator::GetInstance().FindUser(waitList_[i]) != nullptr) waitList_.removeAt(i);
  }
  if (!waitList_.isEmpty()) {
    ++waitTries_;
    return;
  }
  waitTries_ = 0;
  window_.KillTimer(kPendingUsersTimer);
  OpenPendingTargets(waitKind_);
  targetList_.clear();
  waitKind_ = WAIT_KIND_NONE;
}

// ---- the presence menu ----

namespace {

void LabelStatusItems(CMenu& popup, const CStringArray& labels) {
  for (int status = 0; status <= 5 && status < labels.size(); ++status) {
    popup.ModifyMenu(StatusCommand(status), MF_BYCOMMAND | MF_STRING, StatusCommand(status), labels[status]);
  }
}

void RebuildStatusSubMenu(CMenu& popup, const CString& statusSetting, const CStringArray& labels) {
  const int index = FindMenuItemByText(&popup, QStringLiteral(u"내 상태 변경"), true);
  CMenu* statuses = index >= 0 ? popup.GetSubMenu(index) : nullptr;
  if (statuses == nullptr) return;
  for (int i = 0; i < 6 && statuses->GetMenuItemCount() > 0; ++i) statuses->DeleteMenu(0, MF_BYPOSITION);
  for (const StatusSlot& entry : StatusSlotsFromSetting(statusSetting, labels)) {
    statuses->AppendMenu(MF_STRING, entry.command, entry.text);
  }
}

void GreyAllStatusItems(CMenu& popup) {
  for (int status = 0; status <= 5; ++status) popup.EnableMenuItem(StatusCommand(status), MF_BYCOMMAND | MF_GRAYED);
}

}  // namespace

void CMainWindowServices::ShowStatusMenu() {
  CMenu menu;
  CMenu* popup = &menu;
  BuildTrayMenu(*popup);
  const bool shown = IsMainViewShownFlag();
  popup->EnableMenuItem(shown ? ID_TRAY_LOGIN : ID_TRAY_LOGOUT, MF_BYCOMMAND | MF_GRAYED);
  const SiteProfileValues profile = qv::SiteProfile().Get();
  if (GetSiteCode() == "SITE03") popup->DeleteMenu(ID_TRAY_LOGIN, MF_BYCOMMAND);
  if (((profile.windowsUserLogin || profile.computerNameLogin) && profile.identityLoginExits) ||
      (profile.logoutOptionBits & LOGOUT_OPTION_MENU) != 0) {
    popup->DeleteMenu(ID_TRAY_LOGOUT, MF_BYCOMMAND);
  }
  if (IsSecondFactorRequired()) popup->DeleteMenu(ID_TRAY_LOGIN, MF_BYCOMMAND);
  const CString statusSetting = ReadSetting("CLIENT", "STATUS", CString(), CString());
  if (statusSetting.isEmpty()) {
    const CString custom = ReadIniCached("CLIENT", "CUSTOM_STATUS", "Client.ini", CString());
    if (!custom.isEmpty() || profile.statusDisplayMode != 0) LabelStatusItems(*popup, profile.presenceStatusLabels);
  } else {
    RebuildStatusSubMenu(*popup, statusSetting, profile.presenceStatusLabels);
  }
  if (GetSiteCode() == "SITE31") popup->EnableMenuItem(ID_TRAY_SETTINGS, MF_BYCOMMAND | MF_GRAYED);
  if (shown) {
    const UINT own = StatusCommand(GetMyStatus());
    if (!IsSite11Edition() && own != 0) popup->CheckMenuItem(own, MF_BYCOMMAND | MF_CHECKED);
  } else {
    GreyAllStatusItems(*popup);
  }
  if (FindWindow(CString(), QStringLiteral(u"2차 인증")) != 0) popup->EnableMenuItem(ID_TRAY_EXIT, MF_BYCOMMAND | MF_GRAYED);
  // The skinned menu destroys the menu's handle; the object is ours.
  const UINT command = TrackSkinnedPopupMenu(popup, &window_, 0, 0, -1, CString(), CString(), 15, 1);
  if (command == ID_TRAY_EXIT) {
    window_.OnExitProgram();
  } else if (command == ID_TRAY_SETTINGS) {
    ShowConfigurationWindow(-1);
  } else if (const int status = CommandStatus(command); status >= 0) {
    ConfirmRestartAfterOffline(QString::number(GetMyStatus()), QString::number(status));
    CProcessor::GetInstance().Send("ICN\t%s\t%d", GetMyUserId(), status);
  } else if (command == ID_TRAY_LOGIN) {
    window_.LoginView().OnLoginButton();
  } else if (command == ID_TRAY_LOGOUT) {
    window_.SetDisconnectingFlag();
    window_.PostMessage(UM_DISCONNECT, 0, 0);
    window_.MainView().ResetForLogout();
  } else if (command == ID_TRAY_OPEN) {
    window_.ShowWindow(SW_RESTORE);
    window_.SetForegroundWindow();
  }
}

// ---- calls and permitted users ----

void CMainWindowServices::OnMakeCall(const CString& number, const CString& userId) { SendMakeCall(number, userId); }

void CMainWindowServices::OnPermittedTalkUsers(const CString& idText, const CString& nameText) {
  CStringArray ids;
  CStringArray names;
  SplitString(idText, ids, ",");
  SplitString(nameText, names, ",");
  auto nameAt = [&names](int i) { return FormatPositionField(i < names.size() ? names[i] : CString(), " "); };
  const CString own = GetMyUserId();
  if (ids.size() <= 1) {
    ShowInviteBarrierNotice(window_.m_hWnd);
    return;
  }
  if (ids.size() == 2) {
    const int other = ids[0] == own ? 1 : 0;
    OpenTalkWithUsers(ids[other], nameAt(other), 0);
    return;
  }
  CStringArray memberIds = {own};
  CStringArray memberNames = {GetMyName()};
  for (int i = 0; i < ids.size(); ++i) {
    if (ids[i] == own) continue;
    memberIds.push_back(ids[i]);
    memberNames.push_back(nameAt(i));
  }
  CDBEmulator& db = CDBEmulator::GetInstance();
  const CString roomId = db.MakeRoomId(memberIds, false);
  CString idList;
  CString nameList;
  db.NormalizeMemberList(memberIds, memberNames, idList, nameList);
  db.InsertChatRoomInfo(roomId, idList, nameList, CString(), CString(), true, false, "N");
  TALK_WINDOW_REQUEST request;
  request.roomId = roomId;
  request.memberIds = idList;
  request.memberNames = nameList;
  request.newRoom = 1;
  OpenTalkWindow(request);
}
