// The files and desktop shortcuts dropped on the chat input box. Files become
// attachment lines, user shortcuts an invitation of those users, cloud shortcuts
// cloud-file links, and office documents (with co-editing on) co-editing documents.
// One edition takes drops by flow A, every other by flow B. A question to the user
// lives only in the payload its confirm box carries; the answer brings it back.
#include <QFile>
#include <QFileInfo>
#include <json/json.h>
#include <memory>

#include "chat/window/pending_attachments.h"
#include "chat/window/talk_file_checks.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_send_edit.h"
#include "common/alert_box.h"
#include "common/document_kind.h"
#include "common/file_cleanup.h"
#include "common/json_helpers.h"
#include "common/messenger_mgr.h"
#include "common/retention_limits.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_ids_and_names.h"
#include "platform/shortcut_target.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

const char16_t kDropEvent[] = u"DROPEVENT";
const char16_t kCoEditDropEvent[] = u"P_DROPEVENT";
constexpr std::int64_t kCoEditLimitBytes = 104857600;

bool IsSite38() { return qv::SiteValues().Get(&SiteEditionValues::talk).site38Edition; }
SiteChatInputValues InputValues() { return qv::SiteValues().Get(&SiteEditionValues::chatInput); }

bool CoEditingOn() {
  return InputValues().coEditing || ServerConfigMap::Get(QStringLiteral("USE_VAZAZOD")) == QLatin1String("Y");
}

// Desktop shortcuts are launcher entries; names in the other system's form count too.
bool IsShortcut(const CString& path) {
  return path.contains(QLatin1String(".lnk"), Qt::CaseInsensitive) ||
         path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

// Whether the shortcut's program is the named one, with or without ".exe".
bool TargetIsProgram(const CString& target, const QString& program) {
  QString name = QFileInfo(target).fileName();
  if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) name.chop(4);
  return name.compare(program, Qt::CaseInsensitive) == 0;
}

CStringArray SplitArguments(const CString& arguments) {
  return arguments.split(qv::SiteProfile().Get(&SiteProfileValues::argumentSeparator), Qt::SkipEmptyParts);
}

std::int64_t ReadableLength(const CString& path, bool* opened = nullptr) {
  QFile file(path);
  const bool ok = file.open(QIODevice::ReadOnly);
  if (opened != nullptr) *opened = ok;
  return ok ? file.size() : 0;
}

CString FileNameOf(const CString& path) { return QFileInfo(path).fileName(); }

CString JsonLine(const Json::Value& value) { return WriteJsonCompact(value).trimmed(); }

}  // namespace

void CTalkSendEdit::PostLine(const CString& line, const CString& second) {
  CWnd* view = ChatView();
  if (view == nullptr) return;
  qv::PostOwned(view->GetSafeHwnd(), UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{line, second}));
}

void CTalkSendEdit::DropFiles(const CStringArray& paths) {
  if (!GETSINGLE(CMessengerMgr).IsClientOnline() || readOnly_) return;
  if (IsSite11Edition()) DropFlowA(paths);
  else DropFlowB(paths);
}

void CTalkSendEdit::AskOrSend(const CStringArray& payload, const CString& question) {
  if (payload.size() < 2) return;
  const CString noQuestion = ReadIniCached(QStringLiteral("TALK"), QStringLiteral("DO_NOT_USE_SEND_CHAT_FILE_ALERT"),
                                           QStringLiteral("Client.ini"), QStringLiteral("N"));
  if (noQuestion == QLatin1String("Y")) {
    SendDroppedFiles(payload);
    return;
  }
  CWnd* view = ChatView();
  ShowConfirmBox(question, view != nullptr ? view->m_hWnd : 0, payload, m_hWnd, CString(), CString());
}

