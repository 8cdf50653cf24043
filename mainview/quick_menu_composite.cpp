// The quick-menu actions that gather users, settings or server values before they
// open a window, a page or an outside program.
#include <QFileInfo>

#include "common/outside_program_windows.h"
#include "common/search_selection.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/url_template.h"
#include "common/user_display_names.h"
#include "common/user_folders.h"
#include "common/web_link_values.h"
#include "common/web_tokens.h"
#include "mainview/main_view.h"
#include "mainview/quick_menu_actions.h"
#include "mainview/quick_menu_own_record.h"
#include "net/current_call.h"
#include "net/quick_menu_link.h"
#include "net/quick_menu_tokens.h"
#include "net/signin_values.h"
#include "storage/db_emulator.h"

namespace {

bool IsInformationBarrierEdition() { return IsSite11Edition() || IsSite("SITE35"); }

CString NameOf(const CString& info) { return FormatPositionField(info, " "); }

// A flag of QuickMenu.ini: empty keeps the default, else true only for "TRUE".
bool QuickMenuFlag(const CString& section, const char* key, bool defaultValue) {
  const CString value = ReadSetting(section, key, "QuickMenu.ini", "");
  return value.isEmpty() ? defaultValue : value == QLatin1String("TRUE");
}

struct LinkFlags {
  bool post = false;
  bool bars = true;
  bool resizable = true;
};

LinkFlags ReadLinkFlags(const CString& section, LinkFlags defaults = {}) {
  return {QuickMenuFlag(section, "ISPOST", defaults.post), QuickMenuFlag(section, "ISMENU", defaults.bars),
          QuickMenuFlag(section, "ISRESIZE", defaults.resizable)};
}

bool GroupwarePostForAll() {
  return ReadInstalledClientIni("CLIENT", "USE_GROUPWARE_POST", "N") == QLatin1String("Y");
}

// The placeholders the groupware and identification pages share.
void FillUserPlaceholders(CString& address, const User& own) {
  Part* part = CDBEmulator::GetInstance().Directory().FindPart(own.partId);
  const CString departmentId = part == nullptr ? CString() : part->id;
  const CString shortId = UserIdWithoutDomain(GetMyUserId());
  ReplacePlaceholder(address, "<DEPT_ID>", departmentId);
  ReplacePlaceholder(address, "<USERID>", shortId);
  ReplacePlaceholder(address, "<ENC_USER_ID>", SeedUrlEncoded(shortId));
  ReplacePlaceholder(address, "<USER_ID>", GetMyUserId());
  if (address.contains(QLatin1String("<PASSWORD>"))) {
    WarnOfPasswordOverPlainHttp(address, "quick-menu page");
    ReplacePlaceholder(address, "<PASSWORD>", UrlEncodedAnsi(GetLoginPassword()));
  }
}

CString GroupwareToken() {
  if (!GetWebAccessToken().isEmpty()) return GetWebAccessToken();
  if (!GetPortalLinkageToken().isEmpty()) return GetPortalLinkageToken();
  return BuildQuickMenuToken("system/counts");
}

bool IsEmergencyOperator() {
  const CStringArray operators = ReadInstalledClientIni("CLIENT", "EMERGENCY_OPERATORS", "").split(',');
  const CString id = GetMyUserId();
  const CString empCode = GetMyEmpCode();
  for (const CString& entry : operators) {
    const CString value = entry.trimmed();
    if (value.isEmpty()) continue;
    if (value == id || value == empCode) return true;
  }
  return false;
}

}  // namespace

// ---- chats and notes ----------------------------------------------------------------

void CQuickMenuActions::StartChat() {
  services_.ShowUsersTab();
  const std::vector<SearchSelectedUser>& selected = SearchSelectedUsers();
  if (selected.empty()) {
    if (IsSite11Edition()) services_.OpenSelectUser(QString::fromUtf8("대화 사용자 초대"));
    else services_.Alert(QString::fromUtf8("대화 상대를 선택하세요"));
    return;
  }
  CStringArray ids;
  CStringArray infos;
  for (const SearchSelectedUser& user : selected) {
    ids.append(user.id);
    infos.append(user.info);
  }
  if (IsInformationBarrierEdition() && ReadConfigTable("CHINESS_WALL") == QLatin1String("Y")) {
    services_.SendCommand("ChineseWallAvailableFirst\t" + ids.join(','));
    return;
  }
  StartChatWith(ids, infos);
}

