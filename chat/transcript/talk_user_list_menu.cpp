// The member badge list's right-click menu: one's own profile or a member's details,
// a note or a chat with the selected members, a member's telephone numbers (asked
// first unless CALL_QUESTION is "N") and a remote-control request.
#include <memory>

#include "chat/transcript/talk_user_list.h"
#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/remote_control.h"
#include "common/site_values.h"
#include "common/tab_menu_records.h"
#include "common/text_resources.h"
#include "common/tree_menu_services.h"
#include "common/user_record_fields.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/contact_checks.h"
#include "net/user_phone_calls.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/chinese_wall.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

namespace {

constexpr UINT kCmdProfile = 32923;
constexpr UINT kCmdDetail = 32804;
constexpr UINT kCmdNote = 32803;
constexpr UINT kCmdChat = 32802;
constexpr UINT kCmdRemoteControl = 32873;
constexpr int kProfileShift = 340;
constexpr LRESULT kNoBadge = static_cast<LRESULT>(0x80004005);  // E_FAIL

}  // namespace

HWND CTalkUserList::WindowTwoUp() const {
  CWnd* parent = GetParent();
  CWnd* window = parent != nullptr ? parent->GetParent() : nullptr;
  return window != nullptr ? window->GetSafeHwnd() : (parent != nullptr ? parent->GetSafeHwnd() : 0);
}

LRESULT CTalkUserList::OnContextMenu(WPARAM, LPARAM point) {
  if (!menuEnabled_) return 0;
  const CPoint at(static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)));
  int hit = -1;
  for (int i = 0; i < static_cast<int>(badgeRects_.size()) && hit < 0; ++i)
    if (badgeRects_[i].PtInRect(at)) hit = i;
  if (hit < 0 || hit >= GetRowCount()) return kNoBadge;
  if (!IsRowSelected(hit)) {
    ClearSelection();
    AddToSelection(hit);
    SetAnchorRow(hit);
    RequestRedraw(FALSE);
  }
  const std::vector<int> selected = GetSelectedRows();
  const int count = static_cast<int>(selected.size());
  const CString firstId = GetItemText(selected.front(), kTalkUserColumnId);
  const User* user = CDBEmulator::GetInstance().FindUser(firstId);
  const bool own = IsSameUserId(firstId);
  const int authority = CMessengerMgr::GetInstance().GetMainFunctionBits();
  CMenu menu;
  menu.CreatePopupMenu();
  if (count == 1 && own) {
    menu.AppendMenu(MF_STRING, kCmdProfile, QStringLiteral(u"프로필 설정"));
  } else {
    menu.AppendMenu(MF_STRING | (count > 1 ? MF_GRAYED : 0), kCmdDetail, QStringLiteral(u"개인정보"));
  }
  menu.AppendMenu(MF_SEPARATOR);
  if ((authority & MAIN_FUNCTION_MESSAGE) != 0) menu.AppendMenu(MF_STRING, kCmdNote, QStringLiteral(u"쪽지쓰기"));
  if ((authority & MAIN_FUNCTION_CHAT) != 0) {
    const bool grey = count == 1 && IsUserRecordField23Zero(firstId);
    menu.AppendMenu(MF_STRING | (grey ? MF_GRAYED : 0), kCmdChat, QStringLiteral(u"대화하기"));
  }
  std::vector<INDEX_AND_PHONE> phones;
  if (user != nullptr && count == 1 && !own) {
    phones = BuildPhoneEntries(user->info);
    AppendPhoneSubMenu(&menu, phones);
  }
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | (count > 1 ? MF_GRAYED : 0), kCmdRemoteControl,
                  Text("ST_REQUEST_REMOTE_CONTROL", u"원격제어 요청"));
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, 0, 0, -1, CString(), CString(), 15, 1);
  if (chosen != 0) RunMemberCommand(chosen, phones);
  return 0;
}

const std::vector<CTalkUserList::MemberCommandEntry>& CTalkUserList::MemberCommandTable() {
  static const std::vector<MemberCommandEntry> table = {
      {kCmdProfile, &CTalkUserList::MemberMenuProfile},
      {kCmdDetail, &CTalkUserList::MemberMenuDetail},
      {kCmdNote, &CTalkUserList::MemberMenuNote},
      {kCmdChat, &CTalkUserList::MemberMenuChat},
      {kCmdRemoteControl, &CTalkUserList::MemberMenuRemoteControl},
  };
  return table;
}

void CTalkUserList::RunMemberCommand(UINT id, const std::vector<INDEX_AND_PHONE>& phones) {
  const std::vector<int> selected = GetSelectedRows();
  if (selected.empty()) return;
  const CString firstId = GetItemText(selected.front(), kTalkUserColumnId);
  if (id >= kPhoneCommandFirst && id <= kPhoneCommandLast) {
    CallMemberNumber(firstId, id, PhoneNumberOf(phones, id));
    return;
  }
  for (const MemberCommandEntry& entry : MemberCommandTable()) {
    if (entry.id == id) {
      (this->*entry.run)(firstId);
      return;
    }
  }
}

