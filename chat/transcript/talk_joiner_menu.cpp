// The participant list's right-click menu: the program's participant menu (chat,
// note, SMS, remote support and control, the call and call-transfer sub-menus, the
// details), trimmed and relabelled by the settings, the site, the user's rights and
// both users' telephone states, and the actions behind its items.
#include <QDateTime>

#include "chat/transcript/member_phone_entries.h"
#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_joiner_list.h"
#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/remote_control.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/tab_menu_records.h"
#include "common/text_resources.h"
#include "common/toast_notification.h"
#include "common/user_record_fields.h"
#include "common/video_chat_flag.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/extension_numbers.h"
#include "net/mail_sms_web.h"
#include "net/phone_actions.h"
#include "net/processor.h"
#include "net/user_phone_calls.h"
#include "platform/menu.h"
#include "platform/window/modal.h"
#include "storage/chinese_wall.h"
#include "storage/db_emulator.h"
#include "ui/skin/draw_routines.h"
#include "ui/skin/skin_menu.h"

namespace {

enum : UINT {
  kCmdChat = 32802,
  kCmdNote = 32803,
  kCmdSms = 32882,
  kCmdRemoteSupport = 40042,
  kCmdRemoteControl = 32873,
  kCmdOfficeCall = 32906,
  kCmdMobileCall = 32907,
  kCmdOfficeTransfer = 32908,
  kCmdMobileTransfer = 32909,
  kCmdDetail = 32804,
  kCmdMail = 60004,
  kCmdVideo = 32918,
};
constexpr int kJoinerColumnId = 0;
constexpr UINT kToastVideo = 11;

CString Local(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(key); }

// The program's participant menu (its first sub-menu).
void LoadParticipantMenu(CMenu* menu) {
  menu->AppendMenu(MF_STRING, kCmdChat, QStringLiteral(u"대화하기"));
  menu->AppendMenu(MF_STRING, kCmdNote, QStringLiteral(u"쪽지전송"));
  menu->AppendMenu(MF_STRING, kCmdSms, QStringLiteral(u"문자(SMS) 보내기"));
  menu->AppendMenu(MF_STRING, kCmdRemoteSupport, QStringLiteral(u"원격 지원 받기"));
  menu->AppendMenu(MF_STRING, kCmdRemoteControl, QStringLiteral(u"원격제어 요청"));
  menu->AppendMenu(MF_SEPARATOR);
  CMenu call;
  call.CreatePopupMenu();
  call.AppendMenu(MF_STRING, kCmdOfficeCall, QStringLiteral(u"일반 전화"));
  call.AppendMenu(MF_STRING, kCmdMobileCall, QStringLiteral(u"휴대 전화"));
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(call.Detach()), QStringLiteral(u"전화 걸기"));
  CMenu transfer;
  transfer.CreatePopupMenu();
  transfer.AppendMenu(MF_STRING, kCmdOfficeTransfer, QStringLiteral(u"일반 전화"));
  transfer.AppendMenu(MF_STRING, kCmdMobileTransfer, QStringLiteral(u"휴대 전화"));
  menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(transfer.Detach()), QStringLiteral(u"통화 전달"));
  menu->AppendMenu(MF_SEPARATOR);
  menu->AppendMenu(MF_STRING, kCmdDetail, QStringLiteral(u"상세 정보 보기"));
}

// Position of the item with the command id in the menu, -1 when none.
int PositionOf(CMenu* menu, UINT id) {
  for (int i = 0; i < menu->GetMenuItemCount(); ++i)
    if (menu->GetMenuItemID(i) == id) return i;
  return -1;
}

void Relabel(CMenu* menu, UINT id, const CString& text) { menu->ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, text); }

void DeleteItemWithText(CMenu* menu, const CString& text) {
  const int at = FindMenuItemByText(menu, text, true);
  if (at >= 0) menu->DeleteMenu(static_cast<UINT>(at), MF_BYPOSITION);
}

