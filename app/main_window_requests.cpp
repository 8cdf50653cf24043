// The requests other programs send the main window by WM_COPYDATA: each code, its
// conditions, what it opens and the reply its sender reads.
#include <QFileInfo>
#include <json/json.h>

#include "app/main_window.h"
#include "app/main_window_services.h"
#include "app/cloud_shortcut.h"
#include "app/call_requests.h"
#include "app/service_messages.h"
#include "chat/window/talk_input_messages.h"
#include "files/cloud/cloud_tab_messages.h"
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/delegate_recipients.h"
#include "common/shared_helpers.h"
#include "common/json_helpers.h"
#include "common/message_markup.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/window_openers.h"
#include "login/login_messages.h"
#include "net/processor.h"
#include "net/signin_values.h"
#include "org/tree_messages.h"
#include "common/launch_values.h"
#include "platform/text_codec.h"
#include "platform/window/copy_data.h"
#include "platform/window/copy_data_codes.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"

namespace {

using namespace qv::copydata;

constexpr qsizetype kLoginModuleTextLimit = 1024;

// The payload as a NUL-ended UTF-16 text.
CString PayloadText(const COPYDATASTRUCT* data) {
  if (data == nullptr || data->lpData == nullptr || data->cbData < 2) return CString();
  const auto* chars = static_cast<const char16_t*>(data->lpData);
  const qsizetype count = static_cast<qsizetype>(data->cbData / 2);
  qsizetype length = 0;
  while (length < count && chars[length] != 0) ++length;
  return CString::fromUtf16(chars, length);
}

CString NameOrSpace(const CString& id) {
  const CString name = CDBEmulator::GetInstance().GetUserName(id, " ");
  return name.isEmpty() ? CString(" ") : name;
}

bool IsOnline() { return GetSessionLive() != 0; }

CString UrlDecodedPayload(const CString& text) {
  QByteArray bytes = qv::ToAnsi(text);
  return UrlDecodeToCString(bytes);
}

// The long form of a path: a path that exists is made absolute and canonical.
CString LongPathOf(const CString& path) {
  const QFileInfo info(path);
  const CString canonical = info.exists() ? info.canonicalFilePath() : CString();
  return canonical.isEmpty() ? path : canonical;
}

OPEN_MESSAGE_PARAM NoteTo(const CStringArray& ids, const CStringArray& names, int options) {
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write(ids, names);
  param.flags = options;
  return param;
}

}  // namespace

LRESULT CMainWindowServices::OnCopyData(HWND sender, COPYDATASTRUCT* data) {
  if (data == nullptr) return 0;
  const UINT_PTR code = data->dwData;
  const CString text = PayloadText(data);
  switch (code) {
    case kProbe: return IsSignedInFlag() ? 1 : 0;
    case kUserRequest: return OnUserRequest(text);
    case kDepartment: return OnDepartmentRequest(text);
    case kBuddyGroup: return OnBuddyGroupRequest(text);
    case kRoom: return OnRoomRequest(text);
    case kCloudItem: return OnCloudRequest(text);
    case kAddressBook: return OnAddressBookRequest(sender, text);
    case kChatWithUsers: return OnMultiUserRequest(text, WAIT_KIND_CHAT);
    case kNoteToUsers: return OnMultiUserRequest(text, WAIT_KIND_NOTE);
    case kOwnPresence: return GetMyStatus() != 0 ? 1 : 0;
    case kLaunchPair: OnLaunchPairRequest(text); return 0;
    case kSignOn: OnSignOnRequest(text); return 0;
    case kSiteSignOn: OnSiteSignOn(); return 0;
    case kShareOrLaunch: return OnShareNotice(text);
    case kChatByLink: return OnLinkRequest(text, false);
    case kNoteByLink: return OnLinkRequest(text, true);
    case kExplorerFile: return OnExplorerFile(text, sender);
    case kSelectionQuery: return OnSelectionQuery(data);
    case kNothing: return 0;
    case kCall:
      if (IsMainViewShownFlag()) OnMakeCall(text, CString());
      return 0;
    case kCallTransfer:
      if (IsMainViewShownFlag() && text.contains(QLatin1Char('\t'))) {
        const int tab = text.indexOf(QLatin1Char('\t'));
        SendTransferCall(text.left(tab), text.mid(tab + 1));
      }
      return 0;
    case kUserShortcut: OnUserShortcut(text); return 0;
    case kVideoInvite: return OnVideoInvite(text, sender);
    case kResumeLoginTimers:
    case kDropConnection:
      // Outside programs reach these two connection messages through the request channel.
      ::SendMessage(window_.m_hWnd, static_cast<UINT>(code), 0, 0);
      return 0;
    default: return OnLoginModuleRequest(code, data);
  }
}