// The own profile editor, 340 pixels left of the main window.
void CTalkUserList::MemberMenuProfile(const CString&) {
  RECT main{0, 0, 0, 0};
  if (HWND window = CMessengerMgr::GetInstance().GetMainWnd()) ::GetWindowRect(window, &main);
  main.left -= kProfileShift;
  ShowProfileEditWindow(main);
}

void CTalkUserList::MemberMenuDetail(const CString& firstId) { ShowUserDetailWindow(firstId); }

void CTalkUserList::MemberMenuNote(const CString&) { WriteNoteToSelected(); }

void CTalkUserList::MemberMenuChat(const CString&) { ChatWithSelected(); }

void CTalkUserList::MemberMenuRemoteControl(const CString& firstId) { AskMemberRemoteControl(firstId); }

void CTalkUserList::WriteNoteToSelected() {
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write();  // writing runs the information-barrier check
  param.flags = NOTE_OPEN_ASK_MISSING;
  for (int row : GetSelectedRows()) {
    param.recipientIds.append(GetItemText(row, kTalkUserColumnId));
    param.recipientNames.append(GetItemText(row, kTalkUserColumnName));
  }
  OpenNoteWindow(param);
}

void CTalkUserList::ChatWithSelected() {
  CStringArray ids;
  CStringArray names;
  for (int row : GetSelectedRows()) {
    const CString id = GetItemText(row, kTalkUserColumnId);
    if (IsUserRecordField23Zero(id)) {
      ShowAlertBox(Text("ST_INCLUDE_CONCURRENT_MESSAGE", u"겸직 사용자가 포함되어 있습니다."), WindowTwoUp());
      return;
    }
    ids << id;
    names << GetItemText(row, kTalkUserColumnName);
  }
  OpenTalkWithUsers(ids.join(QLatin1Char(',')), names.join(QLatin1Char(',')), 0);
}

void CTalkUserList::CallMemberNumber(const CString& memberId, UINT id, const CString& number) {
  const User* user = CDBEmulator::GetInstance().FindUser(memberId);
  if (user == nullptr || number.isEmpty() || !MayDialNumber(*user, id, number)) return;
  if (CallsWithoutQuestion()) {
    CallUserNumber(memberId, number);
    return;
  }
  ShowConfirmBox(CallQuestionFor(CDBEmulator::GetInstance().GetUserName(memberId, "#")), WindowTwoUp(),
                 CStringArray{QStringLiteral("Call"), memberId, number}, GetSafeHwnd(), QStringLiteral(u"확인"),
                 QStringLiteral(u"취소"), QStringLiteral(u"전화걸기"), 0x8C4927, 2, RGB(255, 255, 255), 1, 1, 1);
}

LRESULT CTalkUserList::OnCallAnswer(WPARAM answer, LPARAM replyValue) {
  const std::unique_ptr<CStringArray> reply = qv::TakePosted<CStringArray>(replyValue);
  if (answer != 1 || !reply || reply->size() != 3 || reply->value(0) != QLatin1String("Call")) return 0;
  CallUserNumber(reply->value(1), reply->value(2));
  return 0;
}

void CTalkUserList::AskMemberRemoteControl(const CString& memberId) {
  if (CanStartRemoteControl(true) == 0) return;
  const HWND owner = WindowTwoUp();
  if (IsSameUserId(memberId)) {
    ShowAlertBox(QStringLiteral(u"내 자신에게는 사용할 수 없습니다."), owner);
    return;
  }
  const User* user = CDBEmulator::GetInstance().FindUser(memberId);
  if (user == nullptr) return;
  if (user->status == QLatin1String("0")) {
    ShowAlertBox(QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다."), owner);
    return;
  }
  if (IsChineseWallCleared(memberId, 3, 2) == 0) {
    ShowAlertBox(QStringLiteral(u"해당 사용자와 원격제어를 할 수 없습니다."), owner);
    return;
  }
  const CString question = FillMemberQuestion(
      Text("ST_REQUEST_REMOTE_CONTROL_MESSAGE2", u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격제어를 요청하시겠습니까?"),
      user->info);
  ShowConfirmBox(question, owner, CStringArray{QStringLiteral("REMOTECONTROL_REQUESTER"), memberId, CString()}, owner,
                 Text("ST_OK", u"확인"), QStringLiteral(u"취소"), QStringLiteral(u"원격요청"),
                 qv::SiteValues().Get(&SiteEditionValues::transcriptMenus).confirmBoxColour, 2, RGB(255, 255, 255), 1,
                 1, 1);
}
