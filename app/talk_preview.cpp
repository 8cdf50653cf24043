#include "app/talk_preview.h"

#include "common/attachment_names.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/picture_processing.h"
#include "common/session_state.h"
#include "common/text_helpers.h"
#include "common/user_folders.h"
#include "net/file_transfer_mgr.h"
#include "net/transfer_done_message.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"

namespace {

const QString kAttachLink = QStringLiteral("ATTACH://");

bool HasPreview(const TALK_RECORD& line) {
  const CString& content = line.content;
  if (line.quiet || !content.contains(kAttachLink)) return false;
  if (content.contains(QStringLiteral("[CLOUDFILE]")) || content.contains(QStringLiteral("[CLOUDFOLDER]"))) return false;
  return IsImageFile(content, false) || content.indexOf(QStringLiteral("[richtextfile].rtf")) > 0;
}

bool HasTeamPreview(const TALK_RECORD& line) {
  const CString& content = line.content;
  if (!content.contains(kAttachLink) || IsSameUserId(line.talkerId)) return false;
  return IsImageFile(content, false) || content.indexOf(QStringLiteral("[richtextfile].rtf")) > 0;
}

// A team line handed to its download says so itself: a failed download gives no path
// to tell it by, and it must not land among the chat rooms.
const QString kTeamLineMark = QStringLiteral("TeamTalk");

bool IsRichTextPreview(const CString& content) {
  return !IsImageFile(content, false) || content.contains(QStringLiteral("[RTF]"));
}

// A picture's link is "ATTACH://<size>:<kind>/<path>": a ":" before the first "/".
bool IsPictureLink(const CString& content) {
  const CString link = content.mid(kAttachLink.size());
  const qsizetype colon = link.indexOf(QLatin1Char(':'));
  return colon >= 0 && colon < link.indexOf(QLatin1Char('/'));
}

// The line's link with the path part (after the first "/" behind "ATTACH://") set to
// the preview's local file.
CString WithLocalAttachmentPath(const CString& content, const CString& localPath) {
  const qsizetype link = content.indexOf(kAttachLink);
  const qsizetype slash = link < 0 ? -1 : content.indexOf(QLatin1Char('/'), link + kAttachLink.size());
  if (slash < 0) return content;
  return content.left(slash + 1) + localPath;
}

// A preview's name is made of received text (the chat id, the link's extension): one
// that is not a plain file name gets no preview, so it never leads out of its folder.
CString PlainNameOrNone(const CString& name) { return IsPlainAttachmentName(name) ? name : CString(); }

bool HasOwnRoomName(const TALK_RECORD& line) { return !line.roomName.isEmpty() && line.roomName != QLatin1String("0"); }

CString KnownOrNewRoom(CDBEmulator& store, const TALK_RECORD& line) {
  const CString known = store.GetExistingRoomId(line.roomId, line.unreadUsers);
  if (!known.isEmpty()) return known;
  store.InsertChatRoomInfo(line.roomId, line.unreadUsers, line.roomMemberNames, line.roomName, CString(), true, false, "N");
  if (HasOwnRoomName(line)) store.UpdateChatRoomInfo(line.roomId, "sOriginalRoomName", line.roomName);
  return line.roomId;
}

void StoreChatLine(CDBEmulator& store, const TALK_RECORD& line) {
  const CString roomId = KnownOrNewRoom(store, line);
  store.QueueInsertChat(line.chatId, roomId, line.talkerId, line.talkerName, line.talkerNickName, line.talkDate,
                        line.content, false, GETSINGLE(CMessengerMgr).IsNotificationsReady(), line.quiet);
}

void StoreTeamLine(CDBEmulator& store, const TALK_RECORD& line) {
  store.QueueInsertTeamTalk(line.chatId, line.roomId, line.talkerId, line.talkerName, line.content, GetOwnerId(),
                            line.talkDate, CString(), false);
}

}  // namespace

CString TalkPreviewFileName(const TALK_RECORD& line) {
  if (IsRichTextPreview(line.content)) return PlainNameOrNone("[RTF]" + line.chatId + ".png");
  if (IsPictureLink(line.content))
    return PlainNameOrNone("[THUMBNAIL]" + line.chatId + "." + GetFileExtension(line.content));
  return CString();
}

bool StartTalkPreviewDownload(std::unique_ptr<TALK_RECORD>& record, HWND owner) {
  if (!record || owner == 0 || !HasPreview(*record)) return false;
  const CString localName = TalkPreviewFileName(*record);
  if (localName.isEmpty()) return false;
  const CString chatId = record->chatId;
  TALK_RECORD* line = record.release();
  CFileTransferMgr::GetInstance().StartFileDownload(chatId, "small_" + chatId, owner, GetTalkTempFolder(), localName,
                                                    reinterpret_cast<std::uintptr_t>(line), TRUE, FALSE,
                                                    [line] { delete line; });
  // Not acknowledged yet: the store's notice of the line does that, once it holds the
  // line. A client that ends during the download gets the line again at its next
  // sign-in.
  return true;
}

bool StartTeamTalkPreviewDownload(std::unique_ptr<TALK_RECORD>& record, HWND owner) {
  if (!record || owner == 0 || !HasTeamPreview(*record)) return false;
  const CString& content = record->content;
  const bool picture = IsImageFile(content, false) && !content.contains(QStringLiteral("[RTF]"));
  const CString chatId = record->chatId;
  const CString localName =
      PlainNameOrNone(picture ? "[THUMBNAIL]" + chatId + "." + GetFileExtension(content) : "[RTF]" + chatId + ".png");
  if (localName.isEmpty()) return false;
  record->previewMark = kTeamLineMark;
  TALK_RECORD* line = record.release();
  CFileTransferMgr::GetInstance().StartFileDownload(chatId, "small_" + chatId, owner, GetTeamTalkTempFolder(),
                                                    localName, reinterpret_cast<std::uintptr_t>(line), TRUE, FALSE,
                                                    [line] { delete line; });
  return true;
}

LRESULT StoreTransferredTalk(CDBEmulator& store, WPARAM end, LPARAM record) {
  const CString path = qv::TakePostedValue<TransferEnd>(end).result;
  std::unique_ptr<TALK_RECORD> line(reinterpret_cast<TALK_RECORD*>(record));
  if (!line) return 0;
  // Without a preview (the server had none, or the download failed) the line is kept
  // as it came: losing it would lose the message.
  if (!path.isEmpty()) line->content = WithLocalAttachmentPath(line->content, path);
  if (path.contains(QStringLiteral("TeamTalk")) || line->previewMark == kTeamLineMark) {
    StoreTeamLine(store, *line);
  } else {
    StoreChatLine(store, *line);
  }
  return 0;
}

LRESULT ForgetDownloadCreatedKey(WPARAM, LPARAM key) {
  qv::TakePosted<CString>(key);
  return 0;
}