LRESULT CMainWindowServices::OnUserRequest(const CString& text) {
  CStringArray fields;
  SplitByChar(text, fields, QLatin1Char('\t'));
  if (fields.size() != 2) return 0;
  const CString& id = fields[0];
  const CString& name = fields[1];
  const CString action = ReadSetting("BASE", "DBLCLICK", CString(), CString());
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  if (CDBEmulator::GetInstance().GetConfigValue("OFFLINE_USER_DBLCLICK_EVENT") == "MESSAGE" && user != nullptr &&
      user->status == "0") {
    OpenNoteWindow(NoteTo({id}, {name}, 0));
    return 1;
  }
  if (action == "USERINFO") ShowUserDetailWindow(id);
  else if (action == "MESSAGE") OpenNoteWindow(NoteTo({id}, {name}, 0));
  else OpenTalkWithUsers(id, name, 0);
  return 0;
}

LRESULT CMainWindowServices::OnDepartmentRequest(const CString& text) {
  CStringArray fields;
  SplitByChar(text, fields, QLatin1Char('\t'));
  OPEN_MESSAGE_PARAM param = NoteTo({}, {}, 0);
  if (fields.size() >= 2) {
    param.groupKey = fields[0];
    param.groupName = fields[1];
  }
  OpenNoteWindow(param);
  return 0;
}

LRESULT CMainWindowServices::OnBuddyGroupRequest(const CString& text) {
  CStringArray fields;
  SplitByChar(text, fields, QLatin1Char('\t'));
  OPEN_MESSAGE_PARAM param = NoteTo({}, {}, 0);
  const HWND tree = RegisteredWindowHandle(RegisteredWindow::kBuddyTree);
  if (tree != 0 && !fields.isEmpty()) {
    BUDDY_GROUP_USERS users;
    users.groupId = fields[0];
    ::SendMessage(tree, UM_TREE_COLLECT_GROUP_USERS, reinterpret_cast<WPARAM>(&users), 0);
    param.recipientIds = users.ids;
    param.recipientNames = users.names;
  }
  OpenNoteWindow(param);
  return 0;
}

LRESULT CMainWindowServices::OnRoomRequest(const CString& text) {
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(text);
  if (room == nullptr) {
    ShowAlertBox(QStringLiteral(u"삭제된 대화방 입니다."), window_.m_hWnd, 0, FALSE, CString(), RGB(255, 255, 255), 1,
                 RGB(255, 255, 255));
    return 0;
  }
  TALK_WINDOW_REQUEST request;
  request.roomId = room->GetRoomId();
  request.memberIds = room->GetUserIds();
  request.memberNames = room->GetUserNames();
  request.roomName = room->GetRoomName();
  OpenTalkWindow(request);
  return 0;
}

// The cloud shortcut that started the request is replaced by the item itself. The
// name comes from outside: only a plain file name inside the given folder is deleted,
// and only a shortcut the client made.
LRESULT CMainWindowServices::OnCloudRequest(const CString& text) {
  CStringArray fields;
  SplitByChar(text, fields, QLatin1Char('\t'));
  if (fields.size() < 3) return 0;
  const CString& folder = fields[0];
  const CString& cloudPath = fields[1];
  const CString name = cloudPath.mid(cloudPath.lastIndexOf(QLatin1Char('/')) + 1);
  DeleteCloudShortcut(folder, name);
  const HWND cloud = RegisteredWindowHandle(RegisteredWindow::kCloudTab);
  if (cloud != 0) {
    const UINT message = fields[2] == "FOLDER" ? UM_CLOUD_DOWNLOAD_FOLDER : UM_CLOUD_DOWNLOAD_FILE;
    qv::PostOwned(cloud, message, std::make_unique<CloudOpenRequest>(CloudOpenRequest{cloudPath, folder}));
  }
  return 0;
}

// A window of another process is reached only through the name it listens under,
// which its request names in its text; the picker then opens over the main window,
// as that window's place is not known here. A window of this process is the sender.
LRESULT CMainWindowServices::OnAddressBookRequest(HWND sender, const CString& listenerName) {
  const HWND listener = listenerName.isEmpty() ? HWND(0) : ::FindWindow(listenerName);
  SELECT_USER_REQUEST request = SELECT_USER_REQUEST::AddressBook(listener != 0 ? listener : sender, window_.m_hWnd);
  if (qv::IsRemoteWindow(request.answerWindow)) request.centreOn = window_.m_hWnd;
  OpenSelectUserWindow(request);
  return 1;
}

