// Files and desktop shortcuts dropped on the transcript: user shortcuts invite their
// users (with the room's members), department shortcuts a department (SITE13), cloud
// shortcuts become cloud-file links, files become attachment lines after a question;
// office documents may become co-editing documents. The checks before a send are the
// transcript's own: the room kind, the room's members and the size limit.
#include "chat/transcript/talk_drops.h"

#include <json/json.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_chat_view_calls.h"
#include "chat/transcript/talk_view.h"
#include "chat/window/pending_attachments.h"
#include "chat/window/talk_input_messages.h"
#include "common/alert_box.h"
#include "common/document_kind.h"
#include "common/file_cleanup.h"
#include "common/id_list.h"
#include "common/invite_barrier_notice.h"
#include "common/json_helpers.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/retention_limits.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "net/phone_actions.h"
#include "platform/shortcut_target.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

// These bits are tested in the mask of blocked chat permissions, so a set bit forbids the action.
constexpr int kBlockUserShortcuts = 0x2;
constexpr int kBlockFiles = 0x8;
constexpr qint64 kMegabyte = 1048576;
// This is 100 times kMegabyte. The alert in SendCoeditFiles spells out 100MByte by itself, so the
// two must change together.
constexpr qint64 kCoeditLimitBytes = 104857600;

bool PopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }
SiteTranscriptMenuValues Menus() { return qv::SiteValues().Get(&SiteEditionValues::transcriptMenus); }

bool CoeditingOn() {
  return qv::SiteValues().Get(&SiteEditionValues::chatInput).coEditing ||
         ServerConfigMap::Get(QStringLiteral("USE_VAZAZOD")) == QLatin1String("Y");
}

bool IsShortcut(const CString& path) {
  const CString name = QFileInfo(path).fileName().toLower();
  // The name is lowered first, so the case of the ending does not matter. A name that is only
  // ".lnk" is no shortcut, because something must stand before the ending.
  return (name.size() > 4 && name.endsWith(QLatin1String(".lnk"))) || name.endsWith(QLatin1String(".desktop"));
}

bool TargetIs(const CString& target, const char* program) {
  return target.contains(QString::fromLatin1(program), Qt::CaseInsensitive);
}

CStringArray SplitArguments(const CString& arguments) {
  return arguments.split(qv::SiteProfile().Get(&SiteProfileValues::argumentSeparator), Qt::SkipEmptyParts);
}

bool FilesAllowed() {
  // The stored configuration wins, and the ini setting is asked only when it is empty. Only "N"
  // forbids files.
  CString use = CDBEmulator::GetInstance().GetConfigValue("USE_ADD_FILE");
  if (use.isEmpty()) use = ReadSetting("CLIENT", "USE_ADD_FILE", "Client.ini", "Y");
  return use != QLatin1String("N");
}

bool ChineseWallOn() { return CDBEmulator::GetInstance().GetConfigValue("CHINESS_WALL") == QLatin1String("Y"); }

CString AppCaption() {
  return ReadInstalledClientIni("CLIENT", "APP_NAME", PopupStyle() ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
}

}  // namespace

void TalkDrops::PostAttachmentLine(const CString& path, qint64 length, const CString& second) {
  if (view_.GetParent() == nullptr) return;
  const CString line = QStringLiteral("ATTACH://") + QString::number(length) + QLatin1Char('/') + path;
  qv::PostOwned(view_.GetParent()->GetSafeHwnd(), UM_SEND_TALK,
                std::make_unique<TalkLineToSend>(TalkLineToSend{line, second}));
}

// In megabytes; empty or 0 means no limit.
CString TalkDrops::DropSizeLimit() const {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CString limit;
  if (PopupStyle()) {
    limit = store.GetConfigValue(room_.isConference ? "MAX_FILE_CONFERENCE" : "MAX_FILE_TALK");
  } else {
    limit = store.GetConfigValue("MAX_FILE_CHAT");
    if (limit.isEmpty()) limit = store.GetConfigValue("MAX_FILE");
  }
  // Only an empty value gets the default of 1024, so a configured 0 stays "no limit". With
  // copyRestricted an empty value stays empty, which also means no limit.
  if (limit.isEmpty() && !Menus().copyRestricted) limit = QStringLiteral("1024");
  return limit;
}

