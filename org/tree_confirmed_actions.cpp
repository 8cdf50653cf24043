// CUTreeView: the confirmed requests other than the buddy-list deletes. Dropped files
// go to a user or department after the size, extension and size-limit checks (each
// refusal told once; the rest still go), a department's sub-departments on the
// second question, a division's note or chat, the calls to a number and the
// confirmed links.
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/chat_window_messages.h"
#include "common/debug_log.h"
#include "common/site_code.h"
#include "storage/dept_send_rule.h"
#include "common/retention_limits.h"
#include "common/settings_reader.h"
#include "common/site_limits.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/web_link_values.h"
#include "common/window_openers.h"
#include "common/messenger_mgr.h"
#include "common/tree_menu_services.h"
#include "net/phone_actions.h"
#include "net/user_phone_calls.h"
#include "net/server_database_commands.h"
#include "net/url_request.h"
#include "org/tree_answers.h"
#include "org/tree_notes.h"
#include "org/tree_view.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

constexpr std::int64_t kMegabyte = 1048576;

bool DropsIntoChat() {
  return ReadIniCached(QStringLiteral("TREE"), QStringLiteral("TREE_DROP_FILE"), QStringLiteral("Client.ini"),
                       QStringLiteral("MESSAGE")) == QLatin1String("TALK");
}

// MAX_FILE megabytes; an empty value is 1024 except where the site sets no limit.
// Zero, a negative value or text that is no number: no limit (-1).
std::int64_t DropSizeLimit(CString& limitText) {
  limitText = ServerDatabaseStore().GetConfigValue("MAX_FILE");
  if (limitText.isEmpty()) {
    if (qv::SiteLimits().Get(&SiteLimitRules::noDefaultFileSizeLimit)) return -1;
    limitText = QStringLiteral("1024");
  }
  const std::int64_t megabytes = limitText.toLongLong();
  return megabytes > 0 ? megabytes * kMegabyte : -1;
}

CString AppCaption() {
  return CResourceMgr::GetInstance().GetString("ST_APPLICATION_NAME", GetApplicationName());
}

CStringArray From(const CStringArray& request, int first) {
  return first < request.size() ? request.mid(first) : CStringArray();
}

}  // namespace

bool TreeAnswers::OnConfirmedAction(const CStringArray& request, WPARAM answer) {
  const CString& word = request.front();
  if (word == QLatin1String("SUB_PART/GROUP")) {
    if (request.size() >= 3) tree_.Notes().SendNoteToDepartment(request[1], request[2], From(request, 3), answer == 1 ? 1 : 0);
    return true;
  }
  if (answer != 1) return true;
  if (word == QLatin1String("DROPFILE")) {
    if (request.size() >= 4) tree_.Drops().SendDroppedFiles(request);
  } else if (word == QLatin1String("DIVISION_SEND_MESSAGE")) {
    if (request.size() >= 3) tree_.Notes().SendNoteToDivision(request[1], request[2], {}, 0);
  } else if (word == QLatin1String("DIVISION_SEND_TALK")) {
    if (request.size() >= 3) OpenTalkWithUsers(request[1], request[2]);
  } else if (word == QLatin1String("Call")) {
    if (request.size() >= 3) PlaceConfirmedCall(request[1], request[2]);
  } else if (word == QLatin1String("TransferCall")) {
    if (request.size() >= 3 && !request[2].isEmpty()) {
      CString ignored, calling;
      GetMobileCallNumbers(request[1], ignored, calling);
      MakePhoneCall(request[2], calling, false);
    }
  } else if (word == QLatin1String("CONFIRM_ACCESS_URL")) {
    // A confirmed link is a request to its web service; the answer shows in a box.
    if (request.size() >= 2) StartUrlRequest(request[1], CMessengerMgr::GetInstance().GetMainWnd());
  } else {
    return false;
  }
  return true;
}