LRESULT CMainWindowServices::OnMultiUserRequest(const CString& text, int waitKind) {
  if (waitKind_ != WAIT_KIND_NONE) return 1;
  targetList_.clear();
  TokenizeString(text, "||", targetList_);
  CStringArray missing;
  for (const CString& id : targetList_) {
    if (CDBEmulator::GetInstance().FindUser(id) == nullptr) missing.push_back(id);
  }
  if (!missing.isEmpty()) {
    waitList_ = missing;
    CProcessor::GetInstance().RequestUserInfo(missing);
    waitKind_ = waitKind;
    waitTries_ = 0;
    window_.SetTimer(kPendingUsersTimer, 1000);
    return 1;
  }
  if (!targetList_.isEmpty()) OpenPendingTargets(waitKind);
  targetList_.clear();
  waitList_.clear();
  waitKind_ = WAIT_KIND_NONE;
  return 1;
}

void CMainWindowServices::OpenPendingTargets(int kind) {
  if (targetList_.isEmpty()) return;
  if (kind == WAIT_KIND_CHAT) {
    OpenTalkWithUsers(targetList_[0], NameOrSpace(targetList_[0]), 0);
  } else if (kind == WAIT_KIND_NOTE) {
    CStringArray names;
    for (const CString& id : targetList_) names.push_back(NameOrSpace(id));
    OpenNoteWindow(NoteTo(targetList_, names, NOTE_OPEN_ASK_MISSING));
  }
}

LRESULT CMainWindowServices::OnLinkRequest(const CString& text, bool note) {
  if (!IsOnline()) return 0;
  const CString decoded = UrlDecodedPayload(text);
  const int amp = decoded.indexOf(QLatin1Char('&'));
  if (amp < 1) return 0;
  const CString ids = decoded.left(amp);
  const CString names = decoded.mid(amp + 1);
  if (note) OpenNoteWindow(NoteTo({ids}, {names}, 0));
  else OpenTalkWithUsers(ids, names, 0);
  return 0;
}

LRESULT CMainWindowServices::OnShareNotice(const CString& text) {
  const CString decoded = UrlDecodedPayload(text);
  if (!IsJsonText(decoded)) {
    OnLaunchCommand(text);
    return 0;
  }
  const CString sendId = GetJsonString(decoded, "sendID");
  if (!sendId.isEmpty() && IsOnline() && sendId != GetMyUserId()) {
    const CString question = CResourceMgr::GetInstance().GetString(
        "ST_QUESTION_RELOGIN_FOR_DODAZO_ALARM",
        QStringLiteral(u"공유자 계정으로 재로그인 하시겠습니까?\r\n\r\n재로그인 후 문서공동편집 홈페이지에서\r\n공유 알람을 다시 보내주세요."));
    ShowConfirmBox(question, window_.m_hWnd, {"RELOGIN", sendId}, window_.m_hWnd, QStringLiteral(u"예"),
                   QStringLiteral(u"아니오"), CString(), RGB(255, 255, 255), 1, RGB(0xF0, 0xF0, 0xF0), 0, 1, 1);
    return 0;
  }
  Json::Value types;
  GetJsonValue(decoded, "type", types);
  if (!types.isArray()) return 0;
  const CString fileName = GetJsonString(decoded, "filename");
  const CString ids = GetJsonString(decoded, "sUserIds");
  const CString names = GetJsonString(decoded, "sUserNames");
  for (const Json::Value& element : types) {
    const CString kind = element.isString() ? CString::fromStdString(element.asString()) : CString();
    if (kind == "chat") {
      const HWND chat = OpenTalkWithUsers(ids, names, 0);
      if (chat != 0) {
        qv::PostOwned(chat, UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{"P_ATTACH://" + decoded, fileName}));
      }
      continue;
    }
    CStringArray idList;
    CStringArray nameList;
    SplitString(ids, idList, ",");
    SplitString(names, nameList, ",");
    while (nameList.size() < idList.size()) nameList.push_back(CString());  // paired by position
    OPEN_MESSAGE_PARAM param = NoteTo(idList, nameList, NOTE_OPEN_ASK_MISSING);
    param.attachPaths = {fileName};
    param.docFileId = decoded;
    OpenNoteWindow(param);
  }
  return 0;
}

