/*
 * Answers whether a file may be sent from a chat and supplies the words of a refusal. The size
 * check turns a room kind into a settings key, reads the limit as text and converts it to bytes,
 * keeping the text for the message. The member check reads one setting and then asks the local
 * store about each id until one blocks.
 */
#include "chat/window/talk_file_checks.h"

#include <QFileInfo>

#include "common/add_file_switch.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/retention_limits.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/web_link_values.h"
#include "platform/window/modal.h"
#include "platform/window/wnd.h"
#include "storage/db_emulator.h"

namespace {

// Gives an empty key for a kind outside 1-5, so TalkFileSizeLimit reads no setting and converts an
// empty limit text.
CString Site11LimitKey(int roomKind) {
  switch (roomKind) {
    case 1: return QStringLiteral("MAX_FILE_TALK");
    case 2: return QStringLiteral("MAX_FILE_CONFERENCE");
    case 3: return QStringLiteral("MAX_FILE_MSG");
    case 4: return QStringLiteral("MAX_FILE_TRIBUNE");
    case 5: return QStringLiteral("MAX_FILE_TEAM");
    default: return CString();
  }
}

}  // namespace

CString TalkRoomKindName(int roomKind) {
  switch (roomKind) {
    case 1: return QStringLiteral("CHAT");
    case 2: return QStringLiteral("CONFERENCE");
    case 3: return QStringLiteral("MESSAGE");
    case 4: return QStringLiteral("TRIBUNE");
    case 5: return QStringLiteral("TEAM");
    default: return CString();
  }
}

bool TalkFilesAllowed() { return IsAddFileSwitchOn(); }

TalkSizeLimit TalkFileSizeLimit(int roomKind) {
  TalkSizeLimit limit;
  // Outside this edition roomKind plays no part: one limit serves every room.
  if (!IsSite11Edition()) {
    limit.bytes = AttachmentSizeLimitBytes(&limit.text);
    return limit;
  }
  const CString key = Site11LimitKey(roomKind);
  if (!key.isEmpty()) limit.text = ReadConfigTable(key);
  limit.bytes = FileSizeLimitBytes(limit.text);
  return limit;
}

CString TalkFileTooLargeText(const CString& fileName, const CString& limitText) {
  return AttachmentTooLargeText(fileName, limitText);
}

bool CheckTalkFileSizeWithNotice(const CString& path) {
  const QFileInfo file(path);
  const TalkSizeLimit limit = TalkFileSizeLimit(1);
  // The limit itself still passes: with 1000 bytes allowed, a file of 1000 goes and one of 1001 is
  // refused.
  if (!limit.Exceeded(file.exists() ? file.size() : 0)) return true;
  ShowTalkErrorBox(CWnd::FromHandle(CMessengerMgr::GetInstance().GetMainWnd()),
                   TalkFileTooLargeText(file.fileName(), limit.text));
  return false;
}

bool TalkBarrierBlocksFiles(const CStringArray& memberIds) {
  if (ReadConfigTable(QStringLiteral("CHINESS_WALL")) != QLatin1String("Y")) return false;
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (const CString& id : memberIds) {
    // Empty ids and the user's own are passed over, so a list holding nothing else blocks nothing.
    if (id.isEmpty() || IsSameUserId(id)) continue;
    if (store.GetUserTalkAvailability(id) != 2) return true;
  }
  return false;
}

CString TalkBarrierText() {
  return GETSINGLE(CResourceMgr).GetString(QStringLiteral("ST_CHINESS_WALL_CANNOT_FILE"),
                                           QStringLiteral(u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다."));
}

CString TalkNoPermissionText() {
  return GETSINGLE(CResourceMgr).GetString(QStringLiteral("ST_NO_PERMISSION"), QStringLiteral(u"해당 권한이 없습니다."));
}

void ShowTalkErrorBox(CWnd* owner, const CString& text) {
  MessageBox(owner != nullptr ? owner->m_hWnd : 0, text, GetApplicationName(), MB_OK | MB_ICONERROR);
}

CString TalkFileLine(std::int64_t length, const CString& path) {
  return QStringLiteral("ATTACH://%1/").arg(static_cast<qulonglong>(length)) + path;
}