CStringArray TreeDrops::KeepSendableFiles(const CStringArray& paths) {
  CWnd* parent = tree_.GetParent();
  const HWND owner = parent != nullptr ? parent->GetSafeHwnd() : tree_.GetSafeHwnd();
  const CString listKind = DropsIntoChat() ? QStringLiteral("CHAT") : QStringLiteral("MSG");
  CStringArray kept, blocked;
  for (const CString& path : paths) {
    const QFileInfo file(path);
    const std::int64_t size = file.exists() ? file.size() : 0;
    if (size == 0) {
      ShowAlertBox(QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다."), owner);
      continue;
    }
    if (IsBlockedExtension(file.fileName(), listKind)) {
      blocked.push_back(file.fileName());
      continue;
    }
    CString limitText;
    const std::int64_t limit = DropSizeLimit(limitText);
    if (limit > 0 && size > limit) {
      MessageBox(tree_.GetSafeHwnd(), AttachmentTooLargeText(file.fileName(), limitText), AppCaption(),
                 MB_OK | MB_ICONERROR);
      continue;
    }
    kept.push_back(path);
  }
  if (!blocked.isEmpty()) {
    CString text = QStringLiteral(u"전송할 수 없는 확장자가 포함되어 있습니다.");
    for (const CString& name : blocked) text += QLatin1Char('\n') + name;
    ShowAlertBox(text, owner);
  }
  return kept;
}

void TreeDrops::SendDroppedFiles(const CStringArray& request) {
  const CString kind = request[1];
  const CString id = request[2];
  const CString text = request[3];
  const CStringArray files = KeepSendableFiles(From(request, 4));
  if (!IsGroupKind(kind)) {
    const CString name = ServerDatabaseStore().GetUserName(id, GetUserNameSeparator());
    if (!DropsIntoChat()) {
      tree_.Notes().SendNoteToUsers({id}, {name}, files, 0);
    } else if (const HWND chat = OpenTalkWithUsers(id, name)) {
      ::SendMessage(chat, UM_TALK_SEND_FILES, reinterpret_cast<WPARAM>(&files), 0);
    }
    return;
  }
  const int depthLimit = qv::SiteProfile().Get(&SiteProfileValues::partMsgEnableDept);
  if (depthLimit > 0 && tree_.GetTreeKind() == QLatin1String("part") &&
      IsDeptSendRefused(ServerDatabaseStore().Directory(), id, depthLimit)) {
    CString refused = CResourceMgr::GetInstance().GetString(
        "ST_ENABLE_DEPT_MESSAGE", QStringLiteral(u"수신처는 [DEPT]단계 이하만 가능합니다"));
    refused.replace(QStringLiteral("[DEPT]"), QString::number(depthLimit + 1));
    MessageBox(tree_.GetSafeHwnd(), refused, AppCaption(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (qv::SiteProfile().Get(&SiteProfileValues::askSubDepartments) != 0) {
    CStringArray question{QStringLiteral("SUB_PART/GROUP"), id, text};
    question.append(files);
    ShowConfirmBox(QStringLiteral(u"하위 부서/그룹을 포함해서 추가하시겠습니까?"), tree_.GetSafeHwnd(), question,
                   tree_.GetSafeHwnd(), QStringLiteral(u"예"), QStringLiteral(u"아니오"));
    return;
  }
  tree_.Notes().SendNoteToDepartment(id, text, files, 1);
}

// ---- notes with files ----

namespace {
void AttachFiles(OPEN_MESSAGE_PARAM& note, const CStringArray& files) { note.attachPaths = files; }
}  // namespace

void TreeNotes::SendNoteToUsers(const CStringArray& ids, const CStringArray& names, const CStringArray& files,
                                 int openFlags) {
  OPEN_MESSAGE_PARAM note = OPEN_MESSAGE_PARAM::Write(ids, names);
  note.flags = openFlags;
  AttachFiles(note, files);
  OpenNoteWindow(note);
}

void TreeNotes::SendNoteToDepartment(const CString& id, const CString& name, const CStringArray& files,
                                      int includeSub) {
  OPEN_MESSAGE_PARAM note = OPEN_MESSAGE_PARAM::Write();
  note.groupKey = id;
  note.groupName = name;
  note.withSubParts = includeSub;
  note.isMyGroup = tree_.Lookups().IsTreeKind(1) && IsSite11Edition() ? 1 : 0;
  AttachFiles(note, files);
  OpenNoteWindow(note);
}

void TreeNotes::SendNoteToDivision(const CString& ids, const CString& names, const CStringArray& files, int flag) {
  SendNoteToUsers(ids.split(QLatin1Char(','), Qt::SkipEmptyParts), names.split(QLatin1Char(','), Qt::SkipEmptyParts),
                  files, flag);
}
