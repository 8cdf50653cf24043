// What a click on a toast (or F5 on the oldest one) does, by kind: the note or the
// chat room opens, a system notice opens its alarm, its link or the alarm list, a
// call toast tells the telephony agent or opens the web telephony page, a call
// reservation asks before it dials, and the toast closes where the kind says so.
// Telephony pages get their placeholders filled: the web access token only into an
// https address, every other value percent-encoded (telephony_page.h).
#include "alerts/notice_content.h"
#include "alerts/notice_layout.h"
#include "alerts/notice_window.h"
#include "alerts/telephony_page.h"
#include "common/browser_open.h"
#include "common/clipboard_paste.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_limits.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/url_template.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "common/open_window_list.h"
#include "mainview/main_view.h"
#include "net/call_events.h"
#include "net/current_call.h"
#include "net/extension_numbers.h"
#include "net/notify_fields.h"
#include "net/site_sso_link.h"
#include "net/window_post.h"
#include "platform/window/copy_data.h"
#include "platform/window/modal.h"
#include "platform/window/system_metrics.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"
#include "users/pickers/search_result_calls.h"

namespace {

constexpr UINT_PTR kAgentToastCode = 2041;
constexpr int kTeamTalkTab = 1019;

// Alarm row fields.
constexpr int kAlarmLink = 6;
constexpr int kAlarmType = 8;

// Note row fields.
constexpr int kNoteSenderId = 1, kNoteSenderName = 2, kNoteDate = 4, kNoteSubject = 6, kNoteContent = 9,
              kNoteReceivers = 11;

HWND MainWindow() { return CMessengerMgr::GetInstance().GetMainWnd(); }

void StopMainWindowFlash() {
  const bool trayBlink = qv::SiteProfile().Get(&SiteProfileValues::trayBlinkIcon) != 0;
  ::PostMessage(MainWindow(), UM_STOP_FLASH, trayBlink ? 1 : 0, 0);
}

void BringMainWindowForward() {
  const HWND main = MainWindow();
  if (main == 0) return;
  ::ShowWindow(main, SW_RESTORE);
  ::SetForegroundWindow(main);
}

CString ConfigValue(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)); }

bool WebTelephony() { return ConfigValue("UC_TYPE") == QLatin1String("WEB"); }

int SizeValue(const char* key) {
  bool ok = false;
  const int value = ConfigValue(key).toInt(&ok);
  return ok ? value : -1;
}

// Opens the page a URL setting names in a window of its size setting; false when empty.
bool OpenTelephonyPage(const char* urlKey, const char* widthKey, const char* heightKey, const CString& deviceKey) {
  const CString address = ConfigValue(urlKey);
  if (address.isEmpty()) return false;
  int width = SizeValue(widthKey), height = SizeValue(heightKey);
  if (width < 0) width = GetSystemMetrics(SM_CXSCREEN);
  if (height < 0) height = GetSystemMetrics(SM_CYSCREEN);
  OpenUrlInBrowser(FillTelephonyPage(address, deviceKey), false, width, height, false, false, true);
  return true;
}

void CopyCallNumber() {
  const CurrentCall call = GetCurrentCall();
  CopyTextToClipboard(call.callType == QLatin1String("2") ? call.calledDevice : call.callingDevice);
}

CStringArray AlarmRow(const CString& id) {
  CStringArray row;
  CDBEmulator::GetInstance().GetAlarm(id, row);
  return row;
}

CString RowField(const CStringArray& row, int index) { return index < row.size() ? row[index] : CString(); }

bool TypeOpensLink(const CString& type) { return (type.toInt() & 1) != 0; }

void OpenAlarmLink(const CString& id, const CStringArray& row) {
  OpenSiteSsoLink(RowField(row, kAlarmLink), id, false, CString());
}

}  // namespace

// Runs the toast's click by kind; a friend of the toast.
struct NoticeActivation {
  CNoticeWindow& t;

  void Close() { t.CloseSoon(); }

  void Note() {
    if (t.param_.sixth != 0) {
      AnswerReadReceipt();
      Close();
    } else {
      OpenNoteWindow(OPEN_MESSAGE_PARAM::ReadReceived(t.param_.b));
    }
    StopMainWindowFlash();
  }