// Flow A: files alone, or user shortcuts alone (anything else ends the drop).
void CTalkSendEdit::DropFlowA(const CStringArray& paths) {
  bool anyShortcut = false;
  for (const CString& path : paths) anyShortcut = anyShortcut || IsShortcut(path);
  const int mask = GetBlockedPermissionFlags(static_cast<MESSENGER_BLOCKED_PERMISSION>(permissionKind));
  CWnd* view = ChatView();
  const HWND viewHandle = view != nullptr ? view->m_hWnd : 0;
  if (!anyShortcut) {
    if ((mask & TALK_BLOCK_FILES) != 0) {
      ShowAlertBox(TalkNoPermissionText(), viewHandle);
      return;
    }
    AskOrSend(CStringArray{QString::fromUtf16(kDropEvent)} + paths,
              QStringLiteral(u"선택한 파일을 대화창에 전송하시겠습니까?"));
    return;
  }
  if ((mask & TALK_BLOCK_USER_SHORTCUTS) != 0) {
    ShowAlertBox(TalkNoPermissionText(), viewHandle);
    return;
  }
  CStringArray ids, names;
  for (const CString& path : paths) {
    CString target, arguments;
    ResolveShortcutTarget(path, &target, &arguments);
    if (!TargetIsProgram(target, QStringLiteral("QuorvexUser"))) return;
    for (const CString& piece : SplitArguments(arguments)) {
      const qsizetype equals = piece.indexOf(QLatin1Char('='));
      if (equals < 0) continue;
      const CString key = piece.left(equals);
      if (key == QLatin1String("id")) ids << piece.mid(equals + 1);
      else if (key == QLatin1String("name")) names << piece.mid(equals + 1);
    }
  }
  if (view == nullptr) return;
  qv::PostOwned(view->GetSafeHwnd(), UM_ADD_SELECTED_USERS,
                std::make_unique<UserIdsAndNames>(UserIdsAndNames{ids.join(QLatin1Char(',')), names.join(QLatin1Char(','))}));
}

// Flow B: files (co-editing documents among them) and cloud shortcuts; other
// shortcuts are skipped.
void CTalkSendEdit::DropFlowB(const CStringArray& paths) {
  if (!TalkFilesAllowed()) return;
  CStringArray files;
  CStringArray cloudShortcuts;
  for (const CString& path : paths) (IsShortcut(path) ? cloudShortcuts : files) << path;
  // Files are refused under the file permission here as on every other way in.
  const int mask = GetBlockedPermissionFlags(static_cast<MESSENGER_BLOCKED_PERMISSION>(permissionKind));
  if (!files.isEmpty() && (mask & TALK_BLOCK_FILES) != 0) {
    CWnd* view = ChatView();
    ShowAlertBox(TalkNoPermissionText(), view != nullptr ? view->m_hWnd : 0);
    return;
  }
  for (const CString& shortcut : cloudShortcuts) {
    CString target, arguments;
    ResolveShortcutTarget(shortcut, &target, &arguments);
    if (!TargetIsProgram(target, QStringLiteral("QuorvexCloud"))) continue;
    CString path, fileType, remotePath, size;
    for (const CString& piece : SplitArguments(arguments)) {
      if (piece.startsWith(QLatin1String("path="))) path = piece.mid(5);
      else if (piece.startsWith(QLatin1String("fileType="))) fileType = piece.mid(9);
      else if (piece.startsWith(QLatin1String("remotepath="))) remotePath = piece.mid(11);
      else if (piece.startsWith(QLatin1String("size="))) size = piece.mid(5);
    }
    CStringArray itemNames, types, sizes;
    CString remoteFolder;
    if (remotePath.isEmpty()) {
      itemNames = path.split(QLatin1Char('|'));
      types = fileType.split(QLatin1Char('|'));
      sizes = size.split(QLatin1Char('|'));
    } else {
      const qsizetype slash = remotePath.lastIndexOf(QLatin1Char('/'));
      remoteFolder = slash >= 0 ? remotePath.left(slash) : CString();
      itemNames << (slash >= 0 ? remotePath.mid(slash + 1) : remotePath);
      types << fileType;
      sizes << size;
    }
    const qsizetype count = std::min({itemNames.size(), types.size(), sizes.size()});
    for (qsizetype i = 0; i < count; ++i) {
      PostLine("ATTACH://" + sizes[i] + "/[CLOUD" + types[i] + "]" + remoteFolder + "/" + itemNames[i], itemNames[i]);
    }
  }
  if (files.isEmpty()) return;
  CStringArray plain, documents;
  if (CoEditingOn()) {
    for (const CString& file : files) {
      bool opened = false;
      ReadableLength(file, &opened);
      (opened && GetDocumentKind(FileNameOf(file)) != DOCUMENT_OTHER ? documents : plain) << file;
    }
  } else {
    plain = files;
  }
  if (documents.isEmpty()) {
    AskOrSend(CStringArray{QString::fromUtf16(kDropEvent)} + plain, QStringLiteral(u"선택한 파일을 대화창에 전송하시겠습니까?"));
    return;
  }
  Json::Value object(Json::objectValue);
  object["File"] = JsonStringArray(plain);
  object["P_File"] = JsonStringArray(documents);
  const CStringArray payload{QString::fromUtf16(kCoEditDropEvent), JsonLine(object)};
  CWnd* view = ChatView();
  ShowConfirmBox(QStringLiteral(u"선택한 파일을 전송하시겠습니까?"), view != nullptr ? view->m_hWnd : 0, payload, m_hWnd,
                 QStringLiteral(u"예"), QStringLiteral(u"아니오(공동편집 전송)"));
}

