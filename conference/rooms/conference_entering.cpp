#include "conference/rooms/conference_entering.h"

#include "common/alert_box.h"
#include "common/text_resources.h"
#include "common/tree_menu_services.h"
#include "conference/rooms/cfrc_parser.h"
#include "conference/rooms/conference_window_open.h"
#include "net/processor.h"

namespace {

void Refuse(const CString& text, HWND parent) { ShowAlertBox(text, parent); }

// The secret-room step; false when it ended the procedure.
bool PassSecretRoom(const ConferenceEntry& entry, ConferenceEnterForm form, HWND parent) {
  if (entry.secret != QLatin1String("Y")) return true;
  if (form != ConferenceEnterForm::kPasswordRooms) {
    Refuse(QStringLiteral(u"비공개 회의실 입니다."), parent);
    return false;
  }
  if (entry.password.isEmpty()) {
    Refuse(QStringLiteral(u"초대로만 입장 가능한 회의실입니다."), parent);
    return false;
  }
  CustomNickQuestion question;
  question.parent = parent;
  question.title = QStringLiteral(u"비밀번호 입력");
  question.hint = QStringLiteral(u"비밀번호 입력");
  question.masked = true;
  CString typed;
  if (!AskCustomNickname(question, typed)) return false;
  if (typed != entry.password) {
    Refuse(Text("ST_NO_PASSWORD", u"비밀번호가 올바르지 않습니다"), parent);
    return false;
  }
  return true;
}

}  // namespace

int ConferenceMemberCount(const CString& memberIds) {
  return memberIds.isEmpty() ? 0 : static_cast<int>(memberIds.split(QLatin1Char(',')).size());
}

bool IsOverConferenceLimit(const ConferenceEntry& entry) {
  return entry.limit != QLatin1String("0") && ConferenceMemberCount(entry.memberIds) >= ConferenceNumber(entry.limit);
}

bool EnterConferenceRoom(const ConferenceEntry& entry, ConferenceEnterForm form, HWND parent) {
  if (form != ConferenceEnterForm::kFirstGenerationMenu && RaiseConferenceWindow(entry.roomId) != 0) return false;
  if (!PassSecretRoom(entry, form, parent)) return false;
  if (IsOverConferenceLimit(entry)) {
    Refuse(QStringLiteral(u"회의실 제한 인원을 초과하였습니다."), parent);
    return false;
  }
  CProcessor::GetInstance().SendCfrcJoin(entry.roomId);
  return true;
}

void OpenStoredConferenceRoom(const ConferenceEntry& entry) {
  ConferenceWindowOpen open;
  open.roomId = entry.roomId;
  open.memberIds = entry.memberIds;
  open.memberNames = entry.memberNames;
  open.subject = entry.title;
  open.content = entry.content;
  open.memberLimit = ConferenceNumber(entry.limit);
  open.readOnly = true;
  OpenConferenceWindow(open);
}