// The three items after the remote-control item: the separator and both sub-menus.
bool DeleteCallSubMenus(CMenu* menu) {
  const int at = FindMenuItemByText(menu, Text("ST_REQUEST_REMOTE_CONTROL", u"원격제어 요청"), true);
  if (at < 0) return false;
  for (int i = 0; i < 3 && at + 1 < menu->GetMenuItemCount(); ++i) menu->DeleteMenu(static_cast<UINT>(at + 1), MF_BYPOSITION);
  return true;
}

bool TelephonyOn() {
  return ServerConfigMap::Get(QStringLiteral("USE_UC")) == QLatin1String("Y") &&
         (qv::SiteValues().Get(&SiteEditionValues::transcriptMenus).telephonyMask & 0x2) != 0;
}

void Grey(CMenu* menu, std::initializer_list<UINT> ids) {
  for (UINT id : ids) menu->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
}

CString DetailPiece(const CString& detail, int piece, int minimumPieces) {
  const CStringArray pieces = detail.split(QLatin1Char('#'));
  return pieces.size() >= minimumPieces ? pieces.value(piece) : CString();
}

}  // namespace

HWND CUTalkJoinerList::WindowTwoUp() const {
  CWnd* parent = GetParent();
  CWnd* window = parent != nullptr ? parent->GetParent() : nullptr;
  if (window == nullptr && parent != nullptr) window = parent->GetOwner();
  return window != nullptr ? window->GetSafeHwnd() : 0;
}