LRESULT CTalkSendEdit::OnConfirmAnswer(WPARAM answer, LPARAM payloadPointer) {
  std::unique_ptr<CStringArray> payload = qv::TakePosted<CStringArray>(payloadPointer);
  if (!payload || payload->isEmpty()) return 0;
  const CString kind = payload->front();
  if (kind == QString::fromUtf16(kDropEvent)) {
    if (answer == 1) SendDroppedFiles(*payload);
    return 0;
  }
  if (kind != QString::fromUtf16(kCoEditDropEvent) || payload->size() < 2) return 0;
  Json::Value object;
  if (!ParseJsonText(payload->at(1), object) || !object.isObject()) return 0;
  const CStringArray files = JsonArrayStrings(object["File"]);
  const CStringArray documents = JsonArrayStrings(object["P_File"]);
  if (answer == 1) SendDroppedFiles(CStringArray{QString::fromUtf16(kDropEvent)} + files + documents);
  else SendCoEditing(files, documents);
  return 0;
}

void CTalkSendEdit::SendCoEditing(const CStringArray& files, const CStringArray& documents) {
  CWnd* panel = GetParent();
  const HWND panelHandle = panel != nullptr ? panel->m_hWnd : 0;
  CResourceMgr& texts = GETSINGLE(CResourceMgr);
  if (!files.isEmpty() && !documents.isEmpty()) {
    ShowAlertBox(texts.GetString(QStringLiteral("ST_QUESTION_SEND_VAZAZOD_DODAZO_ERROR"),
                                 QStringLiteral(u"선택한 파일 중 공동편집을 생성할 수 없는 확장자가 포함되어있습니다.\r\n\r\n"
                                                u"공동편집 생성이 가능한 확장자 : xlsx, docx, pptx, hwp")),
                 panelHandle);
    return;
  }
  if (documents.isEmpty()) {
    AskOrSend(CStringArray{QString::fromUtf16(kDropEvent)} + files, QStringLiteral(u"선택한 파일을 대화창에 전송하시겠습니까?"));
    return;
  }
  CStringArray errors;
  std::vector<std::int64_t> lengths;
  for (const CString& document : documents) {
    lengths.push_back(ReadableLength(document));
    if (lengths.back() > kCoEditLimitBytes) errors << QStringLiteral(u"파일명 : ") + FileNameOf(document);
  }
  if (!errors.isEmpty()) {
    ShowAlertBox(texts.GetString(QStringLiteral("ST_QUESTION_SEND_VAZAZOD_LENGTH_ERROR"),
                                 QStringLiteral(u"업로드 하는 파일 중에 허용되지 않은 파일이 존재합니다.\r\n"
                                                u"아래 파일을 제외하고 다시 업로드 해주세요.\r\n\r\n")) +
                     errors.join(QStringLiteral("\r\n")) + QStringLiteral(u"\r\n\r\n파일 사이즈 100MByte 초과"),
                 panelHandle);
    return;
  }
  for (qsizetype i = 0; i < documents.size(); ++i) {
    Json::Value object(Json::objectValue);
    object["fileLength"] = static_cast<Json::Int>(lengths[static_cast<size_t>(i)]);
    object["filename"] = documents[i].toStdString();
    PostLine("P_ATTACH://" + JsonLine(object), documents[i]);
  }
}