void CQuickMenuActions::StartChatWith(const CStringArray& ids, const CStringArray& infos) {
  if (ids.size() == 1) {
    services_.OpenTalkWithUsers(ids[0], NameOf(infos[0]));
    return;
  }
  const CString me = GetMyUserId();
  CStringArray memberIds{me};
  CStringArray memberNames{FormatPositionField(GetMyNameRecord(), " ")};
  CStringArray otherIds;
  CStringArray otherNames;
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (ids[i] == me || ids[i].contains(QLatin1String("GROUP_"))) continue;
    memberIds.append(ids[i]);
    memberNames.append(NameOf(infos[i]));
    otherIds.append(ids[i]);
    otherNames.append(NameOf(infos[i]));
  }
  CDBEmulator& store = CDBEmulator::GetInstance();
  CString idText;
  CString nameText;
  store.NormalizeMemberList(memberIds, memberNames, idText, nameText);
  if (memberIds.size() < 3) {
    if (!otherIds.isEmpty()) services_.OpenTalkWithUsers(otherIds[0], otherNames[0]);
    return;
  }
  TALK_WINDOW_REQUEST request;
  request.roomId = store.MakeRoomId(memberIds, false);
  request.memberIds = idText;
  request.memberNames = nameText;
  store.InsertChatRoomInfo(request.roomId, idText, nameText, CString(), CString(), false, false, CString());
  services_.OpenTalkWindow(request);
}

void CQuickMenuActions::WriteNote() {
  services_.ShowUsersTab();
  const bool checkBoxes = ReadIniCached("TREE", "USE_TREE_CHECKBOX", "Client.ini", "[H]N") == QLatin1String("Y");
  CheckedEntries departments;
  CheckedEntries users;
  services_.GetCheckedItems(departments, users);
  OPEN_MESSAGE_PARAM note = OPEN_MESSAGE_PARAM::Write();
  if (!departments.empty() || !users.empty()) {
    if (!checkBoxes) return;
    for (const CheckedEntry& department : departments) {
      note.recipientIds.append("{GROUP}" + department.id);
      note.recipientNames.append(FormatPositionField(department.name, " "));
    }
    for (const CheckedEntry& user : users) {
      if (user.id == GetMyUserId()) continue;
      note.recipientIds.append(user.id);
      note.recipientNames.append(NameOf(user.name));
    }
    services_.OpenNoteWindow(note);
    return;
  }
  const std::vector<SearchSelectedUser>& selected = SearchSelectedUsers();
  if (selected.empty() && !IsSite11Edition()) {
    services_.Alert(QString::fromUtf8("쪽지를 전송할 사용자를 선택하세요"));
    return;
  }
  for (const SearchSelectedUser& user : selected) {
    note.recipientIds.append(user.id);
    note.recipientNames.append(NameOf(user.info));
  }
  services_.OpenNoteWindow(note);
}

// ---- web pages ------------------------------------------------------------------------

void CQuickMenuActions::OpenGroupware() {
  if (ReadSetting("TAB", "TAB_ORDER", "Tab.ini", "").contains(QLatin1String("TAB_GROUPWARE"))) {
    services_.SelectTab(NAVI_GROUPWARE);
    return;
  }
  CString address = ReadConfigTable("DeskURL");
  if (address.isEmpty()) return;
  FillUserPlaceholders(address, OwnRecord());
  ReplacePlaceholder(address, "<ENCPASSWORD>", GetEncPassword());
  ReplacePlaceholder(address, "<ENC_PASS>", GetEmpCodeFromNameRecord());
  ReplacePlaceholder(address, "<EMPCODE>", GetMyEmpCode());
  if (address.contains(QLatin1String("<TOKEN>"))) ReplacePlaceholder(address, "<TOKEN>", GroupwareToken());
  LinkFlags flags = ReadLinkFlags("GROUPWARE");
  if (GroupwarePostForAll()) flags = {true, true, true};
  services_.OpenBrowser(address, 800, 600, flags.post, flags.bars, flags.resizable);
}

// The portal opens when its token has arrived: the stored token is cleared first, so
// the page never goes out with the last session's value, and a reply that does not
// come is told instead of waiting on.
void CQuickMenuActions::OpenPortal() {
  BeginPortalTokenRequest(barWindow_);
  if (services_.SendCommand("PORTAL_LINKAGE_TOKEN")) return;
  CancelPortalTokenRequest();
  OnPortalTokenTimeout();
}

bool CQuickMenuActions::RefusedForPortalTokenError() {
  if (!GetPortalLinkageToken().contains(QLatin1String("ERROR"))) return false;
  services_.MessageBox(GetApplicationName(),
                       QString::fromUtf8("포털 페이지 로그인에 필요한 정보를 수신하는 도중에 오류가 발생했습니다.\r\n"
                                         "페이지 호출을 다시 시도해주세요."));
  return true;
}