LRESULT CMainWindowServices::OnExplorerFile(const CString& text, HWND sender) {
  DebugLog("main window: request from another program: %s\n", text);
  const std::int64_t now = GetTickMilliseconds();
  const bool burst = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) - static_cast<std::uint32_t>(lastFileRequestMs_)) < 1000 &&
                     lastFileRequestMs_ != 0;
  if (text.startsWith(QLatin1String("MESSAGE:"))) {
    const CString path = LongPathOf(text.mid(8));
    const HWND fileList = RegisteredWindowHandle(RegisteredWindow::kNoteFileList);
    if (burst && fileList != 0) {
      qv::PostOwnedInLParam(fileList, UM_ADD_FILE, 1, std::make_unique<CString>(path));
    } else {
      OPEN_MESSAGE_PARAM param = NoteTo({}, {}, NOTE_OPEN_SHELL_FILES | NOTE_OPEN_ASK_MISSING);
      param.attachPaths = {path};
      OpenNoteWindow(param);
    }
    lastFileRequestMs_ = now;
    return 0;
  }
  if (text.startsWith(QLatin1String("TALK:"))) {
    const CString path = LongPathOf(text.mid(5));
    if (!CheckTalkFileSize(path)) return 0;
    const HWND picker = RegisteredWindowHandle(RegisteredWindow::kSharePicker);
    if (burst && picker != 0) {
      qv::PostOwnedInLParam(picker, UM_ADD_FILE, 1, std::make_unique<CString>(path));
    } else {
      const HWND opened = OpenSelectTalkUserWindow(path, "NULL", sender);
      if (opened != 0) ::SetFocus(opened);
    }
    lastFileRequestMs_ = now;
  }
  return 0;
}

// The answer is written into the sender's own block. One longer than the block would
// run past it: the block is left as it was and the reply says no answer (1).
LRESULT CMainWindowServices::OnSelectionQuery(COPYDATASTRUCT* data) {
  if (!IsMainViewShownFlag()) return 1;
  CStringArray departmentIds, departmentNames, userIds, userNames;
  window_.MainView().CollectCheckedUsers(departmentIds, departmentNames, userIds, userNames);
  CStringArray departments, users;
  for (int i = 0; i < departmentIds.size(); ++i)
    departments.push_back(departmentIds[i] + ":" + (i < departmentNames.size() ? departmentNames[i] : CString()));
  for (int i = 0; i < userIds.size(); ++i) users.push_back(userIds[i] + ":" + (i < userNames.size() ? userNames[i] : CString()));
  const CString answer = departments.join(QLatin1Char('\t')) + QChar(0x0C) + users.join(QLatin1Char('\t'));
  const qsizetype bytes = answer.size() * 2;
  if (data->lpData == nullptr || bytes > static_cast<qsizetype>(data->cbData)) return 1;
  std::memcpy(data->lpData, answer.utf16(), static_cast<std::size_t>(bytes));
  data->cbData = static_cast<DWORD>(bytes);
  return 0;
}

LRESULT CMainWindowServices::OnVideoInvite(const CString& text, HWND sender) {
  CStringArray fields;
  SplitByChar(text, fields, QLatin1Char('\t'));
  const HWND video = RegisteredWindowHandle(RegisteredWindow::kVideoTab);
  if (video != 0) ::SendMessage(video, UM_VIDEO_INVITE_REQUEST, sender, reinterpret_cast<LPARAM>(&fields));
  return 0;
}

LRESULT CMainWindowServices::OnLoginModuleRequest(UINT_PTR code, const COPYDATASTRUCT* data) {
  const CString setting = ReadInstalledClientIni("LOGINVIEW", "LOGIN_MESSAGE", CString());
  if (setting.isEmpty()) return 0;
  const HWND loginView = window_.LoginView().m_hWnd;
  if (code == static_cast<UINT_PTR>(WM_USER + setting.toInt())) {
    CString text;
    if (ReadInstalledClientIni("LOGINVIEW", "LOGIN_MESSAGE_ENCODING", CString()) == "ASCII") {
      const char* bytes = static_cast<const char*>(data->lpData);
      const QByteArray raw = bytes == nullptr ? QByteArray() : QByteArray(bytes, static_cast<qsizetype>(qstrnlen(bytes, data->cbData)));
      text = qv::FromAnsi(raw);
    } else {
      text = PayloadText(data);
    }
    text.truncate(kLoginModuleTextLimit);
    qv::PostOwned(loginView, UM_LOGIN_MODULE_RESULT, std::make_unique<CString>(text));
  } else {
    ::PostMessage(loginView, UM_LOGIN_MODULE_CLOSE, 0, 0);
  }
  window_.LoginView().EnableLoginForm(TRUE);
  return 0;
}

// A window that needs users the cache does not hold yet: ask the server, then give the
// answer (n + 1) x 10 ms to arrive before the sender looks again.
LRESULT CMainWindow::OnRequestUserInfo(WPARAM wParam, LPARAM lParam) {
  const auto* ids = reinterpret_cast<const CStringArray*>(wParam);
  if (ids == nullptr || ids->isEmpty()) return 0;
  CProcessor::GetInstance().RequestUserInfo(*ids);
  SleepOnEvent((static_cast<int>(lParam) + 1) * 10);
  return 0;
}