void CTalkSendEdit::SendDroppedFiles(const CStringArray& payload) {
  if (payload.isEmpty() || payload.front() != QString::fromUtf16(kDropEvent)) return;
  if (!TalkFilesAllowed()) return;
  CWnd* panel = GetParent();
  const HWND panelHandle = panel != nullptr ? panel->m_hWnd : 0;
  const CString kindName = TalkRoomKindName(roomKind);
  CStringArray allowed, blocked;
  for (qsizetype i = 1; i < payload.size(); ++i) {
    const CString& path = payload[i];
    (!kindName.isEmpty() && IsBlockedExtension(path, kindName) ? blocked : allowed) << path;
  }
  const TalkSizeLimit limit = TalkFileSizeLimit(roomKind);
  if (ReadConfigTable(QStringLiteral("CHINESS_WALL")) == QLatin1String("Y")) {
    CStringArray members;
    if (CWnd* view = ChatView()) view->SendMessage(UM_GET_MEMBER_IDS, reinterpret_cast<WPARAM>(&members), 0);
    if (TalkBarrierBlocksFiles(members)) {
      ShowAlertBox(TalkBarrierText(), panelHandle);
      return;
    }
  }
  if (!blocked.isEmpty()) {
    CString text = QStringLiteral(u"전송할 수 없는 확장자가 포함되어 있습니다.");
    for (const CString& path : blocked) text += "\n" + path;
    ShowAlertBox(text, panelHandle);
  }
  CStringArray ready;  // path and line pairs of the files that pass
  CStringArray readyLines;
  for (const CString& path : allowed) {
    const QFileInfo info(path);
    if (info.isDir()) {
      if (!InputValues().folderSending || IsSite38()) {
        ShowAlertBox(QStringLiteral(u"폴더는 전송하실 수 없습니다."), panelHandle);
        break;
      }
      CStringArray paths, names, sizes;
      ListFolderFilesRecursive(path, paths, names, sizes);
      for (qsizetype i = 0; i < paths.size(); ++i) {
        const std::int64_t length = sizes[i].toLongLong();
        if (limit.Exceeded(length)) {
          const CString text = TalkFileTooLargeText(names[i], limit.text);
          if (IsSite11Edition()) ShowAlertBox(text, m_hWnd);
          else ShowTalkErrorBox(this, text);
          continue;
        }
        PostLine(TalkFileLine(length, paths[i]), paths[i]);
      }
      continue;
    }
    bool opened = false;
    const std::int64_t length = ReadableLength(path, &opened);
    if (!opened) {
      ShowTalkErrorBox(this, QStringLiteral(u"파일이 더 이상 존재하지 않습니다."));
      continue;
    }
    if (limit.Exceeded(length)) {
      ShowTalkErrorBox(this, TalkFileTooLargeText(info.fileName(), limit.text));
      continue;
    }
    if (!IsSite38()) {
      PostLine(TalkFileLine(length, path), path);
      continue;
    }
    ready << path;
    readyLines << TalkFileLine(length, path);
  }
  if (ready.isEmpty()) return;
  for (const CString& path : ready) AppendPendingAttachment(path);
  PostLine(readyLines.back(), ready.back() + "\f");
}