  void AnswerReadReceipt() {
    CStringTable rows;
    CDBEmulator::GetInstance().SelectMessages(rows, 2, t.param_.b, 0, 0, 1, CString(), CString(), 0, CString());
    if (rows.GetSize() == 0) return;
    CStringArray row;
    rows.GetRow(0, row);
    const HWND writer = OpenNoteWindow(OPEN_MESSAGE_PARAM::Write({t.param_.c}, {t.param_.d}));
    if (writer == 0) return;
    ORIGINAL_NOTE original;
    CString body = RowField(row, kNoteContent);
    const qsizetype rtf = body.indexOf(QStringLiteral("{RTF}"));
    if (rtf >= 0) body = body.mid(rtf + 5);
    original.subject = RowField(row, kNoteSubject);
    original.body = body;
    original.senderName = RowField(row, kNoteSenderName);
    original.date = RowField(row, kNoteDate);
    original.receivers = GetMyUserId() + QStringLiteral("\\") + GetMyName() + QStringLiteral(" ") + GetMyPosition();
    original.noteId = t.param_.b;
    if (RowField(row, kNoteSenderId).isEmpty()) original.receivers = RowField(row, kNoteReceivers);
    InsertOriginalNote(writer, original);
  }

  void SystemNotice() {
    const CString alertType =
        ReadIniCached(QStringLiteral("NOTIFICATION"), QStringLiteral("NOTIFY_ALERT_TYPE"), QStringLiteral("Client.ini"),
                      CString());
    if (alertType == QLatin1String("SITE07")) return GroupedSystemNotice();
    if (t.count_ > 1) {
      ::PostMessage(MainWindow(), UM_FORWARD_1400, 0, 0);
      BringMainWindowForward();
      return Close();
    }
    if (qv::SiteLimits().Get(&SiteLimitRules::systemAlertMode) == 1) return Close();
    const CStringArray row = AlarmRow(t.param_.b);
    if (row.size() <= kAlarmType) return Close();
    const CString detail = ConfigValue("USE_NOTI_LIST_DETAIL");
    if (detail == QLatin1String("Y")) ShowSystemAlertWindow(t.param_.b);
    else if (detail == QLatin1String("N")) OpenAlarmLink(t.param_.b, row);
    else if (RowField(row, kAlarmType) == QLatin1String("1")) OpenAlarmLink(t.param_.b, row);
    else ShowSystemAlertWindow(t.param_.b);
    Close();
  }

  // One grouped item at a time, the newest first.
  void GroupedSystemNotice() {
    const CString id = t.itemKeys_.isEmpty() ? t.param_.b : t.itemKeys_.last();
    const CStringArray row = AlarmRow(id);
    if (TypeOpensLink(RowField(row, kAlarmType))) OpenAlarmLink(id, row);
    else ShowSystemAlertWindow(id);
    if (!t.itemKeys_.isEmpty()) t.itemKeys_.removeLast();
    if (--t.count_ <= 0) {
      Close();
    } else {
      t.ShowAlarmCount();
      t.RepaintAll();
    }
    StopMainWindowFlash();
  }

  void IncomingOrConnectedCall() {
    if (!WebTelephony()) {
      if (const HWND agent = FindWindow(kTelephonyAgentWindow, CString())) {
        COPYDATASTRUCT record{};
        record.dwData = kAgentToastCode;
        LRESULT result = 0;
        qv::SendCopyData(agent, t.GetSafeHwnd(), &record, &result);
      }
      StopMainWindowFlash();
      return;
    }
    const CString action = ConfigValue("CALL_ALERT_DOACTION");
    if (action == QLatin1String("COPY")) {
      CopyCallNumber();
      return Close();
    }
    if (action == QLatin1String("UCAGENT") && !OpenTelephonyPage("DELIVERED_URL", "DELIVERED_WIDTH", "DELIVERED_HEIGHT", t.param_.b))
      return;
    Close();
  }

  void DiallingCall() {
    if (!WebTelephony()) return;
    const CString action = ConfigValue("CALL_ALERT_DOACTION");
    if (action == QLatin1String("COPY")) return CopyCallNumber();
    if (action == QLatin1String("UCAGENT") &&
        OpenTelephonyPage("DELIVERED_URL", "DELIVERED_WIDTH", "DELIVERED_HEIGHT", t.param_.b))
      Close();
  }