void CUTalkJoinerList::PrepareParticipantMenu(CMenu* menu, int row, const User& participant) {
  const CString id = GetItemText(row, kJoinerColumnId);
  const bool own = IsSameUserId(id);
  const User* me = CDBEmulator::GetInstance().FindUser(GetMyUserId());
  const CString office = DetailPiece(participant.info, 3, 5);
  const CString mail = DetailPiece(participant.info, 4, 5);
  const SiteTranscriptMenuValues site = qv::SiteValues().Get(&SiteEditionValues::transcriptMenus);
  LoadParticipantMenu(menu);
  Relabel(menu, kCmdVideo, Text("ST_USER_VIDEO", u"화상대화 신청"));
  if (ReadSetting("CLIENT", "USE_MAIL_MENU", "Client.ini", "N") == QLatin1String("Y")) {
    const int sms = PositionOf(menu, kCmdSms);
    CString text = Text("ST_SEND_MAIL", u"메일전송");
    text.replace(QStringLiteral("<EMAIL>"), mail);
    menu->InsertMenu(static_cast<UINT>(sms), MF_BYPOSITION | MF_SEPARATOR);
    menu->InsertMenu(static_cast<UINT>(sms + 1), MF_BYPOSITION | MF_STRING, kCmdMail, text);
  }
  if (Local("SMS_SUPPORT") != QLatin1String("Y")) menu->DeleteMenu(kCmdSms, MF_BYCOMMAND);
  const bool telephony = TelephonyOn();
  if (telephony) {
    const CString useTransfer = ReadSetting("CLIENT", "USE_TRANSFER", "Client.ini", "Y");
    if (Local("USE_UC_MOBILE") != QLatin1String("Y")) {
      DeleteCallSubMenus(menu);
      const UINT detail = static_cast<UINT>(PositionOf(menu, kCmdDetail));
      CString callText = Text("ST_CALL_PHONE", u"전화 걸기");
      callText.replace(QStringLiteral("<PHONE>"), office);
      menu->InsertMenu(detail, MF_BYPOSITION | MF_STRING, kCmdOfficeCall, callText);
      UINT next = detail + 1;
      if (useTransfer == QLatin1String("Y"))
        menu->InsertMenu(next++, MF_BYPOSITION | MF_STRING, kCmdOfficeTransfer, QStringLiteral(u"통화 전달"));
      menu->InsertMenu(next, MF_BYPOSITION | MF_SEPARATOR);
    } else if (!Local("PHONELABEL").isEmpty()) {
      Relabel(menu, kCmdOfficeCall, Local("PHONELABEL"));
      Relabel(menu, kCmdOfficeTransfer, Local("PHONELABEL"));
    }
    if (useTransfer != QLatin1String("Y")) DeleteItemWithText(menu, QStringLiteral(u"통화 전달"));
  } else {
    DeleteCallSubMenus(menu);
  }
  Relabel(menu, kCmdDetail, Text("ST_USER_DETAIL_IN_TALK_JOINER_LIST", u"상세 정보 보기"));
  if ((site.telephonyMask & 0x2) != 0 && !site.callRulesOff && me != nullptr) {
    const bool free = Local("USE_CALL_PHONE_WITHOUT_CONDITIONS") == QLatin1String("Y");
    const CString mine = me->phoneStatus;
    const CString theirs = participant.phoneStatus;
    const auto greyAll = [&] {
      if (!free) Grey(menu, {kCmdOfficeCall});
      Grey(menu, {kCmdMobileCall, kCmdOfficeTransfer, kCmdMobileTransfer});
    };
    if (mine == QLatin1String("0")) {
      greyAll();
    } else if (theirs == QLatin1String("3") || theirs == QLatin1String("2") || mine == QLatin1String("2")) {
      greyAll();
    } else if (mine == QLatin1String("3")) {
      if (!free) Grey(menu, {kCmdOfficeCall});
      Grey(menu, {kCmdMobileCall});
    } else if (!office.isEmpty()) {
      Grey(menu, {kCmdOfficeTransfer, kCmdMobileTransfer});
    } else {
      greyAll();
    }
  }
  if (own) Grey(menu, {kCmdOfficeCall, kCmdMobileCall, kCmdOfficeTransfer, kCmdMobileTransfer});
  const CString useRemote = ReadInstalledClientIni("CLIENT", "USE_REMOTE", CString());
  if (useRemote == QLatin1String("N")) {
    menu->DeleteMenu(kCmdRemoteControl, MF_BYCOMMAND);
    menu->DeleteMenu(kCmdRemoteSupport, MF_BYCOMMAND);
  } else {
    if ((site.remoteSupportBits & 0x2) == 0) menu->DeleteMenu(kCmdRemoteSupport, MF_BYCOMMAND);
    const CString managers = Local("REMOTE_MANAGER_LIST");
    const User* me = CDBEmulator::GetInstance().FindUser(GetMyUserId());
    const bool appendedOutsider = me != nullptr && CheckAppendMark(me->info);
    if (appendedOutsider || (!managers.isEmpty() && !CDBEmulator::GetInstance().IsMyIdInList(managers)) || conference_) {
      menu->DeleteMenu(kCmdRemoteControl, MF_BYCOMMAND);
      menu->DeleteMenu(kCmdRemoteSupport, MF_BYCOMMAND);
    }
  }
  if (ReadSetting("CLIENT", "USE_VIDEO", "Client.ini", "N") == QLatin1String("N")) menu->DeleteMenu(kCmdVideo, MF_BYCOMMAND);
  if (telephony && Local("USE_DIVERTCALL") == QLatin1String("N")) DeleteItemWithText(menu, QStringLiteral(u"통화 전달"));
  const int authority = CMessengerMgr::GetInstance().GetMainFunctionBits();
  if ((authority & MAIN_FUNCTION_CHAT) == 0) menu->DeleteMenu(kCmdChat, MF_BYCOMMAND);
  if ((authority & MAIN_FUNCTION_MESSAGE) == 0) menu->DeleteMenu(kCmdNote, MF_BYCOMMAND);
  if (IsUserRecordField23Zero(id)) Grey(menu, {kCmdChat});
}

LRESULT CUTalkJoinerList::OnContextMenu(WPARAM rowValue, LPARAM) {
  const int row = static_cast<int>(rowValue);
  if (row < 0 || row >= GetRowCount()) return 0;
  if (IsLargeGroupRoomId(roomId_) && IsUserRecordField12One(GetMyUserId())) return 0;
  const User* participant = CDBEmulator::GetInstance().FindUser(GetItemText(row, kJoinerColumnId));
  if (participant == nullptr) return 0;
  CMenu menu;
  menu.CreatePopupMenu();
  PrepareParticipantMenu(&menu, row, *participant);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, 0, 0, -1, GetItemText(row, 1), CString(), 15, 1);
  if (chosen != 0) RunJoinerCommand(chosen, row);
  return 0;
}

