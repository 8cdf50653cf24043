#include "chat/window/talk_file_checks.h"

#include "common/add_file_switch.h"
#include "common/id_list.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/web_link_values.h"
#include "platform/window/modal.h"
#include "platform/window/wnd.h"
#include "storage/db_emulator.h"

namespace {

bool IsSite38() { return qv::SiteValues().Get(&SiteEditionValues::talk).site38Edition; }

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
  if (IsSite11Edition()) {
    const CString key = Site11LimitKey(roomKind);
    if (!key.isEmpty()) limit.text = ReadConfigTable(key);
  } else {
    limit.text = ReadConfigTable(QStringLiteral("MAX_FILE_CHAT"));
    if (limit.text.isEmpty()) limit.text = ReadConfigTable(QStringLiteral("MAX_FILE"));
  }
  if (limit.text.isEmpty() && !IsSite38()) limit.text = QStringLiteral("1024");
  bool number = false;
  const std::int64_t megabytes = limit.text.toLongLong(&number);
  if (number && megabytes > 0) limit.bytes = megabytes * 1048576;
  return limit;
}

CString TalkFileTooLargeText(const CString& fileName, const CString& limitText) {
  CString text = QStringLiteral(u"[FILENAME] 파일은 크기가 [FILE_LENGTH] MByte를 초과하므로 전송하실 수 없습니다.");
  text.replace(QLatin1String("[FILENAME]"), fileName);
  text.replace(QLatin1String("[FILE_LENGTH]"), limitText);
  return text;
}

bool TalkBarrierBlocksFiles(const CStringArray& memberIds) {
  if (ReadConfigTable(QStringLiteral("CHINESS_WALL")) != QLatin1String("Y")) return false;
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (const CString& id : memberIds) {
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