void CQuickMenuActions::OnPortalTokenReady() {
  if (RefusedForPortalTokenError()) return;
  const LinkFlags flags = ReadLinkFlags("PORTAL");
  services_.OpenWebLink("PORTAL", flags.post, flags.bars, flags.resizable, CString());
}

void CQuickMenuActions::OnPortalTokenTimeout() {
  services_.MessageBox(GetApplicationName(),
                       QString::fromUtf8("포털 페이지 로그인에 필요한 정보를 수신하는 도중에 오류가 발생했습니다.\r\n"
                                         "페이지 호출을 다시 시도해주세요."));
}

void CQuickMenuActions::OpenConditionalLink(const CString& key) {
  const CString condition = ReadSetting(key, "CONDITION", "QuickMenu.ini", "");
  if (!QuickMenuConditionAdmits(condition, GetMyUserId(), GetMyEmpCode())) {
    services_.Alert(QString::fromUtf8("사용 권한이 없는 메뉴입니다."));
    return;
  }
  const LinkFlags flags = ReadLinkFlags(key);
  if (RefusedForPortalTokenError()) return;
  services_.OpenWebLink(key, flags.post, flags.bars, flags.resizable, CString());
}

void CQuickMenuActions::OpenIdentificationPage() {
  const CurrentCall call = GetCurrentCall();
  if (IsUcSwitchOn() && call.state == 0) {
    services_.Alert(QString::fromUtf8("통화 중이 아닙니다."));
    return;
  }
  CString address = ReadConfigTable("IDENTIFICATION_URL");
  if (address.isEmpty()) return;
  const User own = OwnRecord();
  if (own.phoneStatus == QLatin1String("3")) {
    const bool incoming = call.callType == QLatin1String("2");
    ReplacePlaceholder(address, "<DEVICE>", incoming ? call.calledDevice : call.callingDevice);
    ReplacePlaceholder(address, "<TARGET_DEVICE>", incoming ? call.callingDevice : call.calledDevice);
  }
  FillUserPlaceholders(address, own);
  const LinkFlags flags = ReadLinkFlags("IDENTIFICATION", {false, true, false});
  const QSize screen = ScreenSize();
  services_.OpenBrowser(address, SizeOrScreen(ReadConfigTable("IDENTIFICATION_WIDTH"), screen.width()),
                        SizeOrScreen(ReadConfigTable("IDENTIFICATION_HEIGHT"), screen.height()), flags.post,
                        flags.bars, flags.resizable);
}

// ---- outside programs -------------------------------------------------------------------

void CQuickMenuActions::OpenFileBox() {
  if (services_.FindWindowOfClass(outside::kCrateviewClass)) {
    services_.RaiseWindowOfClass(outside::kCrateviewClass);
    return;
  }
  const CString keyName = ReadInstalledClientIni("CLIENT", "OLD_MESSENGER_REGISTRY_NAME", CString());
  const CString folder = outside::RegisteredFolderOfKey(keyName);
  const CString program = folder + "\\" + outside::kCrateviewFileName;
  if (folder.isEmpty() || !services_.FileExists(program)) {
    services_.MessageBox(GetApplicationName(),
                         QString::fromUtf8("vozi 실행 파일을 찾을 수 없습니다.\r\n\r\n메신저를 삭제하시고 새로 설치하여 "
                                           "주세요."));
    return;
  }
  const bool byEmployeeNumber = IsSite("SITE31") || IsSite("VORNEL_BUNDLE");
  services_.StartProgram(program,
                         {"/arg:" + (byEmployeeNumber ? GetMyEmpCode() : GetMyUserId()), "/arg:" + GetMyName(),
                          "/arg:" + ReadConfigTable("CRATEVIEW_IP"),
                          "/arg:" + QString::number(ReadConfigTable("CRATEVIEW_PORT").toInt())},
                         folder);
}

void CQuickMenuActions::SendTextMessage() {
  const CString type = ReadInstalledClientIni("SMS", "SMS_TYPE", "WEB");
  if (type == QLatin1String("CS")) {
    StartTextMessageAgent();
    return;
  }
  const std::vector<SearchSelectedUser>& selected = SearchSelectedUsers();
  if (type != QLatin1String("QUICK")) {
    services_.ShowUsersTab();
    if (selected.empty()) {
      services_.Alert(QString::fromUtf8("SMS를 전송할 사용자를 선택하세요"));
      return;
    }
  }
  CStringArray ids;
  for (const SearchSelectedUser& user : selected) ids.append(user.id);
  services_.OpenSmsWeb(ids, ReadInstalledClientIni("SMS", "SMS_SEPARATOR", ","), "USER");
}