const std::vector<CUTalkJoinerList::JoinerCommandEntry>& CUTalkJoinerList::JoinerCommandTable() {
  static const std::vector<JoinerCommandEntry> table = {
      {kCmdChat, &CUTalkJoinerList::JoinerMenuChat},
      {kCmdNote, &CUTalkJoinerList::JoinerMenuNote},
      {kCmdDetail, &CUTalkJoinerList::JoinerMenuDetail},
      {kCmdSms, &CUTalkJoinerList::JoinerMenuSms},
      {kCmdMail, &CUTalkJoinerList::JoinerMenuMail},
      {kCmdOfficeCall, &CUTalkJoinerList::JoinerMenuOfficeCall},
      {kCmdMobileCall, &CUTalkJoinerList::JoinerMenuMobileCall},
      {kCmdOfficeTransfer, &CUTalkJoinerList::JoinerMenuOfficeTransfer},
      {kCmdMobileTransfer, &CUTalkJoinerList::JoinerMenuMobileTransfer},
      {kCmdRemoteControl, &CUTalkJoinerList::JoinerMenuRemoteControl},
      {kCmdRemoteSupport, &CUTalkJoinerList::JoinerMenuRemoteSupport},
      {kCmdVideo, &CUTalkJoinerList::JoinerMenuVideo},
  };
  return table;
}

void CUTalkJoinerList::RunJoinerCommand(UINT command, int row) {
  for (const JoinerCommandEntry& entry : JoinerCommandTable()) {
    if (entry.id == command) {
      (this->*entry.run)(JoinerCommandTarget{row, GetItemText(row, kJoinerColumnId), GetItemText(row, 1)});
      return;
    }
  }
}

void CUTalkJoinerList::JoinerMenuChat(const JoinerCommandTarget& who) {
  if (IsUserRecordField23Zero(who.id)) {
    ShowAlertBox(Text("ST_INCLUDE_CONCURRENT_MESSAGE", u"겸직 사용자가 포함되어 있습니다."),
                 CMessengerMgr::GetInstance().GetMainWnd());
    return;
  }
  OpenTalkWithUsers(who.id, who.name, 0);
}

// A note to the joiner alone; the opener runs the barrier check of a new note.
void CUTalkJoinerList::JoinerMenuNote(const JoinerCommandTarget& who) {
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write({who.id}, {who.name});
  param.flags = NOTE_OPEN_ASK_MISSING;
  OpenNoteWindow(param);
}

void CUTalkJoinerList::JoinerMenuDetail(const JoinerCommandTarget& who) { RequestRowUserDetail(who.row); }

void CUTalkJoinerList::JoinerMenuSms(const JoinerCommandTarget& who) { SendSmsToUsers(CStringArray{who.id}); }

void CUTalkJoinerList::JoinerMenuMail(const JoinerCommandTarget& who) {
  SendMailToUsers(CStringArray{who.id});
}

void CUTalkJoinerList::JoinerMenuOfficeCall(const JoinerCommandTarget& who) { CallJoiner(who.id, false); }

void CUTalkJoinerList::JoinerMenuMobileCall(const JoinerCommandTarget& who) { CallJoiner(who.id, true); }

void CUTalkJoinerList::JoinerMenuOfficeTransfer(const JoinerCommandTarget& who) {
  CallUserOfficePhone(who.id);
}

void CUTalkJoinerList::JoinerMenuMobileTransfer(const JoinerCommandTarget& who) {
  CallUserMobilePhone(who.id);
}

void CUTalkJoinerList::JoinerMenuRemoteControl(const JoinerCommandTarget& who) {
  AskJoinerRemote(who.id, false);
}

void CUTalkJoinerList::JoinerMenuRemoteSupport(const JoinerCommandTarget& who) {
  AskJoinerRemote(who.id, true);
}

void CUTalkJoinerList::JoinerMenuVideo(const JoinerCommandTarget& who) { RequestVideoChat(who.id); }

