/*
 * Turns the action text of a clicked quick-menu entry into calls on the services interface. Run
 * tries three readings in a fixed order: a four-digit built-in number, a known prefix, and last
 * the name of a web link; the first two report by their return value whether the action was
 * theirs. Settings, the own user record and the call state are read at the moment of the click, so
 * the class keeps no copy that could go stale. Some actions finish later: a confirm box's answer
 * comes back through OnPeerAnswer, and a sign-on token request stays pending after the click.
 */
#include "mainview/quick_menu_actions.h"

#include <json/json.h>

#include "common/invite_barrier_notice.h"
#include "common/json_helpers.h"
#include "common/outside_program_windows.h"
#include "common/search_selection.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/url_template.h"
#include "common/user_folders.h"
#include "common/web_link_values.h"
#include "mainview/main_view.h"
#include "mainview/quick_menu_own_record.h"
#include "net/current_call.h"
#include "net/directory_reply_helpers.h"
#include "net/quick_menu_tokens.h"

namespace {

// A bare prefix does not count: "URL_" gives false, "URL_x" gives true.
bool HasTextAfter(const CString& action, const char* prefix) {
  const qsizetype length = static_cast<qsizetype>(qstrlen(prefix));
  return action.startsWith(QLatin1String(prefix)) && action.size() > length;
}

bool TabOrderHas(const char* tabKey) {
  return ReadSetting("TAB", "TAB_ORDER", "Tab.ini", "").contains(QLatin1String(tabKey));
}

}  // namespace

// With type "emp_code", find_string "A" and employee number "A123", the first character "A"
// matches and the user is admitted; "B123" is refused. not_find_string works the other way round,
// and both tests must pass when both are given. An empty id fails any find_string, because its
// first character is empty.
bool QuickMenuConditionAdmits(const CString& condition, const CString& userId, const CString& empCode) {
  if (condition.trimmed().isEmpty()) return true;
  const QByteArray bytes = CStringToUtf8(condition);
  Json::Value root;
  if (!ParseJsonBytes(std::string_view(bytes.constData(), bytes.size()), root) || !root.isObject()) return true;
  // A member that is absent or not a string reads as empty, which switches its test off.
  const auto member = [&root](const char* name) {
    return root[name].isString() ? QString::fromStdString(root[name].asString()) : CString();
  };
  const CString value = member("type") == QLatin1String("emp_code") ? empCode : userId;
  const CString first = value.left(1);
  const CString find = member("find_string");
  const CString notFind = member("not_find_string");
  if (!find.isEmpty() && first != find) return false;
  if (!notFind.isEmpty() && first == notFind) return false;
  return true;
}

// The text -u "a b" c gives the three words -u, a b and c. Quotes may also open inside a word, so
// a"b c"d becomes the single word ab cd. A quote left open groups everything up to the end of the
// text.
QStringList SplitProgramArguments(const CString& text) {
  QStringList words;
  QString word;
  bool inWord = false;
  bool quoted = false;
  for (const QChar c : text) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord && !word.isEmpty()) words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank after it to close it, so it is added here.
  if (inWord && !word.isEmpty()) words << word;
  return words;
}

// The web link comes last because it accepts whatever text is left; tried earlier, it would
// swallow the numbered and prefixed actions.
void CQuickMenuActions::Run(const QuickMenuClick& click) {
  if (click.action.isEmpty()) return;
  if (RunNumbered(click)) return;
  if (RunPrefixed(click)) return;
  RunWebLink(click);
}