// The dropped users come first and the room's present members after them, in both lists, so the
// receiver gets the complete set for the invitation.
bool TalkDrops::InviteDroppedUsers(const CStringArray& ids, const CStringArray& names) {
  CStringArray allIds = ids;
  CStringArray allNames = names;
  allIds << room_.memberIds.split(QLatin1Char(','), Qt::SkipEmptyParts);
  allNames << room_.memberText.split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (view_.GetParent() == nullptr) return false;
  // SendMessage returns only after the message was handled, which is what allows pointers to these
  // local lists. A posted message would arrive after they are gone.
  view_.GetParent()->SendMessage(UM_INVITE_USERS, reinterpret_cast<WPARAM>(&allIds),
                                 reinterpret_cast<LPARAM>(&allNames));
  return true;
}

// Goes through the dropped paths once: user shortcuts are collected, department shortcuts are
// passed on at once, and other paths join the payload. After the loop the files are asked about or
// sent, then the users are invited. A return inside the loop gives up the files and users
// collected so far.
void TalkDrops::Drop(CStringArray* dropped) {
  if (dropped == nullptr || !CMessengerMgr::GetInstance().IsClientOnline() || room_.IsReadOnly()) return;
  const int mask = GetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT);
  const bool ownRoom = IsSameUserId(room_.id);
  const bool coediting = CoeditingOn();
  // The first item names the kind of payload and the paths start at index 1. SendDroppedFiles and
  // OnConfirmAnswer both rely on this.
  CStringArray payload{QStringLiteral("DROPEVENT")};
  CStringArray documents;
  CStringArray others;
  CStringArray userIds;
  CStringArray userNames;
  CString lastIds;
  CString lastNames;
  bool coeditDrop = false;
  for (const CString& path : *dropped) {
    const QFileInfo info(path);
    if (coediting && info.isFile() && GetDocumentKind(info.fileName()) != 0) coeditDrop = true;
    if (IsShortcut(path)) {
      CString target, arguments;
      ResolveShortcutTarget(path, &target, &arguments);
      if (TargetIs(target, "QuorvexUser")) {
        if ((mask & kBlockUserShortcuts) != 0) {
          AlertOverChatView(view_, Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."));
          return;
        }
        bool isUser = false;
        CString idText, nameText;
        for (const CString& piece : SplitArguments(arguments)) {
          // Split at the first equals sign, so a value may itself contain more of them. Pieces
          // without one are skipped.
          const int equals = piece.indexOf(QLatin1Char('='));
          if (equals < 0) continue;
          const CString key = piece.left(equals);
          const CString value = piece.mid(equals + 1);
          if (key == QLatin1String("type")) isUser = value == QLatin1String("user") || value == QLatin1String("linkUser");
          if (key == QLatin1String("id")) idText = value;
          if (key == QLatin1String("name")) nameText = value;
        }
        // When the room's id is the user's own id, a user shortcut ends the whole drop.
        if (ownRoom) return;
        for (const CString& id : idText.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
          // The user's own id is passed over in the checks, so it cannot refuse the drop.
          if (IsSameUserId(id)) continue;
          // Inviting is refused only at 0, whereas SendDroppedFiles asks for 2: a user with the
          // value 1 passes here but stops files.
          if (ChineseWallOn() && CDBEmulator::GetInstance().GetUserTalkAvailability(id) == 0) {
            AlertOverChatView(view_, InviteBarrierNoticeText());
            return;
          }
          if (CDBEmulator::GetInstance().IsBlockedUser("T", id)) {
            AlertOverChatView(view_, QStringLiteral(u"차단된 사용자가 포함되어 있습니다."));
            return;
          }
        }
        // The ids count only when the shortcut's type was user or linkUser; the checks above have
        // already run for either case.
        if (isUser && !idText.isEmpty()) {
          userIds << idText;
          userNames << nameText;
          lastIds = idText;
          lastNames = nameText;
        }
      } else if (TargetIs(target, "QuorvexPart") && Menus().site13Invites) {
        if (HWND main = CMessengerMgr::GetInstance().GetMainWnd())
          qv::PostOwned(main, UM_INVITE_DEPARTMENT,
                        std::make_unique<DepartmentInvite>(DepartmentInvite{arguments, room_.id}));
      }
      // A shortcut does not join the file payload, whatever program it points at.
      continue;
    }
    if ((mask & kBlockFiles) != 0) {
      AlertOverChatView(view_, Text("ST_NO_PERMISSION", u"해당 권한이 없습니다."));
      return;
    }
    if (!FilesAllowed()) return;
    payload << path;
    // The payload holds every path in drop order; with co-editing the same paths are also sorted
    // into documents and others for the question below.
    if (coediting) (GetDocumentKind(info.fileName()) != 0 ? documents : others) << path;
  }
  // A size of 1 means that only the kind word is there and no file was dropped.
  if (payload.size() > 1) {
    if (coeditDrop) {
      // The payload is a flat list of texts, so the two groups travel as one JSON object in its
      // second item. OnConfirmAnswer takes them apart again: yes sends all of them as plain
      // attachments, no goes to SendCoeditFiles.
      Json::Value arrays(Json::objectValue);
      arrays["P_File"] = JsonStringArray(documents);
      arrays["File"] = JsonStringArray(others);
      ShowConfirmBox(QStringLiteral(u"선택한 파일을 전송하시겠습니까?"), view_.GetSafeHwnd(),
                     CStringArray{QStringLiteral("P_DROPEVENT"), WriteJsonCompact(arrays).trimmed()},
                     view_.GetSafeHwnd(), QStringLiteral(u"예"), QStringLiteral(u"아니오(공동편집 전송)"));
    } else if (ReadIniCached("TALK", "DO_NOT_USE_SEND_CHAT_FILE_ALERT", "Client.ini", "N") == QLatin1String("Y")) {
      // The setting skips only the question. The extension, member and size checks sit in
      // SendDroppedFiles and run either way.
      SendDroppedFiles(payload);
    } else {
      ShowConfirmBox(QStringLiteral(u"선택한 파일을 대화창에 전송하시겠습니까?"), view_.GetSafeHwnd(), payload,
                     view_.GetSafeHwnd(), QStringLiteral(u"예"), QStringLiteral(u"아니오"));
    }
  }
  // Reached after the files were handled, so a mixed drop can both send files and invite users.
  if (ownRoom || userIds.isEmpty()) return;
  if (Menus().site13Invites) {
    if (HWND window = FindTalkWindowHandle(room_.id))
      qv::SendOwned(window, UM_INVITE_USER_TEXT, std::make_unique<UserIdsAndNames>(UserIdsAndNames{lastIds, lastNames}));
    return;
  }
  InviteDroppedUsers(userIds, userNames);
}