// The SMS agent takes its values as arguments of their own; the two trailing empty
// values of the agent's old command line were dropped by it, so none are passed.
void CQuickMenuActions::StartTextMessageAgent() {
  const CString info = OwnRecord().info;
  const qsizetype pieces = info.isEmpty() ? 0 : info.split('#').size();
  const CString defaultNumber = ReadInstalledClientIni("SMS", "SMS_DEFAULT_NUMBER", "");
  CString number;
  if (defaultNumber.isEmpty() || pieces < 4) number = pieces > 5 ? DetailPiece(info, 6) : CString();
  else number = defaultNumber + DetailPiece(info, 4);
  if (services_.FindWindowOfClass(outside::kSmsAgentClass)) {
    services_.MakeWindowOfClassTopmost(outside::kSmsAgentClass);
    return;
  }
  QStringList arguments;
  for (const CString& value : {GetMyUserId(), ReadConfigTable("SMS_IP"), ReadConfigTable("SMS_PORT"), number}) {
    if (!value.isEmpty()) arguments << value;
  }
  services_.StartProgram(outside::ProgramFile(outside::kSmsAgentFile), arguments, GetProgramFolder() + "SMS");
}

void CQuickMenuActions::ConfirmEmergency() {
  if (!IsEmergencyOperator()) return;
  services_.Confirm(QString::fromUtf8("전 임직원에게 Tribune을 강제 실행합니다.\n계속 진행하시겠습니까?"), "EMERGENCY");
}

void CQuickMenuActions::StartErpRequest() {
  const std::optional<User> own = FindOwnRecord();
  if (!own) {
    services_.Alert(QString::fromUtf8("내 정보가 존재하지 않아\r\n해당 기능을 사용할 수 없습니다."));
    return;
  }
  const CString empCode = own->info.split('#').size() > 11 ? DetailPiece(own->info, 12) : CString();
  if (empCode.isEmpty()) {
    services_.Alert(QString::fromUtf8("사번이 존재하지 않아\r\n해당 기능을 사용할 수 없습니다."));
    return;
  }
  const CString program = ReadInstalledClientIni("CLIENT", "ERP_REQUEST_PROGRAM", "");
  if (program.isEmpty()) return;
  services_.StartProgram(program, {empCode}, QFileInfo(program).absolutePath());
}

// The launcher's program gets an argument vector: the configured argument text is
// split into words first and each word filled afterwards, so a value with blanks or
// quotes stays one argument. The password never goes on a command line: an entry
// asking for it is refused.
void CQuickMenuActions::StartLauncher(const CString& key) {
  const CString notice = ReadConfigTable(key + "_URL");
  if (notice == QLatin1String("ALERT")) {
    CString text = ReadConfigTable(key + "_ALERT");
    text.replace(QLatin1String("<BR>"), QLatin1String("\n")).replace(QLatin1String("<br>"), QLatin1String("\n"));
    services_.Alert(text.isEmpty() ? QString::fromUtf8("해당 퀵메뉴는 현재 사용할 수 없는 기능입니다.") : text);
    return;
  }
  const CString argumentText = ReadSetting(key, "EXE_ARG", "QuickMenu.ini", "");
  if (argumentText.contains(QLatin1String("<PASSWORD>"))) {
    services_.Alert(QString::fromUtf8("해당 퀵메뉴는 현재 사용할 수 없는 기능입니다."));
    return;
  }
  CString path = ReadSetting(key, "EXE_PATH", "QuickMenu.ini", "");
  // Programs installed system-wide live under /opt here.
  ReplacePlaceholder(path, "[ProgramFiles]", "/opt");
  QStringList arguments;
  for (CString word : SplitProgramArguments(argumentText)) {
    ReplacePlaceholder(word, "<USER_ID>", GetMyUserId());
    ReplacePlaceholder(word, "<EMPCODE>", GetMyEmpCode());
    arguments << word;
  }
  if (path.isEmpty() || !services_.FileExists(path)) {
    services_.Alert(ReadSetting(key, "EXE_UNINST_MESSAGE", "QuickMenu.ini",
                                QString::fromUtf8("프로그램이 설치되지 않았습니다.")));
    return;
  }
  const qsizetype slash = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
  services_.StartProgram(path, arguments, slash < 0 ? CString() : path.left(slash));
}