bool CQuickMenuActions::RunNumbered(const QuickMenuClick& click) {
  bool isNumber = false;
  const int number = click.action.toInt(&isNumber);
  // The length test refuses other spellings of a number: "01000" also parses as 1000 but has five
  // characters, so it goes on to the later readings.
  if (!isNumber || click.action.size() != 4 || number < 1000 || number > 1047) return false;
  IQuickMenuServices& s = services_;
  switch (number) {
    case 1000: StartChat(); break;
    case 1001: WriteNote(); break;
    case 1002:
      if (IsSite("SITE29")) {
        s.MessageBox(GetApplicationName(),
                     QString::fromUtf8("(구)사서함 연계는 8. 31일자로 지원이 종료되오니,\r\n\r\n 그 전에 필요한 자료는 "
                                       "백업하여 주시기 바랍니다."));
      }
      s.OpenOldNoteBox();
      break;
    case 1003:
      if (IsSite("SITE24")) s.ShowUserDetail(GetMyUserId());
      else s.ShowConfiguration(1);
      break;
    case 1004: OpenGroupware(); break;
    case 1005: ShowSelectedUserDetails(); break;
    case 1006:
      if (IsMyUserClassFcOrFm()) s.Alert(Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."));
      else SwitchUsersView(NAVI_ORGANIZATION, 0);
      break;
    case 1007: SwitchUsersView(NAVI_USER, 1); break;
    case 1008:
      // The call controller is started only when the agent action reports false.
      if (!s.RunAgentAction()) s.StartCallController();
      break;
    case 1009: s.SendAgentCommand(2042); break;
    case 1010: SendAgentCommandAfterController(2043); break;
    case 1011: SendAgentCommandAfterController(2044); break;
    case 1012: OpenFileBox(); break;
    case 1013: SendTextMessage(); break;
    case 1014: SendAgentCommandAfterController(2045); break;
    case 1015: s.SelectTab(NAVI_SEARCH); break;
    case 1016: s.OpenForwardWindow(); break;
    case 1017: s.DivertCall(); break;
    case 1018: s.ShellOpen(GetMessageDownloadFolder()); break;
    case 1019: s.ShellOpen(GetTalkDownloadFolder()); break;
    case 1021: s.SelectTab(NAVI_TEAMTALK); break;
    case 1022: s.ShowConfiguration(4); break;
    case 1023: s.SelectTab(NAVI_POPMENU); break;
    case 1024: StartErpClient(); break;
    case 1025: s.OpenApprovalPage(); break;
    case 1026:
      // This only asks. The call is placed in OnPeerAnswer once "HELP" comes back with a positive
      // answer.
      s.Confirm(QString::fromUtf8("메신저 관리자에게 전화를 연결합니다.\n계속 진행하시겠습니까?"), "HELP");
      break;
    case 1027: SelectTabWhenOrdered("TAB_CHAT", NAVI_CHAT); break;
    case 1028: SelectTabWhenOrdered("TAB_MESSAGE", NAVI_MESSAGE); break;
    case 1029: s.Alert(QString::fromUtf8("준비중입니다.")); break;
    case 1030: s.SelectTab(NAVI_DALVIN); break;
    case 1031: OpenPortal(); break;
    case 1034: ToggleStickyNotes(); break;
    case 1035: ConfirmEmergency(); break;
    case 1037: StartVideoReservation(); break;
    case 1038: OpenIdentificationPage(); break;
    case 1039: OpenDialWindow(); break;
    case 1040: HangUp(); break;
    case 1041: s.SelectTab(NAVI_WEBVIEW); break;
    case 1042: StartSite22Key(); break;
    case 1043: StartErpRequest(); break;
    case 1044: SelectConfiguredTab(click.key); break;
    case 1045: StartLauncher(click.key); break;
    case 1046: OpenConditionalLink(click.key); break;
    case 1047: s.PostToMainView(UM_FAVORITE_MENU); break;
    default: break;  // 1020, 1032, 1033 and 1036 have no effect
  }
  // Numbers without an effect count as handled too; otherwise they would be opened as web links.
  return true;
}

// "TMT_" and "CALL_" match even with nothing after them and pass on an empty name, while the other
// prefixes need further text and otherwise fall through to the web link.
bool CQuickMenuActions::RunPrefixed(const QuickMenuClick& click) {
  const CString& action = click.action;
  IQuickMenuServices& s = services_;
  if (HasTextAfter(action, "HTTP_")) {
    const CString name = action.mid(5);
    // The name is also the section of QuickMenu.ini that holds the type. Without an ACTION_TYPE
    // the default "HTTP" leads to the URL request.
    if (ReadSetting(name, "ACTION_TYPE", "QuickMenu.ini", "HTTP") == QLatin1String("FILE")) s.StartFileLinkRequest(name);
    else s.StartUrlRequest(name);
    return true;
  }
  if (action.startsWith(QLatin1String("TMT_"))) {
    s.OpenSsoLink(action.mid(4), click.isPost, click.isMenu, click.isResize);
    return true;
  }
  if (action.startsWith(QLatin1String("CALL_"))) {
    s.StartPhoneUrlRequest(action.mid(5));
    return true;
  }
  if (HasTextAfter(action, "SITE73_")) {
    // The whole action goes on here, prefix included, unlike in the other branches.
    s.StartSite73Link(action, ReadConfigTable("SITE73_URL"));
    return true;
  }
  if (HasTextAfter(action, "URL_")) {
    CString address = action.mid(4);
    ReplacePlaceholder(address, "<USER_ID>", GetMyUserId());
    s.OpenUrlAsync(address);
    return true;
  }
  if (HasTextAfter(action, "SSO_")) {
    RequestSignOnToken(action.mid(4));
    return true;
  }
  return false;
}

void CQuickMenuActions::RunWebLink(const QuickMenuClick& click) {
  // The first three characters are dropped whatever they are, so "WEBUCMAIN" names the link
  // "UCMAIN". That one name is refused while the UC switch is off.
  const CString name = click.action.mid(3);
  if (!IsUcSwitchOn() && name == QLatin1String("UCMAIN")) {
    services_.Alert(Text("ST_UN_MESSAGE2", u"사용 권한이 없는 메뉴입니다."));
    return;
  }
  services_.OpenWebLink(name, click.isPost, click.isMenu, click.isResize, click.systemCode);
}

// One request at a time; a request without an answer is given up after its wait
// (and at the connection's end), so a lost answer never disables the button.
void CQuickMenuActions::RequestSignOnToken(const CString& key) {
  if (!BeginSignOnTokenRequest()) {
    services_.Alert(QString::fromUtf8("인증 토큰을 생성 중입니다."));
    return;
  }
  Json::Value request(Json::objectValue);
  request["user_id"] = GetMyUserId().toStdString();
  request["key"] = key.toStdString();
  const CString json = CompactJsonText(request);
  // A failed send gets no answer, so the pending mark is taken back at once; otherwise the next
  // click would only show the notice above.
  if (!services_.SendCommand("RequestToken\t" + json)) EndSignOnTokenRequest();
}

// The controller is started before the command goes out. Action 1009 sends its command without
// this step.
void CQuickMenuActions::SendAgentCommandAfterController(UINT_PTR code) {
  services_.StartCallController();
  services_.SendAgentCommand(code);
}

// The users tab comes to the front even when nobody is selected, so the user sees where to make
// the selection the notice asks for.
void CQuickMenuActions::ShowSelectedUserDetails() {
  services_.ShowUsersTab();
  const std::vector<SearchSelectedUser>& selected = SearchSelectedUsers();
  if (selected.empty()) {
    services_.Alert(QString::fromUtf8("사용자를 선택하세요"));
    return;
  }
  for (const SearchSelectedUser& user : selected) services_.ShowUserDetail(user.id);
}

// The tab is selected first and the view change is posted, so the page handles it after the
// current message.
void CQuickMenuActions::SwitchUsersView(int tab, WPARAM view) {
  services_.SelectTab(tab);
  services_.PostToUsersPage(UM_SWITCH_USERS_VIEW, view, 1);
}

void CQuickMenuActions::ToggleStickyNotes() {
  // The window class tells whether the notes already run: a second click raises their window
  // instead of launching them again.
  const CString windowClass = GetStickyNoteWindowClass();
  if (services_.FindWindowOfClass(windowClass)) services_.RaiseWindowOfClass(windowClass);
  else services_.LaunchStickyNotes();
}

void CQuickMenuActions::StartVideoReservation() {
  VideoKeyJob job;
  job.keyAddress = ReadConfigTable("VIDEO_KEY_URL");
  // Without a configured address the click has no effect and shows no notice; StartSite22Key and
  // StartErpClient keep the same rule.
  if (job.keyAddress.isEmpty()) return;
  job.userId = GetMyUserId();
  job.identity = DetailPiece(OwnRecord().info, 7);
  const QSize screen = ScreenSize();
  job.screenWidth = screen.width();
  job.screenHeight = screen.height();
  services_.StartVideoKeyRequest(job);
}

void CQuickMenuActions::PlaceHelpCall() {
  services_.MakePhoneCall(ReadInstalledClientIni("CLIENT", "HELP_DESK_NUMBER", ""), DetailPiece(OwnRecord().info, 4));
}

void CQuickMenuActions::OpenDialWindow() {
  // The call state is consulted only with the UC switch on; with it off the window opens directly.
  if (IsUcSwitchOn() && GetCurrentCall().state != 0) {
    services_.Alert(QString::fromUtf8("통화 중입니다."));
    return;
  }
  services_.OpenCallPhoneWindow();
}

void CQuickMenuActions::HangUp() {
  if (GetCurrentCall().state != 0) services_.ClearCall();
  else services_.Alert(QString::fromUtf8("지금은 통화중이 아닙니다."));
}

void CQuickMenuActions::StartSite22Key() {
  CString address = ReadConfigTable("SITE22_AUTHKEY_URL");
  if (address.isEmpty()) return;
  // The id is encoded before it goes in, so that characters with a meaning in an address stay part
  // of the id.
  ReplacePlaceholder(address, "<USER_ID>", UrlEncodedAnsi(GetMyUserId()));
  services_.StartSite22KeyRequest(address);
}

void CQuickMenuActions::SelectConfiguredTab(const CString& key) {
  const CString id = ReadSetting(key, "ACTION_ID", "QuickMenu.ini", "");
  // An ACTION_ID that is not a number converts to 0 and selects tab 0; only an empty one is
  // ignored.
  if (!id.isEmpty()) services_.SelectTab(id.toInt());
}

// The ERP client lies in a folder under the user's local data folder; both its
// folder and its file come from the settings.
void CQuickMenuActions::StartErpClient() {
  const CString relative = ReadInstalledClientIni("CLIENT", "ERP_CLIENT_PATH", "");
  if (relative.isEmpty()) return;
  CString path = GetLocalAppDataPath();
  if (!path.endsWith('/')) path += '/';
  path += relative;
  // The start folder is the path up to and including its last '/': "D:/Local" with "Erp/run.exe"
  // gives the folder "D:/Local/Erp/". The setting must therefore use '/' between its parts.
  const CString folder = path.left(path.lastIndexOf('/') + 1);
  services_.StartProgram(path, {}, folder);
}

void CQuickMenuActions::SelectTabWhenOrdered(const char* tabKey, int id) {
  if (TabOrderHas(tabKey)) services_.SelectTab(id);
}

// A refusal, or a reply list that does not hold exactly one entry, is dropped without a notice.
void CQuickMenuActions::OnPeerAnswer(bool ok, const CStringArray& replies) {
  if (!ok || replies.size() != 1) return;
  if (replies[0] == QLatin1String("HELP")) PlaceHelpCall();
  else if (replies[0] == QLatin1String("EMERGENCY")) services_.SendCommand("EMERGENCY\t" + GetMyUserId());
}

void CQuickMenuActions::OnChineseWallDenied() {
  services_.Alert(InviteBarrierNoticeText());
}