// Sorts the paths by extension, checks the room's members, then sends one line per file that fits
// the limit. It is entered directly, from a confirmed question or from SendCoeditFiles, so it
// tests the kind word and the file permission again itself.
void TalkDrops::SendDroppedFiles(const CStringArray& payload) {
  if (payload.value(0) != QLatin1String("DROPEVENT") || !FilesAllowed()) return;
  const CString roomKind = room_.isConference ? QStringLiteral("CONFERENCE") : QStringLiteral("CHAT");
  CStringArray allowed;
  CStringArray blocked;
  for (int i = 1; i < payload.size(); ++i)
    (IsBlockedExtension(QFileInfo(payload[i]).fileName(), roomKind) ? blocked : allowed) << payload[i];
  const CString limitText = DropSizeLimit();
  // The number serves the comparison and the text the message. An empty or unreadable limit
  // becomes 0, which means no limit.
  const qint64 limit = limitText.toLongLong();
  if (ChineseWallOn()) {
    // Runs before the first line is posted, so one member other than the user without the value 2
    // stops the whole batch.
    for (const CString& id : room_.memberIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      if (!IsSameUserId(id) && CDBEmulator::GetInstance().GetUserTalkAvailability(id) != 2) {
        AlertOverChatView(
            view_, Text("ST_CHINESS_WALL_CANNOT_FILE", u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다."));
        return;
      }
    }
  }
  // Tests the size and tells the user as well, so callers just skip the file. With a limit of 10,
  // a file of 10485760 bytes still passes and one byte more is refused.
  const auto tooLarge = [&](const CString& path, qint64 length) {
    if (limit <= 0 || length <= limit * kMegabyte) return false;
    CString message = QStringLiteral(u"[FILENAME] 파일은 크기가 [FILE_LENGTH] MByte를 초과하므로 전송하실 수 없습니다.");
    message.replace(QStringLiteral("[FILENAME]"), QFileInfo(path).fileName());
    message.replace(QStringLiteral("[FILE_LENGTH]"), limitText);
    if (PopupStyle()) {
      AlertOverChatView(view_, message);
    } else {
      MessageBox(view_.GetSafeHwnd(), message, AppCaption(), MB_OK);
    }
    return true;
  };
  CStringArray pending;
  qint64 lastLength = 0;
  for (const CString& path : allowed) {
    const QFileInfo info(path);
    if (info.isDir()) {
      if (!Menus().folderSending || Menus().copyRestricted) {
        AlertOverChatView(view_, QStringLiteral(u"폴더는 전송하실 수 없습니다."));
        // Ends the loop, but lines already posted for earlier paths stay sent.
        return;
      }
      CStringArray files, names, sizes;
      ListFolderFilesRecursive(path, files, names, sizes);
      // A folder has no line of its own: each file found below it is measured and sent alone, and
      // one that is too large is left out without stopping the others.
      for (const CString& file : files) {
        const qint64 length = QFileInfo(file).size();
        if (!tooLarge(file, length)) PostAttachmentLine(file, length, file);
      }
      continue;
    }
    QFile file(path);
    // The file is opened to see that it can still be read and to take its size; its contents are
    // not read here.
    if (!file.open(QIODevice::ReadOnly)) {
      MessageBox(view_.GetSafeHwnd(), QStringLiteral(u"파일이 더 이상 존재하지 않습니다."), AppCaption(), MB_OK);
      return;
    }
    const qint64 length = file.size();
    if (tooLarge(path, length)) continue;
    if (Menus().copyRestricted) {
      pending << path;
      // Set together with pending, so after the loop it is the size of the last path, the one
      // whose line is sent.
      lastLength = length;
      continue;
    }
    PostAttachmentLine(path, length, path);
  }
  // The copy-restricted edition sends one payload as one batch: every path waits in the
  // pending attachment list and only the last line goes to the view, marked by "\f".
  if (!pending.isEmpty()) {
    for (const CString& path : pending) AppendPendingAttachment(path);
    PostAttachmentLine(pending.back(), lastLength, pending.back() + QLatin1Char('\f'));
  }
  // Refused extensions are reported last in a single message; the allowed files have been dealt
  // with by then.
  if (!blocked.isEmpty()) {
    CString message = QStringLiteral(u"전송할 수 없는 확장자가 포함되어 있습니다.");
    for (const CString& path : blocked) message += QStringLiteral("\n%1").arg(path);
    AlertOverChatView(view_, message);
  }
}

// Three cases are told apart: documents mixed with other files are refused, other files alone go
// out as plain attachments, and documents alone become co-editing lines.
void TalkDrops::SendCoeditFiles(const CString& json) {
  Json::Value arrays;
  ParseJsonText(json, arrays);
  const CStringArray documents = JsonArrayStrings(arrays["P_File"]);
  const CStringArray files = JsonArrayStrings(arrays["File"]);
  if (!documents.isEmpty() && !files.isEmpty()) {
    AlertOverChatView(view_, Text("ST_QUESTION_SEND_VAZAZOD_DODAZO_ERROR",
                                  u"선택한 파일 중 공동편집을 생성할 수 없는 확장자가 "
                                  u"포함되어있습니다.\r\n\r\n공동편집 생성이 가능한 확장자 : xlsx, docx, pptx, hwp"));
    return;
  }
  if (!files.isEmpty()) {
    // The kind word is put back in front, since SendDroppedFiles ignores a payload without it.
    SendDroppedFiles(CStringArray{QStringLiteral("DROPEVENT")} + files);
    return;
  }
  CStringArray errors;
  // One length is stored for each document in the same order, so one index serves both lists in
  // the sending loop.
  std::vector<qint64> lengths;
  for (const CString& path : documents) {
    QFile file(path);
    lengths.push_back(file.open(QIODevice::ReadOnly) ? file.size() : 0);
    if (lengths.back() > kCoeditLimitBytes) errors << QStringLiteral(u"파일명 : %1").arg(QFileInfo(path).fileName());
  }
  // A single document above the limit stops them all. The names are collected first, so one
  // message lists every file to leave out.
  if (!errors.isEmpty()) {
    const CString head = Text("ST_QUESTION_SEND_VAZAZOD_LENGTH_ERROR",
                              u"업로드 하는 파일 중에 허용되지 않은 파일이 존재합니다.\r\n아래 파일을 제외하고 다시 업로드 해주세요.\r\n\r\n");
    AlertOverChatView(
        view_, QStringLiteral(u"%1\r\n\r\n파일 사이즈 100MByte 초과").arg(head + errors.join(QStringLiteral("\r\n"))));
    return;
  }
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    // A co-editing line carries the room's members along with the file's name and length. The path
    // also travels as the line's second text.
    Json::Value document(Json::objectValue);
    document["filename"] = documents[static_cast<int>(i)].toStdString();
    document["fileLength"] = static_cast<Json::Int64>(lengths[i]);
    document["sUserIds"] = room_.memberIds.toStdString();
    document["sUserNames"] = room_.memberText.toStdString();
    const CString line = QStringLiteral("P_ATTACH://") + WriteJsonCompact(document).trimmed();
    if (view_.GetParent() != nullptr)
      qv::PostOwned(view_.GetParent()->GetSafeHwnd(), UM_SEND_TALK,
                    std::make_unique<TalkLineToSend>(TalkLineToSend{line, documents[static_cast<int>(i)]}));
  }
}

// ---- the transcript's drop slot, handed to its drops ----

void CUTalkView::OnDropFiles(CStringArray* paths) { drops_.Drop(paths); }

// ---- the confirm boxes' answers ----

LRESULT TalkDrops::OnConfirmAnswer(WPARAM answer, LPARAM payloadValue) {
  constexpr int kCallKind = 1;
  // The box's payload is the receiver's to free.
  const std::unique_ptr<CStringArray> payload = qv::TakePosted<CStringArray>(payloadValue);
  // The payload was taken over above, so it is freed on this early return too.
  if (!payload || payload->isEmpty()) return 0;
  // The first item tells which question was answered and the rest are its arguments: a download
  // has two, a call one.
  const CString kind = payload->value(0);
  if (answer == 1) {
    if (kind == QLatin1String("Download")) actions_.DownloadToPassOn(payload->value(1), payload->value(2));
    if (kind == QLatin1String("DROPEVENT")) SendDroppedFiles(*payload);
    if (kind == QLatin1String("P_DROPEVENT")) {
      Json::Value arrays;
      ParseJsonText(payload->value(1), arrays);
      // Yes means plain attachments, so both groups are joined again under the ordinary kind word,
      // documents first.
      CStringArray plain{QStringLiteral("DROPEVENT")};
      for (const char* name : {"P_File", "File"})
        for (const Json::Value& path : arrays[name]) plain.append(QString::fromStdString(path.asString()));
      SendDroppedFiles(plain);
    }
    if (kind == QLatin1String("Call")) RequestPhoneCall(payload->value(1), kCallKind);
  } else if (answer == 0 && kind == QLatin1String("P_DROPEVENT")) {
    // Here "no" is a choice of its own, the co-editing send. For the other questions an answer
    // other than 1 does nothing.
    SendCoeditFiles(payload->value(1));
  }
  return 0;
}
// Sends without asking; the payload must begin with the kind word "DROPEVENT".
void CUTalkView::SendDroppedFiles(const CStringArray& payload) { drops_.SendDroppedFiles(payload); }