// An office or mobile call, asked first unless CALL_QUESTION is "N".
void CUTalkJoinerList::CallJoiner(const CString& id, bool mobile) {
  CString question = mobile ? Text("ST_MAKE_CELL_CALL_MESSAGE", u"[USERNAME]님의 휴대전화로 전화를 거시겠습니까?")
                            : Text("ST_MAKE_CALL_MESSAGE", u"[USERNAME]님께 전화를 거시겠습니까?");
  question.replace(QStringLiteral("[USERNAME]"), CDBEmulator::GetInstance().GetUserName(id, CString()));
  question = ReadSetting("CLIENT", mobile ? "CELL_CALLED_MESSAGE" : "CALLED_MESSAGE", "Client.ini", question);
  CString called, calling;
  if (mobile) {
    GetMobileCallNumbers(id, called, calling);
  } else {
    ResolveExtensionNumbers(WindowTwoUp(), id, called, calling);
    if (calling.isEmpty()) return;
  }
  question.replace(QStringLiteral("<CALLING_USER>"), calling);
  question.replace(QStringLiteral("<CALLED_USER>"), called);
  question.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
  if (!CallsWithoutQuestion()) {
    const CString caption = ReadInstalledClientIni(
        "CLIENT", "APP_NAME",
        qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0 ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
    if (MessageBox(GetSafeHwnd(), question, caption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  }
  if (mobile) {
    ClickToCallUser(id);
  } else {
    MakePhoneCall(called, calling, true);
  }
}

void CUTalkJoinerList::AskJoinerRemote(const CString& id, bool offer) {
  if (CanStartRemoteControl(true) == 0) return;
  const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
  if (IsSameUserId(id)) {
    ShowAlertBox(QStringLiteral(u"내 자신에게는 사용할 수 없습니다."), main);
    return;
  }
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  if (user != nullptr && user->status == QLatin1String("0")) {
    ShowAlertBox(QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다."), main);
    return;
  }
  if (IsChineseWallCleared(id, 3, 2) == 0) {
    ShowAlertBox(QStringLiteral(u"해당 사용자와 원격제어를 할 수 없습니다."), main);
    return;
  }
  const CString question =
      offer ? Text("ST_RESPONSE_REMOTE_CONTROL_MESSAGE2",
                   u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격 지원을 받으시겠습니까?")
            : Text("ST_REQUEST_REMOTE_CONTROL_MESSAGE2",
                   u"대상자 : [USERNAME] [[USERPOSITION]]\t상대방에게\n원격제어를 요청하시겠습니까?");
  const CString word = offer ? QStringLiteral("REMOTECONTROL_RESPONSER") : QStringLiteral("REMOTECONTROL_REQUESTER");
  ShowConfirmBox(FillMemberQuestion(question, user != nullptr ? user->info : CString()), WindowTwoUp(),
                 CStringArray{word, id, CString()}, main, Text("ST_OK", u"확인"), QStringLiteral(u"취소"),
                 QStringLiteral(u"원격요청"), qv::SiteValues().Get(&SiteEditionValues::transcriptMenus).confirmBoxColour,
                 2, RGB(255, 255, 255), 1, 1, 1);
}

void CUTalkJoinerList::RequestVideoChat(const CString& id) {
  if (qv::VideoChatFlag() != 0) {
    ShowAlertBox(QStringLiteral(u"화상대화를 이미 사용 중입니다."), GetSafeHwnd());
    return;
  }
  const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
  if (IsSameUserId(id)) {
    ShowAlertBox(QStringLiteral(u"내 자신에게는 사용할 수 없습니다."), main);
    return;
  }
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  if (user == nullptr || user->status == QLatin1String("0")) {
    ShowAlertBox(QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다."), main);
    return;
  }
  const CString name = CDBEmulator::GetInstance().GetUserName(id, CString());
  CString text = Text("ST_REQUEST_VIDEO_CHAT_MESSAGE", u"[USERNAME]님에게 화상대화를 요청했습니다.");
  text.replace(QStringLiteral("[USERNAME]"), name);
  PostToastNotification(kToastVideo, text, QStringLiteral("VIDEO"), id, name, CString(), CString(), 0, 0, 0);
  CProcessor::GetInstance().SendRelay("VIDEOCHAT_REQUEST\t%s\t%s\t%s %s", id, GetMyUserId(), GetMyName(), GetMyPosition());
}