  void ConferenceChat() {
    if (IOpenFrame* frame = FindConferenceTalkWindow(t.param_.b)) {
      const HWND hwnd = frame->GetFrameHwnd();
      ::ShowWindow(hwnd, SW_RESTORE);
      ::SetForegroundWindow(hwnd);
    }
    StopMainWindowFlash();
  }

  void MissedCall() {
    if (WebTelephony() && !IsSite11Edition()) {
      if (OpenTelephonyPage("UCMAIN_URL", "UCMAIN_WIDTH", "UCMAIN_HEIGHT", t.param_.b)) Close();
      return;
    }
    Close();
  }

  void PageScript() {
    qv::PostOwned(GetGroupwareWebViewWindow(), UM_RUN_PAGE_SCRIPT,
                  std::make_unique<PageScriptCall>(PageScriptCall{t.param_.c, t.param_.d}));
    Close();
  }

  void TeamTalk() {
    BringMainWindowForward();
    ::SendMessage(GetMainViewWindow(), UM_SELECT_TAB, kTeamTalkTab, 0);
    Close();
  }

  void CallReservation() {
    CDBEmulator& store = CDBEmulator::GetInstance();
    const User* called = store.Directory().FindUser(t.param_.c);
    if (called == nullptr) return;
    CString question = Text("ST_MAKE_CALL_MESSAGE", u"[USERNAME]님께 전화를 거시겠습니까?");
    question.replace(QStringLiteral("[USERNAME]"), DetailField(called->info, 0));
    question = ReadIniCached(QStringLiteral("CLIENT"), QStringLiteral("CALLED_MESSAGE"), QStringLiteral("Client.ini"),
                             question);
    CString calledNumber, callingNumber;
    ResolveExtensionNumbers(t.GetSafeHwnd(), t.param_.c, calledNumber, callingNumber);
    if (!callingNumber.isEmpty()) {
      question.replace(QStringLiteral("<CALLING_USER>"), callingNumber);
      question.replace(QStringLiteral("<CALLED_USER>"), calledNumber);
      question.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
    }
    if (ReadIniCached(QStringLiteral("CLIENT"), QStringLiteral("CALL_QUESTION"), QStringLiteral("Client.ini"),
                      QStringLiteral("Y")) == QLatin1String("N")) {
      DialUserOffice(t.param_.c);
      return;
    }
    BringMainWindowForward();
    const CString caption = ReadInstalledClientIni(
        QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
        IsSite11Edition() ? QStringLiteral("Zelmora") : qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
    if (MessageBox(MainWindow(), question, caption, MB_OKCANCEL) != IDOK) return;
    DialUserOffice(t.param_.c);
    Close();
  }

  void ChatOrLogin() {
    if (CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(t.param_.b)) {
      TALK_WINDOW_REQUEST request;
      request.roomId = room->GetRoomId();
      request.memberIds = room->GetUserIds();
      request.memberNames = room->GetUserNames();
      request.roomName = room->GetRoomName();
      OpenTalkWindow(request);
      StopMainWindowFlash();
      return;
    }
    OpenTalkWithUsers(t.param_.c, t.param_.d);
    Close();
  }

  void Run() {
    switch (t.param_.kind) {
      case TOAST_NOTE: return Note();
      case TOAST_ALARM: return SystemNotice();
      case TOAST_CALL_INCOMING:
      case TOAST_CALL_CONNECTED_IN: return IncomingOrConnectedCall();
      case TOAST_CALL_DIALLING:
      case TOAST_CALL_CONNECTED_OUT: return DiallingCall();
      case TOAST_CONFERENCE_CHAT: return ConferenceChat();
      case TOAST_CALL_MISSED: return MissedCall();
      case TOAST_REMOTE:
      case TOAST_VIDEO:
      case TOAST_NOTICE:
      case TOAST_REMOTE_NOTICE: return Close();
      case TOAST_NOTE_CHANNEL_ALARM: return PageScript();
      case TOAST_TEAM: return TeamTalk();
      case TOAST_CALL_RESERVATION: return CallReservation();
      default: return ChatOrLogin();
    }
  }
};

void CNoticeWindow::Activate() { NoticeActivation{*this}.Run(); }
